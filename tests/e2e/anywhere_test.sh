#!/usr/bin/env bash
# The game's command line and its data root on the real binary: help,
# version and mistakes answered without a window; started from / and from
# the home folder it finds its own data; a lone copy of the program finds
# none, says where it looked on stderr and exits 1 (its message box is
# SDL's, which needs a desktop's fonts and is not driven here); KESTRAVA_DATA_DIR and --data point it at a copy; --size and
# --fullscreen shape the first window; with no display server it says so and
# exits 1.
#
#   anywhere_test.sh GAME DATA_DIR CLOSEWINDOW PNGTOOL
set -u
set -m
game=$(realpath "$1")
closewindow=$3
pngtool=$4
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share \
    XDG_CACHE_HOME=$work/cache
unset KESTRAVA_DATA_DIR
failed=0
fail() {
    echo "FAIL $*" >&2
    failed=1
}
ok() { echo "ok   $*"; }

# The quick answers: ARGS | expected status | stream that holds the answer.
while IFS='|' read -r args want stream; do
    read -ra argv <<<"$args"
    timeout "$E2E_HANG_GUARD" "$game" "${argv[@]}" >"$work/out" 2>"$work/err"
    status=$?
    quiet=$([ "$stream" = out ] && echo err || echo out)
    if [ "$status" -eq "$want" ] && [ -s "$work/$stream" ] && [ ! -s "$work/$quiet" ]; then
        ok "kestrava $args: status $status"
    else
        fail "kestrava $args: status $status (want $want), stdout: $(cat "$work/out"), stderr: $(cat "$work/err")"
    fi
done <<'TABLE'
--help|0|out
-h|0|out
--version|0|out
--bogus|2|err
--size 10x10|2|err
--size 800|2|err
--data|2|err
--fullscreen=yes|2|err
stray|2|err
TABLE
grep -q '^usage: kestrava' <("$game" --help) || fail "--help prints no usage"
grep -q '^usage: kestrava' <("$game" --bogus 2>&1) || fail "a mistake prints no usage"
grep -qE '^kestrava [0-9]+\.[0-9]+\.[0-9]+$' <("$game" --version) || fail "--version: $("$game" --version)"

# start_game DIR [ENV...] -- ARGS: runs the game in DIR and waits for its window.
start_game() {
    local dir=$1
    shift
    local env=()
    while [ "$1" != "--" ]; do
        env+=("$1")
        shift
    done
    shift
    (cd "$dir" && exec env "${env[@]}" "$@" >"$work/out.log" 2>"$work/err.log") &
    pid=$!
    wid=$(e2e_find_window "$pid") || true
    if [ -z "$wid" ]; then
        cat "$work/out.log" "$work/err.log" >&2
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
        return 1
    fi
}

# close_game WHAT: asks the window to close; the game must quit with 0.
close_game() {
    "$closewindow" "$wid"
    if e2e_wait_exit && [ ! -s "$work/out.log" ]; then
        ok "$1"
    else
        fail "$1: did not quit cleanly, or printed shader logs"
    fi
}

mkdir -p "$HOME"
for dir in / "$HOME"; do
    if start_game "$dir" -- "$game"; then
        close_game "started from $dir"
    else
        fail "no window when started from $dir"
    fi
done

# A copy of the program with no data anywhere near it.
mkdir -p "$work/lonely/bin"
cp "$game" "$work/lonely/bin/kestrava"
lonely=$work/lonely/bin/kestrava
(cd / && env -u DISPLAY timeout "$E2E_HANG_GUARD" "$lonely" >"$work/out" 2>"$work/err")
status=$?
if [ "$status" -eq 1 ] && [ ! -s "$work/out" ] &&
    grep -qF "$work/lonely/bin/data/" "$work/err" &&
    grep -qF "$work/lonely/share/kestrava/data/" "$work/err" &&
    grep -qF -- "--data DIR" "$work/err" && [ "$(grep -c '^kestrava:' "$work/err")" -eq 1 ]; then
    ok "without data: status 1, one message naming both places and what to do"
else
    fail "without data: status $status, stdout: $(cat "$work/out"), stderr: $(cat "$work/err")"
fi
# No display server to reach: one message and status 1, never a game that
# runs with no window.
(cd / && env -u WAYLAND_DISPLAY DISPLAY=:9999 timeout "$E2E_HANG_GUARD" "$game" --data "$work/data" \
    >"$work/out" 2>"$work/err")
status=$?
if [ "$status" -eq 1 ] && grep -q '^kestrava: no display' "$work/err"; then
    ok "without a display: status 1 and a message"
else
    fail "without a display: status $status, stderr: $(cat "$work/err")"
fi
# The same lone program pointed at the copied data, by each of the two means.
for how in env flag; do
    if [ "$how" = env ]; then
        how_args=("KESTRAVA_DATA_DIR=$work/data" -- "$lonely")
    else
        # The flag wins over a variable that points at nothing useful.
        how_args=("KESTRAVA_DATA_DIR=$work/lonely" -- "$lonely" --data "$work/data")
    fi
    if start_game / "${how_args[@]}"; then
        close_game "a lone program finds its data by $how"
    else
        fail "a lone program given its data by $how showed no window"
    fi
done

# --size, and --fullscreen over it: the size of the game's own F12 shot,
# which is what the game draws (without a window manager X may keep the
# window's first size while the game fills the screen).
for args in "--size 800x600|800 600" "--size 640x480 --fullscreen|1280 1024"; do
    read -ra argv <<<"${args%|*}"
    if start_game "$work" -- "$game" --data "$work/data" "${argv[@]}"; then
        e2e_shot_sized sized ${args#*|} ||
            fail "${args%|*}: drew $("$pngtool" size "$work/sized.png" 2>/dev/null || echo nothing)"
        close_game "${args%|*}: drew ${args#*|}"
    else
        fail "${args%|*}: no window"
    fi
done
exit "$failed"
