/*
 * Tries to build the named locale and frees it again, leaving the process's locale unchanged.
 */
#include "support/installed_locale.h"

#include <locale.h>

bool LocaleInstalled(const char *name)
{
    const locale_t locale = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return false;
    ::freelocale(locale);
    return true;
}
