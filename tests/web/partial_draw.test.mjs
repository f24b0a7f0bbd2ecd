// The page's canvas keeps its last frame and only the part that changed is drawn again. What
// the canvas shows must then be what drawing the whole frame shows: after a hint has pulsed
// over a still screen and a key typed has shown in the PIN's field; and after a card held away
// from its place, a change that stays and is drawn in one part (drawn in the wrong place, or
// without the place it left, the card would show twice or not at all).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command } from './browser.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);
const frames = (page) => page.evaluate(() => window.moneyMachines.framesDrawn());

// Counts the canvas's clears, of a part (inside a scissor) and of all of it: each frame drawn
// starts with one.
function countClears() {
  window.clears = { part: 0, whole: 0 };
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function(...a) {
    ++window.clears[this.isEnabled(this.SCISSOR_TEST) ? 'part' : 'whole'];
    return clear.apply(this, a);
  };
}
const clears = (page) => page.evaluate(() => ({ ...window.clears }));

// Until no frame has been drawn for `quiet` ms: the screen is still.
async function still(page, quiet = 1500, limit = 60000) {
  let last = await frames(page), since = Date.now();
  for (const end = Date.now() + limit; Date.now() < end;) {
    await new Promise((r) => setTimeout(r, 100));
    const now = await frames(page);
    if (now !== last) [last, since] = [now, Date.now()];
    else if (Date.now() - since >= quiet) return last;
  }
  throw new Error('the screen never came to rest');
}

const canvasPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = c.width;
  copy.height = c.height;
  const ctx = copy.getContext('2d');
  ctx.drawImage(c, 0, 0);
  return Array.from(ctx.getImageData(0, 0, c.width, c.height).data);
});

// How many of the canvas's pixels differ from the same frame drawn whole.
async function offFromWhole(page) {
  const kept = await canvasPixels(page);
  await page.evaluate(() => window.moneyMachines.redrawEveryFrame(true));
  const n = await frames(page);
  await page.waitForFunction((m) => window.moneyMachines.framesDrawn() > m + 1, {}, n);
  await page.evaluate(() => window.moneyMachines.redrawEveryFrame(false));
  const whole = await canvasPixels(page);
  assert.equal(kept.length, whole.length);
  let off = 0;
  for (let i = 0; i < kept.length; i += 4) {
    if (Math.abs(kept[i] - whole[i]) > 2 || Math.abs(kept[i + 1] - whole[i + 1]) > 2 ||
        Math.abs(kept[i + 2] - whole[i + 2]) > 2)
      ++off;
  }
  return off;
}

test('a canvas drawn again only where it changed looks like the frame drawn whole', async () => {
  const browser = await launch(path.join(env.profiles, 'partial'));
  try {
    const { page } = await openGame(browser, env.site.url, phone, countClears);
    const before = await frames(page);
    await command(page, 'scene AtmLogin');
    // The card's hint pulses twice over the machine, then rests: all of it drawn in parts.
    const after = await still(page, 6000);
    assert.ok(after - before > 30, `the hint drew only ${after - before} frames`);
    const { part } = await clears(page);
    assert.ok(part > (after - before) / 2, `only ${part} of ${after - before} frames drawn in parts`);
    // The card goes in and the keypad comes up; then one key typed shows in the PIN's field.
    for (const line of ['press atm_card', 'move card_slot', 'release', 'wait 1.6'])
      await command(page, line);
    await still(page, 6000);
    await command(page, 'tap key7');
    await still(page, 6000);
    assert.match(JSON.stringify(await command(page, 'dump')), /"text":"\*"/, 'the key typed nothing');
    const off = await offFromWhole(page);
    assert.ok(off <= 40, `${off} pixels differ from the frame drawn whole`);
  } finally {
    await browser.close();
  }
});

test('a card held away from its place shows where it is and nowhere else', async () => {
  const browser = await launch(path.join(env.profiles, 'held'));
  try {
    const { page } = await openGame(browser, env.site.url, phone, countClears);
    // Nothing pulses with less motion: the card is the one thing that moves.
    await command(page, 'setting reduceMotion 1');
    await command(page, 'scene AtmLogin');
    await still(page);
    const card = (await command(page, 'dump atm_card')).objects[0];
    // Picked up (a whole frame may show it lifted), then held to the left of where it lay,
    // away from the slot (low on the canvas, so that a part drawn upside down lands elsewhere).
    await command(page, 'press atm_card');
    await still(page);
    const was = await clears(page);
    await command(page, `move ${card.x - 1.2} ${card.y - 0.2}`);
    await still(page);
    const held = (await command(page, 'dump atm_card')).objects[0];
    assert.ok(Math.abs(held.x - (card.x - 1.2)) < 0.01, `the card is at ${held.x}, not held`);
    const now = await clears(page);
    assert.equal(now.whole, was.whole, 'the card was drawn with all of the canvas');
    assert.ok(now.part > was.part, 'the card was not drawn in a part');
    const off = await offFromWhole(page);
    assert.ok(off <= 40, `${off} pixels differ from the frame drawn whole`);
  } finally {
    await browser.close();
  }
});
