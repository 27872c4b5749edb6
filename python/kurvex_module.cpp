// The C++ part of the package kurvex (kurvex._kurvex): calculations of the
// Qt-free core for Python scripts. Every calculation runs on its own
// calculator, so threads may calculate at once; the GIL is released where the
// work is long enough to pay for it (files, coordination, arrays of points).

#include "calculate_functions.h"
#include "calculation.h"
#include "coordination_object.h"
#include "point_arguments.h"
#include "python_layer.h"
#include "result_objects.h"

#include "files/file_writer.h"
#include "run/export_stamp.h"
#include "run/parameter_file_run.h"
#include "run/status_text.h"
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
        Raise(PyExc_OSError, FileSystemText(CannotReadText(QuotedName(file), *problem)));
    for (const ValueWarning &warning : calculation->Calculator().LoadWarnings)
        WarnOfParameter(QuotedName(file) + ": " + warning.Message());
    if (calculation->Mode() == 0) {
        RaiseProfileError(py::str(NoCalculationModeText(QuotedName(file))), 0,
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
        RunFilePlan plan;
        refusal = calculation->ExportRefusal(file, plan);
        FileWriteOptions planned;
        planned.plan = &plan;
        if (!refusal)
            written =
                WriteWholeFile(file, run->FormatExport(TodaysExportStamp(separator)), planned);
    }
    if (refusal)
        Raise(PyExc_ValueError, FileSystemText(*refusal + "; nothing written"));
    if (!written.ok)
        Raise(PyExc_OSError, FileSystemText(written.error));
}

} // namespace

PYBIND11_MODULE(_kurvex, module)
{
    module.attr("__version__") = ProgramVersionText();
    BindPythonLayer(module);
    BindResultObjects(module);
    BindCoordination(module);
    AddCalculateFunctions(module);

    // The private functions under the package's Python layer, which
    // documents them.
    module.def("_load", &Load, "path"_a);
    module.def("_export_csv", &ExportCsv, "result"_a, "path"_a, "decimal_point"_a);
    module.def("_result_from_state", &Restore, "state"_a, "kind"_a);
    module.def("_set_sample_limit", &SetPointLimit, "limit"_a,
               "Sets the most points or samples a call makes (for tests); returns the limit "
               "before.");
}
