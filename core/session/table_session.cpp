#include "session/table_session.h"

#include "export/csv_export.h"
#include "files/small_file.h"
#include "run/status_text.h"
#include "session/cell_text_rules.h"
#include "text/cp1252.h"
#include "text/number_text.h"

#include <utility>

namespace {

constexpr int kValueColumn = 1;

const std::string kNoFile;

StatusMessage Alert(std::string text) { return {true, std::move(text)}; }

std::size_t Index(int mode) { return mode == 2 ? 1 : 0; }

// The values a table of mode shows for values: built as the table builds
// them, then read back as a calculation reads them (whole-number rows
// truncated, the others to six decimals).
ModeValues ShownInTable(const ProfileCalculator &values, int mode)
{
    ProfileCalculator shown;
    CopyInputs(values, shown);
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable mainTable{shown, table};
    if (mode == 1) {
        mainTable.BuildMode1Table();
        mainTable.ReadMode1Inputs(shown);
    } else {
        mainTable.BuildMode2Table();
        mainTable.ReadMode2Inputs(shown);
    }
    return ModeValues::Of(shown, mode);
}

// "Parameter file opened:" with the file's name, and a line for each value
// that is not wholly a number: the file's rules read it as something else.
StatusMessage OpenedStatus(const std::string &shownName, const std::vector<ValueWarning> &warnings)
{
    StatusMessage status{!warnings.empty(),
                         FileStatusText(FileStatus::ParameterFileOpened, shownName)};
    for (const ValueWarning &warning : warnings)
        status.text += "\n" + warning.Message();
    return status;
}

} // namespace

TableSession::TableSession()
{
    values.SetSampleValuesMode1();
    values.SetSampleValuesMode2();
}

void TableSession::SelectMode(int selected)
{
    if (selected != 1 && selected != 2)
        return;
    mode = selected;
    if (file && file->sections[Index(mode)])
        file->sections[Index(mode)]->ApplyTo(values, mode);
    BuildTable();
}

void TableSession::BuildTable()
{
    if (mode == 1)
        mainTable.BuildMode1Table();
    else
        mainTable.BuildMode2Table();
    ForgetResults();
}

CellInputRules::Typing TableSession::JudgeTyping(int row, int col, std::string_view text) const
{
    if (row != MainTable::RemarkRow(mode))
        return gridRules.JudgeTyping(row, col, text);
    std::string refusal = CodePageRefusal(grid.GetValueRowCol(row, 0), text);
    return {refusal.empty(), std::move(refusal)};
}

CellInputRules::Commit TableSession::CommitInput(int row, int col, std::string_view text)
{
    if (!grid.IsEditable(row, col))
        return {};
    const std::string before = grid.GetValueRowCol(row, col);
    // An editor closed without a change commits the text it was given.
    if (CharactersOutsideCp1252(text).empty() && Utf8ToCp1252(text) == before)
        return {true, {}};
    Commit commit;
    if (grid.GetStyle(row, col).CellControl() == CGXStyle::Control::MaskEdit)
        commit = gridRules.CommitInput(row, col, text);
    else if (row == MainTable::RemarkRow(mode))
        commit = StoreText(row, col, Utf8ToCp1252(text),
                           CodePageRefusal(grid.GetValueRowCol(row, 0), text));
    else {
        const NumberCellReading number =
            ReadNumberCell(grid.GetValueRowCol(row, 0), text, decimalSeparator);
        commit = StoreText(row, col, number.text, number.refusal);
    }
    if (commit.stored && grid.GetValueRowCol(row, col) != before)
        DiscardResults();
    return commit;
}

CellInputRules::Commit TableSession::StoreText(int row, int col, const std::string &text,
                                               const std::string &refusal)
{
    if (!refusal.empty())
        return {false, refusal};
    return {grid.StoreUserValue(row, col, text), {}};
}

