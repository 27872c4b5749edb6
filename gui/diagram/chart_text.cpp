/*
 * Draws and measures the chart's texts, decoding them the same way for both so that widths agree
 * with the drawing in the same font, and scales fonts by a pixel ratio.
 */
#include "diagram/chart_text.h"

#include "chart/chart_geometry.h"
#include "platform/color_reference.h"
#include "platform/text_codec.h"

#include <QFontMetrics>

void DrawChartText(QPainter &painter, ChartPoint baselineLeft, const std::string &text,
                   std::uint32_t color)
{
    painter.setPen(ToQColor(color));
    painter.drawText(QPoint(baselineLeft.x, baselineLeft.y), FromCp1252(text));
}

ChartTextExtent MeasureChartText(const QFont &font, const std::string &text)
{
    const QFontMetrics metrics(font);
    return ChartTextExtent{metrics.horizontalAdvance(FromCp1252(text)), metrics.height(),
                           metrics.descent()};
}

QFont ScaledChartFont(QFont font, double ratio)
{
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * ratio);
    else
        font.setPixelSize(DevicePixels(font.pixelSize(), ratio));
    return font;
}
