// Writes the program's icon (resource 128) for the desktop, as the icon
// theme's folders hold it:
//   icon_gen FOLDER
// gives FOLDER/<n>x<n>/apps/j6_kurvex.png for n = 32, 48, 64 and 128, and
// FOLDER/scalable/apps/j6_kurvex.svg.

#include "resources/icons.h"

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kSizes[] = {32, 48, 64, 128};
constexpr int kDrawnSize = 32; // the square DrawIcon fills
const char *const kName = "j6_kurvex";

// The folder for one size of the theme, made when missing; empty on failure.
QString AppsFolder(const QString &root, const QString &size)
{
    const QString folder = root + QLatin1Char('/') + size + QStringLiteral("/apps");
    return QDir().mkpath(folder) ? folder : QString();
}

bool WritePng(const QString &root, int size)
{
    const QString folder = AppsFolder(root, QStringLiteral("%1x%1").arg(size));
    return !folder.isEmpty() &&
           LoadIconImage(IconIds::Application, size)
               .save(folder + QLatin1Char('/') + kName + QStringLiteral(".png"), "PNG");
}

bool WriteSvg(const QString &root)
{
    const QString folder = AppsFolder(root, QStringLiteral("scalable"));
    if (folder.isEmpty())
        return false;
    QSvgGenerator svg;
    svg.setFileName(folder + QLatin1Char('/') + kName + QStringLiteral(".svg"));
    svg.setSize(QSize(kDrawnSize, kDrawnSize));
    svg.setViewBox(QRect(0, 0, kDrawnSize, kDrawnSize));
    svg.setTitle(QStringLiteral("J6 Kurvex"));
    QPainter painter;
    return painter.begin(&svg) && DrawIcon(IconIds::Application, painter) && painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_gen FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : kSizes) {
        if (!WritePng(root, size))
            return 1;
    }
    return WriteSvg(root) ? 0 : 1;
}
