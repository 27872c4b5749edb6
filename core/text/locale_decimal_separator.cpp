#include "text/locale_decimal_separator.h"

#include "text/cp1252.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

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

} // namespace

char LocaleDecimalSeparator()
{
    const char *name = NumericLocaleName();
    if (!name)
        return '.';
    // A locale object of its own: setlocale would change every thread's
    // number formatting, and the core's texts must stay those of "C".
    const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return '.';
    const std::string point = Utf8ToCp1252(::nl_langinfo_l(RADIXCHAR, numeric));
    ::freelocale(numeric);
    return point.empty() ? '.' : point.front();
}
