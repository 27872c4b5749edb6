"""Type checkers understand the package once it is installed: Debian's mypy,
finding kurvex in a site folder as it finds any installed package (its
py.typed marker and stub, no MYPYPATH), passes --strict on a script that uses
every function, and refuses that script's slips."""

import os
import pathlib
import shutil
import subprocess
import sys
import sysconfig

import pytest

import kurvex

HERE = pathlib.Path(__file__).parent
SLIPS = '''\
import kurvex
p = kurvex.mode1(200.0, 1.0, 1.0, 1.0, 1.0, 1.0)
kurvex.mode1(distance="200", velocity=1.0, acceleration=1.0, deceleration=1.0,
             acc_jerk=1.0, dec_jerk=1.0)
kurvex.mode1(way=200.0, distance=200.0, velocity=1.0, acceleration=1.0, deceleration=1.0,
             acc_jerk=1.0, dec_jerk=1.0)
name: str = p.at(0.1).distance
times: float = p.time_at([1.0, 2.0])
kurvex.coordinate(5)
leading: str = kurvex.coordinate([]).leading_axis
'''
# The line of each slip, as mypy reports it.
SLIP_LINES = {3, 5, 7, 8, 9, 10}


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """A user site folder with the package in it, and an environment in which
    a user's Python finds it there and nowhere else."""
    mypy = shutil.which("mypy")
    if not mypy:
        pytest.skip("mypy is not installed (Debian's package mypy)")
    base = tmp_path_factory.mktemp("user")
    site = pathlib.Path(sysconfig.get_path("purelib", f"{os.name}_user", {"userbase": str(base)}))
    shutil.copytree(pathlib.Path(kurvex.__file__).parent, site / "kurvex")
    environment = {
        name: value
        for name, value in os.environ.items()
        if name not in ("PYTHONPATH", "PYTHONNOUSERSITE")
    }
    environment["PYTHONUSERBASE"] = str(base)
    work = tmp_path_factory.mktemp("work")
    shutil.copy(HERE / "typed_script.py", work)
    (work / "slips.py").write_text(SLIPS)
    return mypy, environment, work


def test_mypy_strict_passes_the_script_and_finds_each_slip(installed):
    mypy, environment, work = installed
    # mypy reads the stub and never loads the module: no sanitizer runtime
    # of a sanitizer build for it.
    environment = {k: v for k, v in environment.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS")}
    checked = subprocess.run(
        [mypy, "--strict", "--no-error-summary", "--cache-dir", str(work / "cache"),
         "typed_script.py", "slips.py"],
        cwd=work, env=environment, capture_output=True, text=True, timeout=600,
    )
    lines = checked.stdout.splitlines()
    assert not [line for line in lines if not line.startswith("slips.py:")], checked.stdout
    reported = {int(line.split(":")[1]) for line in lines if ": error:" in line}
    assert reported == SLIP_LINES, checked.stdout


def test_the_script_runs_as_it_is_typed(installed):
    _, environment, work = installed
    finished = subprocess.run([sys.executable, "typed_script.py"], cwd=work, env=environment,
                              capture_output=True, text=True, timeout=120)
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.split() == [kurvex.__version__, "True", "True"]
