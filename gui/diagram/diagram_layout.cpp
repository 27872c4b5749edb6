#include "diagram/diagram_layout.h"

namespace {

constexpr int kFullBlockWidth = 150;
constexpr int kFullBlockFrom = 565; // client width from which the block is full
constexpr int kRowHeight = 20;
constexpr int kRowPitch = 25;

} // namespace

DiagramLayout ComputeDiagramLayout(int W, int H)
{
    DiagramLayout layout;
    layout.chart = QRect(2, 2, W - 4, H - 137);
    const int d = W >= kFullBlockFrom ? kFullBlockWidth : W - 430;
    const int x0 = W - d - 2;
    layout.logo = QRect(x0, H - 55, d, 50);
    layout.totalTime = QRect(x0, H - 130, d, kRowHeight);
    layout.copyButton = QRect(x0, H - 100, d / 2, 40);
    layout.exportButton = QRect(x0 + d / 2, H - 100, d / 2, 40);
    for (std::size_t k = 0; k < 4; ++k) {
        const int y = H - 130 + kRowPitch * static_cast<int>(k);
        layout.showBoxes[k] = QRect(10, y, 20, kRowHeight);
        layout.highlightBoxes[k] = QRect(35, y, 150, kRowHeight);
        layout.colorSamples[k] = QRect(190, y, 20, kRowHeight);
        layout.readouts[k] = QRect(215, y, 200, kRowHeight);
    }
    const int y = H - 30;
    layout.markerBox = QRect(10, y, 20, kRowHeight);
    layout.timeLabel = QRect(35, y, 150, kRowHeight);
    layout.timeReadout = QRect(215, y, 200, kRowHeight);
    return layout;
}
