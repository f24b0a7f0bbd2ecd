#!/usr/bin/env bash
# Compares the game's window with the bare SDL program (bench_bare_sdl) drawing the same
# pictures with the same renderer, in the same run, under a virtual display (OpenGL on Mesa's
# software rasteriser here), and times every scene's load. Prints each round's raw figures,
# then one table of medians over the rounds against the goals. Run after a build:
#   bench/front_end_compare.sh [BUILD_DIR] [ROUNDS]      (defaults: build/default, 3)
# Needs xvfb-run, hyperfine and GNU time (scripts/setup installs them).
set -euo pipefail
build=${1:-build/default}
rounds=${2:-3}
game=$build/money-machines
bench=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_RENDER_VSYNC=0  # measure the work, not the wait for the screen
first=$("$bench/bench_dump_scene" --first-scene)
"$bench/bench_dump_scene" "$first" 0 > "$work/first.txt"
"$bench/bench_dump_scene" Showcase 1 > "$work/showcase.txt"

run() { xvfb-run -a -s "-screen 0 1280x1200x24" "$@"; }
# Each game command gets a settings folder of its own, away from the user's.
gameArgs() { echo "--window 720x1080 --mute --data-dir $work/data$RANDOM"; }
record() { echo "$2" >> "$work/$1"; }
median() { sort -g "$work/$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# "frame median X" / "logic median X" out of a --verbose frame line.
field() { sed -E "s/.*$1 mean [0-9.]+ ms median ([0-9.]+).*/\1/"; }

for round in $(seq "$rounds"); do
  echo "== round $round"
  # Start-up: the whole run of one frame (process start, first presented frame, quitting).
  run hyperfine -N -w 2 -r 15 --style basic --export-csv "$work/start.csv" \
    "$game --scene $first $(gameArgs) --frames 1" \
    "$bench/bench_bare_sdl items $work/first.txt --frames 1" \
    "$game --scene Showcase $(gameArgs) --frames 1" \
    "$bench/bench_bare_sdl items $work/showcase.txt --frames 1" | grep -E 'Benchmark|Time'
  mapfile -t ms < <(awk -F, 'NR > 1 {printf "%.1f\n", $4 * 1000}' "$work/start.csv")
  record start_game_first "${ms[0]}"
  record start_bare_first "${ms[1]}"
  record start_game_showcase "${ms[2]}"
  record start_bare_showcase "${ms[3]}"

  # Frame costs, 600 frames each.
  frames() {
    local name=$1
    shift
    local line
    line=$(run "$@" --frames 600 --verbose 2>&1 | grep -E '^frames')
    echo "$name: $line"
    record "frame_$name" "$(echo "$line" | field frame)"
    record "logic_$name" "$(echo "$line" | field logic)"
  }
  # shellcheck disable=SC2046
  frames game_showcase "$game" --scene Showcase $(gameArgs)
  frames bare_showcase "$bench/bench_bare_sdl" items "$work/showcase.txt"
  frames game_stress "$bench/bench_stress_window"
  frames bare_stress "$bench/bench_bare_sdl" stress

  # Peak memory (maximum resident set) of 300 frames.
  peak() {
    local kb
    kb=$(run /usr/bin/time -v "${@:2}" --frames 300 2>&1 > /dev/null |
      awk '/Maximum resident/ {print $6}')
    echo "peak $1: $kb kB"
    record "peak_$1" "$(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}')"
  }
  # shellcheck disable=SC2046
  peak game_showcase "$game" --scene Showcase $(gameArgs)
  peak bare_showcase "$bench/bench_bare_sdl" items "$work/showcase.txt"
done

echo "== scene loads, $rounds rounds"
run "$bench/bench_scene_load" --rounds "$rounds" | tee "$work/loads.txt"

verdict() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g ? "ok" : "OVER")}'; }
row() { printf '| %-38s | %10s | %10s | %6s | %-14s | %-4s |\n' "$@"; }
# The ratio is the median of each round's own ratio: game and bare of one round ran under the
# same load from the rest of the machine.
line3() {  # label, game file, bare file, goal ratio
  local g b r
  g=$(median "$2")
  b=$(median "$3")
  paste "$work/$2" "$work/$3" | awk '{printf "%.3f\n", $1 / $2}' > "$work/ratio_$2"
  r=$(median "ratio_$2")
  row "$1" "$g" "$b" "$r" "<= $4x bare" "$(verdict "$r" "$4")"
}

echo
echo "== medians of $rounds rounds (ms unless told; ratio: median of the rounds' ratios)"
row "figure" "game" "bare" "ratio" "goal" ""
row "---" "---" "---" "---" "---" "---"
line3 "start-up, first scene ($first)" start_game_first start_bare_first 2
line3 "start-up, Showcase" start_game_showcase start_bare_showcase 2
line3 "frame, Showcase" frame_game_showcase frame_bare_showcase 1.3
line3 "frame, stress (500 sprites)" frame_game_stress frame_bare_stress 1.3
logic=$(median logic_game_showcase)
row "game logic a frame, Showcase" "$logic" "" "" "< 0.2 ms" "$(verdict "$logic" 0.2)"
pg=$(median peak_game_showcase)
pb=$(median peak_bare_showcase)
extra=$(awk -v a="$pg" -v b="$pb" 'BEGIN {printf "%.1f", a - b}')
row "peak memory, Showcase 300 frames (MB)" "$pg" "$pb" "+$extra" "<= bare + 40" "$(verdict "$extra" 40)"
echo
echo "== scene loads, medians in ms (cold: the first scene shown; warm: after the scenes before it)"
printf '| %-16s | %7s | %7s | %10s | %-4s |\n' scene cold warm "worst next" "< 150"
printf '| %-16s | %7s | %7s | %10s | %-4s |\n' --- --- --- --- ---
awk 'f && NF >= 5 && $1 != "slowest" {print $1, $3, $4, $5} /^scene/ {f = 1}' "$work/loads.txt" |
  while read -r scene cold warm worst; do
    printf '| %-16s | %7s | %7s | %10s | %-4s |\n' "$scene" "$cold" "$warm" "$worst" \
      "$(verdict "$cold" 150)"
  done
