#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The first of the families that is installed, at that size, else the default
// sans-serif font at that size.
QFont InstalledFontOrDefault(const QStringList &families, int pointSize);
QFont InstalledFontOrDefault(const QString &family, int pointSize);

// The templates' font: "MS Sans Serif" at 8 points, or its stand-in.
QFont DialogFont();
