/*
 * Converts between a packed 32-bit colour and QColor: 0x0000FF is pure red. Bits above the low 24
 * are ignored on reading and zero on writing.
 */
#include "platform/color_reference.h"

QColor ToQColor(std::uint32_t colorReference)
{
    return QColor(static_cast<int>(colorReference & 0xFF),
                  static_cast<int>((colorReference >> 8) & 0xFF),
                  static_cast<int>((colorReference >> 16) & 0xFF));
}

std::uint32_t ToColorReference(const QColor &color)
{
    return static_cast<std::uint32_t>(color.red()) |
           static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}
