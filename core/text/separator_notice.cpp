/*
 * Builds the message that tells the user why the locale's decimal separator is replaced by a dot.
 */
#include "text/separator_notice.h"

#include "text/decimal_separator.h"
#include "text/message_text.h"

#include <cstdio>

std::string UnwritableSeparatorNotice(std::string_view localeName,
                                      std::optional<char32_t> character)
{
    char codePoint[16] = "?";
    // %04X pads to four digits, so 0x66B reads "U+066B"; even eight digits fit the buffer.
    if (character)
        std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(*character));
    return std::string("the decimal separator ") + codePoint + " of the locale " +
           QuotedName(localeName) +
           " cannot be written in an export; \".\" is used (allowed: " + AllowedDecimalSeparators +
           ")";
}
