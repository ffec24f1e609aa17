#!/usr/bin/env bash
# Plays the real game through real X input (xdotool) and checks what its own
# F12 screenshots show after each step of the table below. Window 640x360,
# the size software GL paints fastest that still holds the panel: the ship
# sits below the centre until it is turned, the explosion key blows up at
# the centre, the panel's rows lie 50 to 110 pixels below the top (text and
# panel keep their size in pixels; the scene scales with the window), the
# HUD bottom-left. Only F11's steps check a size: the screen's, then the
# window's again.
#
# The game starts from a seed and records itself; afterwards the recording
# must replay to its checksums and the shot harness, playing it back tick by
# tick, must take each of the window's F12 shots again, equal to the byte:
# every frame judged here is then a frame of that recorded game, whatever the
# clock did to when the input landed.
#
# Steps whose fault shows only against the same moment without the step's
# input (a blast, its end, the view easing back, the wheel's zoom) are judged
# on the recording: the harness paints the same ticks of it twice, as played
# and with that input taken out, so the input is the only difference. A
# paused world is judged on a seeded, tick-exact run of the harness, where
# no newcomer can spawn between the two frames compared.
#
#   play_test.sh GAME DATA_DIR PNGTOOL CLOSEWINDOW SHOT REPLAYEDIT
set -u
set -m
game=$1
pngtool=$3
closewindow=$4
harness=$(realpath "$5")
replayedit=$6
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"

# Regions as x y w h, in screenshot pixels from the top-left.
pausedText="320 168 90 26"
centre="250 110 140 140"
panelRows="0 35 620 90"
skyCorner="450 0 190 100"
# The ship, turned by J, sits right of the centre; its missiles stream from
# its nose toward the centre. Where the ship and its neighbours are drawn:
missileBand="320 165 220 75"
ships="200 165 350 110"

# step | actions (xdotool words, "sleep S", or "until": shoot again until
# the check holds, with the hang guard as the only limit) | shot | check
# Checks: differs REF REGION MIN (counted pixels), size W H. Chance can only
# add to a difference, never take the step's own away. F11's new size
# reaches the frame whenever the X server and the game get to it, so its
# steps wait for what they check rather than for the clock. The steps with
# no check here are judged on the recording below.
steps=(
    "settle      | sleep 2                              | s0      |"
    "pause       | key p ; sleep 0.3                    | p1      |"
    "frozen      | sleep 1                              | p2      |"
    "explode     | key e ; sleep 0.2                    | e1      |"
    "blastGone   | sleep 1                              | e2      |"
    "resume      | key p ; sleep 0.3                    | r1      | differs e2 $pausedText 20"
    "turnShip    | keydown j ; sleep 0.7 ; keyup j ; sleep 4 ; key p ; sleep 0.3 | t1 |"
    "fire        | key --delay 20 --repeat 40 z ; sleep 0.3 | z1  | differs t1 $missileBand 10"
    "panel       | key s ; sleep 0.3                    | k0      | differs z1 $panelRows 300"
    "skyKnob     | mousemove 210 53 ; mousedown 1 ; mousemove 300 53 ; mousemove 385 53 ; mousemove 470 53 ; mousemove 560 53 ; mouseup 1 ; sleep 0.3 | k2 | differs k0 $skyCorner 2000"
    "reflections |                                      | k2b     | differs k0 $ships 75"
    "panelOff    | key s ; sleep 0.3                    | v0      |"
    "trackball   | mousemove 320 150 ; mousedown 3 ; mousemove 340 150 ; mousemove 360 150 ; mousemove 380 150 ; mouseup 3 ; sleep 0.3 | v1 | differs v0 $skyCorner 2000"
    "easesBack   | key p ; sleep 1                      | v2      |"
    "zoom        | click 4 ; sleep 0.3                  | w1      |"
    "fullscreen  | key F11 ; until                      | f1      | size 1280 1024"
    "windowed    | key F11 ; until                      | f2      | size 640 360"
)

