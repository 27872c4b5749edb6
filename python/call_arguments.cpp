/*
 * Sorts the arguments of a call into one slot per parameter, checks them and reads them as
 * doubles. Place or PlaceMapping fills the slots first, TakeOlderName then moves a value from an
 * older parameter name to the current one, and after that Require and Number read the result. The
 * slots hold borrowed references, with null meaning not given, so nothing here releases an
 * argument. Refusals of the call go through RaiseTypeError, which sets the Python error and throws
 * it as a C++ exception.
 */
#include "call_arguments.h"

#include <pybind11/pybind11.h>


namespace py = pybind11;

namespace {

// numbers.Real, looked up once; the interpreter keeps the module alive.
PyObject *RealType()
{
    // release() gives up the wrapper's reference without dropping it, so the pointer stays valid
    // for later calls. If the import throws, the static stays uninitialised and the next call
    // tries again.
    static PyObject *const real =
        py::object(py::module_::import("numbers").attr("Real")).release().ptr();
    return real;
}

[[noreturn]] void RaiseTypeError(const std::string &message)
{
    PyErr_SetString(PyExc_TypeError, message.c_str());
    throw py::error_already_set();
}

std::string Quoted(const char *name) { return std::string("'") + name + "'"; }

} // namespace

ParameterNames::ParameterNames(std::vector<const char *> names) : names(std::move(names))
{
    for (const char *name : this->names) {
        PyObject *text = PyUnicode_InternFromString(name);
        if (!text)
            throw py::error_already_set();
        interned.push_back(text);
    }
}

std::size_t ParameterNames::Find(PyObject *name) const
{
    for (std::size_t k = 0; k < interned.size(); ++k) {
        if (interned[k] == name)
            return k;
    }
    // A name equal in text but not the same object, such as a string built at run time, gets past
    // the identity pass and is found here.
    for (std::size_t k = 0; k < interned.size(); ++k) {
        const int equal = PyUnicode_Compare(interned[k], name);
        if (equal == 0)
            return k;
        // PyUnicode_Compare returns -1 both for "less than" and for failure; only a pending Python
        // error tells them apart.
        if (equal == -1 && PyErr_Occurred())
            throw py::error_already_set();
    }
    return interned.size();
}

CallArguments::CallArguments(const char *function, const ParameterNames &names,
                             std::size_t positional)
    : function(function), names(names), positional(positional)
{
}

void CallArguments::Refuse(const std::string &message) const
{
    RaiseTypeError(std::string(function) + " " + message);
}

std::string CallArguments::TypeName(PyObject *value)
{
    return py::str(py::handle(reinterpret_cast<PyObject *>(Py_TYPE(value))).attr("__name__"));
}

std::size_t CallArguments::IndexOf(PyObject *name) const
{
    if (!PyUnicode_Check(name))
        Refuse("keywords must be strings");
    const std::size_t parameter = names.Find(name);
    if (parameter < names.size())
        return parameter;
    // Refuse does not return, so this path needs no return value.
    Refuse("got an unexpected keyword argument " + py::repr(name).cast<std::string>());
}

void CallArguments::Place(PyObject *const *args, std::size_t count, PyObject *keywordNames)
{
    if (count > positional) {
        Refuse("takes at most " + std::to_string(positional) + " positional arguments (" +
               std::to_string(count) + " given)");
    }
    for (std::size_t k = 0; k < count; ++k)
        values[k] = args[k];
    // keywordNames is null when the call has no keywords.
    const std::size_t keywords =
        keywordNames ? static_cast<std::size_t>(PyTuple_GET_SIZE(keywordNames)) : 0;
    for (std::size_t k = 0; k < keywords; ++k) {
        const std::size_t parameter =
            IndexOf(PyTuple_GET_ITEM(keywordNames, static_cast<Py_ssize_t>(k)));
        // Positional arguments are placed first, so this catches a keyword that repeats one of
        // them as well as a repeated keyword.
        if (values[parameter])
            Refuse("got multiple values for argument " + Quoted(names[parameter]));
        // Keyword values follow the positional ones in args: for f(1, 2, x=3) count is 2, and the
        // value of x is args[2].
        values[parameter] = args[count + k];
    }
}

void CallArguments::PlaceMapping(PyObject *mapping)
{
    PyObject *key = nullptr;
    PyObject *value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(mapping, &position, &key, &value))
        values[IndexOf(key)] = value;
}

void CallArguments::TakeOlderName(std::size_t older, std::size_t parameter)
{
    PyObject *value = values[older];
    // The older slot is emptied whatever it held, so later steps see the value under the current
    // name alone.
    values[older] = nullptr;
    if (!value || value == Py_None)
        return;
    // None under the older name has already returned above, but an explicit None under the current
    // name is non-null and counts as given here.
    if (values[parameter])
        Refuse("got both " + Quoted(names[parameter]) + " and its older name " +
               Quoted(names[older]));
    values[parameter] = value;
}

void CallArguments::Require(std::initializer_list<std::size_t> parameters) const
{
    std::string missing;
    std::size_t count = 0;
    for (std::size_t parameter : parameters) {
        if (values[parameter])
            continue;
        // count is still 0 for the first missing name, so it gets no comma; two missing names give
        // "missing required arguments: 'a', 'b'".
        missing += (count++ ? ", " : "") + Quoted(names[parameter]);
    }
    if (count > 0)
        Refuse(std::string("missing required argument") + (count > 1 ? "s" : "") + ": " + missing);
}

bool CallArguments::ToDouble(PyObject *value, double &number, const char *function,
                             const char *name)
{
    if (PyFloat_Check(value)) {
        number = PyFloat_AS_DOUBLE(value);
        return true;
    }
    // Python's bool is a subclass of int, so it must be turned away before the integer check
    // accepts it.
    if (PyBool_Check(value))
        return false;
    const bool integer = PyLong_Check(value);
    const int real = integer ? 1 : PyObject_IsInstance(value, RealType());
    if (real < 0)
        throw py::error_already_set();
    if (!real)
        return false;
    // NumPy's bool is no numbers.Real; a float() of a real number may still
    // overflow (an int or Fraction beyond the double range).
    PyObject *converted = integer ? nullptr : PyNumber_Float(value);
    // A failed conversion yields -1, which is also a legitimate value, so the pending error
    // decides below. An int skips the intermediate float object.
    number = integer ? PyLong_AsDouble(value) : (converted ? PyFloat_AsDouble(converted) : -1);
    Py_XDECREF(converted);
    if (number == -1 && PyErr_Occurred()) {
        if (!PyErr_ExceptionMatches(PyExc_OverflowError))
            throw py::error_already_set();
        // The OverflowError is cleared so that the TypeError naming the argument takes its place.
        PyErr_Clear();
        RaiseTypeError(std::string(function) + " argument " + Quoted(name) +
                       " is too large for a float");
    }
    return true;
}

double CallArguments::Number(std::size_t parameter, double fallback) const
{
    PyObject *value = values[parameter];
    if (!value)
        return fallback;
    double number = 0;
    // Only a missing argument gets the fallback; an explicit None is refused as "not NoneType".
    if (!ToDouble(value, number, function, names[parameter]))
        Refuse("argument " + Quoted(names[parameter]) + " must be a number, not " +
               TypeName(value));
    return number;
}
