#pragma once

#include <pybind11/pybind11.h>

#include <utility>

// Adds pybind11 functions to a type made with CPython's own API, as
// py::class_ adds them to its classes: methods and read-only properties whose
// first argument is the instance, converted by its type caster.
class NativeClass
{
  public:
    explicit NativeClass(pybind11::handle type) : typeObject(type) {}

    pybind11::handle type() const { return typeObject; }

    template <typename Function, typename... Extra>
    NativeClass &def(const char *name, Function &&function, const Extra &...extra)
    {
        namespace py = pybind11;
        const py::cpp_function method(
            std::forward<Function>(function), py::name(name), py::is_method(typeObject),
            py::sibling(py::getattr(typeObject, name, py::none())), extra...);
        typeObject.attr(name) = method;
        return *this;
    }

    template <typename Getter>
    NativeClass &def_property_readonly(const char *name, Getter &&getter, const char *doc)
    {
        namespace py = pybind11;
        const py::cpp_function get(std::forward<Getter>(getter), py::is_method(typeObject));
        const py::handle property(reinterpret_cast<PyObject *>(&PyProperty_Type));
        typeObject.attr(name) = property(get, py::none(), py::none(), py::str(doc));
        return *this;
    }

  private:
    pybind11::handle typeObject;
};