void TableSession::DiscardResults()
{
    if (!results)
        return;
    mainTable.ClearResults(mode);
    ForgetResults();
}

void TableSession::ForgetResults()
{
    if (!results)
        return;
    results.reset();
    profileReady = false;
    if (discarded)
        discarded();
}

StatusMessage TableSession::Calculate(int calcMode)
{
    if (mode == 0)
        return {};
    // A calculator of its own: nothing of an earlier run - a profile, drive
    // limits, an error - can stay behind in this one's results.
    auto run = std::make_unique<ProfileCalculator>();
    CopyInputs(values, *run);
    run->CalcMode = calcMode;
    mainTable.ClearResults(mode);
    MainTable runTable(*run, table);
    const int ok = mode == 1 ? runTable.RunMode1() : runTable.RunMode2();
    // The inputs the run read from the table and, after Mode 2, the Mode 1
    // inputs it found: the tables show them from now on.
    CopyInputs(*run, values);
    if (file)
        AfterCalculation();
    results = std::move(run);
    profileReady = ok != 0;
    if (profileReady)
        return {};
    return Alert(ErrorStatusText(Cp1252ToUtf8(results->ErrorText)));
}

std::string TableSession::Remark() const
{
    return mode == 0 ? values.Remark
                     : grid.GetValueRowCol(MainTable::RemarkRow(mode), kValueColumn);
}

std::optional<std::string> TableSession::FormatExport(const ExportStamp &stamp,
                                                      std::string *refusal) const
{
    if (mode != 0 && !results) {
        if (refusal)
            *refusal = ExportNeedsCalculation;
        return std::nullopt;
    }
    // Without a mode nothing was calculated: the values hold no profile and
    // no error.
    const ProfileCalculator &source = results ? *results : values;
    return FormatCsvExport({grid, source.ProfileSeries, source.ErrorText, stamp.versionText,
                            stamp.year, stamp.month, stamp.day, stamp.decimalSeparator});
}

OpenOutcome TableSession::Open(const std::string &path, const std::string &shownName)
{
    const SmallFile file = ReadSmallFile(path);
    if (!file.ok)
        return {false, Alert(CannotReadText(shownName, file.problem))};
    return OpenBytes(file.bytes, path, shownName);
}

OpenOutcome TableSession::OpenBytes(std::string_view bytes, const std::string &path,
                                    const std::string &shownName)
{
    DecodedParameterFile decoded = DecodeParameterFile(bytes);
    if (!decoded.problem.empty())
        return {false, Alert(CannotReadText(shownName, decoded.problem))};
    OpenedFile opened{path, shownName, decoded.encoding, ParameterFileText(std::move(decoded.text)),
                      {},   {}};
    const std::vector<ParameterSection> sections =
        opened.text.ReadSections(ProfileCalculator::ParameterFileSections());
    ProfileCalculator loaded;
    CopyInputs(values, loaded);
    const int named = loaded.LoadParameterSections(sections);
    if (named != 1 && named != 2)
        return {false, Alert(NoCalculationModeText(shownName))};
    opened.sections[Index(named)] = ModeValues::Of(loaded, named);
    const int other = 3 - named;
    if (opened.text.HasSection(ProfileCalculator::ModeSection(other))) {
        loaded.LoadModeInputs(sections, other);
        opened.sections[Index(other)] = ModeValues::Of(loaded, other);
    }
    CopyInputs(loaded, values);
    file = std::move(opened);
    for (const int shownMode : {1, 2})
        file->shown[Index(shownMode)] = ShownOnSelecting(shownMode);
    SelectMode(named);
    return {true, OpenedStatus(shownName, loaded.LoadWarnings)};
}

int TableSession::LoadForRun(const std::string &path)
{
    file.reset();
    values.ParamFile.path = path;
    const int named = values.LoadParameterFile();
    SelectMode(named);
    return named;
}

const std::string &TableSession::FilePath() const { return file ? file->path : kNoFile; }

