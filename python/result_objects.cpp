/*
 * Makes the Python objects that show a calculation: Profile and Mode2Result with their attributes,
 * sample arrays, reprs and pickling. Tables of names and member pointers drive both the attributes
 * and the reprs, so a figure is described in one place. BindResultObjects creates the types and
 * has to run first; afterwards WrapCalculation, Restore and RaiseUnlessSucceeded make instances,
 * and CalculationOf leads back from an instance to its calculation. The objects share one
 * Calculation through a shared pointer, and the sample arrays are views of its data.
 */
#include "result_objects.h"

#include "coordination_object.h"
#include "native_class.h"
#include "profile_evaluation.h"
#include "python_layer.h"
#include "result_dict.h"
#include "result_state.h"

#include "text/cp1252.h"
#include "text/number_text.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The start at rest, the samples and the end of the move: entries 0 to
// SampleCount of the core's array (its trailing zero entry is left out), as a
// read-only view whose base keeps the calculation alive. Empty without samples.
// Made through NumPy's own API: a script reads the arrays of every result, and
// pybind11's general constructor costs several times as much.
py::array SampleView(const py::handle &owner, const std::vector<double> &samples, int count)
{
    using Api = py::detail::npy_api;
    // NumPy allocates memory of its own when given a null pointer, and an empty vector may have
    // one. The empty view points here instead and has no entries to read.
    static const double kNoSamples = 0;
    const Api &api = Api::get();
    // One more entry than the count, for the start at rest, but never past the end of the vector.
    // A count of 4 gives 5 entries from a vector of 6, and 3 from a vector of 3.
    const Py_intptr_t entries =
        count > 0 ? std::min<Py_intptr_t>(count + 1, static_cast<Py_intptr_t>(samples.size())) : 0;
    void *data = const_cast<double *>(entries > 0 ? samples.data() : &kNoSamples);
    // The flags leave out the writeable one, which makes the view read-only and keeps the
    // const_cast above from letting scripts change the calculation. They also do not claim
    // ownership, so NumPy does not free the data.
    PyObject *view =
        api.PyArray_NewFromDescr_(api.PyArray_Type_, api.PyArray_DescrFromType_(Api::NPY_DOUBLE_),
                                  1, &entries, nullptr, data,
                                  Api::NPY_ARRAY_C_CONTIGUOUS_ | Api::NPY_ARRAY_ALIGNED_, nullptr);
    if (!view)
        throw py::error_already_set();
    // Ownership is taken before the base is set, so that an error below releases the view.
    py::array array = py::reinterpret_steal<py::array>(view);
    // The base takes the reference it is given.
    if (api.PyArray_SetBaseObject_(view, owner.inc_ref().ptr()) != 0)
        throw py::error_already_set();
    return array;
}

// A number of the calculation shown as a read-only attribute, and in the
// repr with its unit.
template <typename Source> struct Figure {
    const char *name;
    // A pointer to the member, not a value, so one table serves every calculation.
    double Source::*member;
    // Used in the repr only; the attribute gives the bare number.
    const char *unit;
    const char *doc;
};

// The order of the rows is the order in the repr.
const Figure<ProfileSeries> kPhaseTimes[] = {
    {"total_time", &ProfileSeries::TotalTime, "s", "Positioning (complete) time of the move, s."},
    {"acc_time", &ProfileSeries::AccTime, "s", "Accelerating time ta, s."},
    {"const_time", &ProfileSeries::ConstTime, "s", "Constant movement time tc, s."},
    {"dec_time", &ProfileSeries::DecTime, "s", "Decelerating time td, s."},
};

const Figure<ProfileSeries> kPeaks[] = {
    {"peak_velocity", &ProfileSeries::PeakVelocity, "units/s",
     "Highest velocity of the move, units/s."},
    {"peak_acceleration", &ProfileSeries::PeakAcceleration, "units/s²",
     "Highest acceleration of the move, units/s²."},
    {"peak_deceleration", &ProfileSeries::PeakDecceleration, "units/s²",
     "Highest deceleration of the move as a positive number, units/s²."},
};

// A table of its own because the step is an attribute but is not part of the repr.
const Figure<ProfileSeries> kSampleStep[] = {
    {"sample_step", &ProfileSeries::SampleStep, "s",
     "Time between two samples, s (0.125 ms doubled until the move fits into at most 2000 "
     "samples)."},
};

