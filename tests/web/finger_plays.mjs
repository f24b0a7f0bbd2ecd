// A child's finger plays on a phone, in world units at loose places, wrong taps first: the
// lines of the script mode, plus `circle X Y R TURNS` (a finger turning round a point,
// counter-clockwise when TURNS > 0) and `shot NAME` (a moment worth looking at). Played by
// tools/web_finger_play.mjs for the pictures in docs/ and by finger.test.mjs as a test.

// The screwdriver is grabbed by its handle; its tip is 1.07 left of the finger.
function toScrew(x, y, fingerX) {
  const mid = ((2.85 + fingerX) / 2).toFixed(2);
  return [`press 2.85 -1.65`, `move ${mid} ${((-1.65 + y) / 2 + 0.1).toFixed(2)}`,
    `move ${(fingerX + 0.1).toFixed(2)} ${(y + 0.06).toFixed(2)}`,
    `move ${fingerX.toFixed(2)} ${(y + 0.04).toFixed(2)}`, 'release', 'wait 0.4'];
}
// A quick swipe, one touch move a frame as a phone reports them, the tip passing over each of
// `via` on its way to `to`, and let go there.
function sweep(via, to) {
  const lines = ['press 2.85 -1.65'];
  let at = [2.85 - 1.07, -1.65];
  for (const p of [...via, to]) {
    const steps = Math.ceil(Math.hypot(p[0] - at[0], p[1] - at[1]) / 0.25);
    for (let i = 1; i <= steps; ++i) {
      const x = at[0] + (p[0] - at[0]) * i / steps, y = at[1] + (p[1] - at[1]) * i / steps;
      lines.push(`move ${(x + 1.07).toFixed(3)} ${y.toFixed(3)}`);
    }
    at = p;
  }
  return [...lines, 'release', 'wait 0.4'];
}
// The first screw out is the far top left one, the tip crossing the top right one to reach it.
const farScrew = [-0.92, -0.98];
const screwsOut = [[1.12, -0.98], [1.12, -2.62], [-0.92, -2.62]];
const screwsIn = [[-0.92, -0.98], [1.12, -0.98], [-0.92, -2.62], [1.12, -2.62]];

