#pragma once

#include "engine/profile_calculator.h"

// A calculator as the main window starts it: both sample sets given.
inline void SetSampleValues(ProfileCalculator &calculator)
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}
