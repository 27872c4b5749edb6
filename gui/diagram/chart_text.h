#pragma once

#include "chart/chart_canvas.h"

#include <QFont>
#include <QPainter>

#include <cstdint>
#include <string>

// The chart's texts on a painter, for the image and the vector canvas alike:
// the Windows-1252 bytes shown in the painter's font.
void DrawChartText(QPainter &painter, ChartPoint baselineLeft, const std::string &text,
                   std::uint32_t color);
ChartTextExtent MeasureChartText(const QFont &font, const std::string &text);
// The font at `ratio` device pixels per logical pixel: the size the window's
// own texts take on such a screen.
QFont ScaledChartFont(QFont font, double ratio);
