"""The Windows programs of the zip, run under wine in a prefix of their own.

Their exports must be byte for byte those of the Linux batch tool for the same
parameter files on the same day, and their messages and exit statuses those
of the Linux programs. Run by CTest with:
  J6_WINDOWS_BUILD  the cross build's folder (the zip, tests/windows/hold_file.exe)
  J6_LINUX_BATCH    the Linux batch tool
  J6_LINUX_PROGRAM  the Linux j6_kurvex (optional: its messages are compared)
"""

import glob
import os
import random
import shutil
import subprocess
import time
import zipfile
from pathlib import Path

import pytest

BUILD = Path(os.environ["J6_WINDOWS_BUILD"])
LINUX_BATCH = os.environ["J6_LINUX_BATCH"]
LINUX_PROGRAM = os.environ.get("J6_LINUX_PROGRAM", "")
EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

ENGLISH = "C.UTF-8"
GERMAN = "de_DE.UTF-8"
ZIP_PATTERN = "j6_kurvex-*-windows-x86_64.zip"


class Wine:
    """Runs Windows programs in one private prefix; its server stays up between runs."""

    def __init__(self, prefix: Path, browser_log: Path):
        self.environment = {
            key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")
        }
        self.environment.update(
            WINEPREFIX=str(prefix),
            WINEDEBUG="-all",
            # No prompts for the .NET and HTML engines the programs do not use.
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
            LC_ALL=ENGLISH,
            J6_BROWSER_LOG=str(browser_log),
        )

    def run(self, program, *arguments, locale=ENGLISH, cwd=None, stdin=None):
        environment = dict(self.environment, LC_ALL=locale)
        result = subprocess.run(
            ["wine", str(program), *map(str, arguments)],
            env=environment, cwd=cwd, capture_output=True, stdin=stdin or subprocess.DEVNULL,
            timeout=120,
        )
        # Wine's own reports (once, under heavy load, a fault in one of its
        # threads after which the program went on) are not the program's words;
        # they are kept visible in the test's output.
        lines = result.stderr.splitlines(keepends=True)
        own = [line for line in lines if line.startswith(b"wine: ")]
        if own:
            print(f"{program} {arguments}: wine said {b''.join(own)!r}")
        result.stderr = b"".join(line for line in lines if not line.startswith(b"wine: "))
        return result

    def tool(self, name, *arguments, check=True):
        subprocess.run([name, *arguments], env=self.environment, check=check,
                       capture_output=True, timeout=300)


