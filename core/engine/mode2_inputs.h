#pragma once

class ProfileCalculator;

// The inputs of a Mode 2 calculation, exactly as given (no table rounding).
struct Mode2Inputs {
    double posTime = 0;            // ms
    double distance = 0;           // units
    double maxVelocity = 0;        // units/s
    double maxAcceleration = 0;    // units/s², bounds acceleration and deceleration
    double periodOfAcc = 0;        // % of posTime, 0 = not given
    double periodOfDec = 0;        // % of posTime, 0 = not given
    double unitsPerRevolution = 1; // units/rev
    double wayNumerator = 1;       // travel distance per revolution
    double wayDenominator = 1;

    // The calculator's Mode 2 inputs.
    static Mode2Inputs Of(const ProfileCalculator &calculator);
    // Sets these as the calculator's Mode 2 inputs.
    void ApplyTo(ProfileCalculator &calculator) const;
};
