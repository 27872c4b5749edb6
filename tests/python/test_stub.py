"""The type stub beside the module names what the module has, with the same
parameters and defaults, and everything carries a docstring."""

import ast
import pathlib
import re

import pytest

import kurvex

STUB = pathlib.Path(kurvex.__file__).with_name("kurvex.pyi")


def stub_tree():
    return ast.parse(STUB.read_text())


def public(names):
    return {n for n in names if not n.startswith("_")}


def stub_functions():
    return {n.name: n for n in stub_tree().body if isinstance(n, ast.FunctionDef)}


def stub_classes():
    return {n.name: n for n in stub_tree().body if isinstance(n, ast.ClassDef)}


def test_the_stub_names_every_public_name_of_the_module():
    assert STUB.is_file()
    assert public(stub_functions()) | public(stub_classes()) == public(dir(kurvex)) - {
        "__version__"
    }


@pytest.mark.parametrize("name", ["Profile", "Mode2Result"])
def test_the_stub_names_every_attribute_of_the_classes(name):
    members = {n.name for n in stub_classes()[name].body if isinstance(n, ast.FunctionDef)}
    assert members == public(dir(getattr(kurvex, name)))


@pytest.mark.parametrize("name", ["mode1", "mode2", "load", "export_csv"])
def test_the_stub_has_the_modules_parameters_and_defaults(name):
    # pybind11 writes the signature as the docstring's first line.
    signature = getattr(kurvex, name).__doc__.splitlines()[0]
    parameters = re.findall(r"(\w+): [\w.]+(?: = ([^,)]+))?", signature)
    stub = stub_functions()[name].args
    defaults = [None] * (len(stub.args) - len(stub.defaults)) + stub.defaults
    assert [a.arg for a in stub.args] == [p for p, _ in parameters]
    for (parameter, default), stub_default in zip(parameters, defaults):
        expected = None if stub_default is None else repr(ast.literal_eval(stub_default))
        assert (default or None) == expected, parameter


def test_every_function_and_attribute_has_a_docstring():
    objects = [kurvex, kurvex.ProfileError]
    objects += [getattr(kurvex, n) for n in ("mode1", "mode2", "load", "export_csv")]
    for cls in (kurvex.Profile, kurvex.Mode2Result):
        objects += [cls] + [getattr(cls, n) for n in public(dir(cls))]
    for obj in objects:
        assert obj.__doc__ and len(obj.__doc__.strip()) > 10, obj
