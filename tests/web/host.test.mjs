// The web version as a host serves it: under the strict Content-Security-Policy the README
// asks for, and with its offline copy and its voices kept across versions of the game and
// across changes on the host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, startSite, site, command, until } from './browser.mjs';
import { Finger } from './replay.mjs';

const phone = { width: 400, height: 600, dpr: 1, touch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let scratch;
before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-host-')); });
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// Its pages reload and change versions under a wait: a failed look is "not yet".
const looks = { reloads: true, every: 50, ms: 60000 };

// A page that notes every breach of the policy, and the game on it.
async function open(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    window.breaches = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.breaches.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.setViewport({ ...phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await load(page, url);
  return { page, lines };
}
async function load(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await until(page, () => window.moneyMachines && window.moneyMachines.ready, 'the game', looks);
}

// A touch to let sound start, the card screen, and its spoken instruction heard.
async function hearTheCardScreen(page) {
  const finger = new Finger(page, await page.createCDPSession());
  const p = { x: phone.width / 2, y: 5 };
  await finger.touch('touchStart', p);
  await finger.touch('touchEnd', p);
  await command(page, 'scene AtmLogin');
  await until(page, () => window.moneyMachines.audioState().playing
    .some((s) => s.clip === 'voice/en/login.prompt'), 'the voice on the card screen',
    { ...looks, ms: 20000 });
}
const controlled = (page) => until(page, async () => {
  await navigator.serviceWorker.ready;
  return !!navigator.serviceWorker.controller;
}, 'the service worker', looks);

test('under the strict policy the page draws, speaks and keeps its offline copy, breaching nothing', async () => {
  const host = await startSite({ policy: true });
  const browser = await launch(path.join(scratch, 'policy'));
  try {
    const res = await fetch(host.url);
    assert.match(res.headers.get('content-security-policy') ?? '', /script-src 'self' 'wasm-unsafe-eval'/);
    const { page, lines } = await open(browser, host.url);
    await controlled(page);
    await command(page, 'scene Showcase');
    await command(page, 'wait 1');
    await hearTheCardScreen(page);
    assert.ok(await page.evaluate(() => document.fonts.check('20px Andika')), 'Andika is loaded');
    assert.deepEqual(await page.evaluate(() => window.breaches), []);
    assert.deepEqual(lines.filter((l) => /Content Security Policy|Refused to|couldn't be loaded|pageerror/.test(l)), []);
  } finally {
    await browser.close();
    host.server.close();
  }
});

test('a voice heard online is heard offline, after a new version too, and one replaced on the host comes again', async () => {
  // A copy of the site, to change as a host would.
  const folder = path.join(scratch, 'site');
  fs.cpSync(site, folder, { recursive: true });
  let host = await startSite({ folder, policy: true });
  const port = host.server.address().port;
  const down = () => { host.server.closeAllConnections(); host.server.close(); };
  const up = async () => { host = await startSite({ folder, policy: true, port }); };
  const browser = await launch(path.join(scratch, 'voices'));
  const clip = path.join(folder, 'assets/voice/en/login.prompt.ogg');
  try {
    let { page, lines } = await open(browser, host.url);
    await controlled(page);
    await hearTheCardScreen(page);

    // The host gone: the game and the voice it heard come from the device.
    down();
    await load(page, host.url);
    await hearTheCardScreen(page);

    // A new version of the game: it takes over once the old one's page is closed, and the
    // voices are still there.
    await up();
    const sw = path.join(folder, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    await until(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update();
      return !!reg.waiting;
    }, 'the new version to wait', looks);
    assert.ok(await page.evaluate(() => window.moneyMachines.ready), 'the running game was left alone');
    // The browser lets the new version in once the old one's last page has gone, which may
    // be a moment after the close: a page opened before then is the old one's again.
    const newAlone = async () => (await caches.keys()).some((k) => k.endsWith('-next')) &&
      (await caches.keys()).filter((k) => /^money-machines-(?!voices)/.test(k)).length === 1;
    for (let tries = 0; ; ++tries) {
      await page.close();
      await sleep(500);
      ({ page, lines } = await open(browser, host.url));
      try {
        await until(page, newAlone, 'the new version alone', { ...looks, ms: 10000 });
        break;
      } catch (err) {
        if (tries === 5) throw err;
      }
    }
    down();
    await load(page, host.url);
    await hearTheCardScreen(page);

    // The clip changed on the host, the game not: once heard again, the new one is kept.
    await up();
    const other = fs.readFileSync(path.join(folder, 'assets/voice/en/balance.checking.ogg'));
    assert.notEqual(other.length, fs.statSync(clip).size);
    fs.writeFileSync(clip, other);
    await load(page, host.url);
    await hearTheCardScreen(page);
    await until(page, async (size) => {
      const kept = await (await caches.open('money-machines-voices'))
        .match('assets/voice/en/login.prompt.ogg');
      return kept && (await kept.arrayBuffer()).byteLength === size;
    }, 'the replaced clip', { ...looks, arg: other.length });
    assert.deepEqual(lines.filter((l) => /pageerror/.test(l)), []);
  } finally {
    await browser.close();
    host.server.close();
  }
});
