"""Jerk-limited motion profiles of the J6 Kurvex calculator for scripts.

Units: lengths in the user's units, velocities in units/s, accelerations in
units/s², jerks in units/s³, times in s; the positioning time of Mode 2 in ms
and its phase shares in percent of it.
"""

import os
from typing import Any, Iterable, Mapping, NamedTuple, Optional, Sequence, Union, final, overload

import numpy as np
import numpy.typing as npt

__version__: str

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Samples = npt.NDArray[np.float64]
# One number: int and float (mypy takes an int for a float), NumPy's integers
# and floats. Many: an array or a (nested) sequence of them.
_Number = Union[float, np.integer[Any], np.floating[Any]]
_Numbers = Union[npt.NDArray[Union[np.integer[Any], np.floating[Any]]], Sequence[Any]]

class State(NamedTuple):
    """The move at a time, from Profile.at: floats for one time, arrays of the
    times' shape for an array of times."""

    jerk: float
    """Jerk, units/s³."""
    acceleration: float
    """Acceleration, units/s²; negative while decelerating."""
    velocity: float
    """Velocity, units/s."""
    distance: float
    """Distance travelled since the start, units."""

class _StateArrays(NamedTuple):
    jerk: _Samples
    acceleration: _Samples
    velocity: _Samples
    distance: _Samples

class Segment(NamedTuple):
    """One of the seven segments of a move: constant jerk from start for
    duration, and the state the move is in at its start."""

    start: float
    """Start time, s from the start of the move."""
    duration: float
    """Duration, s; 0 for a segment the move leaves out."""
    jerk: float
    """Jerk throughout the segment, units/s³."""
    acceleration: float
    """Acceleration at the start, units/s²."""
    velocity: float
    """Velocity at the start, units/s."""
    distance: float
    """Distance travelled at the start, units."""

class Samples(NamedTuple):
    """The move on an even time grid, from Profile.sample."""

    time: _Samples
    """Times, s: 0, step, 2 step, ... below the total time, then the total time."""
    jerk: _Samples
    """Jerk, units/s³."""
    acceleration: _Samples
    """Acceleration, units/s²; negative while decelerating."""
    velocity: _Samples
    """Velocity, units/s."""
    distance: _Samples
    """Distance travelled, units."""

class ProfileError(ValueError):
    """A calculation refused its inputs; the text is the program's message."""

    code: int
    """Which check refused: negative for the drive-limit check (-1 to -51), -7
    an input that is not finite, -8 a move too long; 1 to 15 the Mode 2
    check in the order they run; 0 a file that names no mode."""
    result: Union[Profile, Mode2Result, Coordination, None]
    """The result as the program shows it after the refusal; for coordinate,
    the Coordination of the axes that can join, or None."""
    def __init__(
        self,
        message: str,
        code: int = 0,
        result: Union[Profile, Mode2Result, Coordination, None] = None,
    ) -> None: ...

class ParameterWarning(UserWarning):
    """A value of a parameter file that is not wholly a number (Way=2,5,
    Velocity=fast): load() reads it as the file's rules say and warns once
    per key of the file."""

