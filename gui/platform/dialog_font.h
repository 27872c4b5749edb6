#pragma once

#include <QFont>
#include <QString>

// The family at that size where it is installed, else the default sans-serif
// font at that size.
QFont InstalledFontOrDefault(const QString &family, int pointSize);

// The templates' font: "MS Sans Serif" at 8 points, or its stand-in.
QFont DialogFont();
