/*
 * Checks which characters DecimalSeparatorOf accepts between the whole and fractional digits of a
 * number. One test passes code points, the other UTF-8 text that must hold exactly one character.
 * Both expect a single code page byte on success and an empty optional for whatever could be
 * mistaken for part of a number, a field border or a control.
 */
#include "text/decimal_separator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecimalSeparatorOf, TakesOnlyCharactersThatKeepEachNumberOneField)
{
    const struct {
        char32_t codePoint;
        std::optional<char> separator;
    } cases[] = {
        {U'.', '.'},
        {U',', ','},
        {U'\u00B7', '\xB7'},
        {U';', std::nullopt},
        {U'\r', std::nullopt},
        {U'\n', std::nullopt},
        {U'"', std::nullopt},
        {U'\0', std::nullopt},
        {U'\x1B', std::nullopt},
        {U'\x7F', std::nullopt},
        {U' ', std::nullopt},
        {U'\t', std::nullopt},
        {U'0', std::nullopt},
        {U'9', std::nullopt},
        {U'-', std::nullopt},
        {U'+', std::nullopt},
        {U'e', std::nullopt},
        {U'E', std::nullopt},
        {U'\'', std::nullopt},
        {U'\u20AC', std::nullopt},
        {U'\u066B', std::nullopt},
        {U'\U0001F4A5', std::nullopt},
        {U'\u0187', std::nullopt}, // its low byte is the middle dot's
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        EXPECT_EQ(DecimalSeparatorOf(c.codePoint), c.separator);
    }
}

TEST(DecimalSeparatorOf, ReadsTextAsOneCharacterOfUtf8)
{
    const struct {
        // Two UTF-8 bytes can give one separator byte: C2 B7 decodes to (2 << 6) | 0x37 = 0xB7,
        // the middle dot. The same B7 alone is refused.
        std::string text;
        std::optional<char> separator;
    } cases[] = {
        {".", '.'},
        {",", ','},
        {"\xC2\xB7", '\xB7'},
        {"", std::nullopt},
        {"..", std::nullopt},
        {",.", std::nullopt},
        {"\xB7", std::nullopt},     // the code page's byte is no UTF-8
        {"\xC2", std::nullopt},     // cut short
        {"\xC0\xAE", std::nullopt}, // "." in an overlong form
        {std::string(1, '\0'), std::nullopt},
        {"\xF0\x9F\x92\xA5", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The view keeps the length, so a lone null byte arrives as one character and not as empty
        // text.
        EXPECT_EQ(DecimalSeparatorOf(std::string_view(c.text)), c.separator);
    }
}

} // namespace
