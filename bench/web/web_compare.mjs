// Figures of the web version in headless Chromium, side by side in one run:
//   node bench/web/web_compare.mjs [RUNS] [PARTS]   (after scripts/web --build-only; needs tests/web's
//   npm ci). PARTS: a comma-separated choice of download, wire, first, hint, frames (all by default).
// - download: what the first visit fetches, gzip -9, against the 1.0 MB budget; and the voice
//   clips of each language, fetched only as they are heard (all of one language at most);
// - first visit on the wire: every byte the host sent (the service worker's fetches included),
//   from its log, against the distinct files' bytes counted once;
// - first frame: navigation start to the first whole frame, against a page that draws one
//   textured quad;
// - still screen: frames drawn and engine steps over 3 s with nothing moving;
// - a hint on a still screen: the CPU of every process of the browser (the GPU process's
//   compositing included) in the seconds it animates, against a page changing one small
//   square of a WebGL canvas every frame; and how many seconds animate in all;
// - frame cost: step and draw of the showcase and a vending machine, drawn every frame, with
//   and without CPU throttling (Emulation.setCPUThrottlingRate 4), and what every process of
//   the browser spends a frame.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, startSite, openGame, command, site } from '../../tests/web/browser.mjs';
import { serve } from '../../scripts/web_serve.mjs';

const runs = Number(process.argv[2] ?? 5);
const parts = new Set((process.argv[3] ?? 'download,wire,first,hint,frames').split(','));
const here = path.dirname(new URL(import.meta.url).pathname);
const phone = { width: 400, height: 600, dpr: 2, touch: true };
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const tick = 1000 / 100;  // ms of CPU in a clock tick (USER_HZ)
// The machine's load (1 and 5 minutes), printed with each figure: other work disturbs them.
const load = () => `load ${os.loadavg().slice(0, 2).map((l) => l.toFixed(1)).join(' / ')}`;

// CPU ms spent so far by every process of a browser (it leads its own process group), in all
// and by its GPU process.
function browserCpu(browser) {
  const group = browser.process().pid;
  let all = 0, gpu = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat, cmd;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(f[2]) !== group) continue;  // the fields after the name: state, ppid, pgrp, ...
    const ms = (Number(f[11]) + Number(f[12])) * tick;
    all += ms;
    if (cmd.includes('--type=gpu-process')) gpu += ms;
  }
  return { all, gpu };
}

// Samples a page for `seconds`: the seconds in which it drew frames, and the CPU of the whole
// browser in those seconds and in the others, in per cent of one core.
async function animatedCpu(browser, page, framesDrawn, seconds) {
  const step = 100;
  let frames = await page.evaluate(framesDrawn), cpu = browserCpu(browser), at = Date.now();
  let moving = 0, still = 0, movingCpu = 0, movingGpu = 0, stillCpu = 0, drawn = 0;
  for (const end = at + seconds * 1000; Date.now() < end;) {
    await sleep(step);
    const f = await page.evaluate(framesDrawn), c = browserCpu(browser), now = Date.now();
    if (f > frames) {
      moving += now - at;
      movingCpu += c.all - cpu.all;
      movingGpu += c.gpu - cpu.gpu;
      drawn += f - frames;
    } else {
      still += now - at;
      stillCpu += c.all - cpu.all;
    }
    frames = f, cpu = c, at = now;
  }
  const pc = (ms, over) => (over > 0 ? (100 * ms) / over : 0);
  return { movingS: moving / 1000, drawn, moving: pc(movingCpu, moving), gpu: pc(movingGpu, moving),
    still: pc(stillCpu, still) };
}

// Download.
if (parts.has('download')) {
  const firstVisit = ['index.html', 'page.js', 'page.css', 'game-data.js', 'mm-web.js', 'mm-web.wasm', 'game.data',
    'manifest.webmanifest', 'sw.js', 'assets/fonts/Andika-Regular.woff2',
    'assets/fonts/Andika-Bold.woff2', 'icon.svg'];
  let total = 0;
  console.log('download (gzip -9):');
  for (const f of firstVisit) {
    const raw = fs.readFileSync(path.join(site, f));
    const packed = f.endsWith('.woff2') ? raw.length : zlib.gzipSync(raw, { level: 9 }).length;
    total += packed;
    console.log(`  ${f.padEnd(36)} ${(raw.length / 1024).toFixed(1).padStart(8)} KiB raw ${(packed / 1024).toFixed(1).padStart(8)} KiB`);
  }
  console.log(`  total ${(total / 1e6).toFixed(3)} MB (budget 1.000 MB)`);
  const voiceDir = path.join(site, 'assets/voice');
  for (const lang of fs.existsSync(voiceDir) ? fs.readdirSync(voiceDir).sort() : []) {
    let bytes = 0, clips = 0;
    for (const f of fs.readdirSync(path.join(voiceDir, lang))) {
      bytes += zlib.gzipSync(fs.readFileSync(path.join(voiceDir, lang, f)), { level: 9 }).length;
      ++clips;
    }
    console.log(`  voices ${lang}: ${clips} clips ${(bytes / 1e6).toFixed(3)} MB; with the first visit ${((total + bytes) / 1e6).toFixed(3)} MB`);
  }
}

