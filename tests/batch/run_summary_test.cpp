/*
 * Writes small parameter files, runs each through a fresh ParameterFileRun and checks the
 * SummarizeRun result. The table covers both modes calculating, both refusing an input, and mode
 * 0, where nothing is calculated and no error is given. Expected mode, error text and code come
 * from the table, while the figures of a calculated run are compared with the series its
 * calculator holds.
 */
#include "batch/run_summary.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(SummarizeRun, GivesTheRunAsPlainData)
{
    TempDir dir;
    const struct {
        const char *content;
        int mode;
        bool calculated;
        const char *errorText;
        // Stays 0 for Mode 2 refusals, even where the error text has the same form as Mode 1's.
        int driveLimitCode;
    } cases[] = {
        {"[input]\nCalcMode=1\n", 1, true, "", 0},
        {"[input]\nCalcMode=2\n", 2, true, "", 0},
        {"[input]\nCalcMode=1\n[MODE1]\nVelocity=5000\n", 1, false,
         "velocity 5000 > 2000.00 (J6 - Limit)", -11},
        {"[input]\nCalcMode=2\n[MODE2]\nPeriodOfDec=0.5\n", 2, false,
         "period of decceleration to low", 0},
        // Both modes refuse an infinite input with one code; only Mode 1's
        // refusal comes from the drive-limit check.
        {"[input]\nCalcMode=1\n[MODE1]\nWay=1e999\n", 1, false,
         "distance is not a finite number", -7},
        {"[input]\nCalcMode=2\n[MODE2]\nMaxAcc=1e999\n", 2, false,
         "max. acceleration is not a finite number", 0},
        {"[input]\nCalcMode=0\n", 0, false, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        ParameterFileRun run;
        run.Run(dir.WriteFile("m.ini", c.content));
        const RunSummary summary = SummarizeRun(run);
        const ProfileSeries &series = run.Calculator().ProfileSeries;
        EXPECT_EQ(summary.Mode, c.mode);
        EXPECT_EQ(summary.Calculated, c.calculated);
        EXPECT_EQ(summary.ErrorText, c.errorText);
        EXPECT_EQ(summary.DriveLimitCode, c.driveLimitCode);
        EXPECT_EQ(summary.ExportHoldsProfile, c.calculated);
        const ResultFigures &figures = summary.Figures;
        EXPECT_EQ(figures.mode, c.mode);
        // The inputs are present after a refused calculation too; only mode 0 leaves them out.
        EXPECT_EQ(figures.inputs.has_value(), c.mode != 0);
        EXPECT_EQ(figures.mode2.has_value(), c.mode == 2 && c.calculated);
        EXPECT_EQ(figures.sampleCount.has_value(), c.calculated);
        // The sample count and times are read only for calculated runs, as a refused one has no
        // sample count.
        if (c.calculated) {
            EXPECT_EQ(*figures.sampleCount, series.SampleCount);
            EXPECT_GT(*figures.sampleCount, 100);
            EXPECT_EQ(figures.times->back().value, series.TotalTime);
            EXPECT_GT(series.TotalTime, 0);
        }
    }
}

} // namespace
