#!/usr/bin/env python3
# Writes the pointer script of the cash machine's money steps for the real window
# (tools/xplay.cpp), from a headless play with the seed and day the window run uses: the
# machine serviced by a finger (the moves of docs/play_atm_lessons.script, its amounts pocket
# money), How much? after each payout of 2 (a wrong amount first, then three right in a row,
# each time back through the card and the PIN), then Enough for it: too little first, then
# the least that buys the treat, typed and paid out.
#   docs/shots/money_window_atm.py GAME DATA OUT.xplay
# DATA: a folder with the settings named in the first lines of money_window_atm.xplay.
import os, sys

from headless_game import HeadlessGame

GAME, data, out = sys.argv[1], sys.argv[2], sys.argv[3]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
game = HeadlessGame(GAME, data, 'AtmOptions')
run, at, text = game.run, game.at, game.text
xplay = []


def where(words):
    if len(words) == 2:
        return float(words[0]), float(words[1])
    return at(words[0])


def line(l):
    """One line of a script of the script mode, played headless and written for xplay."""
    words = l.split()
    if not words or words[0].startswith('#'):
        if l.startswith('#'):
            xplay.append(l)
        return
    cmd, args = words[0], words[1:]
    if cmd == 'wait':
        run(l)
        xplay.append(l)
    elif cmd == 'tap':
        x, y = where(args)
        run(f'press {x:.3f} {y:.3f}', 'release')
        xplay.append(f'tap {x:.2f} {y:.2f}')
        run('wait 0.15')
        xplay.append('wait 0.15')
    elif cmd in ('press', 'move'):
        x, y = where(args)
        run(f'{cmd} {x:.3f} {y:.3f}')
        xplay.append(f'move {x:.3f} {y:.3f}')
        if cmd == 'press':
            xplay.append('down')
    elif cmd == 'release':
        run('release')
        xplay.append('up')
    # dump, status, prefs: what the script reads, nothing for the window


def play(text_):
    for l in text_.split('\n'):
        line(l.strip())


def shot(name):
    xplay.append(f'shot docs/{name}.png')


script = open(os.path.join(root, 'docs/play_atm_lessons.script')).read().split('\n')
servicing = [l for l in script[:808] if not (l.startswith('tap key') and l[7:].isdigit())]
servicing = [x for l in servicing for x in (['tap key2', l] if l == 'tap keyEnter' else [l])]
login = script[820:833]
play('wait 1.5')
play('\n'.join(servicing))


def howMuch(wrongFirst, name=None):
    play('tap key2\ntap keyEnter\nwait 9')
    labels = {}
    a, _ = run('dump label')
    for o in a[0]['objects']:
        for i in range(3):
            if o.get('active') and o.get('path', '').endswith(f'quizAmount{i}'):
                labels[i] = o['text']
    right = [i for i, t in labels.items() if t == '€2'][0]
    if name:
        shot(name)
    if wrongFirst:
        xplay.append('# A wrong amount first: count again.')
        play(f'tap quizAmount{(right + 1) % 3}\nwait 1.2')
        shot('money_window_atm_how_much_again')
    play(f'tap quizAmount{right}\nwait 1.5')
    if wrongFirst:
        shot('money_window_atm_how_much_right')
    play('tap nextbutton\nwait 1.5')
    play('\n'.join(login))
    play('wait 1\ntap atmButtonOptions0\nwait 1')


xplay.append('# The third amount pays out: How much came out?')
howMuch(True, 'money_window_atm_how_much')
for k in range(3):
    xplay.append(f'# Again, right at once ({k + 1} of 3).')
    play('wait 0.3')
    howMuch(False)
xplay.append('# Enough for it: a treat with its price, three amounts.')
play('wait 0.5')
asked = text('quizWords')
labels = {}
a, _ = run('dump label')
for o in a[0]['objects']:
    for i in range(3):
        if o.get('active') and o.get('path', '').endswith(f'quizAmount{i}'):
            labels[i] = float(o['text'].replace('€', '').replace(',', ''))
price = float(asked.split('costs ')[1].split(' ')[0].rstrip('.').replace('€', ''))
least = min((v, i) for i, v in labels.items() if v >= price)
short = [i for i, v in labels.items() if v < price][0]
shot('money_window_atm_enough')
play(f'tap quizAmount{short}\nwait 1.2')
shot('money_window_atm_enough_too_little')
play(f'tap quizAmount{least[1]}\nwait 1.2')
for d in str(int(least[0])):
    play(f'tap key{d}')
play('tap keyEnter\nwait 9')
shot('money_window_atm_enough_paid')
a, _ = run('prefs')
print('atm steps', a[0]['prefs'].get('skills.atm'), file=sys.stderr)
print('asked', asked, 'offered', labels, 'took', least, file=sys.stderr)
with open(out, 'w') as f:
    f.write('\n'.join(xplay) + '\n')
game.close()
