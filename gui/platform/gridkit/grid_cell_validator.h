#pragma once

#include <QValidator>

class CellInputRules;

// What an editor of a grid cell lets the user type, as the cell rules say (a
// masked edit takes digits only, as many as its places). What it does not
// take it says at once (typingRefused), for the status field.
class GridCellValidator : public QValidator
{
    Q_OBJECT

  public:
    GridCellValidator(const CellInputRules &rules, int row, int col, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

  signals:
    // Why the text just typed was not taken: "acceleration takes whole
    // numbers only: 'e' left out" (the row's title names the quantity).
    void typingRefused(const QString &reason) const;

  private:
    const CellInputRules &rules;
    int row;
    int col;
};
