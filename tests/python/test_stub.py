"""The package's type stub names what the package has, with the same
parameters and defaults, and everything carries a docstring."""

import ast
import inspect
import pathlib

import pytest

import kurvex

STUB = pathlib.Path(kurvex.__file__).with_name("__init__.pyi")


def stub_tree():
    return ast.parse(STUB.read_text())


def public(names):
    return {n for n in names if not n.startswith("_")}


def stub_functions():
    return {n.name: n for n in stub_tree().body if isinstance(n, ast.FunctionDef)}


def overloads(body, name):
    """Every definition of name in body: one, or each overload."""
    return [n for n in body if isinstance(n, ast.FunctionDef) and n.name == name]


def stub_classes():
    return {n.name: n for n in stub_tree().body if isinstance(n, ast.ClassDef)}


def test_the_stub_names_every_public_name_of_the_module():
    assert STUB.is_file()
    assert public(stub_functions()) | public(stub_classes()) == set(kurvex.__all__)
    assert set(kurvex.__all__) == public(dir(kurvex)) - {"__version__"}


def test_the_package_is_marked_as_typed_for_type_checkers():
    assert pathlib.Path(kurvex.__file__).with_name("py.typed").is_file()


@pytest.mark.parametrize("name", ["Profile", "Mode2Result", "Coordination"])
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


def all_overloads_together(definitions):
    """The parameters of one function or of all its overloads, in order, each
    once: an overload may leave out what another takes."""
    seen = []
    for definition in definitions:
        for parameter in stub_parameters(definition):
            if parameter[0] not in [p[0] for p in seen]:
                seen.append(parameter)
    return seen


@pytest.mark.parametrize("name", ["mode1", "mode2", "load", "export_csv", "coordinate"])
def test_the_stub_has_the_modules_parameters_and_defaults(name):
    # Together the overloads take every parameter, with the module's default.
    stub = all_overloads_together(overloads(stub_tree().body, name))
    defaults = {name: default for name, _, default in module_parameters(getattr(kurvex, name))}
    assert {name: default for name, _, default in stub} == defaults


def test_mode1s_older_name_way_is_an_overload_of_its_own():
    first, second = overloads(stub_tree().body, "mode1")
    assert [p[0] for p in stub_parameters(first)][0] == "distance"
    assert "way" not in [p[0] for p in stub_parameters(first)]
    assert ("way", True, None) in stub_parameters(second)
    assert "distance" not in [p[0] for p in stub_parameters(second)]


@pytest.mark.parametrize(
    "cls, name",
    [
        ("Profile", "at"),
        ("Profile", "time_at"),
        ("Profile", "sample"),
        ("Profile", "to_dict"),
        ("Mode2Result", "to_dict"),
        ("Coordination", "to_dict"),
    ],
)
def test_the_stub_has_the_methods_parameters_and_defaults(cls, name):
    method = getattr(getattr(kurvex, cls), name)
    for definition in overloads(stub_classes()[cls].body, name):
        assert stub_parameters(definition) == module_parameters(method)


def documented_objects():
    objects = [kurvex, kurvex.ProfileError, kurvex.ParameterWarning]
    objects += [getattr(kurvex, n) for n in ("mode1", "mode2", "load", "export_csv", "coordinate")]
    classes = (kurvex.Profile, kurvex.Mode2Result, kurvex.Coordination, kurvex.State,
               kurvex.Segment, kurvex.Samples, kurvex.Mode1Inputs)
    for cls in classes:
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
