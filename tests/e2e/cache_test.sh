#!/usr/bin/env bash
# The mesh cache files on the real game: the first start writes all eight, a
# second writes none, a removed one is the only one written again; a damaged
# cache (each kind of damage in the table) gives the same frame as an intact
# one, to the byte, and the game replaces it by one identical to what the OBJ
# file gives; a read-only data directory gives a running, quiet game whose
# caches go to $XDG_CACHE_HOME (default ~/.cache) instead, written once; a
# machine without sound still gives a running, quiet game.
#
#   cache_test.sh GAME DATA_DIR PNGTOOL SHOT
set -u
set -m
game=$(realpath "$1")
pngtool=$3
shot=$(realpath "$4")
shipArea="540 380 200 140"
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"
rm -f "$work"/data/*.bin

# run_briefly [PREFIX...]: one start, a second of play, SIGTERM.
run_briefly() {
    (cd "$work" && exec "$@" "$game" --data "$work/data" --size 640x360 >"$work/out.log" 2>&1) &
    pid=$!
    wid=$(e2e_find_window "$pid") || true
    [ -n "$wid" ] || { fail "no window"; cat "$work/out.log" >&2; return 1; }
    sleep 1
    e2e_stop TERM || { fail "the game did not stop cleanly"; return 1; }
}

# Name, inode and modification time of every cache file: a rewrite (to a
# temporary file renamed into place) changes the inode.
cache_state() {
    (cd "$work/data" && find . -maxdepth 1 -name '*.bin' -printf '%f %i %T@\n' | sort)
}

meshes="missile spaceship spaceship3 enemy2 splosion1 splosion2 envCube fireball"

run_briefly
n=$(ls "$work"/data/*.obj.bin 2>/dev/null | wc -l)
[ "$n" -eq 8 ] && echo "ok   first start wrote 8 cache files" || fail "first start wrote $n cache files"
mkdir -p "$work/fresh"
cp "$work"/data/*.bin "$work/fresh/"

first=$(cache_state)
run_briefly
[ "$(cache_state)" = "$first" ] && echo "ok   second start wrote none" || fail "second start rewrote caches"

rm "$work/data/enemy2.obj.bin"
run_briefly
changed=$(diff <(echo "$first") <(cache_state) | grep '^>' | awk '{print $2}')
[ "$changed" = "enemy2.obj.bin" ] && echo "ok   only the removed cache was written again" ||
    fail "after removing enemy2.obj.bin these were written: $changed"
cmp -s "$work/data/enemy2.obj.bin" "$work/fresh/enemy2.obj.bin" || fail "enemy2 cache differs"

# The game's frame at a given tick of a seeded start, from the shot harness:
# the same start-up, cache reader, tick and paint as the game, with the
# ticks counted rather than timed, so two starts that load the same ship
# give the same picture to the byte and a missing ship is the only
# difference a damaged cache can make.
shot_ship() {
    printf '0 seed 1\n2 shot %s\n' "$work/$1.png" >"$work/shot.txt"
    KESTRAVA_DATA_DIR="$work/data" "$shot" "$work/shot.txt" >"$work/shot.log" 2>&1 || {
        fail "kestrava-shot failed for $1"
        cat "$work/shot.log" >&2
    }
}
shot_ship reference

cache=$work/data/spaceship.obj.bin
size=$(stat -c %s "$work/fresh/spaceship.obj.bin")
damages=(
    "truncated      | head -c $((size / 2)) $work/fresh/spaceship.obj.bin > $cache"
    "flipped-marker | printf '\\xe3' | dd of=$cache bs=1 seek=$((size - 4)) conv=notrunc status=none"
    "count-past-end | printf '\\xff\\xff\\xff\\x7f' | dd of=$cache bs=1 seek=7 conv=notrunc status=none"
    "empty          | : > $cache"
    "directory      | rm -f $cache && mkdir $cache"
)
# damage NAME: the fresh cache, damaged as the table's row says.
damage() {
    rm -rf "$cache"
    cp "$work/fresh/spaceship.obj.bin" "$cache"
    eval "$1"
}
for row in "${damages[@]}"; do
    IFS='|' read -r name how <<<"$row"
    name=$(echo $name)
    damage "$how"
    shot_ship "damaged-$name"
    if cmp -s "$work/reference.png" "$work/damaged-$name.png"; then
        echo "ok   $name cache: the frame is the intact cache's, to the byte"
    else
        n=$("$pngtool" diff "$work/reference.png" "$work/damaged-$name.png" $shipArea)
        fail "$name cache: the frame differs from the intact cache's ($n pixels of the ship area)"
    fi
    # The game itself meets the same damage: it runs, stops cleanly, and
    # puts back what the OBJ file gives.
    damage "$how"
    run_briefly
    if [ "$name" = directory ]; then
        [ -d "$cache" ] || fail "directory cache: the directory was replaced"
    elif cmp -s "$cache" "$work/fresh/spaceship.obj.bin"; then
        echo "ok   $name cache: rewritten identical to the OBJ file's"
    else
        fail "$name cache: not rewritten as the OBJ file gives it"
    fi
done
rm -rf "$cache"
cp "$work/fresh/spaceship.obj.bin" "$cache"

# Read-only data: root ignores file modes, so drop the capability that lets it.
rm -f "$work"/data/*.bin
# The directory cache above sent one cache there already.
rm -rf "$HOME/.cache/kestrava"
chmod -R a-w "$work/data"
dropped=(setpriv --bounding-set=-dac_override,-dac_read_search --inh-caps=-all)
run_briefly "${dropped[@]}"
n=$(ls "$work"/data/*.bin 2>/dev/null | wc -l)
[ "$n" -eq 0 ] || fail "wrote $n cache files into a read-only directory"
if grep -qiE 'error|fail|cannot|denied|warning' "$work/out.log"; then
    fail "read-only data: the game printed:"
    cat "$work/out.log" >&2
else
    echo "ok   read-only data: ran from the OBJ files and said nothing alarming"
fi
fallback=$HOME/.cache/kestrava
n=$(ls "$fallback"/*.obj-*.bin 2>/dev/null | wc -l)
[ "$n" -eq 8 ] && echo "ok   read-only data: 8 caches went to ~/.cache/kestrava" ||
    fail "read-only data: $n caches in $fallback"
[ "$(stat -c %a "$fallback")" = 700 ] || fail "read-only data: $fallback is not 0700"
# The fallback cache is the cache beside the OBJ behind a header naming the OBJ.
size=$(stat -c %s "$work/fresh/enemy2.obj.bin")
cmp -s <(tail -c "$size" "$fallback"/enemy2.obj-*.bin) "$work/fresh/enemy2.obj.bin" ||
    fail "the fallback enemy2 cache differs"
before=$(cd "$fallback" && find . -name '*.bin' -printf '%f %i %T@\n' | sort)
run_briefly "${dropped[@]}"
[ "$(cd "$fallback" && find . -name '*.bin' -printf '%f %i %T@\n' | sort)" = "$before" ] &&
    echo "ok   read-only data: the second start used them and wrote none" ||
    fail "read-only data: the second start rewrote fallback caches"
# $XDG_CACHE_HOME, where set, takes the place of ~/.cache.
run_briefly env XDG_CACHE_HOME="$work/xcache" "${dropped[@]}"
n=$(ls "$work/xcache/kestrava/"*.obj-*.bin 2>/dev/null | wc -l)
[ "$n" -eq 8 ] && echo "ok   read-only data: caches follow \$XDG_CACHE_HOME" ||
    fail "read-only data: $n caches under \$XDG_CACHE_HOME"
chmod -R u+w "$work/data"

# No sound device: the real default device list, nothing overridden.
if (unset ALSOFT_DRIVERS ALSOFT_CONF; run_briefly); then
    echo "ok   no audio override: ran silent"
else
    fail "without the audio override the game did not run"
fi

exit "$failed"
