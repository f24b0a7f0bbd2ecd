// The parents' area in Chromium as a phone: progress that this browser does not keep (no
// IndexedDB, as in some private windows; storage that refuses a write) is told to a grown-up
// behind the gate, in the area and on its privacy panel, and on no screen a child plays; the
// money chosen there writes the next screen's amounts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, passGate, poll } from './browser.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);

const words = async (page, name) =>
  (await command(page, `dump ${name}`)).objects.filter((o) => o.active).map((o) => o.text);

test('a browser that keeps no progress says so to a grown-up only', async () => {
  const browser = await launch(path.join(env.profiles, 'no-idb'));
  try {
    const { page } = await openGame(browser, env.site.url, phone, () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    assert.equal(await page.evaluate(() => window.moneyMachines.savesProblem()), 'no IndexedDB');
    // The child's screens carry no such line.
    for (const scene of ['MainMenu', 'Selection', 'AtmLogin', 'Chocolate']) {
      await command(page, `scene ${scene}`);
      await command(page, 'frames 2');
      assert.deepEqual(await words(page, 'savesNotice'), [], scene);
    }
    await passGate(page);
    const [line] = await words(page, 'savesNotice');
    assert.match(line ?? '', /^Progress is not kept on this device/);
    await command(page, 'tap privacyButton');
    assert.deepEqual(await words(page, 'privacySavesNotice'), [line]);
  } finally {
    await browser.close();
  }
});

test('a write the storage refuses is told while it lasts, and the money chosen follows', async () => {
  const browser = await launch(path.join(env.profiles, 'refused'));
  try {
    // Storage that refuses writes while the test says so: each write's transaction aborted at
    // its put, as a full disk's would be.
    const { page } = await openGame(browser, env.site.url, phone, () => {
      window.refuseSaves = false;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function(...args) {
        if (!window.refuseSaves) return put.apply(this, args);
        this.transaction.abort();
        return undefined;
      };
    });
    await passGate(page);
    assert.deepEqual(await words(page, 'savesNotice'), []);
    await page.evaluate(() => { window.refuseSaves = true; });
    // A grown-up's choice is a save like any other.
    await command(page, 'tap moneyButton');
    await command(page, 'tap currency_JPY');
    // The refusal comes back from the storage a while after the write: the notice is looked at
    // until it says so, never after a fixed number of frames.
    const notice = (wanted, what) => poll(async () => {
      await command(page, 'frames 2');
      return wanted((await words(page, 'savesNotice'))[0] ?? '');
    }, what, { every: 0, ms: 15000 });
    await notice((l) => /refused to save/.test(l), 'the notice that the device refused to save');
    await page.evaluate(() => { window.refuseSaves = false; });
    await page.waitForFunction(() => !window.moneyMachines.savesPending(), { timeout: 10000 });
    await notice((l) => l === '', 'the notice to go once saves are taken again');

    await command(page, 'scene BalanceInquiry');
    await command(page, 'wait 7.5');
    assert.match((await words(page, 'balanceTxt'))[0] ?? '', /¥[\d,]+$/);
  } finally {
    await browser.close();
  }
});
