#!/bin/bash
# Makes the screenshots of the money steps at the vending machines and the cash machine:
# counting with a coin carried to the slot, mixed coins with the help, the empty purse, pocket
# money refused, a handful carried into the purse, a coin carried into the savings jar, the
# purse on the cash machine's options, and fast cash refusing more than is left today.
# Run from the repository root after building: docs/shots/money_steps.sh [build/default/money-machines]
set -euo pipefail
game=${1:-build/default/money-machines}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MM_TODAY=2027-01-04

# shot NAME SCENE AFTER PURSE STEPS SCRIPT: euros, the first rounds done, PURSE cents in the
# purse (taken from the cash machine), the vending steps' record STEPS.
shot() {
  local name=$1 scene=$2 after=$3 purse=$4 steps=$5 script=$6
  local data="$tmp/$name"
  mkdir -p "$data"
  local ledger="0|open:o:600000:20822"
  [ "$purse" -gt 0 ] && ledger+=" w1:w:$purse:20822"
  printf '{"currency":"EUR","lvl9":"true","lvl10":"true","unlock":1,"PolicyOff":"true","ledger.EUR":"%s","skills.vending":%s}\n' \
    "$ledger" "$(printf '%s' "$steps" | sed 's/"/\\"/g; s/^/"/; s/$/"/')" > "$data/settings.json"
  printf '%b' "$script" > "$data/play.script"
  "$game" --screenshot "docs/$name.png" --scene "$scene" --after "$after" --window 540x810 \
    --data-dir "$data" --seed 7 --script "$data/play.script" > /dev/null
  echo "docs/$name.png"
}

fresh='{"step":0,"streak":0,"misses":0,"help":0,"task":[0,false],"missed":false,"warmupDay":0,"mastered":[],"reached":[[0,20822]]}'
make10='{"step":1,"streak":0,"misses":0,"help":0,"task":[1,false],"missed":false,"warmupDay":0,"mastered":[],"reached":[[1,20822]]}'
change='{"step":4,"streak":0,"misses":0,"help":0,"task":[4,false],"missed":false,"warmupDay":0,"mastered":[],"reached":[[4,20822]]}'
shot money_count Chocolate 0.2 2000 "$fresh" \
  'wait 0.5\ntap A\ntap 1\npress purseCoin0\nmove coinSlot\nrelease\nwait 1\npress purseCoin0\nmove 1.2 -2.2\n'
shot money_make_help Chocolate 0.2 2000 "$make10" \
  'wait 0.5\ntap C\ntap 2\ntap okButton\nwait 0.3\ntap okButton\nwait 1.2\n'
shot money_empty_purse Chocolate 0.5 0 "$fresh" 'wait 0.5\n'
shot money_change_carry Chocolate 0.1 2000 "$change" \
  'wait 0.5\ntap A\ntap 1\npress purseCoin0\nmove coinSlot\nrelease\nwait 1\ntap okButton\nwait 1\npress handful1\nmove -2.2 3.2\n'
saving='{"step":5,"streak":0,"misses":0,"help":0,"task":[5,false],"missed":false,"warmupDay":0,"mastered":[],"reached":[[5,20822]]}'
shot money_jar VendingMenu 0.2 2000 "$saving" \
  'wait 0.5\ntap jarButton\nwait 0.3\npress jarPutIn\nmove jarPicture\nrelease\nwait 0.5\npress jarPutIn\nmove -1.6 1.2\n'
# Pocket money refused: €25, over the day's €20.
shot money_pocket_refused WithDrawal 0 0 "$fresh" 'wait 0.5\ntap key2\ntap key5\ntap keyEnter\nwait 1.5\n'
shot money_purse_options AtmOptions 1 2000 "$fresh" 'wait 0.5\n'
# Fast cash's pocket money: €20 is more than is left of today's allowance after €12.50.
shot money_fast_cash_refused FastCash 0.2 1250 "$fresh" 'wait 0.5\ntap amount20\nwait 1\n'
