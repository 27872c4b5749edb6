/*
 * Reads the user's decimal symbol from Windows and decides whether an export can use it.
 * LocaleDecimalSeparator passes the symbol's first code point to DecimalSeparatorOf; when that
 * gives nothing it falls back to a dot, with a notice naming the locale.
 */
#include "text/locale_decimal_separator.h"

#include "text/decimal_separator.h"
#include "text/separator_notice.h"
#include "text/windows/utf16.h"

#include <windows.h>

#include <optional>

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Needs a non-empty text. An unpaired surrogate gives nothing, which the notice shows as "?".
std::optional<char32_t> FirstCodePoint(const std::wstring &text)
{
    const wchar_t first = text[0];
    // The pair D835 DFCE gives 0x10000 + 0xD400 + 0x3CE = U+1D7CE.
    if (IsHighSurrogate(first) && text.size() > 1 && IsLowSurrogate(text[1]))
        return 0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{text[1]} - 0xDC00);
    if (IsHighSurrogate(first) || IsLowSurrogate(first))
        return std::nullopt;
    return char32_t{first};
}

std::wstring UserLocaleInfo(LCTYPE item)
{
    wchar_t text[LOCALE_NAME_MAX_LENGTH] = {};
    const int length =
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, LOCALE_NAME_MAX_LENGTH);
    // The length counts the terminating zero and is 0 on failure, so 1 or less means no text.
    return length > 1 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

} // namespace

// On Windows the separator comes from the user's regional settings (their
// decimal symbol, which the user may have changed from the locale's own).
LocaleSeparator LocaleDecimalSeparator()
{
    const std::wstring decimal = UserLocaleInfo(LOCALE_SDECIMAL);
    if (decimal.empty())
        return {'.', {}};
    const std::optional<char32_t> character = FirstCodePoint(decimal);
    const std::optional<char> separator = character ? DecimalSeparatorOf(*character) : std::nullopt;
    if (separator)
        return {*separator, {}};
    return {'.', UnwritableSeparatorNotice(Utf8FromWide(UserLocaleInfo(LOCALE_SNAME)), character)};
}
