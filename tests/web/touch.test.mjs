// The web version in Chromium as a touch phone, played with real touch events where `locate`
// says the objects are: from a fresh profile through the policy, Play, the machine choice, the
// card dragged into the slot, the PIN and the first lesson to its Next; then the browser starts
// again on the same profile and the progress is there. And a tablet and a landscape screen show
// the whole view. A grown-up passes the gate by touch and changes the settings, and no link
// leaves the page before the gate.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launch, siteForTests, openGame, command, root, gateDigits, pixels } from './browser.mjs';
import { replay, Finger } from './replay.mjs';

const docs = path.join(root, 'docs');
const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);

function script(file, untilLine = Infinity) {
  return fs.readFileSync(path.join(docs, file), 'utf8').split('\n').slice(0, untilLine).join('\n');
}

// Every answer that names a scene, in order.
function scenesOf(answers) {
  return answers.filter((a) => a && a.scene).map((a) => a.scene);
}

test('a child plays on a phone with touch, and the progress survives a restart', async () => {
  const profile = path.join(env.profiles, 'phone');
  let browser = await launch(profile);
  let prefsBefore;
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    const answers = [];
    const heard = (line, a) => {
      if (a.error) throw new Error(`${line}: ${a.error}`);
      answers.push(a);
    };
    assert.equal((await page.evaluate(() => window.moneyMachines.audioState())).context, 'none',
      'sound started before any touch');
    await replay(page, cdp, script('play_fresh_to_login.script'), heard);
    assert.deepEqual(scenesOf(answers).slice(-1), ['AtmLogin']);
    // The first touch opened the sound: the music plays (once its clip is decoded).
    await page.waitForFunction(() => window.moneyMachines.audioState().sounding >= 1,
      { timeout: 15000 });
    assert.equal((await page.evaluate(() => window.moneyMachines.audioState())).context, 'running');
    await replay(page, cdp, script('play_login.script'), heard);
    assert.equal((await command(page, 'status')).scene, 'AtmOptions');
    // The first lesson, as far as its Next and back at the card screen.
    const lesson = fs.readFileSync(path.join(docs, 'play_atm_lessons.script'), 'utf8').split('\n');
    const end = lesson.findIndex((l) => l.startsWith('tap nextbutton'));
    assert.ok(end > 0, 'the lesson script has no Next');
    await replay(page, cdp, lesson.slice(0, end + 3).join('\n'), heard);
    assert.equal((await command(page, 'status')).scene, 'AtmLogin');
    prefsBefore = (await command(page, 'prefs')).prefs;
    // The policy accepted and the second lesson opened by the first.
    assert.ok(prefsBefore.PolicyOff > 0, JSON.stringify(prefsBefore));
    assert.equal(prefsBefore.lvl2, 'true', JSON.stringify(prefsBefore));
    assert.ok(await page.evaluate(() => window.moneyMachines.savesPersistent()));
    // The last save reaches IndexedDB within moments (a child cannot close the page faster).
    await page.waitForFunction(() => !window.moneyMachines.savesPending(), { timeout: 5000 });
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
  // The same profile again: what was earned is kept and the policy is not asked again.
  browser = await launch(profile);
  try {
    const { page } = await openGame(browser, env.site.url, phone);
    await command(page, 'wait 2');
    assert.deepEqual((await command(page, 'prefs')).prefs, prefsBefore);
    const policy = (await command(page, 'dump PolicyButton')).objects;
    assert.ok(policy.every((o) => !o.active), JSON.stringify(policy));
  } finally {
    await browser.close();
  }
});

const navy = [0x1d, 0x2b, 0x53];
const isBar = (p) => p.every((v, i) => Math.abs(v - navy[i]) <= 3);

