// A child's finger on a phone as a test: the plays of finger_plays.mjs (loose touches, wrong
// taps first, real touch events) on the card screen, the withdrawal (the machine serviced, out
// of paper, then paying out) and the chocolate machine, each checked at its marked moments and
// at its end.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, poll } from './browser.mjs';
import { replay } from './replay.mjs';
import { plays, expand } from './finger_plays.mjs';

const phone = { width: 360, height: 540, dpr: 2, touch: true };
const env = siteForTests(before, after);

const one = async (page, name) => (await command(page, `dump ${name}`)).objects?.[0];
const near = (o, x, y) => o && Math.abs(o.x - x) < 0.05 && Math.abs(o.y - y) < 0.05;
const sceneIs = (page, scene) => poll(async () => (await command(page, 'status')).scene === scene,
  `the scene ${scene}`);

// What each marked moment must show, on the page as it is then.
const moments = {
  // The card is held short of the slot and the arrow is at the slot, where it goes.
  web_phone_card_held: async (page) => {
    const arrow = await one(page, 'Arrow');
    assert.ok(arrow?.active && Math.abs(arrow.x - 1.76) < 0.1 && arrow.y > -1.6, JSON.stringify(arrow));
  },
  web_phone_pin_wrong: async (page) => assert.ok((await one(page, 'error'))?.active),
  web_phone_options: (page) => sceneIs(page, 'AtmOptions'),
  // The far screw is the one taken, though the tip crossed the near one on its way.
  web_phone_screw_far: async (page) => {
    const top = await one(page, 'screwDriverTop');
    assert.ok(top?.active && near(top, -0.92, -0.98), JSON.stringify(top));
  },
  // The handle let go just right of the screw: it is taken.
  web_phone_screw_in_handle_drop: async (page) => {
    const top = await one(page, 'screwDriverTop');
    assert.ok(top?.active && near(top, -0.92, -0.98), JSON.stringify(top));
  },
  // All four back in: the machine asks for the amount again.
  web_phone_serviced: async (page) => {
    await poll(async () => (await one(page, 'padButton'))?.active, 'the keypad back');
    assert.ok(near(await one(page, 'door'), 0.1, -1.8));
  },
  web_phone_wrong_amount: async (page) => assert.ok((await one(page, 'hint'))?.active),
  web_phone_no_paper: async (page) => assert.ok((await one(page, 'outofRecepit'))?.active),
  web_phone_paper_in: (page) =>
    poll(async () => (await one(page, 'padButton'))?.active, 'the keypad back after the paper'),
  web_phone_payout: async (page) => {
    await poll(async () => (await one(page, 'nextbutton'))?.active, 'Next after the payout');
    assert.ok((await one(page, 'slip'))?.active);
  },
  web_phone_vend_no_letter: async (page) => assert.ok((await one(page, 'pickCode'))?.active),
  web_phone_vend_three: (page) =>
    poll(async () => (await one(page, 'nextButton'))?.active, 'Next after three treats'),
};

for (const [scene, ends] of [['AtmLogin', 'AtmOptions'], ['WithDrawal', 'AtmLogin'],
  ['Chocolate', 'VendingMenu']]) {
  test(`a finger plays ${scene} on a phone, loose touches and wrong taps included`, async () => {
    const browser = await launch(path.join(env.profiles, `finger-${scene}`));
    try {
      const { page, lines } = await openGame(browser, env.site.url, phone);
      const cdp = await page.createCDPSession();
      await command(page, `scene ${scene}`);
      const checked = [];
      let part = [];
      for (const line of [...expand(plays.find(([s]) => s === scene)[1]), 'shot']) {
        if (!line.startsWith('shot')) {
          part.push(line);
          continue;
        }
        await replay(page, cdp, part.join('\n'), (l, a) => {
          if (a && a.error) throw new Error(`${l}: ${a.error}`);
        });
        part = [];
        const name = line.split(/\s+/)[1];
        if (moments[name]) {
          await moments[name](page);
          checked.push(name);
        }
      }
      assert.ok(checked.length >= 2, `too few moments checked: ${checked}`);
      await sceneIs(page, ends);
      if (scene === 'Chocolate') assert.equal((await command(page, 'prefs')).prefs.lvl9, 'true');
      assert.deepEqual(lines.filter((l) => /pageerror/i.test(l)), []);
    } finally {
      await browser.close();
    }
  });
}
