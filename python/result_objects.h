#pragma once

#include "calculation.h"
#include "profile_object.h"

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

// The Python side of a calculation: kurvex.Profile (the move's figures and its
// samples as read-only NumPy views of the calculator's arrays) and
// kurvex.Mode2Result (the parameters Mode 2 found, with their profile). Both
// refer to the shared Calculation, which the arrays keep alive through their
// base object.

struct Mode2Result {
    std::shared_ptr<const Calculation> calculation;
    const ProfileCalculator &Calculator() const { return calculation->Calculator(); }
};

// Adds Profile and Mode2Result to the module.
void BindResultObjects(pybind11::module_ &module);

// A Mode2Result for a Mode 2 calculation, a Profile for any other.
pybind11::object WrapCalculation(std::shared_ptr<const Calculation> calculation);

// ProfileError with the calculator's message and code and the result it
// shows, unless the calculation succeeded.
void RaiseUnlessSucceeded(const std::shared_ptr<const Calculation> &calculation);

// A Profile, Mode2Result or Coordination (kind) unpickled from its state
// (result_state.h); ValueError for a state or kind this module did not make.
pybind11::object Restore(const pybind11::handle &state, const std::string &kind);

// The calculation behind a Profile or Mode2Result; null for any other object.
std::shared_ptr<const Calculation> CalculationOf(const pybind11::handle &result);
