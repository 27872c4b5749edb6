/*
 * Writes and reads version information as a tree of nodes, each with a 6-byte header, a
 * zero-terminated UTF-16 key, a value and children, aligned to 4 bytes. BuildVersionBlock nests
 * AppendNode calls that all write into one vector. In the other direction QueryValue parses the
 * root with ReadNode and descends with FindChild, and QueryString and QueryFixedInfo decode the
 * bytes it finds. Both directions must agree on alignment and on the unit of the value length.
 */
#include "version/version_block.h"

#include "text/cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 6; // length, value length, type
// The type decides the unit of a node's value length: bytes for kBinary, 16-bit units for kText.
constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// ---- building ----

void PutWord(std::vector<std::uint8_t> &out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void AppendWord(std::vector<std::uint8_t> &out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendDword(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    AppendWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendWord(out, static_cast<std::uint16_t>(value >> 16));
}

// Latin-1 and the code page agree on every byte a key or our texts use but
// 0x80 to 0x9F, which the conversion to UTF-8 and back takes care of.
std::u16string ToUtf16(const std::string &text)
{
    std::u16string wide;
    const std::string utf8 = Cp1252ToUtf8(text);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char16_t code = lead;
        std::size_t length = 1;
        // The code page's characters need three UTF-8 bytes at most and fit one UTF-16 unit, so
        // there is no four-byte case. The euro sign, E2 82 AC, gives 0x2000 | 0x80 | 0x2C =
        // 0x20AC.
        if (lead >= 0xE0) {
            code = static_cast<char16_t>(((lead & 0x0F) << 12) |
                                         ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                                         (static_cast<unsigned char>(utf8[i + 2]) & 0x3F));
            length = 3;
        } else if (lead >= 0xC0) {
            code = static_cast<char16_t>(((lead & 0x1F) << 6) |
                                         (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            length = 2;
        }
        wide += code;
        i += length;
    }
    return wide;
}

void AppendText(std::vector<std::uint8_t> &out, const std::u16string &text)
{
    for (char16_t c : text)
        AppendWord(out, static_cast<std::uint16_t>(c));
    AppendWord(out, 0);
}

void PadTo4(std::vector<std::uint8_t> &out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// Appends a node whose children append themselves; its length is patched in
// once they are written. Offsets are relative to the block's start, which is
// aligned, so padding to the vector's size aligns as the format wants.
template <typename Children>
void AppendNode(std::vector<std::uint8_t> &out, const std::string &key, std::uint16_t type,
                const std::vector<std::uint8_t> &value, std::uint16_t valueLength,
                Children appendChildren)
{
    // Padding comes before start is taken, so the gap between two siblings counts towards the
    // parent's length but not towards either sibling's.
    PadTo4(out);
    const std::size_t start = out.size();
    // Holds the place of the length until the children are written.
    AppendWord(out, 0);
    AppendWord(out, valueLength);
    AppendWord(out, type);
    AppendText(out, ToUtf16(key));
    PadTo4(out);
    out.insert(out.end(), value.begin(), value.end());
    appendChildren();
    // start is an offset because the children grow the vector, which may move its storage. The
    // length is a 16-bit word, so a node has to stay below 65536 bytes.
    PutWord(out, start, static_cast<std::uint16_t>(out.size() - start));
}

void NoChildren() {}

// Thirteen 32-bit words, 52 bytes; QueryFixedInfo reads them back in this same order.
std::vector<std::uint8_t> FixedInfoBytes(const FixedFileInfo &f)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : {f.signature, f.structVersion, f.fileVersionMS, f.fileVersionLS,
                               f.productVersionMS, f.productVersionLS, f.fileFlagsMask, f.fileFlags,
                               f.fileOS, f.fileType, f.fileSubtype, f.fileDateMS, f.fileDateLS})
        AppendDword(bytes, word);
    return bytes;
}

// Makes the key of the string table: 0x0409 and 1252 combine to 0x040904E4 and give "040904e4",
// the form GetStringValue asks for.
std::string HexPair(std::uint16_t language, std::uint16_t codePage)
{
    static const char digits[] = "0123456789abcdef";
    const std::uint32_t both = static_cast<std::uint32_t>(language) << 16 | codePage;
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i)
        text[static_cast<std::size_t>(i)] = digits[(both >> (4 * (7 - i))) & 0xF];
    return text;
}

// ---- reading ----

struct Node {
    // The offsets count from the start of the block. ReadNode keeps the value and childrenBegin
    // within end.
    std::size_t begin = 0;
    std::size_t end = 0; // one past the node
    std::u16string key;
    std::size_t valueBegin = 0;
    std::size_t valueSize = 0;
    std::uint16_t type = kBinary;
    std::size_t childrenBegin = 0;
};

std::uint16_t WordAt(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Parses the node at begin, which has to end by limit; limit itself must not exceed the size of
// bytes. Gives nothing when a length does not fit.
std::optional<Node> ReadNode(const std::vector<std::uint8_t> &bytes, std::size_t begin,
                             std::size_t limit)
{
    if (begin > limit || limit - begin < kHeaderSize)
        return std::nullopt;
    Node node;
    node.begin = begin;
    const std::size_t length = WordAt(bytes, begin);
    // Refusing lengths below the header size also makes sure that FindChild moves forward: a
    // length of 0 would keep it at the same offset for ever.
    if (length < kHeaderSize || length > limit - begin)
        return std::nullopt;
    node.end = begin + length;
    const std::size_t valueLength = WordAt(bytes, begin + 2);
    node.type = WordAt(bytes, begin + 4);
    std::size_t at = begin + kHeaderSize;
    for (;; at += 2) {
        // at starts no further than the node's end and moves by 2 only after this test, so the
        // subtraction cannot wrap.
        if (node.end - at < 2)
            return std::nullopt; // the key runs out of the node
        const std::uint16_t c = WordAt(bytes, at);
        if (c == 0)
            break;
        node.key += static_cast<char16_t>(c);
    }
    // at stands on the key's terminating zero. For "Translation" in a node at offset 0, header and
    // key take 6 + 24 = 30 bytes, so the value begins at 32. A node that ends right after its key
    // has no padding, hence the limit to its end.
    node.valueBegin = std::min(Align4(at + 2), node.end);
    // A text's length counts 16-bit units with the terminating zero: "1.0" is stored as 4 and
    // takes 8 bytes.
    node.valueSize = node.type == kText ? valueLength * std::size_t{2} : valueLength;
    if (node.valueSize > node.end - node.valueBegin)
        return std::nullopt;
    node.childrenBegin = std::min(Align4(node.valueBegin + node.valueSize), node.end);
    return node;
}

char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// ASCII letters match in either case, so GetProductName's "Productname" finds an entry written
// "ProductName".
bool SameKey(const std::u16string &key, std::string_view wanted)
{
    if (key.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (FoldCase(key[i]) != FoldCase(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return true;
}

std::optional<Node> FindChild(const std::vector<std::uint8_t> &bytes, const Node &parent,
                              std::string_view key)
{
    std::size_t at = parent.childrenBegin;
    while (at < parent.end) {
        const std::optional<Node> child = ReadNode(bytes, at, parent.end);
        // A malformed child ends the search, because only its length tells where the next one
        // begins.
        if (!child)
            return std::nullopt;
        if (SameKey(child->key, key))
            return child;
        // Aligning may step past the parent's end when the last child is unpadded; the loop
        // condition then ends the walk.
        at = Align4(child->end);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> BuildVersionBlock(const VersionBlockContent &content)
{
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> fixed = FixedInfoBytes(content.fixed);
    AppendNode(
        out, "VS_VERSION_INFO", kBinary, fixed, static_cast<std::uint16_t>(fixed.size()), [&] {
            // Each lambda runs inside its parent's AppendNode, before that parent's length is
            // patched, so the nesting of the calls is the nesting of the nodes.
            AppendNode(out, "StringFileInfo", kText, {}, 0, [&] {
                AppendNode(out, HexPair(content.language, content.codePage), kText, {}, 0, [&] {
                    for (const auto &[key, value] : content.strings) {
                        std::vector<std::uint8_t> text;
                        const std::u16string wide = ToUtf16(value);
                        AppendText(text, wide);
                        // The count includes the terminating zero that AppendText wrote, as
                        // ReadNode expects when it doubles it.
                        AppendNode(out, key, kText, text,
                                   static_cast<std::uint16_t>(wide.size() + 1), NoChildren);
                    }
                });
            });
            // Leaves only the root's lambda: the strings are already written, and the root's
            // length is still patched afterwards.
            if (!content.withTranslation)
                return;
            AppendNode(out, "VarFileInfo", kText, {}, 0, [&] {
                std::vector<std::uint8_t> pair;
                // Language before code page, the order in which SelectTranslation reads an entry.
                AppendWord(pair, content.language);
                AppendWord(pair, content.codePage);
                AppendNode(out, "Translation", kBinary, pair, 4, NoChildren);
            });
        });
    return out;
}

// The result points into the block's bytes without copying them, so it must not be used after they
// are gone.
std::optional<std::string_view> VersionBlock::QueryValue(std::string_view path) const
{
    std::optional<Node> node = ReadNode(bytes, 0, bytes.size());
    if (!node || path.empty() || path.front() != '\\')
        return std::nullopt;
    path.remove_prefix(1);
    // Each round takes one key off the path: "\VarFileInfo\Translation" descends twice, while "\"
    // alone skips the loop and gives the root's value, the fixed information.
    while (!path.empty()) {
        const std::size_t slash = path.find('\\');
        node = FindChild(bytes, *node, path.substr(0, slash));
        if (!node)
            return std::nullopt;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return std::string_view(reinterpret_cast<const char *>(bytes.data()) + node->valueBegin,
                            node->valueSize);
}

std::optional<std::string> VersionBlock::QueryString(std::string_view path) const
{
    const std::optional<std::string_view> value = QueryValue(path);
    if (!value)
        return std::nullopt;
    std::string text;
    // Stops at the first zero unit or the value's end, whichever comes first; an odd last byte is
    // ignored.
    for (std::size_t i = 0; i + 1 < value->size(); i += 2) {
        const auto c = static_cast<char32_t>(static_cast<unsigned char>((*value)[i]) |
                                             static_cast<unsigned char>((*value)[i + 1]) << 8);
        if (c == 0)
            break;
        text += EncodeCp1252(c);
    }
    return text;
}

std::optional<FixedFileInfo> VersionBlock::QueryFixedInfo() const
{
    const std::optional<std::string_view> value = QueryValue("\\");
    // A longer value is accepted and its remainder ignored.
    if (!value || value->size() < 13 * 4)
        return std::nullopt;
    std::uint32_t words[13];
    for (std::size_t i = 0; i < 13; ++i) {
        // Assembled byte by byte, so neither the host's byte order nor the data's alignment
        // matters.
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b)
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>((*value)[4 * i + b]))
                    << (8 * b);
        words[i] = word;
    }
    // Filled by position, so the members of FixedFileInfo must stay declared in the order of the
    // stored words.
    FixedFileInfo info{words[0], words[1], words[2], words[3],  words[4],  words[5], words[6],
                       words[7], words[8], words[9], words[10], words[11], words[12]};
    // A value of sufficient size without the signature is not fixed information, and OpenBlock
    // then fails.
    if (info.signature != FixedFileInfo::Signature)
        return std::nullopt;
    return info;
}