for (const size of [
  { name: 'tablet', width: 768, height: 1024, dpr: 2, touch: true },
  { name: 'landscape', width: 800, height: 450, dpr: 2, touch: true },
]) {
  test(`a ${size.name} screen shows the whole 2:3 view, letter-boxed`, async () => {
    const browser = await launch(path.join(env.profiles, size.name));
    try {
      const { page } = await openGame(browser, env.site.url, size);
      await command(page, 'scene Showcase');
      await command(page, 'wait 1');
      await page.waitForFunction(() => window.moneyMachines.framesDrawn() > 0);
      // The view: as tall as the screen (or as wide), centred.
      const viewH = Math.min(size.height, size.width * 1.5), viewW = viewH / 1.5;
      const left = (size.width - viewW) / 2, top = (size.height - viewH) / 2;
      const inside = [[left + 3, top + 3], [left + viewW - 4, top + 3], [left + 3, top + viewH - 4],
        [left + viewW - 4, top + viewH - 4], [size.width / 2, size.height / 2]];
      const bars = left >= 2 ? [[1, size.height / 2], [size.width - 2, size.height / 2]] : [];
      const px = await pixels(page, [...inside, ...bars]);
      inside.forEach((p, i) => assert.ok(!isBar(px[i]), `view at ${p} is letter-box: ${px[i]}`));
      bars.forEach((p, i) => assert.ok(isBar(px[inside.length + i]), `bar at ${p}: ${px[inside.length + i]}`));
      // The view's edges are where the game says they are.
      const edge = await command(page, 'locate 3.3333 5');
      assert.ok(Math.abs(edge.x - (left + viewW)) < 1 && Math.abs(edge.y - top) < 1, JSON.stringify(edge));
    } finally {
      await browser.close();
    }
  });
}

