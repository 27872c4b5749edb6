#include "text/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252ToUtf8, ConvertsTheCodePageToUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("units/s\xB2 units/s\xB3"), "units/s\u00B2 units/s\u00B3");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x84\x9F\xFF"), "\u20AC\u201E\u0178\u00FF");
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D"), "\uFFFD\uFFFD");
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(EncodeCp1252, MapsCodePointsBackToTheirBytes)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
        if (utf8 == "\uFFFD")
            continue;
        // Decode the one UTF-8 sequence back to its code point.
        char32_t code = static_cast<unsigned char>(utf8[0]);
        if (utf8.size() == 2)
            code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
        if (utf8.size() == 3)
            code = ((code & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
                   (static_cast<unsigned char>(utf8[2]) & 0x3F);
        EXPECT_EQ(static_cast<unsigned char>(EncodeCp1252(code)), byte) << "byte " << byte;
    }
    EXPECT_EQ(EncodeCp1252(U'\u4E2D'), '?');
    EXPECT_EQ(EncodeCp1252(0xFFFD), '?');
}