# Judged on the recording: name | the input taken out, as the first event
# and (after "..") the last, each a pattern over replayedit's list | the
# tick compared: ticks after the input's last event, or after the first
# event matching a pattern that follows the input | check of the frame as
# played against the frame without the input: warmer REGION MIN (more
# fire-coloured pixels), differs REGION MIN, equal (to the byte), or alike
# STEPS (no pixel differs by more than STEPS of 255 in a channel). A blast
# lasts 30 ticks. The view eases a tenth of the way a tick, in double, and
# comes to rest within a few of the double's last bits of where it aims, on
# the side it came from: 300 ticks after the game resumes, the turned and
# the unturned view differ only there, which turns a few of the ship's
# pixels one colour step (7 pixels, 1 step, in a loaded run; 150 ticks
# still moved an edge by a pixel), while a view that stays turned differs
# in most of the frame.
judged=(
    "explode   | key-down e                        | +1                 | warmer $centre 500"
    "blastGone | key-down e                        | +30                | equal"
    "trackball | mouse-down .* 3 .. mouse-up 3     | +1                 | differs $skyCorner 2000"
    "easesBack | mouse-down .* 3 .. mouse-up 3     | key-down p +300    | alike 8"
    "zoom      | zoom-in                           | +1                 | differs $ships 125"
)

