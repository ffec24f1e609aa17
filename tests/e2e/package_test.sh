#!/usr/bin/env bash
# The Debian package as a player gets it: `cpack -G DEB` from the build tree,
# lintian with no error and no warning, the control fields a distribution
# asks for, then the package unpacked into a scratch root (never installed on
# this machine) and its game started the way the menu entry does, from /, as
# an ordinary user with an empty home: a window with the game's frame, caches
# in ~/.cache/kestrava, a screenshot in the home, and nothing of the package changed.
#
#   package_test.sh CPACK BUILD_DIR PNGTOOL CLOSEWINDOW APP_ID
set -u
set -m
cpack=$1
build=$(realpath "$2")
pngtool=$3
closewindow=$4
id=$5
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/player.sh"
work=$(mktemp -d)
trap 'e2e_cleanup; player_remove' EXIT
ok() { echo "ok   $*"; }

# The package, into a folder of its own so the build tree gains nothing.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
    exit 1
fi
debs=("$work"/out/kestrava_*_amd64.deb)
deb=${debs[0]}
[ ${#debs[@]} -eq 1 ] && [ -f "$deb" ] && ok "cpack made $(basename "$deb")" ||
    { fail "cpack made no single kestrava_*_amd64.deb: ${debs[*]}"; exit 1; }

lintian --display-info "$deb" >"$work/lintian.log" 2>&1
if grep -qE '^[EW]:' "$work/lintian.log"; then
    fail "lintian:"
    cat "$work/lintian.log" >&2
else
    ok "lintian: no error, no warning ($(grep -c '^I:' "$work/lintian.log") informational tags)"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Package)" = kestrava ] || fail "package $(field Package)"
depends=$(field Depends)
# dpkg-shlibdeps names the libraries of the binary; no header package.
for lib in libsdl2-2.0-0 libopenal1 libvorbisfile3 libcairo2 libglew2.2; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends pulls a -dev package: $depends"
grep -qE '^.+ <[^ @]+@[^ ]+>$' <<<"$(field Maintainer)" || fail "maintainer $(field Maintainer)"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
for file in usr/games/kestrava usr/share/doc/kestrava/copyright \
    usr/share/doc/kestrava/changelog.Debian.gz usr/share/man/man6/kestrava.6.gz \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ ! -e "$root/usr/bin" ] || fail "the package holds /usr/bin as well as /usr/games"
readelf -S "$root/usr/games/kestrava" | grep -q '\.symtab' && fail "the program is not stripped"
head -1 "$root/usr/share/doc/kestrava/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
zcat "$root/usr/share/doc/kestrava/changelog.Debian.gz" | head -1 |
    grep -q "^kestrava ($(field Version))" || fail "the changelog's first entry is not $(field Version)"

# The menu entry's command, found through a PATH that has the package's
# /usr/games where an installed one would be.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[ "$exec_line" = kestrava ] || fail "the menu entry runs '$exec_line'"
player_create kestrava-pkg "$work/home"
shots=$HOME_OF_PLAYER/Pictures/Kestrava
touch "$work/before-run"
(cd / && exec "${as_player[@]}" env -i "${player_sanitizer_env[@]}" HOME="$HOME_OF_PLAYER" DISPLAY="$DISPLAY" \
    XAUTHORITY="$HOME_OF_PLAYER/.Xauthority" ALSOFT_DRIVERS=null \
    PATH="$root/usr/games:/usr/bin:/bin" "$exec_line" >"$work/out.log" 2>"$work/err.log") &
pid=$!
wid=$(e2e_find_window) || true
if [ -z "$wid" ]; then
    fail "the packaged game showed no window"
    cat "$work/out.log" "$work/err.log" >&2
    exit 1
fi
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1
if e2e_shot packaged; then
    read -r w h <<<"$("$pngtool" size "$work/packaged.png")"
    [ "$w" -ge 200 ] && [ "$h" -ge 200 ] && ok "F12 saved a ${w}x${h} frame into the player's home" ||
        fail "the packaged game's shot is ${w}x${h}"
fi
"$closewindow" "$wid"
e2e_wait_exit && ok "the packaged game started from / as $PLAYER and quit with 0" ||
    fail "the packaged game did not quit cleanly"
# A clean start says nothing but where the screenshot went.
if [ -s "$work/out.log" ] || grep -qv '^kestrava: screenshot saved to ' "$work/err.log"; then
    fail "the packaged game printed:"
    cat "$work/out.log" "$work/err.log" >&2
fi

# The data is read-only to the player: the caches went to the home.
cache=$HOME_OF_PLAYER/.cache/kestrava
n=$(ls "$cache"/*.obj-*.bin 2>/dev/null | wc -l)
[ "$n" -eq 8 ] && ok "8 mesh caches in ~/.cache/kestrava" || fail "$n mesh caches in $cache"
owner=$(find "$HOME_OF_PLAYER" ! -user "$PLAYER" -newer "$work/before-run" | head -3)
[ -z "$owner" ] || fail "files in the home not owned by the player: $owner"
# Nothing of the package changed, and nothing was added to it.
if (cd "$root" && md5sum --quiet -c "$work/control/md5sums") >"$work/md5.log" 2>&1; then
    ok "every file of the package is as shipped"
else
    fail "package files changed:"
    cat "$work/md5.log" >&2
fi
added=$(find "$root" -newer "$work/before-run" | head -5)
[ -z "$added" ] || fail "the run wrote into the package's tree: $added"
exit "$failed"
