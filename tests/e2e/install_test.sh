#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the layout a Linux desktop
# expects, every file passing its validator, the data complete and free of
# mesh caches, and the installed game starting from the prefix alone, with
# the source and build folders hidden from it (where a private mount
# namespace is allowed) and the working directory at /.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR PNGTOOL CLOSEWINDOW APP_ID
set -u
set -m
cmake=$1
build=$(realpath "$2")
source_dir=$(realpath "$3")
pngtool=$4
closewindow=$5
id=$6
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share \
    XDG_CACHE_HOME=$work/cache
unset KESTRAVA_DATA_DIR
mkdir -p "$HOME"
prefix=$work/prefix
failed=0
fail() {
    echo "FAIL $*" >&2
    failed=1
}
ok() { echo "ok   $*"; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install"
    exit 1
fi

for file in bin/kestrava share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man6/kestrava.6.gz share/doc/kestrava/copyright; do
    [ -f "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/kestrava" ] || fail "bin/kestrava is not executable"

# The data: exactly the build's files, less what a run leaves (mesh caches
# and their temporary files).
data_files() { (cd "$1" && find . -type f ! -name '*.bin' ! -name '*.tmp' ! -name '.*.tmp-*' | sort); }
installed_data=$prefix/share/kestrava/data
if diff <(data_files "$build/data") <(data_files "$installed_data") >"$work/data.diff"; then
    ok "data: the same $(data_files "$installed_data" | wc -l) files as build/data"
else
    fail "installed data differs from build/data:"
    cat "$work/data.diff" >&2
fi
[ -z "$(find "$installed_data" -name '*.bin' -o -name '*.tmp')" ] || fail "cache files installed"

for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    got=$("$pngtool" size "$icon" 2>&1)
    [ "$got" = "$size $size" ] && ok "icon $size" || fail "icon $size: $got"
done

if out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) && [ -z "$out" ]; then
    ok "desktop-file-validate"
else
    fail "desktop-file-validate: $out"
fi
grep -qx 'Categories=Game;ActionGame;' "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry's categories"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry's icon"
# Pedantic too; the one hint left is the upper-case letter of the id, which
# the id shares with the project's name and every desktop already knows.
if out=$(appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) &&
    ! grep -E '^[EWIP]:' <<<"$out" | grep -qv ' cid-contains-uppercase-letter '; then
    ok "appstreamcli validate --pedantic --no-net"
else
    fail "appstreamcli: $out"
fi
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata's licence is not MIT"
version=$("$prefix/bin/kestrava" --version)
grep -q "release version=\"${version#kestrava }\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata's release is not $version"

man=$work/kestrava.6
zcat "$prefix/share/man/man6/kestrava.6.gz" >"$man"
if out=$(LC_ALL=C groff -man -ww -z "$man" 2>&1) && [ -z "$out" ]; then
    ok "the manual page formats without warnings"
else
    fail "groff: $out"
fi
for option in $("$prefix/bin/kestrava" --help | grep -oE '^ +(-h, )?--[a-z]+' | grep -oE -- '--[a-z]+'); do
    grep -q -- "${option//-/\\\\-}" "$man" || fail "the manual page lacks $option"
done

# The installed game on its own. Hiding the trees needs a mount namespace;
# without one the game still runs from the prefix and cwd /, only the
# hiding is skipped.
hide=()
if unshare -m true 2>/dev/null; then
    hide=(unshare -m sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 &&
        exec "$@"' hide "$build" "$source_dir")
else
    echo "note: no mount namespace here; the build and source trees stay visible"
fi
(cd / && exec "${hide[@]}" "$prefix/bin/kestrava" >"$work/out.log" 2>"$work/err.log") &
pid=$!
wid=$(e2e_find_window "$pid") || true
if [ -z "$wid" ]; then
    fail "the installed game showed no window"
    cat "$work/err.log" >&2
else
    # The desktop ties the window to the menu entry and icon by its class.
    class=$(xprop -id "$wid" WM_CLASS)
    grep -q "\"$id\", \"$id\"" <<<"$class" && ok "the window's class is $id" ||
        fail "the window's class: $class"
    sleep 1
    "$closewindow" "$wid"
    if e2e_wait_exit; then
        ok "the installed game started from / and quit with 0"
    else
        fail "the installed game did not quit cleanly"
    fi
    # Shader logs go to standard output; a clean start prints nothing there.
    [ ! -s "$work/out.log" ] || { fail "the installed game printed:"; cat "$work/out.log" >&2; }
    # Its meshes came from the installed data: their caches were written there.
    n=$(find "$installed_data" -name '*.obj.bin' | wc -l)
    [ "$n" -eq 8 ] && ok "all 8 meshes read from the prefix" || fail "$n mesh caches in the prefix"
fi
exit "$failed"
