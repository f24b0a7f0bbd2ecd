#!/usr/bin/env bash
# Compares the game's window with the bare SDL program (bench_bare_sdl) drawing the same
# pictures with the same renderer, in the same run, under a virtual display (OpenGL on Mesa's
# software rasteriser here), and times every scene's load. Prints each round's raw figures,
# then one table of medians over the rounds against the goals. Run after a build:
#   bench/front_end_compare.sh [BUILD_DIR] [ROUNDS] [IDLE_SECONDS]   (build/default, 3, 20)
# Needs xvfb-run, hyperfine and GNU time (scripts/setup installs them).
set -eEuo pipefail
build=${1:-build/default}
rounds=${2:-3}
idleSeconds=${3:-20}
game=$build/money-machines
bench=$build/bench
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A step that fails says which one, rather than ending the run without a word.
trap 'echo "front_end_compare: failed (line $LINENO): $BASH_COMMAND" >&2' ERR
export SDL_RENDER_VSYNC=0  # measure the work, not the wait for the screen
# The game keeps rasterised pictures in the cache folder: one of the run's own, filled by its
# first start-ups (as on any launch after the first).
export XDG_CACHE_HOME=$work/cache
first=$("$bench/bench_dump_scene" --first-scene)
"$bench/bench_dump_scene" "$first" 0 > "$work/first.txt"
"$bench/bench_dump_scene" Showcase 1 > "$work/showcase.txt"
"$bench/bench_dump_scene" Food 1 > "$work/food.txt"
"$bench/bench_dump_scene" AtmOptions 1 > "$work/atm_options.txt"

run() { xvfb-run -a -s "-screen 0 1280x1200x24" "$@"; }
# Without the virtual display every figure below would be missing: say so and stop.
if ! probe=$(run "$bench/bench_bare_sdl" items /dev/null --frames 1 2>&1); then
  echo "front_end_compare: the virtual display did not start (xvfb-run, Xvfb):" >&2
  echo "$probe" >&2
  exit 1
fi
# Settings of a child who has been here before (the privacy policy accepted), so the main
# menu is the one a child taps.
printf 'wait 2\ntap PolicyButton\nwait 1\nquit\n' |
  "$game" --headless --data-dir "$work/seen" --script - > /dev/null
# The bare program's start-up floor: the menu's picture, as the game draws it, in a PNG.
"$game" --screenshot "$work/menu.png" --scene "$first" --window 720x1080 --data-dir "$work/seen" \
  > /dev/null
# Each game command gets a settings folder of its own, away from the user's.
gameArgs() {
  local dir=$work/data$RANDOM$RANDOM
  cp -r "$work/seen" "$dir"
  echo "--window 720x1080 --mute --data-dir $dir"
}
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

  # Start to the first tap answered on the main menu (a tap at Play every 10 ms), against the
  # bare program showing the menu's picture from a PNG: returning (the pictures kept on disk
  # by the runs before) and a first run ever (nothing kept yet).
  tapDir=$work/tap$round
  cp -r "$work/seen" "$tapDir"
  run hyperfine -N -w 2 -r 10 --style basic --export-csv "$work/tap.csv" \
    "$bench/bench_first_tap --data-dir $tapDir" \
    "$bench/bench_bare_sdl picture $work/menu.png --frames 1" | grep -E 'Benchmark|Time'
  record start_tap "$(awk -F, 'NR == 2 {printf "%.1f\n", $4 * 1000}' "$work/tap.csv")"
  record start_bare_picture "$(awk -F, 'NR == 3 {printf "%.1f\n", $4 * 1000}' "$work/tap.csv")"
  run hyperfine -N -w 1 -r 5 --style basic --prepare "rm -rf $work/never" \
    --export-csv "$work/tap_first.csv" \
    "env XDG_CACHE_HOME=$work/never $bench/bench_first_tap --data-dir $tapDir" \
    "$bench/bench_bare_sdl picture $work/menu.png --frames 1" | grep -E 'Benchmark|Time'
  record start_tap_first "$(awk -F, 'NR == 2 {printf "%.1f\n", $4 * 1000}' "$work/tap_first.csv")"
  record start_bare_picture_first \
    "$(awk -F, 'NR == 3 {printf "%.1f\n", $4 * 1000}' "$work/tap_first.csv")"

  # CPU while sitting on one screen, all side by side: the still main menu and cash machine
  # options, the vending machine waiting for a coin (its purse pulses) and the same screen
  # drawn whole every frame (the loop before it learnt to wait), against the bare program
  # showing the same pictures and waiting for events.
  idle() {
    local name=$1
    shift
    run "$here/idle_cpu.sh" 4 "$idleSeconds" "$@" > "$work/idle_$name.now"
  }
  # shellcheck disable=SC2046
  {
    idle game_menu "$game" --scene MainMenu $(gameArgs) &
    idle bare_menu "$bench/bench_bare_sdl" items "$work/first.txt" --wait &
    idle game_options "$game" --scene AtmOptions $(gameArgs) &
    idle bare_options "$bench/bench_bare_sdl" items "$work/atm_options.txt" --wait &
    idle game_vending "$game" --scene Food $(gameArgs) &
    idle every_vending env MM_DRAW_EVERY_FRAME=1 "$game" --scene Food $(gameArgs) &
    idle bare_vending "$bench/bench_bare_sdl" items "$work/food.txt" --wait &
    wait
  }
  for f in "$work"/idle_*.now; do
    name=$(basename "$f" .now)
    echo "$name: $(cat "$f") % of a core"
    record "$name" "$(cat "$f")"
  done

  # A hint pulsing on an otherwise still screen: the login's first showing, 1.5 to 4 s after
  # the start, as the window draws it (small changes on the CPU where OpenGL is a software
  # rasteriser) and with every frame on OpenGL, side by side.
  hint() {
    local name=$1
    shift
    run "$here/idle_cpu.sh" 1.5 2.5 "$@" > "$work/hint_$name.now"
  }
  # shellcheck disable=SC2046
  {
    hint game "$game" --scene AtmLogin $(gameArgs) &
    hint gl env MM_RENDERER=gl "$game" --scene AtmLogin $(gameArgs) &
    wait
  }
  for name in game gl; do
    echo "hint_$name: $(cat "$work/hint_$name.now") % of a core"
    record "hint_$name" "$(cat "$work/hint_$name.now")"
  done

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

