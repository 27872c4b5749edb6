"""The type stub beside the module names what the module has, with the same
parameters and defaults, and everything carries a docstring."""

import ast
import inspect
import pathlib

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
    assert public(members) == public(dir(getattr(kurvex, name)))


def stub_parameters(function):
    """(name, keyword only, default) of each parameter of a stub function;
    defaults as the values they spell, self left out."""
    args = function.args
    positional_defaults = [None] * (len(args.args) - len(args.defaults)) + args.defaults
    parameters = [(a.arg, False, d) for a, d in zip(args.args, positional_defaults)]
    parameters += [(a.arg, True, d) for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    return [
        (name, keyword_only, None if default is None else ast.literal_eval(default))
        for name, keyword_only, default in parameters
        if name != "self"
    ]


def module_parameters(function):
    empty = inspect.Parameter.empty
    return [
        (p.name, p.kind is inspect.Parameter.KEYWORD_ONLY, None if p.default is empty else p.default)
        for p in inspect.signature(function).parameters.values()
        if p.name != "self"
    ]


def stub_method(cls, name):
    return next(
        n for n in stub_classes()[cls].body if isinstance(n, ast.FunctionDef) and n.name == name
    )


@pytest.mark.parametrize("name", ["mode1", "mode2", "load", "export_csv"])
def test_the_stub_has_the_modules_parameters_and_defaults(name):
    assert stub_parameters(stub_functions()[name]) == module_parameters(getattr(kurvex, name))


@pytest.mark.parametrize(
    "cls, name",
    [("Profile", "at"), ("Profile", "sample"), ("Profile", "to_dict"), ("Mode2Result", "to_dict")],
)
def test_the_stub_has_the_methods_parameters_and_defaults(cls, name):
    method = getattr(getattr(kurvex, cls), name)
    assert stub_parameters(stub_method(cls, name)) == module_parameters(method)


def documented_objects():
    objects = [kurvex, kurvex.ProfileError, kurvex.ParameterWarning]
    objects += [getattr(kurvex, n) for n in ("mode1", "mode2", "load", "export_csv")]
    for cls in (kurvex.Profile, kurvex.Mode2Result, kurvex.State, kurvex.Segment, kurvex.Samples):
        objects += [cls] + [getattr(cls, n) for n in public(dir(cls)) - {"count", "index"}]
    return objects


def test_every_function_and_attribute_has_a_docstring():
    for obj in documented_objects():
        assert obj.__doc__ and len(obj.__doc__.strip()) > 10, obj


def test_docstrings_spell_deceleration_as_english_does():
    # The program's table and export keep their own spelling; the module's
    # documentation does not.
    for obj in documented_objects():
        assert "decc" not in obj.__doc__.lower(), obj
    assert "decc" not in STUB.read_text().lower()
