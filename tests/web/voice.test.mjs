// The browser speaks the phone's own language: a German phone from a fresh profile shows the
// card screen in German, the voice says its instruction from the German clips (fetched only
// as they are heard, never another language's), the music ducks under it and comes back, and
// the words are the engine's fitted lines.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launch, siteForTests, openGame, command, root } from './browser.mjs';
import { replay } from './replay.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);

const german = JSON.parse(fs.readFileSync(path.join(root, 'assets/lang/de.json'), 'utf8'));
const script = (file) => fs.readFileSync(path.join(root, 'docs', file), 'utf8');
const playing = (page) => page.evaluate(() => window.moneyMachines.audioState().playing);
const voiceFetches = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .map((e) => new URL(e.name).pathname).filter((p) => p.includes('/assets/voice/')));

test('a German phone reads and hears German, the music ducked under the voice', async () => {
  const browser = await launch(path.join(env.profiles, 'de'), ['--lang=de-DE', '--accept-lang=de-DE,de']);
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    assert.equal(await page.evaluate(() => navigator.languages[0]), 'de-DE');
    const cdp = await page.createCDPSession();
    await replay(page, cdp, script('play_fresh_to_login.script'), (line, a) => {
      if (a.error) throw new Error(`${line}: ${a.error}`);
    });
    assert.equal((await command(page, 'status')).scene, 'AtmLogin');
    const prompt = (await command(page, 'dump prompt')).objects[0];
    assert.equal(prompt.text, german.login.prompt);
    // The card screen's instruction, from the German clip, over the ducked music.
    await page.waitForFunction(() => window.moneyMachines.audioState().playing
      .some((p) => p.clip === 'voice/de/login.prompt'), { timeout: 15000 });
    const during = await playing(page);
    const music = during.find((p) => p.clip === 'bgMusic');
    assert.ok(music && music.volume < 0.2, JSON.stringify(during));
    const heard = (await command(page, 'sounds')).sounds.filter((s) => s.voice).map((s) => s.voice);
    assert.ok(heard.includes('login.prompt'), JSON.stringify(heard));
    // Once it has been said, the music is back at its own volume.
    await page.waitForFunction(() => {
      const now = window.moneyMachines.audioState().playing;
      return !now.some((p) => p.clip.startsWith('voice/')) &&
        now.some((p) => p.clip === 'bgMusic' && p.volume > 0.35);
    }, { timeout: 15000 });
    // The card in: the PIN is read out in parts, the words and then each digit in its turn.
    const login = script('play_login.script').split('\n');
    await replay(page, cdp, login.slice(0, login.findIndex((l) => l.startsWith('dump padButton'))).join('\n'));
    const order = [];
    for (const until = Date.now() + 8000; Date.now() < until && order.length < 5;) {
      for (const p of await playing(page))
        if (p.clip.startsWith('voice/') && order[order.length - 1] !== p.clip) order.push(p.clip);
      await new Promise((r) => setTimeout(r, 25));
    }
    assert.deepEqual(order, ['voice/de/login.pinHint', 'voice/de/digit.7', 'voice/de/digit.3',
      'voice/de/digit.9', 'voice/de/digit.5']);
    const fetched = await voiceFetches(page);
    assert.ok(fetched.length > 0);
    for (const f of fetched) assert.match(f, /\/assets\/voice\/de\//);
    // The engine measured and fitted every label (the font's widths are in the game's data),
    // and no clip or message went missing.
    assert.deepEqual(lines.filter((l) => /Font metrics|Voice clip|is missing|error/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// A phone's page sounds nothing before its first touch: what the voice said until then (the
// first run's privacy panel) is said again at that touch, from its clip.
test('what was said before the first touch opened the sound is said at that touch', async () => {
  const browser = await launch(path.join(env.profiles, 'first-touch'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone);
    const cdp = await page.createCDPSession();
    await command(page, 'wait 3');
    const before = (await command(page, 'sounds')).sounds.filter((s) => s.voice).map((s) => s.voice);
    assert.ok(before.includes('policy.title'), JSON.stringify(before));
    assert.equal((await page.evaluate(() => window.moneyMachines.audioState())).context, 'none');
    // A finger on the panel's plain paper, touching nothing that acts.
    await replay(page, cdp, 'press -2.6 -1.0\nrelease');
    await page.waitForFunction(() => window.moneyMachines.audioState().playing
      .some((p) => p.clip === 'voice/en/policy.title'), { timeout: 15000 });
    const after = (await command(page, 'sounds')).sounds.filter((s) => s.voice).map((s) => s.voice);
    assert.equal(after[0], 'policy.title', JSON.stringify(after));
    assert.deepEqual(lines.filter((l) => /Voice clip|is missing|error/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
