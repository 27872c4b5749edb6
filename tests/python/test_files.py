"""load and export_csv: a parameter file run as the program runs it, and its
CSV export byte for byte as the program writes it."""

import datetime
import pathlib
import warnings

import pytest

import kurvex
from conftest import EXAMPLES, locale_available, same_export


@pytest.mark.parametrize(
    "example, kind", [("mode1.ini", kurvex.Profile), ("mode2.ini", kurvex.Mode2Result)]
)
def test_load_gives_the_result_of_the_mode_the_file_names(example, kind):
    result = kurvex.load(EXAMPLES / example)
    assert isinstance(result, kind)
    profile = result if kind is kurvex.Profile else result.profile
    assert profile.sample_count > 0
    assert profile.distance[-1] == 200


@pytest.mark.parametrize("example", ["mode1.ini", "mode2.ini"])
@pytest.mark.parametrize("decimal_point, locale", [(".", "C.UTF-8"), (",", "de_DE.UTF-8")])
def test_export_of_a_loaded_file_is_the_programs_export(
    program, tmp_path, example, decimal_point, locale
):
    if not locale_available(locale):
        pytest.skip(f"the locale {locale} is not installed")
    day = datetime.date.today()
    ours = tmp_path / "ours.csv"
    kurvex.export_csv(kurvex.load(EXAMPLES / example), ours, decimal_point=decimal_point)
    theirs = program.export(EXAMPLES / example, tmp_path / "theirs.csv", locale)
    assert same_export(ours.read_bytes(), theirs, day)


REFUSED_FILES = [
    ("[input]\nCalcMode=1\n[MODE1]\nWay=0\n", -1, "distance <= 0"),
    ("[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=60\nPeriodOfDec=60\n", 3,
     "period of acc- / decceleration to high"),
    ("[input]\nCalcMode=7\n", 0, "names no calculation mode (CalcMode 1 or 2)"),
]


def refusal_of(tmp_path, content):
    parameters = tmp_path / "refused.ini"
    parameters.write_text(content)
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.load(parameters)
    return parameters, raised.value


@pytest.mark.parametrize("content, code, message", REFUSED_FILES)
def test_a_failed_run_raises_with_the_code_and_message(tmp_path, content, code, message):
    parameters, error = refusal_of(tmp_path, content)
    assert error.code == code
    assert str(error).endswith(message)
    if code == 0:
        assert str(error).startswith(str(parameters))
    result = error.result
    profile = result.profile if isinstance(result, kurvex.Mode2Result) else result
    assert profile.sample_count == 0


@pytest.mark.parametrize("content", [case[0] for case in REFUSED_FILES])
def test_the_result_of_a_failed_run_exports_as_the_program_does(program, tmp_path, content):
    day = datetime.date.today()
    parameters, error = refusal_of(tmp_path, content)
    ours = tmp_path / "ours.csv"
    kurvex.export_csv(error.result, ours)
    theirs = program.export(parameters, tmp_path / "theirs.csv")
    assert same_export(ours.read_bytes(), theirs, day)


def test_load_takes_str_bytes_and_path_like():
    path = EXAMPLES / "mode1.ini"
    figures = {kurvex.load(p).total_time for p in (path, str(path), bytes(path))}
    assert len(figures) == 1


def test_a_file_that_cannot_be_read_raises_os_error_with_the_reason(tmp_path):
    cases = [
        (tmp_path / "missing.ini", "No such file or directory"),
        (tmp_path, "Is a directory"),
    ]
    for path, reason in cases:
        with pytest.raises(OSError) as raised:
            kurvex.load(path)
        assert str(path) in str(raised.value)
        assert reason in str(raised.value)
    with pytest.raises(ValueError):
        kurvex.load("example\0.ini")
    with pytest.raises(TypeError):
        kurvex.load(7)


def test_an_export_that_cannot_be_written_raises_os_error_with_the_reason(tmp_path):
    result = kurvex.load(EXAMPLES / "mode1.ini")
    target = tmp_path / "no such folder" / "out.csv"
    with pytest.raises(OSError) as raised:
        kurvex.export_csv(result, target)
    assert "No such file or directory" in str(raised.value)
    assert not target.parent.exists()
    read_only = tmp_path / "kept.csv"
    read_only.write_bytes(b"kept")
    read_only.chmod(0o444)
    with pytest.raises(OSError, match="read-only"):
        kurvex.export_csv(result, read_only)
    assert read_only.read_bytes() == b"kept"


