#!/usr/bin/env bash
# The game as a native Wayland client. First under sway's headless backend
# with XWayland beside it, as a desktop has it: with no driver named, the
# game opens its window on Wayland (xdg-shell, the menu entry's app id), F12
# saves the frame at the window's size, F11 and a resize through swaymsg
# change it, and closing the window ends it with 0.
# Then under weston's headless backend, which has no seat and so crashes
# SDL 2.26 as its video starts: the game says so in one line and plays on
# the X display, and with no X display it stops with 1 rather than crash.
# Both compositors refuse root, so the game and they run as a player.
#
#   wayland_test.sh GAME DATA_DIR PNGTOOL CLOSEWINDOW APP_ID
set -u
set -m
game=$(realpath "$1")
data=$(realpath "$2")
pngtool=$3
closewindow=$4
id=$5
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/player.sh"
work=$(mktemp -d)
trap 'stop_compositor; e2e_cleanup; player_remove' EXIT
ok() { echo "ok   $*"; }

player_create kestrava-wl "$work/home"
run=$work/run
mkdir -p "$run" && chmod 700 "$run" && chown "$PLAYER:" "$run"
shots=$HOME_OF_PLAYER/Pictures/Kestrava
# The player's own copy of the data, so the game's caches stay in this test.
cp -r "$data" "$work/data" && chmod -R a+rX "$work/data" && chown -R "$PLAYER:" "$work/data"

# kill_tree PID: the process and everything it started (a shell function
# run in the background is a subshell above timeout, runuser and the program).
kill_tree() {
    local child
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill "$1" 2>/dev/null
}
compositor=
stop_compositor() {
    [ -n "${holder:-}" ] && kill_tree "$holder"
    holder=
    [ -n "$compositor" ] && kill_tree "$compositor" && wait "$compositor" 2>/dev/null
    compositor=
}

# as_wayland_player VAR=VALUE... COMMAND...: runs as the player in the
# compositor's session; $limit, or the hang guard, ends one that hangs.
as_wayland_player() {
    timeout -k 5 "${limit:-$E2E_HANG_GUARD}" "${as_player[@]}" env -i "${player_sanitizer_env[@]}" HOME="$HOME_OF_PLAYER" XDG_RUNTIME_DIR="$run" PATH=/usr/bin:/bin \
        ALSOFT_DRIVERS=null "$@"
}

# wait_for_socket NAME: the compositor's socket appears.
wait_for_socket() {
    e2e_wait_for "the compositor's socket $1" test -S "$run/$1" && return 0
    fail "no socket $1 from the compositor"
    cat "$work/compositor.log" >&2
    return 1
}

# --- sway, with XWayland -----------------------------------------------
cat >"$work/sway.conf" <<'CONF'
xwayland enable
output HEADLESS-1 resolution 1280x720
default_border none
default_floating_border none
CONF
limit=$((2 * E2E_HANG_GUARD)) as_wayland_player WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
compositor=$!
wait_for_socket wayland-1 || exit 1
ipc_socket() {
    sock=$(ls "$run"/sway-ipc.*.sock 2>/dev/null | head -1)
    [ -n "$sock" ]
}
e2e_wait_for "sway's IPC socket" ipc_socket || exit 1
sway() { as_wayland_player SWAYSOCK="$sock" WAYLAND_DISPLAY=wayland-1 "$@"; }
# The X display sway gives its clients, as a desktop session sets it.
sway swaymsg -q exec "echo \$DISPLAY > $HOME_OF_PLAYER/display"
e2e_wait_for "sway's X display" test -s "$HOME_OF_PLAYER/display"
x_display=$(cat "$HOME_OF_PLAYER/display" 2>/dev/null)
[ -n "$x_display" ] || fail "sway set no DISPLAY for its clients (is Xwayland installed?)"

# A keyboard for the whole run: the seat has none, and a keyboard that
# comes and goes with each key would be gone before the game sees it.
limit=$((2 * E2E_HANG_GUARD)) sway wtype -s $((2000 * E2E_HANG_GUARD)) -k Shift_L &
holder=$!

