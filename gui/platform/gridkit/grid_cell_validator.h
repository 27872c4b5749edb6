#pragma once

#include <QValidator>

class CGXGridCore;

// What an editor of a grid cell lets the user type, as the grid's model
// rules it: a masked edit takes digits only, as many as its places.
class GridCellValidator : public QValidator
{
    Q_OBJECT

  public:
    GridCellValidator(const CGXGridCore &grid, int row, int col, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

  private:
    const CGXGridCore &grid;
    int row;
    int col;
};
