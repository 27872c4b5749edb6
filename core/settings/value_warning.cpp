/*
 * Reports values that would be read differently from how they are written: NumberWarning tests the
 * text and records the number it yields, and Message turns that record into a line for display.
 */
#include "settings/value_warning.h"

#include "text/cp1252.h"
#include "text/message_text.h"
#include "text/number_text.h"

std::string ValueWarning::Message() const
{
    return "[" + section + "] " + key + "=" + QuotedName(Cp1252ToUtf8(text)) + " reads as " +
           readAs + " (not wholly a number)";
}

std::optional<ValueWarning> NumberWarning(std::string_view section, std::string_view key,
                                          const std::optional<std::string> &text, bool integer)
{
    if (!text)
        return std::nullopt;
    if (integer ? IsWholeInteger(*text) : IsWholeDecimal(*text))
        return std::nullopt;
    // Uses the same parsers as ParameterSection's reads, so the warning shows the number those
    // give.
    const std::string readAs =
        integer ? FormatInt(ParseInteger(*text)) : FormatRoundTrip(ParseDecimal(*text));
    return ValueWarning{std::string(section), std::string(key), *text, readAs};
}
