/*
 * Converts between the two encodings, by way of UTF-8 towards Qt and by code point back.
 */
#include "platform/text_codec.h"

#include "text/cp1252.h"

#include <QList>

QString FromCp1252(const std::string &text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString &text)
{
    std::string out;
    // UCS-4 joins surrogate pairs, so such a character is encoded once, not as two halves.
    for (char32_t code : text.toUcs4())
        out += EncodeCp1252(code);
    return out;
}
