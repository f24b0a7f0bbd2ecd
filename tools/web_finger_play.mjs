// Plays the game on a Chromium touch phone with a child's finger: real touch events (through
// tests/web/replay.mjs) at loose places in world units, wrong taps first, and photographs the
// moments worth looking at into docs/ (after scripts/web --build-only and tests/web's npm ci):
//   node tools/web_finger_play.mjs [OUT_DIR] [--lang CODE] [--only SCENE]
// The plays are in tests/web/finger_plays.mjs, which the tests play as well. With --lang the
// phone's language is CODE, the pictures are named NAME_CODE.png, and what the voice said
// between the moments is printed, one line a stretch (the sound is on: the first touch opens it).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, startSite, openGame, command, root } from '../tests/web/browser.mjs';
import { replay } from '../tests/web/replay.mjs';
import { plays, expand } from '../tests/web/finger_plays.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : undefined;
};
const lang = option('--lang');
const only = option('--only');
const out = args[0] ?? path.join(root, 'docs');
fs.mkdirSync(out, { recursive: true });
const phone = { width: 360, height: 540, dpr: 2, touch: true };

const site = await startSite();
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-finger-'));
try {
  for (const [scene, text] of plays) {
    if (only && scene !== only) continue;
    const browser = await launch(path.join(profiles, scene),
      lang ? [`--lang=${lang}`, `--accept-lang=${lang}`] : []);
    try {
      const { page } = await openGame(browser, site.url, phone);
      const cdp = await page.target().createCDPSession();
      await command(page, `scene ${scene}`);
      let part = [];
      for (const line of [...expand(text), 'shot']) {
        if (!line.startsWith('shot')) {
          part.push(line);
          continue;
        }
        await replay(page, cdp, part.join('\n'), (l, a) => {
          if (a && a.error) throw new Error(`${scene}: ${l}: ${a.error}`);
        });
        part = [];
        const name = line.split(/\s+/)[1];
        if (lang) {
          const said = (await command(page, 'sounds')).sounds.filter((e) => e.voice)
            .map((e) => e.voice);
          console.log(`${scene} ${name ?? 'end'}: ${said.join(' ')}`);
        }
        if (!name) continue;
        await new Promise((r) => setTimeout(r, 400));  // pictures still loading get drawn
        const file = lang ? `${name}_${lang}.png` : `${name}.png`;
        await page.screenshot({ path: path.join(out, file) });
        console.log(file);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
  fs.rmSync(profiles, { recursive: true, force: true });
}
