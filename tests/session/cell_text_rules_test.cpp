/*
 * Checks how typed cell text becomes a stored number or a refusal, and how long numbers are
 * shortened for display. Both tests call plain functions, with no session or table behind them.
 */
#include "session/cell_text_rules.h"

#include "tables/cell_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadNumberCell, TakesWholeNumbersOnlyAndTheDecimalCommaWhereItIsInUse)
{
    // A refusal quotes the part from where reading stopped: "0x10" reads as 0 and stops at 'x10'.
    // With the comma in use "1,5" is stored with a dot, but "1.000,5" is refused, so the dot does
    // not pass as a thousands separator.
    const struct {
        const char *typed;
        char separator;
        const char *stored;
        const char *refusal;
    } cases[] = {
        {"-1.5e3", '.', "-1.5e3", ""},
        {"\t7 ", '.', "7", ""},
        {"inf", '.', "inf", ""},
        {"-nan", ',', "-nan", ""},
        {"1,5", ',', "1.5", ""},
        {"1.000,5", ',', "", "x takes numbers only: ',5' of \"1.000,5\" not understood"},
        {"1,5", '.', "",
         "x takes numbers only: ',5' of \"1,5\" not understood (the decimal separator here is "
         "'.')"},
        {"1e", '.', "", "x takes numbers only: 'e' of \"1e\" not understood"},
        {"infinity", '.', "", "x takes numbers only: 'infinity' of \"infinity\" not understood"},
        {"0x10", '.', "", "x takes numbers only: 'x10' of \"0x10\" not understood"},
        {"  ", '.', "", "x takes numbers only: the cell is empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const NumberCellReading reading = ReadNumberCell("x", c.typed, c.separator);
        EXPECT_EQ(reading.text, c.stored);
        EXPECT_EQ(reading.refusal, c.refusal);
    }
}

TEST(ShownCellText, ShortensOnlyNumbersTooLongToRead)
{
    const std::string huge = "1" + std::string(308, '0') + ".000000";
    EXPECT_EQ(ShownCellText(huge), "1e+308");
    // This text has 21 characters and is shortened; the next has 20 and stays as it is.
    EXPECT_EQ(ShownCellText("12345678901234.500000"), "1.23457e+13");
    EXPECT_EQ(ShownCellText("1234567890123.500000"), "1234567890123.500000");
    const std::string longRemark(40, 'r');
    EXPECT_EQ(ShownCellText(longRemark), longRemark);
}

} // namespace
