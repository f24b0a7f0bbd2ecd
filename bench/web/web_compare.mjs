// Figures of the web version in headless Chromium, side by side in one run:
//   node bench/web/web_compare.mjs [RUNS]   (after scripts/web --build-only; needs tests/web's npm ci)
// - download: what the first visit fetches, gzip -9, against the 1.0 MB budget; and the voice
//   clips of each language, fetched only as they are heard (all of one language at most);
// - first frame: navigation start to the first whole frame, against an empty WebGL page;
// - still screen: frames drawn and engine steps over 3 s with nothing moving;
// - frame cost: step and draw of the showcase and a vending machine, drawn every frame, with
//   and without CPU throttling (Emulation.setCPUThrottlingRate 4).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, startSite, openGame, command, site } from '../../tests/web/browser.mjs';
import { serve } from '../../scripts/web_serve.mjs';

const runs = Number(process.argv[2] ?? 5);
const here = path.dirname(new URL(import.meta.url).pathname);
const phone = { width: 400, height: 600, dpr: 2, touch: true };
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Download.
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

// First frame, alternating the two pages, each on a fresh profile.
const game = await startSite();
const emptyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-empty-'));
fs.copyFileSync(path.join(here, 'empty.html'), path.join(emptyDir, 'index.html'));
const empty = await serve(emptyDir, 0);
const emptyUrl = `http://127.0.0.1:${empty.address().port}/`;
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-bench-'));
const gameMs = [], emptyMs = [];
for (let i = 0; i < runs; ++i) {
  for (const which of ['empty', 'game']) {
    const b = await launch(path.join(profiles, `${which}${i}`));
    const page = await b.newPage();
    await page.setViewport({ width: 400, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(which === 'game' ? game.url : emptyUrl);
    const at = which === 'game' ? 'Module.firstFrameAt' : 'window.firstFrameAt';
    await page.waitForFunction(at, { timeout: 60000 });
    (which === 'game' ? gameMs : emptyMs).push(await page.evaluate(at));
    await b.close();
  }
}
console.log(`first frame: game ${median(gameMs).toFixed(0)} ms, empty WebGL page ${median(emptyMs).toFixed(0)} ms, ` +
  `ratio ${(median(gameMs) / median(emptyMs)).toFixed(2)} (medians of ${runs}; game ${gameMs.map(Math.round)}, empty ${emptyMs.map(Math.round)})`);

// Still screen and frame cost on one browser.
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
    await sleep(3000);
    const st = await page.evaluate(() => window.moneyMachines.frameStats(true));
    await page.evaluate(() => window.moneyMachines.redrawEveryFrame(false));
    console.log(`frame cost ${scene}, CPU x${rate}: ${st.frames} frames, step ${(st.stepMs / st.frames).toFixed(2)} ms, ` +
      `draw ${(st.drawMs / st.frames).toFixed(2)} ms, slowest ${st.maxMs.toFixed(1)} ms a frame (mean)`);
  }
}
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
await b.close();
game.server.close();
empty.close();
fs.rmSync(profiles, { recursive: true, force: true });
fs.rmSync(emptyDir, { recursive: true, force: true });
