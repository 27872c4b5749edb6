/*
 * Forwards chart drawing to another canvas, shifting each position by a fixed origin and passing
 * sizes, colours and pen widths on unchanged. The first fill also triggers the optional underlay.
 * The target is held by reference and must outlive this object.
 */
#include "chart/placed_chart_canvas.h"

#include <utility>

PlacedChartCanvas::PlacedChartCanvas(ChartCanvas &target, ChartPoint origin,
                                     std::function<void()> underlay)
    : target(target), origin(origin), underlay(std::move(underlay))
{
}

void PlacedChartCanvas::FillRect(const ChartRect &rect, std::uint32_t color)
{
    const ChartPoint corner = Placed({rect.left, rect.top});
    target.FillRect({corner.x, corner.y, rect.width, rect.height}, color);
    // Once only: later fills are the boxes behind labels.
    if (underlay) {
        // Moved out and cleared before the call, so a fill that the layer makes through this
        // canvas cannot start it again. The explicit null is needed because a moved-from
        // std::function is left in an unspecified state.
        const std::function<void()> layer = std::move(underlay);
        underlay = nullptr;
        layer();
    }
}

void PlacedChartCanvas::DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                                     int width)
{
    std::vector<ChartPoint> placed;
    placed.reserve(points.size());
    for (const ChartPoint point : points)
        placed.push_back(Placed(point));
    target.DrawPolyline(placed, color, width);
}

void PlacedChartCanvas::DrawText(ChartPoint baselineLeft, const std::string &text,
                                 std::uint32_t color)
{
    target.DrawText(Placed(baselineLeft), text, color);
}

ChartTextExtent PlacedChartCanvas::MeasureText(const std::string &text) const
{
    return target.MeasureText(text);
}
