// Runs inside the game's module before it starts: the saves come back from IndexedDB first
// (mm_saves.js, opened while the code compiled), then the game opens; the page's script
// protocol and counters are set up here.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  performance.mark('mm-prerun');
  FS.mkdir('/save');
  Module['savesPersistent'] = false;
  Module['savesProblem'] = '';
  var unavailable = function(why) {
    Module['savesProblem'] = String(why);
    console.warn('money-machines: progress cannot be kept on this device (' + why + '); ' +
                 'playing on without saving');
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    unavailable('no IndexedDB');
    return;
  }
  var opened = function(err, text) {
    if (err) {
      unavailable(err);
    } else {
      Module['savesPersistent'] = true;
      if (typeof text === 'string') FS.writeFile('/save/settings.json', text);
    }
  };
  MMSaves.begin();  // begun as the script ran, unless it could not be then
  var o = MMSaves.opening;
  if (o.done) {
    opened(o.err, o.text);
  } else {
    addRunDependency('saves');
    o.then = function(err, text) {
      opened(err, text);
      removeRunDependency('saves');
    };
  }
  // Without this a browser may clear the progress of a site not visited for a while.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
});

// The shipped Andika (the page starts loading it at once) before the first word.
Module['preRun'].push(function() {
  if (!window['mmFonts']) return;
  addRunDependency('fonts');
  window['mmFonts'].then(function() { removeRunDependency('fonts'); });
});

Module['framesDrawn'] = 0;
Module['gameReady'] = function() {
  performance.mark('mm-ready');
  var api = window['moneyMachines'] = window['moneyMachines'] || {};
  // One script command (as in the script mode), answered with its JSON lines.
  // The line goes through the stack, which a few megabytes would overrun: the game's own
  // bound is checked here first, with the game's own answer.
  var maxLine = 4096;
  api['command'] = function(line) {
    line = String(line);
    if (line.length > maxLine)
      return {error: 'a command line holds at most ' + maxLine + ' characters'};
    var text = Module['ccall']('mm_web_command', 'string', ['string'], [line]);
    var out = text.split('\n').filter(function(l) { return l.length > 0; }).map(JSON.parse);
    return out.length === 1 ? out[0] : out;
  };
  api['framesDrawn'] = function() { return Module['framesDrawn']; };
  api['savesPersistent'] = function() { return !!Module['savesPersistent']; };
  // Whether a save is still on its way to IndexedDB.
  api['savesPending'] = function() {
    return MMSaves.running > 0 || MMSaves.retryTimer !== 0 || MMSaves.journalsPending > 0 ||
           MMSaves.recovered.length > 0;
  };
  // Why progress is not kept here (empty when it is), and the change-to-commit time of each
  // write since the last call: of the tab's own record of its changes, and of their merge
  // into the game's record.
  api['savesProblem'] = function() { return Module['savesProblem']; };
  api['saveWindows'] = function() { return MMSaves.windows.splice(0); };
  api['mergeWindows'] = function() { return MMSaves.mergeWindows.splice(0); };
  // Whether every change so far is in the tab's own record (a kill now loses none of them).
  api['changesKept'] = function() {
    var merged = !MMSaves.running && !MMSaves.retryTimer && !MMSaves.recovered.length;
    return !!Module['savesPersistent'] && MMSaves.journalsPending === 0 &&
           ((MMSaves.worker && MMSaves.journalKept) || merged);
  };
  // Benchmarks: what frames cost since the last call, and drawing every frame to measure it.
  api['frameStats'] = function() {
    var out = _malloc(40);
    Module['_mm_web_frame_stats'](out);
    var f = HEAPF64.subarray(out >> 3, (out >> 3) + 5);
    var s = {frames: f[0], drawn: f[1], stepMs: f[2], drawMs: f[3], maxMs: f[4]};
    _free(out);
    return s;
  };
  api['redrawEveryFrame'] = function(on) { Module['_mm_web_redraw_always'](on ? 1 : 0); };
  // Sound: whether it has started (after the first touch), how many sources sound now, and
  // which clips at what volume.
  api['audioState'] = function() {
    var playing = [];
    MM.voices.forEach(function(v) {
      if (v.sounding && v.node) playing.push({clip: v.clip, volume: v.gain.gain.value});
    });
    return {context: MM.audio ? MM.audio.state : 'none', sounding: playing.length,
            clips: MM.clips.size, playing: playing};
  };
  // What killed tabs left unmerged goes into the game's record now, and what other tabs
  // wrote while this one started comes in.
  if (MMSaves.recovered.length || MMSaves.behind) MMSaves.write(null);
  api['ready'] = true;
  if (Module['onGameReady']) Module['onGameReady']();
};
