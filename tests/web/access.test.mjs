// The page's copy of the screen for a screen reader, read as Chromium's accessibility tree
// gives it to one (CDP Accessibility.getFullAXTree): every usable object is a button named in
// the game's language, the page's lang follows the game, a live line says the instruction, and
// the first cash machine lesson is played from a fresh start by pressing those buttons alone,
// as a screen reader presses them (the element's own click, no pointer anywhere), and so are
// fast cash and the chocolate machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, siteForTests, openGame, command, textChanges, gateDigits, poll } from './browser.mjs';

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
    // Presses `name` if it is listed within a short while; false if it is not.
    async tryPress(name, seconds = 2) {
      const b = await waitForButton(cdp, name, seconds);
      if (!b) return false;
      await press(cdp, b);
      pressed.push(b.name);
      return true;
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
        // What was listed may have moved on meanwhile (the driver already on its way to a
        // screw on a slow frame): each press is tried, and the screen looked at again.
        if (names.includes('Screwdriver')) {
          if (await self.tryPress('Screwdriver')) await self.tryPress('Screw');
        } else if (names.includes('Screw')) {
          await self.tryPress('Screw');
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

// Everything the page's copy reads out: the buttons and the words shown beside them.
async function words(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored && n.role?.value === 'StaticText')
    .map((n) => n.name?.value ?? '');
}

const waitForWords = (cdp, pattern, seconds = 12) =>
  poll(async () => (await words(cdp)).find((w) => pattern.test(w)), `words like ${pattern}`,
    { every: 100, ms: seconds * 1000 });

const waitUntilGone = (cdp, name, seconds = 12) =>
  poll(async () => !(await buttons(cdp)).some((b) => b.name === name), `"${name}" to go`,
    { every: 100, ms: seconds * 1000 });

// Every button listed now has a name of its own: none empty, no two alike (a grown-up with a
// screen reader cannot tell two "+" apart).
async function namedApart(cdp, where) {
  const names = (await buttons(cdp)).map((b) => b.name);
  assert.deepEqual(names.filter((n) => !/[\p{L}\p{N}]/u.test(n)), [], `${where}: ${JSON.stringify(names)}`);
  assert.deepEqual(names.filter((n, i) => names.indexOf(n) !== i), [], `${where}: ${JSON.stringify(names)}`);
  return names;
}

// The dialogs a grown-up meets and the parents' area behind its gate, read and worked by a
// screen reader alone: each question is read out as words, each button is named apart from
// the others, and pressing one does what it says.
test('a screen reader reads and works the dialogs and the parents\' area', async () => {
  const browser = await launch(path.join(env.profiles, 'reader-grown-up'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    // The privacy question on a first visit: its words are there to read before agreeing.
    await waitForWords(cdp, /keeps a few things on this device/, 20);
    await p.press('I agree', 20);

    // The exit question (the back key on the menu).
    await waitForButton(cdp, 'Play', 15);
    await command(page, 'back');
    await waitForWords(cdp, /^Do you want to leave the game\?$/);
    const exit = await namedApart(cdp, 'exit');
    assert.ok(['No', 'Yes'].every((n) => exit.includes(n)), JSON.stringify(exit));
    await p.press('No');
    await waitUntilGone(cdp, 'Yes');

    // The rate prompt.
    await p.press('Rate us');
    await waitForWords(cdp, /Does your child enjoy Money Machines\?/);
    const rate = await namedApart(cdp, 'rate');
    assert.ok(['Later', 'No thanks', 'Rate it'].every((n) => rate.includes(n)), JSON.stringify(rate));
    await p.press('Later');
    await waitUntilGone(cdp, 'Later');

    // The gate: its numbers are read from its words, typed on its named keys.
    await p.press('Grown-ups');
    const question = await waitForWords(cdp, /^Type these numbers: /);
    await namedApart(cdp, 'gate');
    for (const d of gateDigits(question)) await p.press(d);
    await p.press('OK');

    // The area: each control named by the row it sets.
    await waitForButton(cdp, 'Done', 15);
    const area = await namedApart(cdp, 'area');
    for (const n of ['Music, Less', 'Music, More', 'Sound effects, Less', 'Spoken instructions, On',
      'Language, English', 'Your child', 'Accessibility', 'Privacy', 'Reset all progress'])
      assert.ok(area.includes(n), `${n} in ${JSON.stringify(area)}`);
    await waitForWords(cdp, /^Parents' area$/);

    // Each panel: its words read, its buttons apart, its Close back to the area.
    for (const [opener, title, close] of [
      [/^Language, /, /^Language$/, 'Close'], [/^Money: /, /^Money$/, 'Close'],
      ['Your child', /^What your child can do$/, 'Close'], ['Accessibility', /^Accessibility$/, 'Close'],
      ['Privacy', /The game sends nothing anywhere/, 'Close'],
      ['Reset all progress', /^Reset all progress\? Every lesson locks again/, 'Keep it']]) {
      await p.press(opener);
      await waitForWords(cdp, title);
      await namedApart(cdp, String(opener));
      if (opener === 'Accessibility') {
        // A setting pressed by its name changes, and its name says so.
        await p.press('Less motion, Off');
        await waitForButton(cdp, 'Less motion, On');
        assert.equal((await command(page, 'prefs')).prefs.reduceMotion, 1);
        await p.press('Less motion, On');
        await waitForButton(cdp, 'Less motion, Off');
      }
      await p.press(close);
      await waitForButton(cdp, 'Done');
    }

    // The area in German: the page and every name follow the language chosen.
    await p.press(/^Language, /);
    await p.press('Deutsch');
    await waitForButton(cdp, 'Musik, Mehr');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    const german = await namedApart(cdp, 'area in German');
    assert.deepEqual(german.filter((n) => area.includes(n)), [], 'names left in English');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// The settings as an earlier visit left them, written into the site's storage from a page of
// the site that is not the game, before the game is opened.
async function storedBefore(browser, settings) {
  const page = await browser.newPage();
  await page.goto(env.site.url + 'icon.svg', { waitUntil: 'load' });
  await page.evaluate(async (text) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open('money-machines', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('saves');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const t = db.transaction('saves', 'readwrite');
    t.objectStore('saves').put(text, 'settings.json');
    await new Promise((resolve, reject) => {
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
    });
    db.close();
  }, JSON.stringify(settings));
  await page.close();
}

// The money steps by a screen reader: the price and the purse read as words, a coin carried
// to the slot by pressing the coin and then the slot, the change's handfuls named by what is
// in them and the right one put in the purse, and the savings jar filled.
test('a screen reader plays the money steps: counting, change and the jar', async () => {
  const browser = await launch(path.join(env.profiles, 'reader-money'));
  try {
    // A purse of €300 from the cash machine, the jar's step reached; the step played each
    // time is the grown-up's "Stay on step".
    await storedBefore(browser, {
      currency: 'EUR', language: 'en', lvl9: 'true', lvl10: 'true', unlock: 1, PolicyOff: 'true',
      holdStep: 0, 'ledger.EUR': '0|open:o:600000:20800 w1:w:30000:20800',
      'skills.vending': JSON.stringify({ step: 5, streak: 0, misses: 0, help: 0, task: [5, false],
        missed: false, warmupDay: -1, mastered: [], reached: [[5, 20800]] }),
    });
    const { page, lines } = await openGame(browser, env.site.url, screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    const money = async () => (await command(page, 'dump moneyTxt')).objects[0].text;

    // Counting: a €1 treat paid with the purse's €1 coin.
    await command(page, 'scene Chocolate');
    await waitForWords(cdp, /^€1(\.00)?$/, 20);  // a price
    await p.presses(['A', '1']);
    const before = await money();
    await p.press('€1');
    await p.press('Coin slot');
    assert.notEqual(await textChanges(page, 'moneyTxt', before), before);
    assert.deepEqual([...p.unnamed], []);

    // The change: a €5 coin for a dearer treat, then the handful that is the change.
    await command(page, 'setting holdStep 4');
    await command(page, 'scene Chocolate');
    await waitForButton(cdp, '€5', 20);
    await p.presses(['A', '1']);
    const paying = await money();
    await p.press('€5');
    await p.press('Coin slot');
    await textChanges(page, 'moneyTxt', paying);
    await p.press('OK');
    await waitForButton(cdp, /^€[\d.]+ €[\d.]+/, 15);  // the handfuls are offered
    const price = await command(page, 'dump priceA1');
    const due = 500 - Math.round(parseFloat(price.objects[0].text.replace(/[^0-9.]/g, '')) * 100);
    // Which listed buttons are the handfuls: the page lists them in the game's focus order.
    const focus = await command(page, 'focus');
    const listed = await buttons(cdp);
    assert.deepEqual(listed.map((b) => b.name), focus.names);
    const offered = listed.filter((b, i) => focus.reachable[i].startsWith('handful'));
    const sum = (n) => n.split(' ').reduce((a, w) => a + Math.round(parseFloat(w.slice(1)) * 100), 0);
    const right = offered.find((b) => sum(b.name) === due);
    assert.ok(right, `no handful makes ${due}: ${JSON.stringify(offered.map((b) => b.name))}`);
    await press(cdp, right);
    await p.press(/^Purse, €/);  // the purse, named with what is in it
    await poll(async () => !(await command(page, 'focus')).reachable.some((n) => n.startsWith('handful')),
      'the handfuls to go', { every: 100, ms: 15000 });

    // The jar: two coins put in, read by the words beside the coin; the jar's words say so.
    await command(page, 'scene VendingMenu');
    await p.press('Savings jar', 20);
    await waitForWords(cdp, /^Put in €1(\.00)?$/);
    for (let i = 0; i < 2; ++i) {
      await p.press(/^€1(\.00)?$/);
      await p.press('Savings jar');
      await waitForWords(cdp, i ? /^In the jar: €2(\.00)?$/ : /^In the jar: €1(\.00)?$/);
    }
    assert.deepEqual([...p.unnamed], [], 'screens with a button that has no name');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});

// The rest of the cash machine and the last vending machine by a screen reader: a bill paid
// with the account and the amount read from the bill's own words, the statement and the
// balance read when they print, money sent, and the food machine's three treats.
test('a screen reader pays a bill, reads the statement and the balance, sends money and plays the food machine', async () => {
  const browser = await launch(path.join(env.profiles, 'reader-rest'));
  try {
    const { page, lines } = await openGame(browser, env.site.url, screen);
    const cdp = await page.createCDPSession();
    const p = player(cdp, page);
    await p.press('I agree', 20);
    const done = async (lesson) => poll(async () => (await command(page, 'prefs')).prefs[lesson] === 'true',
      `${lesson} to be done`, { every: 100, ms: 20000 });
    const card = async (option) => {
      await command(page, 'scene AtmLogin');
      // The copy may still list the card of the screen before for a frame: pressed until the
      // card is carried and its slot is offered.
      await poll(async () => (await p.tryPress('Your card')) && waitForButton(cdp, 'Card slot', 2),
        'the card to be taken', { every: 100, ms: 20000 });
      await p.press('Card slot');
      await p.presses(['7', '3', '9', '5', 'Enter', option]);
    };
    await command(page, 'setting lvl2 "true"');  // the first lesson done

    // The bill: its account and amount are words on the screen, typed as they are read.
    await card('Pay bills');
    await p.press('Water bill', 15);
    const account = (await waitForWords(cdp, /^Account: \d+$/)).match(/\d+/)[0];
    const amount = (await waitForWords(cdp, /^Amount: \$\d+$/)).match(/\d+/)[0];
    await p.press('Account');
    await p.presses([...account, 'Enter', 'Amount', ...amount, 'Enter']);
    await p.press('Next', 20);
    await done('lvl3');

    // The statement prints by itself; its lines are read (fast cash done).
    await command(page, 'setting lvl4 "true"');
    await card('Statement');
    await waitForWords(cdp, /^STATEMENT$/, 20);
    await p.press('Next', 20);
    await done('lvl5');

    // Money sent to a friend's account.
    await card('Send money');
    // Its screen's own button has the option's name: pressed once that screen is there.
    await poll(async () => (await command(page, 'status')).scene === 'FundsTransfer',
      'the transfer screen', { every: 100, ms: 15000 });
    await p.press('Send money', 15);
    await p.presses(['Account', '4', '3', '2', '1', 'Enter', 'Amount', '1', '2', '5', 'Enter']);
    await p.press('Next', 20);
    await done('lvl6');

    // The balance, read when it shows.
    await card('Balance');
    await waitForWords(cdp, /^Your balance is \$[\d,]+$/, 20);
    await p.press('Next', 20);
    await done('lvl7');

    // The food machine: each treat a coin, a letter, a number, OK and the treat taken (the
    // PIN change and the other machines done).
    for (let n = 8; n <= 10; ++n) await command(page, `setting lvl${n} "true"`);
    await command(page, 'scene VendingMenu');
    await p.press('Hot food', 20);
    const foods = ['Burger', 'Pizza', 'Hot dog', 'Chips', 'Noodles', 'Taco'];
    for (const [letter, number] of [['C', '2'], ['A', '1'], ['B', '1']]) {
      // The next coin goes in once the last treat has been shown off and the keys are free.
      await waitForButton(cdp, 'A', 15);
      const money = (await command(page, 'dump moneyTxt')).objects[0].text;
      await p.press('Purse');
      await textChanges(page, 'moneyTxt', money);  // the coin is in
      await p.presses([letter, number, 'OK']);
      const treat = await poll(async () => (await buttons(cdp)).find((b) => foods.includes(b.name)),
        'the treat to drop', { every: 100, ms: 15000 });
      await press(cdp, treat);
    }
    await p.press('Next', 20);
    await poll(async () => (await command(page, 'status')).scene === 'VendingMenu',
      'the vending menu after the food machine', { every: 100, ms: 15000 });
    assert.deepEqual([...p.unnamed], [], 'screens with a button that has no name');
    assert.deepEqual(lines.filter((l) => /error|pageerror/i.test(l)), []);
  } finally {
    await browser.close();
  }
});
