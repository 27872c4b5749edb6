#pragma once

#include "calculation.h"

#include <pybind11/pybind11.h>

#include <memory>

// One calculated move as a kurvex.Profile holds it: the shared calculation,
// which its sample arrays keep alive through their base object.
struct Profile {
    std::shared_ptr<const Calculation> calculation;
    const ProfileSeries &Series() const { return calculation->Calculator().ProfileSeries; }
};

// kurvex.Profile is a type of CPython's own rather than a pybind11 class: a
// script makes one per call, and pybind11's bookkeeping of an instance (an
// entry in its registry, the value allocated apart, type lookups by hash)
// costs a tenth of the calculation. Its methods are pybind11 functions all
// the same: the type caster below gives them the Profile of their argument.

// Creates kurvex.Profile with its docstring in module; its methods are added
// with NativeClass. Once per interpreter.
pybind11::handle CreateProfileType(pybind11::module_ &module, const char *doc);

// A new kurvex.Profile holding profile.
pybind11::object NewProfileObject(Profile profile);

// The Profile that object holds; null when it is no kurvex.Profile.
const Profile *ProfileIn(PyObject *object);

namespace pybind11::detail {

template <> class type_caster<Profile>
{
  public:
    PYBIND11_TYPE_CASTER(Profile, const_name("kurvex.Profile"));

    bool load(handle source, bool /*convert*/)
    {
        const Profile *profile = ProfileIn(source.ptr());
        if (!profile)
            return false;
        value = *profile;
        return true;
    }

    static handle cast(Profile profile, return_value_policy /*policy*/, handle /*parent*/)
    {
        return NewProfileObject(std::move(profile)).release();
    }
};

} // namespace pybind11::detail
