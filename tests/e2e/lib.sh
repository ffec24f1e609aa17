# Shared by the end-to-end scripts (sourced): start the real game in a
# private working directory, find its window, take shots with its own F12
# key, and stop it. Needs a display (xvfb-run), xdotool and the pngtool and
# closewindow helpers built beside the tests.

# e2e_setup DATA_DIR: a fresh working directory with a copy of the data, and
# a home of its own inside it, so the game's settings, best score, caches and
# screenshots never touch the real home. Shots land in $shots.
e2e_setup() {
    work=$(mktemp -d)
    cp -r "$1" "$work/data"
    trap 'e2e_cleanup' EXIT
    export HOME=$work/home
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_PICTURES_DIR
    mkdir -p "$HOME"
    shots=$HOME/Pictures/Kestrava
}

# fail MESSAGE: reports a failed check; the script ends with exit "$failed".
failed=0
fail() {
    echo "FAIL $*" >&2
    failed=1
}

e2e_cleanup() {
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
    fi
    if [ -n "${work:-}" ] && [ -z "${KEEP_WORK:-}" ]; then
        chmod -R u+w "$work" 2>/dev/null
        rm -rf "$work"
    fi
}

# Every wait below is for an event (a window shown, a process ended, a
# file written, a frame of a new size), never for a stretch of the clock.
# Its limit is a hang guard only, there to end a test that would otherwise
# hang: E2E_HANG_GUARD seconds, more than ten times the slowest of these
# waits measured with both cores loaded by other work, under the sanitizers
# too (a window shown after 6 s, a sway window named after 7 s). Each wait
# says on stderr how long it took, so a test log shows how close a slow
# machine came.
E2E_HANG_GUARD=${KESTRAVA_HANG_GUARD:-600}

# e2e_wait_for WHAT COMMAND...: runs COMMAND until it succeeds, a tenth of a
# second apart; past the hang guard it says so and fails.
e2e_wait_for() {
    local what=$1 start=${EPOCHREALTIME/./} elapsed
    shift
    until "$@"; do
        elapsed=$(((${EPOCHREALTIME/./} - start) / 1000000))
        if [ "$elapsed" -ge "$E2E_HANG_GUARD" ]; then
            echo "hang guard: $what did not happen within $E2E_HANG_GUARD s" >&2
            return 1
        fi
        sleep 0.1
    done
    elapsed=$(((${EPOCHREALTIME/./} - start) / 1000))
    printf 'waited %d.%03d s for %s\n' $((elapsed / 1000)) $((elapsed % 1000)) "$what" >&2
}

# e2e_window_shown [PID]: sets $found to the game's shown window, if any;
# with PID, only a window of that process, so that a game that just quit
# is never taken for the one starting. A window that goes away while
# xdotool walks the tree (the game's start-up makes one, and a game that
# quit keeps its own until the server has seen it go) ends xdotool with
# BadWindow: the next try asks again.
e2e_window_shown() {
    local by=()
    [ -z "${1:-}" ] || by=(--pid "$1")
    found=$(xdotool search --onlyvisible "${by[@]}" --name '^Kestrava$' 2>/dev/null | head -1) || true
    [ -n "$found" ]
}

# e2e_find_window [PID]: prints the game's window once it is shown.
e2e_find_window() {
    local found=
    e2e_wait_for "the game's window" e2e_window_shown "${1:-}" || return 1
    echo "$found"
}

# e2e_start GAME [OPTION...]: runs it in $work with its output in
# $work/out.log and waits for its window ($wid).
e2e_start() {
    local game
    game=$(realpath "$1")
    shift
    (cd "$work" && exec "$game" --data "$work/data" "$@" >"$work/out.log" 2>&1) &
    pid=$!
    wid=$(e2e_find_window "$pid") || true
    if [ -z "$wid" ]; then
        echo "no window titled Kestrava appeared" >&2
        cat "$work/out.log" >&2
        return 1
    fi
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# e2e_stop SIGNAL: the game must still run, and exit with 0 on the signal.
e2e_stop() {
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "the game stopped by itself with status $?" >&2
        cat "$work/out.log" >&2
        return 1
    fi
    kill -"$1" "$pid"
    e2e_wait_exit
}

# e2e_wait_exit: waits for the game to end; status 0 expected.
e2e_wait_exit() {
    if ! e2e_wait_for "the game's exit" e2e_gone "$pid"; then
        echo "the game did not exit" >&2
        return 1
    fi
    wait "$pid"
    local status=$?
    pid=
    if [ "$status" -ne 0 ]; then
        echo "the game exited with status $status" >&2
        cat "$work/out.log" >&2
        return 1
    fi
}
e2e_gone() { ! kill -0 "$1" 2>/dev/null; }

# e2e_shot NAME [COMMAND...]: presses F12 (with COMMAND where given, for a
# display xdotool cannot reach) and moves the new screenshot to $work/NAME.png.
e2e_shot() {
    local before name=$1
    shift
    before=$(ls "$shots" 2>/dev/null | wc -l)
    if [ $# -gt 0 ]; then "$@"; else xdotool key F12; fi
    if ! e2e_wait_for "the screenshot $name" e2e_new_shot "$before"; then
        echo "F12 saved no screenshot for $name" >&2
        return 1
    fi
    mv "$shots/$newest" "$work/$name.png"
}
# e2e_new_shot BEFORE: sets $newest once the folder holds more than BEFORE
# shots and the newest is a whole PNG.
e2e_new_shot() {
    [ "$(ls "$shots" 2>/dev/null | wc -l)" -gt "$1" ] || return 1
    newest=$(ls -t "$shots" | head -1)
    "$pngtool" size "$shots/$newest" >/dev/null 2>&1
}

# e2e_shot_sized NAME W H: F12 until the frame is W x H: a new size reaches
# the frame whenever the X server and the game get to it.
e2e_shot_sized() {
    e2e_wait_for "a $2x$3 frame" e2e_shot_is "$@"
}
e2e_shot_is() {
    e2e_shot "$1" 2>/dev/null || return 1
    [ "$("$pngtool" size "$work/$1.png")" = "$2 $3" ]
}

# e2e_play SECONDS: bounded input of every kind, for about that long: fire,
# explode, turn, pause, panel and knob drags, trackball, wheel. Every
# gesture lies within a 640x360 window.
e2e_play() {
    local end=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key z key e keydown i sleep 0.2 keyup i keydown l sleep 0.2 keyup l
        xdotool key s mousemove --window "$wid" 210 53 mousedown 1 \
            mousemove --window "$wid" 400 53 mouseup 1 key s
        xdotool mousemove --window "$wid" 320 180 mousedown 3 \
            mousemove --window "$wid" 380 210 mouseup 3 click 4 click 5
        xdotool key p sleep 0.2 key p key r
    done
}
