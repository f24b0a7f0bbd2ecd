#!/usr/bin/env python3
# Writes the pointer script of a child's whole climb of the money steps for the real window
# (tools/xplay.cpp): it plays the climb headless first, with the seed and the day the window
# run uses, reading the prices, coins and handfuls off the screen as a child would, and writes
# the same taps and drags. Four treats a step from counting to the change (a coin let go over
# the treats, coins let go a little off the slot, one wrong answer each step: a coin too many,
# a wrong handful), then the savings jar filled coin by coin to the big toy.
#   docs/shots/money_window_climb.py GAME DATA OUT.xplay
# DATA: a folder with the settings named in the first lines of money_window_climb.xplay (it is
# played on); CLIMB_PREFIX names the screenshots.
import json, os, sys

from headless_game import HeadlessGame

GAME, data, out = sys.argv[1], sys.argv[2], sys.argv[3]
shots = 'docs'
PREFIX = os.environ.get('CLIMB_PREFIX', 'money_window_climb')
game = HeadlessGame(GAME, data, 'VendingMenu')
run, objs, at, text = game.run, game.objs, game.at, game.text
xplay = []


def say(comment):
    xplay.append('# ' + comment)


def wait(s):
    run(f'wait {s}')
    xplay.append(f'wait {s}')


def tap(x, y, then=0.4):
    run(f'press {x:.2f} {y:.2f}', 'release')
    xplay.append(f'tap {x:.2f} {y:.2f}')
    wait(then)


def tapName(name, then=0.4):
    x, y = at(name)
    tap(x, y, then)


def drag(x1, y1, x2, y2, then=1.0):
    moves = [f'move {x1 + (x2 - x1) * i / 6:.3f} {y1 + (y2 - y1) * i / 6:.3f}' for i in range(1, 7)]
    run(f'press {x1:.3f} {y1:.3f}', *moves, 'release')
    xplay.append(f'drag {x1:.2f} {y1:.2f} {x2:.2f} {y2:.2f}')
    wait(then)


def shot(name):
    xplay.append(f'shot {shots}/{name.replace("money_window_climb", PREFIX)}.png')


def cents(t):
    # "€1.50", "1,50 €", "CHF 1.50", "€1,234": the last separator before two digits is the
    # minor unit's.
    import re
    t = re.sub(r'[^0-9.,]', '', t)
    m = re.search(r'[.,](\d{2})$', t)
    whole = re.sub(r'[.,]', '', t[:m.start()] if m else t)
    return int(whole or 0) * 100 + (int(m.group(1)) if m else 0)


def prefs():
    a, _ = run('prefs')
    return a[0]['prefs']


def step():
    s = prefs().get('skills.vending')
    return json.loads(s)['step'] if s else 0


def coins():
    out = []
    for i in range(5):
        for o in objs('label'):
            if o.get('path', '').endswith(f'purseCoin{i}'):
                out.append((cents(o['text']), i))
    return out


# Slightly off where a small finger lets go, cycling.
offsets = [(0.0, 0.0), (0.12, -0.1), (-0.15, 0.08), (0.05, 0.15), (-0.08, -0.14)]
nudge = 0


def payCoin(i):
    global nudge
    sx, sy = at('coinSlot')
    cx, cy = at(f'purseCoin{i}')
    dx, dy = offsets[nudge % len(offsets)]
    nudge += 1
    drag(cx, cy, sx + dx, sy + dy, 1.1)


