/*
 * Moves the inputs of both calculation modes between the calculator's members, the parameter file
 * and plain value lists, and manages the memory of the five sample arrays. Two tables tie a file
 * key to its default and its member; the section list, the load, the writer and the value lists
 * all walk these tables, so they agree on the order. A load takes the mode first and then fills
 * only that mode's inputs. SeriesAllocated tells whether the arrays have been sized, and clearing
 * or freeing does nothing while it is 0.
 */
#include "engine/profile_calculator.h"

#include "settings/parameter_file_writer.h"
#include "settings/value_warning.h"

#include <algorithm>
#include <utility>

ProfileCalculator::ProfileCalculator() { Initialize(); }

ProfileCalculator::~ProfileCalculator() { FreeSeries(); }

// Sets the tolerance, the mode and the flags only. The inputs keep the zeros of their declarations
// until a sample, a load or a caller fills them, and CheckDriveLimits refuses zeros.
void ProfileCalculator::Initialize()
{
    WayTolerance = 0.00001;
    CalcMode = 0;
    AccHasConstPhase = 0;
    DecHasConstPhase = 0;
    HasConstVelocity = 0;
    SeriesAllocated = 0;
}

// A move that reaches its velocity without a constant acceleration phase: Acceleration² / AccJerk
// is 1600, above the velocity of 1000, so the jerk ramps meet. Speeding up and slowing down cover
// about 63 of the 200 units, and constant velocity covers the rest.
void ProfileCalculator::SetSampleValuesMode1()
{
    Way = 200;
    Velocity = 1000;
    Acceleration = 40000;
    Decceleration = 40000;
    AccJerk = 1000000;
    DecJerk = 1000000;
    UnitsPerRevolution = 1;
    Remark = "sample 1";
}

// UnitsPerRevolution and Remark are not set here and keep their earlier values.
void ProfileCalculator::SetSampleValuesMode2()
{
    PosTime = 10646;
    WayNumerator = 1;
    WayDenominator = 1;
    MaxMotorVelocity = 20;
    MaxVel = 20;
    MaxAcc = 4000;
    Distance = 200;
    PeriodOfAcc = 50;
    PeriodOfDec = 50;
}

