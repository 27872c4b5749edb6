#pragma once

#include <QImage>
#include <QPolygon>

// Lines drawn pixel by pixel into an image, so that every pixel lies where the
// platform's line call puts it; pixels outside the image are skipped. (Qt's
// own aliased lines start half a pixel off on diagonals, and its wide lines
// with round caps cost milliseconds for a curve of 2000 segments.)

// A one-pixel line: the start point is drawn, the end point is left out, the
// pixels between follow Bresenham's steps.
void DrawThinLine(QImage &image, QPoint from, QPoint to, QRgb color);

// Consecutive lines through the points; the last point is left out.
void DrawThinPolyline(QImage &image, const QPolygon &points, QRgb color);

// A line of an odd width: a width x width block centred on every pixel of the
// one-pixel line, end point included, so that consecutive segments join.
void DrawWidePolyline(QImage &image, const QPolygon &points, QRgb color, int width);
