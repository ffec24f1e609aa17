#!/bin/bash
# A game played through real X input records itself. The recording then
# replays without a window to every checksum, and both kestrava-shot
# --replay and the game's own windowed replay take each F12 shot of the
# recording again, equal to the byte to the shot the window took.
# Usage: replay_test.sh GAME DATA_DIR PNGTOOL SHOT
set -u
game=$(realpath "$1")
data=$2
pngtool=$3
shot=$(realpath "$4")
. "$(dirname "$0")/lib.sh"
e2e_setup "$data"
recording=$work/game.kreplay

# same_shots WHO FOLDER GLOB: the two shots WHO took, by name, equal to the
# byte to the window's own F12 shots one and two of the recording.
same_shots() {
    local who=$1 taken i
    mapfile -t taken < <(ls "$2"/$3 2>/dev/null | sort)
    [ "${#taken[@]}" -eq 2 ] || fail "$who took ${#taken[@]} F12 shots, not 2"
    for i in 0 1; do
        cmp -s "$work/$([ "$i" -eq 0 ] && echo one || echo two).png" "${taken[$i]:-/dev/null}" ||
            fail "$who's shot ${taken[$i]:-$i} differs from the window's own"
    done
}

# Small, as the shots compared are the same size whatever it is.
e2e_start "$game" --record "$recording" --seed 11 --size 640x360 || exit 1
e2e_play 3
e2e_shot one || fail "no first shot"
e2e_play 3
e2e_shot two || fail "no second shot"
e2e_stop TERM || exit 1
[ -s "$recording" ] || { echo "FAIL the game left no recording" >&2; exit 1; }

"$game" --data "$work/data" --replay "$recording" --check >"$work/check.log" 2>&1 ||
    fail "the recording does not replay to its checksums: $(cat "$work/check.log")"
grep -q "checksums match" "$work/check.log" || fail "the check said: $(cat "$work/check.log")"

KESTRAVA_DATA_DIR=$work/data "$shot" --replay "$recording" --frames "$work/frames" \
    --every 1000000 >"$work/shot.log" 2>&1 || fail "kestrava-shot: $(cat "$work/shot.log")"
same_shots kestrava-shot "$work/frames" 'shot-*.png'

rm -rf "$shots"
(cd "$work" && "$game" --data "$work/data" --replay "$recording" >"$work/replay.log" 2>&1) ||
    fail "the windowed replay: $(cat "$work/replay.log")"
grep -q "replay ended: score [0-9]*, checksums match" "$work/replay.log" ||
    fail "the windowed replay said: $(cat "$work/replay.log")"
same_shots "the windowed replay" "$shots" '*.png'
exit "$failed"
