"""Jerk-limited motion profiles of the J6 Kurvex calculator for scripts.

Units: lengths in the user's units, velocities in units/s, accelerations in
units/s², jerks in units/s³, times in s; the positioning time of Mode 2 in ms
and its phase shares in percent of it.

mode1() and mode2() calculate the values as given; load() runs a parameter
file as the program's unattended run does, and export_csv() writes the
program's CSV export of its result. coordinate() makes several axes start and
arrive together. A refused calculation raises ProfileError. A Profile gives
the move at any time (at), the time it reaches a distance (time_at), the move
on any time grid (sample) and its seven segments (segments).
"""

# The package's Python layer: the exception, the warning and the named tuples
# of the module, the methods whose documentation and keyword handling are
# Python's, and the C++ part (kurvex._kurvex), which checks the arguments of
# the calculations itself.

import collections as _collections
import numbers as _numbers
import typing as _typing

from kurvex import _kurvex
from kurvex._kurvex import Coordination, Mode2Result, Profile, __version__, coordinate, mode1, mode2


class ProfileError(ValueError):
    """A calculation refused its inputs; the text is the program's message.

    code: which check refused the inputs. Negative: the drive-limit check
    (-1 to -6 an input <= 0: distance, velocity, deceleration, acceleration,
    acceleration jerk, deceleration jerk; -10/-11 velocity below/above the
    drive's limit, -20/-21 acceleration, -30/-31 deceleration, -40/-41
    acceleration jerk, -50/-51 deceleration jerk), -7 an input that is not a
    finite number, -8 a move too long for the time grid. 1 to 15: the Mode 2
    check, in the order they run: 1/2 acceleration/deceleration share below
    1 %, 3 shares above 100 %, 4 distance beyond max. velocity times
    positioning time, 5 velocity above the max. velocity, 6/7 max. velocity
    too low, 8/9 positioning time too short and acceleration/deceleration too
    small, 10 positioning time too short, 11/12 acceleration/deceleration too
    small, 13/14 no acceleration/deceleration jerk found, 15 an input so far
    out of range (max_acceleration 0 or 1e308, pos_time 0, ...) that no
    positioning time or velocity would do; the message names it. 16 to 19
    (coordinate only): an axis's acceleration jerk, deceleration jerk,
    acceleration or deceleration above its own. 0 for a parameter file that
    names no calculation mode.

    result: the Profile or Mode2Result as the program shows it after the
    refusal (zero times, empty arrays, the drive's limits as checked); for
    kurvex.load, export_csv(error.result, path) writes the program's error
    export. For coordinate: the Coordination of the axes that can join, or
    None when none can.
    """

    def __init__(self, message, code=0, result=None):
        super().__init__(message)
        self.code = code
        self.result = result

    def __reduce__(self):
        # An exception pickles its arguments; these are more than the message.
        return (type(self), (str(self), self.code, self.result))


class ParameterWarning(UserWarning):
    """A value of a parameter file that is not wholly a number, such as
    Way=2,5 or Velocity=fast: load() reads it as the file's rules say (2, 0),
    as the program does, and warns once per key of the file, with the file,
    the section, the value and the number it reads as."""


def _named_tuple(name, doc, fields):
    kind = _collections.namedtuple(name, [field for field, _ in fields], module=__name__)
    kind.__doc__ = doc
    for field, field_doc in fields:
        getattr(kind, field).__doc__ = field_doc
    return kind


State = _named_tuple(
    "State",
    """The move at a time, from Profile.at: floats for one time, arrays of the
times' shape for an array of times.""",
    [
        ("jerk", "Jerk, units/s³."),
        ("acceleration", "Acceleration, units/s²; negative while decelerating."),
        ("velocity", "Velocity, units/s."),
        ("distance", "Distance travelled since the start, units."),
    ],
)

Segment = _named_tuple(
    "Segment",
    """One of the seven segments of a move (Profile.segments): constant jerk
from start for duration, and the state the move is in at its start.""",
    [
        ("start", "Start time, s from the start of the move."),
        ("duration", "Duration, s; 0 for a segment the move leaves out."),
        ("jerk", "Jerk throughout the segment, units/s³."),
        ("acceleration", "Acceleration at the start, units/s²."),
        ("velocity", "Velocity at the start, units/s."),
        ("distance", "Distance travelled at the start, units."),
    ],
)

Samples = _named_tuple(
    "Samples",
    """The move on an even time grid, from Profile.sample: five new arrays of
equal length.""",
    [
        ("time", "Times, s: 0, step, 2 step, ... below the total time, then the total time."),
        ("jerk", "Jerk, units/s³."),
        ("acceleration", "Acceleration, units/s²; negative while decelerating."),
        ("velocity", "Velocity, units/s."),
        ("distance", "Distance travelled, units."),
    ],
)


