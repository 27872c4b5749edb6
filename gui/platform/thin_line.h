#pragma once

#include <QImage>
#include <QPolygon>

// One-pixel lines as the platform's line call draws them: the start point is
// drawn, the end point is left out, the pixels between follow Bresenham's
// steps. Pixels outside the image are skipped. (Qt's own aliased lines start
// half a pixel off on diagonals.)
void DrawThinLine(QImage &image, QPoint from, QPoint to, QRgb color);

// Consecutive lines through the points; the last point is left out.
void DrawThinPolyline(QImage &image, const QPolygon &points, QRgb color);
