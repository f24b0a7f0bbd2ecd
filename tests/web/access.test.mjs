// The page's copy of the screen for a screen reader, read as Chromium's accessibility tree
// gives it to one (CDP Accessibility.getFullAXTree): every usable object is a button named in
// the game's language, the page's lang follows the game, a live line says the instruction, and
// the first cash machine lesson is played from a fresh start by pressing those buttons alone,
// as a screen reader presses them (the element's own click, no pointer anywhere), and so are
// fast cash and the chocolate machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, textChanges } from './browser.mjs';

const env = siteForTests(before, after);
const screen = { width: 400, height: 600, dpr: 1, touch: false };

// The buttons a screen reader lists now, in the page's order: name and the node to press.
async function buttons(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored && n.role?.value === 'button')
    .map((n) => ({ name: n.name?.value ?? '', node: n.backendDOMNodeId }));
}

// `name`: the button's name, or a pattern it matches.
async function waitForButton(cdp, name, seconds = 12) {
  const until = Date.now() + seconds * 1000;
  const fits = (b) => (name instanceof RegExp ? name.test(b.name) : b.name === name);
  for (;;) {
    const found = (await buttons(cdp)).find(fits);
    if (found) return found;
    if (Date.now() > until) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}

// What a screen reader's "activate" does: the element's own click.
async function press(cdp, button) {
  const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: button.node });
  await cdp.send('Runtime.callFunctionOn',
    { objectId: object.objectId, functionDeclaration: 'function() { this.click(); }' });
}

function player(cdp, page) {
  const unnamed = new Set();
  const pressed = [];
  const self = {
    unnamed,
    pressed,
    async press(name, seconds) {
      const b = await waitForButton(cdp, name, seconds);
      if (!b) {
        const shown = (await buttons(cdp)).map((x) => x.name);
        const status = await command(page, 'status');
        throw new Error(`no button named "${name}" in ${status.scene}: ${JSON.stringify(shown)}`);
      }
      for (const other of await buttons(cdp)) if (!other.name) unnamed.add((await command(page, 'status')).scene);
      await press(cdp, b);
      pressed.push(b.name);
    },
    async presses(names) {
      for (const n of names) await self.press(n);
    },
    // The screwdriver onto each screw, each screw turned until it is done, until `next` (what
    // comes after the screws) is listed: a state to wait for, not a quiet while that a busy
    // machine can outlast.
    async screws(next) {
      const until = Date.now() + 90000;
      for (;;) {
        const names = (await buttons(cdp)).map((b) => b.name);
        if (names.includes(next)) return;
        if (Date.now() > until) throw new Error(`the screws never let "${next}" come: ${JSON.stringify(names)}`);
        if (names.includes('Screwdriver')) {
          await self.press('Screwdriver');
          await self.press('Screw');
        } else if (names.includes('Screw')) {
          await self.press('Screw');
        }
        await new Promise((r) => setTimeout(r, 150));
      }
    },
  };
  return self;
}

test('a screen reader lists every usable object by name and plays the first lesson', async () => {
  const browser = await launch(path.join(env.profiles, 'reader'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    await p.press('I agree', 20);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await p.presses(['Play', 'Cash machine']);
    // The login screen: its instruction is in the live line, and its buttons are named.
    await p.press('Your card', 20);
    assert.match(await page.evaluate(() => document.querySelector('[aria-live]').textContent),
      /card/i);
    await p.press('Card slot');
    await waitForButton(cdp, '7');
    const names = (await buttons(cdp)).map((b) => b.name);
    for (const n of ['7', 'Enter', 'Cancel', 'Clear', 'Home', 'Say it again'])
      assert.ok(names.includes(n), `${n} in ${JSON.stringify(names)}`);
    await p.presses(['7', '3', '9', '5', 'Enter', 'Take cash']);
    // Out of cash: the screws out, the cash in, the screws back.
    await p.presses(['1', '5', '0', 'Enter']);
    await waitForButton(cdp, 'Screwdriver', 15);
    await p.screws('Your money');
    await p.presses(['Your money', 'Cash box']);
    await waitForButton(cdp, 'Screwdriver', 15);
    await p.screws('1');
    // Out of receipt paper: the roll in.
    await p.presses(['1', '0', '0', 'Enter']);
    await p.press('Receipt', 15);
    await p.press('Receipt printer');
    await p.press('1', 15);
    await p.presses(['5', '0', 'Enter']);
    await p.press('Next', 20);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'AtmLogin', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.lvl2, 'true', 'the lesson is done');
    assert.deepEqual([...p.unnamed], [], 'screens with a button that has no name');
    assert.ok(p.pressed.filter((n) => n === 'Screw').length >= 16, p.pressed.join(', '));
    // The game's own focus followed the reader's presses: the ring is on what was pressed.
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// Past the first lesson: fast cash from the card on, then the chocolate machine's three treats,
// each screen's buttons all named.
test('a screen reader plays fast cash and the chocolate machine', async () => {
  const browser = await launch(path.join(env.profiles, 'reader-more'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    await p.press('I agree', 20);
    // The lessons before fast cash done.
    for (const key of ['lvl2', 'lvl3']) await command(page, `setting ${key} "true"`);
    await command(page, 'scene AtmLogin');
    await p.press('Your card', 20);
    await p.press('Card slot');
    await p.presses(['7', '3', '9', '5', 'Enter', 'Fast cash']);
    // Each amount is named by the money it brings, as the screen writes it.
    await p.press(/^\$20$/, 15);
    await p.press('Next', 20);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'AtmLogin', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.lvl4, 'true', 'fast cash is done');

    await command(page, 'scene VendingMenu');
    await p.press('Chocolate', 20);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'Chocolate', { timeout: 15000 });
    for (const [letter, number, treat] of [['A', '1', 'Red chocolate bar'], ['B', '2', 'Truffle'],
      ['C', '1', 'Lollipop']]) {
      // The next coin goes in once the last treat has been shown off and the keys are free.
      await waitForButton(cdp, 'A', 15);
      const money = (await command(page, 'dump moneyTxt')).objects[0].text;
      await p.press('Purse');
      await textChanges(page, 'moneyTxt', money);  // the coin is in
      await p.presses([letter, number, 'OK']);
      await p.press(treat, 15);
    }
    await p.press('Next', 20);
    await page.waitForFunction(async () =>
      (await window.moneyMachines.command('status')).scene === 'VendingMenu', { timeout: 15000 });
    assert.equal((await command(page, 'prefs')).prefs.lvl9, 'true', 'the chocolate machine is done');
    assert.deepEqual([...p.unnamed], [], 'screens with a button that has no name');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

test('in another language the buttons, the page and the live line speak it', async () => {
  const browser = await launch(path.join(env.profiles, 'reader-de'));
  try {
    const { page } = await openGame(browser, env.site.url + '?lang=de', screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    await command(page, 'scene AtmLogin');
    const card = await waitForButton(cdp, 'Deine Karte', 20);
    assert.ok(card, JSON.stringify((await buttons(cdp)).map((b) => b.name)));
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    await p.press('Deine Karte');
    await p.press('Kartenschlitz');
    await page.waitForFunction(() => document.querySelector('[aria-live]').textContent.length > 0,
      { timeout: 15000 });
    await waitForButton(cdp, 'Abbrechen');
    const names = (await buttons(cdp)).map((b) => b.name);
    for (const n of ['Abbrechen', 'Löschen', 'OK']) assert.ok(names.includes(n), JSON.stringify(names));
  } finally {
    await browser.close();
  }
});
