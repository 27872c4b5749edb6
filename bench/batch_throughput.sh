#!/usr/bin/env bash
# Times the batch tool as a whole process over 2000 generated Mode 1 parameter
# files of 1000 to 2000 samples each, with two threads, against the file
# system's floor: `cp -r` of the batch's own output folder into a fresh folder.
# Where the folder is on a disk, the batch ends with one syncfs, so the floor
# is the copy plus `sync -f`. Batch and copy take turns, round after round, so
# that a change in the machine's load falls on both; the medians and their
# ratio are printed for each folder.
#   bench/batch_throughput.sh [-r runs] [-d FOLDER]... j6_kurvex_batch [OTHER_BATCH]...
# Defaults: 10 runs in /dev/shm (tmpfs) and /tmp. Further programs (an older
# build, say) take their turns in the same rounds and are compared with the
# same floor.
set -euo pipefail
runs=10
folders=()
while getopts r:d: option; do
    case "$option" in
    r) runs="$OPTARG" ;;
    d) folders+=("$OPTARG") ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-r runs] [-d folder]... j6_kurvex_batch [other]..." >&2; exit 2; }
[ ${#folders[@]} -gt 0 ] || folders=(/dev/shm /tmp)
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done
files=2000

# Milliseconds since an EPOCHREALTIME reading.
elapsed_ms() { awk -v start="$1" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (end - start) * 1000 }'; }

# CPU seconds (user and system) of this shell's finished children so far, in
# cpu_now (times must run in this shell, not in a subshell).
read_cpu() {
    times > "$times_file"
    cpu_now="$(awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
        printf "%.3f", total
    }' "$times_file")"
}

# Milliseconds of CPU between two read_cpu readings.
cpu_ms() { awk -v start="$1" -v end="$2" 'BEGIN { printf "%.0f", (end - start) * 1000 }'; }

median() { sort -n | awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.1f", m }'; }

# Velocity 1000 units/s, acceleration 40000 units/s², jerk 10^6 units/s³: the
# ramps take 0.065 s and 65 units, so distances of 66 to 179 units make moves
# of 0.131 to 0.244 s, sampled every 0.125 ms: 1048 to 1952 samples.
make_parameter_files() {
    mkdir "$1"
    awk -v files="$files" -v folder="$1" 'BEGIN {
        for (i = 0; i < files; ++i) {
            path = sprintf("%s/move%04d.ini", folder, i)
            printf "[input]\nCalcMode=1\n\n[MODE1]\nWay=%.3f\nVelocity=1000\n", 66 + i * 113 / files > path
            printf "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\nDecJerk=1000000\n" > path
            printf "UnitsPerRevolution=1\nREM=move %d\n", i > path
            close(path)
        }
    }'
}

on_disk() { [ "$(stat -f -c %T "$1")" != tmpfs ]; }

measure_folder() {
    local parent="$1" work round index
    work="$(mktemp -d -p "$parent" j6_batch_bench.XXXXXX)"
    current_work="$work"
    make_parameter_files "$work/in"
    cd "$work"
    local floor_times=() floor_cpu=() start cpu wall
    declare -A times cpus
    # Two rounds to warm the caches, then the measured ones. CPU time (user
    # and system, in ms) is told beside the wall time: on a shared machine it
    # depends less on what else runs.
    for round in $(seq -1 "$runs"); do
        for index in "${!programs[@]}"; do
            rm -rf out && sync
            read_cpu
            cpu="$cpu_now"
            start=$EPOCHREALTIME
            "${programs[$index]}" -j 2 -o out in/*.ini
            wall="$(elapsed_ms "$start")"
            read_cpu
            if [ "$round" -ge 1 ]; then
                times[$index]+="$wall "
                cpus[$index]+="$(cpu_ms "$cpu" "$cpu_now") "
            fi
            # The floor copies the first program's output.
            [ "$index" -eq 0 ] || continue
            rm -rf copy && sync
            read_cpu
            cpu="$cpu_now"
            start=$EPOCHREALTIME
            cp -r out copy
            if on_disk .; then sync -f copy; fi
            wall="$(elapsed_ms "$start")"
            read_cpu
            if [ "$round" -ge 1 ]; then
                floor_times+=("$wall")
                floor_cpu+=("$(cpu_ms "$cpu" "$cpu_now")")
            fi
        done
    done
    local floor
    floor="$(printf '%s\n' "${floor_times[@]}" | median)"
    local kind="tmpfs"
    on_disk . && kind="$(stat -f -c %T .), with sync"
    printf '%s (%s), %d files, -j 2, medians of %d runs; load average %s\n' \
        "$parent" "$kind" "$files" "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf '  floor (cp -r%s): %s ms (CPU %s ms)\n' "$(on_disk . && echo ' + sync -f')" "$floor" \
        "$(printf '%s\n' "${floor_cpu[@]}" | median)"
    for index in "${!programs[@]}"; do
        local median_ms median_cpu
        median_ms="$(printf '%s\n' ${times[$index]} | median)"
        median_cpu="$(printf '%s\n' ${cpus[$index]} | median)"
        awk -v name="${programs[$index]}" -v t="$median_ms" -v cpu="$median_cpu" -v floor="$floor" \
            -v files="$files" 'BEGIN { printf "  %s: %s ms = %.0f files/s, %.2f x the floor (CPU %s ms)\n",
                name, t, files * 1000 / t, t / floor, cpu }'
    done
    cd - > /dev/null
    rm -rf "$work"
}

current_work=
times_file="$(mktemp)"
trap 'rm -rf "$current_work" "$times_file"' EXIT

for folder in "${folders[@]}"; do
    measure_folder "$folder"
done
