#include "result_state.h"

#include <pybind11/stl.h>

#include <string>
#include <vector>

namespace py = pybind11;

namespace {

std::vector<double> Mode1Values(const ProfileCalculator &c)
{
    return {c.Way,     c.Velocity, c.Acceleration,      c.Decceleration,
            c.AccJerk, c.DecJerk,  c.UnitsPerRevolution};
}

std::vector<double> Mode2Values(const ProfileCalculator &c)
{
    return {c.PosTime,     c.Distance,           c.MaxVel,       c.MaxAcc,        c.PeriodOfAcc,
            c.PeriodOfDec, c.UnitsPerRevolution, c.WayNumerator, c.WayDenominator};
}

std::vector<double> Values(const py::handle &values, std::size_t count)
{
    const auto numbers = values.cast<std::vector<double>>();
    if (count != 0 && numbers.size() != count)
        throw py::value_error("not a state of a kurvex result");
    return numbers;
}

} // namespace

py::tuple CalculationState(const Calculation &calculation)
{
    if (const ParameterFileRun *run = calculation.FileRun()) {
        const ParameterFileRun::Loaded &loaded = run->LoadedValues();
        return py::make_tuple("file", py::bytes(loaded.path), loaded.mode,
                              py::tuple(py::cast(loaded.inputs)), py::bytes(loaded.remark));
    }
    const ProfileCalculator &c = calculation.Calculator();
    if (calculation.Mode() == 2)
        return py::make_tuple("mode2", py::tuple(py::cast(Mode2Values(c))));
    return py::make_tuple("mode1", py::tuple(py::cast(Mode1Values(c))));
}

std::shared_ptr<const Calculation> CalculationFromState(const py::tuple &state)
{
    const std::string kind = state.empty() ? "" : state[0].cast<std::string>();
    if (kind == "mode1" && state.size() == 2) {
        const std::vector<double> v = Values(state[1], 7);
        return Calculation::FromMode1({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    if (kind == "mode2" && state.size() == 2) {
        const std::vector<double> v = Values(state[1], 9);
        return Calculation::FromMode2({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
    }
    if (kind == "file" && state.size() == 5) {
        ParameterFileRun::Loaded loaded;
        loaded.path = state[1].cast<std::string>();
        loaded.mode = state[2].cast<int>();
        loaded.inputs = Values(state[3], 0);
        loaded.remark = state[4].cast<std::string>();
        return Calculation::FromLoadedValues(loaded);
    }
    throw py::value_error("not a state of a kurvex result");
}
