#!/usr/bin/env bash
# Runs COMMAND on an X server of its own (Xvfb, 1280x1024), so that a test
# that focuses the game's window and types into it can run beside other
# tests: no other window can take its focus or its keys. The server picks a
# free display itself (-displayfd), so two tests starting at once never get
# the same one, and only holders of its cookie may connect. The status is
# COMMAND's; 75 when no server could be started.
#
#   own_display.sh COMMAND [ARG...]
set -u
dir=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
# A test killed by its timeout takes its server with it.
trap 'exit 143' TERM INT

export XAUTHORITY=$dir/Xauthority
cookie=$(mcookie)
# The server takes every cookie in its file, whatever display it names; the
# clients' entry names the display once it is known.
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
# -noreset: a server that resets when its last client leaves refuses the
# client connecting meanwhile (the game starting after a check).
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -noreset -nolisten tcp \
    3>"$dir/display" >"$dir/server.log" 2>&1 &
server=$!
# The server writes its number once it listens; the limit is a hang guard
# only (it started within 3 s with both cores loaded).
guard=$((SECONDS + ${KESTRAVA_HANG_GUARD:-600}))
until [ -s "$dir/display" ]; do
    kill -0 "$server" 2>/dev/null || break
    if [ "$SECONDS" -ge "$guard" ]; then
        echo "own_display: hang guard: Xvfb gave no display number within ${KESTRAVA_HANG_GUARD:-600} s" >&2
        break
    fi
    sleep 0.1
done
number=$(head -1 "$dir/display" 2>/dev/null)
if [ -z "$number" ]; then
    echo "own_display: Xvfb did not start" >&2
    cat "$dir/server.log" >&2
    exit 75
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=:$number
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"
