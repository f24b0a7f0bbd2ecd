// The phone's own voice: with the page's speechSynthesis stubbed (one voice on the device, one
// in the cloud), a grown-up chooses "This device's" behind the gate; the instructions are then
// said by the device's voice at a child's rate, never the cloud's, reported as by the device,
// the music ducked under it; where the device fails, or has only a cloud voice, the game's
// own clips say them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, gateDigits } from './browser.mjs';
import { replay } from './replay.mjs';

const phone = { width: 400, height: 600, dpr: 2, touch: true };
const env = siteForTests(before, after);

function stubSpeech() {
  window.stub = { spoken: [], fail: false, speakMs: 1500,
    voices: [{ name: 'Cloud English', lang: 'en-GB', localService: false },
      { name: 'Phone English', lang: 'en-GB', localService: true }] };
  window.SpeechSynthesisUtterance = function (text) { this.text = text; };
  const synth = {
    getVoices: () => window.stub.voices,
    cancel() {},
    speak(u) {
      window.stub.spoken.push({ text: u.text, voice: u.voice && u.voice.name, rate: u.rate });
      if (window.stub.fail) {
        setTimeout(() => u.onerror && u.onerror({ error: 'synthesis-failed' }), 20);
        return;
      }
      setTimeout(() => u.onstart && u.onstart(), 10);
      setTimeout(() => u.onend && u.onend(), window.stub.speakMs);
    },
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
}

const spoken = (page) => page.evaluate(() => window.stub.spoken);
const playing = (page) => page.evaluate(() => window.moneyMachines.audioState().playing);

test('the device speaks where a grown-up chose it, and the clips where it cannot', async () => {
  const browser = await launch(path.join(env.profiles, 'device-voice'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, phone, stubSpeech);
    const cdp = await page.createCDPSession();
    const touch = (script) => replay(page, cdp, script);
    await touch('wait 1.5\ntap PolicyButton\nframes 2\ntap grownUpsButton\nframes 2');
    const q = (await command(page, 'dump gateQuestion')).objects[0].text;
    await touch([...gateDigits(q)].map((d) => `tap gateKey${d}`).join('\n') +
      '\ntap gateKeyOk\nframes 2\ntap languageButton\nframes 2');
    const shot = process.env.MM_SHOT_DIR;
    if (shot) await page.screenshot({ path: path.join(shot, 'web_phone_voice_choice.png') });
    assert.equal((await command(page, 'prefs')).prefs.voiceBy, undefined);
    await touch('tap voiceByButton\nframes 2');
    assert.equal((await command(page, 'prefs')).prefs.voiceBy, 'device');
    const label = (await command(page, 'dump label')).objects
      .find((o) => o.active && o.path.split('/').pop() === 'voiceByButton');
    assert.equal(label.text, "This device's");

    // The machine choice: its title said by the phone's own voice, slower than its usual pace.
    await command(page, 'sounds');
    await command(page, 'scene Selection');
    await page.waitForFunction(() => window.stub.spoken.length > 0, { timeout: 10000 });
    assert.deepEqual(await spoken(page), [{ text: 'Choose a machine', voice: 'Phone English',
      rate: await page.evaluate(() => Math.fround(0.8)) }]);
    await touch('frames 2');
    const heard = (await command(page, 'sounds')).sounds.filter((s) => s.voice);
    assert.deepEqual(heard, [{ voice: 'selection.title', by: 'device' }]);
    const during = await playing(page);
    assert.ok(!during.some((p) => p.clip.startsWith('voice/')), JSON.stringify(during));
    const music = during.find((p) => p.clip === 'bgMusic');
    assert.ok(!music || music.volume < 0.2, JSON.stringify(during));

    // The device fails: the card screen's instruction comes from the game's clip instead.
    await page.evaluate(() => { window.stub.fail = true; });
    await command(page, 'scene AtmLogin');
    await page.waitForFunction(() => window.moneyMachines.audioState().playing
      .some((p) => p.clip === 'voice/en/login.prompt'), { timeout: 15000 });
    assert.match((await spoken(page)).at(-1).text, /^Push your card into the slot/);

    // Only a voice in the cloud: the device is not asked at all, the clip speaks.
    await page.evaluate(() => { window.stub.fail = false; window.stub.voices.pop(); });
    const asked = (await spoken(page)).length;
    await command(page, 'scene VendingMenu');
    await page.waitForFunction(() => window.moneyMachines.audioState().playing
      .some((p) => p.clip === 'voice/en/vending.menuTitle'), { timeout: 15000 });
    assert.equal((await spoken(page)).length, asked);
    assert.deepEqual(lines.filter((l) => /pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
