#!/usr/bin/env bash
# Times the Windows programs of the zip under wine against the Linux batch
# tool, in one run on the same machine (so that the ratio, not the figures,
# is what carries over), and prints:
# - the zip's size;
# - files per second of j6_kurvex_batch.exe under wine and of the Linux
#   j6_kurvex_batch on the same generated files (the examples' moves, copied
#   FILES times over, into a fresh output folder each run), and their ratio;
# - j6_kurvex.exe from start to exit for one file (the Mode 1 example), with
#   wine's server already running, as a script calling it again and again
#   finds it, and the first start that also starts the server.
#   bench/windows_wine_timing.sh ZIP LINUX_BATCH [FILES]
# Default: 400 files. Medians of hyperfine's runs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 ZIP LINUX_BATCH [FILES]" >&2; exit 2; }
zip="$(realpath "$1")"
linux_batch="$(realpath "$2")"
count="${3:-400}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages hyperfine jq wine wine64 unzip >&2

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
unzip -q "$zip" -d "$work/zip"
programs="$(echo "$work"/zip/*)"
mkdir "$work/files"
moves=("$here"/examples/moves/*.ini)
for ((i = 0; i < count; ++i)); do
    cp "${moves[i % ${#moves[@]}]}" "$work/files/f$i.ini"
done
cp "$here/examples/mode1.ini" "$work/mode1.ini"
wineboot -i >/dev/null 2>&1
echo "zip: $(stat -c %s "$zip") bytes ($(basename "$zip"))"

median() { jq -r "[.results[] | select(.command == \"$1\") | .median] | .[0]" "$work/$2.json"; }
cd "$work/files"
# One server for all runs, as a script calling the programs again and again
# finds it (wineboot's own server ends first).
wineserver -w
wineserver -p
# Some moves fail on purpose (status 1).
hyperfine --style none --warmup 1 --runs 5 --ignore-failure --export-json "$work/batch.json" \
    --prepare 'rm -rf ../out' \
    -n linux "$linux_batch -o ../out *.ini" \
    -n wine "wine $programs/j6_kurvex_batch.exe -o ../out *.ini" >/dev/null
linux="$(median linux batch)"
windows="$(median wine batch)"
awk -v n="$count" -v l="$linux" -v w="$windows" 'BEGIN {
    printf "batch, %d files: Linux %.0f files/s, wine %.0f files/s, wine/Linux %.2f\n", n, n / l, n / w, l / w }'

cd "$work"
hyperfine --style none --warmup 2 --runs 20 --export-json "$work/one.json" \
    -n warm "wine $programs/j6_kurvex.exe mode1.ini out.csv" >/dev/null
wineserver -k
wineserver -w
hyperfine --style none --runs 5 --export-json "$work/cold.json" \
    --prepare 'wineserver -k 2>/dev/null; wineserver -w' \
    -n cold "wine $programs/j6_kurvex.exe mode1.ini out.csv" >/dev/null
awk -v w="$(median warm one)" -v c="$(median cold cold)" 'BEGIN {
    printf "j6_kurvex.exe, one file, start to exit: %.0f ms with wine'"'"'s server running, %.0f ms starting it\n", w * 1000, c * 1000 }'
