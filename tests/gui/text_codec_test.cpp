/*
 * Checks the CP1252 conversion in both directions; a character the code page lacks becomes a
 * question mark.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, ConvertsBetweenTheCodePageAndUnicode)
{
    EXPECT_EQ(FromCp1252("units/s\xB2"), QStringLiteral("units/s\u00B2"));
    EXPECT_EQ(ToCp1252(QStringLiteral("units/s\u00B3 \u20AC")), "units/s\xB3 \x80");
    EXPECT_EQ(ToCp1252(QStringLiteral("\u4E2D")), "?");
}