@pytest.fixture(scope="session")
def wine(tmp_path_factory):
    home = tmp_path_factory.mktemp("wine")
    # The default browser of the prefix records the page it is given: the
    # prefix's .html files open with wine's browser launcher, which starts
    # the first program of its list.
    recorder = home / "bin" / "j6_record_browser"
    recorder.parent.mkdir()
    recorder.write_text('#!/bin/sh\nprintf "%s\\n" "$@" >> "$J6_BROWSER_LOG"\n')
    recorder.chmod(0o755)
    runner = Wine(home / "prefix", home / "browser.log")
    runner.environment["PATH"] = f"{recorder.parent}:{runner.environment['PATH']}"
    # One server for every run, instead of one started per program.
    server = subprocess.Popen(["wineserver", "--persistent", "--foreground"],
                              env=runner.environment, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    runner.tool("wineboot", "--init")
    runner.tool("wine", "reg", "add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f")
    runner.tool("wine", "reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers",
                "/d", recorder.name, "/f")
    yield runner
    runner.tool("wineserver", "--kill", check=False)
    server.wait(timeout=60)


@pytest.fixture(scope="session")
def unpacked(tmp_path_factory):
    """The zip, unpacked as a Windows user unpacks it."""
    (archive,) = glob.glob(str(BUILD / ZIP_PATTERN))
    target = tmp_path_factory.mktemp("zip")
    with zipfile.ZipFile(archive) as opened:
        opened.extractall(target)
    (folder,) = target.iterdir()
    return folder


@pytest.fixture
def work(tmp_path):
    return tmp_path


def mode1_file(values):
    return "[input]\r\nCalcMode=1\r\n[MODE1]\r\n" + "".join(f"{k}={v}\r\n" for k, v in values.items())


def mode2_file(values):
    return "[input]\nCalcMode=2\n[MODE2]\n" + "".join(f"{k}={v}\n" for k, v in values.items())


def generated_files():
    """Moves of both modes over the ranges the drive takes, and files users get wrong."""
    draw = random.Random(20261218)
    files = {}
    for i in range(8):
        files[f"m1_{i}.ini"] = mode1_file({
            "Way": f"{draw.uniform(0.5, 5000):.3f}",
            "Velocity": f"{draw.uniform(5, 1500):.3f}",
            "Acceleration": draw.randint(500, 200000),
            "Decceleration": draw.randint(500, 200000),
            "AccJerk": draw.randint(20000, 20000000),
            "DecJerk": draw.randint(20000, 20000000),
            "UnitsPerRevolution": [1, 2, 0.5, 10][i % 4],
            "REM": f"generated move {i}",
        })
        files[f"m2_{i}.ini"] = mode2_file({
            "PosTime": f"{draw.uniform(200, 20000):.3f}",
            "Distance": f"{draw.uniform(1, 2000):.3f}",
            "MaxVel": f"{draw.uniform(10, 500):.3f}",
            "MaxAcc": draw.randint(200, 50000),
            "PeriodOfAcc": [50, 30, 0, 10][i % 4],
            "PeriodOfDec": [50, 20, 0, 35][i % 4],
            "UnitsPerRevolution": [1, 2, 0.25][i % 3],
            "REM": f"generated positioning {i}",
        })
    files.update({
        "e_way0.ini": mode1_file({"Way": 0, "REM": "no distance"}),
        "e_fast.ini": mode1_file({"Way": 200, "Velocity": 1e9, "Acceleration": 4000}),
        "e_short.ini": mode2_file({"PosTime": 10, "REM": "too short"}),
        "e_nomode.ini": "[MODE1]\nWay=5\n",
    })
    return files


def write_files(folder: Path, files):
    for name, text in files.items():
        (folder / name).write_bytes(text.encode())


def linux_batch(folder: Path, names, locale=ENGLISH):
    out = folder / "linux"
    subprocess.run([LINUX_BATCH, "-o", str(out), *names], cwd=folder, check=False,
                   env=dict(os.environ, LC_ALL=locale), capture_output=True, timeout=120)
    return out


def temporary_leftovers(folder: Path):
    return [entry.name for entry in folder.iterdir() if entry.name.startswith("~j6")]


@pytest.mark.parametrize("locale", [ENGLISH, GERMAN], ids=["point", "German comma"])
def test_batch_exports_equal_the_linux_batch_tool(wine, unpacked, work, locale):
    files = generated_files()
    write_files(work, files)
    names = sorted(files)
    expected = linux_batch(work, names, locale)
    result = wine.run(unpacked / "j6_kurvex_batch.exe", "-o", "windows", *names, locale=locale,
                      cwd=work)
    # Some files fail on purpose: exported without a profile.
    assert result.returncode == 1, result.stderr
    for name in names:
        csv = Path(name).stem + ".csv"
        assert (work / "windows" / csv).read_bytes() == (expected / csv).read_bytes(), name
    if locale == GERMAN:
        assert b";200,000000;" in (work / "windows" / "e_fast.csv").read_bytes()


@pytest.mark.parametrize("locale", [ENGLISH, GERMAN], ids=["point", "German comma"])
def test_program_exports_equal_the_linux_batch_tool(wine, unpacked, work, locale):
    files = generated_files()
    cases = {"m1_0.ini": 0, "m2_1.ini": 0, "e_fast.ini": 1, "e_nomode.ini": 1}
    write_files(work, {name: files[name] for name in cases})
    expected = linux_batch(work, sorted(cases), locale)
    for name, status in cases.items():
        csv = Path(name).stem + ".csv"
        result = wine.run(unpacked / "j6_kurvex.exe", name, csv, locale=locale, cwd=work)
        assert result.returncode == status, (name, result.stderr)
        assert (work / csv).read_bytes() == (expected / csv).read_bytes(), name


def test_examples_of_the_zip_are_the_repositorys(unpacked):
    for example in [*EXAMPLES.glob("*.ini"), *EXAMPLES.glob("moves/*.ini")]:
        relative = example.relative_to(EXAMPLES)
        assert (unpacked / "examples" / relative).read_bytes() == example.read_bytes()


def test_zip_holds_the_programs_the_page_and_a_windows_readme(unpacked):
    names = {entry.name for entry in unpacked.iterdir()}
    assert names == {"j6_kurvex.exe", "j6_kurvex_batch.exe", "j6_kurvex.html", "README.txt",
                     "examples"}
    readme = (unpacked / "README.txt").read_bytes()
    assert readme.count(b"\r\n") == readme.count(b"\n") > 20
    assert b"do not exist on Windows" in readme


def test_export_over_its_own_parameter_file_is_refused(wine, unpacked, work):
    parameters = work / "move.ini"
    shutil.copy(EXAMPLES / "mode1.ini", parameters)
    before = parameters.read_bytes()
    # Windows names files without regard to case.
    result = wine.run(unpacked / "j6_kurvex.exe", "move.ini", "MOVE.INI", cwd=work)
    assert result.returncode == 2
    assert result.stderr == (b"j6_kurvex: MOVE.INI would overwrite the parameter file move.ini;"
                             b" nothing run\n")
    assert parameters.read_bytes() == before


def test_read_only_export_is_kept(wine, unpacked, work):
    shutil.copy(EXAMPLES / "mode1.ini", work / "move.ini")
    export = work / "kept.csv"
    export.write_bytes(b"older export\r\n")
    export.chmod(0o444)
    result = wine.run(unpacked / "j6_kurvex.exe", "move.ini", "kept.csv", cwd=work)
    assert (result.returncode, result.stderr) == (2, b"j6_kurvex: kept.csv is read-only\n")
    assert export.read_bytes() == b"older export\r\n"
    assert export.stat().st_mode & 0o777 == 0o444
    assert temporary_leftovers(work) == []


@pytest.mark.parametrize("program, arguments", [
    ("j6_kurvex.exe", ["move.ini", "shown.csv"]),
    # The batch tool names the export after the parameter file.
    ("j6_kurvex_batch.exe", ["shown.ini"]),
])
def test_export_held_open_by_another_program_is_reported_and_left_alone(
        wine, unpacked, work, program, arguments):
    for name in ("move.ini", "shown.ini"):
        shutil.copy(EXAMPLES / "mode1.ini", work / name)
    export = work / "shown.csv"
    export.write_bytes(b"shown in a spreadsheet\r\n")
    holder = subprocess.Popen(
        ["wine", str(BUILD / "tests" / "windows" / "hold_file.exe"), export.name],
        env=wine.environment, cwd=work, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        assert holder.stdout.readline().strip() == b"held"
        result = wine.run(unpacked / program, *arguments, cwd=work)
    finally:
        holder.stdin.close()
        holder.wait(timeout=60)
    # The batch tool names the parameter file before each problem.
    prefix = "j6_kurvex" if program == "j6_kurvex.exe" else "j6_kurvex_batch: shown.ini"
    # What the program printed and the folder as it left it, for a run that
    # went otherwise (seen once under load: status 1, nothing on stderr).
    seen = (result.stdout, sorted(path.name for path in work.iterdir()))
    assert (result.returncode, result.stderr) == (
        2, f"{prefix}: shown.csv is in use by another program\n".encode()), seen
    assert export.read_bytes() == b"shown in a spreadsheet\r\n"
    assert temporary_leftovers(work) == []


def test_replaced_export_keeps_its_attributes_and_other_names(wine, unpacked, work):
    shutil.copy(EXAMPLES / "mode1.ini", work / "move.ini")
    expected = linux_batch(work, ["move.ini"]) / "move.csv"
    hidden = work / "hidden.csv"
    hidden.write_bytes(b"old\r\n")
    assert wine.run("attrib", "+h", hidden.name, cwd=work).returncode == 0
    linked = work / "linked.csv"
    linked.write_bytes(b"old\r\n")
    os.link(linked, work / "other name.csv")
    for export in (hidden, linked):
        result = wine.run(unpacked / "j6_kurvex.exe", "move.ini", export.name, cwd=work)
        assert result.returncode == 0, result.stderr
        assert export.read_bytes() == expected.read_bytes()
    attributes = wine.run("attrib", hidden.name, cwd=work).stdout.decode()
    assert attributes.split()[:2] == ["A", "H"], attributes
    # A file with another name is written in place: both names show the export.
    assert (work / "other name.csv").read_bytes() == expected.read_bytes()
    assert os.stat(linked).st_ino == os.stat(work / "other name.csv").st_ino
    assert temporary_leftovers(work) == []


def test_non_ascii_names_for_parameter_and_export_files(wine, unpacked, work):
    parameters = work / "Bewegung ü 日本.ini"
    shutil.copy(EXAMPLES / "mode2.ini", parameters)
    expected = linux_batch(work, [parameters.name]) / "Bewegung ü 日本.csv"
    result = wine.run(unpacked / "j6_kurvex.exe", parameters.name, "Ausgabe ü 日本.csv", cwd=work)
    assert result.returncode == 0, result.stderr
    assert (work / "Ausgabe ü 日本.csv").read_bytes() == expected.read_bytes()
    result = wine.run(unpacked / "j6_kurvex_batch.exe", "--json", "-o", "Ausgaben 日本",
                      parameters.name, cwd=work)
    assert result.returncode == 0, result.stderr
    assert '"file":"Bewegung ü 日本.ini"' in result.stdout.decode()
    assert (work / "Ausgaben 日本" / "Bewegung ü 日本.csv").read_bytes() == expected.read_bytes()
    result = wine.run(unpacked / "j6_kurvex.exe", "fehlt ü.ini", "x.csv", cwd=work)
    assert (result.returncode, result.stderr.decode()) == (
        2, "j6_kurvex: cannot read fehlt ü.ini: No such file or directory\n")


def test_help_tells_what_does_not_exist_on_windows(wine, unpacked):
    result = wine.run(unpacked / "j6_kurvex.exe", "--help")
    assert result.returncode == 0
    help_text = result.stdout.decode()
    assert help_text.startswith("usage: j6_kurvex [parameter-file [export-file]]\n")
    assert "\r" not in help_text
    assert "Not on Windows: the automation object J6_Kurvex.Application" in help_text
    assert "registration file" in help_text
    version = wine.run(unpacked / "j6_kurvex.exe", "--version")
    batch_version = wine.run(unpacked / "j6_kurvex_batch.exe", "--version")
    linux_version = subprocess.run([LINUX_BATCH, "--version"], capture_output=True).stdout
    assert (version.returncode, version.stdout) == (0, linux_version.replace(b"_batch", b""))
    assert (batch_version.returncode, batch_version.stdout) == (0, linux_version)
    batch_help = wine.run(unpacked / "j6_kurvex_batch.exe", "--help")
    linux_help = subprocess.run([LINUX_BATCH, "--help"], capture_output=True).stdout
    assert (batch_help.returncode, batch_help.stdout) == (0, linux_help)


@pytest.mark.parametrize("arguments, message", [
    (["--bogus"], "unknown option --bogus (see j6_kurvex --help)"),
    (["-Embedding"], "the automation object J6_Kurvex.Application does not exist on Windows"),
    (["/automation"], "the automation object J6_Kurvex.Application does not exist on Windows"),
    (["--chart", "c.png", "a.ini", "a.csv"],
     "--chart does not exist on Windows: the page j6_kurvex.html saves the chart as PNG and SVG"),
    (["missing.ini", "a.csv"], "cannot read missing.ini: No such file or directory"),
    (["mode1.ini"], "no export file given and no display to ask for one"),
])
def test_refusals_end_with_status_2(wine, unpacked, work, arguments, message):
    shutil.copy(EXAMPLES / "mode1.ini", work)
    result = wine.run(unpacked / "j6_kurvex.exe", *arguments, cwd=work)
    assert (result.returncode, result.stderr.decode()) == (2, f"j6_kurvex: {message}\n")
    assert not (work / "a.csv").exists()


@pytest.mark.skipif(not LINUX_PROGRAM, reason="the Linux program is not built")
@pytest.mark.parametrize("arguments", [
    ["--bogus"], ["missing.ini", "a.csv"], ["mode1.ini"], ["mode1.ini", "./mode1.ini"],
    ["e_fast.ini", "a.csv"], ["e_nomode.ini", "a.csv"], ["mode1.ini", "folder"],
])
def test_messages_and_statuses_are_the_linux_programs(wine, unpacked, work, arguments):
    shutil.copy(EXAMPLES / "mode1.ini", work)
    write_files(work, {name: text for name, text in generated_files().items()
                       if name in ("e_fast.ini", "e_nomode.ini")})
    (work / "folder").mkdir()
    linux = subprocess.run([LINUX_PROGRAM, *arguments], cwd=work, capture_output=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=60)
    (work / "a.csv").unlink(missing_ok=True)
    windows = wine.run(unpacked / "j6_kurvex.exe", *arguments, cwd=work)
    assert (windows.returncode, windows.stderr) == (linux.returncode, linux.stderr)


def test_without_arguments_the_page_opens_in_the_default_browser(wine, unpacked, work):
    log = Path(wine.environment["J6_BROWSER_LOG"])
    log.unlink(missing_ok=True)
    result = wine.run(unpacked / "j6_kurvex.exe", cwd=work)
    assert result.returncode == 0, result.stderr
    assert result.stdout.decode().startswith("j6_kurvex: the window is the page ")
    assert "j6_kurvex.html, opened in the default browser" in result.stdout.decode()
    # The launcher hands the page on after the program has ended.
    for _ in range(600):
        if log.exists() and log.read_text().endswith("\n"):
            break
        time.sleep(0.05)
    assert log.read_text().strip().endswith("/j6_kurvex.html")


def test_without_its_page_the_program_says_so(wine, unpacked, work):
    alone = work / "j6_kurvex.exe"
    shutil.copy(unpacked / "j6_kurvex.exe", alone)
    result = wine.run(alone, "--open", cwd=work)
    assert result.returncode == 2
    assert result.stderr.decode().startswith("j6_kurvex: cannot open the window, the page ")
    assert result.stderr.decode().endswith("j6_kurvex.html: No such file or directory\n")
