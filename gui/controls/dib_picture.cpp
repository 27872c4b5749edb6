/*
 * Loads a bitmap file, decodes it once into a QImage and fits that image into the frame at each
 * paint. Painting uses only the decoded image, so the placement follows the widget's size without
 * reading the file again.
 */
#include "controls/dib_picture.h"

#include "files/regular_file.h"

#include <QPainter>

#include <memory>

namespace {

const QColor kLightGrey(192, 192, 192);

// The QImage draws straight from the decoded pixels, which it then owns, so
// the picture holds one copy of the image. Opaque images skip blending.
QImage ToQImage(std::optional<CDib::Pixels> pixels)
{
    if (!pixels)
        return QImage();
    auto owned = std::make_unique<CDib::Pixels>(std::move(*pixels));
    // Ownership passes to the image only if it is valid: a null QImage does not call its cleanup
    // function, so the unique_ptr must still free the pixels. Once the image is valid the pointer
    // has to let go, or they would be freed twice.
    QImage image(
        reinterpret_cast<uchar *>(owned->argb.data()), static_cast<int>(owned->width),
        static_cast<int>(owned->height), static_cast<qsizetype>(owned->width) * 4,
        owned->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
        [](void *info) { delete static_cast<CDib::Pixels *>(info); }, owned.get());
    if (!image.isNull())
        owned.release();
    return image;
}

} // namespace

QRect ComputeDibPlacement(std::uint32_t W, std::uint32_t H, const QRect &inner)
{
    const auto Tw = static_cast<std::int64_t>(inner.width());
    const auto Th = static_cast<std::int64_t>(inner.height());
    if (W == 0 || H == 0 || Tw <= 0 || Th <= 0)
        return QRect();
    // An image that equals the area in one direction falls through to the scaling below, which
    // then works out to its own size.
    if (W < Tw && H < Th)
        return QRect(static_cast<int>(inner.left() + (Tw - W) / 2),
                     static_cast<int>(inner.top() + (Th - H) / 2), static_cast<int>(W),
                     static_cast<int>(H));
    // The ratios only choose which direction fills the area; the sizes come from 64-bit integers,
    // so the products do not overflow 32 bits. A 200 x 100 image in a 100 x 100 area has ratios
    // 0.5 and 1, so it takes the full width, a height of 100 * 100 / 200 = 50, and starts 25
    // pixels down.
    const float rw = static_cast<float>(Tw) / static_cast<float>(W);
    const float rh = static_cast<float>(Th) / static_cast<float>(H);
    if (rh >= rw) {
        const std::int64_t height = Tw * H / W;
        return QRect(inner.left(), static_cast<int>(inner.top() + (Th - height) / 2),
                     static_cast<int>(Tw), static_cast<int>(height));
    }
    const std::int64_t width = Th * W / H;
    return QRect(static_cast<int>(inner.left() + (Tw - width) / 2), inner.top(),
                 static_cast<int>(width), static_cast<int>(Th));
}

CDibPicture::CDibPicture(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

bool CDibPicture::LoadImageFile(const std::string &path)
{
    const ReadFile file = OpenRegularFile(path);
    if (!file)
        return false;
    const bool loaded = dib.LoadFromFile(file.get()) != 0;
    image = ToQImage(dib.Decode());
    update();
    return loaded;
}

void CDibPicture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, kLightGrey);
    if (image.isNull())
        return;
    const QRect destination =
        ComputeDibPlacement(static_cast<std::uint32_t>(image.width()),
                            static_cast<std::uint32_t>(image.height()), inner);
    painter.drawImage(destination, image);
}
