#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>

// The argument of Profile.at and Profile.time_at: one real number, or an
// array of them of any shape (anything numpy.asarray takes as integers or
// floats). A bool, a text, bytes, None, a complex number, a date, an object
// array or a masked array (whose mask would be dropped) is refused with
// TypeError alike as a number and inside an array; a NaN, or more points than
// the module evaluates at once (PointLimit), with ValueError. Messages name
// the function and the parameter ("at() argument 't' ...").
class PointArguments
{
  public:
    using Array = pybind11::array_t<double, pybind11::array::c_style>;

    // noun: what the points are, for messages ("times").
    PointArguments(const pybind11::handle &value, const char *function, const char *name,
                   const char *noun);

    bool IsOne() const { return one; }
    double One() const { return number; }
    // The points as doubles in C order, when not one.
    const Array &Points() const { return points; }

  private:
    void ReadArray(const pybind11::handle &value);
    [[noreturn]] void RefuseType(const std::string &what) const;

    const char *function;
    const char *name;
    const char *noun;
    bool one = false;
    double number = 0;
    Array points;
};

// The most points or samples one call of Profile.at, Profile.time_at or
// Profile.sample makes: 50 million (2 GB of samples), for a step a thousand
// times too small is more likely a slip of units than a wish.
double PointLimit();
// Sets the limit for a test; returns the one before.
double SetPointLimit(double limit);
