/*
 * Puts each text a line edit offers to the cell rules. The answer is Acceptable or Invalid, never
 * Intermediate, so a refused change is not kept.
 */
#include "platform/gridkit/grid_cell_validator.h"

#include "gridcore/cell_input_rules.h"

GridCellValidator::GridCellValidator(const CellInputRules &rules, int row, int col, QObject *parent)
    : QValidator(parent), rules(rules), row(row), col(col)
{
}

QValidator::State GridCellValidator::validate(QString &input, int &) const
{
    const CellInputRules::Typing typing = rules.JudgeTyping(row, col, input.toStdString());
    if (typing.accepted)
        return Acceptable;
    // A refusal without a reason is silent.
    if (!typing.refusal.empty())
        emit typingRefused(QString::fromStdString(typing.refusal));
    return Invalid;
}
