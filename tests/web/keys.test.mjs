// By the keyboard alone in Chromium, with real key presses: the first cash machine lesson from
// a fresh start, Tab to each thing as a child would, Enter on it, the arrows turning the
// screws; the lesson done opens the next. Past it, the PIN change and the cupcake machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, textChanges } from './browser.mjs';

const env = siteForTests(before, after);
const screen = { width: 400, height: 600, dpr: 1, touch: false };

// Tab until the focus is on `name` (an object of the game), as a child would; false if never.
async function tabTo(page, name) {
  for (let i = 0; i < 60; ++i) {
    const f = await command(page, 'focus');
    if (f.focus === name) return true;
    if (!f.reachable.includes(name)) {
      await new Promise((r) => setTimeout(r, 150));
      continue;
    }
    // A key acts at the game's next frame: one press at a time, each seen through.
    await page.keyboard.press('Tab');
    for (let t = 0; t < 20 && (await command(page, 'focus')).focus === f.focus; ++t)
      await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

async function keysOn(page, names) {
  for (const n of names) {
    assert.ok(await tabTo(page, n), `the focus never reached ${n}: ${JSON.stringify(await command(page, 'focus'))}`);
    await page.keyboard.press('Enter');
  }
}

// Each screw: the screwdriver onto it (Enter on it, Enter on its place), then the arrow key
// until it is done; until `next` (what comes after the screws) can be reached.
async function screwsByKeys(page, next) {
  const until = Date.now() + 90000;
  for (;;) {
    const f = await command(page, 'focus');
    if (f.reachable.includes(next)) return;
    assert.ok(Date.now() < until, `the screws never let ${next} be reached: ${JSON.stringify(f)}`);
    // The screwdriver on a screw: its head turns by the arrows.
    const screw = f.reachable.find((n) => n === 'screwDriverTop');
    if (f.reachable.includes('screwDriver') && !screw) {
      await keysOn(page, ['screwDriver']);
      await page.keyboard.press('Enter');  // the focus went to its place
      // The driver goes onto the screw as a finger would take it there.
      for (let t = 0; t < 40; ++t) {
        if ((await command(page, 'focus')).reachable.includes('screwDriverTop')) break;
        await new Promise((r) => setTimeout(r, 100));
      }
    } else if (screw) {
      if (await tabTo(page, screw)) await page.keyboard.press('ArrowRight');
    }
    await new Promise((r) => setTimeout(r, 150));
  }
}

test('a child plays the first lesson by the keyboard alone', async () => {
  const browser = await launch(path.join(env.profiles, 'keys'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    await command(page, 'wait 2');
    await keysOn(page, ['PolicyButton', 'playButton', 'atmButton', 'atm_card']);
    await page.keyboard.press('Enter');  // the card's place has the focus now
    await keysOn(page, ['key7', 'key3', 'key9', 'key5', 'keyEnter', 'atmButtonOptions0',
      'key1', 'key5', 'key0', 'keyEnter']);
    await screwsByKeys(page, 'cash');
    await keysOn(page, ['cash']);
    await page.keyboard.press('Enter');
    await screwsByKeys(page, 'key1');
    await keysOn(page, ['key1', 'key0', 'key0', 'keyEnter', 'roll']);
    await page.keyboard.press('Enter');
    await keysOn(page, ['key1', 'key5', 'key0', 'keyEnter', 'nextbutton']);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'AtmLogin', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.lvl2, 'true', 'the lesson is done');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// Past the first lessons: a new PIN typed twice, then the cupcake machine's three treats, each
// one a coin, a letter, a number, OK and the treat.
test('by the keyboard alone past the first lesson: a new PIN and the cupcake machine', async () => {
  const browser = await launch(path.join(env.profiles, 'keys-more'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    await command(page, 'wait 2');
    await keysOn(page, ['PolicyButton']);
    // Every lesson before the cupcake machine done.
    for (let n = 2; n <= 9; ++n) await command(page, `setting lvl${n} "true"`);
    await command(page, 'scene AtmLogin');
    await keysOn(page, ['atm_card']);
    await page.keyboard.press('Enter');  // the card's place has the focus now
    await keysOn(page, ['key7', 'key3', 'key9', 'key5', 'keyEnter', 'atmButtonOptions6',
      'newPin', 'key2', 'key4', 'key6', 'key8', 'keyEnter',
      'RePin', 'key2', 'key4', 'key6', 'key8', 'keyEnter', 'nextButton']);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'AtmLogin', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.pinNumber, '2468', 'the new PIN is kept');

    await command(page, 'scene VendingMenu');
    await keysOn(page, ['vendingButtons1']);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'CupCake', { timeout: 15000 });
    for (const [letter, number] of [['A', '2'], ['B', '1'], ['C', '2']]) {
      // The machine takes the next coin once the last treat has been shown off and its keys
      // are free again.
      await page.waitForFunction(async () =>
        (await window.moneyMachines.command('focus')).reachable.includes('A'), { timeout: 15000 });
      const money = (await command(page, 'dump moneyTxt')).objects[0].text;
      await keysOn(page, ['coinButton']);
      await textChanges(page, 'moneyTxt', money);  // the coin is in
      await keysOn(page, [letter, number, 'okButton', letter + number]);
    }
    await keysOn(page, ['nextButton']);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'VendingMenu', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.lvl10, 'true', 'the cupcake machine is done');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
