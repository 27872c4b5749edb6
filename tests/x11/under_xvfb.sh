#!/bin/sh
# Runs a program on a virtual X screen of the given size, alone or under a
# window manager, and ends with the program's status:
#   under_xvfb.sh WIDTHxHEIGHT none|openbox PROGRAM [ARGUMENT...]
# Ends with 77 (skipped) when Xvfb or the window manager is not installed.
set -u
size=$1
manager=$2
shift 2
command -v Xvfb >/dev/null || { echo "under_xvfb.sh: Xvfb is not installed" >&2; exit 77; }
if [ "$manager" != none ] && ! command -v "$manager" >/dev/null; then
    echo "under_xvfb.sh: $manager is not installed" >&2
    exit 77
fi

work=$(mktemp -d)
server=
manager_pid=
cleanup() {
    [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to ten seconds for a file to say something.
wait_for() {
    tries=0
    while [ ! -s "$1" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ -s "$1" ]
}

# The server picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
if [ "$manager" = openbox ]; then
    openbox --sm-disable --startup "sh -c 'echo ready > $work/manager'" 2>"$work/manager.log" &
    manager_pid=$!
    wait_for "$work/manager" || { cat "$work/manager.log" >&2; exit 1; }
fi

QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