const Figure<ProfileCalculator> kMode2Figures[] = {
    {"velocity", &ProfileCalculator::ResultVelocity, "units/s", "Velocity of the move, units/s."},
    {"acceleration", &ProfileCalculator::ResultAcceleration, "units/s²", "Acceleration, units/s²."},
    {"deceleration", &ProfileCalculator::ResultDecceleration, "units/s²",
     "Deceleration as a positive number, units/s²."},
    {"acc_jerk", &ProfileCalculator::ResultAccJerk, "units/s³", "Accelerating jerk, units/s³."},
    {"dec_jerk", &ProfileCalculator::ResultDecJerk, "units/s³", "Decelerating jerk, units/s³."},
    {"distance", &ProfileCalculator::ResultDistance, "units", "Distance of the move, units."},
};

// The counterpart of Figure for whole arrays. A descriptor keeps the address of its row as its
// closure, so the table must live as long as the type.
struct SampleArray {
    const char *name;
    std::vector<double> ProfileSeries::*member;
    const char *doc;
};

const SampleArray kSampleArrays[] = {
    {"time", &ProfileSeries::SampleTime,
     "Sample times, s: 0, then i * sample_step, then total_time."},
    {"jerk", &ProfileSeries::SampleJerk, "Jerk at each sample, units/s³."},
    {"acceleration", &ProfileSeries::SampleAcceleration,
     "Acceleration at each sample, units/s²; negative while decelerating."},
    {"velocity", &ProfileSeries::SampleVelocity, "Velocity at each sample, units/s."},
    {"distance", &ProfileSeries::SampleDistance,
     "Distance travelled at each sample, units; the last entry is the move's distance."},
};

// The arrays are read for nearly every result a script calculates: CPython's
// own descriptors read them without pybind11's dispatch, which costs twice as
// much as making the view itself.
PyObject *GetSampleArray(PyObject *self, void *closure)
{
    // CPython calls this function from C, where no C++ exception may pass. A pybind11 error is put
    // back as the current Python error, and null tells the caller to look for it.
    try {
        // The descriptor hands over instances of its own type only.
        const ProfileSeries &series = ProfileIn(self)->Series();
        const auto &array = *static_cast<const SampleArray *>(closure);
        // The Profile object itself becomes the base of the array: array, Profile and calculation
        // are held in a chain, even after the script drops the Profile. release() hands the new
        // reference to the caller.
        return SampleView(self, series.*array.member, series.SampleCount).release().ptr();
    } catch (py::error_already_set &error) {
        error.restore();
        return nullptr;
    }
}

void AddSampleArrays(py::handle profile)
{
    // Static because a descriptor keeps a pointer to its PyGetSetDef instead of a copy; with a
    // local array the pointers would dangle once this function returns.
    static PyGetSetDef getters[std::size(kSampleArrays)];
    for (std::size_t k = 0; k < std::size(kSampleArrays); ++k) {
        const SampleArray &array = kSampleArrays[k];
        // Without a setter, assigning to the attribute raises AttributeError. The closure loses
        // its const only to fit the C signature; GetSampleArray puts it back.
        getters[k] = {array.name, &GetSampleArray, nullptr, array.doc,
                      const_cast<SampleArray *>(&array)};
        const py::object descriptor = py::reinterpret_steal<py::object>(
            PyDescr_NewGetSet(reinterpret_cast<PyTypeObject *>(profile.ptr()), &getters[k]));
        if (!descriptor)
            throw py::error_already_set();
        // Set as an attribute of the type, so normal lookup on an instance finds the descriptor.
        profile.attr(array.name) = descriptor;
    }
}

// These overloads tell AddFigures where an object's figures live: a Profile's in the series, a
// Mode2Result's in the calculator. A further object type needs an overload here.
const ProfileSeries &SourceOf(const Profile &profile) { return profile.Series(); }
const ProfileCalculator &SourceOf(const Mode2Result &result) { return result.Calculator(); }

// Object is named by the caller, since no parameter shows it; the other parameters are deduced.
template <typename Object, typename Type, typename Source, std::size_t N>
void AddFigures(Type &type, const Figure<Source> (&figures)[N])
{
    for (const Figure<Source> &figure : figures) {
        // The getter captures the member pointer alone and reads the number from the object's
        // calculation on each access.
        type.def_property_readonly(
            figure.name,
            [member = figure.member](const Object &self) { return SourceOf(self).*member; },
            figure.doc);
    }
}

