// The browser build's engine, game and script mode, run by node, must answer the docs/
// play-throughs exactly as the desktop build does: every line, the sounds after every command,
// and the settings file the run leaves behind.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.MM_NATIVE ?? path.join(root, 'build/default/money-machines');
const webJs = process.env.MM_WEB_JS ?? path.join(root, 'build/web/money-machines.js');
const assets = path.join(root, 'assets');
const docs = path.join(root, 'docs');

// The scripts with `sounds` after every command, so a clip picked differently shows at once.
function withSounds(files) {
  const lines = [];
  for (const f of files) {
    for (const line of fs.readFileSync(path.join(docs, f), 'utf8').split('\n')) {
      lines.push(line);
      const t = line.trim();
      if (t && !t.startsWith('#')) lines.push('sounds');
    }
  }
  return lines.join('\n') + '\n';
}

function play(command, args, script, dataDir) {
  const r = spawnSync(command, [...args, '--headless', '--data-dir', dataDir, '--assets', assets,
    '--script', '-'], { input: script, encoding: 'utf8', maxBuffer: 64 << 20 });
  if (r.error) throw r.error;
  return { status: r.status, lines: r.stdout.split('\n').filter(Boolean), stderr: r.stderr };
}

function settingsOf(dataDir) {
  return JSON.parse(fs.readFileSync(path.join(dataDir, 'settings.json'), 'utf8'));
}

const stages = [
  ['play_fresh_to_login.script', 'play_login.script', 'play_atm_lessons.script',
    'play_vending.script'],
  ['play_check_progress.script'],
];

test('the browser build plays the docs/ play-throughs exactly as the desktop build', () => {
  for (const p of [native, webJs]) assert.ok(fs.existsSync(p), `${p} is missing: build it first`);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-parity-'));
  try {
    const dirs = { native: path.join(tmp, 'native'), web: path.join(tmp, 'web') };
    for (const files of stages) {
      const script = withSounds(files);
      const a = play(native, [], script, dirs.native);
      const b = play(process.execPath, [webJs], script, dirs.web);
      assert.equal(a.status, 0, `native run failed on ${files}: ${a.stderr}`);
      assert.ok(a.lines.some((l) => l.includes('"sounds":[{')), 'the run heard no sound at all');
      assert.equal(b.status, a.status, `exit status on ${files}: ${b.stderr}`);
      for (let i = 0; i < Math.max(a.lines.length, b.lines.length); ++i)
        assert.equal(b.lines[i], a.lines[i], `${files}: answer ${i + 1} differs`);
      assert.deepEqual(settingsOf(dirs.web), settingsOf(dirs.native));
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