class Mode1Inputs(_typing.NamedTuple):
    """The inputs of one Mode 1 move, as mode1() takes them: an axis of
    coordinate(). mode1(*inputs) calculates it."""

    distance: float
    """Distance of the move, units."""
    velocity: float
    """Velocity to reach, units/s."""
    acceleration: float
    """Acceleration, units/s²."""
    deceleration: float
    """Deceleration, units/s², positive."""
    acc_jerk: float
    """Acceleration jerk, units/s³."""
    dec_jerk: float
    """Deceleration jerk, units/s³."""
    units_per_revolution: float = 1.0
    """Units per revolution of the drive, units/rev; scales the drive's limits."""


_kurvex._use_layer(ProfileError, ParameterWarning, State, Segment, Samples, Mode1Inputs)


def load(path):
    """Runs a parameter file (INI; path as str, bytes or os.PathLike) exactly
    as the program's unattended run does: the mode its [input] CalcMode names,
    with the values passed through the program's table and its rounding of
    whole-number rows, so the numbers are those of the program's export.

    A value that is not wholly a number (Way=2,5 reads as 2, Velocity=fast
    as 0) gives a ParameterWarning for each such key, also when the
    calculation then fails.

    Returns a Profile (CalcMode 1) or a Mode2Result (CalcMode 2). Raises
    OSError with the reason when the file cannot be read, and ProfileError
    when the calculation fails or the file names no mode; its .result is then
    what the program's table shows, for export_csv.
    """
    return _kurvex._load(path)


def export_csv(result, path, decimal_point="."):
    """Writes the program's CSV export of a result of load() (or of the
    .result of its ProfileError) to path: the parameter table and the sampled
    profile, dated today, with decimal_point in every number: ".", "," or "·"
    (U+00B7, middle dot), the characters that keep each number one field. Byte
    for byte the program's own export of the same parameter file on the same
    day.

    The file is replaced whole or not at all. A path that names the parameter
    file the result was loaded from (also through a symbolic or hard link) is
    refused with ValueError and nothing is written. Raises OSError with the
    reason when it cannot be written, ValueError for a result of mode1() or
    mode2() (they have no table) or a bad decimal_point.
    """
    return _kurvex._export_csv(result, path, decimal_point)


def _profile_at(self, t):
    """The move at time t (s from its start): jerk, acceleration, velocity and
    distance as a State named tuple, from the closed forms of the seven
    segments.

    t: one number (gives floats) or an array of times of any shape (anything
    numpy.asarray takes as integers or floats; gives four new arrays of that
    shape, computed in C++ without the GIL). Before and at 0 the move is at
    rest at distance 0; from total_time on at rest where it ends: within a
    relative 1e-8 of the distance asked for when the move reaches its
    velocity; where the peak velocity had to be bisected, off by what the
    calculation's left-over constant-velocity time, added to the last
    deceleration segment, does (1.09e-5 units in a move of 10 units, more in
    a slow, short move with steep jerks).

    At the sample times jerk and acceleration equal the sample arrays.
    Velocity and distance are exact, where the arrays add rectangles of one
    sample_step: their velocity trails by up to a step's worth of the peak
    acceleration, and their distance by as much times the move's time (the
    last entry is set to the distance). Raises ValueError when the
    calculation failed, for a time that is not a number (NaN) or for more
    than 50 million times; TypeError when t is not a real number or an array
    of them (a bool, a text, bytes, a complex number, a date, a masked array).
    """
    return self._at(t)


def _profile_time_at(self, distance):
    """The first time (s from the start) at which the move has travelled
    distance (units): the inverse of at(t).distance, for cam tables and
    trigger points, exact from the seven segments (the smallest time at which
    at() reaches the distance, to the last bit).

    distance: one number (gives a float) or an array of any shape (gives a
    new array of that shape, computed in C++ without the GIL). 0 for a
    distance of 0 or less; total_time for one from where the move comes to
    rest up to the distance asked for (see at() for how far apart they
    lie). Raises ValueError for a distance beyond both, or one
    that is not a number, for more than 50 million distances, or when the
    calculation failed; TypeError as at() does.
    """
    return self._time_at(distance)


def _profile_sample(self, step=0.000125):
    """The move on an even grid of step seconds (default 0.000125 s, the
    drive's cycle), without the 2000-sample limit of the arrays: a Samples
    named tuple of five new arrays (time, jerk, acceleration, velocity,
    distance) at 0, step, 2 step, ... below total_time and at total_time
    itself, with the exact values of at().

    Raises ValueError for a step that is not a positive number, for a grid of
    more than 50 million samples (the message names the count) or when the
    calculation failed.
    """
    return self._sample(step)


_SAMPLE_ARRAYS = ("time", "jerk", "acceleration", "velocity", "distance")


def _flag(function, value):
    if not isinstance(value, _numbers.Real):
        raise TypeError(
            f"{function}() argument 'arrays' must be a number, not {type(value).__name__}"
        )
    return bool(value)


