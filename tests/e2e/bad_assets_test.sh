#!/usr/bin/env bash
# Every asset of the start-up list removed in turn (a cube map's six faces
# together), on the real game: it must start, take three seconds of input
# (every kind of it: a round of e2e_play takes under two) and
# exit with 0 on SIGTERM, with no sanitizer report in its output.
#
#   bad_assets_test.sh GAME DATA_DIR
set -u
set -m
game=$1
source "$(dirname "$0")/lib.sh"
e2e_setup "$2"
rm -f "$work"/data/*.bin
mkdir -p "$work/removed"

assets=(Textures/fire.png Textures/hud.png)
for mesh in missile spaceship spaceship3 enemy2 splosion1 splosion2 envCube fireball; do
    assets+=("$mesh.obj")
done
assets+=(ELSHOT.ogg BLAST.ogg "stormy_*.png" "hills_*.png" "mars_*.png")
for shader in Deform FS SimpleVS CubeMapFS PostProcessingFS; do
    assets+=("Shaders/$shader.glsl")
done

failed=0
for asset in "${assets[@]}"; do
    (cd "$work/data" && mv $asset "$work/removed/")
    rm -f "$work"/data/*.bin
    # Small: what is checked is the start and the exit, not the picture.
    if e2e_start "$game" --size 640x360; then
        e2e_play 3
        if e2e_stop TERM && ! grep -qE 'Sanitizer|runtime error' "$work/out.log"; then
            echo "ok   without $asset"
        else
            echo "FAIL without $asset" >&2
            cat "$work/out.log" >&2
            failed=1
        fi
    else
        echo "FAIL without $asset: no window" >&2
        failed=1
    fi
    mv "$work/removed/"* "$work/data/$(dirname "$asset")/"
done
exit "$failed"
