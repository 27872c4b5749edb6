#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "--chart IMAGE" in front of the parameter file: the unattended run also
// writes the chart to IMAGE, a PNG or SVG file by its suffix.
struct ChartOption {
    QString imagePath;
    QString error; // set when the option cannot be used; the run does not start
};

// Takes "--chart IMAGE" from the front of the arguments and leaves the rest.
// Nothing when the arguments do not start with it.
std::optional<ChartOption> TakeChartOption(QStringList &arguments);
