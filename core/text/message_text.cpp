#include "text/message_text.h"

#include "text/utf8.h"

namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, which some
// terminals take as escape sequences).
bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// The length of the printable character at the start of text; 0 when its
// first byte has to be escaped.
std::size_t PrintableLength(std::string_view text)
{
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, code);
    return length != 0 && !IsControl(code) ? length : 0;
}

bool NeedsQuoting(std::string_view name)
{
    while (!name.empty()) {
        const std::size_t length = PrintableLength(name);
        if (length == 0)
            return true;
        name.remove_prefix(length);
    }
    return false;
}

void AppendEscape(std::string &out, unsigned char byte)
{
    constexpr char kLetters[] = "abtnvfr"; // \a (7) to \r (13)
    out += '\\';
    if (byte >= 7 && byte <= 13) {
        out += kLetters[byte - 7];
        return;
    }
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// Builds the shell word run by run, opening and closing the two kinds of
// quotes only where the kind of run changes.
class ShellWord
{
  public:
    void Plain(std::string_view characters)
    {
        Switch(Quote::Plain);
        word.append(characters);
    }
    void SingleQuote()
    {
        Switch(Quote::None);
        word += "\\'";
    }
    void Escaped(unsigned char byte)
    {
        Switch(Quote::Escaped);
        AppendEscape(word, byte);
    }
    std::string Finish()
    {
        Switch(Quote::None);
        return std::move(word);
    }

  private:
    enum class Quote { None, Plain, Escaped };

    void Switch(Quote next)
    {
        if (next == open)
            return;
        if (open != Quote::None)
            word += '\'';
        if (next == Quote::Plain)
            word += '\'';
        else if (next == Quote::Escaped)
            word += "$'";
        open = next;
    }

    std::string word;
    Quote open = Quote::None;
};

} // namespace

std::string QuotedName(std::string_view name)
{
    if (!NeedsQuoting(name))
        return std::string(name);
    ShellWord word;
    while (!name.empty()) {
        const std::size_t length = PrintableLength(name);
        if (length == 0)
            word.Escaped(static_cast<unsigned char>(name.front()));
        else if (name.front() == '\'')
            word.SingleQuote();
        else
            word.Plain(name.substr(0, length));
        name.remove_prefix(length == 0 ? 1 : length);
    }
    return word.Finish();
}

std::string SingleLine(std::string text)
{
    for (char &c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

std::string LeftOutText(std::string_view quantity, std::string_view takes,
                        const std::u32string &leftOut)
{
    if (leftOut.empty())
        return {};
    std::string quoted;
    for (const char32_t code : leftOut) {
        quoted += quoted.empty() ? "'" : ", '";
        AppendUtf8(quoted, code);
        quoted += "'";
    }
    return std::string(quantity) + " takes " + std::string(takes) + " only: " + quoted +
           " left out";
}
