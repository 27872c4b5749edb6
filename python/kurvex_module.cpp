// The module kurvex: calculations of the Qt-free core for Python scripts.
// Every calculation runs on its own calculator with the GIL released, so
// threads calculate in parallel.

#include "calculation.h"
#include "profile_error.h"
#include "result_objects.h"

#include "files/file_writer.h"
#include "run/export_stamp.h"
#include "run/parameter_file_run.h"
#include "text/cp1252.h"
#include "text/decimal_separator.h"
#include "text/message_text.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// Raises type with message as it is: a text that holds a file name's
// undecodable bytes as surrogate escapes cannot pass through UTF-8.
[[noreturn]] void Raise(PyObject *type, const py::str &message)
{
    PyErr_SetObject(type, message.ptr());
    throw py::error_already_set();
}

// The file system's bytes of a path given as str, bytes or os.PathLike.
std::string FileSystemPath(const py::handle &path)
{
    const std::string bytes = py::module_::import("os").attr("fsencode")(path).cast<std::string>();
    if (bytes.find('\0') != std::string::npos)
        throw py::value_error("path contains a null byte");
    return bytes;
}

// A message's bytes as text, as Python decodes file names (undecodable bytes as
// surrogate escapes): the names in it are quoted, but a system's reason may
// come in the locale's encoding.
py::str FileSystemText(const std::string &bytes)
{
    PyObject *text =
        PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
    if (!text)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

// ProfileError with the calculator's message and code, unless it succeeded.
void RaiseUnlessSucceeded(const std::shared_ptr<const Calculation> &calculation)
{
    if (calculation->Succeeded())
        return;
    const ProfileCalculator &calculator = calculation->Calculator();
    RaiseProfileError(py::str(Cp1252ToUtf8(calculator.ErrorText)), calculator.FailureCode,
                      WrapCalculation(calculation));
}

Profile Mode1(double way, double velocity, double acceleration, double deceleration, double accJerk,
              double decJerk, double unitsPerRevolution)
{
    std::shared_ptr<const Calculation> calculation;
    {
        py::gil_scoped_release release;
        calculation = Calculation::FromMode1(
            {way, velocity, acceleration, deceleration, accJerk, decJerk, unitsPerRevolution});
    }
    RaiseUnlessSucceeded(calculation);
    return Profile{std::move(calculation)};
}

Mode2Result Mode2(double posTime, double distance, double maxVelocity, double maxAcceleration,
                  double periodOfAcc, double periodOfDec, double unitsPerRevolution,
                  double wayNumerator, double wayDenominator)
{
    std::shared_ptr<const Calculation> calculation;
    {
        py::gil_scoped_release release;
        calculation =
            Calculation::FromMode2({posTime, distance, maxVelocity, maxAcceleration, periodOfAcc,
                                    periodOfDec, unitsPerRevolution, wayNumerator, wayDenominator});
    }
    RaiseUnlessSucceeded(calculation);
    return Mode2Result{std::move(calculation)};
}

py::object Load(const py::object &path)
{
    const std::string file = FileSystemPath(path);
    std::optional<std::string> problem;
    std::shared_ptr<const Calculation> calculation;
    {
        py::gil_scoped_release release;
        problem = ParameterFileProblem(file);
        if (!problem)
            calculation = Calculation::FromParameterFile(file);
    }
    if (problem)
        Raise(PyExc_OSError, FileSystemText("cannot read " + QuotedName(file) + ": " + *problem));
    if (calculation->Mode() == 0) {
        RaiseProfileError(py::str(QuotedName(file) + " " + NamesNoCalculationMode), 0,
                          WrapCalculation(calculation));
    }
    RaiseUnlessSucceeded(calculation);
    return WrapCalculation(std::move(calculation));
}

// The export's decimal separator: one of the characters an export may hold.
char DecimalSeparator(const py::str &text)
{
    const std::optional<char> separator =
        py::len(text) == 1
            ? DecimalSeparatorOf(static_cast<char32_t>(PyUnicode_ReadChar(text.ptr(), 0)))
            : std::nullopt;
    if (!separator)
        throw py::value_error(std::string("decimal_point must be ") + AllowedDecimalSeparators +
                              ", not " + py::repr(text).cast<std::string>());
    return *separator;
}

void ExportCsv(const py::object &result, const py::object &path, const py::str &decimalPoint)
{
    const std::shared_ptr<const Calculation> calculation = CalculationOf(result);
    if (!calculation)
        throw py::type_error("export_csv needs a kurvex.Profile or kurvex.Mode2Result, not " +
                             py::str(py::type::of(result).attr("__name__")).cast<std::string>());
    const ParameterFileRun *run = calculation->FileRun();
    if (!run)
        throw py::value_error("export_csv needs a result of kurvex.load: the export holds the "
                              "parameter table, which only a parameter file run has");
    const char separator = DecimalSeparator(decimalPoint);
    const std::string file = FileSystemPath(path);
    std::optional<std::string> refusal;
    FileWriteResult written;
    {
        py::gil_scoped_release release;
        refusal = calculation->ExportRefusal(file);
        if (!refusal)
            written = WriteWholeFile(file, run->FormatExport(TodaysExportStamp(separator)));
    }
    if (refusal)
        Raise(PyExc_ValueError, FileSystemText(*refusal + "; nothing written"));
    if (!written.ok)
        Raise(PyExc_OSError, FileSystemText(written.error));
}

constexpr const char *kModuleDoc =
    R"doc(Jerk-limited motion profiles of the J6 Kurvex calculator for scripts.

Units: lengths in the user's units, velocities in units/s, accelerations in
units/s², jerks in units/s³, times in s; the positioning time of Mode 2 in ms
and its phase shares in percent of it.

mode1() and mode2() calculate the values as given; load() runs a parameter
file as the program's unattended run does, and export_csv() writes the
program's CSV export of its result. A refused calculation raises ProfileError.
)doc";

