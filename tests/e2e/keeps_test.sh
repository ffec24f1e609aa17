#!/usr/bin/env bash
# What the player keeps, on the installed game: installed into a scratch
# prefix the player cannot write to, played as an ordinary user from /, once
# for each way a real home differs from a test folder (a stray byte or UTF-16
# in settings.ini, a settings file linked into ~/dotfiles, FIFOs in a file's
# place, a best score written by a person or another system, a pictures
# folder left by `sudo`, a disabled pictures folder, a full disk, two copies
# at once). Each run must end with status 0, and every file the player had
# must still be there byte for byte, or set aside under a name the game gave
# on standard error; the best score never goes down.
#
#   keeps_test.sh CMAKE BUILD_DIR CLOSEWINDOW
set -u
set -m
cmake=$1
build=$(realpath "$2")
closewindow=$3
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/player.sh"
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    [ -n "${pid2:-}" ] && kill -KILL "$pid2" 2>/dev/null
    mountpoint -q "$work/home/.config" 2>/dev/null && umount -l "$work/home/.config"
    player_remove
    e2e_cleanup
}
trap cleanup EXIT
ok() { echo "ok   $*"; }

prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install"
    exit 1
fi
player_create kestrava-keeper "$work/home" || { fail "no player account"; exit 1; }
home=$HOME_OF_PLAYER
config=$home/.config/kestrava
data=$home/.local/share/kestrava

# as_owner CMD...: runs a command as the player, so what it makes is theirs.
as_owner() { "${as_player[@]}" "$@"; }

# fresh_home: an empty home, as the player left it.
fresh_home() {
    mountpoint -q "$home/.config" && umount -l "$home/.config"
    find "$home" -mindepth 1 -maxdepth 1 ! -name .Xauthority -exec rm -rf {} +
    as_owner mkdir -p "$config" "$data"
}

# start [ENV...]: the installed game as the player, from /, its window in $wid.
start() {
    (cd / && exec "${as_player[@]}" env -i "${player_sanitizer_env[@]}" HOME="$home" DISPLAY="$DISPLAY" \
        XAUTHORITY="$home/.Xauthority" PATH=/usr/bin:/bin ALSOFT_DRIVERS=null "$@" \
        "$prefix/bin/kestrava" >"$work/out.log" 2>"$work/err.log") &
    pid=$!
    wid=$(e2e_find_window) || true
    [ -n "$wid" ] || { fail "$case: no window (the start hung or failed)"; cat "$work/err.log" >&2; return 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# press KEY CHECK...: presses KEY until CHECK holds. A window that has only
# just appeared may not have its keyboard yet, so the key goes again every
# twenty looks (about two seconds); each check holds however often it went.
press() {
    local key=$1
    shift
    press_looks=0
    e2e_wait_for "$key to take effect" pressed "$key" "$@"
}
pressed() {
    local key=$1
    shift
    if [ $((press_looks++ % 20)) -eq 0 ]; then
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        xdotool key "$key"
    fi
    "$@"
}
said() { grep -q "$1" "$work/err.log"; }
holds_volume() { grep -q '^volume = 0\.[0-9]' "$1" 2>/dev/null; }

# stop: closes the window as a desktop does; status 0 expected.
stop() {
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        fail "$case: the game stopped by itself with status $?"
        cat "$work/err.log" >&2
        return 1
    fi
    "$closewindow" "$wid"
    e2e_wait_exit || { fail "$case: did not exit with 0"; cat "$work/err.log" >&2; return 1; }
}

# remember PATH...: their type, link target and bytes, for kept() to check.
remember() {
    remembered=("$@")
    local p
    for p in "$@"; do
        describe "$p" >"$work/before.$(echo "$p" | md5sum | cut -c1-8)"
    done
}
describe() {
    if [ -L "$1" ]; then echo "link $(readlink "$1")"
    elif [ -p "$1" ]; then echo fifo
    elif [ -f "$1" ]; then echo "file $(sha256sum <"$1")"
    else echo none; fi
}

# kept: every remembered file is in place as it was, or set aside as a
# name the game printed on standard error, with the same bytes.
kept() {
    local p before aside found
    for p in "${remembered[@]}"; do
        before=$(cat "$work/before.$(echo "$p" | md5sum | cut -c1-8)")
        [ "$(describe "$p")" = "$before" ] && continue
        found=
        for aside in "$p".bad-*; do
            [ -e "$aside" ] || [ -L "$aside" ] || continue
            if [ "$(describe "$aside")" = "$before" ] && grep -qF "$aside" "$work/err.log"; then
                found=$aside
            fi
        done
        if [ -n "$found" ]; then
            ok "$case: $(basename "$p") set aside as $(basename "$found"), named on stderr"
        else
            fail "$case: $p was lost or changed (now: $(describe "$p"))"
            cat "$work/err.log" >&2
        fi
    done
}

# best_at_least N: the best-score file still holds at least N.
best_at_least() {
    local best
    best=$(tr -d ' \t\r\n' <"$data/best-score" 2>/dev/null)
    [[ "$best" =~ ^[0-9]+$ ]] && [ "$best" -ge "$1" ] && ok "$case: best score $best, not below $1" ||
        fail "$case: best score went down from $1 to '$best'"
}

# Settings that are not text: set aside, and nothing written in their place
# when nothing changed; a change is written afresh.
for kind in nul esc utf16; do
    case="settings.ini with a stray $kind"
    fresh_home
    case $kind in
    nul) printf '[window]\nwidth = 900\0\n' ;;
    esc) printf '[window]\nwidth = 900\n\033[1m\n' ;;
    utf16) printf '\xff\xfe[\0w\0i\0n\0d\0o\0w\0]\0\n\0' ;;
    esac | as_owner tee "$config/settings.ini" >/dev/null
    remember "$config/settings.ini"
    start && sleep 2 && stop
    kept
    if [ "$kind" = esc ]; then
        start && press minus holds_volume "$config/settings.ini"
        stop
        holds_volume "$config/settings.ini" && ok "$case: a change is written afresh" ||
            fail "$case: the changed volume was not kept"
    elif [ -e "$config/settings.ini" ]; then
        fail "$case: defaults were written though nothing changed"
    fi
