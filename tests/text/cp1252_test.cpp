#include "text/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252ToUtf8, ConvertsTheCodePageToUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("units/s\xB2 units/s\xB3"), "units/s\u00B2 units/s\u00B3");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x84\x9F\xFF"), "\u20AC\u201E\u0178\u00FF");
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D"), "\uFFFD\uFFFD");
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}
