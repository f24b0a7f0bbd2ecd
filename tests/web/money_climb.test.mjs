// The money steps climbed on a touch phone in Chromium with real touch events, from a profile
// whose first rounds are done and whose purse holds €300: each treat paid with coins carried
// to the slot by a finger (one let go short of it glides back and pays nothing), the change
// step's right handful carried into the purse, three right answers climbing each step, from
// counting to saving up; then two coins carried into the savings jar. What the child sees
// (prices, coins, handfuls) is read from the screen. At the cash machine the same phone
// services the machine by touch, says How much? came out and picks what is Enough for a treat,
// a wrong answer first each time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launch, siteForTests, openGame, command, root } from './browser.mjs';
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

// A phone on a seeded profile of its own, and `play`, which touches as the script says, for
// `body`; the browser is closed after it, however it ends.
async function onPhone(name, body) {
  const profile = path.join(env.profiles, name);
  await seedProfile(profile);
  const browser = await launch(profile);
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    const play = (text) => replay(page, cdp, text, (line, a) => {
      if (a.error) throw new Error(`${line}: ${a.error}`);
    });
    await body({ page, play });
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
}

test('a child climbs the money steps on a phone, carrying coins and change by touch',
  () => onPhone('money-climb', async ({ page, play }) => {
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
  assert.equal(cents((await screen()).get('coinButton/purseTxt').text), 30000 - spent);

  // Saving up: two coins carried from the purse into the jar.
  await play('scene VendingMenu\nwait 0.8\ntap jarButton\nwait 0.5');
  for (let i = 0; i < 2; ++i) await play('press jarPutIn\nmove jarPicture\nrelease\nwait 0.5');
  on = await screen();
  const inJar = [...on.entries()].find(([p]) => p.endsWith('jarAmount'));
  assert.ok(inJar, 'no jar amount on screen');
  assert.equal(inJar[1].text, 'In the jar: €2');
}));

// The cash machine's lessons up to the servicing, their amounts pocket money: the first
// amount finds the machine out of cash (four screws, the bundle, the screws back), the second
// out of paper (the roll); every amount typed is 5.
function servicing() {
  const script = fs.readFileSync(path.join(root, 'docs/play_atm_lessons.script'), 'utf8');
  const lines = script.split('\n').slice(0, 808);
  return lines.filter((l) => !/^tap key[0-9]$/.test(l))
    .flatMap((l) => (l === 'tap keyEnter' ? ['tap key5', l] : [l])).join('\n');
}

test('on a phone the cash machine asks How much? came out and what is Enough for a treat',
  () => onPhone('money-atm', async ({ page, play }) => {
  const shown = async (name) => {
    const o = (await command(page, `dump ${name}`)).objects.find((x) => x.active);
    return o ? o.text ?? '' : undefined;
  };
  const offered = async () => {
    const out = [];
    for (let i = 0; i < 3; ++i)
      out.push(cents((await command(page, `dump label`)).objects
        .find((o) => o.active && o.path.endsWith(`quizAmount${i}`)).text));
    return out;
  };
  const purse = async () => cents(await shown('atmPurseTxt'));
  const shot = async (name) => {
    const dir = process.env.MM_SHOT_DIR;
    if (dir) await page.screenshot({ path: path.join(dir, name) });
  };
  await play('scene AtmOptions\nwait 0.6\n' + servicing());
  // The third amount pays out: How much came out?
  await play('tap key5\ntap keyEnter\nwait 9');
  assert.equal(await shown('quizWords'), 'How much money came out? Tap it!');
  let amounts = await offered();
  assert.ok(amounts.includes(500), `offered ${amounts}`);
  const before = await purse();
  await shot('web_phone_money_how_much.png');
  await play(`tap quizAmount${amounts.findIndex((a) => a !== 500)}`);
  assert.equal(await shown('quizWords'), 'Look at the money again and count!');
  assert.equal(await shown('nextbutton'), undefined, 'the answer comes first');
  await play(`tap quizAmount${amounts.indexOf(500)}\nframes 2`);
  assert.equal(await shown('quizWords'), 'Yes! €5 came out.');
  assert.equal(await purse(), before + 500, 'the purse tells its new amount once counted');
  assert.notEqual(await shown('nextbutton'), undefined);

  // Enough for it, once How much? is mastered: a treat and its price, three amounts.
  const enough = JSON.stringify({ step: 1, streak: 0, misses: 0, help: 0, task: [1, false],
    missed: false, warmupDay: 0, mastered: [], reached: [[0, 20800], [1, 20800]] });
  await play(`setting skills.atm "${enough}"\nscene WithDrawal\nwait 0.6`);
  const asked = await shown('quizWords');
  const price = cents(asked.match(/costs (\S+)\./)[1]);
  amounts = await offered();
  const least = Math.min(...amounts.filter((a) => a >= price));
  const short = amounts.find((a) => a < price);
  assert.ok(short !== undefined && least > 0, `${asked}: offered ${amounts}`);
  await shot('web_phone_money_enough.png');
  await play(`tap quizAmount${amounts.indexOf(short)}`);
  assert.match(await shown('quizWords'), /is not enough for it\./);
  await play(`tap quizAmount${amounts.indexOf(least)}`);
  assert.match(await shown('hintWords'), /^Yes! Now type /);
  // The child types what they chose, and it comes into the purse.
  await play([...String(least / 100)].map((d) => `tap key${d}`).join('\n') +
    '\ntap keyEnter\nwait 9');
  assert.equal(await purse(), before + 500 + least);
}));
