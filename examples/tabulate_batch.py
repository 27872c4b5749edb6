#!/usr/bin/python3
"""Run a folder of parameter files through the batch tool and tabulate what
its JSON lines say.

    python3 tabulate_batch.py [FOLDER] [-o EXPORT-FOLDER] [--batch PROGRAM]

FOLDER defaults to moves/ beside this script. The exports go to
EXPORT-FOLDER (default: exports/); the table, one row per file, goes to
standard output, and what the batch tool says about the files (warnings,
refusals) to standard error. Needs only the batch tool j6_kurvex_batch.
"""

import argparse
import json
import pathlib
import subprocess
import sys

COLUMNS = [
    # heading, width, what to show of a line
    ("file", 22, lambda r: pathlib.Path(r["file"]).name),
    ("mode", 4, lambda r: r["mode"]),
    ("distance", 9, lambda r: r["inputs"] and r["inputs"]["distance"]),
    ("time [s]", 10, lambda r: r["times"] and round(r["times"]["total"], 5)),
    ("v [units/s]", 11, lambda r: r["peaks"] and round(r["peaks"]["velocity"], 3)),
    ("samples", 7, lambda r: r["sample_count"]),
    ("profile", 7, lambda r: "yes" if r["profile_exported"] else "no"),
    ("error", 0, lambda r: (r["error"] or r["io_error"] or "").replace("\n", " ")),
]


def run_batch(program, files, export_folder):
    # Status 1 (some calculations failed) is a result like any other.
    finished = subprocess.run([program, "--json", "-o", str(export_folder), *map(str, files)],
                              stdout=subprocess.PIPE, text=True)
    if finished.returncode not in (0, 1):
        sys.exit(f"{program} ended with status {finished.returncode}")
    return [json.loads(line) for line in finished.stdout.splitlines()]


def cell(value, width):
    text = "-" if value is None else str(value)
    return text.ljust(width) if width else text


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=here / "moves", type=pathlib.Path)
    parser.add_argument("-o", "--exports", default="exports", type=pathlib.Path)
    parser.add_argument("--batch", default="j6_kurvex_batch", help="the batch tool to run")
    arguments = parser.parse_args()

    files = sorted(arguments.folder.glob("*.ini"))
    if not files:
        sys.exit(f"no parameter files (*.ini) in {arguments.folder}")
    lines = run_batch(arguments.batch, files, arguments.exports)
    print("  ".join(cell(heading, width) for heading, width, _ in COLUMNS).rstrip())
    for line in lines:
        print("  ".join(cell(show(line), width) for _, width, show in COLUMNS).rstrip())


if __name__ == "__main__":
    main()