constexpr const char *kMode1Doc =
    R"doc(Mode 1: the seven-segment jerk-limited move from rest to rest.

way: distance of the move, units. velocity: velocity to reach, units/s.
acceleration, deceleration: units/s², both positive. acc_jerk, dec_jerk:
units/s³. units_per_revolution: units/rev, scales the drive's limits.
The values are used as given (no rounding of the program's table).

Returns a Profile. Raises ProfileError (a ValueError) when the inputs are not
positive, not finite or outside the drive's limits; TypeError for values that
are not numbers.
)doc";

constexpr const char *kMode2Doc =
    R"doc(Mode 2: the velocity, accelerations and jerks that move distance units in
pos_time, and the Mode 1 profile they give.

pos_time: positioning time, ms. distance: units. max_velocity: units/s.
max_acceleration: units/s², bounds acceleration and deceleration.
period_of_acc, period_of_dec: shares of pos_time spent accelerating and
decelerating, percent; 0 = not given (the other phase takes the rest, or half
each). units_per_revolution: units/rev, scales the drive's limits.
way_numerator / way_denominator: travel distance per revolution, which sets
the jerk limit (defaults: the program's start values).

Returns a Mode2Result. Raises ProfileError (a ValueError) when the move cannot
be made in pos_time (the message tells the smallest time or the acceleration
needed) or the drive's limits refuse the parameters; TypeError for values that
are not numbers.
)doc";

constexpr const char *kLoadDoc =
    R"doc(Runs a parameter file (INI; path as str, bytes or os.PathLike) exactly as the
program's unattended run does: the mode its [input] CalcMode names, with the
values passed through the program's table and its rounding of whole-number
rows, so the numbers are those of the program's export.

Returns a Profile (CalcMode 1) or a Mode2Result (CalcMode 2). Raises OSError
with the reason when the file cannot be read, and ProfileError when the
calculation fails or the file names no mode; its .result is then what the
program's table shows, for export_csv.
)doc";

constexpr const char *kExportDoc =
    R"doc(Writes the program's CSV export of a result of load() (or of the .result of its
ProfileError) to path: the parameter table and the sampled profile, dated
today, with decimal_point in every number: ".", "," or "·" (U+00B7, middle dot),
the characters that keep each number one field. Byte for byte the
program's own export of the same parameter file on the same day.

The file is replaced whole or not at all. A path that names the parameter file
the result was loaded from (also through a symbolic or hard link) is refused
with ValueError and nothing is written. Raises OSError with the reason when
it cannot be written, ValueError for a result of mode1() or mode2() (they have
no table) or a bad decimal_point.
)doc";

} // namespace

PYBIND11_MODULE(kurvex, module)
{
    module.doc() = kModuleDoc;
    module.attr("__version__") = ProgramVersionText();
    RegisterProfileError(module);
    BindResultObjects(module);

    module.def("mode1", &Mode1, kMode1Doc, "way"_a, "velocity"_a, "acceleration"_a,
               "deceleration"_a, "acc_jerk"_a, "dec_jerk"_a, "units_per_revolution"_a = 1.0);
    const Calculation::WayFraction start = Calculation::StartWayFraction();
    module.def("mode2", &Mode2, kMode2Doc, "pos_time"_a, "distance"_a, "max_velocity"_a,
               "max_acceleration"_a, "period_of_acc"_a = 0.0, "period_of_dec"_a = 0.0,
               "units_per_revolution"_a = 1.0, "way_numerator"_a = start.numerator,
               "way_denominator"_a = start.denominator);
    module.def("load", &Load, kLoadDoc, "path"_a);
    module.def("export_csv", &ExportCsv, kExportDoc, "result"_a, "path"_a, "decimal_point"_a = ".");
}
