// A first visit asks the host for each of the game's files once: the offline copy is made from
// what the page has already fetched (the host answers "not modified"), rather than by fetching
// every file a second time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openGame, site } from './browser.mjs';
import { serve } from '../../scripts/web_serve.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };

test('a first visit fetches each file once, the offline copy included', async () => {
  const sent = [];
  const server = await serve(site, 0, { log: (e) => sent.push(e) });
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-first-visit-'));
  const browser = await launch(path.join(profiles, 'first'));
  try {
    const { page } = await openGame(browser, `http://127.0.0.1:${server.address().port}/`, phone);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.evaluate(async () => {
      const name = (await caches.keys()).find((k) => /^money-machines-(?!voices)/.test(k));
      return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
    });
    assert.ok(kept.includes('/mm-web.wasm') && kept.includes('/game.data'), kept.join(' '));
    const whole = new Map();
    for (const e of sent)
      if (e.status === 200) whole.set(e.url, (whole.get(e.url) ?? 0) + 1);
    assert.deepEqual([...whole].filter(([, n]) => n > 1), [], 'no file sent whole twice');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profiles, { recursive: true, force: true });
  }
});

test('graphics ready before the game\'s code has compiled: the game starts without a fault', async () => {
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-late-code-'));
  const server = await serve(site, 0, {});
  const browser = await launch(path.join(profiles, 'late'));
  try {
    // A slow phone: the code's instance comes only a while after the graphics said ready.
    const { page, lines } = await openGame(browser, `http://127.0.0.1:${server.address().port}/`,
      phone, () => {
        for (const name of ['instantiate', 'instantiateStreaming']) {
          const real = WebAssembly[name];
          WebAssembly[name] = (...args) => real.apply(WebAssembly, args).then((made) =>
            Promise.resolve(window.mmGlWarm).then(() => new Promise((ok) => {
              window.mmCodeLate = true;
              setTimeout(() => ok(made), 300);
            })));
        }
      });
    assert.ok(await page.evaluate(() => window.mmCodeLate), 'the code came after the graphics');
    await page.evaluate(() => window.moneyMachines.command('wait 1'));
    assert.ok((await page.evaluate(() => window.moneyMachines.command('status'))).scene);
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profiles, { recursive: true, force: true });
  }
});
