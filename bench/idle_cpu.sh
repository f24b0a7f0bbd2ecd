#!/usr/bin/env bash
# Prints the CPU a program uses while it sits on one screen, in per cent of one core (user and
# system time of the process and all its threads), measured over SECONDS after SETTLE seconds
# of starting up:   bench/idle_cpu.sh SETTLE SECONDS COMMAND...
# Run under a display (front_end_compare.sh runs it under xvfb-run).
set -euo pipefail
settle=$1 seconds=$2
shift 2
"$@" > /dev/null 2>&1 &
pid=$!
ticks() {
  if [ ! -r "/proc/$pid/stat" ]; then
    echo "idle_cpu: '$1' ended before it was measured" >&2
    exit 1
  fi
  # utime and stime: the fields after the parenthesised name, which may hold spaces.
  sed -E 's/^.*\) //' "/proc/$pid/stat" | awk '{print $12 + $13}'
}
sleep "$settle"
a=$(ticks "$1")
sleep "$seconds"
b=$(ticks "$1")
kill "$pid"
wait "$pid" 2> /dev/null || true
awk -v a="$a" -v b="$b" -v s="$seconds" -v t="$(getconf CLK_TCK)" \
  'BEGIN {printf "%.2f\n", (b - a) / t / s * 100}'
