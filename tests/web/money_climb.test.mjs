// The money steps climbed on a touch phone in Chromium with real touch events, from a profile
// whose first rounds are done and whose purse holds €300: each treat paid with coins carried
// to the slot by a finger (one let go short of it glides back and pays nothing), the change
// step's right handful carried into the purse, three right answers climbing each step, from
// counting to saving up; then two coins carried into the savings jar. What the child sees
// (prices, coins, handfuls) is read from the screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command } from './browser.mjs';
import { replay } from './replay.mjs';

const phone = { width: 360, height: 540, dpr: 2, touch: true };
const env = siteForTests(before, after);
const seed = JSON.stringify({
  currency: 'EUR', language: 'en', lvl9: 'true', lvl10: 'true', unlock: 1, PolicyOff: 'true',
  'ledger.EUR': '0|open:o:600000:20800 w1:w:30000:20800',
});

// The stored settings as an earlier visit left them, before the game reads them.
async function seedProfile(profile) {
  const browser = await launch(profile);
  try {
    const { page } = await openGame(browser, env.site.url, phone);
    await page.evaluate((text) => new Promise((resolve, reject) => {
      const open = indexedDB.open('money-machines', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('saves');
      open.onsuccess = () => {
        const t = open.result.transaction('saves', 'readwrite');
        t.objectStore('saves').put(text, 'settings.json');
        t.oncomplete = () => { open.result.close(); resolve(); };
        t.onerror = () => reject(t.error);
      };
      open.onerror = () => reject(open.error);
    }), seed);
  } finally {
    await browser.close();
  }
}

// "€4.30" -> 430.
const cents = (shown) => Math.round(parseFloat(shown.replace(/[^0-9.]/g, '')) * 100);

test('a child climbs the money steps on a phone, carrying coins and change by touch', async () => {
  const profile = path.join(env.profiles, 'money-climb');
  await seedProfile(profile);
  const browser = await launch(profile);
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    const play = (text) => replay(page, cdp, text, (line, a) => {
      if (a.error) throw new Error(`${line}: ${a.error}`);
    });
    const screen = async () => {
      const on = new Map();
      for (const o of (await command(page, 'dump')).objects)
        if (o.active) on.set((o.path ? `${o.path}/` : '') + o.name, o);
      return on;
    };
    const step = async () => {
      const stored = (await command(page, 'prefs')).prefs['skills.vending'];
      return stored ? JSON.parse(stored).step : 0;
    };
    assert.equal((await command(page, 'prefs')).prefs.lvl9, 'true', 'the seeded profile was not read');

    // A coin let go over the treats glides back: nothing is paid.
    await play('scene Chocolate\nwait 0.6\ntap A\ntap 1\npress purseCoin0\nmove 0 0.5\nrelease\nwait 1');
    let on = await screen();
    assert.equal(cents(on.get('moneyTxt').text), 0);
    const home = on.get('purseCoin0');
    assert.ok(Math.abs(home.x - -1.8) < 1e-3 && Math.abs(home.y - -4.05) < 1e-3, JSON.stringify(home));

    let spent = 0;
    const played = [];
    for (let n = 0; n < 30 && (await step()) < 5; ++n) {
      played.push(await step());
      await play('scene Chocolate\nwait 0.6');
      on = await screen();
      const price = cents(on.get('priceA1').text);
      const coins = [];
      for (let i = 0; i < 5; ++i) {
        const label = on.get(`purseCoin${i}/label`);
        if (label) coins.push([cents(label.text), i]);
      }
      await play('tap A\ntap 1');
      if (coins.length === 1 && coins[0][0] > price) {
        // The change: one bigger coin, then the handful that is the change into the purse.
        await play('press purseCoin0\nmove coinSlot\nrelease\nwait 1.2\ntap okButton\nwait 0.6');
        on = await screen();
        const right = [0, 1, 2].find((h) => {
          let sum = 0;
          for (let k = 0; k < 6; ++k) {
            const v = on.get(`handful${h}/piece${k}/value`);
            if (v) sum += cents(v.text);
          }
          return sum === coins[0][0] - price;
        });
        assert.notEqual(right, undefined, `no handful is the change of ${price}`);
        await play(`press handful${right}\nmove coinButton\nrelease\nwait 2.1`);
        assert.ok(!(await screen()).has('handful0'), 'the right handful was not taken');
      } else {
        let due = price;
        for (const [value, i] of coins.slice().reverse())
          while (due >= value) {
            await play(`press purseCoin${i}\nmove coinSlot\nrelease\nwait 1`);
            due -= value;
          }
        assert.equal(due, 0, `the coins cannot pay ${price}`);
        assert.equal(cents((await screen()).get('moneyTxt').text), price);
        await play('tap okButton\nwait 2.1');
      }
      await play('press -0.56 -2.94\nrelease\nwait 5.1');
      spent += price;
    }
    assert.equal(await step(), 5, `steps played: ${played.join(' ')}`);
    // Three of each step: counting, up to 10, up to 20, with cents, the change.
    assert.deepEqual(played, [0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4]);
    await play('scene Chocolate\nwait 0.6');
    assert.equal(cents((await screen()).get('purseTxt').text), 30000 - spent);

    // Saving up: two coins carried from the purse into the jar.
    await play('scene VendingMenu\nwait 0.8\ntap jarButton\nwait 0.5');
    for (let i = 0; i < 2; ++i) await play('press jarPutIn\nmove jarPicture\nrelease\nwait 0.5');
    on = await screen();
    const inJar = [...on.entries()].find(([p]) => p.endsWith('jarAmount'));
    assert.ok(inJar, 'no jar amount on screen');
    assert.equal(inJar[1].text, 'In the jar: €2');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
