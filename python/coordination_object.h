#pragma once

#include "engine/mode1_inputs.h"

#include <pybind11/pybind11.h>

#include <vector>

// kurvex.Coordination: the common time, the axes as Mode2Result objects, the
// leading axis, the departures from the straight line and why an axis cannot
// join (see CoordinateAxes in the core).

// Adds Coordination to the module.
void BindCoordination(pybind11::module_ &module);

// The Coordination of the axes, whether or not every axis joins, as
// unpickling makes it again; ValueError when no axis can join.
pybind11::object RestoredCoordination(const std::vector<Mode1Inputs> &axes);

// The Coordination of the axes; ProfileError naming each axis that cannot
// join, with the Coordination (or None) as its result.
pybind11::object CoordinateOrRaise(const std::vector<Mode1Inputs> &axes);
