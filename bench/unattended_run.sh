#!/usr/bin/env bash
# Times the unattended run as a whole process (off screen, the Mode 1 example)
# and prints the median wall time of the runs. Two 100 ms timers are part of
# the run's design.
#   bench/unattended_run.sh path/to/j6_kurvex [runs]
set -euo pipefail
program="$1"
runs="${2:-15}"
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$out"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$program" "$here/examples/mode1.ini" "$out/out.csv"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "unattended run: median %d ms of %d runs (min %d, max %d)\n", t[int((NR + 1) / 2)], NR, t[1], t[NR] }'
