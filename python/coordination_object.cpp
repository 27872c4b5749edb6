/*
 * Runs the core's coordination of several axes and presents the result to Python as an immutable
 * Coordination object. Make does the work for both entry points: it calculates without the GIL,
 * collects the refusals, then wraps one calculation per axis. CoordinateOrRaise turns any refusal
 * into a ProfileError, while RestoredCoordination, used for unpickling, accepts refusals as long
 * as a common time exists. Pickling keeps just the inputs, so a restored object is calculated
 * anew.
 */
#include "coordination_object.h"

#include "calculation.h"
#include "python_layer.h"
#include "result_objects.h"
#include "result_state.h"

#include "coordination/coordinated_parameter_file.h"
#include "coordination/coordination.h"
#include "text/cp1252.h"
#include "text/number_text.h"

#include <cmath>
#include <optional>
#include <string>

namespace py = pybind11;

namespace {

// The C++ value behind a Python Coordination. The three tuples and inputs run parallel: index k
// means the same axis in each, in the order given by the caller.
struct CoordinationObject {
    std::vector<Mode1Inputs> inputs;
    double time = 0;             // s
    std::size_t leadingAxis = 0;
    // Empty when no axis raised the time; index 0 is a valid value, so test for presence and not
    // for zero.
    std::optional<std::size_t> raisedBy;
    py::tuple axes;          // Mode2Result
    py::tuple pathDeviation; // float, NaN where an axis does not join
    py::tuple refusals;      // str, or None where an axis joins
};

// What Make hands its callers, who decide whether a refusal is an error. Both members can be
// filled at once: when some axes join and others do not, coordination is an object and refusals is
// not empty.
struct Outcome {
    py::object coordination; // None without a common time
    std::string refusals;    // "axes[k] cannot join: reason" lines
    int code = 0;            // the first refused axis's
};

// Builds one line per refused axis and sets code from the first of them. If axis 0 joins, axis 1
// fails with code 4 and axis 2 with code 9, the text has two lines and code is 4. When every axis
// joins, the text is empty and code keeps the caller's value.
std::string Refusals(const Coordination &c, int &code)
{
    std::string lines;
    for (std::size_t k = 0; k < c.axes.size(); ++k) {
        const CoordinatedAxis &axis = c.axes[k];
        if (axis.joined)
            continue;
        // An empty text means no refused axis came before this one; later ones leave code alone
        // and need a line break first.
        if (lines.empty())
            code = axis.failureCode;
        else
            lines += '\n';
        lines += "axes[" + std::to_string(k) + "] cannot join: " + Cp1252ToUtf8(axis.refusal);
    }
    return lines;
}

// Must be called with the GIL held, since it releases it around the calculations and takes it back
// for each step that builds Python objects.
Outcome Make(const std::vector<Mode1Inputs> &inputs)
{
    // Declared outside the block so that the result outlives the release of the GIL.
    Coordination c;
    {
        py::gil_scoped_release release;
        c = CoordinateAxes(inputs);
    }
    Outcome outcome;
    outcome.refusals = Refusals(c, outcome.code);
    // Without a common time there are no axis results to wrap, so the refusals and code are all
    // the caller gets.
    if (!c.time) {
        outcome.coordination = py::none();
        return outcome;
    }
    CoordinationObject object;
    object.inputs = inputs;
    object.time = *c.time;
    // Relies on the core setting a leading axis whenever it sets a common time.
    object.leadingAxis = *c.leadingAxis;
    object.raisedBy = c.raisedBy;
    py::list axes, deviations, refusals;
    for (const CoordinatedAxis &axis : c.axes) {
        // The run of the axis's parameter file, which gives the same move and
        // has the table an export needs.
        std::shared_ptr<const Calculation> calculation;
        {
            // Released again for each axis, because the wrapping and the list appends in this loop
            // need the GIL.
            py::gil_scoped_release release;
            calculation = Calculation::FromLoadedValues(CoordinatedParameterFile(axis.mode2, {}, {}));
        }
        axes.append(WrapCalculation(std::move(calculation)));
        // NaN stands for a missing deviation, which keeps the tuple all floats and its indices
        // aligned with the axes.
        deviations.append(axis.pathDeviation.value_or(NAN));
        refusals.append(axis.joined ? py::object(py::none())
                                    : py::object(py::str(Cp1252ToUtf8(axis.refusal))));
    }
    // The getters hand out these same objects on each access, so they are made tuples, which a
    // script cannot change.
    object.axes = py::tuple(axes);
    object.pathDeviation = py::tuple(deviations);
    object.refusals = py::tuple(refusals);
    // Moves the object into a new Python instance; this works only once BindCoordination has
    // registered the type.
    outcome.coordination = py::cast(std::move(object));
    return outcome;
}

// The raised_by part appears only when an axis raised the time; the deviations are listed in axis
// order, separated by commas.
std::string Repr(const CoordinationObject &self)
{
    std::string deviations;
    for (const py::handle &deviation : self.pathDeviation)
        deviations += (deviations.empty() ? "" : ", ") + FormatGeneral(deviation.cast<double>());
    std::string text = "<kurvex.Coordination time=" + FormatGeneral(self.time) +
                       " s axes=" + std::to_string(self.inputs.size()) +
                       " leading_axis=" + std::to_string(self.leadingAxis);
    if (self.raisedBy)
        text += " raised_by=" + std::to_string(*self.raisedBy);
    return text + " path_deviation=(" + deviations + ") units>";
}

// Makes new Mode1Inputs objects on each access from the stored C++ values. The fields are passed
// by position, so their order here has to match what MakeMode1Inputs expects.
py::tuple InputsOf(const CoordinationObject &self)
{
    py::list inputs;
    for (const Mode1Inputs &axis : self.inputs) {
        inputs.append(MakeMode1Inputs(py::make_tuple(axis.way, axis.velocity, axis.acceleration,
                                                     axis.deceleration, axis.accJerk,
                                                     axis.decJerk, axis.unitsPerRevolution)));
    }
    return py::tuple(inputs);
}

} // namespace

