#include "controls/dib_picture.h"

#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

const QColor kLightGrey(192, 192, 192);

QImage ToQImage(const CDib::Pixels &pixels)
{
    QImage converted(static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                     QImage::Format_RGB32);
    for (std::uint32_t row = 0; row < pixels.height; ++row)
        std::copy_n(pixels.argb.data() + std::size_t{row} * pixels.width, pixels.width,
                    reinterpret_cast<QRgb *>(converted.scanLine(static_cast<int>(row))));
    return converted;
}

} // namespace

QRect ComputeDibPlacement(std::uint32_t W, std::uint32_t H, const QRect &inner)
{
    const auto Tw = static_cast<std::int64_t>(inner.width());
    const auto Th = static_cast<std::int64_t>(inner.height());
    if (W == 0 || H == 0 || Tw <= 0 || Th <= 0)
        return QRect();
    if (W < Tw && H < Th)
        return QRect(static_cast<int>(inner.left() + (Tw - W) / 2),
                     static_cast<int>(inner.top() + (Th - H) / 2), static_cast<int>(W),
                     static_cast<int>(H));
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
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                                &std::fclose);
    if (!file)
        return false;
    const bool loaded = dib.LoadFromFile(file.get()) != 0;
    const std::optional<CDib::Pixels> pixels = dib.Decode();
    image = pixels ? ToQImage(*pixels) : QImage();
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
