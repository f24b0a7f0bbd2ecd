// The browser build writes every amount of the pinned table exactly as the desktop build does
// (tests/money/amounts.json, which the desktop's test checks against ICU): the script mode under
// node's Intl, and the page in Chromium with the browser's own Intl.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, siteForTests, openGame, command, root } from './browser.mjs';

const webJs = process.env.MM_WEB_JS ?? path.join(root, 'build/web/money-machines.js');
const table = JSON.parse(fs.readFileSync(path.join(root, 'tests/money/amounts.json'), 'utf8'));
const lines = table.map((r) => `amount ${r.code} ${r.lang} ${r.minor}`);
const env = siteForTests(before, after);

function expectTable(answers, where) {
  assert.equal(answers.length, table.length, `${where}: one answer a row`);
  table.forEach((row, i) => assert.equal(answers[i].amount, row.text,
    `${where}: ${lines[i]} (${JSON.stringify(answers[i])})`));
}

test('the script mode under node writes the table as pinned', () => {
  assert.ok(fs.existsSync(webJs), `${webJs} is missing: build it first`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-money-'));
  try {
    const r = spawnSync(process.execPath, [webJs, '--headless', '--data-dir', data, '--assets',
      path.join(root, 'assets'), '--script', '-'], { input: lines.join('\n') + '\n',
      encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    expectTable(r.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l)), 'node');
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
});

test('the page in Chromium writes the table as pinned', async () => {
  const browser = await launch(path.join(env.profiles, 'money'));
  try {
    const { page } = await openGame(browser, env.site.url, { width: 400, height: 600 });
    const answers = [];
    for (const line of lines) answers.push(await command(page, line));
    expectTable(answers, 'chromium');
  } finally {
    await browser.close();
  }
});
