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

TEST(Utf8ToCp1252, GivesOneCodePageByteForEachCharacter)
{
    const struct {
        std::string utf8;
        std::string cp1252;
    } cases[] = {
        {"", ""},
        {"plain ,.", "plain ,."},
        {"units/s\u00B2 \u00E4\u00DF\u20AC\u201E\u0178", "units/s\xB2 \xE4\xDF\x80\x84\x9F"},
        {"\u066B\u4E2D\U0001F600", "???"}, // characters the code page lacks
        {"\xFF\xC3", "??"},                // bytes that open no character or are cut short
        {"\xC0\xAF\xED\xA0\x80", "?????"}, // overlong form, surrogate
        {"\xE2\x82", "??"},                // a sequence cut short at the end
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
    // Every byte of the code page survives the way to UTF-8 and back.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        if (Cp1252ToUtf8(text) != "\uFFFD") {
            EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(text)), text) << "byte " << byte;
        }
    }
}
