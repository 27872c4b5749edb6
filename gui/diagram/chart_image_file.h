#pragma once

#include "files/file_writer.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class CProfileChart;

// The chart saved as a picture file: PNG, the pixels the window shows, or
// SVG, the same elements as vectors (axes, arrow, markers, curves with their
// pen widths and colours, labels).
enum class ChartImageFormat { Png, Svg };

// By the name's suffix (".png", ".svg", in any case); nothing for others.
std::optional<ChartImageFormat> ChartImageFormatOf(const QString &path);

// The file's bytes for a chart of the size; empty when the picture cannot be
// made.
QByteArray ChartImageBytes(const CProfileChart &chart, QSize size, ChartImageFormat format);

// Writes the picture through the program's file writer (with options); the
// format follows the name. A name without a known suffix is refused with the
// reason.
FileWriteResult WriteChartImage(const CProfileChart &chart, QSize size, const QString &path,
                                const FileWriteOptions &options = {});
