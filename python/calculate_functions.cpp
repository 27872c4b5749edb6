/*
 * Puts mode1, mode2 and coordinate into a Python module. Each call runs inside Guarded, which
 * turns C++ exceptions into Python ones. CallArguments sorts positional and keyword arguments into
 * numbered slots, ReadMode1 or ReadMode2 makes an input struct from the slots, and Calculation or
 * CoordinateOrRaise does the work. Slot numbers are indexes into the name tables, so a table and
 * the code that reads its slots have to keep the same order. A successful calculation goes back as
 * a wrapped object, a failed one as a ProfileError.
 */
#include "calculate_functions.h"

#include "call_arguments.h"
#include "coordination_object.h"
#include "python_layer.h"
#include "result_objects.h"

#include "engine/mode1_inputs.h"
#include "engine/mode2_inputs.h"
#include "text/cp1252.h"
#include "text/number_text.h"

#include <new>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// mode1's parameters, in order; "way" is the older name of the distance.
enum Mode1Parameter : std::size_t {
    // Each value is the index of its name in Mode1Names; a change to one list needs the same
    // change in the other.
    kDistance,
    kVelocity,
    kAcceleration,
    kDeceleration,
    kAccJerk,
    kDecJerk,
    kUnitsPerRevolution,
    kWay,
};
const ParameterNames &Mode1Names()
{
    static const ParameterNames names({"distance", "velocity", "acceleration", "deceleration",
                                       "acc_jerk", "dec_jerk", "units_per_revolution", "way"});
    return names;
}
// Covers kDistance to kUnitsPerRevolution, slots 0 to 6. The older name, in slot 7, lies beyond it
// and can be given by keyword only.
constexpr std::size_t kMode1Positional = 7;

const ParameterNames &Mode2Names()
{
    static const ParameterNames names({"pos_time", "distance", "max_velocity",
                                       "max_acceleration", "period_of_acc", "period_of_dec",
                                       "units_per_revolution", "way_numerator",
                                       "way_denominator"});
    return names;
}

// A Mode 2 time below this (ms) that fails as a time given in seconds would
// is worth a hint: nobody positions in a tenth of a second by mistake.
constexpr double kSecondsLikeTime = 100;

