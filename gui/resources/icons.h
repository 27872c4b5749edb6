#pragma once

#include <QImage>
#include <QPixmap>

// The program's icons, drawn here: 128 the application (a jerk-limited speed
// profile), 131 two overlapping text pages (copy), 133 a red floppy disk
// (export). 32 x 32 pixels; an unknown id gives a null pixmap.
namespace IconIds {
constexpr int Application = 128;
constexpr int CopyPages = 131;
constexpr int FloppyDisk = 133;
} // namespace IconIds

QPixmap LoadIconResource(int id);
// The same picture; needs no running application.
QImage LoadIconImage(int id);
