// Screenshots of the web version in headless Chromium, for docs/ (after scripts/web --build-only
// and tests/web's npm ci):  node tools/web_screenshots.mjs [OUT_DIR]
// A phone at 360x540 CSS pixels and device pixel ratio 2 gives 720x1080, the desktop
// screenshots' size, so the two can be compared side by side.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, startSite, openGame, command, root, gateDigits } from '../tests/web/browser.mjs';

const out = process.argv[2] ?? path.join(root, 'docs');
const shots = [
  ['phone', { width: 360, height: 540, dpr: 2, touch: true }, [
    ['web_phone_main_menu_policy', 'MainMenu', 'wait 2'],
    ['web_phone_selection', 'Selection', 'wait 1.5'],
    ['web_phone_atm_login', 'AtmLogin', 'wait 1.5'],
    ['web_phone_chocolate', 'Chocolate', 'wait 1.5'],
    ['web_phone_showcase', 'Showcase', 'wait 1'],
    ['web_phone_parents_gate', 'ParentsArea', 'wait 1'],
    ['web_phone_parents_area', null, 'pass the gate'],
    ['web_phone_parents_money', null, 'tap moneyButton\nwait 0.3'],
    ['web_phone_parents_child', null, 'tap moneyCloseButton\ntap childButton\nwait 0.3'],
    ['web_phone_parents_access', null, 'tap childCloseButton\ntap accessButton\nwait 0.3'],
  ]],
  // A German phone (the page takes the language from the browser; ?lang= stands in here).
  ['phone-de', { width: 360, height: 540, dpr: 2, touch: true, lang: 'de' }, [
    ['web_phone_de_atm_login', 'AtmLogin', 'wait 1.5'],
    ['web_phone_de_atm_options', 'AtmOptions', 'wait 1.5'],
  ]],
  ['tablet', { width: 1024, height: 768, dpr: 1, touch: true }, [
    ['web_tablet_landscape_atm_options', 'AtmOptions', 'wait 1.5'],
  ]],
  ['tablet-portrait', { width: 768, height: 1024, dpr: 1, touch: true }, [
    ['web_tablet_portrait_food', 'Food', 'wait 1.5'],
  ]],
];

const site = await startSite();
const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-shots-'));
try {
  for (const [name, size, list] of shots) {
    const browser = await launch(path.join(profiles, name));
    try {
      const { page } = await openGame(browser, site.url + (size.lang ? `?lang=${size.lang}` : ''), size);
      for (const [file, scene, wait] of list) {
        if (scene && scene !== 'MainMenu') await command(page, `scene ${scene}`);
        if (wait === 'pass the gate') {
          const q = (await command(page, 'dump gateQuestion')).objects[0].text;
          for (const d of gateDigits(q)) await command(page, `tap gateKey${d}`);
          await command(page, 'tap gateKeyOk');
          await command(page, 'wait 0.5');
        } else {
          for (const line of wait.split('\n')) await command(page, line);
        }
        await new Promise((r) => setTimeout(r, 400));  // pictures still loading get drawn
        await page.screenshot({ path: path.join(out, `${file}.png`) });
        console.log(`${file}.png`);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  site.server.close();
  fs.rmSync(profiles, { recursive: true, force: true });
}