@final
class Profile:
    """A calculated move from rest to rest; arrays are read-only views with
    sample_count + 1 entries (start at rest, samples, end at total_time)."""

    @property
    def total_time(self) -> float:
        """Positioning (complete) time of the move, s."""
    @property
    def acc_time(self) -> float:
        """Accelerating time ta, s."""
    @property
    def const_time(self) -> float:
        """Constant movement time tc, s."""
    @property
    def dec_time(self) -> float:
        """Decelerating time td, s."""
    @property
    def peak_velocity(self) -> float:
        """Highest velocity of the move, units/s."""
    @property
    def peak_acceleration(self) -> float:
        """Highest acceleration of the move, units/s²."""
    @property
    def peak_deceleration(self) -> float:
        """Highest deceleration of the move as a positive number, units/s²."""
    @property
    def sample_step(self) -> float:
        """Time between two samples, s."""
    @property
    def sample_count(self) -> int:
        """Number of samples; every array has sample_count + 1 entries."""
    @property
    def drive_limits(self) -> dict[str, float]:
        """velocity_min, velocity_max (units/s), acceleration_min,
        acceleration_max (units/s²), acc_jerk_min, acc_jerk_max, dec_jerk_min,
        dec_jerk_max (units/s³)."""
    @property
    def time(self) -> _Samples:
        """Sample times, s."""
    @property
    def jerk(self) -> _Samples:
        """Jerk at each sample, units/s³."""
    @property
    def acceleration(self) -> _Samples:
        """Acceleration at each sample, units/s²; negative while decelerating."""
    @property
    def velocity(self) -> _Samples:
        """Velocity at each sample, units/s."""
    @property
    def distance(self) -> _Samples:
        """Distance travelled at each sample, units."""
    @property
    def segments(self) -> tuple[Segment, ...]:
        """The seven segments in order (jerk up, constant acceleration, jerk
        down, constant velocity, jerk into the deceleration, constant
        deceleration, jerk out of it); empty segments keep their place. Empty
        when the calculation failed."""
    @overload
    def at(self, t: _Number) -> State:
        """The move at time t (s): jerk units/s³, acceleration units/s²,
        velocity units/s, distance units, exact from the seven segments'
        closed forms; at rest before 0 and from total_time on. Floats for a
        number, arrays of t's shape for an array. Raises ValueError when the
        calculation failed, for NaN or more than 50 million times; TypeError
        for a bool, text, complex number, date or masked array."""
    @overload
    def at(self, t: _Numbers) -> _StateArrays: ...
    @overload
    def time_at(self, distance: _Number) -> float:
        """The first time (s) at which the move has travelled distance
        (units), exact from the segments: 0 up to a distance of 0, total_time
        from where the move comes to rest up to the distance asked for. A
        float for a number, an array of the distances' shape for an array.
        Raises ValueError for a distance the move never reaches or NaN."""
    @overload
    def time_at(self, distance: _Numbers) -> _Samples: ...
    def sample(self, step: float = 0.000125) -> Samples:
        """The move on a grid of step seconds (0.125 ms by default, no limit
        of 2000 samples) and at total_time. Raises ValueError beyond 50
        million samples or for a step that is not positive."""
    def to_dict(self, arrays: bool = False) -> dict[str, Any]:
        """Plain data for json.dumps in the batch tool's layout: mode, ok,
        error, code, inputs (the Mode 1 values: mode1(**inputs) calculates it
        again), remark, times (s), peaks, sample_step (s), sample_count,
        drive_limits, segments; with arrays=True the samples as lists. None
        for what the calculation did not find."""
    def __eq__(self, other: object) -> bool:
        """The same to_dict(arrays=True)."""

class Mode2Result:
    """The parameters Mode 2 found for the positioning time, with their profile."""

    @property
    def velocity(self) -> float:
        """Velocity of the move, units/s."""
    @property
    def acceleration(self) -> float:
        """Acceleration, units/s²."""
    @property
    def deceleration(self) -> float:
        """Deceleration as a positive number, units/s²."""
    @property
    def acc_jerk(self) -> float:
        """Accelerating jerk, units/s³."""
    @property
    def dec_jerk(self) -> float:
        """Decelerating jerk, units/s³."""
    @property
    def distance(self) -> float:
        """Distance of the move, units."""
    @property
    def profile(self) -> Profile:
        """The Mode 1 profile of these parameters."""
    def to_dict(self, arrays: bool = False) -> dict[str, Any]:
        """Plain data for json.dumps in the batch tool's layout: mode, ok,
        error, code, inputs (the Mode 2 values: mode2(**inputs) calculates it
        again), remark, times (s), peaks, sample_step (s), sample_count,
        drive_limits, mode2 (the parameters found), segments; with
        arrays=True the samples as lists. None for what was not found."""
    def __eq__(self, other: object) -> bool:
        """The same to_dict(arrays=True)."""

