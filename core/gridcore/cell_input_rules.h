#pragma once

#include <string>
#include <string_view>

// What the cells of a grid take from the user, where more than the grid's own
// rules decide: texts in UTF-8, as the views hand them over, and messages for
// the status field in UTF-8.
class CellInputRules
{
  public:
    // How the cell's editor takes what stands in it as the user types.
    struct Typing {
        bool accepted = true;
        std::string refusal; // why not, when there is something to say
    };

    // How a committed text went: stored, or refused with why (the cell then
    // keeps its value).
    struct Commit {
        bool stored = false;
        std::string refusal;
    };

    virtual ~CellInputRules() = default;

    virtual Typing JudgeTyping(int row, int col, std::string_view text) const = 0;
    virtual Commit CommitInput(int row, int col, std::string_view text) = 0;
};