// " name=value unit name=value unit ..." with the numbers as "%g" writes them.
template <typename Source, std::size_t N>
std::string FiguresText(const Source &source, const Figure<Source> (&figures)[N])
{
    // Each figure brings its own leading space, so texts can be joined directly after the type's
    // name: a total_time of 1.5 gives " total_time=1.5 s".
    std::string text;
    for (const Figure<Source> &figure : figures) {
        text += std::string(" ") + figure.name + "=" + FormatGeneral(source.*figure.member) + " " +
                figure.unit;
    }
    return text;
}

// " failed: <the reason on one line>"
std::string FailureText(const Calculation &calculation)
{
    std::string reason = calculation.Mode() == 0 ? std::string(NamesNoCalculationMode)
                                                 : Cp1252ToUtf8(calculation.Calculator().ErrorText);
    // Keeps the repr on one line. Replacing single bytes is fine in UTF-8, where a newline byte
    // cannot be part of a longer character.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return " failed: " + reason;
}

std::string ProfileRepr(const Calculation &calculation)
{
    if (!calculation.Succeeded())
        return "<kurvex.Profile" + FailureText(calculation) + ">";
    // The sample count is an integer and does not fit the tables of doubles, so it is added by
    // hand.
    const ProfileSeries &series = calculation.Calculator().ProfileSeries;
    return "<kurvex.Profile" + FiguresText(series, kPhaseTimes) + FiguresText(series, kPeaks) +
           " sample_count=" + FormatInt(series.SampleCount) + ">";
}

std::string Mode2ResultRepr(const Calculation &calculation)
{
    const ProfileCalculator &c = calculation.Calculator();
    // Tests whether parameters were found, not whether the calculation succeeded. If they were
    // found but the calculation still failed, the figures are shown and the nested profile text
    // carries the reason.
    if (c.Mode2ParametersFound == 0)
        return "<kurvex.Mode2Result" + FailureText(calculation) + ">";
    return "<kurvex.Mode2Result" + FiguresText(c, kMode2Figures) +
           " profile=" + ProfileRepr(calculation) + ">";
}

py::dict DriveLimitsDict(const DriveLimits &limits)
{
    // The dict holds copies of the numbers, so a script that changes it leaves the calculation as
    // it was.
    py::dict d;
    d["velocity_min"] = limits.VelocityMin;
    d["velocity_max"] = limits.VelocityMax;
    d["acceleration_min"] = limits.AccelerationMin;
    d["acceleration_max"] = limits.AccelerationMax;
    d["acc_jerk_min"] = limits.AccJerkMin;
    d["acc_jerk_max"] = limits.AccJerkMax;
    d["dec_jerk_min"] = limits.DecJerkMin;
    d["dec_jerk_max"] = limits.DecJerkMax;
    return d;
}

// The private parts of to_dict, pickling and == under the Python layer: the
// plain data (view 1: a Profile, 2: a Mode2Result) and the state to make the
// calculation again from.
template <typename Object, typename Type> void BindPlainData(Type &type, int view)
{
    type.def("_plain_data",
             [view](const Object &self) { return ResultDict(*self.calculation, view); });
    // Restore compares against these same words, so a change here has to be made there too, and
    // pickles already written would no longer load.
    const char *const kind = view == 1 ? "Profile" : "Mode2Result";
    // Pickle stores the function and its arguments and calls it with the state and the kind when
    // loading. The kind tells apart a Mode2Result and its Profile, which share one calculation and
    // so one state.
    type.def("__reduce__", [kind](const Object &self) {
        const py::object restore = py::module_::import("kurvex").attr("_restore");
        return py::make_tuple(restore, py::make_tuple(CalculationState(*self.calculation), kind));
    });
}

