#pragma once

#include <QStyledItemDelegate>

class CellInputRules;
class CGXGridCore;

// Edits and paints the grid's cells: an editor takes what the grid's model
// lets the user type (a masked edit digits only, as many as its places); cells that cannot be
// current still show their text in the normal colour, and the row titles of column 0 look like the
// header.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    GridCellDelegate(const CGXGridCore &grid, const CellInputRules &rules,
                     QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

  signals:
    // An editor did not take what was typed, and why (GridCellValidator).
    void typingRefused(const QString &reason) const;

  protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

  private:
    const CGXGridCore &grid;
    const CellInputRules &rules;
};
