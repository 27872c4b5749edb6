#pragma once

#include "engine/profile_calculator.h"

#include <cmath>
#include <random>
#include <sstream>
#include <string>

// A calculator as the main window starts it: both sample sets given.
inline void SetSampleValues(ProfileCalculator &calculator)
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

// A number spread evenly over the decades from low to high.
inline double LogUniform(std::mt19937_64 &random, double low, double high)
{
    std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
    return std::pow(10.0, exponent(random));
}

// The inputs of a mode to 17 digits, for the trace of a failing case.
inline std::string DescribeMode1(const ProfileCalculator &c)
{
    std::ostringstream text;
    text.precision(17);
    text << "Way=" << c.Way << " Velocity=" << c.Velocity << " Acceleration=" << c.Acceleration
         << " Decceleration=" << c.Decceleration << " AccJerk=" << c.AccJerk
         << " DecJerk=" << c.DecJerk << " UnitsPerRevolution=" << c.UnitsPerRevolution;
    return text.str();
}

inline std::string DescribeMode2(const ProfileCalculator &c)
{
    std::ostringstream text;
    text.precision(17);
    text << "PosTime=" << c.PosTime << " Distance=" << c.Distance << " MaxVel=" << c.MaxVel
         << " MaxAcc=" << c.MaxAcc << " PeriodOfAcc=" << c.PeriodOfAcc
         << " PeriodOfDec=" << c.PeriodOfDec << " WayNumerator=" << c.WayNumerator
         << " WayDenominator=" << c.WayDenominator
         << " UnitsPerRevolution=" << c.UnitsPerRevolution;
    return text.str();
}
