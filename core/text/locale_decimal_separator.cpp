#include "text/locale_decimal_separator.h"

#include "text/decimal_separator.h"
#include "text/separator_notice.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

const char *NumericLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return nullptr;
}

// The first character of text, in the codeset of locale, as a code point.
std::optional<char32_t> FirstCharacter(const char *text, locale_t locale)
{
    // A thread-local switch: setlocale would change every thread's number
    // formatting, and the core's texts must stay those of "C".
    const locale_t previous = ::uselocale(locale);
    wchar_t character = 0;
    std::mbstate_t state{};
    const std::size_t length = std::mbrtowc(&character, text, std::strlen(text), &state);
    ::uselocale(previous);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2))
        return std::nullopt;
    return static_cast<char32_t>(character);
}

} // namespace

LocaleSeparator LocaleDecimalSeparator()
{
    const char *name = NumericLocaleName();
    if (!name)
        return {'.', {}};
    // The decimal point is kept in the codeset of the locale's character
    // classes, which must therefore come from the same locale.
    const locale_t numeric =
        ::newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return {'.', {}};
    const char *point = ::nl_langinfo_l(RADIXCHAR, numeric);
    const std::optional<char32_t> character =
        *point ? FirstCharacter(point, numeric) : std::optional<char32_t>(U'.');
    ::freelocale(numeric);
    const std::optional<char> separator = character ? DecimalSeparatorOf(*character) : std::nullopt;
    if (separator)
        return {*separator, {}};
    return {'.', UnwritableSeparatorNotice(name, character)};
}
