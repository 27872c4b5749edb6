#include "platform/dialog_font.h"

#include <QFontDatabase>

QFont InstalledFontOrDefault(const QStringList &families, int pointSize)
{
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString &family : families) {
        if (installed.contains(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setPointSize(pointSize);
    return font;
}

QFont InstalledFontOrDefault(const QString &family, int pointSize)
{
    return InstalledFontOrDefault(QStringList{family}, pointSize);
}

// DejaVu Sans Condensed at 8 points has the dialog base units of the templates'
// font, 6 x 13 pixels at 96 dpi, so texts fill the fields they were laid out
// for; the wider DejaVu Sans cuts "…positioning" in the mode list.
QFont DialogFont()
{
    return InstalledFontOrDefault(
        QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")}, 8);
}