namespace {

// A real input of the parameter file: its key, the reader's default and the
// member it fills, in the order the file is read.
struct FileInput {
    const char *key;
    double defaultValue;
    // A pointer to member holds no object, so one constant table serves every calculator.
    double ProfileCalculator::*member;
};

// The order is also that of InputKeys and ParameterFileInputs, whose entries callers match by
// index. The key "Decceleration" is the file's own spelling; with another one, existing files
// would no longer match.
const FileInput kMode1Inputs[] = {
    {"Way", 2000, &ProfileCalculator::Way},
    {"Velocity", 200, &ProfileCalculator::Velocity},
    {"Acceleration", 400, &ProfileCalculator::Acceleration},
    {"Decceleration", 400, &ProfileCalculator::Decceleration},
    {"AccJerk", 100, &ProfileCalculator::AccJerk},
    {"DecJerk", 100, &ProfileCalculator::DecJerk},
    {"UnitsPerRevolution", 1, &ProfileCalculator::UnitsPerRevolution},
};

// UnitsPerRevolution stands in both tables and fills the same member, so when both modes' inputs
// are loaded in turn, the later load decides its value.
const FileInput kMode2Inputs[] = {
    {"PosTime", 10646, &ProfileCalculator::PosTime},
    {"WayNumerator", 1, &ProfileCalculator::WayNumerator},
    {"WayDenominator", 1, &ProfileCalculator::WayDenominator},
    {"MaxMotorVelocity", 200, &ProfileCalculator::MaxMotorVelocity},
    {"MaxVel", 20, &ProfileCalculator::MaxVel},
    {"MaxAcc", 4000, &ProfileCalculator::MaxAcc},
    {"Distance", 200, &ProfileCalculator::Distance},
    {"PeriodOfAcc", 50, &ProfileCalculator::PeriodOfAcc},
    {"PeriodOfDec", 50, &ProfileCalculator::PeriodOfDec},
    {"UnitsPerRevolution", 1, &ProfileCalculator::UnitsPerRevolution},
};

constexpr const char *kInputSection = "input";
constexpr const char *kCalcModeKey = "CalcMode";
constexpr const char *kMode1Section = "MODE1";
constexpr const char *kMode2Section = "MODE2";
constexpr const char *kRemarkKey = "REM";

// Keeps the warning for key's value when it is not wholly a number.
void NoteNumber(ProfileCalculator &calculator, const char *section, const char *key,
                const ParameterSection &values, bool integer)
{
    if (std::optional<ValueWarning> warning =
            NumberWarning(section, key, values.ValueText(key), integer))
        calculator.LoadWarnings.push_back(std::move(*warning));
}

// The keys of a mode's section: its inputs and the remark.
template <std::size_t N> SectionKeys SectionInputKeys(const char *section, const FileInput (&inputs)[N])
{
    SectionKeys wanted{section, {}};
    for (const FileInput &input : inputs)
        wanted.keys.emplace_back(input.key);
    // The remark must stay last: InputKeys drops the last key to leave only the inputs.
    wanted.keys.emplace_back(kRemarkKey);
    return wanted;
}

template <std::size_t N>
void LoadInputs(ProfileCalculator &calculator, const char *section, const ParameterSection &values,
                const FileInput (&inputs)[N])
{
    for (const FileInput &input : inputs) {
        calculator.*input.member = values.ReadReal(input.key, input.defaultValue);
        NoteNumber(calculator, section, input.key, values, false);
    }
    calculator.Remark = values.ReadText(kRemarkKey, "");
}

template <std::size_t N>
void WriteInputs(const ProfileCalculator &calculator, const char *section,
                 const FileInput (&inputs)[N], ParameterFileWriter &writer)
{
    writer.Section(section);
    for (const FileInput &input : inputs)
        writer.Real(input.key, calculator.*input.member);
    writer.Text(kRemarkKey, calculator.Remark);
}

} // namespace

const char *const ProfileCalculator::InputSection = kInputSection;
const char *const ProfileCalculator::CalcModeKey = kCalcModeKey;
const char *const ProfileCalculator::RemarkKey = kRemarkKey;

// Every mode but 2 gives the Mode 1 section, and InputKeys does likewise, whereas loading,
// formatting and the value lists treat a mode other than 1 or 2 as having no inputs.
const char *ProfileCalculator::ModeSection(int mode)
{
    return mode == 2 ? kMode2Section : kMode1Section;
}

std::vector<std::string> ProfileCalculator::InputKeys(int mode)
{
    std::vector<std::string> keys = ParameterFileSections().at(mode == 2 ? 2 : 1).keys;
    keys.pop_back(); // the remark
    return keys;
}

std::vector<SectionKeys> ProfileCalculator::ParameterFileSections()
{
    // The positions count: the load reads the mode from section 0 and the inputs from section 1 or
    // 2, so a mode's number is also its index.
    return {{kInputSection, {kCalcModeKey}},
            SectionInputKeys(kMode1Section, kMode1Inputs),
            SectionInputKeys(kMode2Section, kMode2Inputs)};
}

// One pass over the file reads the mode and the inputs of both modes: opening
// and reading the file cost more than everything else of the load.
int ProfileCalculator::LoadParameterFile(std::string *problem)
{
    return LoadParameterSections(ParamFile.ReadSections(ParameterFileSections(), problem));
}

int ProfileCalculator::LoadParameterSections(const std::vector<ParameterSection> &sections)
{
    // Cleared here and not in LoadModeInputs, which can therefore add the other mode's warnings to
    // those of a load.
    LoadWarnings.clear();
    CalcMode = sections[0].ReadInt(kCalcModeKey, 0);
    NoteNumber(*this, kInputSection, kCalcModeKey, sections[0], true);
    LoadModeInputs(sections, CalcMode);
    return CalcMode;
}

