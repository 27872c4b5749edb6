"""to_dict, pickling, copies, == and repr of Profile and Mode2Result."""

import copy
import json
import os
import pickle
import subprocess

import pytest

import kurvex
from conftest import EXAMPLES, MODE1_SAMPLE, MODE2_SAMPLE

ARRAYS = ("time", "jerk", "acceleration", "velocity", "distance")
LAYOUT = [
    "mode", "ok", "error", "code", "inputs", "remark", "times", "peaks", "sample_step",
    "sample_count", "drive_limits",
]


def refused(call):
    with pytest.raises(kurvex.ProfileError) as raised:
        call()
    return raised.value.result


def results():
    """Results of every kind: calculated and refused, of both modes and of
    parameter files, and the profile of a Mode 2 result."""
    mode2 = kurvex.mode2(**MODE2_SAMPLE)
    return {
        "mode1": kurvex.mode1(**MODE1_SAMPLE),
        "mode2": mode2,
        "mode2 profile": mode2.profile,
        "mode1 file": kurvex.load(EXAMPLES / "mode1.ini"),
        "mode2 file": kurvex.load(EXAMPLES / "mode2.ini"),
        "refused by a limit": refused(lambda: kurvex.mode1(**dict(MODE1_SAMPLE, velocity=3e3))),
        "refused input": refused(lambda: kurvex.mode1(**dict(MODE1_SAMPLE, distance=0.0))),
        "refused in mode 2": refused(
            lambda: kurvex.mode2(**dict(MODE2_SAMPLE, period_of_acc=60.0, period_of_dec=60.0))
        ),
        "mode 2 refused by a limit": refused(
            lambda: kurvex.mode2(**dict(MODE2_SAMPLE, units_per_revolution=0.001))
        ),
        "not finite": refused(lambda: kurvex.mode1(**dict(MODE1_SAMPLE, acc_jerk=float("nan")))),
    }


RESULTS = results()


@pytest.fixture(params=sorted(RESULTS))
def result(request):
    return RESULTS[request.param]


def test_to_dict_is_plain_data_that_json_carries(result):
    for arrays in (False, True):
        data = result.to_dict(arrays=arrays)
        text = json.dumps(data, allow_nan=False)
        assert json.loads(text) == data
    assert list(result.to_dict())[: len(LAYOUT)] == LAYOUT


def test_to_dict_tells_the_outcome_and_leaves_what_was_not_found_none():
    calculated = RESULTS["mode1"].to_dict()
    assert (calculated["ok"], calculated["error"], calculated["code"]) == (True, None, None)
    assert len(calculated["segments"]) == 7
    limit = RESULTS["refused by a limit"].to_dict()
    assert (limit["ok"], limit["code"]) == (False, -11)
    assert limit["error"] == "velocity 3000 > 2000.00 (J6 - Limit)"
    assert limit["times"] is limit["peaks"] is limit["sample_count"] is limit["segments"] is None
    assert limit["drive_limits"]["velocity_max"] == 2000
    # Refused before the drive's limits were worked out: none of them.
    assert RESULTS["refused input"].to_dict()["drive_limits"] is None
    mode2 = RESULTS["refused in mode 2"].to_dict()
    assert mode2["mode2"] is None and mode2["drive_limits"] is None and mode2["code"] == 3
    # Mode 2 found its parameters; the drive's limits refused them.
    found = RESULTS["mode 2 refused by a limit"].to_dict()
    assert found["mode2"]["velocity"] == 20 and found["drive_limits"]["velocity_max"] == 2
    assert found["times"] is None
    # An input that is not a number is no number in the data either.
    assert RESULTS["not finite"].to_dict()["inputs"]["acc_jerk"] is None


def test_the_inputs_name_each_jerk_and_calculate_the_same_move_again():
    p = kurvex.mode1(**dict(MODE1_SAMPLE, dec_jerk=5e5))
    inputs = p.to_dict()["inputs"]
    assert (inputs["acc_jerk"], inputs["dec_jerk"]) == (1e6, 5e5)
    assert kurvex.mode1(**inputs) == p


