#pragma once

#include "engine/exact_profile.h"
#include "engine/profile_calculator.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Receives plain data, value by value: named values inside groups, groups
// inside lists. The batch tool's writer makes JSON of it, the module's a
// Python dict. A missing value (null) comes as an empty optional.
class ResultWriter
{
  public:
    virtual ~ResultWriter() = default;
    virtual void Number(const char *name, std::optional<double> value) = 0;
    virtual void Integer(const char *name, std::optional<int> value) = 0;
    virtual void Text(const char *name, const std::optional<std::string> &utf8) = 0;
    virtual void Null(const char *name) = 0;
    // name is null for the groups of a list.
    virtual void BeginGroup(const char *name) = 0;
    virtual void EndGroup() = 0;
    virtual void BeginList(const char *name) = 0;
    virtual void EndList() = 0;
};

// A number of a calculation with the name it goes by.
struct NamedNumber {
    const char *name;
    double value;
};
using FigureGroup = std::vector<NamedNumber>;

// What a calculation found, as the batch tool's JSON lines and the module's
// to_dict() carry it, in one layout, in this order:
//   inputs        the values calculated, named as the keyword arguments of the
//                 module's mode1() and mode2() (for a parameter file: as the
//                 table holds them, after the file's rules)
//   remark        UTF-8
//   times         acc, const, dec, total (s)
//   peaks         velocity, acceleration, deceleration
//   sample_step   s
//   sample_count
//   drive_limits  velocity_min, velocity_max, acceleration_min,
//                 acceleration_max, acc_jerk_min, acc_jerk_max, dec_jerk_min,
//                 dec_jerk_max
//   mode2         Mode 2 only: acc_jerk, acceleration, dec_jerk, deceleration,
//                 velocity, distance
//   segments      only when asked for: the seven segments (start, duration,
//                 jerk, acceleration, velocity, distance)
// Whatever the calculation did not get to is null, never 0; so is a number
// that is infinite or undefined, which JSON cannot carry.
struct ResultFigures {
    int mode = 0; // 1 or 2: which inputs, and whether mode2 is written
    std::optional<FigureGroup> inputs;
    std::optional<std::string> remark;
    std::optional<FigureGroup> times;
    std::optional<FigureGroup> peaks;
    std::optional<double> sampleStep;
    std::optional<int> sampleCount;
    std::optional<FigureGroup> driveLimits;
    std::optional<FigureGroup> mode2;
    bool withSegments = false;
    std::optional<std::array<ProfileSegment, ExactProfile::SegmentCount>> segments;

    void Write(ResultWriter &writer) const;
};

// The figures of the calculator's last calculation of mode (1 or 2), without
// segments.
ResultFigures ResultFiguresOf(const ProfileCalculator &calculator, int mode);