export const plays = [
  ['AtmLogin', `
    wait 1
    tap -0.5 1.0
    press 2.1 -3.5
    move 2.05 -3.3
    move 2.0 -3.1
    wait 5
    shot web_phone_card_held
    move 1.85 -2.35
    move 1.6 -2.1
    release
    wait 3.5
    tap -1.7 -0.9
    tap 0.4 -1.15
    tap 0.2 -0.95
    tap 1.7 -3.5
    wait 1.5
    shot web_phone_pin_wrong
    tap 1.45 -2.2
    wait 1
    tap -1.9 -3.0
    tap 0.35 -1.1
    tap 0.2 -3.25
    tap -0.8 -1.95
    tap 1.65 -3.5
    wait 3
    shot web_phone_options`],
  ['PinChange', `
    wait 1
    tap 1.2 1.7
    wait 0.5
    tap -1.65 -1.05
    tap -0.6 -1.3
    tap 0.45 -1.05
    tap -1.95 -2.35
    tap 1.5 -3.6
    wait 0.5
    tap -1.0 0.5
    wait 0.5
    tap -1.7 -1.1
    tap -0.8 -1.25
    tap -1.75 -2.3
    tap 0.35 -1.1
    tap 1.7 -3.9
    wait 2
    shot web_phone_pin_mismatch
    tap -1.7 -1.1
    tap -0.8 -1.25
    tap 0.35 -1.1
    tap -1.75 -2.3
    tap 1.7 -3.9
    wait 2.5
    shot web_phone_pin_changed`],
  ['BillsMenu', `
    wait 1
    tap -1.2 2.3
    wait 0.5
    tap 0.9 1.0
    wait 0.5
    tap 0.2 -3.2
    tap 0.45 -3.45
    tap 0.2 -3.2
    tap 0.4 -3.4
    tap 1.5 -3.7
    wait 1.5
    shot web_phone_bill_wrong_account
    tap 1.5 -2.1
    tap 1.7 -2.4
    tap 1.5 -2.1
    tap 1.7 -2.3
    tap -1.7 -1.1
    tap -0.8 -1.3
    tap -1.9 -2.1
    tap 0.4 -1.05
    tap 1.5 -3.7
    wait 0.5
    tap -0.6 -0.2
    wait 0.5
    tap -1.7 -1.1
    tap -0.65 -4.3
    tap -0.8 -4.45
    tap 1.7 -3.9
    wait 8
    shot web_phone_bill_paid`],
  ['FastCash', `
    wait 1
    tap 0.3 3.0
    wait 1
    tap 1.55 0.95
    wait 10
    shot web_phone_fast_cash_paid`],
  ['FundsTransfer', `
    wait 1
    tap 0.6 1.1
    wait 0.5
    tap -0.9 0.85
    wait 0.5
    tap -1.9 -2.1
    tap 0.4 -1.3
    tap -0.6 -1.05
    tap -1.7 -1.3
    tap 1.5 -3.7
    wait 0.5
    tap 0.8 -0.2
    wait 0.5
    tap -1.7 -1.1
    tap -0.6 -1.3
    tap -0.85 -2.35
    tap 1.7 -3.9
    wait 4
    shot web_phone_transfer_sent`],
  ...['Statement', 'BalanceInquiry'].map((lesson) => [lesson, `
    wait 7.5
    shot web_phone_${lesson.toLowerCase()}
    tap 0.9 -2.4
    wait 1
    status`]),
  ['Chocolate', `
    wait 1
    tap 2.55 -0.3
    tap 1.5 2.05
    tap 2.8 1.8
    tap 2.6 -0.05
    wait 1
    tap -2.3 3.5
    wait 2.8
    tap 2.75 0.8
    tap 2.6 -0.25
    wait 1.5
    shot web_phone_vend_no_letter
    tap 1.7 1.85
    tap 2.6 2.0
    tap 2.7 -0.1
    wait 2.5
    tap -0.95 -2.65
    wait 8
    shot web_phone_vend_after
    tap -2.2 3.45
    wait 2.8
    tap 1.6 1.95
    tap 2.7 1.9
    tap 2.6 -0.2
    wait 2.5
    tap -0.85 -2.55
    wait 8
    tap -2.35 3.6
    wait 2.8
    tap 1.75 1.8
    tap 2.55 2.1
    tap 2.75 0
    wait 2.5
    tap -1.05 -2.7
    wait 8
    shot web_phone_vend_three
    tap 0.6 -4.05
    wait 1`],
  ...['CupCake', 'Food'].map((machine) => [machine, `
    wait 1
    tap -2.3 3.55
    wait 2.8
    tap 1.5 1.0
    tap 2.8 0.75
    tap 2.55 -0.25
    wait 2.5
    shot web_phone_${machine.toLowerCase()}_served
    tap -0.3 -2.8
    wait 8
    shot web_phone_${machine.toLowerCase()}_after`]),
  ['WithDrawal', [
    'wait 1', 'tap -1.8 -0.2', 'tap -0.7 -1.3', 'tap -0.85 -3.3', 'tap 1.5 -2.7', 'wait 3.5',
    ...sweep([[1.12, -0.98]], farScrew), 'shot web_phone_screw_far',
    `circle ${farScrew[0]} ${farScrew[1]} 0.45 2.2`, 'wait 2.2',
    ...screwsOut.flatMap(([x, y]) => [...toScrew(x, y, x + 1.07 + 0.35),
      `circle ${x} ${y} 0.45 2.2`, 'wait 2.2']),
    'wait 1.1', 'press 2.37 -1.81', 'move 1.2 -2.0', 'move 0.4 -2.2', 'release', 'wait 4.2',
    ...screwsIn.flatMap(([x, y], i) => [...toScrew(x, y, i < 2 ? x + 0.45 : x + 1.07 + 0.35),
      ...(i === 0 ? ['shot web_phone_screw_in_handle_drop'] : []),
      `circle ${x} ${y} 0.45 -2.2`, 'wait 2.2']),
    'wait 2', 'shot web_phone_serviced',
    // 7 is no amount the machine pays: the hint shows the amounts it does, Clear takes it back.
    'tap -1.75 -2.35', 'tap 1.45 -2.75', 'wait 1', 'shot web_phone_wrong_amount', 'tap 1.6 -1.25',
    // 100 finds the machine out of paper: the roll let go off its place's middle.
    'tap -1.7 -0.2', 'tap -0.75 -3.25', 'tap -0.9 -3.35', 'tap 1.45 -2.6', 'wait 4.6',
    'shot web_phone_no_paper', 'press 1.85 -0.25', 'move 0.5 -0.8', 'move -1.2 -1.2',
    'move -1.7 -1.3', 'release', 'wait 4.7', 'shot web_phone_paper_in',
    // 150 pays out: the notes and the slip, then Next.
    'tap -1.75 -0.3', 'tap -0.65 -1.2', 'tap -0.8 -3.25', 'tap 1.55 -2.8', 'wait 7',
    'shot web_phone_payout', 'tap 2.35 -3.25', 'wait 1'].join('\n')],
];

// A finger turning: pressed on the circle's right, round it in 48 steps a turn.
export function expand(text) {
  const lines = [];
  for (const raw of text.split('\n')) {
    const [cmd, ...a] = raw.trim().split(/\s+/);
    if (cmd !== 'circle') {
      lines.push(raw.trim());
      continue;
    }
    const [x, y, r, turns] = a.map(Number);
    lines.push(`press ${(x + r).toFixed(3)} ${y}`);
    const steps = Math.round(Math.abs(turns) * 48);
    for (let i = 1; i <= steps; ++i) {
      const t = Math.sign(turns) * 2 * Math.PI * i / 48;
      lines.push(`move ${(x + r * Math.cos(t)).toFixed(3)} ${(y + r * Math.sin(t)).toFixed(3)}`);
    }
    lines.push('release');
  }
  return lines;
}
