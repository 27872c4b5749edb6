// A parameter file as the window and the page edit it, on arbitrary bytes:
// decoding gives the bytes back, a value set reads back, and a file opened
// and saved opens again to the same table.

#include "session/table_session.h"
#include "settings/parameter_file_encoding.h"
#include "settings/parameter_file_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const char *const kSections[] = {"input", "MODE1", "MODE2", "other"};
const char *const kKeys[] = {"CalcMode", "Way", "PosTime", "REM", "Operator"};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The newline after each cell keeps the borders visible: "1", "23" and "12", "3" would otherwise
// join to the same text.
std::string ValueColumn(const TableSession &session)
{
    std::string cells;
    for (int row = 1; row <= session.Grid().GetRowCount(); ++row)
        cells += session.Grid().GetValueRowCol(row, 1) + '\n';
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // One byte makes every choice. For 134 (0x86), 134 % 4 = 2 picks "MODE2", 134 / 4 = 33 and 33
    // % 5 = 3 picks "REM", the value is "v134", and the set top bit switches the mode.
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    const DecodedParameterFile decoded = DecodeParameterFile(bytes);
    if (!decoded.problem.empty())
        return 0;
    Check(EncodeParameterFile(decoded.text, decoded.encoding) == bytes);

    // The edit is made on this copy only; the session below opens the input bytes as they came.
    ParameterFileText text(decoded.text);
    const std::string section = kSections[choice % 4];
    const std::string key = kKeys[(choice / 4) % 5];
    const std::string value = "v" + std::to_string(choice);
    text.SetValue(section, key, value);
    IniValueFinder finder(section, {key});
    finder.Feed(text.Text());
    Check(finder.Finish().at(0) == value);

    TableSession opened;
    // Bytes that decode may still be refused as a table, which ends the run without a failure.
    if (!opened.OpenBytes(bytes, "", "fuzz.ini").opened)
        return 0;
    // 3 minus the mode swaps 1 and 2, so saving is also tried after a switch.
    if (choice & 0x80)
        opened.SelectMode(3 - opened.Mode());
    const std::string saved = opened.SaveBytes();
    TableSession reopened;
    // From here a refusal is a failure: what a session saved must open again, in the same mode and
    // with the same values.
    Check(reopened.OpenBytes(saved, "", "fuzz.ini").opened);
    Check(reopened.Mode() == opened.Mode());
    Check(ValueColumn(reopened) == ValueColumn(opened));
    return 0;
}