codes = ['A1', 'B2', 'C1', 'A2', 'B1', 'C2']
order = 0
played = []
wrongAt = set()  # steps whose wrong answer has been made
looseAt = set()
shotAt = set()
names = {0: 'count', 1: 'make10', 2: 'make20', 3: 'minor', 4: 'change'}
machine = 0
wait(1.5)
while step() < 5 and order < 40:
    # A machine: chocolate and cupcakes in turn, three treats a visit.
    button = f'vendingButtons{machine}'
    say(f'To the {"chocolate" if machine == 0 else "cupcake"} machine.')
    tapName(button, 1.5)
    for k in range(3):
        s = step()
        if s >= 5:
            break
        played.append(s)
        code = codes[order % len(codes)]
        order += 1
        price = cents(text('price' + code))
        have = coins()
        say(f'Step {names[s]}: {code} costs {price} cents; the purse offers {have}.')
        tapName(code[0], 0.3)
        tapName(code[1], 0.5)
        if s not in looseAt and s != 4:
            looseAt.add(s)
            say('A coin let go over the treats: it glides back.')
            cx, cy = at('purseCoin0')
            drag(cx, cy, 0.3, 0.6, 1.0)
            if s == 0:
                shot('money_window_climb_loose_drop')
        if len(have) == 1 and have[0][0] > price:
            payCoin(0)
            tapName('okButton', 0.8)
            hs = []
            values = objs('value')
            for h in range(3):
                hs.append(sum(cents(o['text']) for o in values
                              if o.get('path', '').startswith(f'handful{h}/piece')))
            right = hs.index(have[0][0] - price)
            bx, by = at('coinButton')
            if s not in wrongAt:
                wrongAt.add(s)
                wrong = (right + 1) % 3
                say(f'The handfuls hold {hs}: a wrong one first, it glides back.')
                hx, hy = at(f'handful{wrong}')
                drag(hx + 0.9, hy, bx, by, 1.2)
                shot('money_window_climb_change_wrong')
            say('The right handful into the purse, held by its edge.')
            hx, hy = at(f'handful{right}')
            drag(hx - 1.1, hy + 0.2, bx + 0.1, by - 0.1, 2.3)
        else:
            due = price
            for value, i in reversed(have):
                while due >= value:
                    payCoin(i)
                    due -= value
            assert due == 0, (price, have)
            if s not in wrongAt:
                wrongAt.add(s)
                say('One coin too many: the machine gives it back.')
                payCoin(0)
                shot(f'money_window_climb_{names[s]}_too_much')
            elif s not in shotAt:
                shotAt.add(s)
                shot(f'money_window_climb_{names[s]}_paid')
            tapName('okButton', 2.3)
        say('The treat from the tray, shown off.')
        tap(-0.56, -2.94, 1.5)
        if s == 4 and 'treat' not in shotAt:
            shotAt.add('treat')
            shot('money_window_climb_treat')
        wait(3.8)
    if objs('nextButton'):
        tapName('nextButton', 1.5)
    else:
        tapName('homeButton', 1.5)  # out to the menu after the step is reached
    scene = run()[1]['scene']
    if scene == 'Selection':
        say('Back at the choice of machines: the vending machines again.')
        tapName('DinnerWare', 1.0)
        for _ in range(10):
            scene = run()[1]['scene']
            if scene == 'VendingMenu':
                break
            wait(0.5)
        wait(0.5)
    if scene != 'VendingMenu':
        raise SystemExit(f'at {scene}, not at the menu: {[o["name"] for o in objs("")][:40]}')
    machine = 1 - machine

say('Saving up: the jar on the vending menu, coin after coin to the big toy.')
shot('money_window_climb_menu')
tapName('jarButton', 0.8)
jx, jy = at('jarPicture')
cx, cy = at('jarPutIn')
say('One let go on the toy: it saves nothing and glides back.')
drag(cx, cy, 0.0, -0.2, 0.8)
shot('money_window_climb_jar_start')
n = 0
best = 0
while n < 80:
    drag(cx, cy, jx + offsets[n % 5][0], jy + offsets[n % 5][1], 0.6)
    n += 1
    if n == 10:
        shot('money_window_climb_jar_saving')
    now = cents(text('jarAmount') or '0')
    if now < best:
        break  # the goal: the jar bought the toy and is empty again
    best = now
wait(1.0)
shot('money_window_climb_jar_goal')
print('steps played', played, 'orders', order, 'jar coins', n, file=sys.stderr)
print('steps', prefs().get('skills.vending'), file=sys.stderr)
print('jar words', text('jarWords'), 'amount', text('jarAmount'), file=sys.stderr)
with open(out, 'w') as f:
    f.write('\n'.join(xplay) + '\n')
game.close()
