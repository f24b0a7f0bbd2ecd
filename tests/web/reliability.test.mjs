// The web version against what a page, a browser or a device may hand it: command lines of
// any length, and saves that must survive.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, pixels, killBrowser, keepPrefsAtReady, until,
  prefsAtReady, passGate } from './browser.mjs';

const phone = { width: 400, height: 600, dpr: 1, touch: true };
const env = siteForTests(before, after);

// A browser on one of this file's profiles, closed whatever happens.
async function inBrowser(profile, fn) {
  const browser = await launch(path.join(env.profiles, profile));
  try {
    return await fn(browser);
  } finally {
    await browser.close().catch(() => {});
  }
}

// The game started again on the profile, with the settings it holds the moment it is ready,
// before any merge with the game's record: what its first screen shows.
const restarted = (profile, fn) => inBrowser(profile, async (browser) => {
  const { page } = await openGame(browser, env.site.url, phone, keepPrefsAtReady);
  return fn(page, await prefsAtReady(page));
});

const assertEarned = (prefs, keys, what) => {
  for (const k of keys) assert.equal(prefs[k], 'true', `${what}: ${k}`);
};

test('a command line of any length is answered with an error and the game plays on', async () => {
  await inBrowser('long-lines', async (browser) => {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    for (const length of [5000, 3_000_000]) {
      const answer = await command(page, 'tap ' + 'x'.repeat(length));
      assert.match(answer.error ?? '', /at most 4096 characters/, `${length}: ${JSON.stringify(answer)}`);
    }
    // Many bytes in few characters: the game's own bound, in bytes, answers.
    const wide = await command(page, 'tap ' + '\u00e9'.repeat(3000));
    assert.match(wide.error ?? '', /at most 4096 characters/, JSON.stringify(wide));
    assert.ok((await command(page, 'status')).scene, 'the game answers after them');
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  });
});

// A lesson through the script protocol: its scene, its time, its Next.
const lessons = {
  statement: ['scene Statement', 'wait 7.5', 'tap nextButton', 'wait 0.5'],       // lvl5
  balance: ['scene BalanceInquiry', 'wait 7.5', 'tap nextButton', 'wait 0.5'],    // lvl7, unlock
  fastCash: ['scene FastCash', 'wait 1', 'tap amount100', 'wait 10', 'tap nextButton', 'wait 0.5'],  // lvl4
};
async function play(page, lesson) {
  for (const line of lessons[lesson]) {
    const a = await command(page, line);
    if (a && a.error) throw new Error(`${line}: ${a.error}`);
  }
}
const prefs = async (page) => (await command(page, 'prefs')).prefs;
const settled = (page, every) => until(page, () => !window.moneyMachines.savesPending(),
  'the saves to commit', { every });

test('two tabs of one profile keep every lesson either earned, and each sees the other\'s', async () => {
  await inBrowser('two-tabs', async (browser) => {
    const a = await openGame(browser, env.site.url, phone);
    const b = await openGame(browser, env.site.url, phone);  // opened before A earns anything
    await play(a.page, 'statement');
    await play(b.page, 'balance');
    await play(a.page, 'fastCash');
    await settled(a.page);
    await settled(b.page);
    // B has A's lessons without a reload, and A has B's.
    await until(b.page, () => window.moneyMachines.command('prefs').prefs.lvl4 === 'true',
      'B to see A\'s lesson');
    assertEarned(await prefs(a.page), ['lvl4', 'lvl5', 'lvl7'], 'A');
    assert.deepEqual(a.lines.filter((l) => l.startsWith('pageerror')), []);
  });
  await restarted('two-tabs', (page, after) => {
    assertEarned(after, ['lvl4', 'lvl5', 'lvl7'], 'after a restart');
    assert.equal(after.unlock, 1);
  });
});

test('storage that refuses a write loses nothing once it takes writes again', async () => {
  await inBrowser('quota', async (browser) => {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    const origin = new URL(env.site.url).origin;
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await play(page, 'statement');
    await play(page, 'balance');
    await until(page, () => window.moneyMachines.savesPending(), 'a save to wait');
    assert.ok(lines.some((l) => /could not be saved/.test(l)), lines.join('\n'));
    assert.equal((await prefs(page)).lvl7, 'true', 'the game plays on with the lessons');
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await settled(page);
    assert.ok(lines.some((l) => /kept again/.test(l)), lines.join('\n'));
    assert.equal(lines.filter((l) => /could not be saved/.test(l)).length, 1, 'said once');
  });
  await restarted('quota', (page, after) => assertEarned(after, ['lvl5', 'lvl7'], 'after a restart'));
});

test('a lesson whose save has committed survives the browser being killed', async () => {
  await inBrowser('killed', async (browser) => {
    const { page } = await openGame(browser, env.site.url, phone);
    await play(page, 'statement');
    await play(page, 'balance');
    await play(page, 'fastCash');
    // Killed as a phone kills it, the moment the last write has committed (the window from
    // a change to its commit is measured by bench/web/save_window.mjs).
    await settled(page, 0);
    await killBrowser(browser);
  });
  await restarted('killed', (page, after) => assertEarned(after, ['lvl4', 'lvl5', 'lvl7'], 'killed'));
});

