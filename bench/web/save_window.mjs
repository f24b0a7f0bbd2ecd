// The window from a change of the game's progress to its committed save in IndexedDB, in
// headless Chromium: node bench/web/save_window.mjs [RUNS]   (after scripts/web --build-only)
// Each run plays three lessons on a fresh profile; the figure is per write, from the frame
// that made the change to the transaction's completion: of the tab's own record of its
// changes (what a kill can no longer lose), and of their merge into the game's record. A script command runs many frames in
// one task (a "wait 7.5" is 450 of them), which holds back any save of its frames: only the
// writes of each lesson's last step, the Next that earns it, are counted.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, startSite, openGame, command } from '../../tests/web/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const phone = { width: 400, height: 600, dpr: 1, touch: true };
const lessons = [
  ['scene Statement', 'wait 7.5'],
  ['scene BalanceInquiry', 'wait 7.5'],
  ['scene FastCash', 'wait 1', 'tap amount100', 'wait 10'],
];
const { server, url } = await startSite();
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-save-window-'));
const windows = [], merges = [];
try {
  for (let run = 0; run < runs; ++run) {
    const browser = await launch(path.join(profiles, String(run)));
    try {
      const { page } = await openGame(browser, url, phone);
      for (const steps of lessons) {
        for (const s of steps) await command(page, s);
        await page.waitForFunction(() => !window.moneyMachines.savesPending());
        await page.evaluate(() => window.moneyMachines.saveWindows());
        await page.evaluate(() => window.moneyMachines.mergeWindows());
        await command(page, 'tap nextButton');
        await page.waitForFunction(() => !window.moneyMachines.savesPending(), { polling: 1 });
        windows.push(...await page.evaluate(() => window.moneyMachines.saveWindows()));
        merges.push(...await page.evaluate(() => window.moneyMachines.mergeWindows()));
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  fs.rmSync(profiles, { recursive: true, force: true });
}
function report(what, v) {
  const sorted = [...v].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  console.log(`${what}, ${v.length} writes: min ${at(0).toFixed(1)} ms, median ` +
    `${at(0.5).toFixed(1)} ms, p90 ${at(0.9).toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`);
}
console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
report('change to committed save (the tab\'s own record)', windows);
report('change to its merge into the game\'s record', merges);
