"""Jerk-limited motion profiles of the J6 Kurvex calculator for scripts.

Units: lengths in the user's units, velocities in units/s, accelerations in
units/s², jerks in units/s³, times in s; the positioning time of Mode 2 in ms
and its phase shares in percent of it.

mode1() and mode2() calculate the values as given; load() runs a parameter
file as the program's unattended run does, and export_csv() writes the
program's CSV export of its result. A refused calculation raises ProfileError.
A Profile gives the move at any time (at), on any time grid (sample) and its
seven segments (segments).
"""

# The module's Python layer: its public functions and types, with their
# arguments checked and named as Python names them, on the private functions
# and classes of the C++ part (_mode1, Profile._at, ...). The module runs this
# source in its own namespace when it is imported.

import collections as _collections
import inspect as _inspect
import numbers as _numbers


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
    positioning time or velocity would do; the message names it. 0 for a
    parameter file that names no calculation mode.

    result: the Profile or Mode2Result as the program shows it after the
    refusal (zero times, empty arrays, the drive's limits as checked); for
    kurvex.load, export_csv(error.result, path) writes the program's error
    export.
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
    kind = _collections.namedtuple(name, [field for field, _ in fields])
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


class _Required:
    """The default of an argument that must be given."""

    def __repr__(self):
        return "<required>"


_REQUIRED = _Required()


def _real(function, name, value):
    """value as a float, or TypeError naming the argument."""
    if isinstance(value, _numbers.Real):
        try:
            return float(value)
        except OverflowError:
            raise TypeError(f"{function}() argument '{name}' is too large for a float") from None
    raise TypeError(
        f"{function}() argument '{name}' must be a number, not {type(value).__name__}"
    )


def _reals(function, arguments):
    """The arguments, in order, as floats; TypeError naming those not given."""
    missing = [name for name, value in arguments.items() if value is _REQUIRED]
    if missing:
        names = ", ".join(f"'{name}'" for name in missing)
        plural = "s" if len(missing) > 1 else ""
        raise TypeError(f"{function}() missing required argument{plural}: {names}")
    return [_real(function, name, value) for name, value in arguments.items()]


def _show_required(function):
    """Shows the arguments that default to _REQUIRED without a default in
    help() and inspect.signature()."""
    signature = _inspect.signature(function)
    function.__signature__ = signature.replace(
        parameters=[
            p.replace(default=_inspect.Parameter.empty) if p.default is _REQUIRED else p
            for p in signature.parameters.values()
        ]
    )
    return function


@_show_required
def mode1(
    distance=_REQUIRED,
    velocity=_REQUIRED,
    acceleration=_REQUIRED,
    deceleration=_REQUIRED,
    acc_jerk=_REQUIRED,
    dec_jerk=_REQUIRED,
    units_per_revolution=1.0,
    *,
    way=None,
):
    """Mode 1: the seven-segment jerk-limited move from rest to rest.

    distance: distance of the move, units (also accepted by its older name,
    way). velocity: velocity to reach, units/s. acceleration, deceleration:
    units/s², both positive. acc_jerk, dec_jerk: units/s³.
    units_per_revolution: units/rev, scales the drive's limits. The values are
    used as given (no rounding of the program's table).

    Returns a Profile. Raises ProfileError (a ValueError) when the inputs are
    not positive, not finite or outside the drive's limits; TypeError for an
    argument that is missing, unknown or not a number.
    """
    if way is not None:
        if distance is not _REQUIRED:
            raise TypeError("mode1() got both 'distance' and its older name 'way'")
        distance = way
    return _mode1(
        *_reals(
            "mode1",
            dict(
                distance=distance,
                velocity=velocity,
                acceleration=acceleration,
                deceleration=deceleration,
                acc_jerk=acc_jerk,
                dec_jerk=dec_jerk,
                units_per_revolution=units_per_revolution,
            ),
        )
    )


@_show_required
def mode2(
    pos_time=_REQUIRED,
    distance=_REQUIRED,
    max_velocity=_REQUIRED,
    max_acceleration=_REQUIRED,
    period_of_acc=0.0,
    period_of_dec=0.0,
    units_per_revolution=1.0,
    way_numerator=_START_WAY_NUMERATOR,
    way_denominator=_START_WAY_DENOMINATOR,
):
    """Mode 2: the velocity, accelerations and jerks that move distance units
    in pos_time, and the Mode 1 profile they give.

    pos_time: positioning time, ms. distance: units. max_velocity: units/s.
    max_acceleration: units/s², bounds acceleration and deceleration.
    period_of_acc, period_of_dec: shares of pos_time spent accelerating and
    decelerating, percent; 0 = not given (the other phase takes the rest, or
    half each). units_per_revolution: units/rev, scales the drive's limits.
    way_numerator / way_denominator: travel distance per revolution, which
    sets the jerk limit (defaults: the program's start values).

    Returns a Mode2Result. Raises ProfileError (a ValueError) when the move
    cannot be made in pos_time (the message tells the smallest time or the
    acceleration needed) or the drive's limits refuse the parameters;
    TypeError for an argument that is missing, unknown or not a number.
    """
    return _mode2(
        *_reals(
            "mode2",
            dict(
                pos_time=pos_time,
                distance=distance,
                max_velocity=max_velocity,
                max_acceleration=max_acceleration,
                period_of_acc=period_of_acc,
                period_of_dec=period_of_dec,
                units_per_revolution=units_per_revolution,
                way_numerator=way_numerator,
                way_denominator=way_denominator,
            ),
        )
    )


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
    return _load(path)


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
    return _export_csv(result, path, decimal_point)


def _profile_at(self, t):
    """The move at time t (s from its start): jerk, acceleration, velocity and
    distance as a State named tuple, from the closed forms of the seven
    segments.

    t: one number (gives floats) or an array of times of any shape (anything
    numpy.asarray takes; gives four new arrays of that shape, computed in C++
    without the GIL). Before and at 0 the move is at rest at distance 0; from
    total_time on at rest where it ends (about the distance asked for:
    exactly, up to rounding, for a move at constant velocity; within the
    calculation's tolerance of 0.00001 units when the peak velocity had to be
    bisected).

    At the sample times jerk and acceleration equal the sample arrays.
    Velocity and distance are exact, where the arrays add rectangles of one
    sample_step: their velocity trails by up to a step's worth of the peak
    acceleration, and their distance by as much times the move's time (the
    last entry is set to the distance). Raises ValueError when the
    calculation failed, TypeError when t is not a number or array of numbers.
    """
    return self._at(t)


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
    return self._sample(_real("sample", "step", step))


_SAMPLE_ARRAYS = ("time", "jerk", "acceleration", "velocity", "distance")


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
    if _real("to_dict", "arrays", arrays):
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
    if _real("to_dict", "arrays", arrays):
        data["samples"] = {name: getattr(self.profile, name).tolist() for name in _SAMPLE_ARRAYS}
    return data


def _samples_of(result):
    profile = result.profile if isinstance(result, Mode2Result) else result
    return [getattr(profile, name).tobytes() for name in _SAMPLE_ARRAYS]


def _equal(self, other):
    """Results are equal when they hold the same: the same to_dict(arrays=True)."""
    if type(other) is not type(self):
        return NotImplemented
    return self._plain_data() == other._plain_data() and _samples_of(self) == _samples_of(other)


def _restore(state, kind):
    """Unpickles a Profile or Mode2Result: its calculation made again."""
    return _result_from_state(state, kind)


def _same_object(self, memo=None):
    """A result never changes: a copy can be the result itself."""
    return self


def _method(cls, name, function):
    function.__name__ = name
    function.__qualname__ = f"{cls.__name__}.{name}"
    setattr(cls, name, function)


_method(Profile, "at", _profile_at)
_method(Profile, "sample", _profile_sample)
_method(Profile, "to_dict", _profile_to_dict)
_method(Mode2Result, "to_dict", _mode2_result_to_dict)
for _cls in (Profile, Mode2Result):
    _method(_cls, "__eq__", _equal)
    _cls.__hash__ = None
    _method(_cls, "__copy__", _same_object)
    _method(_cls, "__deepcopy__", _same_object)
del _cls
