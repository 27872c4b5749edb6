/*
 * Turns dialog units into pixels with two roundings, first of the base unit at the screen's dpi,
 * then of the scaled coordinate.
 */
#include "platform/dialog_units.h"

#include <cmath>

namespace {

constexpr double kReferenceDpi = 96;
constexpr double kBaseUnitX = 6;
constexpr double kBaseUnitY = 13;

int Scale(int units, double baseUnit, double divisor, double logicalDpi)
{
    // At 120 dpi the base 6 becomes 7.5 and rounds to 8, so 10 horizontal units give 10 * 8 / 4 =
    // 20 pixels.
    const double base = std::round(baseUnit * logicalDpi / kReferenceDpi);
    return static_cast<int>(std::lround(units * base / divisor));
}

} // namespace

int DialogUnitsToPixelsX(int units, double logicalDpi)
{
    return Scale(units, kBaseUnitX, 4, logicalDpi);
}

int DialogUnitsToPixelsY(int units, double logicalDpi)
{
    return Scale(units, kBaseUnitY, 8, logicalDpi);
}

QRect DialogUnitsToPixels(const DialogRect &rect, double logicalDpi)
{
    // Edges are converted rather than sizes, so rectangles that touch in dialog units also touch
    // in pixels.
    const int left = DialogUnitsToPixelsX(rect.x, logicalDpi);
    const int top = DialogUnitsToPixelsY(rect.y, logicalDpi);
    const int right = DialogUnitsToPixelsX(rect.x + rect.width, logicalDpi);
    const int bottom = DialogUnitsToPixelsY(rect.y + rect.height, logicalDpi);
    return QRect(left, top, right - left, bottom - top);
}
