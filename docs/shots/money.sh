#!/bin/bash
# Makes the screenshots of the family's own money in docs/money/: a pay-out, the balance and a
# vending machine's coin in four currencies, each in a language that uses it. The pay-out is
# the withdrawal lesson played from a fresh run (the machine serviced twice, then paying).
# Run from the repository root after building: docs/shots/money.sh [build/default/money-machines]
set -euo pipefail
game=${1:-build/default/money-machines}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shot NAME CODE LANG SCENE AFTER [SCRIPT]
shot() {
  local name=$1 code=$2 lang=$3 scene=$4 after=$5 script=${6:-}
  local data="$tmp/$name"
  mkdir -p "$data"
  printf '{"currency":"%s"}\n' "$code" > "$data/settings.json"
  local args=(--screenshot "docs/money/$name.png" --scene "$scene" --after "$after"
              --window 540x810 --data-dir "$data" --lang "$lang" --seed 7)
  [ -n "$script" ] && args+=(--script "$script")
  "$game" "${args[@]}" > /dev/null
  echo "docs/money/$name.png"
}

# payout CODE LANG DIGITS ZEROS: the lesson's two servicing amounts (times the scale: ZEROS
# more zeros), then DIGITS paid out.
payout() {
  local code=$1 lang=$2 digits=$3 zeros=$4 script="$tmp/payout_$1.script"
  sed -n 1,808p docs/play_atm_lessons.script |
    awk -v z="$zeros" '/^tap keyEnter$/ { for (i = 0; i < z; i++) print "tap key0" } { print }' \
      > "$script"
  for ((i = 0; i < ${#digits}; i++)); do echo "tap key${digits:i:1}" >> "$script"; done
  printf 'tap keyEnter\nwait 9\n' >> "$script"
  shot "${code}_payout" "$code" "$lang" AtmOptions 0 "$script"
}

printf 'wait 0.5\ntap coinButton\nwait 0.6\n' > "$tmp/coin.script"
for play in "EUR fr 350 0" "GBP en 150 0" "JPY en 15000 2" "BRL pt 150 0"; do
  set -- $play
  payout "$1" "$2" "$3" "$4"
  shot "${1}_balance" "$1" "$2" BalanceInquiry 9
  shot "${1}_vending" "$1" "$2" Chocolate 0 "$tmp/coin.script"
done
