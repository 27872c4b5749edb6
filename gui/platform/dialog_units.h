#pragma once

#include <QRect>

// A rectangle of a dialog template, in dialog units.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Dialog units of the templates' 8-point font, whose base units are 6 x 13
// pixels at 96 dpi: a horizontal unit is 6 / 4 pixels and a vertical one 13 / 8,
// scaled by the screen's logical dpi and rounded as the platform's MulDiv does.
int DialogUnitsToPixelsX(int units, double logicalDpi);
int DialogUnitsToPixelsY(int units, double logicalDpi);
QRect DialogUnitsToPixels(const DialogRect &rect, double logicalDpi);
