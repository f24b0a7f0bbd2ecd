// Plays a script of the script mode in the browser with real input: every tap, press, move and
// release becomes a CDP touch event at the place `locate` gives, Escape is the back key, and
// time passes through the page's own `frames`/`wait`, so a play-through does not depend on how
// fast the machine draws. Other commands go to the page as they stand.
import { command } from './browser.mjs';

export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  async at(target) {
    const words = target.trim().split(/\s+/);
    const where = await command(this.page, `locate ${words.join(' ')}`);
    if (where.error) throw new Error(`locate ${target}: ${where.error}`);
    return where;
  }
  async touch(type, p) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4 }],
    });
  }
  async frame() {
    await command(this.page, 'frames 1');
  }
}

// Runs the lines; answers of the other commands are handed to `heard(line, answer)`.
export async function replay(page, cdp, text, heard = () => {}) {
  const finger = new Finger(page, cdp);
  let last = null;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const [cmd, ...args] = line.split(/\s+/);
    if (cmd === 'tap') {
      const p = await finger.at(args.join(' '));
      await finger.touch('touchStart', p);
      await finger.frame();
      await finger.touch('touchEnd', p);
      await finger.frame();
    } else if (cmd === 'press' || cmd === 'move') {
      last = await finger.at(args.join(' '));
      await finger.touch(cmd === 'press' ? 'touchStart' : 'touchMove', last);
      await finger.frame();
    } else if (cmd === 'release') {
      await finger.touch('touchEnd', last ?? { x: 0, y: 0 });
      await finger.frame();
    } else if (cmd === 'back') {
      await page.keyboard.press('Escape');
      await finger.frame();
    } else {
      heard(line, await command(page, line));
    }
  }
}
