#!/usr/bin/env bash
# Times the window program's unattended run without a display (the Mode 1
# example, as a whole process) against the batch tool on the same file, with
# hyperfine, round after round and in turns, so that a change in the
# machine's load falls on both; prints the medians of all runs and their
# ratio. Further window programs (an older build, say) take their turns too.
#   bench/unattended_run.sh [-r rounds] j6_kurvex j6_kurvex_batch [OTHER_J6_KURVEX]...
# Default: 10 rounds of 5 runs of each.
set -euo pipefail
rounds=10
while getopts r: option; do
    case "$option" in
    r) rounds="$OPTARG" ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-r rounds] j6_kurvex j6_kurvex_batch [other_j6_kurvex]..." >&2; exit 2; }
window="$(realpath "$1")"
batch="$(realpath "$2")"
shift 2
others=()
for program in "$@"; do others+=("$(realpath "$program")"); done
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages hyperfine jq >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# No display: the program must find its own way.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
parameters="$here/examples/mode1.ini"

commands=("$window $parameters $work/window.csv" "$batch -o $work/batch $parameters")
for other in "${others[@]}"; do commands+=("$other $parameters $work/other.csv"); done

for round in $(seq "$rounds"); do
    # Every other round in the opposite order.
    order=("${commands[@]}")
    if [ $((round % 2)) -eq 0 ]; then
        order=()
        for ((i = ${#commands[@]} - 1; i >= 0; --i)); do order+=("${commands[$i]}"); done
    fi
    hyperfine --style none --shell none --warmup 1 --runs 5 \
        --export-json "$work/round$round.json" "${order[@]}" > /dev/null
done

# The window's export must be the batch tool's byte for byte.
cmp -s "$work/window.csv" "$work/batch/mode1.csv" ||
    echo "warning: the unattended run's export differs from the batch tool's" >&2

median_ms() {
    jq -s --arg command "$1" '[.[].results[] | select(.command == $command) | .times[]] | sort |
        if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end * 1000' \
        "$work"/round*.json
}

batch_ms="$(median_ms "${commands[1]}")"
printf 'the Mode 1 example, %d rounds of 5 runs each, medians; load average %s\n' \
    "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '  batch tool (%s): %.1f ms\n' "$batch" "$batch_ms"
for index in "${!commands[@]}"; do
    [ "$index" -ne 1 ] || continue
    program="${commands[$index]%% *}"
    awk -v name="$program" -v t="$(median_ms "${commands[$index]}")" -v batch="$batch_ms" \
        'BEGIN { printf "  unattended run (%s): %.1f ms = %.2f x the batch tool\n", name, t, t / batch }'
done