// The game, and the floor page of the first frame.
const game = await startSite();
const emptyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-empty-'));
fs.copyFileSync(path.join(here, 'empty.html'), path.join(emptyDir, 'index.html'));
const empty = await serve(emptyDir, 0);
const emptyUrl = `http://127.0.0.1:${empty.address().port}/`;
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-bench-'));

// First visit on the wire, on a fresh profile: until the offline copy is kept.
if (parts.has('wire')) {
  const sent = [];
  const logged = await serve(site, 0, { log: (e) => sent.push(e) });
  {
    const b = await launch(path.join(profiles, 'wire'));
    const page = await b.newPage();
    await page.setViewport({ width: 400, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(`http://127.0.0.1:${logged.address().port}/`);
    await page.waitForFunction('Module.firstFrameAt', { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await b.close();
  }
  logged.close();
  const distinct = new Map();
  for (const e of sent)
    if (e.status === 200 && !distinct.has(e.url.split('?')[0])) distinct.set(e.url.split('?')[0], e.bytes);
  const wire = sent.reduce((sum, e) => sum + e.bytes, 0);
  const files = [...distinct.values()].reduce((sum, n) => sum + n, 0);
  console.log(`first visit on the wire: ${(wire / 1e6).toFixed(3)} MB in ${sent.length} answers, ` +
    `${distinct.size} distinct files ${(files / 1e6).toFixed(3)} MB, ratio ${(wire / files).toFixed(3)} (goal <= 1.05; ${load()})`);
}

// First frame, alternating the pages, each on a fresh profile (a browser just started). With
// MM_WEB_BEFORE=FOLDER (another build's site, say main's) that one takes its turn too.
if (parts.has('first')) {
  const before = process.env.MM_WEB_BEFORE ? await startSite({ folder: process.env.MM_WEB_BEFORE }) : null;
  const urls = { empty: emptyUrl, game: game.url, ...(before ? { before: before.url } : {}) };
  const ms = Object.fromEntries(Object.keys(urls).map((k) => [k, []]));
  for (let i = 0; i < runs; ++i) {
    for (const which of Object.keys(urls)) {
      const b = await launch(path.join(profiles, `${which}${i}`));
      const page = await b.newPage();
      await page.setViewport({ width: 400, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      await page.goto(urls[which]);
      const at = which === 'empty' ? 'window.firstFrameAt' : 'Module.firstFrameAt';
      await page.waitForFunction(at, { timeout: 60000 });
      ms[which].push(await page.evaluate(at));
      await b.close();
    }
  }
  const floor = median(ms.empty);
  for (const which of Object.keys(urls).filter((k) => k !== 'empty'))
    console.log(`first frame${which === 'before' ? ' (MM_WEB_BEFORE)' : ''}: game ${median(ms[which]).toFixed(0)} ms, ` +
      `one textured quad ${floor.toFixed(0)} ms, ratio ${(median(ms[which]) / floor).toFixed(2)} (goal <= 1.15; ` +
      `medians of ${runs}; game ${ms[which].map(Math.round)}, quad ${ms.empty.map(Math.round)}; ${load()})`);
  before?.server.close();
}

// A hint on a still screen: the login's card hint shows when the scene starts and once more
// after a few idle seconds, then rests; against the floor page's square, changing all along
// (and MM_WEB_BEFORE's build, when given, in the same turns).
if (parts.has('hint')) {
  const hintSeconds = 20;
  const rect = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-rect-'));
  fs.copyFileSync(path.join(here, 'rect.html'), path.join(rect, 'index.html'));
  const host = await serve(rect, 0);
  const before = process.env.MM_WEB_BEFORE ? await startSite({ folder: process.env.MM_WEB_BEFORE }) : null;
  const games = { game: game.url, ...(before ? { before: before.url } : {}) };
  const floor = [], floorStill = [], hint = Object.fromEntries(Object.keys(games).map((k) => [k, []]));
  for (let i = 0; i < Math.max(1, Math.min(runs, 5)); ++i) {
    for (const which of ['floor', 'still']) {
      const fb = await launch(path.join(profiles, `${which}${i}`));
      const fp = await fb.newPage();
      await fp.setViewport({ width: 400, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      await fp.goto(`http://127.0.0.1:${host.address().port}/${which === 'still' ? '?still' : ''}`);
      await sleep(1500);
      const r = await animatedCpu(fb, fp, () => window.framesDrawn, 5);
      (which === 'floor' ? floor : floorStill).push(which === 'floor' ? r : r.still);
      await fb.close();
    }
    for (const [which, url] of Object.entries(games)) {
      const gb = await launch(path.join(profiles, `hint-${which}${i}`));
      const { page: gp } = await openGame(gb, url, phone);
      // The game says it is ready before its first frame: the start-up (the first frame, the
      // offline copy kept) is not the hint's.
      await gp.waitForFunction('Module.firstFrameAt', { timeout: 60000 });
      await gp.evaluate(() => navigator.serviceWorker.ready);
      await command(gp, 'scene AtmLogin');
      const r = await animatedCpu(gb, gp, () => window.moneyMachines.framesDrawn(), hintSeconds);
      // Then at rest, the hints shown: the seconds still within the hint's window above can
      // hold the tail of its last frames' compositing.
      r.rest = (await animatedCpu(gb, gp, () => window.moneyMachines.framesDrawn(), 10)).still;
      hint[which].push(r);
      await gb.close();
    }
  }
  host.close();
  before?.server.close();
  fs.rmSync(rect, { recursive: true, force: true });
  const m = (v, k) => median(v.map((r) => r[k]));
  const f = m(floor, 'moving');
  console.log(`hint on a still screen (AtmLogin, medians of ${floor.length}; % of a core, every process of the browser; ${load()}):`);
  for (const [which, runsOf] of Object.entries(hint)) {
    const g = m(runsOf, 'moving');
    console.log(`  ${which === 'before' ? 'MM_WEB_BEFORE' : 'game'}: ${g.toFixed(0)} % while it animates (GPU process ${m(runsOf, 'gpu').toFixed(0)} %), ` +
      `${m(runsOf, 'movingS').toFixed(1)} s of ${hintSeconds} s animated (${m(runsOf, 'drawn')} frames), ` +
      `${m(runsOf, 'still').toFixed(1)} % in its still seconds, ${m(runsOf, 'rest').toFixed(1)} % in 10 s at rest after it; ` +
      `ratio ${(g / f).toFixed(2)} (goal <= 1.2; runs ${runsOf.map((r) => r.moving.toFixed(0))})`);
  }
  console.log(`  one square changing: ${f.toFixed(0)} % (GPU process ${m(floor, 'gpu').toFixed(0)} %; runs ` +
    `${floor.map((r) => r.moving.toFixed(0))}); the same page still ${median(floorStill).toFixed(1)} %`);
}

// Still screen and frame cost on one browser.
if (parts.has('frames')) {
  const b = await launch(path.join(profiles, 'frames'));
  const { page } = await openGame(b, game.url, phone);
  const cdp = await page.createCDPSession();
  for (const scene of ['AtmOptions', 'Showcase', 'Chocolate']) {
    await command(page, `scene ${scene}`);
    await sleep(1500);
    const s0 = await command(page, 'status');
    const d0 = await page.evaluate(() => window.moneyMachines.framesDrawn());
    await sleep(3000);
    const s1 = await command(page, 'status');
    const d1 = await page.evaluate(() => window.moneyMachines.framesDrawn());
    console.log(`still 3 s on ${scene}: ${d1 - d0} frames drawn, ${s1.frame - s0.frame} engine steps`);
  }
  for (const scene of ['Showcase', 'Chocolate']) {
    for (const rate of [1, 4]) {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await command(page, `scene ${scene}`);
      await sleep(1000);
      await page.evaluate(() => window.moneyMachines.frameStats(true));
      await page.evaluate(() => window.moneyMachines.redrawEveryFrame(true));
      const c0 = browserCpu(b);
      await sleep(3000);
      const st = await page.evaluate(() => window.moneyMachines.frameStats(true));
      const c1 = browserCpu(b);
      await page.evaluate(() => window.moneyMachines.redrawEveryFrame(false));
      console.log(`frame cost ${scene}, CPU x${rate}: ${st.frames} frames, step ${(st.stepMs / st.frames).toFixed(2)} ms, ` +
        `draw ${(st.drawMs / st.frames).toFixed(2)} ms, slowest ${st.maxMs.toFixed(1)} ms a frame (mean); ` +
        `every process ${((c1.all - c0.all) / st.frames).toFixed(1)} ms CPU a frame, the GPU process ` +
        `${((c1.gpu - c0.gpu) / st.frames).toFixed(1)} ms (${load()})`);
    }
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await b.close();
}
game.server.close();
empty.close();
fs.rmSync(profiles, { recursive: true, force: true });
fs.rmSync(emptyDir, { recursive: true, force: true });
