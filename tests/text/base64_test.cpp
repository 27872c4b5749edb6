/*
 * Compares Base64 with a table of expected texts that covers inputs with no, one and two padding
 * signs, and both symbols that are neither letters nor digits.
 */
#include "text/base64.h"

#include <gtest/gtest.h>

#include <string>

// The test vectors of RFC 4648, and bytes that are not text.
TEST(Base64, EncodesTheStandardVectorsAndAnyBytes)
{
    const struct {
        // A std::string can hold null bytes, given an explicit length.
        std::string bytes;
        const char *text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"p\xE4.ini", "cOQuaW5p"},
        {std::string("\0\xFF\xFE\x80", 4), "AP/+gA=="},
        {"\xFB\xEF\xBE", "++++"},
        {"\xFF\xFF\xFF", "////"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64(c.bytes), c.text);
    }
}
