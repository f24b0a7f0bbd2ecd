// Debian's Chromium driven by puppeteer-core, headless, drawing WebGL in software, with no
// network beyond 127.0.0.1; and the built web folder served on a free port.
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web_serve.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.MM_WEB_SITE ?? path.join(root, 'build/web/site');

export function chromiumPath() {
  if (process.env.MM_CHROMIUM) return process.env.MM_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  return '/usr/bin/chromium';
}

// `folder`: another copy of the site; `policy`: with the headers a host should send.
export async function startSite({ folder = site, policy = false, port = 0 } = {}) {
  if (!fs.existsSync(path.join(folder, 'index.html')))
    throw new Error(`${folder} has no web build: run scripts/web --build-only`);
  const server = await serve(folder, port, { policy });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// For one file of tests: the site served and a folder for fresh browser profiles, made before
// its tests and gone after them (read `env.site` and `env.profiles` inside a test).
export function siteForTests(before, after) {
  const env = { site: null, profiles: null };
  before(async () => {
    env.site = await startSite();
    env.profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-chromium-'));
  });
  after(() => {
    env.site?.server.close();
    // A killed browser's last processes may still be writing there for a moment.
    if (env.profiles)
      fs.rmSync(env.profiles, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  });
  return env;
}

export async function launch(profileDir, extra = []) {
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--autoplay-policy=no-user-gesture-required', ...extra,
  ];
  // Chromium will not start as root with its sandbox; the project's users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), userDataDir: profileDir, args,
    headless: true, protocolTimeout: 120000 });
}

// As a phone kills the game: SIGKILL to every process of the browser at once (it leads its own
// process group), then waiting until none is left, so that the next start has the profile to
// itself.
export async function killBrowser(browser) {
  const pid = browser.process().pid;
  const alive = () => {
    try {
      process.kill(-pid, 0);
      return true;
    } catch {
      return false;
    }
  };
  try {
    process.kill(-pid, 'SIGKILL');
  } catch {
    browser.process().kill('SIGKILL');
  }
  for (const end = Date.now() + 10000; alive() && Date.now() < end;)
    await new Promise((r) => setTimeout(r, 20));
  await browser.close().catch(() => {});
}

// A page of the given size that waits for the game's script protocol.
// `beforeLoad` runs in the page before any of its own scripts (a stub of a browser API).
export async function openGame(browser, url, { width, height, dpr = 1, touch = false },
  beforeLoad = null) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: touch,
    isMobile: touch });
  await page.goto(url, { waitUntil: 'load' });
  try {
    await page.waitForFunction(() => window.moneyMachines && window.moneyMachines.ready,
      { timeout: 60000 });
  } catch (err) {
    throw new Error(`the game did not start: ${err.message}\n${lines.join('\n')}`);
  }
  return { page, lines };
}

// The screen in the page's own pixels: the picture decoded by the browser itself.
export async function pixels(page, points) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64, pts) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const k = img.width / window.innerWidth;
    return pts.map(([x, y]) => Array.from(ctx.getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data.slice(0, 3)));
  }, png, points);
}

// For openGame's `beforeLoad`: keeps the game's settings as they are the moment it says it is
// ready, before any later task of the page (read them with `prefsAtReady(page)`).
export function keepPrefsAtReady() {
  const api = window.moneyMachines = {};
  let ready = false;
  Object.defineProperty(api, 'ready', {
    get: () => ready,
    set(v) {
      ready = v;
      if (v) window.mmPrefsAtReady = api.command('prefs').prefs;
    },
  });
}
export const prefsAtReady = (page) => page.evaluate(() => window.mmPrefsAtReady);

export const command = (page, line) => page.evaluate((l) => window.moneyMachines.command(l), line);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Until `check()` gives something truthy; what it gave. Tests wait for a state, never for a fixed
// time that is just enough: a loaded machine is slow and a tab in the background runs its timers
// and frames seldom, so the bound is only there to end a hang.
export async function poll(check, what, { every = 20, ms = 120_000 } = {}) {
  for (const end = Date.now() + ms; ;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) throw new Error(`waited ${ms / 1000} s for ${what}`);
    if (every) await sleep(every);
  }
}

// Until `fn`, run in the page with `arg`, gives something truthy. Asked from here, not with
// puppeteer's waitForFunction: under the host's policy a page may not make functions from text.
// `reloads`: the page may be navigating meanwhile, so a failed evaluation means "not yet".
export function until(page, fn, what, { arg, reloads = false, ...timing } = {}) {
  const ask = () => page.evaluate(fn, arg);
  return poll(reloads ? () => ask().catch(() => null) : ask, what, timing);
}

// Until the shown text of the object `name` is no longer `from` (a vending machine's money
// after a coin has gone in); the new text.
export async function textChanges(page, name, from, seconds = 15) {
  const shown = await poll(async () => {
    const now = (await command(page, `dump ${name}`)).objects?.[0]?.text;
    return now !== undefined && now !== from && { now };
  }, `${name} to show other than ${JSON.stringify(from)}`, { every: 100, ms: seconds * 1000 });
  return shown.now;
}

// Through the grown-ups' gate into the parents' area, answering its question.
export async function passGate(page) {
  await command(page, 'scene ParentsArea');
  await command(page, 'frames 2');
  const q = (await command(page, 'dump gateQuestion')).objects[0].text;
  for (const d of gateDigits(q)) await command(page, `tap gateKey${d}`);
  await command(page, 'tap gateKeyOk');
  await command(page, 'frames 2');
  assert.deepEqual((await command(page, 'dump area')).objects.map((o) => o.active), [true]);
}

// The number words of the English grown-ups' gate ("fifty-three, eighteen, seventy-one") as its digits.
export function gateDigits(question) {
  const units = ['', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  const teens = ['ten', 'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen',
    'seventeen', 'eighteen', 'nineteen'];
  const tens = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
  const words = question.slice(question.indexOf(':') + 1).split(',').map((w) => w.trim());
  return words.map((w) => {
    if (teens.includes(w)) return String(10 + teens.indexOf(w));
    const [t, u = ''] = w.split('-');
    if (tens.indexOf(t) < 2 || !units.includes(u)) throw new Error(`not a gate number: ${w}`);
    return String(tens.indexOf(t) * 10 + units.indexOf(u));
  }).join('');
}

