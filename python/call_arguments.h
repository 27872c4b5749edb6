#pragma once

#include <Python.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// The arguments of a call read as Python reads a function's parameters, by
// position and by keyword, with Python's own messages for what does not fit,
// and converted to numbers with the module's rule: a real number (int,
// float, NumPy's integers and floats, numbers.Real), never a bool, a text or
// a complex number. Each step raises TypeError in Python (a pybind11
// error_already_set) naming the function and the parameter.
//
// The names of a function's parameters, with each as an interned Python
// string: the keywords of a call mostly are the interned names themselves, so
// they are found by identity before any text is compared. Make it once, with
// the GIL held; the strings live as long as the interpreter.
class ParameterNames
{
  public:
    explicit ParameterNames(std::vector<const char *> names);

    std::size_t size() const { return names.size(); }
    const char *operator[](std::size_t parameter) const { return names[parameter]; }
    // The parameter named, or size() for none.
    std::size_t Find(PyObject *name) const;

  private:
    std::vector<const char *> names;
    std::vector<PyObject *> interned;
};

// Made for calls through the vectorcall protocol: an argument is a borrowed
// reference, valid while the call runs.
class CallArguments
{
  public:
    static constexpr std::size_t MaxParameters = 10;

    // function: how messages name the callee ("mode1()"); names: the
    // parameters (at most MaxParameters), the first positional of them
    // positional-or-keyword, the rest keyword only. Both must outlive this.
    CallArguments(const char *function, const ParameterNames &names, std::size_t positional);

    // Places each argument at its parameter: too many positional arguments,
    // an unknown keyword or a parameter given twice are refused.
    void Place(PyObject *const *args, std::size_t count, PyObject *keywordNames);
    // The same for arguments given as a mapping of names to values.
    void PlaceMapping(PyObject *mapping);

    // The argument of a parameter; null when it was not given.
    PyObject *operator[](std::size_t parameter) const { return values[parameter]; }

    // Takes the argument of a parameter's older name (not given or None: none)
    // for the parameter; refuses the call when both are given.
    void TakeOlderName(std::size_t older, std::size_t parameter);

    // Refuses the call when one of these parameters was not given.
    void Require(std::initializer_list<std::size_t> parameters) const;

    // The parameter's argument as a double, or fallback when not given.
    double Number(std::size_t parameter, double fallback) const;

    // A value as a double under the module's rule, or nothing (no Python
    // error set) when it is not a real number. Raises TypeError when it is one
    // too large for a double.
    static bool ToDouble(PyObject *value, double &number, const char *function, const char *name);

    // The name of a value's type, as Python's messages give it.
    static std::string TypeName(PyObject *value);

  private:
    [[noreturn]] void Refuse(const std::string &message) const;
    std::size_t IndexOf(PyObject *name) const;

    const char *function;
    const ParameterNames &names;
    std::size_t positional;
    std::array<PyObject *, MaxParameters> values{};
};