done

case="settings.ini linked into ~/dotfiles"
fresh_home
as_owner mkdir -p "$home/dotfiles"
printf '[window]\nwidth = 900\nheight = 700\n' | as_owner tee "$home/dotfiles/kestrava.ini" >/dev/null
as_owner ln -s ../../dotfiles/kestrava.ini "$config/settings.ini"
start && press minus holds_volume "$home/dotfiles/kestrava.ini"
stop
[ "$(readlink "$config/settings.ini")" = ../../dotfiles/kestrava.ini ] && ok "$case: still a link" ||
    fail "$case: the link was replaced"
holds_volume "$home/dotfiles/kestrava.ini" && grep -q 'width = 900' "$home/dotfiles/kestrava.ini" &&
    ok "$case: the dotfile got the change" || fail "$case: the dotfile is stale"
[ -z "$(find "$home" -name '*.tmp-*')" ] || fail "$case: a temporary file was left"

for fifo in "$config/settings.ini" "$home/.config/user-dirs.dirs" "$data/best-score"; do
    case="a FIFO as $(basename "$fifo")"
    fresh_home
    as_owner mkfifo "$fifo"
    remember "$fifo"
    start && sleep 1 && stop && ok "$case: no hang"
    kept
done

for text in '1234\r\n' ' 1234' '1234'; do
    case="best score written as '$text'"
    fresh_home
    printf "$text" | as_owner tee "$data/best-score" >/dev/null
    remember "$data/best-score"
    start && sleep 1 && stop
    kept
    best_at_least 1234
done

case="a damaged best score"
fresh_home
printf 'twelve hundred\n' | as_owner tee "$data/best-score" >/dev/null
remember "$data/best-score"
start && sleep 1 && stop
kept

case="F12 with ~/Pictures/Kestrava left by sudo"
if [ "$(id -u)" -eq 0 ]; then
    fresh_home
    mkdir -p "$home/Pictures/Kestrava"
    chmod 700 "$home/Pictures/Kestrava"
    start && press F12 said 'screenshot not saved'
    stop
    said 'screenshot not saved' && ok "$case: refused, said so, ran on" ||
        fail "$case: nothing said"
else
    echo "note: not root, so no folder the player cannot enter; left to the screenshot tests"
fi

case="F12 with the pictures folder turned off"
fresh_home
printf 'XDG_PICTURES_DIR="$HOME"\n' | as_owner tee "$home/.config/user-dirs.dirs" >/dev/null
start && press F12 said 'screenshot saved'
stop
ls "$home"/kestrava-*.png >/dev/null 2>&1 && ok "$case: the shot is in the home" ||
    { fail "$case: no shot in the home"; cat "$work/err.log" >&2; ls -la "$home" >&2; }
[ ! -e "$home/Pictures" ] && ok "$case: no Pictures folder made" || fail "$case: ~/Pictures made"

case="a full disk"
fresh_home
if mount -t tmpfs -o size=32k,mode=0755 tmpfs "$home/.config" 2>/dev/null; then
    as_owner true
    mkdir -p "$config" && chown -R "$PLAYER:" "$home/.config"
    printf '[sound]\nvolume = 0.3\n' | as_owner tee "$config/settings.ini" >/dev/null
    as_owner sh -c "cat /dev/zero >'$home/.config/filler'" 2>/dev/null
    remember "$config/settings.ini"
    # The volume goes down; the write meets the full disk.
    start && press minus said 'will not be kept'
    stop
    kept
    [ -z "$(find "$home/.config" -name '*.tmp-*')" ] && ok "$case: no temporary file left" ||
        fail "$case: a temporary file was left"
    umount -l "$home/.config"
else
    echo "note: cannot mount a small tmpfs here; the full disk is left to the file tests"
fi

# Two copies at once, both blowing enemies up, while a third (this script)
# writes a higher best: the file never goes below it.
case="two copies at once"
fresh_home
printf '1234\n' | as_owner tee "$data/best-score" >/dev/null
start
pid1=$pid wid1=$wid
(cd / && exec "${as_player[@]}" env -i "${player_sanitizer_env[@]}" HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$home/.Xauthority" \
    PATH=/usr/bin:/bin ALSOFT_DRIVERS=null "$prefix/bin/kestrava" >/dev/null 2>"$work/err2.log") &
pid2=$!
wid2=
second_window() {
    wid2=$(xdotool search --onlyvisible --name '^Kestrava$' 2>/dev/null | grep -vx "$wid1" | head -1) || true
    [ -n "$wid2" ]
}
e2e_wait_for "the second copy's window" second_window || fail "$case: the second copy showed no window"
printf '99999\n' | as_owner tee "$data/best-score.new" >/dev/null
as_owner mv "$data/best-score.new" "$data/best-score"
for w in $wid1 $wid2; do
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w" 2>/dev/null || true
    for i in 1 2 3 4 5 6; do xdotool key e sleep 0.3; done
done
sleep 1.5
pid=$pid2 wid=$wid2
stop
pid2=
pid=$pid1 wid=$wid1
stop
best_at_least 99999
[ -z "$(find "$data" -name '*.tmp-*')" ] || fail "$case: a temporary file was left"

exit "$failed"
