#pragma once

#include <QImage>
#include <QPixmap>

class QPainter;

// The program's icons, drawn here: 128 the application (a jerk-limited speed
// profile), 131 two overlapping text pages (copy), 133 a red floppy disk
// (export). 32 x 32 pixels; an unknown id gives a null pixmap.
namespace IconIds {
constexpr int Application = 128;
constexpr int CopyPages = 131;
constexpr int FloppyDisk = 133;
} // namespace IconIds

QPixmap LoadIconResource(int id);
// The icon for a screen of `ratio` device pixels per logical pixel: 32 x 32
// logical pixels drawn in that screen's device pixels (smoothed when larger),
// so that it shows sharp there; at ratio 1 the icon above.
QPixmap LoadIconResource(int id, double ratio);
// The same picture; needs no running application.
QImage LoadIconImage(int id);
// The picture at size x size pixels, smoothed where it is scaled up: the
// desktop's larger icons.
QImage LoadIconImage(int id, int size);
// Draws the icon into the 32 x 32 square at the painter's origin, on any
// paint device (a vector one for a scalable icon); false for an unknown id.
bool DrawIcon(int id, QPainter &painter);
