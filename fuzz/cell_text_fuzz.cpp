// What a number cell makes of typed text, on arbitrary bytes: what it takes
// reads back as the number the text was, what it refuses says why.

#include "session/cell_text_rules.h"
#include "tables/cell_numbers.h"
#include "text/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] % 2 == 0 ? '.' : ',';
    const std::string typed(reinterpret_cast<const char *>(data + 1), size - 1);
    const NumberCellReading reading = ReadNumberCell("distance", typed, separator);
    if (!reading.refusal.empty()) {
        if (!reading.text.empty())
            std::abort();
        return 0;
    }
    const double value = ParseCellNumber(reading.text);
    const bool nonFinite = !std::isfinite(value);
    if (!nonFinite && !IsWholeDecimal(reading.text))
        std::abort();
    // A text without a comma is stored as typed, the blanks around it aside.
    if (typed.find(',') == std::string::npos && typed.find(reading.text) == std::string::npos)
        std::abort();
    return 0;
}
