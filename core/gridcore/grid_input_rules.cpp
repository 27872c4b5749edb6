/*
 * Answers for typed text by asking the grid, and converts between the user's UTF-8 and the grid's
 * code page on the way in and out. JudgeTyping is const and only judges; CommitInput may store.
 */
#include "gridcore/grid_input_rules.h"

#include "text/cp1252.h"
#include "text/message_text.h"
#include "text/utf8.h"


CellInputRules::Typing GridInputRules::JudgeTyping(int row, int col, std::string_view text) const
{
    if (grid.AcceptsTyping(row, col, Utf8ToCp1252(text)))
        return {};
    return {false, WholeNumbersOnlyText(grid.GetValueRowCol(row, 0), text)};
}

CellInputRules::Commit GridInputRules::CommitInput(int row, int col, std::string_view text)
{
    if (!grid.IsEditable(row, col))
        return {};
    const std::string stored = Utf8ToCp1252(text);
    // Asked before StoreUserValue, so a refused text never gets that far.
    if (const std::string refusal = grid.InputRefusal(row, col, stored); !refusal.empty())
        return {false, Cp1252ToUtf8(refusal)};
    return {grid.StoreUserValue(row, col, stored), {}};
}

std::string WholeNumbersOnlyText(std::string_view quantity, std::string_view typed)
{
    // For "1e5.e" the characters left out are 'e' and '.'.
    const std::u32string leftOut =
        DistinctCharacters(typed, [](char32_t code) { return code < '0' || code > '9'; });
    return LeftOutText(Cp1252ToUtf8(quantity), "whole numbers", leftOut);
}
