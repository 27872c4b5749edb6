#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the diagram window's controls go for a client area of W x H pixels:
// the chart above, the curve rows below it on the left, and a block of d
// pixels on the right (150, or W - 430 below a width of 565).
struct DiagramLayout {
    QRect chart;
    QRect logo;
    QRect totalTime;
    QRect copyButton;
    QRect exportButton;
    std::array<QRect, 4> showBoxes; // jerk, acceleration, speed, distance
    std::array<QRect, 4> highlightBoxes;
    std::array<QRect, 4> colorSamples;
    std::array<QRect, 4> readouts;
    QRect markerBox;
    QRect timeLabel;
    QRect timeReadout;
};

DiagramLayout ComputeDiagramLayout(int width, int height);

// What the controls need to show whole: the total-time field the width of its
// longest text (frame included), each icon button its icon inside the border
// and the focus frame, the chart a picture in which the curves can be read.
struct DiagramNeeds {
    int totalTimeWidth = 0;
    static constexpr int IconButtonWidth = 32 + 8;
    static constexpr int IconButtonHeight = 32 + 8;
    static constexpr int ChartHeight = 120;
};

// Whether the layout shows every control whole inside the client area and no
// two controls overlap.
bool DiagramLayoutFits(const DiagramLayout &layout, int width, int height,
                       const DiagramNeeds &needs);

// The smallest client size at which the layout fits, searched from the
// layout's own formulas.
QSize DiagramMinimumSize(const DiagramNeeds &needs);
