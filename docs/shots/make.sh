#!/bin/bash
# Makes the screenshots of the shell, card and withdrawal screens in docs/.
# Run from the repository root after building: docs/shots/make.sh [build/default/money-machines]
set -euo pipefail
game=${1:-build/default/money-machines}
here=docs/shots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shot NAME SCENE AFTER SETTINGS-JSON [SCRIPT]
shot() {
  local name=$1 scene=$2 after=$3 settings=$4 script=${5:-}
  local data="$tmp/$name"
  mkdir -p "$data"
  [ -n "$settings" ] && printf '%s\n' "$settings" > "$data/settings.json"
  local args=(--screenshot "docs/$name.png" --scene "$scene" --after "$after" --window 720x1080
              --data-dir "$data")
  [ -n "$script" ] && args+=(--script "$script")
  "$game" "${args[@]}" > /dev/null
  echo "docs/$name.png"
}

menu='{"PolicyOff":100}'
shot shell_main_menu_policy MainMenu 1.5 ''
# A house panel comes only at a break, after three minutes of play: the script waits them out
# in the menu, then finishes a statement and taps Next.
shot shell_house_interstitial MainMenu 0 "$menu" $here/break.script
shot shell_main_menu MainMenu 0 "$menu" $here/menu.script
shot shell_loading_bar MainMenu 0 "$menu" $here/loading.script
shot shell_exit_dialog MainMenu 0 "$menu" $here/exit.script
shot shell_rate_prompt MainMenu 0 "$menu" $here/rate.script
shot shell_rate_gate MainMenu 0 "$menu" $here/rate_gate.script
shot parents_gate ParentsArea 0.3 "$menu"
shot parents_gate_typing ParentsArea 0 "$menu" $here/parents_typing.script
shot parents_gate_wait ParentsArea 0 "$menu" $here/parents_wait.script
shot parents_area ParentsArea 0 "$menu" $here/parents_pass.script
shot parents_languages ParentsArea 0 "$menu" $here/parents_languages.script
shot parents_area_changed ParentsArea 0 "$menu" $here/parents_changed.script
shot parents_area_german ParentsArea 0 "$menu" $here/parents_german.script
shot parents_reset_again ParentsArea 0 "$menu" $here/parents_reset.script
shot parents_privacy ParentsArea 0 "$menu" $here/parents_privacy.script
shot parents_money ParentsArea 0 "$menu" $here/parents_money.script
shot parents_child ParentsArea 0 '{"PolicyOff":100,"currency":"GBP","lvl9":"true","allowance":15,"skills.vending":"{\"step\":2,\"streak\":0,\"misses\":0,\"help\":0,\"task\":[2,false],\"missed\":false,\"warmupDay\":-1,\"reached\":[[0,20815],[1,20818],[2,20821]],\"mastered\":[[0,20818,0],[1,20821,0]]}"}' $here/parents_child.script
shot parents_access ParentsArea 0 "$menu" $here/parents_access.script
shot parents_pocket ParentsArea 0 "$menu" $here/parents_pocket.script
shot shell_selection_locked Selection 0.5 ''
shot shell_selection_unlocked Selection 0.5 '{"unlock":1}'
# The house banner along the top, as a child sees it after Play: the card screen below it.
shot shell_banner_login MainMenu 0.5 '' docs/play_fresh_to_login.script

shot card_login_rest AtmLogin 1 ''
shot card_login_slot AtmLogin 0 '' $here/login_slot.script
shot card_login_keypad AtmLogin 0 '' $here/login_keypad.script
shot card_login_wrong AtmLogin 0 '' $here/login_wrong.script
shot card_login_changed AtmLogin 0.5 '{"pinNumber":"2468"}'
shot card_options_fresh AtmOptions 0.5 ''
shot card_options_progress AtmOptions 0.5 '{"lvl2":"true","lvl3":"true","lvl4":"true"}'
shot card_pin_change PinChange 0.5 ''
shot card_pin_change_keypad PinChange 0.3 '' $here/pin_keypad.script
shot card_pin_change_second PinChange 0.3 '' $here/pin_second.script
shot card_pin_change_fields PinChange 0.3 '' $here/pin_fields.script
shot card_pin_change_done PinChange 2.5 '' $here/pin_done.script
shot card_pin_change_mismatch PinChange 0.3 '' $here/pin_mismatch.script

# The withdrawal stages are cuts of the whole play-through.
play=docs/wd_playthrough.script
cut() { sed -n "3,$1p" $play > "$tmp/wd_$2.script"; echo "$tmp/wd_$2.script"; }
shot wd_0_keypad_hint WithDrawal 0 '' $here/wd_hint.script
shot wd_1_out_of_cash WithDrawal 0 '' "$(cut 7 cash)"
shot wd_2_screw_turning WithDrawal 0 '' "$(cut 50 screw)"
shot wd_3_door_open_cash WithDrawal 0 '' "$(cut 392 door)"
shot wd_4_receipt_door_open WithDrawal 0 '' "$(cut 786 receipt)"
shot wd_5_notes_and_slip WithDrawal 1.5 '' "$(cut 795 notes)"