def _profile_to_dict(self, arrays=False):
    """The result as plain data, ready for json.dumps: dicts, lists, str,
    int, float, bool and None.

    "mode" (1), "ok", "error" (the message when the calculation failed, else
    None), "code" (ProfileError's code, else None); "inputs" (the Mode 1
    values the move was calculated from: distance, velocity, acceleration,
    deceleration, acc_jerk, dec_jerk, units_per_revolution, so that
    kurvex.mode1(**d["inputs"]) calculates it again), "remark"; "times" (acc,
    const, dec, total; s), "peaks" (velocity units/s, acceleration and
    deceleration units/s²), "sample_step" (s), "sample_count", "drive_limits"
    (as the attribute), "segments" (a list of seven dicts as Segment has
    them). With arrays=True also "samples": the five sample arrays as lists.
    What the calculation did not get to is None, not 0; so is a number that
    JSON cannot carry (infinite or undefined). The layout is that of the
    batch tool's --json lines.
    """
    data = self._plain_data()
    if _flag("to_dict", arrays):
        data["samples"] = {name: getattr(self, name).tolist() for name in _SAMPLE_ARRAYS}
    return data


def _mode2_result_to_dict(self, arrays=False):
    """The result as plain data, ready for json.dumps, in the layout of the
    batch tool's --json lines and of Profile.to_dict: "mode" (2), "ok",
    "error", "code"; "inputs" (pos_time, distance, max_velocity,
    max_acceleration, period_of_acc, period_of_dec, units_per_revolution,
    way_numerator, way_denominator: kurvex.mode2(**d["inputs"]) calculates it
    again), "remark", "times", "peaks", "sample_step", "sample_count",
    "drive_limits", "mode2" (the parameters found: acc_jerk, acceleration,
    dec_jerk, deceleration, velocity, distance), "segments"; with arrays=True
    "samples". None where the calculation did not get that far.
    """
    data = self._plain_data()
    if _flag("to_dict", arrays):
        data["samples"] = {name: getattr(self.profile, name).tolist() for name in _SAMPLE_ARRAYS}
    return data


def _coordination_to_dict(self, arrays=False):
    """The coordination as plain data, ready for json.dumps: "time" (s),
    "leading_axis", "raised_by", and "axes", a list with one dict per axis:
    "joined", "refusal" (why it cannot join, else None), "path_deviation"
    (units, None for an axis that cannot join) and everything of its
    Mode2Result.to_dict(arrays).
    """
    return {
        "time": self.time,
        "leading_axis": self.leading_axis,
        "raised_by": self.raised_by,
        "axes": [
            dict(
                joined=refusal is None,
                refusal=refusal,
                path_deviation=None if refusal is not None else deviation,
                **axis.to_dict(arrays),
            )
            for axis, refusal, deviation in zip(self.axes, self.refusals, self.path_deviation)
        ],
    }


def _samples_of(result):
    profile = result.profile if isinstance(result, Mode2Result) else result
    return [getattr(profile, name).tobytes() for name in _SAMPLE_ARRAYS]


def _equal(self, other):
    """Results are equal when they hold the same: the same to_dict(arrays=True)."""
    if type(other) is not type(self):
        return NotImplemented
    return self._plain_data() == other._plain_data() and _samples_of(self) == _samples_of(other)


def _coordination_equal(self, other):
    """Coordinations are equal when their inputs and their axes are."""
    if type(other) is not type(self):
        return NotImplemented
    return self.inputs == other.inputs and self.axes == other.axes


def _restore(state, kind):
    """Unpickles a Profile, Mode2Result or Coordination: its calculation made again."""
    return _kurvex._result_from_state(state, kind)


def _same_object(self, memo=None):
    """A result never changes: a copy can be the result itself."""
    return self


def _method(cls, name, function):
    function.__name__ = name
    function.__qualname__ = f"{cls.__name__}.{name}"
    setattr(cls, name, function)


_method(Profile, "at", _profile_at)
_method(Profile, "time_at", _profile_time_at)
_method(Profile, "sample", _profile_sample)
_method(Profile, "to_dict", _profile_to_dict)
_method(Mode2Result, "to_dict", _mode2_result_to_dict)
_method(Coordination, "to_dict", _coordination_to_dict)
for _cls in (Profile, Mode2Result):
    _method(_cls, "__eq__", _equal)
_method(Coordination, "__eq__", _coordination_equal)
for _cls in (Profile, Mode2Result, Coordination):
    _cls.__module__ = __name__
    _cls.__hash__ = None
    _method(_cls, "__copy__", _same_object)
    _method(_cls, "__deepcopy__", _same_object)
del _cls

__all__ = [
    "Coordination", "Mode1Inputs", "Mode2Result", "ParameterWarning", "Profile", "ProfileError",
    "Samples", "Segment", "State", "coordinate", "export_csv", "load", "mode1", "mode2",
]
