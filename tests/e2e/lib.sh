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

# e2e_find_window [PID]: prints the game's window once it is shown, at most
# 60 s (room for a loaded machine); with PID, only a window of that
# process, so that a game that just quit is never taken for the one
# starting. A window that goes away while xdotool walks the tree (the game's
# start-up makes one, and a game that quit keeps its own until the server
# has seen it go) ends xdotool with BadWindow: it asks again.
e2e_find_window() {
    local i found by=()
    [ -z "${1:-}" ] || by=(--pid "$1")
    for i in $(seq 1 300); do
        found=$(xdotool search --onlyvisible "${by[@]}" --name '^Kestrava$' 2>/dev/null | head -1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.2
    done
    return 1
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

# e2e_wait_exit: waits (at most 20 s) for the game to end; status 0 expected.
e2e_wait_exit() {
    local i
    for i in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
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

# e2e_shot NAME [COMMAND...]: presses F12 (with COMMAND where given, for a
# display xdotool cannot reach) and moves the new screenshot to $work/NAME.png.
e2e_shot() {
    local before after i newest name=$1
    shift
    before=$(ls "$shots" 2>/dev/null | wc -l)
    if [ $# -gt 0 ]; then "$@"; else xdotool key F12; fi
    for i in $(seq 1 100); do
        after=$(ls "$shots" 2>/dev/null | wc -l)
        if [ "$after" -gt "$before" ]; then
            newest=$(ls -t "$shots" | head -1)
            if "$pngtool" size "$shots/$newest" >/dev/null 2>&1; then
                mv "$shots/$newest" "$work/$name.png"
                return 0
            fi
        fi
        sleep 0.1
    done
    echo "F12 saved no screenshot for $name" >&2
    return 1
}

# e2e_shot_sized NAME W H: F12 until the frame is W x H, for at most 60 s: a
# new size reaches the frame whenever the X server and the game get to it.
e2e_shot_sized() {
    local end=$((SECONDS + 60))
    while :; do
        e2e_shot "$1" || return 1
        [ "$("$pngtool" size "$work/$1.png")" = "$2 $3" ] && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.3
    done
}

# e2e_play SECONDS: bounded input of every kind, for about that long: fire,
# explode, turn, pause, panel and knob drags, trackball, wheel.
e2e_play() {
    local end=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key z key e keydown i sleep 0.2 keyup i keydown l sleep 0.2 keyup l
        xdotool key s mousemove --window "$wid" 210 53 mousedown 1 \
            mousemove --window "$wid" 400 53 mouseup 1 key s
        xdotool mousemove --window "$wid" 640 300 mousedown 3 \
            mousemove --window "$wid" 700 330 mouseup 3 click 4 click 5
        xdotool key p sleep 0.2 key p key r
    done
}
