#!/usr/bin/env python3
"""Plays vending machines or cash machine lessons by keys or by switches in a headless game,
asking it through a pipe where the focus is, and writes the presses as a tools/xplay script for
the real window.

    tools/focus_transcript.py GAME DATA_DIR OUT.xplay keys|two|one MACHINE[,MACHINE...]
    tools/focus_transcript.py GAME DATA_DIR OUT.xplay keys|two|one LESSON[,LESSON...]

MACHINE: Chocolate, CupCake, Food; both start at the vending menu. LESSON: Bills, Transfer,
PinChange (each from the card, the PIN being 7395); both start at the card screen.
GAME is the money-machines program; DATA_DIR a folder whose settings.json the window will
start from as well (a copy of it: the run changes it). Keys:
Tab moves, Enter acts; two switches ("switchMode" 2 in the settings): Space moves, Enter acts;
one switch ("switchMode" 1, "switchSeconds10" 20): the focus moves by itself and Space acts.
Waits are half as long again in the script, for a window that draws more slowly, except with
one switch, whose presses must fall while the focus is on their object.
"""
import json
import subprocess
import sys

CODES = {'Chocolate': ['A1', 'B2', 'C1'], 'CupCake': ['A2', 'B1', 'C2'], 'Food': ['C2', 'A1', 'B1']}
BUTTONS = {'Chocolate': 'vendingButtons0', 'CupCake': 'vendingButtons1', 'Food': 'vendingButtons2'}
# Each lesson after the card and the PIN: what is acted on, in turn ('wait S' between).
LESSONS = {
    'Bills': ['atmButtonOptions1', 'bill0', 'newPin', 'key1', 'key2', 'key4', 'key3', 'keyEnter',
              'RePin', 'key1', 'key0', 'key0', 'keyEnter'],
    'Transfer': ['atmButtonOptions4', 'transferButton', 'newPin', 'key4', 'key3', 'key2', 'key1',
                 'keyEnter', 'RePin', 'key1', 'key2', 'key5', 'keyEnter'],
    'PinChange': ['atmButtonOptions6', 'newPin', 'key2', 'key4', 'key6', 'key8', 'keyEnter',
                  'RePin', 'key2', 'key4', 'key6', 'key8', 'keyEnter'],
}


def main():
    program, data, out, mode, machines = sys.argv[1:6]
    move = 'space' if mode == 'two' else 'tab'
    scale = 1.0 if mode == 'one' else 1.5
    lessons = machines.split(',')[0] in LESSONS
    game = subprocess.Popen([program, '--headless', '--data-dir', data, '--scene',
                             'AtmLogin' if lessons else 'VendingMenu',
                             '--script', '-'], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True)
    lines = []

    def cmd(c):
        game.stdin.write(c + '\n')
        game.stdin.flush()
        # Waits and keys print nothing; the questions print one line each.
        return None if c.split()[0] in ('wait', 'key') else json.loads(game.stdout.readline())

    def wait(s):
        cmd(f'wait {s}')
        lines.append(f'wait {s * scale:.3f}')

    def key(k):
        cmd(f'key {k}')
        lines.append(f'key {k}')
        wait(0.25)

    def reach(name, tries=60):
        if mode == 'one':
            # The focus moves by itself every 2 s from the last press: the switch is pressed in
            # the middle of the slot the focus spends on `name`.
            for _ in range(200):
                f = cmd('focus')
                if f['focus'] == name:
                    wait(0.7)
                    return
                wait(0.25)
            raise SystemExit(f'the scanning never reached {name}: {f}')
        for _ in range(tries):
            f = cmd('focus')
            if f['focus'] == name:
                return
            if name in f['reachable']:
                key(move)
            else:
                wait(0.5)
        raise SystemExit(f'the focus never reached {name}: {f}')

    def act(name):
        reach(name)
        key('space' if mode == 'one' else 'enter')

    wait(3)
    for m in machines.split(',') if lessons else []:
        act('atm_card')
        act('card_slot')
        wait(2)  # the card goes in and the keypad opens
        for k in ['key7', 'key3', 'key9', 'key5', 'keyEnter']:
            act(k)
        wait(1)
        for name in LESSONS[m]:
            act(name)
            if name == LESSONS[m][0]:
                wait(1)
        lines.append(f'shot {mode}_{m}_entered.png')
        reach('nextButton', 120)  # paid, sent or changed: its slip, then Next
        act('nextButton')
        wait(3)
        lines.append(f'shot {mode}_{m}_done.png')
    for m in [] if lessons else machines.split(','):
        act(BUTTONS[m])
        wait(2)
        for code in CODES[m]:
            reach('A', 40)  # the keys come free once the last treat has been shown off
            act('coinButton')
            wait(3)  # the coin's way into the slot
            act(code[0])
            reach(code[1])
            if code == CODES[m][0]:
                lines.append(f'shot {mode}_{m}_ring.png')
            key('space' if mode == 'one' else 'enter')
            act('okButton')
            wait(2.5)  # the treat drops into the tray
            act(code)
            wait(1)
        act('nextButton')
        wait(3)
        lines.append(f'shot {mode}_{m}_done.png')
    print(json.dumps(cmd('prefs')), json.dumps(cmd('status')))
    with open(out, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
