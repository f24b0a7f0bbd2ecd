// The page's own script, before the game's: the game's module, its messages to the player, the
// browser's back, the fonts and the offline copy. A file of its own (no inline script), so a
// strict Content-Security-Policy suffices.
'use strict';
(function() {
  var message = document.getElementById('message');
  function say(text, button) {
    message.textContent = '';
    var p = document.createElement('p');
    p.textContent = text;
    message.appendChild(p);
    if (button) {
      var b = document.createElement('button');
      b.textContent = button;
      b.onclick = function() { location.reload(); };
      message.appendChild(b);
    }
    message.style.display = 'flex';
    document.getElementById('canvas').style.display = 'none';
  }
  // The browser's graphics made ready off the page's thread (gl-warm.js), while the game's
  // files come in and its code compiles.
  window.mmGlWarm = null;
  if (typeof Worker !== 'undefined' && typeof OffscreenCanvas !== 'undefined') {
    try {
      var warm = new Worker('gl-warm.js');
      window.mmGlWarm = new Promise(function(resolve) {
        var done = function() {
          if (!warm) return;
          performance.mark('mm-gl-warm');
          warm.terminate();
          warm = null;
          resolve();
        };
        warm.onmessage = warm.onerror = done;
        setTimeout(done, 5000);  // a worker that never answers holds nothing up for long
      });
    } catch (err) {
      window.mmGlWarm = null;
    }
  }
  window.Module = {
    canvas: document.getElementById('canvas'),
    onNoWebGL: function() {
      say('This browser cannot draw the game (WebGL is off or missing). ' +
          'Try another browser, or turn on hardware acceleration in its settings.');
    },
    onGameOver: function() { say('See you soon!', 'Play again'); },
    onAbort: function() { say('Something went wrong. Please load the page again.', 'Reload'); },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
  };
  // Andika, cut to the letters of the game's languages, loads while the game does.
  window.mmFonts = (typeof FontFace === 'undefined' || !document.fonts) ? null :
    Promise.all([['Andika-Regular.woff2', '400'], ['Andika-Bold.woff2', '700']].map(function(f) {
      var face = new FontFace('Andika', 'url(assets/fonts/' + f[0] + ')', {weight: f[1]});
      return face.load().then(function(loaded) { document.fonts.add(loaded); }, function(err) {
        console.warn('money-machines: font ' + f[0] + " couldn't be loaded (" + err + ')');
      });
    }));
  // The browser's back button or gesture is the game's back key, and the page stays.
  history.replaceState({mm: 'base'}, '');
  history.pushState({mm: 'game'}, '');
  window.addEventListener('popstate', function() {
    if (Module._mm_web_back) Module._mm_web_back();
    history.pushState({mm: 'game'}, '');
  });
  // No pinch zoom or double-tap zoom anywhere on the page (iOS ignores user-scalable).
  document.addEventListener('gesturestart', function(e) { e.preventDefault(); });
  document.addEventListener('dblclick', function(e) { e.preventDefault(); });
  // The offline copy once the game is on screen: by then its files are in the browser's cache,
  // so keeping them costs the host a question about each rather than every file a second time.
  Module.onFirstFrame = function() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch(function(err) {
        console.warn('money-machines: no offline play (' + err + ')');
      });
  };
})();
