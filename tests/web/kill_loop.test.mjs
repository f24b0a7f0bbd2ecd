// The browser killed at random moments around saves, as a phone kills a game: every lesson
// whose change the page had kept before the kill is there at the next start (how soon after
// the change that is, bench/web/save_window.mjs measures).
// MM_KILLS kills (20 by default; the long run is MM_KILLS=200), MM_KILL_PARALLEL browsers at a
// time (3), each on profiles of its own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, killBrowser, keepPrefsAtReady, prefsAtReady }
  from './browser.mjs';

const kills = Number(process.env.MM_KILLS ?? 20);
const parallel = Number(process.env.MM_KILL_PARALLEL ?? 3);
const spreadMs = 40;  // kills from the change to this long after it
const phone = { width: 400, height: 600, dpr: 1, touch: true };
const env = siteForTests(before, after);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each lesson up to the Next that earns it, and the key it earns.
const lessons = [
  { key: 'lvl5', steps: ['scene Statement', 'wait 7.5'] },
  { key: 'lvl7', steps: ['scene BalanceInquiry', 'wait 7.5'] },
  { key: 'lvl4', steps: ['scene FastCash', 'wait 1', 'tap amount100', 'wait 10'] },
];

async function killer(lane, count, seen) {
  let profile = null, kept = new Set();
  for (let i = 0; i < count; ++i) {
    const lesson = lessons[i % lessons.length];
    if (i % lessons.length === 0) {
      profile = path.join(env.profiles, `lane${lane}-${i}`);
      kept = new Set();
    }
    const browser = await launch(profile);
    try {
      const { page } = await openGame(browser, env.site.url, phone, keepPrefsAtReady);
      const now = await prefsAtReady(page);
      for (const k of kept) assert.equal(now[k], 'true', `${profile}: ${k}, saved before the kill`);
      for (const s of lesson.steps) {
        const a = await command(page, s);
        if (a && a.error) throw new Error(`${s}: ${a.error}`);
      }
      const late = Math.random() * spreadMs;
      await command(page, 'tap nextButton');
      await sleep(late);
      const safe = await page.evaluate(() => window.moneyMachines.changesKept());
      await killBrowser(browser);
      if (safe) kept.add(lesson.key);
      seen.push({ late, safe });
    } finally {
      await browser.close().catch(() => {});
    }
  }
  // The last kill's lessons, checked by one more start.
  const browser = await launch(profile);
  try {
    const { page } = await openGame(browser, env.site.url, phone, keepPrefsAtReady);
    const now = await prefsAtReady(page);
    for (const k of kept) assert.equal(now[k], 'true', `${profile}: ${k}, saved before the kill`);
  } finally {
    await browser.close();
  }
}

test(`${kills} kills of the browser around saves lose no lesson saved before them`, {
  timeout: 3600_000,
}, async () => {
  const seen = [], started = Date.now();
  const lanes = Array.from({ length: parallel }, (_, lane) =>
    killer(lane, Math.floor(kills / parallel) + (lane < kills % parallel ? 1 : 0), seen));
  await Promise.all(lanes);
  assert.equal(seen.length, kills);
  console.log(`${kills} kills in ${((Date.now() - started) / 1000).toFixed(0)} s, ` +
    `${seen.filter((k) => !k.safe).length} of them before the change was kept`);
});
