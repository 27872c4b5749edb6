/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 takes length and first bits from
 * SequenceLength, then adds the continuation bytes; IsValidUtf8 repeats it over a whole text, and
 * AppendUtf8 goes the other way.
 */
#include "text/utf8.h"

namespace {

// The length of the UTF-8 sequence a lead byte opens and the bits it carries;
// 0 for a byte that cannot open one.
std::size_t SequenceLength(unsigned char lead, char32_t &code)
{
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could open only overlong forms; from 0xF5 on, a
    // sequence would pass U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        code = lead & 0x1Fu;
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        code = lead & 0x0Fu;
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF5) {
        code = lead & 0x07u;
        return 4;
    }
    return 0;
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, char32_t &code)
{
    if (text.empty())
        return 0;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[0]), code);
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u)
            return 0;
        // Six bits per continuation byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC. On failure
        // code may hold such a partial value.
        code = (code << 6) | (byte & 0x3Fu);
    }
    // Indexed by length, the smallest code point that needs so many bytes: E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, code);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

void AppendUtf8(std::string &out, char32_t code)
{
    // U+00A9 takes the two-byte branch: 0xC0 | 2 and 0x80 | 0x29 give C2 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