const std::string &TableSession::FileName() const { return file ? file->shownName : kNoFile; }

// A Mode 1 run leaves the other mode's values as they are (the file's, where
// it has that mode's section: its own remark and units per revolution); a
// Mode 2 run gives Mode 1 what it found. What a run gives the other mode is
// no edit of its table.
void TableSession::AfterCalculation()
{
    if (file->sections[Index(mode)])
        file->sections[Index(mode)] = ModeValues::Of(values, mode);
    const int other = 3 - mode;
    if (mode == 2)
        file->sections[Index(other)].reset();
    file->shown[Index(other)] = ShownOnSelecting(other);
}

ModeValues TableSession::ShownOnSelecting(int shownMode) const
{
    ProfileCalculator shown;
    CopyInputs(values, shown);
    if (file && file->sections[Index(shownMode)])
        file->sections[Index(shownMode)]->ApplyTo(shown, shownMode);
    return ShownInTable(shown, shownMode);
}

ModeValues TableSession::TableValues() const
{
    ProfileCalculator table;
    CopyInputs(values, table);
    if (mode == 1)
        mainTable.ReadMode1Inputs(table);
    else
        mainTable.ReadMode2Inputs(table);
    return ModeValues::Of(table, mode);
}

bool TableSession::TableDiffersFromFile() const
{
    return file && mode != 0 && TableValues() != file->shown[Index(mode)];
}

std::string TableSession::SaveBytes() const
{
    if (mode == 0)
        return {};
    if (!file)
        return mainTable.FormatParameterFile(mode);
    ParameterFileText text = file->text;
    const std::vector<ParameterSection> sections =
        text.ReadSections(ProfileCalculator::ParameterFileSections());
    // What the file holds, as the table would show it: a value the user did
    // not change keeps the file's own text, however the table writes it.
    ProfileCalculator fileValues;
    fileValues.LoadModeInputs(sections, mode);
    const ModeValues inFile = ShownInTable(fileValues, mode);
    const ModeValues inTable = TableValues();
    const ParameterSection &section = sections[static_cast<std::size_t>(mode)];
    const char *sectionName = ProfileCalculator::ModeSection(mode);
    const std::vector<std::string> keys = ProfileCalculator::InputKeys(mode);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!section.ValueText(keys[i]) || !SameNumber(inTable.inputs[i], inFile.inputs[i]))
            text.SetValue(sectionName, keys[i], FormatRoundTrip(inTable.inputs[i]));
    }
    if (!section.ValueText(ProfileCalculator::RemarkKey) || inTable.remark != inFile.remark)
        text.SetValue(sectionName, ProfileCalculator::RemarkKey, inTable.remark);
    if (sections[0].ReadInt(ProfileCalculator::CalcModeKey, 0) != mode)
        text.SetValue(ProfileCalculator::InputSection, ProfileCalculator::CalcModeKey,
                      FormatInt(mode));
    return EncodeParameterFile(text.Text(), file->encoding);
}

StatusMessage TableSession::Saved(const std::string &path, const std::string &shownName)
{
    if (mode == 0)
        return {};
    DecodedParameterFile saved = DecodeParameterFile(SaveBytes());
    if (mode == 1)
        mainTable.ReadMode1Inputs(values);
    else if (mode == 2)
        mainTable.ReadMode2Inputs(values);
    OpenedFile opened{path, shownName, saved.encoding, ParameterFileText(std::move(saved.text)),
                      {},   {}};
    const int other = 3 - mode;
    opened.shown[Index(other)] = file ? file->shown[Index(other)] : ShownInTable(values, other);
    if (file)
        opened.sections[Index(other)] = file->sections[Index(other)];
    opened.shown[Index(mode)] = TableValues();
    opened.sections[Index(mode)] = ModeValues::Of(values, mode);
    file = std::move(opened);
    return {false, FileStatusText(FileStatus::ParameterFileSaved, shownName)};
}