# check NAME SHOT CHECK...: compares $work/SHOT.png as CHECK says and prints
# a line that starts with the verdict, ok or FAIL.
check() {
    local name=$1 shot=$2 n w h verdict
    shift 2
    local c=("$@")
    case ${c[0]} in
    differs)
        n=$("$pngtool" diff "$work/${c[1]}.png" "$work/$shot.png" "${c[@]:2:4}")
        verdict=$([ "$n" -gt "${c[6]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: $n pixels differ from ${c[1]} (need more than ${c[6]})" ;;
    size)
        read -r w h <<<"$("$pngtool" size "$work/$shot.png")"
        verdict=$([ "$w" = "${c[1]}" ] && [ "$h" = "${c[2]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: frame is ${w}x$h (want ${c[1]}x${c[2]})" ;;
    esac
}

recording=$work/game.kreplay
e2e_start "$game" --seed 1 --size 640x360 --record "$recording" || exit 1
failed=0
# Every F12 in the order taken; a retaken shot replaces its name's file.
taken=()
for row in "${steps[@]}"; do
    IFS='|' read -r name actions shot check <<<"$row"
    name=$(echo $name)
    IFS=';' read -ra parts <<<"$actions"
    deadline=0
    for part in "${parts[@]}"; do
        words=($part)
        [ ${#words[@]} -eq 0 ] && continue
        if [ "${words[0]}" = sleep ]; then
            sleep "${words[1]}"
        elif [ "${words[0]}" = until ]; then
            deadline=$((SECONDS + E2E_HANG_GUARD))
        elif [ "${words[0]}" = mousemove ]; then
            xdotool mousemove --window "$wid" "${words[1]}" "${words[2]}"
            sleep 0.05
        else
            xdotool "${words[@]}"
            sleep 0.05
        fi
    done
    shot=$(echo $shot)
    c=($check)
    while :; do
        e2e_shot "$shot" || { failed=1; break 2; }
        taken+=("$shot")
        [ ${#c[@]} -eq 0 ] && { verdict=ok; echo "ok   $name"; break; }
        line=$(check "$name" "$shot" "${c[@]}")
        verdict=${line%% *}
        [ "$verdict" = ok ] || [ "$SECONDS" -ge "$deadline" ] || { sleep 0.3; continue; }
        [ "$verdict" = ok ] || [ "$deadline" -eq 0 ] ||
            echo "hang guard: $name did not hold within $E2E_HANG_GUARD s" >&2
        echo "$line"
        break
    done
    [ "$verdict" = ok ] || failed=1
done

# Closing the window (as a window manager's close button does) ends the game.
"$closewindow" "$wid"
e2e_wait_exit || failed=1

"$game" --data "$work/data" --replay "$recording" --check >"$work/check.log" 2>&1 &&
    grep -q "checksums match" "$work/check.log" && echo "ok   the recording replays to its checksums" ||
    fail "the recording does not replay: $(cat "$work/check.log")"
KESTRAVA_DATA_DIR=$work/data "$harness" --replay "$recording" --frames "$work/frames" \
    --every 1000000 >"$work/shot.log" 2>&1 || fail "kestrava-shot: $(cat "$work/shot.log")"
mapfile -t again < <(ls "$work/frames"/shot-*.png 2>/dev/null | sort)
if [ "${#again[@]}" -ne "${#taken[@]}" ]; then
    fail "the harness took ${#again[@]} F12 shots again, the window ${#taken[@]}"
else
    differ=
    for i in "${!taken[@]}"; do
        # Only the last shot of a name is still on disk. The harness paints
        # at the recorded window's size, so it cannot take the fullscreen
        # frame again.
        last=1
        for later in "${taken[@]:i+1}" f1; do
            [ "$later" != "${taken[$i]}" ] || last=
        done
        [ -z "$last" ] || cmp -s "$work/${taken[$i]}.png" "${again[$i]}" ||
            differ="$differ ${taken[$i]}"
    done
    [ -z "$differ" ] && echo "ok   the harness took every shot again, equal to the byte" ||
        fail "the harness's shots differ from the window's:$differ"
fi
# The recording's inputs, one a line: INDEX TICK KIND [VALUES...].
mapfile -t events < <("$replayedit" list "$recording")
# find_event PATTERN AFTER: "INDEX TICK" of the first input listed after
# index AFTER whose kind and values match PATTERN, or nothing.
find_event() {
    printf '%s\n' "${events[@]}" | awk -v re="^$1\$" -v after="$2" '$1 > after {
        line = $3; for (i = 4; i <= NF; i++) line = line " " $i
        if (line ~ re) { print $1, $2; exit } }'
}

# Every judged row's tick, and the inputs its variant leaves out.
declare -A drops=() rowTick=() rowVariant=()
ticks=()
for row in "${judged[@]}"; do
    IFS='|' read -r name input at how <<<"$row"
    # Trimmed, never globbed: the patterns hold stars.
    read -r name <<<"$name"
    read -r input <<<"$input"
    read -r at <<<"$at"
    first=${input%% .. *}
    last=${input#* .. }
    read -r i0 t0 <<<"$(find_event "$first" -1)"
    [ -n "${i0:-}" ] || { fail "$name: the recording holds no '$first'"; continue; }
    i1=$i0
    t1=$t0
    if [ "$last" != "$input" ]; then
        read -r i1 t1 <<<"$(find_event "$last" "$i0")"
        [ -n "${i1:-}" ] || { fail "$name: the recording holds no '$last' after '$first'"; continue; }
    fi
    if [ "${at:0:1}" = + ]; then
        tick=$((t1 + ${at#+}))
    else
        read -r _ ta <<<"$(find_event "${at% +*}" "$i1")"
        [ -n "${ta:-}" ] || { fail "$name: the recording holds no '${at% +*}' after its input"; continue; }
        tick=$((ta + ${at##*+}))
    fi
    variant=without-$i0-$i1
    drops[$variant]=$(for i in $(seq "$i0" "$i1"); do echo -n "drop $i "; done)
    rowTick[$name]=$tick
    rowVariant[$name]=$variant
    ticks+=("$tick")
done

# paint NAME EDITS...: the recording, edited, painted by the harness at every
# judged tick (its own F12s left out) into $work/NAME/shot-TICK.png.
paint() {
    local name=$1 shots=() t
    shift
    for t in $(printf '%s\n' "${ticks[@]}" | sort -un); do
        shots+=(shot "$t")
    done
    "$replayedit" write "$work/data" "$recording" "$work/$name.kreplay" "$@" noshots \
        "${shots[@]}" end "$(printf '%s\n' "${ticks[@]}" | sort -n | tail -1)" || return 1
    KESTRAVA_DATA_DIR=$work/data "$harness" --replay "$work/$name.kreplay" --frames "$work/$name" \
        --every 1000000 >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        return 1
    }
}
if [ ${#ticks[@]} -gt 0 ]; then
    paint played || fail "the harness could not paint the recording as played"
    for variant in "${!drops[@]}"; do
        # The drops are words.
        paint "$variant" ${drops[$variant]} || fail "the harness could not paint $variant"
    done
fi
for row in "${judged[@]}"; do
    IFS='|' read -r name _ _ how <<<"$row"
    name=$(echo $name)
    [ -n "${rowTick[$name]:-}" ] || continue
    c=($how)
    frame=$(printf 'shot-%06d.png' "${rowTick[$name]}")
    played=$work/played/$frame
    without=$work/${rowVariant[$name]}/$frame
    [ -s "$played" ] && [ -s "$without" ] || { fail "$name: no frame of tick ${rowTick[$name]}"; continue; }
    case ${c[0]} in
    warmer)
        n1=$("$pngtool" warm "$played" "${c[@]:1:4}")
        n0=$("$pngtool" warm "$without" "${c[@]:1:4}")
        [ $((n1 - n0)) -gt "${c[5]}" ] &&
            echo "ok   $name: fire-coloured pixels $n0 -> $n1 at tick ${rowTick[$name]} (need ${c[5]} more)" ||
            fail "$name: fire-coloured pixels $n0 without the input, $n1 with it (need ${c[5]} more)" ;;
    differs)
        n=$("$pngtool" diff "$without" "$played" "${c[@]:1:4}")
        [ "$n" -gt "${c[5]}" ] &&
            echo "ok   $name: $n pixels differ from the same tick without the input (need more than ${c[5]})" ||
            fail "$name: $n pixels differ from the same tick without the input (need more than ${c[5]})" ;;
    alike)
        n=$("$pngtool" diff "$without" "$played" 0 0 100000 100000 "${c[1]}")
        [ "$n" -eq 0 ] &&
            echo "ok   $name: tick ${rowTick[$name]} is the same tick without the input, to ${c[1]} colour steps" ||
            fail "$name: $n pixels of tick ${rowTick[$name]} differ by more than ${c[1]} colour steps from it without the input" ;;
    equal)
        cmp -s "$played" "$without" &&
            echo "ok   $name: tick ${rowTick[$name]} equals the same tick without the input, to the byte" ||
            fail "$name: tick ${rowTick[$name]} differs from it without the input in $("$pngtool" diff "$played" "$without" 0 0 100000 100000) pixels" ;;
    esac
done

# A paused world stands still: from a seed, with the ship turning, two
# frames before the pause differ, and two 30 ticks apart after it are equal
# to the byte. The first enemy comes at tick 0 and the next no sooner than
# 110 ticks later, so no newcomer falls between them.
cat >"$work/frozen.txt" <<EOF
0 seed 1
1 key-down j
36 shot $work/running-a.png
39 shot $work/running-b.png
40 key p
41 shot $work/paused-a.png
71 shot $work/paused-b.png
ticks 72
EOF
if KESTRAVA_DATA_DIR=$work/data "$harness" "$work/frozen.txt" >"$work/frozen.log" 2>&1; then
    n=$("$pngtool" diff "$work/running-a.png" "$work/running-b.png" 0 0 1280 720)
    [ "$n" -gt 0 ] || fail "frozen: the world stood still before the pause, so the pause proves nothing"
    cmp -s "$work/paused-a.png" "$work/paused-b.png" &&
        echo "ok   frozen: paused, 30 ticks change nothing (running, 3 changed $n pixels)" ||
        fail "frozen: paused, 30 ticks changed $("$pngtool" diff "$work/paused-a.png" "$work/paused-b.png" 0 0 1280 720) pixels"
else
    fail "frozen: kestrava-shot: $(cat "$work/frozen.log")"
fi
[ "$failed" -eq 0 ] && echo "played through every step" || {
    echo "screenshots kept in $work" >&2
    KEEP_WORK=1
}
exit "$failed"
