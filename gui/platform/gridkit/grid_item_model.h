#pragma once

#include <QAbstractTableModel>

class CellInputRules;
class CGXGridCore;

// Shows a CGXGridCore to Qt's item views. Model row r is grid row r + 1 (grid
// row 0 is the horizontal header); model column c is grid column c, so the
// row titles of column 0 stay in the table, beside the values. What the user
// commits goes through the cell rules; a number too long to read is shown
// short, with its whole text in the tooltip.
class GridItemModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    GridItemModel(CGXGridCore &grid, CellInputRules &rules, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  signals:
    // A committed cell text was refused; the cell keeps its value.
    void inputRefused(const QString &reason);

  public:
    static int GridRow(const QModelIndex &index) { return index.row() + 1; }
    static int GridCol(const QModelIndex &index) { return index.column(); }

  private:
    CGXGridCore &grid;
    CellInputRules &rules;
};
