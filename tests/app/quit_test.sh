#!/usr/bin/env bash
# The window goes before the game writes what it keeps. The real game is
# closed the way a window manager's close button does it (WM_DELETE_WINDOW)
# with HoldWrites preloaded, which holds it at its first flush of the
# recording: there its window must already be off the screen while the game
# still runs. Let go, it must exit with 0 and its recording kept. Needs a
# display of its own (own_display.sh) and xdotool.
#
#   quit_test.sh GAME CLOSEWINDOW PRELOAD
set -u
game=$1
closewindow=$2
preload=$3
source "$(dirname "$0")/../e2e/lib.sh"

work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/keep XDG_CACHE_HOME=$work/home/.cache
unset XDG_PICTURES_DIR
mkdir -p "$HOME"
# Only the recording lives below the data home, and the game writes it only
# at exit: nothing the game flushes while it plays is held.
export KESTRAVA_HOLD_BELOW=$work/keep KESTRAVA_HOLD_HELD=$work/held KESTRAVA_HOLD_RELEASE=$work/release

# A sanitizer build's runtime must come first among the preloads, or it
# refuses to start.
runtime=$(ldd "$game" | awk '/libasan/ { print $3 }')
LD_PRELOAD="${runtime:+$runtime }$preload" "$game" --size 640x360 --seed 1 >"$work/out.log" 2>&1 &
pid=$!
wid=$(e2e_find_window "$pid") || {
    echo "no window titled Kestrava appeared" >&2
    cat "$work/out.log" >&2
    exit 1
}
"$closewindow" "$wid"
# Hang guard only, within the test's own: the game reaches the write within
# a second when healthy.
for _ in $(seq 1 1200); do
    [ -e "$work/held" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -e "$work/held" ]; then
    echo "the game never came to writing its recording" >&2
    cat "$work/out.log" >&2
    exit 1
fi
status=0
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended inside a held write" >&2
    status=1
fi
if xdotool search --onlyvisible --pid "$pid" --name '^Kestrava$' >/dev/null 2>&1; then
    echo "the window was still on the screen when the game began writing its recording" >&2
    status=1
fi
touch "$work/release"
wait "$pid"
exited=$?
pid=
if [ "$exited" -ne 0 ]; then
    echo "the game exited with status $exited after the close request" >&2
    cat "$work/out.log" >&2
    status=1
fi
if [ ! -s "$XDG_DATA_HOME/kestrava/replays/last.kreplay" ]; then
    echo "the recording was not kept" >&2
    status=1
fi
[ "$status" -ne 0 ] || echo "window gone before the recording was written; exited 0 with it kept"
exit "$status"
