/*
 * Turns a calculation into nested Python dicts and lists. ResultDict writes the four leading keys,
 * then FiguresOf chooses the figures for the view, and these write themselves through DictWriter
 * into the same dict. DictWriter keeps a stack of open containers: a begin pushes one, an end pops
 * it, and values go to the top one, so begins and ends must pair.
 */
#include "result_dict.h"

#include "run/result_figures.h"
#include "text/cp1252.h"

#include <vector>

namespace py = pybind11;

namespace {

// Builds Python dicts and lists of what the core writes.
class DictWriter final : public ResultWriter
{
  public:
    // The root stays at the bottom of the stack and refers to the caller's dict, so what is
    // written appears there directly.
    explicit DictWriter(py::dict &root) : open{root} {}

    void Number(const char *name, std::optional<double> value) override { Add(name, Value(value)); }
    void Integer(const char *name, std::optional<int> value) override { Add(name, Value(value)); }
    void Text(const char *name, const std::optional<std::string> &utf8) override
    {
        Add(name, Value(utf8));
    }
    void Null(const char *name) override { Add(name, py::none()); }
    // Add returns the very dict it attached, so later entries fill it in place. A group "a"
    // holding the number "b" of 1.5 gives {"a": {"b": 1.5}}.
    void BeginGroup(const char *name) override { open.push_back(Add(name, py::dict())); }
    void EndGroup() override { open.pop_back(); }
    void BeginList(const char *name) override { open.push_back(Add(name, py::list())); }
    void EndList() override { open.pop_back(); }

  private:
    // An empty optional becomes None, so the key is still present.
    template <typename T> static py::object Value(const std::optional<T> &value)
    {
        return value ? py::cast(*value) : py::none();
    }

    // Adds value under name to the innermost open dict, or to the end of the
    // innermost open list when name is null.
    py::object Add(const char *name, py::object value)
    {
        const py::object &container = open.back();
        if (name)
            container[name] = value;
        else
            container.cast<py::list>().append(value);
        return value;
    }

    std::vector<py::object> open;
};

ResultFigures FiguresOf(const Calculation &calculation, int view)
{
    const ProfileCalculator &c = calculation.Calculator();
    if (calculation.Mode() == 0)
        return {};
    ResultFigures figures = ResultFiguresOf(c, view);
    // The Mode 1 values of a Mode 2 calculation are those it found, if any.
    if (view == 1 && calculation.Mode() == 2 && c.Mode2ParametersFound == 0)
        figures.inputs.reset();
    figures.withSegments = true;
    if (const ExactProfile *exact = calculation.Exact())
        figures.segments = exact->Segments();
    return figures;
}

} // namespace

py::dict ResultDict(const Calculation &calculation, int view)
{
    const ProfileCalculator &c = calculation.Calculator();
    const bool ok = calculation.Succeeded();
    const bool hasMode = calculation.Mode() != 0;
    py::dict data;
    // This is the view, not the calculation's own mode: the Profile of a Mode 2 calculation says
    // 1. It is None when the calculation has no mode.
    data["mode"] = hasMode ? py::object(py::int_(view)) : py::none();
    data["ok"] = ok;
    // The calculator's text is in code page 1252 and needs converting, because py::str expects
    // UTF-8.
    const std::string error = hasMode ? Cp1252ToUtf8(c.ErrorText) : NamesNoCalculationMode;
    data["error"] = ok ? py::none() : py::object(py::str(error));
    data["code"] = ok ? py::none() : py::object(py::int_(c.FailureCode));
    DictWriter writer(data);
    FiguresOf(calculation, view).Write(writer);
    return data;
}
