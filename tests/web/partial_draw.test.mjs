// The page's canvas keeps its last frame and only the part that changed is drawn again: once a
// hint has pulsed over a still screen, and once a key typed has shown in the PIN's field, what
// the canvas shows must be what drawing the whole frame shows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command } from './browser.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);
const frames = (page) => page.evaluate(() => window.moneyMachines.framesDrawn());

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

test('a canvas drawn again only where it changed looks like the frame drawn whole', async () => {
  const browser = await launch(path.join(env.profiles, 'partial'));
  try {
    // Counts the frames drawn in a part (each sets the scissor to its rectangle).
    const { page } = await openGame(browser, env.site.url, phone, () => {
      window.partsDrawn = 0;
      const scissor = WebGLRenderingContext.prototype.scissor;
      WebGLRenderingContext.prototype.scissor = function(...a) {
        ++window.partsDrawn;
        return scissor.apply(this, a);
      };
    });
    const before = await frames(page);
    await command(page, 'scene AtmLogin');
    // The card's hint pulses twice over the machine, then rests: all of it drawn in parts.
    const after = await still(page, 6000);
    assert.ok(after - before > 30, `the hint drew only ${after - before} frames`);
    const parts = await page.evaluate(() => window.partsDrawn);
    assert.ok(parts > (after - before) / 2, `only ${parts} of ${after - before} frames drawn in parts`);
    // The card goes in and the keypad comes up; then one key typed shows in the PIN's field, a
    // small change that stays, drawn in a part too.
    for (const line of ['press atm_card', 'move card_slot', 'release', 'wait 1.6'])
      await command(page, line);
    await still(page, 6000);
    await command(page, 'tap key7');
    await still(page, 6000);
    assert.match(JSON.stringify(await command(page, 'dump')), /"text":"\*"/, 'the key typed nothing');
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
    assert.ok(off <= 40, `${off} pixels differ from the frame drawn whole`);
  } finally {
    await browser.close();
  }
});
