/*
 * Converts a parameter file's bytes to Windows-1252 text and back. The byte-order mark alone picks
 * the encoding: UTF-16 is first turned into UTF-8, then both Unicode forms pass through FromUtf8,
 * which refuses malformed text and characters the code page lacks. A refusal comes back with a
 * problem and an empty text, so callers have to look at problem before using text. To write a file
 * back as it was, pass EncodeParameterFile the encoding that decoding reported.
 */
#include "settings/parameter_file_encoding.h"

#include "text/cp1252.h"
#include "text/utf8.h"

#include <cstdint>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string EncodingName(ParameterFileEncoding encoding)
{
    return encoding == ParameterFileEncoding::Utf8WithBom ? "UTF-8" : "UTF-16 (\"Unicode\")";
}

// A character the code page lacks, named for the user: "'€' (U+20AC)".
std::string CharacterName(char32_t code)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Gives at least four digits, taken from the low end: 0x20AC yields C, A, 0, 2, each put in
    // front of the last, and so "20AC".
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    std::string name = "'";
    AppendUtf8(name, code);
    return name + "' (U+" + digits + ")";
}

std::string Refusal(ParameterFileEncoding encoding, const std::string &what)
{
    return "the file is " + EncodingName(encoding) + " text that " + what +
           "; a parameter file holds Windows-1252 characters only";
}

// The UTF-16 code units of the bytes, two bytes each; false when a byte is left over.
bool CodeUnits(std::string_view bytes, bool bigEndian, std::u16string &units)
{
    if (bytes.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // The bytes go through unsigned char, since a negative char would spread its sign bits
        // over the other byte. Little-endian AC 20 gives (0x20 << 8) | 0xAC = 0x20AC.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return true;
}

// The code points of UTF-16 text as UTF-8; false for an unpaired surrogate.
bool Utf16ToUtf8(const std::u16string &units, std::string &utf8)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A low surrogate met here has no high one before it, because a valid pair consumes both
        // of its units below.
        if (code >= 0xDC00 && code < 0xE000)
            return false;
        if (code >= 0xD800 && code < 0xDC00) {
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)
                return false;
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        AppendUtf8(utf8, code);
    }
    return true;
}

DecodedParameterFile FromUtf8(std::string_view utf8, ParameterFileEncoding encoding)
{
    DecodedParameterFile decoded{encoding, {}, {}};
    if (!IsValidUtf8(utf8)) {
        decoded.problem = Refusal(encoding, "is not well formed");
        return decoded;
    }
    // Only the first such character is named. The check comes before the conversion, which
    // therefore meets only characters the code page has.
    if (const std::u32string outside = CharactersOutsideCp1252(utf8); !outside.empty()) {
        decoded.problem = Refusal(encoding, "holds " + CharacterName(outside.front()));
        return decoded;
    }
    decoded.text = Utf8ToCp1252(utf8);
    return decoded;
}

void AppendUtf16(std::string &out, char32_t code, bool bigEndian)
{
    const auto unit = static_cast<std::uint16_t>(code); // every code page character is in the BMP
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

} // namespace

DecodedParameterFile DecodeParameterFile(std::string_view bytes)
{
    if (StartsWith(bytes, kUtf8Bom))
        return FromUtf8(bytes.substr(kUtf8Bom.size()), ParameterFileEncoding::Utf8WithBom);
    const bool littleEndian = StartsWith(bytes, kUtf16LittleEndianBom);
    // UTF-8 without a mark also ends up here and is kept byte for byte as code page text; so is an
    // empty file.
    if (!littleEndian && !StartsWith(bytes, kUtf16BigEndianBom))
        return {ParameterFileEncoding::CodePage, std::string(bytes), {}};
    const ParameterFileEncoding encoding = littleEndian ? ParameterFileEncoding::Utf16LittleEndian
                                                        : ParameterFileEncoding::Utf16BigEndian;
    std::u16string units;
    std::string utf8;
    // Utf16ToUtf8 runs only once the units are complete; substr(2) leaves out the mark.
    if (!CodeUnits(bytes.substr(2), !littleEndian, units) || !Utf16ToUtf8(units, utf8))
        return {encoding, {}, Refusal(encoding, "is not well formed")};
    return FromUtf8(utf8, encoding);
}

std::string EncodeParameterFile(std::string_view text, ParameterFileEncoding encoding)
{
    switch (encoding) {
    case ParameterFileEncoding::CodePage: return std::string(text);
    case ParameterFileEncoding::Utf8WithBom: return std::string(kUtf8Bom) + Cp1252ToUtf8(text);
    case ParameterFileEncoding::Utf16LittleEndian:
    case ParameterFileEncoding::Utf16BigEndian: break;
    }
    const bool bigEndian = encoding == ParameterFileEncoding::Utf16BigEndian;
    std::string bytes(bigEndian ? kUtf16BigEndianBom : kUtf16LittleEndianBom);
    // Each character becomes one unit of two bytes: "A" in little endian gives FF FE 41 00, mark
    // included.
    for (const char c : text)
        AppendUtf16(bytes, DecodeCp1252(c), bigEndian);
    return bytes;
}