// For a mode other than 1 or 2 nothing is assigned: the inputs and Remark keep what they held
// before. The sections are indexed without a check, so all three must be present even when their
// values are not.
void ProfileCalculator::LoadModeInputs(const std::vector<ParameterSection> &sections, int mode)
{
    if (mode == 1)
        LoadInputs(*this, kMode1Section, sections[1], kMode1Inputs);
    if (mode == 2)
        LoadInputs(*this, kMode2Section, sections[2], kMode2Inputs);
}

namespace {

// The inputs of a mode in the order the parameter file gives them.
std::vector<double ProfileCalculator::*> FileInputMembers(int mode)
{
    std::vector<double ProfileCalculator::*> members;
    if (mode == 1) {
        for (const FileInput &input : kMode1Inputs)
            members.push_back(input.member);
    }
    if (mode == 2) {
        for (const FileInput &input : kMode2Inputs)
            members.push_back(input.member);
    }
    return members;
}

} // namespace

std::vector<double> ProfileCalculator::ParameterFileInputs(int mode) const
{
    std::vector<double> values;
    for (double ProfileCalculator::*member : FileInputMembers(mode))
        values.push_back(this->*member);
    return values;
}

void ProfileCalculator::SetParameterFileInputs(int mode, const std::vector<double> &values)
{
    const std::vector<double ProfileCalculator::*> members = FileInputMembers(mode);
    // Stops at the end of the shorter list: surplus values are ignored, and inputs without a value
    // keep the one they have.
    for (std::size_t i = 0; i < members.size() && i < values.size(); ++i)
        this->*members[i] = values[i];
}

std::string ProfileCalculator::FormatParameterFile(int mode) const
{
    ParameterFileWriter writer;
    writer.Section(kInputSection);
    // Writes the mode asked for, not the CalcMode member, so either mode can be formatted whatever
    // was loaded last.
    writer.Int(kCalcModeKey, mode);
    if (mode == 1)
        WriteInputs(*this, kMode1Section, kMode1Inputs, writer);
    if (mode == 2)
        WriteInputs(*this, kMode2Section, kMode2Inputs, writer);
    return writer.Contents();
}

int ProfileCalculator::AllocateSeries()
{
    ResizeSeries();
    // Resizing keeps the old samples in entries that existed before, so the clearing has to follow
    // it to leave every entry at zero.
    ClearSeries();
    return SeriesAllocated;
}

// SampleCount must be set before this call: each array gets two entries more than it says, 802 for
// a count of 800.
void ProfileCalculator::ResizeSeries()
{
    // The arrays get their new size in place: their memory is reused from one
    // calculation to the next.
    const auto size = static_cast<std::size_t>(ProfileSeries.SampleCount) + 2;
    for (std::vector<double> *array : SampleArrays())
        array->resize(size);
    SeriesAllocated = 1;
}

// Zeroes the entries but keeps the arrays' size; returns 0 when there is nothing sized to clear.
int ProfileCalculator::ClearSeries()
{
    if (SeriesAllocated == 0)
        return 0;
    for (std::vector<double> *array : SampleArrays())
        std::fill(array->begin(), array->end(), 0.0);
    return 1;
}

int ProfileCalculator::FreeSeries()
{
    if (SeriesAllocated == 0)
        return 0;
    // Swapping with an empty temporary gives the memory back, which clear() would keep as
    // capacity.
    for (std::vector<double> *array : SampleArrays())
        std::vector<double>().swap(*array);
    // Makes a second call, such as the destructor's after an explicit one, return 0 at once.
    SeriesAllocated = 0;
    return 1;
}

// Lets a check record its reason and return in one statement. The result is 0 for the
// calculations, while CheckDriveLimits passes its negative code, since 0 means success there.
int ProfileCalculator::Fail(int code, std::string message, int result)
{
    FailureCode = code;
    ErrorText = std::move(message);
    return result;
}

// Points at the live arrays, so resizing, clearing and freeing reach the same five. An array
// missing here would keep its old size while the others change.
std::array<std::vector<double> *, 5> ProfileCalculator::SampleArrays()
{
    return {&ProfileSeries.SampleTime, &ProfileSeries.SampleJerk, &ProfileSeries.SampleAcceleration,
            &ProfileSeries.SampleVelocity, &ProfileSeries.SampleDistance};
}
