"""The scripts of examples/ run as a user runs them, and make what they say."""

import os
import struct
import subprocess
import sys

import pytest

import kurvex
from conftest import EXAMPLES

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    """Width and height of a PNG file, from its header."""
    data = path.read_bytes()
    assert data.startswith(PNG_SIGNATURE), path
    return struct.unpack(">II", data[16:24])


def run_example(script, *arguments, cwd):
    # The package under test, wherever the script runs.
    package_folder = os.path.dirname(os.path.dirname(kurvex.__file__))
    search_path = os.pathsep.join(filter(None, [package_folder, os.environ.get("PYTHONPATH")]))
    environment = dict(os.environ, PYTHONPATH=search_path, MPLBACKEND="Agg",
                       MPLCONFIGDIR=str(cwd / "matplotlib"))
    finished = subprocess.run(
        [sys.executable, str(EXAMPLES / script), *map(str, arguments)],
        cwd=cwd, env=environment, capture_output=True, text=True, timeout=300,
    )
    assert finished.returncode == 0, finished.stderr
    return finished


@pytest.fixture(autouse=True)
def matplotlib_installed():
    pytest.importorskip("matplotlib")


def test_plot_profile_draws_four_panels_of_a_move_into_a_png(tmp_path):
    run_example("plot_profile.py", "-o", "sample.png", cwd=tmp_path)
    assert png_size(tmp_path / "sample.png") == (800, 900)
    # A parameter file of either mode, its Mode 2 result's profile included.
    for example in ("mode1.ini", "mode2.ini"):
        out = tmp_path / f"{example}.png"
        printed = run_example("plot_profile.py", EXAMPLES / example, "-o", out, cwd=tmp_path)
        assert printed.stdout.strip() == str(out)
        assert png_size(out) == (800, 900)


def test_sweep_velocity_tabulates_and_plots_the_positioning_time(tmp_path):
    printed = run_example("sweep_velocity.py", "-o", "sweep.png", cwd=tmp_path).stdout
    rows = [line.split() for line in printed.splitlines()[1:-1]]
    limits, times, reached = ([float(row[i]) for row in rows] for i in range(3))
    assert len(rows) == 40 and limits[0] == 50 and limits[-1] == 2000
    # A higher limit never makes the move slower, and is reached until the
    # distance is too short for it.
    assert all(later <= earlier for earlier, later in zip(times, times[1:]))
    assert reached[0] == 50 and reached[-1] < 2000
    assert png_size(tmp_path / "sweep.png") == (700, 400)


def test_tabulate_batch_gives_a_row_per_parameter_file(tmp_path):
    program = os.environ.get("J6_KURVEX_BATCH_PROGRAM")
    if not program:
        pytest.skip("the batch tool's path is not given")
    finished = run_example("tabulate_batch.py", "--batch", program, "-o", tmp_path / "csv",
                           cwd=tmp_path)
    heading, *rows = finished.stdout.splitlines()
    assert heading.split()[:3] == ["file", "mode", "distance"]
    files = sorted(p.name for p in (EXAMPLES / "moves").glob("*.ini"))
    assert [row.split()[0] for row in rows] == files
    by_file = {row.split()[0]: row for row in rows}
    assert "velocity 5000 > 2000.00 (J6 - Limit)" in by_file["too_fast.ini"]
    # Calculated, but too short for the export to hold its profile.
    assert by_file["tiny_step.ini"].split()[6] == "no"
    assert by_file["positioning_200.ini"].split()[6] == "yes"
    assert sorted(p.name for p in (tmp_path / "csv").iterdir()) == [
        f.replace(".ini", ".csv") for f in files
    ]


def test_coordinate_axes_tabulates_and_plots_the_gantry_of_the_readme(tmp_path):
    printed = run_example("coordinate_axes.py", "-o", "gantry.png", cwd=tmp_path).stdout
    first, heading, *rows, written = printed.splitlines()
    assert first == "common time 0.442 s; leading axis x_axis.ini"
    assert heading.split() == ["axis", "distance", "alone", "s", "velocity", "accel.",
                               "acc_jerk", "deviation"]
    x, y = (row.split() for row in rows)
    assert (x[0], x[1], x[2], x[-1]) == ("x_axis.ini", "400", "0.4417", "0")
    assert (y[0], y[1], y[2]) == ("y_axis.ini", "150", "0.3950")
    # Y moves at 150 / 400 of X's velocity.
    assert float(y[3]) == pytest.approx(float(x[3]) * 150 / 400, abs=0.01)
    assert 0 < float(y[-1]) < 0.001
    assert written == "gantry.png"
    assert png_size(tmp_path / "gantry.png") == (1100, 450)