# window_field FIELD: FIELD of the game's window in sway's tree, as JSON.
window_field() {
    sway swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1]:
        print(json.dumps(node.get(sys.argv[2])))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$id" "$1"
}
field_is() { [ "$(window_field "$1")" = "$2" ]; }
# wait_field FIELD VALUE: until the window's FIELD is VALUE.
wait_field() {
    e2e_wait_for "the window's $1 to be $2" field_is "$1" "$2" && return 0
    fail "the window's $1 is $(window_field "$1"), not $2"
    return 1
}
# wl_shot NAME: F12 through the compositor's keyboard. A key sent while
# the compositor moves the focus to the new keyboard can be lost; the one
# retry comes after every earlier shot is out of the folder, so a late one
# is never taken for the next.
wl_shot() {
    rm -f "$shots"/*
    # The first key's wait only decides whether to send it again, never the
    # verdict: the second has the hang guard.
    E2E_HANG_GUARD=30 e2e_shot "$1" sway wtype -k F12 2>/dev/null || e2e_shot "$1" sway wtype -k F12 ||
        fail "F12 saved no screenshot for $1"
}
shot_size() { "$pngtool" size "$work/$1.png"; }

sway env DISPLAY="$x_display" "$game" --data "$work/data" >"$work/out.log" 2>"$work/err.log" &
pid=$!
if ! wait_field name '"Kestrava"'; then
    cat "$work/out.log" "$work/err.log" >&2
    exit 1
fi
[ "$(window_field shell)" = '"xdg_shell"' ] && ok "native Wayland window (xdg-shell, app id $id) though $x_display was there" ||
    fail "the window is a $(window_field shell) client"

# Tiled alone on the output, with no border: the whole 1280x720.
wl_shot tiled && [ "$(shot_size tiled)" = "1280 720" ] && ok "F12: a 1280x720 frame" ||
    fail "the tiled shot is $(shot_size tiled)"
sway wtype -k F11
wait_field fullscreen_mode 1 && ok "F11: fullscreen"
sway wtype -k F11
wait_field fullscreen_mode 0 && ok "F11 again: windowed"
sway swaymsg -q "[app_id=$id] floating enable, resize set width 800 px height 600 px"
wait_field rect "$(window_field rect | python3 -c 'import json,sys; r=json.load(sys.stdin); r.update(width=800, height=600); print(json.dumps(r))')"
wl_shot resized && [ "$(shot_size resized)" = "800 600" ] && ok "resized through swaymsg: an 800x600 frame" ||
    fail "after the resize the shot is $(shot_size resized)"

sway swaymsg -q "[app_id=$id] kill"
e2e_wait_exit && ok "closed through the compositor: exit 0" || fail "the game did not quit cleanly"
if [ -s "$work/out.log" ] || grep -qv '^kestrava: screenshot saved to ' "$work/err.log"; then
    fail "the game printed:"
    cat "$work/out.log" "$work/err.log" >&2
fi
stop_compositor

# --- weston, with no seat --------------------------------------------------
if [ -z "${DISPLAY:-}" ]; then
    fail "the weston half needs an X display (run under xvfb-run)"
    exit "$failed"
fi
limit=$((2 * E2E_HANG_GUARD)) as_wayland_player weston --backend=headless-backend.so --socket=wayland-w --idle-time=0 \
    >"$work/compositor.log" 2>&1 &
compositor=$!
wait_for_socket wayland-w || exit 1
(cd / && exec timeout -k 5 "$E2E_HANG_GUARD" "${as_player[@]}" env -i "${player_sanitizer_env[@]}" HOME="$HOME_OF_PLAYER" XDG_RUNTIME_DIR="$run" \
    WAYLAND_DISPLAY=wayland-w DISPLAY="$DISPLAY" XAUTHORITY="$HOME_OF_PLAYER/.Xauthority" \
    ALSOFT_DRIVERS=null "$game" --data "$work/data" >"$work/out.log" 2>"$work/err.log") &
pid=$!
wid=$(e2e_find_window) || true
if [ -z "$wid" ]; then
    fail "no X window after Wayland failed"
    cat "$work/err.log" >&2
else
    "$closewindow" "$wid"
    e2e_wait_exit || fail "the game on X did not quit cleanly"
    if [ "$(wc -l <"$work/err.log")" -eq 1 ] &&
        grep -qxE 'kestrava: SDL crashed starting on the Wayland display( \(signal [0-9]+\))?; playing on the X display instead' \
            "$work/err.log"; then
        ok "weston: one line on stderr, played on X11, exit 0"
    else
        fail "weston with X: stderr was:"
        cat "$work/err.log" >&2
    fi
fi
as_wayland_player WAYLAND_DISPLAY=wayland-w "$game" --data "$work/data" >"$work/out.log" 2>"$work/err.log"
status=$?
[ "$status" -eq 1 ] && grep -q 'no X display' "$work/err.log" &&
    ok "weston without X: exit 1 with a message, no crash" ||
    fail "weston without X: status $status, stderr: $(cat "$work/err.log")"
exit "$failed"
