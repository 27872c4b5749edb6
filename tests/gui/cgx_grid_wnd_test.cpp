/*
 * Drives CGXGridWnd, a Qt table view over a CGXGridCore, with simulated keys and mouse clicks, and
 * checks what reaches the grid and what the view shows. ParamTable fills the shared grid with
 * rows, the window presents them through its model, and typed text goes back through the
 * delegate's editor. GridWindow sets up the small table for the tests of input, protection,
 * clipboard and layout. GridBetweenButtons builds on it, placing the window in a form between two
 * buttons to follow the keyboard focus. Grid rows count from 1 and model rows from 0, so
 * expectations on the model are shifted by one.
 */
#include "platform/gridkit/cgx_grid_wnd.h"

#include "gridcore/grid_input_rules.h"
#include "tables/param_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A window on a three-row table: an integer row, a text row and a hidden row.
struct GridWindow : ::testing::Test {
    GridWindow()
    {
        // No data rows yet, and columns 0 to 2: label, value and unit. The rows come from
        // AppendRow below.
        table.ResetTable(0, 2);
        table.SetTitleCell(0, 1, true, "value");
        ParamRow row;
        row.texts[0] = "whole";
        row.kind = ParamRow::RowInteger;
        row.realValue = 5;
        table.AppendRow(row);
        row.texts[0] = "text";
        row.kind = ParamRow::RowText;
        table.AppendRow(row);
        table.AppendRow(row);
        // Grid row 3, a copy of the text row, is row 2 of the view.
        window.Grid().HideRows(3, 3);
        window.Grid().SetColWidth(0, 300);
        window.resize(600, 300);
        window.show();
    }

    // Turns a grid position into a model index: the grid's row 0 holds the titles, so grid row 1
    // is model row 0. Columns are the same in both.
    QModelIndex Index(int gridRow, int gridCol) const
    {
        return window.model()->index(gridRow - 1, gridCol);
    }

    // Types keys into the editor the cell's delegate makes and stores what it
    // took; returns the cell's text.
    QString Type(int gridRow, const QString &keys)
    {
        // The editor is made straight from the delegate, without opening it in the view, so the
        // delegate's own filtering and storing are tested apart from focus and key handling. The
        // unique_ptr deletes it on return.
        const QModelIndex index = Index(gridRow, 1);
        QAbstractItemDelegate *delegate = window.itemDelegate();
        const std::unique_ptr<QWidget> editor(
            delegate->createEditor(window.viewport(), QStyleOptionViewItem(), index));
        auto *lineEdit = qobject_cast<QLineEdit *>(editor.get());
        EXPECT_NE(lineEdit, nullptr);
        if (lineEdit == nullptr)
            return {};
        QTest::keyClicks(lineEdit, keys);
        delegate->setModelData(lineEdit, window.model(), index);
        return window.model()->data(index).toString();
    }

    // The other three members are built from grid, so it must be declared first; it is then also
    // destroyed last.
    CGXGridCore grid;
    GridInputRules rules{grid};
    CGXGridWnd window{grid, rules};
    ParamTable table{grid};
};

TEST_F(GridWindow, IntegerCellTakesOnlyDigitsUpToElevenPlaces)
{
    // Characters that don't fit are dropped one by one while the rest is kept: "12ab3.4" loses a,
    // b and the point.
    EXPECT_EQ(Type(1, QStringLiteral("12ab3.4")), QStringLiteral("1234"));
    // Twelve digits are typed and the last is cut off; the leading zeros count as places and stay
    // in the text.
    EXPECT_EQ(Type(1, QStringLiteral("000000012345")), QStringLiteral("00000001234"));
    // Eleven digits above the 32-bit range are refused: the cell keeps its value.
    QString reason;
    QObject::connect(&window, &CGXGridWnd::inputRefused,
                     [&reason](const QString &why) { reason = why; });
    // Thirteen digits are first cut to 12345678901, which is above 2147483647. The cell therefore
    // still holds the text stored two steps before.
    EXPECT_EQ(Type(1, QStringLiteral("1234567890123")), QStringLiteral("00000001234"));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("12345678901 is too large")));
    // The largest signed 32-bit number is still taken.
    EXPECT_EQ(Type(1, QStringLiteral("2147483647")), QStringLiteral("2147483647"));
    EXPECT_EQ(Type(2, QStringLiteral("1e3,5 x")), QStringLiteral("1e3,5 x"));
}

