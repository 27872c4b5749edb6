#include "platform/dialog_font.h"

#include <QFontDatabase>
#include <QStringList>

QFont InstalledFontOrDefault(const QString &family, int pointSize)
{
    QFont font = QFontDatabase::families().contains(family) ? QFont(family) : QFont();
    font.setPointSize(pointSize);
    return font;
}

QFont DialogFont() { return InstalledFontOrDefault(QStringLiteral("MS Sans Serif"), 8); }
