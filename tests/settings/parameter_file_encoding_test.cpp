/*
 * Tests the conversion of a parameter file's bytes to Windows-1252 text and back. The same short
 * text is decoded from four encodings, must give identical code page bytes each time, and must
 * encode to the very bytes it came from. A second table holds input that cannot be converted and
 * the exact message for each.
 */
#include "settings/parameter_file_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Encoding = ParameterFileEncoding;

// "[input]\nREM=Grüße €\n" in each encoding an editor may save it in.
const std::string kText = "[input]\nREM=Gr\xFC\xDF" "e \x80\n";
// The literal is split before "e" because a \x escape takes in every hex digit that follows it, so
// \x9Fe would be read as one number.
const std::string kUtf8 = "\xEF\xBB\xBF[input]\nREM=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n";

// Puts the byte-order mark first, then each unit as two bytes: U+20AC becomes 20 AC in big-endian
// order and AC 20 in little-endian. Characters above U+FFFF must already be surrogate pairs in
// units.
std::string Utf16(const std::u16string &units, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(ParameterFileEncoding, ReadsEachEncodingIntoTheCodePageAndWritesItBack)
{
    const std::u16string units = u"[input]\nREM=Gr\u00FC\u00DFe \u20AC\n";
    const struct {
        const char *name;
        std::string bytes;
        Encoding encoding;
    } cases[] = {
        {"code page", kText, Encoding::CodePage},
        {"UTF-8 with BOM", kUtf8, Encoding::Utf8WithBom},
        {"UTF-16 little-endian", Utf16(units, false), Encoding::Utf16LittleEndian},
        {"UTF-16 big-endian", Utf16(units, true), Encoding::Utf16BigEndian},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedParameterFile decoded = DecodeParameterFile(c.bytes);
        EXPECT_EQ(decoded.problem, "");
        EXPECT_EQ(decoded.encoding, c.encoding);
        // The euro sign shows that characters are mapped and not just cut to their low byte:
        // U+20AC must become 80, not AC.
        EXPECT_EQ(decoded.text, kText);
        // The decoded encoding is all that carries the byte order and the byte-order mark back to
        // the encoder.
        EXPECT_EQ(EncodeParameterFile(decoded.text, decoded.encoding), c.bytes);
    }
}

TEST(ParameterFileEncoding, RefusesWhatTheCodePageCannotHoldAndSaysWhy)
{
    const struct {
        const char *name;
        std::string bytes;
        const char *problem;
    } cases[] = {
        {"an emoji in UTF-8", "\xEF\xBB\xBFREM=\xF0\x9F\x98\x80",
         "the file is UTF-8 text that holds '\xF0\x9F\x98\x80' (U+1F600); a parameter file "
         "holds Windows-1252 characters only"},
        {"an Arabic digit in UTF-16", Utf16(u"REM=\u0663", false),
         "the file is UTF-16 (\"Unicode\") text that holds '\xD9\xA3' (U+0663); a parameter "
         "file holds Windows-1252 characters only"},
        {"malformed UTF-8", "\xEF\xBB\xBFREM=\xC3", "the file is UTF-8 text that is not well "
                                                   "formed; a parameter file holds Windows-1252 "
                                                   "characters only"},
        {"an odd byte of UTF-16", std::string("\xFF\xFER\0E", 5), "the file is UTF-16 (\"Unicode\") text that is "
                                                 "not well formed; a parameter file holds "
                                                 "Windows-1252 characters only"},
        {"an unpaired surrogate", Utf16(u"R\xD800", true),
         "the file is UTF-16 (\"Unicode\") text that is not well formed; a parameter file holds "
         "Windows-1252 characters only"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeParameterFile(c.bytes).problem, c.problem);
    }
}

} // namespace
