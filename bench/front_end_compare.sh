#!/usr/bin/env bash
# Compares the game's window with the bare SDL program under a virtual display (OpenGL on
# Mesa llvmpipe here): start-up to the first presented frame, frame costs of the showcase and
# the 500-sprite stress scene, and peak memory of 300 frames. Run after a build:
#   bench/front_end_compare.sh [build/default]
set -euo pipefail
build=${1:-build/default}
game=$build/money-machines
bench=$build/bench
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_VSYNC=0  # measure the work, not the wait for the screen
"$bench/bench_dump_scene" Showcase 1 > "$data/showcase.txt"

run() { xvfb-run -a -s "-screen 0 1280x1200x24" "$@"; }

echo "== start-up to first presented frame (--frames 1, whole run)"
if command -v hyperfine > /dev/null; then
  run hyperfine -N -w 2 -r 15 \
    "$game --scene Showcase --window 720x1080 --frames 1 --mute --data-dir $data" \
    "$bench/bench_bare_sdl items $data/showcase.txt --frames 1"
fi

echo "== frame cost, 600 frames each, three rounds"
for round in 1 2 3; do
  run "$game" --scene Showcase --window 720x1080 --frames 600 --verbose --mute --data-dir "$data" 2>&1 |
    grep -E '^frames' | sed 's/^/game showcase: /'
  run "$bench/bench_bare_sdl" items "$data/showcase.txt" --frames 600 --verbose 2>&1 |
    grep -E '^frames' | sed 's/^/bare showcase: /'
  run "$bench/bench_stress_window" --frames 600 --verbose 2>&1 | grep -E '^frames' | sed 's/^/game stress:   /'
  run "$bench/bench_bare_sdl" stress --frames 600 --verbose 2>&1 | grep -E '^frames' | sed 's/^/bare stress:   /'
done

echo "== peak memory of 300 frames (maximum resident set, kB)"
peak() { run /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}'; }
echo "game showcase: $(peak "$game" --scene Showcase --window 720x1080 --frames 300 --mute --data-dir "$data")"
echo "bare showcase: $(peak "$bench/bench_bare_sdl" items "$data/showcase.txt" --frames 300)"
echo "game stress:   $(peak "$bench/bench_stress_window" --frames 300)"
echo "bare stress:   $(peak "$bench/bench_bare_sdl" stress --frames 300)"