def test_messages_quote_names_with_control_characters_or_odd_bytes(tmp_path):
    folder = str(tmp_path)
    no_mode = tmp_path / "a\nb.ini"
    no_mode.write_text("[input]\nCalcMode=7\n")
    with pytest.raises(kurvex.ProfileError) as no_mode_error:
        kurvex.load(no_mode)
    assert str(no_mode_error.value) == (
        f"'{folder}/a'$'\\n''b.ini' names no calculation mode (CalcMode 1 or 2)"
    )
    with pytest.raises(OSError) as unreadable:
        kurvex.load(bytes(tmp_path) + b"/m\xff\x1b.ini")
    assert str(unreadable.value) == (
        f"cannot read '{folder}/m'$'\\377\\033''.ini': No such file or directory"
    )
    with pytest.raises(OSError) as unwritable:
        kurvex.export_csv(kurvex.load(EXAMPLES / "mode1.ini"), tmp_path / "no\rfolder" / "o.csv")
    assert str(unwritable.value) == (
        f"cannot write '{folder}/no'$'\\r''folder/o.csv': No such file or directory"
    )


def test_export_refuses_what_it_cannot_write(tmp_path):
    loaded = kurvex.load(EXAMPLES / "mode1.ini")
    out = tmp_path / "out.csv"
    with pytest.raises(ValueError, match="kurvex.load"):
        kurvex.export_csv(kurvex.mode1(200, 1000, 40000, 40000, 1e6, 1e6), out)
    with pytest.raises(TypeError):
        kurvex.export_csv("mode1.ini", out)
    for bad in ("", ",,", "\u20ac\u20ac", "\u4e00"):
        with pytest.raises(ValueError, match="decimal_point"):
            kurvex.export_csv(loaded, out, decimal_point=bad)
    assert not out.exists()


# Each would break the file: a field or line split inside a number, a quote
# opened, a number that no longer reads as one, or a character the code page
# cannot hold (it would be written as "?").
@pytest.mark.parametrize(
    "bad",
    [";", "\n", "\r", '"', "\x00", "\x01", "\x7f", " ", "\t", "0", "7", "-", "+", "e", "E",
     "'", "\u20ac", "\u066b", "\U0001f4a5", "\ud800"],
)
def test_export_refuses_a_decimal_point_that_would_break_the_file(tmp_path, bad):
    out = tmp_path / "out.csv"
    allowed = '".", "," or U+00B7 (middle dot)'
    with pytest.raises(ValueError) as raised:
        kurvex.export_csv(kurvex.load(EXAMPLES / "mode1.ini"), out, decimal_point=bad)
    assert str(raised.value) == f"decimal_point must be {allowed}, not {bad!r}"
    assert not out.exists()


@pytest.mark.parametrize(
    "point, byte", [(".", b"."), (",", b","), ("\u00b7", b"\xb7")]
)
def test_export_writes_the_decimal_point_in_the_code_page(tmp_path, point, byte):
    # The middle dot is one byte (0xB7) of Windows-1252.
    out = tmp_path / "out.csv"
    kurvex.export_csv(kurvex.load(EXAMPLES / "mode1.ini"), out, decimal_point=point)
    written = out.read_bytes()
    assert b"distance;200" + byte + b"000000;units;" in written
    assert b"\r\nTime div [ms];0" + byte + b"250\r\n" in written


def _itself(parameters):
    return parameters


def _relative_name(parameters):
    return pathlib.Path(parameters.name)


def _symbolic_link(parameters):
    link = parameters.with_name("link.csv")
    link.symlink_to(parameters)
    return link


def _hard_link(parameters):
    link = parameters.with_name("hard.csv")
    link.hardlink_to(parameters)
    return link


def _dangling_link_after_removal(parameters):
    parameters.unlink()
    return _symbolic_link(parameters)


def _file_saved_over_it(parameters):
    # As an editor saves: a new file renamed over the old name.
    fresh = parameters.with_name("fresh.tmp")
    fresh.write_bytes(parameters.read_bytes())
    fresh.replace(parameters)
    return parameters


