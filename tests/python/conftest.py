"""Shared fixtures of the kurvex tests: the sample values, the example files
and the program's own unattended run to compare exports with."""

import datetime
import os
import pathlib
import subprocess

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"

# The built-in sample values of the program's two modes, as keyword arguments.
MODE1_SAMPLE = dict(
    distance=200.0,
    velocity=1000.0,
    acceleration=40000.0,
    deceleration=40000.0,
    acc_jerk=1e6,
    dec_jerk=1e6,
)
MODE2_SAMPLE = dict(
    pos_time=10646.0,
    distance=200.0,
    max_velocity=20.0,
    max_acceleration=4000.0,
    period_of_acc=50.0,
    period_of_dec=50.0,
)


def locale_available(name):
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    wanted = name.lower().replace("utf-8", "utf8")
    return wanted in (line.strip().lower() for line in listed.splitlines())


class Program:
    """The window program's unattended run: parameter file in, CSV out."""

    def __init__(self, path, work_dir):
        self.path = path
        self.work_dir = work_dir

    def export(self, parameter_file, output, locale="C.UTF-8"):
        runtime = self.work_dir / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        environment = dict(
            os.environ,
            LC_ALL=locale,
            QT_QPA_PLATFORM="offscreen",
            XDG_RUNTIME_DIR=str(runtime),
            XDG_DATA_HOME=str(self.work_dir / "data"),
        )
        subprocess.run(
            [self.path, str(parameter_file), str(output)],
            env=environment,
            capture_output=True,
            timeout=60,
        )
        return output.read_bytes()


@pytest.fixture
def program(tmp_path):
    path = os.environ.get("J6_KURVEX_PROGRAM")
    if not path:
        pytest.skip("the window program j6_kurvex is not built (J6_BUILD_GUI=OFF)")
    return Program(path, tmp_path)


def same_export(ours, theirs, day_before):
    """Exports written on the same day agree byte for byte; when the day turned
    between the two, everything but the dated header line does."""
    if datetime.date.today() != day_before:
        ours, theirs = ours.split(b"\r\n", 1)[1], theirs.split(b"\r\n", 1)[1]
    return ours == theirs
