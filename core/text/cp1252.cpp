/*
 * Converts between Windows-1252 and UTF-8 one character at a time. CodePoint indexes the
 * kHighControls table by byte and EncodeCp1252 searches it for a code point, so both directions
 * follow the same table.
 */
#include "text/cp1252.h"

#include "text/utf8.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// 0x80 to 0x9F are the code page's own; every other byte is its Latin-1 self.
constexpr char16_t kHighControls[32] = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178};

char16_t CodePoint(unsigned char byte)
{
    // 0x80 gives entry 0, U+20AC; 0xE9 lies outside the range and stays U+00E9.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

char32_t DecodeCp1252(char byte) { return CodePoint(static_cast<unsigned char>(byte)); }

char EncodeCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (unsigned char byte = 0x80; byte < 0xA0; ++byte) {
        // U+FFFD fills the places of the undefined bytes; without the second test it would encode
        // as 0x81, the first of them.
        if (kHighControls[byte - 0x80] == codePoint && codePoint != kReplacement)
            return static_cast<char>(byte);
    }
    return '?';
}

std::u32string CharactersOutsideCp1252(std::string_view text)
{
    return DistinctCharacters(text, [](char32_t code) {
        // EncodeCp1252 answers "?" for a real question mark too, hence the comparison with code
        // itself.
        return code == kReplacement || (EncodeCp1252(code) == '?' && code != '?');
    });
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, code);
        out += length == 0 ? '?' : EncodeCp1252(code);
        // A malformed sequence has length 0; dropping one byte then keeps the loop moving.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}
