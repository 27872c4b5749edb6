#pragma once

#include <QColor>

#include <cstdint>

// Colour references (red in the low byte, then green, then blue) and Qt colours.
QColor ToQColor(std::uint32_t colorReference);
std::uint32_t ToColorReference(const QColor &color);
