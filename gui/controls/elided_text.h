#pragma once

#include <QFontMetrics>
#include <QString>

// text as a field width pixels wide shows it, word wrap breaking its lines
// at blanks: each word wider than the field (a long path) is elided in its
// middle, so that both its ends stay readable; the rest is left as it is.
QString ElideLongWords(const QString &text, const QFontMetrics &metrics, int width);
