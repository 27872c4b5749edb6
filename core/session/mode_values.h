#pragma once

#include "engine/profile_calculator.h"

#include <string>
#include <vector>

// The inputs of one mode as its section of the parameter file holds them: the
// mode's keys in the file's order (ProfileCalculator::InputKeys) and the remark.
struct ModeValues {
    std::vector<double> inputs;
    std::string remark; // Windows-1252

    // The values of mode (1 or 2) that calculator holds.
    static ModeValues Of(const ProfileCalculator &calculator, int mode);
    void ApplyTo(ProfileCalculator &calculator, int mode) const;
};

// Equal when the inputs are equal numbers (NaN equal to NaN) and the remarks
// the same text.
bool operator==(const ModeValues &a, const ModeValues &b);
inline bool operator!=(const ModeValues &a, const ModeValues &b) { return !(a == b); }

// Copies the inputs of both modes and the remark.
void CopyInputs(const ProfileCalculator &from, ProfileCalculator &to);
