#!/usr/bin/env bash
# Starts the real game, waits for its window, lets it run for 3 seconds and
# stops it with a signal (TERM unless given); it must still be running then
# and exit with 0. Needs a display (run under xvfb-run) and xdotool.
set -u
# Job control, so the background game does not start with SIGINT ignored.
set -m
game=$1
signal=${2:-TERM}
source "$(dirname "$0")/../e2e/lib.sh"
# A home of its own, so the settings the game keeps stay out of the real one.
HOME=$(mktemp -d)
export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_PICTURES_DIR

"$game" &
pid=$!
cleanup() {
    kill -KILL "$pid" 2>/dev/null
    rm -rf "$HOME"
}
trap cleanup EXIT

if ! e2e_find_window >/dev/null; then
    echo "no window titled Kestrava appeared" >&2
    exit 1
fi
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the game stopped by itself with status $?" >&2
    exit 1
fi
kill -"$signal" "$pid"
wait "$pid"
status=$?
trap - EXIT
rm -rf "$HOME"
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status after SIG$signal" >&2
    exit 1
fi
echo "window shown, ran 3 s, exited 0 on SIG$signal"