def test_the_inputs_calculate_the_same_result_again():
    for name, calculate in (("mode1", kurvex.mode1), ("mode2", kurvex.mode2)):
        result = RESULTS[name]
        assert calculate(**result.to_dict()["inputs"]) == result
    # A file's inputs are those its table holds: the same move again.
    loaded = RESULTS["mode1 file"]
    again = kurvex.mode1(**loaded.to_dict()["inputs"])
    assert again.to_dict()["times"] == loaded.to_dict()["times"]
    profile = RESULTS["mode2 profile"]
    assert kurvex.mode1(**profile.to_dict()["inputs"]).total_time == profile.total_time


def test_to_dict_gives_the_arrays_as_lists_when_asked_for():
    for result in (RESULTS["mode1"], RESULTS["mode2"]):
        profile = result if isinstance(result, kurvex.Profile) else result.profile
        samples = result.to_dict(arrays=True)["samples"]
        assert list(samples) == list(ARRAYS)
        for name in ARRAYS:
            assert samples[name] == getattr(profile, name).tolist()
        assert "samples" not in result.to_dict()
    assert RESULTS["refused by a limit"].to_dict(arrays=True)["samples"]["time"] == []


def test_to_dict_has_the_batch_tools_layout_and_numbers(tmp_path):
    program = os.environ.get("J6_KURVEX_BATCH_PROGRAM")
    if not program:
        pytest.skip("the batch tool's path is not given")
    for example in ("mode1.ini", "mode2.ini"):
        line = subprocess.run(
            [program, "--json", "-o", str(tmp_path), str(EXAMPLES / example)],
            capture_output=True, check=True,
        ).stdout
        batch = json.loads(line)
        module = kurvex.load(EXAMPLES / example).to_dict()
        shared = [k for k in batch if k in module and k not in ("ok", "error")]
        assert shared == [k for k in LAYOUT if k not in ("ok", "error", "code")] + (
            ["mode2"] if example == "mode2.ini" else []
        )
        for key in shared:
            assert batch[key] == module[key], key


def test_pickling_makes_the_same_result(result):
    again = pickle.loads(pickle.dumps(result))
    assert type(again) is type(result)
    assert again == result
    assert again.to_dict(arrays=True) == result.to_dict(arrays=True)
    assert repr(again) == repr(result)


def test_a_pickled_file_result_needs_no_file_and_exports_the_same(tmp_path):
    parameters = tmp_path / "move.ini"
    parameters.write_bytes((EXAMPLES / "mode2.ini").read_bytes())
    loaded = kurvex.load(parameters)
    pickled = pickle.dumps(loaded)
    parameters.unlink()
    again = pickle.loads(pickled)
    assert again == loaded
    kurvex.export_csv(loaded, tmp_path / "first.csv")
    kurvex.export_csv(again, tmp_path / "second.csv")
    assert (tmp_path / "first.csv").read_bytes() == (tmp_path / "second.csv").read_bytes()


def test_profile_error_pickles_with_its_code_and_result():
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode1(**dict(MODE1_SAMPLE, velocity=3000.0))
    again = pickle.loads(pickle.dumps(raised.value))
    assert (str(again), again.code) == (str(raised.value), -11)
    assert again.result == raised.value.result


def test_a_mode2_result_with_unequal_shares_pickles_to_an_equal_one():
    r = kurvex.mode2(**dict(MODE2_SAMPLE, period_of_acc=4.0, period_of_dec=7.0))
    assert r.profile.acc_time != r.profile.dec_time
    assert pickle.loads(pickle.dumps(r)) == r


GOOD_FILE = ("file", b"move.ini", 1, (200.0, 1000.0, 40000.0, 40000.0, 1e6, 1e6, 1.0), b"ok")


