/*
 * Decides whether a typed text may go into a cell, and words the refusal when it may not. A number
 * is trimmed, its decimal comma is turned into a point, and it is then accepted whole or refused
 * with the part that stopped the reading. Labels arrive in Windows-1252 and are converted before
 * they join a UTF-8 message.
 */
#include "session/cell_text_rules.h"

#include "text/cp1252.h"
#include "text/number_text.h"
#include "text/message_text.h"

#include <algorithm>

namespace {

// The texts the table writes for values that are not finite; a cell reads
// them back as those values.
constexpr std::string_view kNonFiniteTexts[] = {"inf", "-inf", "nan", "-nan"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text and must not outlive it. Only spaces and tabs count
// as blanks.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

NumberCellReading ReadNumberCell(std::string_view quantity, std::string_view text,
                                 char decimalSeparator)
{
    std::string number(Trimmed(text));
    // A text that already has a point keeps its commas, so "1.234,5" is not quietly turned into
    // another number.
    if (decimalSeparator == ',' && number.find('.') == std::string::npos)
        std::replace(number.begin(), number.end(), ',', '.');
    // The comparison is exact, so case matters: "inf" matches, "INF" does not.
    const bool nonFinite = std::find(std::begin(kNonFiniteTexts), std::end(kNonFiniteTexts),
                                     number) != std::end(kNonFiniteTexts);
    if (nonFinite || IsWholeDecimal(number))
        return {number, {}};
    const std::string name = Cp1252ToUtf8(quantity);
    if (number.empty())
        return {{}, name + " takes numbers only: the cell is empty"};
    // Swapping commas for points keeps the length, so this offset fits the typed text too. For
    // "12abc" it is 2, and the message quotes 'abc' as typed.
    const std::size_t understood = DecimalNumberLength(number);
    std::string refusal = name + " takes numbers only: '" +
                          std::string(Trimmed(text).substr(understood)) + "' of \"" +
                          std::string(text) + "\" not understood";
    // With a point as separator, "1,5" stops at its comma and gets this hint. front() needs a
    // remainder that is not empty.
    if (decimalSeparator != ',' && std::string_view(number).substr(understood).front() == ',')
        refusal += " (the decimal separator here is '" + std::string(1, decimalSeparator) + "')";
    return {{}, refusal};
}

std::string CodePageRefusal(std::string_view quantity, std::string_view text)
{
    return LeftOutText(Cp1252ToUtf8(quantity), "Windows-1252 characters",
                       CharactersOutsideCp1252(text));
}