@overload
def mode1(
    distance: float,
    velocity: float,
    acceleration: float,
    deceleration: float,
    acc_jerk: float,
    dec_jerk: float,
    units_per_revolution: float = 1.0,
) -> Profile:
    """Mode 1 move: distance units (way: its older name), velocity units/s,
    accelerations units/s², jerks units/s³, units_per_revolution units/rev.
    Raises ProfileError; TypeError for a missing, unknown or non-number
    argument (a bool is none)."""
@overload
def mode1(
    *,
    way: float,
    velocity: float,
    acceleration: float,
    deceleration: float,
    acc_jerk: float,
    dec_jerk: float,
    units_per_revolution: float = 1.0,
) -> Profile: ...

def mode2(
    pos_time: float,
    distance: float,
    max_velocity: float,
    max_acceleration: float,
    period_of_acc: float = 0.0,
    period_of_dec: float = 0.0,
    units_per_revolution: float = 1.0,
    way_numerator: float = 1.0,
    way_denominator: float = 1.0,
) -> Mode2Result:
    """Mode 2 parameters for pos_time ms (not s) over distance units, with
    max_velocity units/s, max_acceleration units/s², phase shares in percent
    (0 = not given). Raises ProfileError (with a hint where pos_time was
    given in seconds)."""

def load(path: _Path) -> Union[Profile, Mode2Result]:
    """Runs a parameter file as the program's unattended run does; warns with
    ParameterWarning of each value that is not wholly a number. Raises
    OSError when it cannot be read, ProfileError when the calculation fails or
    the file names no mode."""

def export_csv(result: Union[Profile, Mode2Result], path: _Path, decimal_point: str = ".") -> None:
    """Writes the program's CSV export of a result of load(), numbers with
    decimal_point: ".", "," or "\u00b7" (middle dot). Raises OSError
    when the file cannot be written, ValueError when path names the parameter
    file the result was loaded from (nothing is written) or for any other
    decimal_point."""

class Mode1Inputs(NamedTuple):
    """The inputs of one Mode 1 move, as mode1() takes them: an axis of
    coordinate()."""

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
    """Units per revolution of the drive, units/rev."""

class Coordination:
    """Axes that start together and arrive together (coordinate)."""

    @property
    def time(self) -> float:
        """The common positioning time, s (whole milliseconds)."""
    @property
    def axes(self) -> tuple[Mode2Result, ...]:
        """Each axis's Mode2Result for the common time, in the order given."""
    @property
    def leading_axis(self) -> int:
        """Index of the axis whose Mode 1 move takes longest."""
    @property
    def raised_by(self) -> Optional[int]:
        """Index of an axis whose limits raised the time, or None."""
    @property
    def path_deviation(self) -> tuple[float, ...]:
        """Each axis's largest departure from the straight line, its units
        (nan for an axis that cannot join)."""
    @property
    def refusals(self) -> tuple[Optional[str], ...]:
        """Why each axis cannot join, or None where it joins."""
    @property
    def inputs(self) -> tuple[Mode1Inputs, ...]:
        """The axes as given."""
    def to_dict(self, arrays: bool = False) -> dict[str, Any]:
        """Plain data for json.dumps: time, leading_axis, raised_by and per
        axis joined, refusal, path_deviation and its Mode2Result.to_dict."""
    def __eq__(self, other: object) -> bool:
        """The same inputs and axes."""

_Axis = Union[Mode1Inputs, Mapping[str, float], Sequence[float]]

def coordinate(axes: Iterable[_Axis]) -> Coordination:
    """The Mode 2 parameters that make the axes start and arrive together,
    on a straight line where their limits allow. Raises ProfileError naming
    each axis that cannot join (its .result: the others' Coordination)."""
