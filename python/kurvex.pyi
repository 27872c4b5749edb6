"""Jerk-limited motion profiles of the J6 Kurvex calculator for scripts.

Units: lengths in the user's units, velocities in units/s, accelerations in
units/s², jerks in units/s³, times in s; the positioning time of Mode 2 in ms
and its phase shares in percent of it.
"""

import os
from typing import Union

import numpy as np
import numpy.typing as npt

__version__: str

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Samples = npt.NDArray[np.float64]

class ProfileError(ValueError):
    """A calculation refused its inputs; the text is the program's message."""

    code: int
    """Which check refused: negative for the drive-limit check (-1 to -51), -7
    an input that is not finite, -8 a move too long; 1 to 14 the Mode 2
    check in the order they run; 0 a file that names no mode."""
    result: Union[Profile, Mode2Result, None]
    """The result as the program shows it after the refusal."""
    def __init__(
        self, message: str, code: int = 0, result: Union[Profile, Mode2Result, None] = None
    ) -> None: ...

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
        """Deccelerating time td, s."""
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
        """Deccelerating jerk, units/s³."""
    @property
    def distance(self) -> float:
        """Distance of the move, units."""
    @property
    def profile(self) -> Profile:
        """The Mode 1 profile of these parameters."""

def mode1(
    way: float,
    velocity: float,
    acceleration: float,
    deceleration: float,
    acc_jerk: float,
    dec_jerk: float,
    units_per_revolution: float = 1.0,
) -> Profile:
    """Mode 1 move: way units, velocity units/s, accelerations units/s²,
    jerks units/s³, units_per_revolution units/rev. Raises ProfileError."""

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
    """Mode 2 parameters for pos_time ms over distance units, with max_velocity
    units/s, max_acceleration units/s², phase shares in percent (0 = not
    given). Raises ProfileError."""

def load(path: _Path) -> Union[Profile, Mode2Result]:
    """Runs a parameter file as the program's unattended run does. Raises
    OSError when it cannot be read, ProfileError when the calculation fails or
    the file names no mode."""

def export_csv(result: Union[Profile, Mode2Result], path: _Path, decimal_point: str = ".") -> None:
    """Writes the program's CSV export of a result of load(), numbers with
    decimal_point: ".", "," or "\u00b7" (middle dot). Raises OSError
    when the file cannot be written, ValueError when path names the parameter
    file the result was loaded from (nothing is written) or for any other
    decimal_point."""
