#!/usr/bin/env python3
"""Plays vending machines by keys or by two switches in a headless game, asking it through
a pipe where the focus is, and writes the presses as a tools/xplay script for the real window.

    tools/focus_transcript.py GAME DATA_DIR OUT.xplay keys|two MACHINE[,MACHINE...]

GAME is the money-machines program; DATA_DIR a folder whose settings.json the window will
start from as well (a copy of it: the run changes it). Both start at the vending menu. Keys:
Tab moves, Enter acts; two switches ("switchMode" 2 in the settings): Space moves, Enter acts.
Waits are half as long again in the script, for a window that draws more slowly.
"""
import json
import subprocess
import sys

CODES = {'Chocolate': ['A1', 'B2', 'C1'], 'CupCake': ['A2', 'B1', 'C2'], 'Food': ['C2', 'A1', 'B1']}
BUTTONS = {'Chocolate': 'vendingButtons0', 'CupCake': 'vendingButtons1', 'Food': 'vendingButtons2'}


def main():
    program, data, out, mode, machines = sys.argv[1:6]
    move = 'space' if mode == 'two' else 'tab'
    game = subprocess.Popen([program, '--headless', '--data-dir', data, '--scene', 'VendingMenu',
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
        lines.append(f'wait {s * 1.5:.2f}')

    def key(k):
        cmd(f'key {k}')
        lines.append(f'key {k}')
        wait(0.25)

    def reach(name, tries=60):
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
        key('enter')

    wait(3)
    for m in machines.split(','):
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
            key('enter')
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
