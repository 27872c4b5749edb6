/*
 * Computes the control rectangles from the client size, checks whether they fit, and finds the
 * minimum size by trying sizes against that check. The formulas accept any size and can give empty
 * or overlapping rectangles for small ones; DiagramLayoutFits is what rejects these. Because the
 * search runs the formulas themselves, the minimum follows when an offset here changes.
 */
#include "diagram/diagram_layout.h"

#include <vector>

namespace {

constexpr int kFullBlockWidth = 150;
constexpr int kFullBlockFrom = 565; // client width from which the block is full
constexpr int kRowHeight = 20;
constexpr int kRowPitch = 25;

} // namespace

DiagramLayout ComputeDiagramLayout(int W, int H)
{
    DiagramLayout layout;
    // Ends at H - 135, five pixels above the first row.
    layout.chart = QRect(2, 2, W - 4, H - 137);
    // Below 565 the block shrinks with W and its left edge stays at x0 = 428, clear of the
    // readouts that end at 415: W = 500 gives d = 70.
    const int d = W >= kFullBlockFrom ? kFullBlockWidth : W - 430;
    const int x0 = W - d - 2;
    layout.logo = QRect(x0, H - 55, d, 50);
    layout.totalTime = QRect(x0, H - 130, d, kRowHeight);
    // Each button gets half the block, rounded down: d = 133 gives two of 66 and leaves one column
    // free.
    layout.copyButton = QRect(x0, H - 100, d / 2, 40);
    layout.exportButton = QRect(x0 + d / 2, H - 100, d / 2, 40);
    for (std::size_t k = 0; k < 4; ++k) {
        const int y = H - 130 + kRowPitch * static_cast<int>(k);
        layout.showBoxes[k] = QRect(10, y, 20, kRowHeight);
        layout.highlightBoxes[k] = QRect(35, y, 150, kRowHeight);
        layout.colorSamples[k] = QRect(190, y, 20, kRowHeight);
        layout.readouts[k] = QRect(215, y, 200, kRowHeight);
    }
    // One more step of the row pitch, as the fourth curve row starts at H - 55.
    const int y = H - 30;
    layout.markerBox = QRect(10, y, 20, kRowHeight);
    layout.timeLabel = QRect(35, y, 150, kRowHeight);
    layout.timeReadout = QRect(215, y, 200, kRowHeight);
    return layout;
}

namespace {

std::vector<QRect> AllControls(const DiagramLayout &layout)
{
    std::vector<QRect> rects{layout.chart,      layout.logo,         layout.totalTime,
                             layout.copyButton, layout.exportButton, layout.markerBox,
                             layout.timeLabel,  layout.timeReadout};
    for (std::size_t k = 0; k < 4; ++k) {
        for (const QRect &rect : {layout.showBoxes[k], layout.highlightBoxes[k],
                                  layout.colorSamples[k], layout.readouts[k]})
            rects.push_back(rect);
    }
    return rects;
}

bool Overlap(const std::vector<QRect> &rects)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 tests each pair once and no rectangle against itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (rects[i].intersects(rects[j]))
                return true;
        }
    }
    return false;
}

} // namespace

bool DiagramLayoutFits(const DiagramLayout &layout, int width, int height,
                       const DiagramNeeds &needs)
{
    const QRect client(0, 0, width, height);
    const std::vector<QRect> rects = AllControls(layout);
    for (const QRect &rect : rects) {
        if (rect.isEmpty() || !client.contains(rect))
            return false;
    }
    for (const QRect &button : {layout.copyButton, layout.exportButton}) {
        if (button.width() < DiagramNeeds::IconButtonWidth ||
            button.height() < DiagramNeeds::IconButtonHeight)
            return false;
    }
    return layout.totalTime.width() >= needs.totalTimeWidth &&
           layout.chart.height() >= DiagramNeeds::ChartHeight && !Overlap(rects);
}

QSize DiagramMinimumSize(const DiagramNeeds &needs)
{
    // The rows hang from the bottom edge and the chart takes what is above, so
    // the width and the height can be searched one after the other.
    constexpr int kLargeHeight = 1000;
    constexpr int kLargeWidth = 2000;
    // Buttons 40 wide need d = 80, so the search stops at 510, or at 530 when the total time needs
    // 100. A need above 150 fits no width, and both loops then run to their limits.
    int width = 1;
    while (width < kLargeWidth && !DiagramLayoutFits(ComputeDiagramLayout(width, kLargeHeight),
                                                     width, kLargeHeight, needs))
        ++width;
    // The chart needs H - 137 to reach 120, which gives 257 once the width fits.
    int height = 1;
    while (height < kLargeHeight &&
           !DiagramLayoutFits(ComputeDiagramLayout(width, height), width, height, needs))
        ++height;
    return QSize(width, height);
}