@pytest.mark.parametrize(
    "target_of",
    [
        _itself,
        _relative_name,
        _symbolic_link,
        _hard_link,
        _dangling_link_after_removal,
        _file_saved_over_it,
    ],
    ids=lambda function: function.__name__.strip("_"),
)
def test_export_never_writes_over_the_parameter_file_it_was_loaded_from(
    tmp_path, monkeypatch, target_of
):
    content = (EXAMPLES / "mode1.ini").read_bytes()
    parameters = tmp_path / "p.ini"
    parameters.write_bytes(content)
    monkeypatch.chdir(tmp_path)
    result = kurvex.load("p.ini")
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    target = target_of(parameters)
    before = sorted(path.name for path in tmp_path.iterdir())
    # A working folder changed since the load must not make the name another file.
    monkeypatch.chdir(tmp_path if not target.is_absolute() else elsewhere)
    with pytest.raises(ValueError, match="would overwrite the parameter file p.ini"):
        kurvex.export_csv(result, target)
    assert sorted(path.name for path in tmp_path.iterdir()) == before
    if parameters.exists():
        assert parameters.read_bytes() == content


def test_export_of_a_failed_run_never_writes_over_its_parameter_file(tmp_path):
    parameters, error = refusal_of(tmp_path, REFUSED_FILES[0][0])
    with pytest.raises(ValueError, match="nothing written"):
        kurvex.export_csv(error.result, parameters)
    assert parameters.read_text() == REFUSED_FILES[0][0]


def test_export_beside_the_parameter_file_after_a_change_of_folder(tmp_path, monkeypatch):
    # The same relative name in another folder is another file.
    (tmp_path / "p.ini").write_bytes((EXAMPLES / "mode1.ini").read_bytes())
    monkeypatch.chdir(tmp_path)
    result = kurvex.load("p.ini")
    other = tmp_path / "other"
    other.mkdir()
    monkeypatch.chdir(other)
    kurvex.export_csv(result, "p.ini")
    assert (other / "p.ini").read_bytes().startswith(b"J6 Kurvex Export V ")
    assert (tmp_path / "p.ini").read_bytes() == (EXAMPLES / "mode1.ini").read_bytes()


def test_values_that_are_not_wholly_numbers_warn_once_per_key(tmp_path):
    parameters = tmp_path / "typo.ini"
    parameters.write_text("[input]\nCalcMode=1\n[MODE1]\nWay=2,5\nVelocity=1000\n"
                          "Acceleration=40000\nDecceleration=40000\nAccJerk=1e6 \nDecJerk=1e6x\n")
    with pytest.warns(kurvex.ParameterWarning) as caught:
        profile = kurvex.load(parameters)
    assert [str(w.message) for w in caught] == [
        f"{parameters}: [MODE1] Way=2,5 reads as 2 (not wholly a number)",
        f"{parameters}: [MODE1] DecJerk=1e6x reads as 1000000 (not wholly a number)",
    ]
    # Said where the script called load.
    assert all(w.filename == __file__ for w in caught)
    assert issubclass(kurvex.ParameterWarning, UserWarning)
    assert profile.to_dict()["inputs"]["distance"] == 2


def test_a_refused_file_warns_before_it_raises(tmp_path):
    parameters = tmp_path / "fast.ini"
    parameters.write_text("[input]\nCalcMode=1\n[MODE1]\nVelocity=fast\n")
    with pytest.warns(kurvex.ParameterWarning, match=r"Velocity=fast reads as 0"):
        with pytest.raises(kurvex.ProfileError, match="velocity <= 0"):
            kurvex.load(parameters)


def test_a_file_of_numbers_warns_of_nothing_and_filters_apply(tmp_path):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        kurvex.load(EXAMPLES / "mode1.ini")
        kurvex.load(EXAMPLES / "mode2.ini")
    parameters = tmp_path / "mode.ini"
    parameters.write_text("[input]\nCalcMode=1.5\n")
    with warnings.catch_warnings():
        warnings.simplefilter("error", kurvex.ParameterWarning)
        with pytest.raises(kurvex.ParameterWarning, match=r"\[input\] CalcMode=1.5 reads as 1"):
            kurvex.load(parameters)
    # Loaded again and again, a file's warning is shown once.
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("default")
        for _ in range(3):
            kurvex.load(parameters)
    assert len(caught) == 1
