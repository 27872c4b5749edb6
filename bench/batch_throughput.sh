#!/usr/bin/env bash
# Times the batch tool as a whole process over 2000 generated Mode 1 parameter
# files of 1000 to 2000 samples each, with two threads, and prints the median
# throughput in files per second. The files go into a fresh folder on the
# machine's temporary filesystem (tmpfs, /dev/shm, unless FOLDER is given).
#   bench/batch_throughput.sh path/to/j6_kurvex_batch [runs] [FOLDER]
set -euo pipefail
program="$(realpath "$1")"
runs="${2:-10}"
parent="${3:-/dev/shm}"
files=2000
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages hyperfine >&2

work="$(mktemp -d -p "$parent" j6_batch_bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
# Velocity 1000 units/s, acceleration 40000 units/s², jerk 10^6 units/s³: the
# ramps take 0.065 s and 65 units, so distances of 66 to 179 units make moves
# of 0.131 to 0.244 s, sampled every 0.125 ms: 1048 to 1952 samples.
awk -v files="$files" -v folder="$work/in" 'BEGIN {
    for (i = 0; i < files; ++i) {
        path = sprintf("%s/move%04d.ini", folder, i)
        printf "[input]\nCalcMode=1\n\n[MODE1]\nWay=%.3f\nVelocity=1000\n", 66 + i * 113 / files > path
        printf "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\nDecJerk=1000000\n" > path
        printf "UnitsPerRevolution=1\nREM=move %d\n", i > path
        close(path)
    }
}'

cd "$work"
hyperfine --style basic --warmup 2 --runs "$runs" --prepare 'rm -rf out' \
    --export-csv times.csv "$program -j 2 -o out in/*.ini" >&2
awk -F, -v files="$files" 'NR == 2 {
    printf "batch of %d files, -j 2: median %.1f ms (min %.1f, max %.1f) = %.0f files/s\n",
        files, $4 * 1000, $7 * 1000, $8 * 1000, files / $4
}' times.csv
