/*
 * Turns a calculation into a tuple of plain Python values and back again. On the way out the tuple
 * begins with its kind, followed by the inputs as nested tuples of floats. On the way in, Items,
 * Kind, Numbers, Bytes and Mode test the shape and type of a value before it is read and end in
 * Refuse, so that a malformed tuple becomes a ValueError with its reason. The values are stored by
 * position alone: the order written by Mode1Values and Mode2Values must stay the order in which
 * the reading side fills its inputs.
 */
#include "result_state.h"

#include "call_arguments.h"
#include "engine/mode2_inputs.h"

#include <pybind11/stl.h>

#include <climits>

namespace py = pybind11;

namespace {

constexpr const char *kNotAState = "not a state of a kurvex result";

[[noreturn]] void Refuse(const std::string &why)
{
    throw py::value_error(std::string(kNotAState) + ": " + why);
}

std::vector<double> Mode1Values(const Mode1Inputs &m)
{
    return {m.way, m.velocity, m.acceleration, m.deceleration, m.accJerk, m.decJerk,
            m.unitsPerRevolution};
}

// Nine values, read back as v[0] to v[8] in CalculationFromState; a value added here needs the
// count 9 and that list changed with it.
std::vector<double> Mode2Values(const Mode2Inputs &m)
{
    return {m.posTime,     m.distance,           m.maxVelocity,  m.maxAcceleration, m.periodOfAcc,
            m.periodOfDec, m.unitsPerRevolution, m.wayNumerator, m.wayDenominator};
}

// The state as a tuple of count items (any count when 0) led by its kind.
py::tuple Items(const py::handle &state, std::size_t count)
{
    if (!py::isinstance<py::tuple>(state))
        Refuse("a tuple is wanted, not " + CallArguments::TypeName(state.ptr()));
    const auto items = py::reinterpret_borrow<py::tuple>(state);
    // A count of 0 lets even an empty tuple pass, so a caller that then takes an item must test
    // for it first, as Kind does.
    if (count != 0 && items.size() != count)
        Refuse(std::to_string(items.size()) + " items where " + std::to_string(count) +
               " are wanted");
    return items;
}

std::string Kind(const py::tuple &state)
{
    if (state.empty() || !py::isinstance<py::str>(state[0]))
        Refuse("it does not begin with its kind");
    return state[0].cast<std::string>();
}

// A tuple of count floats (any count when 0).
std::vector<double> Numbers(const py::handle &values, std::size_t count)
{
    const py::tuple items = Items(values, count);
    std::vector<double> numbers;
    for (const py::handle &item : items) {
        // An int is refused too, not converted: PyFloat_AS_DOUBLE below does no type check of its
        // own.
        if (!PyFloat_Check(item.ptr()))
            Refuse("its inputs are not floats");
        numbers.push_back(PyFloat_AS_DOUBLE(item.ptr()));
    }
    return numbers;
}

std::string Bytes(const py::handle &value, const char *what)
{
    if (!py::isinstance<py::bytes>(value))
        Refuse(std::string(what) + " is not bytes");
    return value.cast<std::string>();
}

int Mode(const py::handle &value)
{
    int overflow = 0;
    // The exact check turns away bool, a subclass of int. A number too large for long sets
    // overflow without raising; one such as 2147483648, which fits a 64-bit long, is caught by the
    // INT_MAX test.
    const long mode = PyLong_CheckExact(value.ptr())
                          ? PyLong_AsLongAndOverflow(value.ptr(), &overflow)
                          : -1;
    if (!PyLong_CheckExact(value.ptr()) || overflow != 0 || mode < INT_MIN || mode > INT_MAX)
        Refuse("its mode is not a CalcMode");
    return static_cast<int>(mode);
}

Mode1Inputs Mode1From(const std::vector<double> &v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

} // namespace

py::tuple CalculationState(const Calculation &calculation)
{
    if (const ParameterFileRun *run = calculation.FileRun()) {
        const ParameterFileRun::Loaded &loaded = run->LoadedValues();
        // Path and remark go out as bytes, since a Python str would have to decode them as UTF-8
        // and fail on other bytes.
        return py::make_tuple("file", py::bytes(loaded.path), loaded.mode,
                              py::tuple(py::cast(loaded.inputs)), py::bytes(loaded.remark));
    }
    const ProfileCalculator &c = calculation.Calculator();
    if (calculation.Mode() == 2)
        return py::make_tuple("mode2", py::tuple(py::cast(Mode2Values(Mode2Inputs::Of(c)))));
    return py::make_tuple("mode1", py::tuple(py::cast(Mode1Values(Mode1Inputs::Of(c)))));
}

py::tuple CoordinationState(const std::vector<Mode1Inputs> &axes)
{
    py::list inputs;
    for (const Mode1Inputs &axis : axes)
        inputs.append(py::tuple(py::cast(Mode1Values(axis))));
    return py::make_tuple("coordination", py::tuple(inputs));
}

std::shared_ptr<const Calculation> CalculationFromState(const py::handle &handle)
{
    const py::tuple state = Items(handle, 0);
    const std::string kind = Kind(state);
    if (kind == "mode1")
        return Calculation::FromMode1(Mode1From(Numbers(Items(state, 2)[1], 7)));
    if (kind == "mode2") {
        const std::vector<double> v = Numbers(Items(state, 2)[1], 9);
        return Calculation::FromMode2({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
    }
    if (kind == "file") {
        const py::tuple items = Items(state, 5);
        ParameterFileRun::Loaded loaded;
        loaded.path = Bytes(items[1], "its path");
        loaded.mode = Mode(items[2]);
        loaded.inputs = Numbers(items[3], 0);
        loaded.remark = Bytes(items[4], "its remark");
        // Numbers took any count of inputs, so the values are judged here, before a calculation is
        // made of them.
        if (const std::optional<std::string> problem = ParameterFileRun::LoadedProblem(loaded))
            Refuse(*problem);
        return Calculation::FromLoadedValues(loaded);
    }
    Refuse("unknown kind " + py::repr(state[0]).cast<std::string>());
}

std::vector<Mode1Inputs> CoordinationFromState(const py::handle &handle)
{
    const py::tuple state = Items(handle, 2);
    if (Kind(state) != "coordination")
        Refuse("not a coordination");
    std::vector<Mode1Inputs> axes;
    for (const py::handle &axis : Items(state[1], 0))
        axes.push_back(Mode1From(Numbers(axis, 7)));
    return axes;
}
