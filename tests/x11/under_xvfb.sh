#!/bin/sh
# Runs a program on a virtual X screen of the given size, alone or under a
# window manager, and ends with the program's status:
#   under_xvfb.sh WIDTHxHEIGHT none|openbox PROGRAM [ARGUMENT...]
# Ends with 77 (skipped) when Xvfb, xprop or the window manager is not
# installed.
set -u
size=$1
manager=$2
shift 2
for tool in Xvfb xprop; do
    command -v $tool >/dev/null || { echo "under_xvfb.sh: $tool is not installed" >&2; exit 77; }
done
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
    openbox --sm-disable 2>"$work/manager.log" &
    manager_pid=$!
    # Ready once it announces the frame extents: a program started before
    # that reads its windows' frames from the window tree instead, which is
    # wrong while the manager is still decorating them.
    tries=0
    until xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || { cat "$work/manager.log" >&2; exit 1; }
        sleep 0.1
    done
fi

J6_TEST_WINDOW_MANAGER="$manager" QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