test('a browser without WebGL gets a clear message, not a blank canvas', async () => {
  const browser = await launch(path.join(env.profiles, 'nogl'), ['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await browser.newPage();
    await page.goto(env.site.url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('message').style.display === 'flex',
      { timeout: 60000 });
    const text = await page.$eval('#message', (m) => m.textContent);
    assert.match(text, /WebGL/);
  } finally {
    await browser.close();
  }
});

test('after the first visit the game starts with the network off, and asks for nothing else', async () => {
  const browser = await launch(path.join(env.profiles, 'offline'));
  try {
    const { page } = await openGame(browser, env.site.url, phone);
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    // The service worker has kept every file once it controls the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => navigator.serviceWorker.controller && window.moneyMachines?.ready,
      { timeout: 60000 });
    assert.deepEqual(asked.filter((u) => !u.startsWith(env.site.url) && !u.startsWith('blob:') &&
      !u.startsWith('data:')), []);
    // The page's own connection only: puppeteer's setOfflineMode also asks the page's
    // workers, which Chromium refuses.
    const net = await page.createCDPSession();
    const offline = (on) => net.send('Network.emulateNetworkConditions',
      { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await net.send('Network.enable');
    await offline(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.moneyMachines?.ready, { timeout: 60000 });
    assert.equal((await command(page, 'status')).scene, 'MainMenu');
    await offline(false);
  } finally {
    await browser.close();
  }
});

const shown = async (page, name) =>
  (await command(page, `dump ${name}`)).objects.some((o) => o.active);
// The words on a button: its child "label".
const label = async (page, button) =>
  (await command(page, 'dump label')).objects.find((o) => o.active &&
    o.path.split('/').pop() === button)?.text;

test('a grown-up changes the settings by touch behind the gate, and no link opens before it', async () => {
  const browser = await launch(path.join(env.profiles, 'grown-up'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    // Every page the game opens, kept here instead of opened.
    await page.evaluate(() => {
      window.opened = [];
      window.open = (url) => { window.opened.push(url); return null; };
    });
    // The page opens a link at its next animation frame, after the command that let it out.
    const opened = () => page.evaluate(() => new Promise((r) =>
      requestAnimationFrame(() => requestAnimationFrame(() => r(window.opened)))));
    const touch = (lines) => replay(page, cdp, lines);
    const typeAnswer = async () => {
      const q = (await command(page, 'dump gateQuestion')).objects[0].text;
      await touch([...gateDigits(q)].map((d) => `tap gateKey${d}`).join('\n') + '\ntap gateKeyOk');
    };
    await touch('wait 1.5\ntap PolicyButton\nframes 2');

    // The store page of "Rate us": the gate first; closed, nothing opens; passed, the store.
    for (const pass of [false, true]) {
      await touch('tap rateButton\nframes 2\ntap rateYesButton\nframes 2');
      assert.ok(await shown(page, 'parentalGate'), 'the store link asked no grown-up');
      assert.deepEqual(await opened(), []);
      if (pass) await typeAnswer();
      else await touch('tap gateCloseButton');
      await touch('frames 3');
      // The game asks for its store link; the page opens the store's web page for it.
      assert.deepEqual(await opened(),
        pass ? ['https://play.google.com/store/apps/details?id=org.moneymachines.game'] : []);
      assert.deepEqual((await command(page, 'links')).links,
        pass ? ['market://details?id=org.moneymachines.game'] : []);
      // A prompt answered "Later" comes back at once only when asked from the menu again.
      await command(page, 'scene MainMenu');
      await command(page, 'frames 2');
    }

    // The parents' area: a wrong answer keeps it shut, the right one opens it.
    await touch('tap grownUpsButton\nframes 2');
    assert.equal((await command(page, 'status')).scene, 'ParentsArea');
    await touch('tap gateKey1\n'.repeat(6) + 'tap gateKeyOk');
    assert.ok(!(await shown(page, 'area')));
    await typeAnswer();
    assert.ok(await shown(page, 'area'));
    // The voice off first, so that the music is no longer ducked under it; then the music
    // turned down reaches the page's own gain at once.
    await touch('tap voiceButton\nwait 0.5');
    const musicGain = async () => (await page.evaluate(() => window.moneyMachines.audioState()))
      .playing.find((p) => p.clip === 'bgMusic')?.volume;
    const full = await musicGain();
    assert.ok(full > 0, 'the music is not playing');
    await touch('tap musicDownButton\ntap musicDownButton\nframes 2');
    assert.ok(Math.abs(await musicGain() - 0.8 * full) < 1e-3, `${await musicGain()} after ${full}`);
    await touch('tap effectsDownButton\ntap adsButton\ntap languageButton\ntap language_de\nframes 2');
    const prefs = (await command(page, 'prefs')).prefs;
    assert.deepEqual([prefs.musicVolume, prefs.effectsVolume, prefs.voice, prefs.ConsentSet, prefs.lang],
      [80, 90, 0, 1, 'de'], JSON.stringify(prefs));
    assert.equal(await label(page, 'doneButton'), 'Fertig');
    await touch('tap doneButton\nframes 2');
    assert.equal((await command(page, 'status')).scene, 'MainMenu');
    assert.equal(await label(page, 'playButton'), 'Spielen');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// Screwing the door shut on a phone: each screw taken by a child's loose drop, the screwdriver
// held by its handle and let go short of the screw, the finger coming up with its last move
// (no frame between them), as a quick touch brings it.
test('a loose drop of the screwdriver screws the door shut on a phone', async () => {
  const browser = await launch(path.join(env.profiles, 'screws'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    const finger = new Finger(page, cdp);
    const heard = (line, a) => { if (a.error) throw new Error(`${line}: ${a.error}`); };
    await command(page, 'scene WithDrawal');
    await command(page, 'wait 1');
    const lesson = script('play_atm_lessons.script').split('\n');
    const from = lesson.findIndex((l) => l.startsWith('tap key1'));
    const shut = lesson.findIndex((l) => l.startsWith('# The screws go back in'));
    const second = lesson.findIndex((l) => l.startsWith('# The second amount'));
    assert.ok(from > 0 && shut > from && second > shut, 'the lesson script has changed its shape');
    await replay(page, cdp, lesson.slice(from, shut).join('\n'), heard);
    // Each screw's part of the script: the screwdriver onto it (three lines), then the turning.
    const parts = lesson.slice(shut + 1, second).join('\n').split(/(?=^press 2\.8500 -1\.6500$)/m);
    assert.equal(parts.length, 4);
    const place = async (name) => (await command(page, `dump ${name}`)).objects[0];
    for (let i = 0; i < 4; ++i) {
      const screw = await place(`screws${i}`);
      const driver = await place('screwDriver');
      // Held by the handle (0.35 right of its middle, 1.07 from the tip); let go with the tip
      // 0.4 short of the screw.
      const grip = { x: driver.x + 0.35, y: driver.y };
      const up = { x: screw.x + 1.07 + 0.4, y: screw.y + 0.1 };
      await finger.touch('touchStart', await finger.at(`${grip.x} ${grip.y}`));
      await finger.frame();
      for (const t of [0.4, 0.8]) {
        await finger.touch('touchMove', await finger.at(`${grip.x + (up.x - grip.x) * t} ${grip.y + (up.y - grip.y) * t}`));
        await finger.frame();
      }
      const last = await finger.at(`${up.x} ${up.y}`);
      await finger.touch('touchMove', last);
      await finger.touch('touchEnd', last);
      await finger.frame();
      const top = await place('screwDriverTop');
      assert.ok(Math.abs(top.x - screw.x) < 1e-3 && Math.abs(top.y - screw.y) < 1e-3,
        `screw ${i} not taken: ${JSON.stringify(top)}`);
      await replay(page, cdp, parts[i].split('\n').slice(3).join('\n'), heard);
    }
    await command(page, 'wait 2.5');
    assert.ok(await shown(page, 'padButton'), 'the keypad did not come back');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
