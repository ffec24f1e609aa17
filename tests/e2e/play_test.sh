#!/usr/bin/env bash
# Plays the real game through real X input (xdotool) and checks what its own
# F12 screenshots show after each step of the table below. Window 1280x720:
# the ship sits below the centre until it is turned, the explosion key blows
# up at the centre, the panel's rows lie 50 to 110 pixels below the top, the
# HUD bottom-left.
#
# The game starts from a seed and records itself; afterwards the recording
# must replay to its checksums and the shot harness, playing it back tick by
# tick, must take each of the window's F12 shots again, equal to the byte:
# every frame judged here is then a frame of that recorded game, whatever the
# clock did to when the input landed.
#
#   play_test.sh GAME DATA_DIR PNGTOOL CLOSEWINDOW SHOT
set -u
set -m
game=$1
pngtool=$3
closewindow=$4
harness=$(realpath "$5")
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"

# Regions as x y w h, in screenshot pixels from the top-left.
whole="0 0 1280 720"
notHud="0 0 1280 560"
pausedText="640 348 90 26"
centre="500 220 280 280"
panelRows="0 35 620 90"
skyCorner="900 0 380 200"
# The sky above the ships, in three parts: a turned view changes each of them.
skyBand=("0 0 420 200" "430 0 420 200" "860 0 420 200")
# The ship, turned by J, sits right of the centre; its missiles stream from
# its nose toward the centre. Where the ship and its neighbours are drawn:
missileBand="640 330 440 150"
ships="400 330 700 220"

# step | actions (xdotool words, "sleep S", or "until S": shoot again until
# the check holds, for at most S seconds) | shot | check
# Checks: differs REF REGION MIN, same REF REGION MAX (counted pixels),
# skyBack REF MAX (same, in all but one part of the sky band),
# warmer REF REGION MIN (more fire-coloured pixels), size W H. Enemies keep
# spawning while paused, so "same" allows for one far-away newcomer. The view
# eases only while running, one tick per frame at most, so it gets seconds
# to settle before a pause (a sanitizer build draws few frames a second).
# After the trackball the enemies move on while the view eases back: a turned
# view differs in over 30000 sky pixels, two passing enemies in about 2000,
# but one that passed close to the eye can fill a whole corner, so the view
# is back when all but one part of the sky band agree (skyBack REF MAX).
# A blast lasts 30 ticks, also paused, and the view's easing is counted in
# ticks too; a loaded machine paints few frames a second, so those ticks can
# take many seconds: the blast's and the easing's steps wait for what they
# check rather than for the clock, and so do F11's, whose new size reaches
# the frame whenever the X server and the game get to it.
steps=(
    "settle      | sleep 2                              | s0      |"
    "pause       | key p ; sleep 0.3                    | p1      |"
    "frozen      | sleep 1                              | p2      | same p1 $notHud 1500"
    "explode     | key e ; sleep 0.2                    | e1      | warmer p2 $centre 2000"
    "blastGone   | until 30                             | e2      | same p2 $centre 1500"
    "resume      | key p ; sleep 0.3                    | r1      | differs e2 $pausedText 20"
    "turnShip    | keydown j ; sleep 0.7 ; keyup j ; sleep 4 ; key p ; sleep 0.3 | t1 |"
    "fire        | key --delay 20 --repeat 40 z ; sleep 0.3 | z1  | differs t1 $missileBand 40"
    "panel       | key s ; sleep 0.3                    | k0      | differs z1 $panelRows 300"
    "skyKnob     | mousemove 210 53 ; mousedown 1 ; mousemove 300 53 ; mousemove 385 53 ; mousemove 470 53 ; mousemove 560 53 ; mouseup 1 ; sleep 0.3 | k2 | differs k0 $skyCorner 8000"
    "reflections |                                      | k2b     | differs k0 $ships 300"
    "panelOff    | key s ; sleep 0.3                    | v0      |"
    "trackball   | mousemove 640 300 ; mousedown 3 ; mousemove 680 300 ; mousemove 720 300 ; mousemove 760 300 ; mouseup 3 ; sleep 0.3 | v1 | differs v0 $skyCorner 8000"
    "easesBack   | key p ; until 30                     | v2      | skyBack v0 6000"
    "zoom        | click 4 ; sleep 0.3                  | w1      | differs v2 $ships 500"
    "fullscreen  | key F11 ; until 30                   | f1      | size 1280 1024"
    "windowed    | key F11 ; until 30                   | f2      | size 1280 720"
)

# check NAME SHOT CHECK...: compares $work/SHOT.png as CHECK says and prints
# a line that starts with the verdict, ok or FAIL.
check() {
    local name=$1 shot=$2 n n0 n1 w h verdict
    shift 2
    local c=("$@")
    case ${c[0]} in
    differs)
        n=$("$pngtool" diff "$work/${c[1]}.png" "$work/$shot.png" "${c[@]:2:4}")
        verdict=$([ "$n" -gt "${c[6]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: $n pixels differ from ${c[1]} (need more than ${c[6]})" ;;
    same)
        n=$("$pngtool" diff "$work/${c[1]}.png" "$work/$shot.png" "${c[@]:2:4}")
        verdict=$([ "$n" -le "${c[6]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: $n pixels differ from ${c[1]} (at most ${c[6]})" ;;
    skyBack)
        local region counts=() agree=0
        for region in "${skyBand[@]}"; do
            n=$("$pngtool" diff "$work/${c[1]}.png" "$work/$shot.png" $region)
            counts+=("$n")
            [ "$n" -le "${c[2]}" ] && agree=$((agree + 1))
        done
        verdict=$([ "$agree" -ge $((${#skyBand[@]} - 1)) ] && echo ok || echo FAIL)
        echo "$verdict $name: ${counts[*]} pixels differ from ${c[1]} in the sky's parts (at most ${c[2]} in all but one)" ;;
    warmer)
        n0=$("$pngtool" warm "$work/${c[1]}.png" "${c[@]:2:4}")
        n1=$("$pngtool" warm "$work/$shot.png" "${c[@]:2:4}")
        verdict=$([ $((n1 - n0)) -gt "${c[6]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: fire-coloured pixels $n0 -> $n1 (need ${c[6]} more)" ;;
    size)
        read -r w h <<<"$("$pngtool" size "$work/$shot.png")"
        verdict=$([ "$w" = "${c[1]}" ] && [ "$h" = "${c[2]}" ] && echo ok || echo FAIL)
        echo "$verdict $name: frame is ${w}x$h (want ${c[1]}x${c[2]})" ;;
    esac
}

recording=$work/game.kreplay
e2e_start "$game" --seed 1 --record "$recording" || exit 1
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
            deadline=$((SECONDS + words[1]))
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
[ "$failed" -eq 0 ] && echo "played through every step" || {
    echo "screenshots kept in $work" >&2
    KEEP_WORK=1
}
exit "$failed"