TEST_F(GridWindow, ShowsTheGridsLayoutAndProtection)
{
    EXPECT_EQ(window.model()->headerData(1, Qt::Horizontal), QStringLiteral("value"));
    EXPECT_TRUE(window.isRowHidden(2));
    EXPECT_FALSE(window.isRowHidden(1));
    EXPECT_EQ(window.columnWidth(0), 300);
    EXPECT_EQ(window.model()->data(Index(1, 0)), QStringLiteral("whole"));
    // Labels, units and read-only values can be selected, for copying, but
    // not edited.
    const Qt::ItemFlags selectableOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    EXPECT_EQ(window.model()->flags(Index(1, 0)), selectableOnly);
    EXPECT_EQ(window.model()->flags(Index(1, 2)), selectableOnly);
    EXPECT_TRUE(window.model()->flags(Index(1, 1)) & Qt::ItemIsEditable);
    // The model refuses the write itself, so protection does not depend on the view honouring the
    // flags.
    EXPECT_FALSE(window.model()->setData(Index(1, 0), QStringLiteral("x")));
    // Protection set after the window was built must show at once in the flags.
    table.SetReadOnly(2, 1, true);
    EXPECT_EQ(window.model()->flags(Index(2, 1)), selectableOnly);
    EXPECT_FALSE(window.model()->setData(Index(2, 1), QStringLiteral("x")));
}

TEST_F(GridWindow, ClipboardTextIsTheSelectionOrTheWholeTable)
{
    table.SetReadOnly(2, 1, true);
    // Cells are separated by tabs and each row ends in a newline. The hidden third row and the
    // column titles are left out, while empty cells keep their tabs.
    const QString wholeTable = QStringLiteral("whole\t5\t\ntext\t\t\n");
    EXPECT_EQ(window.ClipboardText(), wholeTable);
    // A click on a read-only cell selects it; one cell still copies the table.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {},
                      window.visualRect(Index(2, 1)).center());
    EXPECT_EQ(window.currentIndex(), Index(2, 1));
    // On an editable cell a double click could open an editor; here none may appear.
    QTest::mouseDClick(window.viewport(), Qt::LeftButton, {},
                       window.visualRect(Index(2, 1)).center());
    EXPECT_EQ(window.findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(window.ClipboardText(), wholeTable);
    // Shift extends the selection from the current cell (2,1) to (1,0), a block of two by two. Its
    // rows have one tab instead of two, as the unit column is outside it.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      window.visualRect(Index(1, 0)).center());
    EXPECT_EQ(window.ClipboardText(), QStringLiteral("whole\t5\ntext\t\n"));
}

TEST_F(GridWindow, HeightForRowsShowsTheLastRowWhole)
{
    // With the three rows of the fixture this makes 30, and row 3 is shown again below so that all
    // of them take up height.
    for (int row = 4; row <= 30; ++row) {
        ParamRow extra;
        extra.kind = ParamRow::RowText;
        table.AppendRow(extra);
    }
    window.Grid().HideRows(3, 3, false);
    window.verticalHeader()->setDefaultSectionSize(25);
    window.resize(600, window.HeightForRows(30, 25));
    const QRect last = window.visualRect(Index(30, 1));
    EXPECT_GT(last.height(), 0);
    // QRect::bottom() is the last pixel inside the rectangle, hence the comparison with height() -
    // 1.
    EXPECT_LE(last.bottom(), window.viewport()->height() - 1);
    // Two pixels less must already cut the last row, so the computed height has at most one pixel
    // to spare.
    window.resize(600, window.HeightForRows(30, 25) - 2);
    EXPECT_GT(window.visualRect(Index(30, 1)).bottom(), window.viewport()->height() - 1);
}

TEST_F(GridWindow, ProgramChangesReachTheView)
{
    // The grid holds the single byte B2, and the model must hand it out as the character U+00B2,
    // the superscript two.
    table.SetCellText(2, 1, "units/s\xB2");
    table.SetCellColor(2, 1, RGB(255, 255, 0));
    EXPECT_EQ(window.model()->data(Index(2, 1)), QStringLiteral("units/s\u00B2"));
    EXPECT_EQ(window.model()->data(Index(2, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 255, 0));
    // A reset must also drop the rows the view already knows, not only change cell contents.
    table.ResetTable(0, 2);
    EXPECT_EQ(window.model()->rowCount(), 0);
}

TEST_F(GridWindow, TheEditorSaysWhatItLeftOutOfAWholeNumber)
{
    QStringList reasons;
    QObject::connect(&window, &CGXGridWnd::typingRefused,
                     [&reasons](const QString &why) { reasons << why; });
    // Dropping the 'e' turns a typed 40000 into 44, so the user has to be told. One character left
    // out gives one message, with the row's label and the character in it.
    EXPECT_EQ(Type(1, QStringLiteral("4e4")), QStringLiteral("44"));
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons[0], QStringLiteral("whole takes whole numbers only: 'e' left out"));
    // Digits and free text are taken without a word.
    Type(1, QStringLiteral("123"));
    Type(2, QStringLiteral("4e4"));
    EXPECT_EQ(reasons.size(), 1);
}