// Runs a call of the module's Python interface: a Python exception set for
// whatever it throws, as pybind11's own functions translate them.
template <typename Call> PyObject *Guarded(Call call) noexcept
{
    // The callers are C code, which no exception may pass through, so a failure ends as a set
    // Python error and a null result. The order of the handlers matters: the pybind11 exceptions
    // and bad_alloc derive from std::exception and would all become RuntimeError if that handler
    // stood first.
    try {
        // release() hands the reference over without dropping it, because the caller of a C
        // function owns the result it gets.
        return call().release().ptr();
    } catch (py::error_already_set &error) {
        error.restore();
    } catch (const py::builtin_exception &error) {
        error.set_error();
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
    } catch (const std::exception &error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

// Mode 1 and Mode 2 hold the GIL: a calculation takes microseconds, and
// handing the GIL to another thread and back costs more (two threads calling
// mode1 took almost four times as long as one that made all the calls).
py::object ProfileOf(const Mode1Inputs &inputs)
{
    std::shared_ptr<const Calculation> calculation = Calculation::FromMode1(inputs);
    RaiseUnlessSucceeded(calculation);
    return WrapCalculation(std::move(calculation));
}

// A time in seconds where milliseconds belong explains the Mode 2 checks that
// find the time, the velocity or an acceleration too small; the hint is given
// where the same move in milliseconds calculates.
std::string SecondsHint(const Mode2Inputs &inputs, int code)
{
    // A range test, which relies on the failure codes from DistanceTooLong to DecelerationTooLow
    // being numbered in one run.
    const bool timeShort = code >= ProfileCalculator::DistanceTooLong &&
                           code <= ProfileCalculator::DecelerationTooLow;
    // Written as a negated range so that NaN, for which both comparisons are false, gets no hint
    // either, just like zero and negative times.
    if (!timeShort || !(inputs.posTime > 0 && inputs.posTime < kSecondsLikeTime))
        return {};
    // A time of 0.5 is tried again as 500, and the hint is given only if that calculation
    // succeeds, so it does not recommend a value that would fail too.
    Mode2Inputs inMilliseconds = inputs;
    inMilliseconds.posTime = inputs.posTime * 1000;
    if (!Calculation::FromMode2(inMilliseconds)->Succeeded())
        return {};
    return "\n(pos_time is in milliseconds: for " + FormatGeneral(inputs.posTime) +
           " s give pos_time=" + FormatGeneral(inMilliseconds.posTime) + ")";
}

py::object Mode2ResultOf(const Mode2Inputs &inputs)
{
    const std::shared_ptr<const Calculation> calculation = Calculation::FromMode2(inputs);
    if (!calculation->Succeeded()) {
        const ProfileCalculator &c = calculation->Calculator();
        // ErrorText is in code page 1252 and is converted to UTF-8 before it becomes a Python
        // string. The failed calculation is wrapped as well, so that the exception carries it
        // along with the code.
        RaiseProfileError(py::str(Cp1252ToUtf8(c.ErrorText) + SecondsHint(inputs, c.FailureCode)),
                          c.FailureCode, WrapCalculation(calculation));
    }
    return WrapCalculation(std::move(calculation));
}

Mode1Inputs ReadMode1(CallArguments &call)
{
    // Has to come before Require: a distance given by its older name sits in slot 7 until this
    // call moves it to slot 0, and Require would otherwise report it as missing.
    call.TakeOlderName(kWay, kDistance);
    call.Require({kDistance, kVelocity, kAcceleration, kDeceleration, kAccJerk, kDecJerk});
    Mode1Inputs inputs;
    // Require has already refused a call that lacks one of these six, so the 0 defaults are only
    // placeholders.
    inputs.way = call.Number(kDistance, 0);
    inputs.velocity = call.Number(kVelocity, 0);
    inputs.acceleration = call.Number(kAcceleration, 0);
    inputs.deceleration = call.Number(kDeceleration, 0);
    inputs.accJerk = call.Number(kAccJerk, 0);
    inputs.decJerk = call.Number(kDecJerk, 0);
    // When left out, the value keeps the default that Mode1Inputs gives itself.
    inputs.unitsPerRevolution = call.Number(kUnitsPerRevolution, inputs.unitsPerRevolution);
    return inputs;
}

Mode2Inputs ReadMode2(const CallArguments &call)
{
    // Slots 0 to 3 are pos_time, distance, max_velocity and max_acceleration; the other five fall
    // back to the defaults below.
    call.Require({0, 1, 2, 3});
    const Calculation::WayFraction start = Calculation::StartWayFraction();
    // In the order of Mode2Names. The last two come from StartWayFraction, which Mode2Doc prints
    // as well, so the signature shown in help() agrees with what a call does. A tenth name would
    // need a longer list here and a larger v, as the loop runs over the whole name table.
    const double defaults[] = {0, 0, 0, 0, 0, 0, 1, start.numerator, start.denominator};
    double v[9];
    for (std::size_t k = 0; k < Mode2Names().size(); ++k)
        v[k] = call.Number(k, defaults[k]);
    // Filled by position, so the members of Mode2Inputs have to follow the name table: v[0] is
    // pos_time, v[8] is way_denominator.
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

std::size_t PositionalCount(Py_ssize_t nargs)
{
    // A vectorcall argument count may carry a flag in its top bit; the macro clears it and leaves
    // the number of positional arguments.
    return static_cast<std::size_t>(PyVectorcall_NARGS(nargs));
}

PyObject *Mode1Call(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *keywords)
{
    return Guarded([&] {
        CallArguments call("mode1()", Mode1Names(), kMode1Positional);
        // In this calling convention args holds the positional values followed directly by the
        // keyword values, while keywords is the tuple of the keyword names, or null when there are
        // none.
        call.Place(args, PositionalCount(nargs), keywords);
        return ProfileOf(ReadMode1(call));
    });
}

PyObject *Mode2Call(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *keywords)
{
    return Guarded([&] {
        // Unlike in mode1, all nine parameters may be given by position.
        CallArguments call("mode2()", Mode2Names(), Mode2Names().size());
        call.Place(args, PositionalCount(nargs), keywords);
        return Mode2ResultOf(ReadMode2(call));
    });
}

// One axis of coordinate(): Mode 1's arguments as a mapping (a dict of
// mode1's keyword arguments) or a sequence (Mode1Inputs, or a tuple or list
// of mode1's positional arguments).
Mode1Inputs ReadAxis(const py::handle &axis, std::size_t index)
{
    const std::string function = "coordinate() axes[" + std::to_string(index) + "]";
    // A named variable declared before call, so that the pointer from c_str() stays valid for as
    // long as call exists.
    const std::string prefix = function + ":";
    CallArguments call(prefix.c_str(), Mode1Names(), kMode1Positional);
    // Strings and bytes are sequences to Python too; without this test "abc" would be read as
    // three arguments instead of reaching the type error below.
    const bool text = PyUnicode_Check(axis.ptr()) || PyBytes_Check(axis.ptr());
    // The order of the tests matters. A dict, the usual case, needs no import, and other mappings
    // have to be caught before PySequence_Check, which also accepts Python classes that merely
    // define __getitem__.
    if (PyDict_Check(axis.ptr())) {
        call.PlaceMapping(axis.ptr());
    } else if (!text && py::isinstance(axis, py::module_::import("collections.abc")
                                                    .attr("Mapping"))) {
        call.PlaceMapping(py::dict(py::reinterpret_borrow<py::object>(axis)).ptr());
    } else if (!text && PySequence_Check(axis.ptr())) {
        const py::tuple items = py::tuple(py::reinterpret_borrow<py::object>(axis));
        call.Place(PySequence_Fast_ITEMS(items.ptr()), items.size(), nullptr);
    } else {
        throw py::type_error(function +
                             " must be a kurvex.Mode1Inputs, a dict of mode1()'s arguments or "
                             "a sequence of them, not " +
                             CallArguments::TypeName(axis.ptr()));
    }
    return ReadMode1(call);
}

PyObject *CoordinateCall(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *keywords)
{
    return Guarded([&] {
        static const ParameterNames names({"axes"});
        CallArguments call("coordinate()", names, 1);
        call.Place(args, PositionalCount(nargs), keywords);
        call.Require({0});
        std::vector<Mode1Inputs> inputs;
        // The size before each push is the index of the axis being read, so a mistake in the third
        // axis is reported as axes[2].
        for (const py::handle &axis : py::iter(call[0]))
            inputs.push_back(ReadAxis(axis, inputs.size()));
        // An empty iterable is a given argument and so passes Require; it is refused here.
        if (inputs.empty())
            throw py::value_error("coordinate() needs at least one axis");
        return CoordinateOrRaise(inputs);
    });
}

// Python takes the signature for inspect.signature() from the text before the "--" line and needs
// exactly this layout, with the function's name first and a blank line after the dashes. Names and
// defaults here are plain text, to be kept in step with Mode1Names and ReadMode1 by hand.
const char *const kMode1Doc = R"doc(mode1(distance, velocity, acceleration, deceleration, acc_jerk, dec_jerk, units_per_revolution=1.0, *, way=None)
--

Mode 1: the seven-segment jerk-limited move from rest to rest.

distance: distance of the move, units (also accepted by its older name,
way). velocity: velocity to reach, units/s. acceleration, deceleration:
units/s², both positive. acc_jerk, dec_jerk: units/s³.
units_per_revolution: units/rev, scales the drive's limits. The values are
used as given (no rounding of the program's table); each is a real number
(int, float, NumPy's integers and floats), never a bool.

Returns a Profile. Raises ProfileError (a ValueError) when the inputs are
not positive, not finite or outside the drive's limits; TypeError for an
argument that is missing, unknown or not a number.)doc";

// Begins with the line break that ends the signature, because Mode2Doc puts the signature in
// front; the "--" has to be the second line of the joined text.
const char *const kMode2Doc = R"doc(
--

Mode 2: the velocity, accelerations and jerks that move distance units
in pos_time, and the Mode 1 profile they give.

pos_time: positioning time, ms (as in the parameter file; every other time
of the module is in s). distance: units. max_velocity: units/s.
max_acceleration: units/s², bounds acceleration and deceleration.
period_of_acc, period_of_dec: shares of pos_time spent accelerating and
decelerating, percent; 0 = not given (the other phase takes the rest, or
half each). units_per_revolution: units/rev, scales the drive's limits.
way_numerator / way_denominator: travel distance per revolution, which
sets the jerk limit (defaults: the program's start values). Each is a real
number, never a bool.

Returns a Mode2Result. Raises ProfileError (a ValueError) when the move
cannot be made in pos_time (the message tells the smallest time or the
acceleration needed, and, for a pos_time below 100 that would work in
milliseconds, says so) or the drive's limits refuse the parameters;
TypeError for an argument that is missing, unknown or not a number.)doc";

const char *const kCoordinateDoc = R"doc(coordinate(axes)
--

Several axes, each on its own drive, that start together and arrive
together: the Mode 2 parameters that give every axis the same positioning
time and the same moments of changing phase, so that the axes move on a
straight line where their limits allow.

axes: an iterable of Mode1Inputs, dicts of mode1()'s keyword arguments or
sequences of its positional arguments, one per axis, with each axis's own
distance, limits, jerks and units per revolution.

The leading axis is the one whose Mode 1 move takes longest. The common time
is its time rounded up to a whole millisecond, raised where another axis's
Mode 2 cannot meet it within its limits. Every axis takes the leading axis's
shares of accelerating and decelerating time (or, where an axis cannot
follow those, one split fitted to all of them) and the leading axis's
maximum acceleration scaled to its distance, so that its velocity curve is a
scaled copy of the leading one up to the drive's jerk rounding; where its
own limits refuse that, the lower or the higher of its own acceleration and
deceleration. The values are those a parameter file holds: the time in whole
ms, the shares with six decimals, the maximum acceleration a whole number.

Returns a Coordination. Raises ProfileError when an axis cannot join (Mode 1
refuses its inputs, or its limits refuse the common time however long): the
message names each such axis and why, .code is the first one's, and .result
is the Coordination of the others, coordinated as they would be without it
(None when no axis can join). TypeError or ValueError for axes that are not
as described.)doc";

// Assembled at run time, because the defaults of the last two parameters come from the
// calculator's start values. It creates Python objects, so it needs the GIL.
std::string Mode2Doc()
{
    const Calculation::WayFraction start = Calculation::StartWayFraction();
    // Python's repr writes a float so that it reads back as the same value, for example 1.0 for 1,
    // which keeps the signature parseable.
    const auto literal = [](double value) { return py::repr(py::float_(value)).cast<std::string>(); };
    return "mode2(pos_time, distance, max_velocity, max_acceleration, period_of_acc=0.0, "
           "period_of_dec=0.0, units_per_revolution=1.0, way_numerator=" +
           literal(start.numerator) + ", way_denominator=" + literal(start.denominator) + ")" +
           kMode2Doc;
}

} // namespace

void AddCalculateFunctions(py::module_ &module)
{
    // Functions of the vectorcall protocol with their arguments read in C++:
    // a call costs little more than the calculation.
    static const std::string mode2Doc = Mode2Doc();
    // With these flags Python passes self, the argument array, the count and the keyword names,
    // which are the four parameters of the functions above.
    constexpr int kFlags = METH_FASTCALL | METH_KEYWORDS;
    // Static, like mode2Doc, because Python keeps pointers to these entries and their docstrings
    // for as long as the functions exist. The casts are needed since PyCFunction has two
    // parameters; the flags tell Python the real signature. The null entry ends the table.
    static PyMethodDef functions[] = {
        {"mode1", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Mode1Call)), kFlags,
         kMode1Doc},
        {"mode2", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Mode2Call)), kFlags,
         mode2Doc.c_str()},
        {"coordinate",
         reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&CoordinateCall)), kFlags,
         kCoordinateDoc},
        {nullptr, nullptr, 0, nullptr},
    };
    // On failure Python's error is already set; this exception picks it up and carries it out to
    // the code that builds the module.
    if (PyModule_AddFunctions(module.ptr(), functions) != 0)
        throw py::error_already_set();
}
