/*
 * Checks how the main window divides its space, first on the bare layout functions and then on a
 * live dialog. Expected places come from the dialog template through the same unit conversion, so
 * the tests fix the relation to template and growth, not absolute pixels. The live tests use the
 * resolution of the dialog's own screen.
 */
#include "app/main_window_layout.h"

#include "resources/dialog_templates.h"
#include "support/main_window_helpers.h"

#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

QRect TemplatePlace(int id, double dpi)
{
    return DialogUnitsToPixels(MainDialogTemplate().Control(id).rect, dpi);
}

TEST(MainWindowLayout, GivesTheGrowthToTheGridAndKeepsTheOthersAtTheirEdges)
{
    using namespace MainDialogIds;
    for (const double dpi : {96.0, 144.0}) {
        SCOPED_TRACE(dpi);
        const QSize minimum = MainWindowMinimumSize(dpi);
        EXPECT_EQ(minimum, QSize(DialogUnitsToPixelsX(387, dpi), DialogUnitsToPixelsY(318, dpi)));
        // Sizes below the minimum count as no growth: the controls keep their template places
        // instead of shrinking.
        for (const QSize smaller : {minimum, minimum - QSize(50, 80), QSize(0, 0)}) {
            const MainWindowLayout layout = ComputeMainWindowLayout(smaller, dpi);
            EXPECT_EQ(layout.grid, TemplatePlace(Grid, dpi));
            EXPECT_EQ(layout.close, TemplatePlace(Close, dpi));
            EXPECT_EQ(layout.status, TemplatePlace(Status, dpi));
        }
        const QSize growth(300, 200);
        const MainWindowLayout layout = ComputeMainWindowLayout(minimum + growth, dpi);
        EXPECT_EQ(layout.logo, TemplatePlace(Logo, dpi));
        EXPECT_EQ(layout.selectionGroup, TemplatePlace(SelectionGroup, dpi));
        EXPECT_EQ(layout.calc, TemplatePlace(Calc, dpi).translated(300, 0));
        EXPECT_EQ(layout.grid, TemplatePlace(Grid, dpi).adjusted(0, 0, 300, 200));
        EXPECT_EQ(layout.close, TemplatePlace(Close, dpi).translated(300, 200));
        // Top and bottom both move by 200, so the status field keeps its height at the lower edge
        // and only gets 300 wider.
        EXPECT_EQ(layout.status, TemplatePlace(Status, dpi).adjusted(0, 200, 300, 200));
    }
}

struct InitialSizeCase {
    int shortfall;
    int room;
    int extraHeight; // over the minimum
};

TEST(MainWindowLayout, FirstSizeShowsTheTableWhereTheScreenHasRoom)
{
    const QSize minimum = MainWindowMinimumSize(96);
    // The extra height is the smaller of the shortfall and what the room leaves over the minimum,
    // but not below zero: a shortfall of 300 with 100 to spare gives 100, and a room under the
    // minimum gives 0.
    const InitialSizeCase cases[] = {
        {300, 2000, 300},
        {300, minimum.height() + 100, 100},
        {300, minimum.height() - 100, 0},
        {-20, 2000, 0},
    };
    for (const InitialSizeCase &c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(InitialMainWindowSize(96, c.shortfall, c.room),
                  QSize(minimum.width(), minimum.height() + c.extraHeight));
    }
}

struct MainWindowSize : MainWindowFixture {
};

TEST_F(MainWindowSize, GrowsButNotBelowTheTemplateAndFitsTheWholeMode1Table)
{
    const QSize minimum = MainWindowMinimumSize(dialog.screen()->logicalDotsPerInch());
    EXPECT_EQ(dialog.minimumSize(), minimum);
    EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    dialog.resize(minimum - QSize(100, 100));
    EXPECT_EQ(dialog.size(), minimum);

    SelectMode(0);
    dialog.resize(minimum.width() + 200, 1000);
    // Qt holds back the resize event of a hidden widget until it is shown, so the grid's geometry
    // is read after show().
    dialog.show();
    EXPECT_EQ(grid->geometry(),
              ComputeMainWindowLayout(dialog.size(), dialog.screen()->logicalDotsPerInch()).grid);
    // Model row 24 is the last of the 25 rows. A hidden row would have an empty rectangle, hence
    // the check on its height.
    const QRect lastRow = grid->visualRect(grid->model()->index(24, 1));
    EXPECT_GT(lastRow.height(), 0);
    EXPECT_LE(lastRow.bottom(), grid->viewport()->height() - 1);
}

TEST_F(MainWindowSize, EveryModeFitsTheFieldOfTheModeList)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // Without this check an empty list would pass, since the loop would have nothing to compare.
    ASSERT_EQ(combo->count(), 2);
    for (int item = 0; item < combo->count(); ++item) {
        SCOPED_TRACE(item);
        EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(item)), field.width());
    }
}

} // namespace
