// Until the browser's graphics are ready, the first WebGL context of a page waits for them on
// the thread that asks (most of a second when the browser has just started). This worker asks
// for one, so that the wait is here and the page's thread starts the game meanwhile; its answer
// says they are ready, and the page's own context is then made at once.
'use strict';
let ready = false;
try {
  ready = !!new OffscreenCanvas(1, 1).getContext('webgl');
} catch (err) {
  ready = false;
}
postMessage(ready);
