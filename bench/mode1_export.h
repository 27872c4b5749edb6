#pragma once

#include "engine/profile_calculator.h"
#include "tables/main_table.h"

#include <string>

// The main window's table in Mode 1 with the sample values, as the exports
// that the benchmarks time start from.
struct Mode1Export {
    Mode1Export();

    // Calculates a move of just under 0.25 s, a profile of 1993 samples;
    // returns the sample count.
    int CalculateAbout2000Samples();
    // The export's bytes as the window writes them.
    std::string Format() const;

    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable main{calculator, table};
};