// Binds read-only properties and no constructor, so scripts get a Coordination from the module's
// functions or from unpickling, not by calling the class.
void BindCoordination(py::module_ &module)
{
    py::class_<CoordinationObject> type(
        module, "Coordination",
        R"doc(Axes that start together and arrive together (kurvex.coordinate): the
common time, each axis's Mode 2 result for it, the leading axis and how far
each axis departs from the straight line.)doc");
    type.def_property_readonly(
        "time", [](const CoordinationObject &self) { return self.time; },
        "The common positioning time, s (a whole number of milliseconds; "
        "each axis's pos_time is it in ms).");
    type.def_property_readonly(
        "axes", [](const CoordinationObject &self) { return self.axes; },
        "Each axis's Mode2Result for the common time, in the order given: its .profile "
        "is the move, its to_dict()[\"inputs\"] the drive's Mode 2 parameters. For an "
        "axis that cannot join, what Mode 2 says for it (see refusals).");
    type.def_property_readonly(
        "leading_axis", [](const CoordinationObject &self) { return self.leadingAxis; },
        "Index of the leading axis: the one whose Mode 1 move takes longest, whose time "
        "and phase shares set those of all.");
    type.def_property_readonly(
        "raised_by",
        [](const CoordinationObject &self) -> py::object {
            // Tests whether an index is present, so axis 0 is reported as 0 and not as None. Both
            // branches are made py::object to give the lambda one return type.
            return self.raisedBy ? py::object(py::int_(*self.raisedBy)) : py::none();
        },
        "Index of an axis whose limits raised the common time beyond the leading axis's "
        "own (rounded up to a millisecond), or None.");
    type.def_property_readonly(
        "path_deviation", [](const CoordinationObject &self) { return self.pathDeviation; },
        "For each axis, how far its move departs from the straight line, in its units: "
        "the largest difference between its distance and the leading axis's scaled to "
        "its distance, at any time (0 for the leading axis; nan for an axis that cannot "
        "join).");
    type.def_property_readonly(
        "refusals", [](const CoordinationObject &self) { return self.refusals; },
        "For each axis, why it cannot join, or None where it joins.");
    type.def_property_readonly("inputs", &InputsOf,
                               "The axes as given, as Mode1Inputs: coordinate(c.inputs) "
                               "coordinates them again.");
    // Pickle stores the callable and its arguments and on loading calls _restore(state,
    // "Coordination"). The state is built from the inputs alone; times, axis results and refusals
    // are not saved.
    type.def("__reduce__", [](const CoordinationObject &self) {
        const py::object restore = py::module_::import("kurvex").attr("_restore");
        return py::make_tuple(restore, py::make_tuple(CoordinationState(self.inputs),
                                                      "Coordination"));
    });
    type.def("__repr__", &Repr);
}

py::object RestoredCoordination(const std::vector<Mode1Inputs> &axes)
{
    // Refusals are ignored here, because a Coordination with some axes refused is a valid object
    // that can be pickled and must come back the same way.
    Outcome outcome = Make(axes);
    if (outcome.coordination.is_none())
        throw py::value_error("not a state of a kurvex result: no axis of it can join");
    return outcome.coordination;
}

py::object CoordinateOrRaise(const std::vector<Mode1Inputs> &axes)
{
    Outcome outcome = Make(axes);
    // One refused axis is enough to raise, even if the others join; the partial Coordination, or
    // None, travels with the error as its result.
    if (!outcome.refusals.empty())
        RaiseProfileError(py::str(outcome.refusals), outcome.code, outcome.coordination);
    return outcome.coordination;
}
