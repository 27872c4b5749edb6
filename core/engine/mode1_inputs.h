#pragma once

class ProfileCalculator;

// The inputs of a Mode 1 calculation, exactly as given (no table rounding).
struct Mode1Inputs {
    double way = 0;                // units
    double velocity = 0;           // units/s
    double acceleration = 0;       // units/s²
    double deceleration = 0;       // units/s², positive
    double accJerk = 0;            // units/s³
    double decJerk = 0;            // units/s³
    double unitsPerRevolution = 1; // units/rev

    // The calculator's Mode 1 inputs.
    static Mode1Inputs Of(const ProfileCalculator &calculator);
    // Sets these as the calculator's Mode 1 inputs.
    void ApplyTo(ProfileCalculator &calculator) const;
};
