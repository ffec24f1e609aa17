#!/usr/bin/env bash
# Where the real game keeps the player's files, with HOME and the XDG
# variables pointed at folders inside a temporary directory: screenshots in
# the pictures folder (user-dirs.dirs heeded), settings.ini in the config
# folder read at start and written on a change and at exit, the best score in
# the data folder; damaged, odd and unwritable files cost a warning, never the
# game. Nothing is written outside the temporary directory.
#
#   xdg_test.sh GAME DATA_DIR PNGTOOL
set -u
set -m
game=$(realpath "$1")
pngtool=$3
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"
ok() { echo "ok   $*"; }

# The best score's well on the HUD, in a 720-pixel-high shot.
bestWell="160 655 75 19"
config=$HOME/.config/kestrava
settings=$config/settings.ini

# start [PREFIX...]: the game (after a prefix such as env VAR=VALUE), its
# window focused.
start() {
    (cd "$work" && exec "$@" "$game" --data "$work/data" >"$work/out.log" 2>&1) &
    pid=$!
    wid=$(e2e_find_window "$pid") || true
    [ -n "$wid" ] || { fail "no window"; cat "$work/out.log" >&2; return 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.5
}
stop() { e2e_stop TERM || fail "the game did not stop cleanly"; }
size_is() { [ "$("$pngtool" size "$work/$1.png")" = "$2 $3" ]; }
# count PATTERN: lines of the game's output matching it.
count() { grep -c -- "$1" "$work/out.log"; }

# A first start in an empty home.
start
e2e_shot fresh
grep -q "^kestrava: screenshot saved to $HOME/Pictures/Kestrava/kestrava-.*\.png$" "$work/out.log" &&
    ok "F12 saved into ~/Pictures/Kestrava and said where" || fail "screenshot line: $(cat "$work/out.log")"
stop
grep -q '^width = 1280$' "$settings" && grep -q '^fullscreen = false$' "$settings" &&
    ok "a first start leaves settings.ini with the defaults" || fail "no settings after a first start"
left=$(cd "$HOME" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./.config/kestrava/settings.ini ./.local/share/kestrava/replays/last.kreplay " ] &&
    ok "the home holds nothing else but the game's recording" ||
    fail "files in the home: $left"
[ ! -e "$work/screenshots" ] || fail "a screenshots folder appeared in the working directory"
size_is fresh 1280 720 || fail "first start: the window is not 1280x720"

# The XDG variables: absolute ones are used, a relative one is ignored, and
# the pictures folder comes from user-dirs.dirs.
xc=$work/xc
xd=$work/xd
mkdir -p "$xc/kestrava" "$xd/kestrava"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$xc/user-dirs.dirs"
printf '[options]\nskybox = 1\nshow_fires = 1\n[window]\nwidth = 800\nheight = 600\n' >"$xc/kestrava/settings.ini"
echo 4321 >"$xd/kestrava/best-score"
xdg=(env XDG_CONFIG_HOME="$xc" XDG_DATA_HOME="$xd" XDG_CACHE_HOME=relative/cache)
shots=$HOME/Bilder/Kestrava
start "${xdg[@]}"
e2e_shot placed
stop
size_is placed 800 600 && ok "settings from \$XDG_CONFIG_HOME size the window" ||
    fail "the window is $("$pngtool" size "$work/placed.png"), not 800 600"
grep -q '^skybox = 1$' "$xc/kestrava/settings.ini" && grep -q '^show_fires = 1$' "$xc/kestrava/settings.ini" &&
    ok "the options read back unchanged after a run" || fail "options changed: $(cat "$xc/kestrava/settings.ini")"
[ "$(cat "$xd/kestrava/best-score")" = 4321 ] || fail "the best score changed without a better game"
[ ! -e "$work/relative" ] || fail "a relative XDG folder was used"

# The best score shows in its well; a damaged file counts as none.
shots=$HOME/Pictures/Kestrava
start
e2e_shot best0
stop
mkdir -p "$HOME/.local/share/kestrava"
echo 4321 >"$HOME/.local/share/kestrava/best-score"
start
e2e_shot best4321
stop
n=$("$pngtool" diff "$work/best0.png" "$work/best4321.png" $bestWell)
[ "$n" -ge 30 ] && ok "a best score of 4321 shows in its well ($n pixels)" || fail "best well differs in $n pixels"
printf '43\x0021\n' >"$HOME/.local/share/kestrava/best-score"
start
e2e_shot bestDamaged
stop
n=$("$pngtool" diff "$work/best0.png" "$work/bestDamaged.png" $bestWell)
[ "$n" -le 5 ] && [ "$(count 'starting without a best score')" -eq 1 ] &&
    ok "a damaged best score counts as none, said once" || fail "damaged best score: $n pixels, $(cat "$work/out.log")"
rm -f "$HOME/.local/share/kestrava/best-score"

# A change is written while the game runs, and used at the next start.
start
xdotool key F11
e2e_wait_for "F11 in settings.ini" grep -q '^fullscreen = true$' "$settings" &&
    ok "F11 was written to settings.ini while running" || fail "fullscreen not written while running"
stop
start
e2e_shot full
xdotool key F11
e2e_shot_sized windowed 1280 720 || fail "F11 did not leave fullscreen"
stop
size_is full 1280 1024 && ok "the next start is fullscreen" || fail "the next start is not fullscreen"
grep -q '^fullscreen = false$' "$settings" && grep -q '^width = 1280$' "$settings" &&
    ok "leaving fullscreen keeps the windowed size" || fail "after fullscreen: $(cat "$settings")"

# Damaged settings: a bad value costs only itself, with one warning; a file
# that is not settings at all gives the defaults, said once.
damages=(
    "badValue   | printf '[window]\\nwidth = wide\\nheight = 600\\n' >$settings | ignoring window.width | 1280 600"
    "garbage    | { printf '\\x7fELF\\x01'; head -c 4000 /dev/urandom; } >$settings | default settings | 1280 720"
    "empty      | : >$settings | default settings | 1280 720"
    "directory  | mkdir $settings | default settings | 1280 720"
    "huge       | truncate -s 100M $settings | default settings | 1280 720"
)
for row in "${damages[@]}"; do
    IFS='|' read -r name damage said size <<<"$row"
    name=$(echo $name)
    said=$(echo $said)
    rm -rf "$settings"
    eval "$damage"
    start
    e2e_shot "damaged-$name"
    stop
    lines=$(grep -c 'kestrava: .*settings\.ini' "$work/out.log")
    if [ "$(count "$settings.*$said")" -eq 1 ] && size_is "damaged-$name" $size &&
        { [ "$name" = directory ] || [ "$lines" -eq 1 ]; }; then
        ok "$name settings: said once, the game ran at$size"
    else
        fail "$name settings:"
        cat "$work/out.log" >&2
    fi
done
rm -rf "$settings"

# An unwritable settings folder: the game runs and says so once, also when a
# setting changes. Root ignores file modes, so drop the capability that lets it.
mkdir -p "$config"
chmod a-w "$config"
start setpriv --bounding-set=-dac_override,-dac_read_search --inh-caps=-all
xdotool key F11
e2e_shot_sized unwritableFull 1280 1024 || fail "unwritable folder: F11 did not reach the frame"
xdotool key F11
e2e_shot_sized unwritableWindowed 1280 720 || fail "unwritable folder: the second F11 did not"
stop
chmod u+w "$config"
[ "$(count 'settings will not be kept')" -eq 1 ] && [ ! -e "$settings" ] &&
    ok "an unwritable settings folder is said once" || { fail "unwritable folder:"; cat "$work/out.log" >&2; }

exit "$failed"