# One round more than asked: the first fills the picture cache on disk (a first run ever).
echo "== scene loads, $((rounds + 1)) rounds"
run "$bench/bench_scene_load" --rounds "$((rounds + 1))" --cache "$work/loads_cache" |
  tee "$work/loads.txt"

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
line3 "first tap answered, returning" start_tap start_bare_picture 1.5
line3 "first tap answered, first run ever" start_tap_first start_bare_picture_first 2
idleRow() {  # label, game file, bare file, goal in per cent of a core
  local g b
  g=$(median "$2")
  b=$(median "$3")
  row "$1" "$g" "$b" "" "<= $4 %" "$(verdict "$g" "$4")"
}
idleRow "idle CPU %, $first (still)" idle_game_menu idle_bare_menu 1
idleRow "idle CPU %, AtmOptions (still)" idle_game_options idle_bare_options 1
idleRow "CPU %, AtmLogin's hint (bare: all GL)" hint_game hint_gl 5
every=$(median idle_every_vending)
half=$(awk -v e="$every" 'BEGIN {printf "%.1f", e / 2}')
idleRow "idle CPU %, Food waiting for a coin" idle_game_vending idle_bare_vending "$half"
row "  the same drawn whole every frame" "$every" "" "" "" ""
pg=$(median peak_game_showcase)
pb=$(median peak_bare_showcase)
extra=$(awk -v a="$pg" -v b="$pb" 'BEGIN {printf "%.1f", a - b}')
row "peak memory, Showcase 300 frames (MB)" "$pg" "$pb" "+$extra" "<= bare + 40" "$(verdict "$extra" 40)"
echo
echo "== scene loads, medians in ms (cold: the first scene a new run shows, its pictures on disk"
echo "   from the run before; warm: after the scenes before it; first run: nothing on disk yet)"
printf '| %-16s | %7s | %7s | %10s | %9s | %-5s | %-4s |\n' scene cold warm "worst next" \
  "first run" "< 150" "< 50"
printf '| %-16s | %7s | %7s | %10s | %9s | %-5s | %-4s |\n' --- --- --- --- --- --- ---
awk 'f && NF >= 8 && $1 != "slowest" {print $1, $3, $4, $5, $8} /^scene/ {f = 1}' \
  "$work/loads.txt" |
  while read -r scene cold warm worst firstRun; do
    printf '| %-16s | %7s | %7s | %10s | %9s | %-5s | %-4s |\n' "$scene" "$cold" "$warm" \
      "$worst" "$firstRun" "$(verdict "$cold" 150)" "$(verdict "$warm" 50)"
  done
