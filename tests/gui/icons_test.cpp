#include "resources/icons.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// Where the application icon (32 x 32) shows its parts: the blue field, the
// white time axis along the bottom and the red speed curve's plateau.
constexpr QPoint kField(27, 5);
constexpr QPoint kTimeAxis(16, 28);
constexpr QPoint kPlateau(16, 8);

// The pixel of a picture of any size at a point of the 32 x 32 drawing.
QColor At(const QImage &image, QPoint at32)
{
    const double scale = image.width() / 32.0;
    return image.pixelColor(int(at32.x() * scale), int(at32.y() * scale));
}

// The parts, told by their dominant colour, so that smoothing does not matter.
void ExpectTheApplicationIcon(const QImage &image)
{
    const QColor field = At(image, kField);
    EXPECT_GT(field.blue(), 200);
    EXPECT_LT(field.red(), 60);
    const QColor axis = At(image, kTimeAxis);
    EXPECT_GT(axis.red(), 150);
    EXPECT_GT(axis.blue(), 150);
    const QColor plateau = At(image, kPlateau);
    EXPECT_GT(plateau.red(), 150);
    EXPECT_LT(plateau.blue(), 150);
}

TEST(Icons, TheApplicationIconAtEveryDesktopSize)
{
    for (const int size : {32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        const QImage icon = LoadIconImage(IconIds::Application, size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        ExpectTheApplicationIcon(icon);
    }
    // The resource's own size is the window's icon, pixel for pixel.
    EXPECT_EQ(LoadIconImage(IconIds::Application, 32), LoadIconImage(IconIds::Application));
    EXPECT_TRUE(LoadIconImage(999, 48).isNull());
}

TEST(Icons, TheScalableIconShowsTheSamePicture)
{
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(32, 32));
    generator.setViewBox(QRect(0, 0, 32, 32));
    QPainter painter(&generator);
    ASSERT_TRUE(DrawIcon(IconIds::Application, painter));
    painter.end();

    QSvgRenderer renderer(svg.data());
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 32, 32));
    QImage rendered(256, 256, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter onto(&rendered);
    renderer.render(&onto);
    onto.end();
    ExpectTheApplicationIcon(rendered);
}

} // namespace
