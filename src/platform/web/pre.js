// Runs inside the game's module before it starts: the saves folder comes back from IndexedDB
// first, then the game opens; the page's script protocol and counters are set up here.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  performance.mark('mm-prerun');
  FS.mkdir('/save');
  Module['savesPersistent'] = false;
  var unavailable = function(why) {
    console.warn('money-machines: progress cannot be kept on this device (' + why + '); ' +
                 'playing on without saving');
  };
  if (typeof indexedDB === 'undefined' || typeof IDBFS === 'undefined') {
    unavailable('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (err) {
    unavailable(err);
    return;
  }
  addRunDependency('saves');
  FS.syncfs(true, function(err) {
    performance.mark('mm-saves');
    if (err) unavailable(err);
    else Module['savesPersistent'] = true;
    removeRunDependency('saves');
  });
  // Without this a browser may clear the progress of a site not visited for a while.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
});

// The shipped Andika, cut to the letters the game's languages use, before the first word.
Module['preRun'].push(function() {
  if (typeof FontFace === 'undefined' || !document.fonts) return;
  addRunDependency('fonts');
  var faces = [['Andika-Regular.woff2', '400'], ['Andika-Bold.woff2', '700']].map(function(f) {
    var face = new FontFace('Andika', 'url(assets/fonts/' + f[0] + ')', {weight: f[1]});
    return face.load().then(function(loaded) { document.fonts.add(loaded); }, function(err) {
      console.warn('money-machines: font ' + f[0] + " couldn't be loaded (" + err + ')');
    });
  });
  Promise.all(faces).then(function() { removeRunDependency('fonts'); });
});

Module['framesDrawn'] = 0;
Module['gameReady'] = function() {
  performance.mark('mm-ready');
  var api = window['moneyMachines'] = window['moneyMachines'] || {};
  // One script command (as in the script mode), answered with its JSON lines.
  api['command'] = function(line) {
    var text = Module['ccall']('mm_web_command', 'string', ['string'], [String(line)]);
    var out = text.split('\n').filter(function(l) { return l.length > 0; }).map(JSON.parse);
    return out.length === 1 ? out[0] : out;
  };
  api['framesDrawn'] = function() { return Module['framesDrawn']; };
  api['savesPersistent'] = function() { return !!Module['savesPersistent']; };
  // Whether a save is still on its way to IndexedDB.
  api['savesPending'] = function() {
    var s = Module['saves'];
    return !!(s && (s.running || s.again));
  };
  api['ready'] = true;
  if (Module['onGameReady']) Module['onGameReady']();
};