test('a lost graphics context comes back and the game is drawn as before', async () => {
  await inBrowser('context-lost', async (browser) => {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    await command(page, 'scene Showcase');
    await command(page, 'wait 1');
    const grid = [];
    for (let x = 20; x < phone.width; x += 45)
      for (let y = 20; y < phone.height; y += 45) grid.push([x, y]);
    const drawn = () => page.evaluate(() => window.moneyMachines.framesDrawn());
    // The frame counter moves on and the screen has settled.
    const redrawn = async () => {
      const n = await drawn();
      await command(page, 'wait 0.2');
      await page.waitForFunction((k) => window.moneyMachines.framesDrawn() > k, {}, n);
      return pixels(page, grid);
    };
    const before = await redrawn();
    const white = (p) => p.every((v) => v >= 250);
    assert.ok(before.filter(white).length < grid.length / 2, 'the scene is drawn to begin with');
    // As a phone does it: the context goes, the game goes on (a tap, a frame), it comes back.
    await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      window.loser = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => resolve(), { once: true });
      window.loser.loseContext();
    }));
    await command(page, 'wait 0.5');
    await page.evaluate(() => new Promise((resolve) => {
      document.getElementById('canvas').addEventListener('webglcontextrestored', () => resolve(),
        { once: true });
      window.loser.restoreContext();
    }));
    const after = await redrawn();
    const same = after.filter((p, i) => p.every((v, k) => Math.abs(v - before[i][k]) <= 8));
    assert.ok(same.length >= grid.length * 0.9,
      `${same.length} of ${grid.length} points as before; after: ${JSON.stringify(after)}`);
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror') || /set up again/.test(l)), []);
  });
});

// The records of changes that tabs have left, as the page finds them.
const journals = (page) => page.evaluate(() => new Promise((resolve) => {
  const req = indexedDB.open('money-machines-journal', 1);
  req.onsuccess = () => {
    const all = req.result.transaction('journal').objectStore('journal').getAll();
    all.onsuccess = () => resolve(all.result);
  };
}));

// Another tab holding the game's record busy: a readwrite transaction on it kept alive from a
// plain page of the same origin until `release()`. Every write of the game waits behind it.
async function holdTheRecord(browser, game) {
  const page = await browser.newPage();
  await page.goto(env.site.url + 'manifest.webmanifest');
  await page.evaluate(() => new Promise((held) => {
    const req = indexedDB.open('money-machines', 1);
    req.onsuccess = () => {
      const t = req.result.transaction('saves', 'readwrite');
      const store = t.objectStore('saves');
      let go = true;
      window.release = () => { go = false; };
      const again = () => { if (go) store.get('settings.json').onsuccess = again; };
      again();
      held();
    };
  }));
  await game.bringToFront();
  return { release: () => page.evaluate(() => window.release()) };
}

test('lessons earned while the record is busy are kept, killed before their merge or not', async (t) => {
  for (const killed of [true, false]) {
    await t.test(killed ? 'killed before the merge' : 'the merge let through, then killed', async () => {
      const profile = `busy-${killed}`;
      await inBrowser(profile, async (browser) => {
        const { page } = await openGame(browser, env.site.url, phone);
        const hold = await holdTheRecord(browser, page);
        await play(page, 'statement');
        await play(page, 'balance');  // a save made while the one before it waits
        // Each change kept in the tab's own record at once, the merge still waiting.
        await until(page, () => window.moneyMachines.changesKept(), 'the changes to be kept');
        assert.ok(await page.evaluate(() => window.moneyMachines.savesPending()));
        if (!killed) {
          await hold.release();
          await settled(page);
        }
        await killBrowser(browser);
      });
      await restarted(profile, async (page, after) => {
        assertEarned(after, ['lvl5', 'lvl7'], 'from the first frame');
        assert.equal(after.unlock, 1);
        // Merged into the game's record: the left-behind changes are gone once it commits.
        await settled(page);
        assert.deepEqual(await journals(page), []);
      });
    });
  }
});

test('a tab gone before its merge never undoes a later choice made in another tab', async () => {
  const choose = async (page, code) => {
    await command(page, 'tap moneyButton');
    await command(page, `tap currency_${code}`);
  };
  await inBrowser('later-choice', async (browser) => {
    const b = await openGame(browser, env.site.url, phone);  // before A has a record to find
    const a = await openGame(browser, env.site.url, phone);
    await passGate(a.page);
    const hold = await holdTheRecord(browser, a.page);
    await choose(a.page, 'EUR');
    await until(a.page, () => window.moneyMachines.changesKept(), 'A\'s choice to be kept');
    await a.page.close();  // its merge never ran: its record of the choice stays behind
    await hold.release();
    await b.page.bringToFront();
    await passGate(b.page);
    await choose(b.page, 'GBP');
    await settled(b.page);
    assert.equal((await prefs(b.page)).currency, 'GBP');
  });
  for (const when of ['from the first frame', 'once stored']) {
    await restarted('later-choice', async (page, at) => {
      assert.equal(at.currency, 'GBP', when);
      await settled(page);
      assert.deepEqual(await journals(page), [], when);
    });
  }
});
