/*
 * Checks IsValidUtf8 with texts on both sides of the encoding's limits, and DecodeUtf8 for the
 * byte count it returns and the code point it stores in its second argument.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, TellsWellFormedTextFromMalformed)
{
    const struct {
        const char *name;
        std::string text;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ASCII with controls", "a\nb\x7F", true},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xA5", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lone continuation byte", "a\x80", false},
        {"cut short", "\xE2\x82", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"Latin-1 byte", "caf\xE9", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    }
}

TEST(Utf8, DecodesTheFirstSequence)
{
    char32_t code = 0;
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC rest", code), 3u);
    EXPECT_EQ(code, U'\u20AC');
    // A count of 0 means that nothing was decoded, be it for empty text or for a byte that starts
    // no sequence.
    EXPECT_EQ(DecodeUtf8("", code), 0u);
    EXPECT_EQ(DecodeUtf8("\xFF", code), 0u);
}