void BindProfile(py::module_ &module)
{
    // Unlike Mode2Result below, this is not a pybind11 class: the type is made first, and
    // NativeClass then adds the methods to it.
    NativeClass profile(CreateProfileType(
        module,
        R"doc(A calculated jerk-limited move from rest to rest: phase times, peaks, the
drive's limits and the sampled profile.

Lengths are in the user's units, times in seconds. The sample arrays are
read-only NumPy views of the calculation's own data (no copies) with
sample_count + 1 entries: the start at rest, the samples every sample_step
seconds, and the end of the move at total_time. A Profile whose calculation
failed (ProfileError.result) has zero times and empty arrays.)doc"));
    AddFigures<Profile>(profile, kPhaseTimes);
    AddFigures<Profile>(profile, kPeaks);
    AddFigures<Profile>(profile, kSampleStep);
    profile.def_property_readonly(
        "sample_count", [](const Profile &self) { return self.Series().SampleCount; },
        "Number of samples; every sample array has sample_count + 1 entries (0 and empty "
        "arrays when the calculation failed).");
    profile.def_property_readonly(
        "drive_limits",
        [](const Profile &self) { return DriveLimitsDict(self.Series().DriveLimits); },
        R"doc(The drive's limits for the units per revolution, as a new dict:
velocity_min, velocity_max (units/s), acceleration_min, acceleration_max
(units/s², bounding the deceleration too), acc_jerk_min, acc_jerk_max,
dec_jerk_min, dec_jerk_max (units/s³).)doc");
    AddSampleArrays(profile.type());
    BindProfileEvaluation(profile);
    BindPlainData<Profile>(profile, 1);
    profile.def("__repr__", [](const Profile &self) { return ProfileRepr(*self.calculation); });
}

void BindMode2Result(py::module_ &module)
{
    py::class_<Mode2Result> result(
        module, "Mode2Result",
        R"doc(The parameters a Mode 2 calculation found for the positioning time, with the
Mode 1 profile they give (.profile). Jerks are rounded up to the drive's jerk
resolution. When the calculation failed (ProfileError.result) they are zero,
or those handed to the Mode 1 stage when the drive's limits refused them.)doc");
    AddFigures<Mode2Result>(result, kMode2Figures);
    // Each access makes a new Profile object, so two reads are not the same object, but they share
    // the calculation.
    result.def_property_readonly(
        "profile", [](const Mode2Result &self) { return Profile{self.calculation}; },
        "The Mode 1 profile of these parameters (a Profile).");
    BindPlainData<Mode2Result>(result, 2);
    result.def("__repr__",
               [](const Mode2Result &self) { return Mode2ResultRepr(*self.calculation); });
}

} // namespace

void BindResultObjects(py::module_ &module)
{
    // Creates the type that NewProfileObject allocates from, which has to exist before a result
    // can be made.
    BindProfile(module);
    BindMode2Result(module);
}

py::object WrapCalculation(std::shared_ptr<const Calculation> calculation)
{
    // The mode is read before the pointer is moved away.
    if (calculation->Mode() == 2)
        return py::cast(Mode2Result{std::move(calculation)});
    return NewProfileObject(Profile{std::move(calculation)});
}

void RaiseUnlessSucceeded(const std::shared_ptr<const Calculation> &calculation)
{
    if (calculation->Succeeded())
        return;
    const ProfileCalculator &calculator = calculation->Calculator();
    // The failed calculation is wrapped like a successful one and travels with the exception, so a
    // script can still examine it.
    RaiseProfileError(py::str(Cp1252ToUtf8(calculator.ErrorText)), calculator.FailureCode,
                      WrapCalculation(calculation));
}

py::object Restore(const py::handle &state, const std::string &kind)
{
    // Handled first because a coordination has a state of its own kind, which CalculationFromState
    // below is not meant to read.
    if (kind == "Coordination")
        return RestoredCoordination(CoordinationFromState(state));
    std::shared_ptr<const Calculation> calculation = CalculationFromState(state);
    // A Mode2Result needs a Mode 2 calculation. With a state of another mode neither branch
    // matches, and the ValueError at the end is raised.
    if (kind == "Mode2Result" && calculation->Mode() == 2)
        return py::cast(Mode2Result{std::move(calculation)});
    // Takes any mode, since the profile of a Mode2Result is a Profile that holds a Mode 2
    // calculation.
    if (kind == "Profile")
        return NewProfileObject(Profile{std::move(calculation)});
    throw py::value_error("not a state of a kurvex result: " + kind + " of another kind");
}

std::shared_ptr<const Calculation> CalculationOf(const py::handle &result)
{
    // Profile is not registered with pybind11, so it is recognized through ProfileIn, while
    // Mode2Result goes through isinstance. The pointer returned is a further share, so the
    // calculation outlives the Python object if need be.
    if (const Profile *profile = ProfileIn(result.ptr()))
        return profile->calculation;
    if (py::isinstance<Mode2Result>(result))
        return result.cast<const Mode2Result &>().calculation;
    return nullptr;
}