// The grid between two buttons, with a read-only row between its inputs.
struct GridBetweenButtons : GridWindow {
    // Runs after GridWindow's constructor, so rows 1 to 3 exist and the new ones become 4 and 5.
    // The inputs Tab can reach are then rows 1, 2 and 5.
    GridBetweenButtons()
    {
        ParamRow row;
        row.kind = ParamRow::RowInteger;
        row.texts[0] = "result";
        table.AppendRow(row); // row 4, read only
        table.SetReadOnly(4, 1, true);
        row.texts[0] = "jerk";
        table.AppendRow(row); // row 5
        before.setObjectName(QStringLiteral("before"));
        after.setObjectName(QStringLiteral("after"));
        window.setParent(&form);
        before.setParent(&form);
        after.setParent(&form);
        after.move(0, 320);
        // setParent hides a widget, even one shown before, so the grid has to be shown again.
        window.show();
        // Tab order can only be set between widgets of the same window, so this has to follow the
        // setParent calls.
        QWidget::setTabOrder(&before, &window);
        QWidget::setTabOrder(&window, &after);
        form.show();
        // An ASSERT macro returns from its function, which a constructor does not allow, hence
        // EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        before.setFocus(Qt::OtherFocusReason);
    }
    // The grid is the fixture's, not the form's to delete.
    ~GridBetweenButtons() override { window.setParent(nullptr); }

    // Where each press of the key leaves the focus: the grid's current cell
    // while the grid has it, else the control's name.
    QStringList Press(Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
    {
        QStringList stops;
        for (int i = 0; i < times; ++i) {
            // The key goes to whichever widget has the focus now, so one call can follow the focus
            // into the grid and out again.
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QWidget *focus = QApplication::focusWidget();
            // An open cell editor is a descendant of the window and holds the focus itself; it
            // counts as the grid.
            if (focus == &window || window.isAncestorOf(focus)) {
                const QModelIndex cell = window.currentIndex();
                stops << QStringLiteral("%1,%2").arg(cell.row() + 1).arg(cell.column());
            } else {
                stops << (focus ? focus->objectName() : QStringLiteral("none"));
            }
        }
        return stops;
    }

    // The buttons are declared after the form and so are destroyed before it, which takes them off
    // its list of children. The grid window belongs to the base class and outlives the form, so
    // the destructor has to detach it.
    QWidget form;
    QPushButton before{QStringLiteral("mode")};
    QPushButton after{QStringLiteral("CALC")};
};

TEST_F(GridBetweenButtons, TabVisitsTheInputsOnlyAndGoesOnToTheNextControl)
{
    // Row 3 is hidden and row 4 read only, so the step after 2,1 is 5,1. Shift+Tab then starts
    // from the "after" button and takes the same stops backwards.
    EXPECT_EQ(Press(Qt::Key_Tab, Qt::NoModifier, 4), QStringList({"1,1", "2,1", "5,1", "after"}));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier, 4),
              QStringList({"5,1", "2,1", "1,1", "before"}));
}

TEST_F(GridBetweenButtons, TabInAnEditorCommitsAndMovesOn)
{
    window.setFocus(Qt::TabFocusReason);
    window.setCurrentIndex(Index(2, 1));
    window.edit(Index(2, 1));
    auto *editor = window.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(window.model()->data(Index(2, 1)).toString(), QStringLiteral("abc"));
    EXPECT_EQ(window.currentIndex(), Index(5, 1));
    // From the last input's editor, Tab leaves the grid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != editor; }, 1000));
    // Moving on from an editor opens one in the next input, so the focus is now in another line
    // edit, that of row 5.
    QLineEdit *last = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(last, nullptr);
    QTest::keyClicks(last, QStringLiteral("7"));
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(window.model()->data(Index(5, 1)).toString(), QStringLiteral("7"));
    // Row 5 is the last input: its text is stored and the focus goes to the next control instead
    // of back to the first row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &after; }, 1000));
}

} // namespace
