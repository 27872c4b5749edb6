/*
 * Checks a canvas that passes its drawing on to a larger one, shifted by a fixed place, and that
 * can slip a layer in above the background. A recording canvas stands in as the target and keeps
 * the elements in the order they arrive, so both positions and stacking can be read back from it.
 */
#include "chart/placed_chart_canvas.h"

#include "support/recorded_chart_canvas.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordedChartCanvas::Kind;

TEST(PlacedChartCanvas, MovesEveryElementByThePlace)
{
    RecordedChartCanvas target;
    PlacedChartCanvas placed(target, {30, 40});
    placed.FillRect({0, 0, 100, 50}, 1);
    placed.DrawPolyline({{4, 2}, {4, 46}}, 2, 3);
    placed.DrawText({5, 20}, "ta", 3);
    ASSERT_EQ(target.fills.size(), 1u);
    EXPECT_EQ(target.fills[0].rect.left, 30);
    EXPECT_EQ(target.fills[0].rect.top, 40);
    EXPECT_EQ(target.fills[0].rect.width, 100);
    EXPECT_EQ(target.fills[0].rect.height, 50);
    ASSERT_EQ(target.lines.size(), 1u);
    EXPECT_EQ(target.lines[0].points[0].x, 34);
    EXPECT_EQ(target.lines[0].points[0].y, 42);
    // Only positions move: 46 + 40 gives 86, while the size of the rectangle and the line width
    // arrive unchanged.
    EXPECT_EQ(target.lines[0].points[1].y, 86);
    EXPECT_EQ(target.lines[0].width, 3);
    ASSERT_EQ(target.texts.size(), 1u);
    EXPECT_EQ(target.texts[0].baselineLeft.x, 35);
    EXPECT_EQ(target.texts[0].baselineLeft.y, 60);
    // Measured in the larger canvas's font.
    EXPECT_EQ(placed.MeasureText("abc").width, 3 * RecordedChartCanvas::CharWidth);
}

// The layer lies on the background and under everything after it, once.
TEST(PlacedChartCanvas, SlidesTheLayerUnderAllButTheBackground)
{
    RecordedChartCanvas target;
    int layers = 0;
    // The callback draws straight on the target, so its points are not shifted by {10, 10}. It
    // must not run on construction, and the second fill below must not start it again.
    PlacedChartCanvas placed(target, {10, 10}, [&] {
        ++layers;
        target.DrawPolyline({{0, 0}, {5, 5}}, 9, 1);
    });
    EXPECT_EQ(layers, 0);
    placed.FillRect({0, 0, 20, 20}, 1);
    placed.DrawPolyline({{1, 1}, {2, 2}}, 2, 1);
    placed.FillRect({0, 10, 8, 8}, 1);
    placed.DrawText({0, 18}, "x", 2);
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(target.order, (std::vector<Kind>{Kind::Fill, Kind::Line, Kind::Line, Kind::Fill,
                                               Kind::Text}));
    // The layer's own positions are the larger canvas's.
    EXPECT_EQ(target.lines[0].color, 9u);
    EXPECT_EQ(target.lines[0].points[1].x, 5);
}

} // namespace
