#!/bin/sh
# Makes the screenshots of the other cash machine services and of the vending machines in
# docs/ (svc_*.png, vend_*.png): each scene played headless to its key moments, then drawn.
#   tools/screenshots_services_vending.sh [path/to/money-machines]
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/default/money-machines}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SCENE SECONDS [COMMANDS]: plays COMMANDS (script mode, one a line) from a fresh
# data folder, waits SECONDS more and writes docs/NAME.png. SETTINGS, when set, is copied in
# as the stored settings first.
shot() {
  name=$1 scene=$2 after=$3 commands=${4:-}
  data="$work/data-$name"
  mkdir -p "$data"
  if [ -n "${SETTINGS:-}" ]; then printf '%s\n' "$SETTINGS" >"$data/settings.json"; fi
  printf '%b' "$commands" >"$work/$name.txt"
  "$game" --screenshot "docs/$name.png" --scene "$scene" --after "$after" --window 720x1080 \
    --data-dir "$data" --seed 7 --script "$work/$name.txt" >/dev/null
  echo "docs/$name.png"
}

# Fast cash: pick, the note coming out, the slip.
shot svc_fast_cash_pick FastCash 1
shot svc_fast_cash_note FastCash 0 'tap amount20\nwait 3\n'
shot svc_fast_cash_done FastCash 0 'tap amount50\nwait 9\n'

# Statement and balance: the slip comes 5 s in, the balance and the burst 2 s later.
shot svc_statement_slip Statement 9
shot svc_balance_wait BalanceInquiry 2
shot svc_balance_burst BalanceInquiry 7.2
shot svc_balance_slip BalanceInquiry 9

# Bill payment: bill 2 (account 2500, amount 200).
pick='tap bill2\nwait 0.3\n'
account="${pick}tap newPin\nwait 0.3\ntap key2\ntap key5\ntap key0\ntap key0\n"
amount="${account}tap keyEnter\nwait 0.3\ntap RePin\nwait 0.3\ntap key2\ntap key0\ntap key0\n"
shot svc_bills_menu BillsMenu 1
shot svc_bills_pick BillsMenu 0 "${pick}wait 0.5\n"
shot svc_bills_account BillsMenu 0 "${account}wait 0.3\n"
shot svc_bills_wrong_account BillsMenu 0 \
  "${pick}tap newPin\nwait 0.3\ntap key2\ntap key0\ntap key0\ntap key0\ntap keyEnter\nwait 0.3\n"
shot svc_bills_amount_field BillsMenu 0 "${account}tap keyEnter\nwait 0.5\n"
shot svc_bills_amount BillsMenu 0 "${amount}wait 0.3\n"
shot svc_bills_processing BillsMenu 0 "${amount}tap keyEnter\nwait 1\n"
shot svc_bills_paid BillsMenu 0 "${amount}tap keyEnter\nwait 6\n"

# Funds transfer: account 4321, amount 500.
account='tap transferButton\nwait 0.3\ntap newPin\nwait 0.3\ntap key4\ntap key3\ntap key2\ntap key1\n'
amount="${account}tap keyEnter\nwait 0.3\ntap RePin\nwait 0.3\ntap key5\ntap key0\ntap key0\n"
shot svc_funds_start FundsTransfer 1
shot svc_funds_fields FundsTransfer 0 'wait 0.5\ntap transferButton\nwait 0.5\n'
shot svc_funds_account FundsTransfer 0 "${account}wait 0.3\n"
shot svc_funds_amount_field FundsTransfer 0 "${account}tap keyEnter\nwait 0.5\n"
shot svc_funds_amount FundsTransfer 0 "${amount}wait 0.3\n"
shot svc_funds_processing FundsTransfer 0 "${amount}tap keyEnter\nwait 1\n"
shot svc_funds_done FundsTransfer 0 "${amount}tap keyEnter\nwait 5\n"

# The vending menu, fresh and with both later machines earned.
shot vend_menu_locked VendingMenu 1
SETTINGS='{"lvl9": "true", "lvl10": "true"}'
shot vend_menu_unlocked VendingMenu 1
SETTINGS=

# Each machine: waiting for a coin, a letter and a number picked (ringed) before OK, a product
# in the tray, the product presented with the glow, and the next button after the third one.
buy() { printf 'tap coinButton\\nwait 2.6\\ntap %s\\ntap %s\\ntap okButton\\nwait 2.1\\n' "$1" "$2"; }
take='press -0.56 -2.94\nrelease\n'
for machine in Chocolate CupCake Food; do
  low=$(echo "$machine" | tr 'A-Z' 'a-z')
  shot "vend_${low}_wait" "$machine" 1
  shot "vend_${low}_picked" "$machine" 0 'tap coinButton\nwait 2.6\ntap A\ntap 2\nwait 0.2\n'
  shot "vend_${low}_tray" "$machine" 0 "$(buy A 1)wait 0.2\n"
  shot "vend_${low}_present" "$machine" 0 "$(buy A 1)${take}wait 1.5\n"
  three="$(buy A 1)${take}wait 5.1\n$(buy B 2)${take}wait 5.1\n$(buy C 1)${take}wait 5.1\n"
  shot "vend_${low}_next" "$machine" 0 "${three}wait 2\n"
done

# The developer's samples scene.
shot vend_samples Samples 1
