/*
 * Defines the CPython type behind kurvex.Profile and moves Profile values into and out of its
 * instances. CreateProfileType must run before an instance is made, as it sets the type pointer
 * that NewProfileObject allocates from and ProfileIn compares with. The C++ value lies inside the
 * Python object, so it is constructed in place after allocation and destroyed by hand before the
 * memory is freed.
 */
#include "profile_object.h"

#include <structmember.h>

#include <cstddef>
#include <new>

namespace py = pybind11;

namespace {

struct ProfileInstance {
    PyObject_HEAD Profile profile;
    PyObject *weakReferences;
};

PyTypeObject *profileType = nullptr;

void DeallocateProfile(PyObject *self)
{
    auto *instance = reinterpret_cast<ProfileInstance *>(self);
    if (instance->weakReferences)
        PyObject_ClearWeakRefs(self);
    // tp_free gives back memory without running destructors; without this call the instance's
    // share of the calculation would never be released.
    instance->profile.~Profile();
    PyTypeObject *type = Py_TYPE(self);
    type->tp_free(self);
    // An instance of a heap type holds a reference to it.
    Py_DECREF(type);
}

} // namespace

py::handle CreateProfileType(py::module_ &module, const char *doc)
{
    static PyMemberDef members[] = {
        {"__weaklistoffset__", T_PYSSIZET,
         static_cast<Py_ssize_t>(offsetof(ProfileInstance, weakReferences)), READONLY, nullptr},
        {nullptr, 0, 0, 0, nullptr},
    };
    PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void *>(&DeallocateProfile)},
        {Py_tp_doc, const_cast<char *>(doc)},
        {Py_tp_members, members},
        {0, nullptr},
    };
    // Made by the module's functions only, as every result is.
    PyType_Spec spec = {"kurvex.Profile", static_cast<int>(sizeof(ProfileInstance)), 0,
                        Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    PyObject *type = PyType_FromSpec(&spec);
    if (!type)
        throw py::error_already_set();
    // PyModule_AddObject takes over the reference on success only, so the failure branch has to
    // drop it.
    if (PyModule_AddObject(module.ptr(), "Profile", type) != 0) {
        Py_DECREF(type);
        throw py::error_already_set();
    }
    // The module holds the type from here on.
    profileType = reinterpret_cast<PyTypeObject *>(type);
    return type;
}

py::object NewProfileObject(Profile profile)
{
    PyObject *self = profileType->tp_alloc(profileType, 0);
    if (!self)
        throw py::error_already_set();
    new (&reinterpret_cast<ProfileInstance *>(self)->profile) Profile(std::move(profile));
    return py::reinterpret_steal<py::object>(self);
}

const Profile *ProfileIn(PyObject *object)
{
    // Before the type exists no object can be a Profile. The pointer returned points into the
    // object and is valid only as long as that lives.
    if (!profileType || !PyObject_TypeCheck(object, profileType))
        return nullptr;
    return &reinterpret_cast<ProfileInstance *>(object)->profile;
}
