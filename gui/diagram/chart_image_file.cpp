/*
 * Makes a profile chart into PNG or SVG bytes in memory, then passes them to the file writer in
 * one piece. PNG encodes the image the chart renders, while SVG has the chart draw itself on a
 * vector canvas with a layout for the same size. Both paths report failure as an empty array,
 * which WriteChartImage turns into a failure result before the writer is reached.
 */
#include "diagram/chart_image_file.h"

#include "diagram/profile_chart.h"
#include "diagram/vector_chart_canvas.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <string_view>

namespace {

// The image's pixels are 96 dots per inch, as the screen's: the labels'
// font takes the same size in both formats.
constexpr int kVectorResolution = 96;

QByteArray PngBytes(const CProfileChart &chart, QSize size)
{
    const QImage image = chart.RenderImage(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray SvgBytes(const CProfileChart &chart, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size makes one drawing unit one pixel, so the layout's coordinates
    // apply unchanged.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kVectorResolution);
    generator.setTitle(QStringLiteral("J6 Kurvex profile"));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    VectorChartCanvas canvas(painter);
    chart.DrawPicture(canvas, ComputeChartLayout(size.width(), size.height()));
    // The generator completes the SVG document in the buffer when painting ends, so bytes must not
    // be returned before this.
    painter.end();
    return bytes;
}

} // namespace

// Only the end of the name counts: "a.PNG" is Png, "a.png.txt" is nothing.
std::optional<ChartImageFormat> ChartImageFormatOf(const QString &path)
{
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return ChartImageFormat::Png;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return ChartImageFormat::Svg;
    return std::nullopt;
}

QByteArray ChartImageBytes(const CProfileChart &chart, QSize size, ChartImageFormat format)
{
    return format == ChartImageFormat::Png ? PngBytes(chart, size) : SvgBytes(chart, size);
}

FileWriteResult WriteChartImage(const CProfileChart &chart, QSize size, const QString &path,
                                const FileWriteOptions &options)
{
    const std::string nativePath = QFile::encodeName(path).toStdString();
    const std::optional<ChartImageFormat> format = ChartImageFormatOf(path);
    if (!format)
        return WriteFailure(nativePath, "the name ends in neither .png nor .svg");
    const QByteArray bytes = ChartImageBytes(chart, size, *format);
    if (bytes.isEmpty())
        return WriteFailure(nativePath, "the picture could not be made");
    // The length is passed explicitly because PNG data contains zero bytes. The view does not own
    // the data, so bytes has to live until the call returns.
    return WriteWholeFile(
        nativePath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        options);
}
