/*
 * Keeps two constant colour sets, handed out by reference, and writes colour references as hex
 * text.
 */
#include "chart/chart_colors.h"

namespace {

const ChartColors kStandardColors{
    RGB(0, 0, 255),
    {RGB(192, 192, 192), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
    RGB(255, 255, 255)};
const ChartColors kColorSet1{RGB(255, 255, 255),
                             {RGB(0, 0, 255), RGB(192, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
                             RGB(0, 0, 0)};

} // namespace

const ChartColors &ChartColorSet(int set) { return set == 1 ? kColorSet1 : kStandardColors; }

std::string ColorHexText(std::uint32_t colorReference)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // Red is in the low byte, so shift 0 comes first: RGB(192, 0, 0) becomes "#c00000", two digits
    // per part, high half first.
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t part = (colorReference >> shift) & 0xFF;
        text += kDigits[part >> 4];
        text += kDigits[part & 0xF];
    }
    return text;
}