@pytest.mark.parametrize(
    "state, kind, reason",
    [
        ((), "Profile", "it does not begin with its kind"),
        ("mode1", "Profile", "a tuple is wanted, not str"),
        (("mode1", (1.0, 2.0)), "Profile", "2 items where 7 are wanted"),
        (("mode1", (200,) * 7), "Profile", "its inputs are not floats"),
        (("mode1", "abcdefg"), "Profile", "a tuple is wanted, not str"),
        (("other", ()), "Profile", "unknown kind 'other'"),
        (GOOD_FILE[:1] + ("move.ini",) + GOOD_FILE[2:], "Profile", "its path is not bytes"),
        (GOOD_FILE[:2] + (10**30,) + GOOD_FILE[3:], "Profile", "its mode is not a CalcMode"),
        (GOOD_FILE[:3] + ((1.0,) * 3,) + GOOD_FILE[4:], "Profile", "the inputs are not those"),
        (GOOD_FILE[:1] + (b"a\0b",) + GOOD_FILE[2:], "Profile", "the path holds a NUL byte"),
        (GOOD_FILE[:4] + (b"x" * 255,), "Profile", "the remark is longer than 254"),
        (GOOD_FILE[:4] + (b"one\r\ntwo",), "Profile", "the remark holds a line break"),
        (GOOD_FILE[:4] + (b" padded",), "Profile", "the remark has blanks at its ends"),
        (GOOD_FILE, "Mode2Result", "Mode2Result of another kind"),
        (("coordination", ((1.0,) * 6,)), "Coordination", "6 items where 7 are wanted"),
        (("coordination", ((0.0,) * 7,)), "Coordination", "no axis of it can join"),
    ],
)
def test_unpickling_refuses_a_state_it_did_not_make_saying_why(state, kind, reason):
    with pytest.raises(ValueError) as raised:
        kurvex._restore(state, kind)
    assert str(raised.value).startswith("not a state of a kurvex result")
    assert reason in str(raised.value)


def test_a_pickled_remark_that_no_file_gives_never_reaches_an_export(tmp_path):
    loaded = kurvex.load(EXAMPLES / "mode1.ini")
    forged = pickle.dumps(loaded).replace(b"sample 1", b"sample\r\n")
    with pytest.raises(ValueError, match="line break"):
        pickle.loads(forged)
    assert not list(tmp_path.iterdir())


def test_copies_are_equal(result):
    assert copy.copy(result) == result
    assert copy.deepcopy(result) == result
    assert copy.deepcopy([result, result])[1] == result


def test_equal_results_hold_the_same():
    first, second = kurvex.mode1(**MODE1_SAMPLE), kurvex.mode1(**MODE1_SAMPLE)
    assert first == second and not first != second
    assert first != kurvex.mode1(**dict(MODE1_SAMPLE, distance=201.0))
    # A limit the move never reaches is still an input of its own.
    assert first != kurvex.mode1(**dict(MODE1_SAMPLE, acceleration=45000.0))
    assert first != RESULTS["mode2"] and RESULTS["mode2"] != RESULTS["mode2"].profile
    assert first != "a profile"
    # The profile of a Mode 2 result is the Mode 1 move of its parameters.
    profile = RESULTS["mode2 profile"]
    assert kurvex.mode1(**profile.to_dict()["inputs"]) == profile
    with pytest.raises(TypeError):
        hash(first)


def test_repr_shows_the_key_figures_with_their_units():
    p = RESULTS["mode1"]
    text = repr(p)
    assert text.startswith("<kurvex.Profile total_time=0.263246 s acc_time=")
    for name, unit in [("peak_velocity", "units/s"), ("peak_acceleration", "units/s²")]:
        assert f"{name}={getattr(p, name):g} {unit}" in text
    r = RESULTS["mode2"]
    assert f"acc_jerk={r.acc_jerk:g} units/s³" in repr(r)
    assert repr(RESULTS["refused by a limit"]) == (
        "<kurvex.Profile failed: velocity 3000 > 2000.00 (J6 - Limit)>"
    )
    assert repr(RESULTS["refused in mode 2"]) == (
        "<kurvex.Mode2Result failed: period of acc- / decceleration to high>"
    )
    # A Mode 2 result whose parameters the drive refused shows them.
    assert repr(RESULTS["mode 2 refused by a limit"]).startswith("<kurvex.Mode2Result velocity=20")
    assert "profile=<kurvex.Profile failed: velocity 20 > 2.00" in repr(
        RESULTS["mode 2 refused by a limit"]
    )
