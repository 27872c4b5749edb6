#pragma once

#include <QRect>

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
