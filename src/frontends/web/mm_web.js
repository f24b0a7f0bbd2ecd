// The browser's side of the web front end: WebGL drawing from a texture atlas, pictures
// rasterised by the browser at their drawn size, text drawn with the canvas in Andika, sound
// through Web Audio. The saves are mm_saves.js's.
'use strict';

var LibraryMoneyMachines = {
  $MM__postset: 'MM.init();',
  $MM: {
    gl: null,
    prog: null,
    buffer: null,
    pages: [],
    entries: null,
    images: null,
    scratch: null,
    scratchCtx: null,
    resetThisFrame: false,
    contextLost: false,
    glWaits: false,  // the browser's graphics are not ready yet: the context would wait for them
    glOpen: 0,       // mm_gl_open's answer once it has one
    restores: 0,
    fontRatio: 0,  // measured at the first text
    audio: null,
    unlocked: false,  // a gesture has opened the sound once
    clips: null,
    voices: null,
    speech: null,
    warned: null,
    PAGE: 2048,
    MAX_PAGES: 4,
    PAD: 2,

    // Browsers start sound only from a gesture: the first touch, click or key opens it.
    init: function() {
      // Made here: the library's object is written out as source, where a Map would not last.
      MM.entries = new Map();  // raster key -> {page, x, y, w, h, lineHeight}
      MM.images = new Map();   // picture file -> {state, img}
      MM.clips = new Map();    // clip name -> {state, buffer, waiting}
      MM.voices = new Map();   // source id -> {node, token, sounding}
      MM.speech = {state: 0, token: 0, watch: 0};  // the device voice's last utterance
      MM.warned = new Set();
      // Once the browser's graphics are ready (the page's script asked a worker to wait for
      // them); else after this script, so that the game's code is compiling meanwhile.
      var warm = window['mmGlWarm'];
      if (warm) MM.glWaits = true;
      (warm || Promise.resolve()).then(function() {
        MM.glWaits = false;
        if (MM.glOpen) return;
        MM.startGl();
        MM.wake();
      });
      var unlock = function() {
        var fresh = !MM.audio;
        var ctx = MM.openAudio();
        if (!ctx) return;
        if (ctx.state === 'running') MM.unlocked = true;
        else if (!document.hidden) {
          var resumed = ctx.resume();
          if (resumed && resumed.then) resumed.then(function() { MM.unlocked = true; }, function() {});
        }
        if (fresh) MM.startMusic();
      };
      ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
      });
    },

    // One console line per fault, however often it is met.
    warnOnce: function(key, line) {
      if (MM.warned.has(key)) return;
      MM.warned.add(key);
      console.warn('money-machines: ' + line);
    },

    // The graphics may be ready before the game's code is: its functions exist from the start
    // but answer only once the code runs (and a game not yet running needs no waking).
    wake: function() {
      if (runtimeInitialized && Module['_mm_web_wake']) Module['_mm_web_wake']();
    },

    // The context, its program and a first atlas page, asked for as soon as the browser's
    // graphics are ready, whatever the game is doing then. The program's link is not waited
    // for here (asking whether it linked would wait); finishGl asks, before the first frame.
    startGl: function() {
      if (MM.gl) return;
      var canvas = document.getElementById('canvas');
      var gl = canvas && (canvas.getContext('webgl', {alpha: false, antialias: false,
                                                       premultipliedAlpha: true,
                                                       preserveDrawingBuffer: true}) ||
                          canvas.getContext('experimental-webgl'));
      if (!gl) return;
      MM.gl = gl;
      MM.makeProgram();
    },

    makeProgram: function() {
      var gl = MM.gl;
      var vs = 'attribute vec2 p;attribute vec2 t;attribute vec4 c;uniform vec2 s;' +
               'varying vec2 vt;varying vec4 vc;void main(){vt=t;vc=vec4(c.rgb*c.a,c.a);' +
               'gl_Position=vec4(p.x/s.x*2.0-1.0,1.0-p.y/s.y*2.0,0.0,1.0);}';
      var fs = 'precision mediump float;uniform sampler2D u;varying vec2 vt;varying vec4 vc;' +
               'void main(){gl_FragColor=texture2D(u,vt)*vc;}';
      var compile = function(type, text) {
        var sh = gl.createShader(type);
        gl.shaderSource(sh, text);
        gl.compileShader(sh);
        return sh;
      };
      var prog = gl.createProgram();
      gl.attachShader(prog, compile(gl.VERTEX_SHADER, vs));
      gl.attachShader(prog, compile(gl.FRAGMENT_SHADER, fs));
      gl.bindAttribLocation(prog, 0, 'p');
      gl.bindAttribLocation(prog, 1, 't');
      gl.bindAttribLocation(prog, 2, 'c');
      gl.linkProgram(prog);
      MM.prog = prog;
      if (!MM.pages.length) MM.newPage();
      else MM.pages.forEach(MM.pageTexture);
    },

    // The program in use, its buffer and attributes and the blending, once it has linked.
    finishGl: function() {
      var gl = MM.gl, prog = MM.prog;
      if (!prog || !gl.getProgramParameter(prog, gl.LINK_STATUS)) return false;
      MM.sizeUniform = gl.getUniformLocation(prog, 's');
      MM.buffer = gl.createBuffer();
      gl.useProgram(prog);
      gl.bindBuffer(gl.ARRAY_BUFFER, MM.buffer);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 32, 8);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 32, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.uniform1i(gl.getUniformLocation(prog, 'u'), 0);
      gl.activeTexture(gl.TEXTURE0);
      return true;
    },

    // ---- atlas
    // A page of the atlas; its texture once there is a context (until then its rasters wait
    // in canvases of their own, so the first frame's are made while the graphics get ready).
    newPage: function() {
      var page = {tex: null, shelfY: 0, shelfH: 8, x: 8, waiting: []};
      MM.pages.push(page);
      if (MM.gl) MM.pageTexture(page);
      return MM.pages.length - 1;
    },

    pageTexture: function(page) {
      var gl = MM.gl, t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, MM.PAGE, MM.PAGE, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      // A white block in every page: plain shapes then share the batch of the pictures around.
      var white = new Uint8Array(8 * 8 * 4).fill(255);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 8, 8, gl.RGBA, gl.UNSIGNED_BYTE, white);
      page.tex = t;
      var w = page.waiting;
      page.waiting = [];
      for (var i = 0; i < w.length; ++i) MM.texSub(page, w[i].x, w[i].y, w[i].canvas);
    },

    texSub: function(page, x, y, canvas) {
      var gl = MM.gl;
      gl.bindTexture(gl.TEXTURE_2D, page.tex);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
    },

    dropAll: function() {
      for (var i = 0; i < MM.pages.length; ++i)
        if (MM.pages[i].tex) MM.gl.deleteTexture(MM.pages[i].tex);
      MM.pages = [];
      MM.entries.clear();
      MM.resetThisFrame = true;
    },

    // A place for a w x h raster: shelves, left to right, top to bottom.
    place: function(w, h) {
      var P = MM.PAGE, pad = MM.PAD;
      if (w + pad > P || h + pad > P) return null;
      for (var tries = 0; tries < 2; ++tries) {
        for (var i = 0; i < MM.pages.length; ++i) {
          var pg = MM.pages[i];
          if (pg.x + w + pad > P) {
            pg.shelfY += pg.shelfH;
            pg.shelfH = 0;
            pg.x = 0;
          }
          if (pg.shelfY + h + pad > P) continue;
          if (h + pad > pg.shelfH && pg.x > 0 && pg.shelfH > 0) {
            // Too tall for this shelf: open the next one if there is room.
            if (pg.shelfY + pg.shelfH + h + pad > P) continue;
            pg.shelfY += pg.shelfH;
            pg.shelfH = 0;
            pg.x = 0;
          }
          var spot = {page: i, x: pg.x, y: pg.shelfY};
          pg.x += w + pad;
          pg.shelfH = Math.max(pg.shelfH, h + pad);
          return spot;
        }
        if (MM.pages.length < MM.MAX_PAGES) {
          MM.newPage();
          --tries;
          continue;
        }
        // Every page full: start again; what this frame still needs is drawn anew.
        MM.dropAll();
        MM.newPage();
      }
      return null;
    },

    upload: function(key, canvas, w, h, lineHeight) {
      var spot = MM.place(w, h);
      if (!spot) return null;
      var page = MM.pages[spot.page];
      if (page.tex) {
        MM.texSub(page, spot.x, spot.y, canvas);
      } else {
        // The scratch canvas is used again: its pixels are kept.
        var pixels = MM.scratchCtx.getImageData(0, 0, w, h);
        page.waiting.push({x: spot.x, y: spot.y, canvas: pixels});
      }
      var e = {page: spot.page, x: spot.x, y: spot.y, w: w, h: h, lineHeight: lineHeight || 0};
      MM.entries.set(key, e);
      return e;
    },

    // A scratch canvas of exactly w x h, cleared (a resize clears it), uploaded as it is.
    canvasFor: function(w, h) {
      if (!MM.scratch) {
        MM.scratch = document.createElement('canvas');
        // Until the graphics are ready, one the processor draws: it does not wait for them (a
        // canvas the graphics draw would), and its pixels are kept without a read-back.
        MM.scratchCtx = MM.scratch.getContext('2d', {willReadFrequently: MM.glOpen !== 1});
      }
      var c = MM.scratch;
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        MM.scratchCtx = c.getContext('2d');
      } else {
        MM.scratchCtx.setTransform(1, 0, 0, 1, 0, 0);
        MM.scratchCtx.clearRect(0, 0, w, h);
      }
      return MM.scratchCtx;
    },

    writeEntry: function(e, out) {
      var P = MM.PAGE;
      HEAPF32[(out >> 2) + 0] = e.page;
      HEAPF32[(out >> 2) + 1] = e.x / P;
      HEAPF32[(out >> 2) + 2] = e.y / P;
      HEAPF32[(out >> 2) + 3] = (e.x + e.w) / P;
      HEAPF32[(out >> 2) + 4] = (e.y + e.h) / P;
      HEAPF32[(out >> 2) + 5] = e.w;
      HEAPF32[(out >> 2) + 6] = e.h;
      HEAPF32[(out >> 2) + 7] = e.lineHeight;
    },

    // ---- pictures
    image: function(file) {
      var found = MM.images.get(file);
      if (found) return found;
      var p = {state: 0, img: null};
      MM.images.set(file, p);
      var bytes;
      try {
        bytes = FS.readFile('/assets/sprites/' + file);
      } catch (err) {
        p.state = -1;
        MM.warnOnce('pic:' + file, "picture '" + file + "' couldn't be loaded: no such file");
        return p;
      }
      var url = URL.createObjectURL(new Blob([bytes], {type: 'image/svg+xml'}));
      var img = new Image();
      img.onload = function() {
        p.state = 1;
        p.img = img;
        MM.wake();
      };
      img.onerror = function() {
        p.state = -1;
        MM.warnOnce('pic:' + file, "picture '" + file + "' couldn't be loaded: not a picture");
        MM.wake();
      };
      img.src = url;
      return p;
    },

    // A button that cannot be used: colours pulled most of the way to grey, darker and flatter,
    // as the desktop draws it.
    greyOut: function(ctx, w, h) {
      var d = ctx.getImageData(0, 0, w, h), px = d.data;
      for (var i = 0; i < px.length; i += 4) {
        var l = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
        for (var k = 0; k < 3; ++k) px[i + k] = (0.2 * px[i + k] + 0.8 * l) * 0.6 + 52;
      }
      ctx.putImageData(d, 0, 0);
    },

    // ---- text
    // Text size: the canvas gives font pixels, the game asks for line heights.
    measureFont: function() {
      var c = MM.canvasFor(8, 8);
      c.font = MM.fontFor(64, false);
      var m = c.measureText('Hg');
      var line = (m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0);
      MM.fontRatio = line > 0 ? 64 / line : 0.8;
    },

    fontFor: function(px, bold) {
      return (bold ? 'bold ' : '') + px + 'px Andika, sans-serif';
    },

    wrap: function(ctx, text, width) {
      var out = [];
      var paragraphs = text.split('\n');
      for (var p = 0; p < paragraphs.length; ++p) {
        if (!(width > 0)) {
          out.push(paragraphs[p]);
          continue;
        }
        var words = paragraphs[p].split(' '), line = '';
        for (var i = 0; i < words.length; ++i) {
          var next = line ? line + ' ' + words[i] : words[i];
          if (line && ctx.measureText(next).width > width) {
            out.push(line);
            line = words[i];
          } else {
            line = next;
          }
        }
        out.push(line);
      }
      return out;
    },

    // ---- sound
    openAudio: function() {
      if (MM.audio) return MM.audio;
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      try {
        MM.audio = new AC();
      } catch (err) {
        return null;
      }
      return MM.audio;
    },

    // What was asked to loop before sound could start (the music) starts with it; a short
    // sound from before then is over anyway.
    startMusic: function() {
      MM.voices.forEach(function(v, id) {
        var want = v.wanted;
        v.wanted = null;
        if (want && want.loop) _mm_audio_start(id, 0, 1, want.volume, want.clip);
      });
    },

    clip: function(name) {
      var found = MM.clips.get(name);
      if (found) return found;
      var c = {state: 0, buffer: null, waiting: [], name: name};
      MM.clips.set(name, c);
      var ctx = MM.openAudio();
      if (!ctx) {
        c.state = -1;
        return c;
      }
      // A name with a folder in it is a clip kept beside the sounds (the voices).
      var path = (name.indexOf('/') >= 0 ? '' : 'sounds/') + name + '.ogg';
      var fail = function(why) {
        c.state = -1;
        MM.warnOnce('snd:' + name, "sound '" + path + "' couldn't be loaded: " + why);
      };
      var decode = function(bytes) {
        var copy = bytes.slice().buffer;
        var fallback = function() {
          // Safari on iOS cannot decode Ogg Vorbis: the game's own decoder does it.
          var b = MM.decodeInWasm(ctx, bytes);
          if (!b) return fail('not a sound');
          c.buffer = b;
          c.state = 1;
          MM.startWaiting(c);
        };
        try {
          ctx.decodeAudioData(copy, function(b) {
            c.buffer = b;
            c.state = 1;
            MM.startWaiting(c);
          }, fallback);
        } catch (err) {
          fallback();
        }
      };
      var bytes = null;
      try {
        bytes = FS.readFile('/assets/' + path);
      } catch (err) {
        bytes = null;
      }
      if (bytes) {
        decode(bytes);
      } else {
        // Voices of one language come on demand, beside the page, not inside the game's data.
        fetch('assets/' + path).then(function(r) {
          if (!r.ok) throw new Error('no such file');
          return r.arrayBuffer();
        }).then(function(b) { decode(new Uint8Array(b)); }, function(err) { fail(err.message); });
      }
      // A PIN is read digit by digit, each digit right after the last: a language's digits
      // come with its first voice clip, so that none arrives after its turn.
      var folder = /^(voice\/[^/]+\/)(?!digit\.)/.exec(name);
      if (folder)
        for (var d = 0; d < 10; ++d) MM.clip(folder[1] + 'digit.' + d);
      return c;
    },

    // A voice of the page's speechSynthesis for the language that runs on the device itself
    // (localService): never one that sends the words to a server. The language's own region
    // first ("pt-BR"), else any voice of the language.
    deviceVoiceFor: function(tag) {
      var synth = window.speechSynthesis;
      if (!synth || !window.SpeechSynthesisUtterance) return null;
      var voices;
      try {
        voices = synth.getVoices() || [];
      } catch (err) {
        return null;
      }
      var want = tag.toLowerCase().replace('_', '-'), lang = want.split('-')[0], near = null;
      for (var i = 0; i < voices.length; ++i) {
        var v = voices[i];
        if (!v || v.localService !== true || !v.lang) continue;
        var l = String(v.lang).toLowerCase().replace('_', '-');
        if (l === want) return v;
        if (!near && l.split('-')[0] === lang) near = v;
      }
      return near;
    },

    speakOnDevice: function(text, tag, rate) {
      MM.cancelSpeech();
      var s = MM.speech, token = ++s.token, voice = MM.deviceVoiceFor(tag);
      var end = function(state) {
        if (s.token !== token || s.state !== 1) return;
        clearTimeout(s.watch);
        s.state = state;
      };
      if (!voice) {
        s.state = 3;
        return;
      }
      try {
        var u = new SpeechSynthesisUtterance(text);
        u.voice = voice;
        u.lang = voice.lang;
        u.rate = rate;
        u.volume = 1;
        u.onstart = function() {
          if (s.token === token) clearTimeout(s.watch);
        };
        u.onend = function() { end(2); };
        u.onerror = function() { end(3); };
        s.state = 1;
        // A device that never begins (speech blocked, the voice gone) has failed: the clips
        // say it instead.
        s.watch = setTimeout(function() { end(3); }, 3000);
        window.speechSynthesis.speak(u);
      } catch (err) {
        s.state = 3;
      }
    },

    cancelSpeech: function() {
      var s = MM.speech;
      s.token++;
      clearTimeout(s.watch);
      if (s.state === 1) {
        try {
          window.speechSynthesis.cancel();
        } catch (err) {
        }
      }
      s.state = 0;
    },

    decodeInWasm: function(ctx, bytes) {
      var n = bytes.length, src = _malloc(n);
      if (!src) return null;
      HEAPU8.set(bytes, src);
      var info = _malloc(12);
      var pcm = Module['_mm_decode_ogg'](src, n, info);
      _free(src);
      var channels = HEAP32[info >> 2], rate = HEAP32[(info >> 2) + 1],
          frames = HEAP32[(info >> 2) + 2];
      _free(info);
      if (!pcm || channels <= 0 || frames <= 0) {
        if (pcm) _free(pcm);
        return null;
      }
      var b = ctx.createBuffer(channels, frames, rate);
      for (var ch = 0; ch < channels; ++ch) {
        var data = b.getChannelData(ch);
        for (var i = 0; i < frames; ++i) data[i] = HEAP16[(pcm >> 1) + i * channels + ch] / 32768;
      }
      _free(pcm);
      return b;
    },

    startWaiting: function(c) {
      var w = c.waiting;
      c.waiting = [];
      for (var i = 0; i < w.length; ++i) w[i]();
    },

    play: function(id, c, loop, volume) {
      var ctx = MM.audio, v = MM.voices.get(id);
      if (!v || !ctx || !c.buffer) return;
      var node = ctx.createBufferSource(), gain = ctx.createGain();
      node.buffer = c.buffer;
      node.loop = !!loop;
      // The volume may have changed while the clip was decoding.
      gain.gain.value = Math.max(0, Math.min(1, v.volume !== undefined ? v.volume : volume));
      v.gain = gain;
      v.clip = c.name;
      node.connect(gain);
      gain.connect(ctx.destination);
      var token = v.token;
      node.onended = function() {
        var now = MM.voices.get(id);
        if (now && now.token === token) now.sounding = false;
      };
      v.node = node;
      node.start(0);
    },

    stopVoice: function(id) {
      var v = MM.voices.get(id);
      if (!v) return;
      v.token++;
      v.sounding = false;
      if (v.node) {
        try {
          v.node.stop();
        } catch (err) {
        }
        v.node.disconnect();
        v.node = null;
        v.gain = null;
      }
    },
  },

  // 1: the drawing is set up; 0: not yet (the page wakes the game when it can be); -1: this
  // browser cannot draw the game.
  // `wait`: the game has nothing else to do first, so it waits here for the graphics.
  mm_gl_open__deps: ['$MM'],
  mm_gl_open: function(wait) {
    if (MM.glOpen) return MM.glOpen;
    if (MM.glWaits && !wait) return 0;
    performance.mark('mm-gl-open');
    MM.startGl();  // made already, unless the page's script could not
    MM.glOpen = MM.gl && MM.finishGl() ? 1 : -1;
    if (MM.glOpen < 0) return -1;
    MM.scratch = null;  // the next is one the graphics draw
    var canvas = document.getElementById('canvas');
    // Phones and tablets take the context away in normal use (another app, the screen off, a
    // driver reset): asking to have it back, then everything the drawing needs made anew.
    canvas.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();
      MM.pages = [];
      MM.entries.clear();
      MM.contextLost = true;
    });
    canvas.addEventListener('webglcontextrestored', function() {
      MM.contextLost = false;
      MM.entries.clear();
      MM.makeProgram();
      if (!MM.finishGl()) {
        MM.warnOnce('gl', 'the drawing could not be set up again after the graphics were lost');
        return;
      }
      MM.restores++;
      Module['_mm_gl_restored']();
    });
    performance.mark('mm-gl-opened');
    return 1;
  },

  // The canvas fitted to the page at the device's pixel density; out: css w, h, pixel w, h.
  mm_fit_canvas__deps: ['$MM'],
  mm_fit_canvas: function(out) {
    var canvas = document.getElementById('canvas');
    var dpr = window.devicePixelRatio || 1;
    var cw = canvas.clientWidth || window.innerWidth, ch = canvas.clientHeight || window.innerHeight;
    var pw = Math.max(1, Math.round(cw * dpr)), ph = Math.max(1, Math.round(ch * dpr));
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
    var r = canvas.getBoundingClientRect();
    HEAPF32[(out >> 2) + 0] = cw;
    HEAPF32[(out >> 2) + 1] = ch;
    HEAPF32[(out >> 2) + 2] = pw;
    HEAPF32[(out >> 2) + 3] = ph;
    HEAPF32[(out >> 2) + 4] = r.left + window.scrollX;
    HEAPF32[(out >> 2) + 5] = r.top + window.scrollY;
  },

  // A picture the first frame shows starts loading before the drawing is set up.
  mm_picture_prefetch__deps: ['$MM'],
  mm_picture_prefetch: function(fileP) { MM.image(UTF8ToString(fileP)); },

  // 1: ready (out filled), 0: still loading, -1: cannot be drawn.
  mm_picture__deps: ['$MM'],
  mm_picture: function(fileP, w, h, disabled, out) {
    var file = UTF8ToString(fileP);
    var key = 'p' + (disabled ? 'd' : 'n') + w + 'x' + h + ':' + file;
    var e = MM.entries.get(key);
    if (e) {
      MM.writeEntry(e, out);
      return 1;
    }
    var p = MM.image(file);
    if (p.state !== 1) return p.state;
    var t0 = performance.now();
    var ctx = MM.canvasFor(w, h);
    ctx.drawImage(p.img, 0, 0, w, h);
    if (disabled) MM.greyOut(ctx, w, h);
    var t1 = performance.now();
    e = MM.upload(key, MM.scratch, w, h, 0);
    var st = Module['rasterStats'] = Module['rasterStats'] || {count: 0, drawMs: 0, uploadMs: 0};
    st.count++;
    st.drawMs += t1 - t0;
    st.uploadMs += performance.now() - t1;
    if (!e) return -1;
    MM.writeEntry(e, out);
    return 1;
  },

  mm_text__deps: ['$MM'],
  mm_text: function(textP, line, bold, wrap, align, out) {
    var text = UTF8ToString(textP);
    var key = 't' + (bold ? 'b' : 'r') + line + '/' + wrap + '/' + align + ':' + text;
    var e = MM.entries.get(key);
    if (!e) {
      if (!MM.fontRatio) MM.measureFont();
      var ctx = MM.canvasFor(8, 8);
      var px = Math.max(1, Math.round(line * MM.fontRatio));
      ctx.font = MM.fontFor(px, bold);
      var lines = MM.wrap(ctx, text, wrap);
      var w = 1;
      for (var i = 0; i < lines.length; ++i)
        w = Math.max(w, Math.ceil(ctx.measureText(lines[i]).width));
      if (wrap > 0) w = Math.min(w, Math.ceil(wrap));
      var h = Math.max(1, lines.length * line);
      ctx = MM.canvasFor(w, h);
      ctx.font = MM.fontFor(px, bold);
      ctx.fillStyle = '#fff';
      // Each line as the desktop sets it: the font's ascent from the top of its line box.
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
      var m = ctx.measureText('Hg');
      var ascent = m.fontBoundingBoxAscent || px * 0.8, descent = m.fontBoundingBoxDescent || 0;
      var lead = (line - ascent - descent) / 2;
      var x = align === 0 ? 0 : align === 2 ? w : w / 2;
      for (var j = 0; j < lines.length; ++j) ctx.fillText(lines[j], x, j * line + lead + ascent);
      e = MM.upload(key, MM.scratch, w, h, line);
      if (!e) return -1;
    }
    MM.writeEntry(e, out);
    return 1;
  },

  // Whether a raster made this frame pushed out others (the frame must be drawn again).
  mm_atlas_reset__deps: ['$MM'],
  mm_atlas_reset: function() {
    var r = MM.resetThisFrame;
    MM.resetThisFrame = false;
    return r ? 1 : 0;
  },

  // Vertices of 8 floats (x, y, u, v, r, g, b, a); batches of (page, vertex count).
  mm_draw__deps: ['$MM'],
  mm_draw: function(verts, count, batches, nBatches, w, h, area) {
    var gl = MM.gl;
    if (MM.contextLost || MM.glOpen !== 1) return;  // the first frame's rasters made early
    gl.viewport(0, 0, w, h);
    // The canvas keeps its last frame: only the part that changed is drawn again.
    var aw = HEAP32[(area >> 2) + 2], ah = HEAP32[(area >> 2) + 3];
    if (aw > 0 && ah > 0) {
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(HEAP32[area >> 2], h - HEAP32[(area >> 2) + 1] - ah, aw, ah);
    } else {
      gl.disable(gl.SCISSOR_TEST);
    }
    gl.clearColor(1, 1, 1, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.useProgram(MM.prog);
    gl.uniform2f(MM.sizeUniform, w, h);
    gl.bindBuffer(gl.ARRAY_BUFFER, MM.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(verts >> 2, (verts >> 2) + count * 8),
                  gl.STREAM_DRAW);
    var first = 0;
    for (var i = 0; i < nBatches; ++i) {
      var page = HEAP32[(batches >> 2) + i * 2], n = HEAP32[(batches >> 2) + i * 2 + 1];
      if (MM.pages[page]) {
        gl.bindTexture(gl.TEXTURE_2D, MM.pages[page].tex);
        gl.drawArrays(gl.TRIANGLES, first, n);
      }
      first += n;
    }
  },

  mm_audio_start__deps: ['$MM'],
  mm_audio_start: function(id, clipP, loop, volume, clipName) {
    MM.stopVoice(id);
    var v = MM.voices.get(id);
    if (!v) {
      v = {node: null, token: 0, sounding: false, wanted: null};
      MM.voices.set(id, v);
    }
    var name = clipName || UTF8ToString(clipP);
    v.volume = volume;
    // No sound before the first touch (the browser's rule): the context is made only then.
    if (!MM.audio) {
      v.wanted = {clip: name, loop: loop, volume: volume};
      v.sounding = !!loop;
      return;
    }
    var c = MM.clip(name);
    if (c.state < 0) return;
    v.sounding = true;
    var token = v.token;
    if (c.state === 1) return MM.play(id, c, loop, volume);
    c.waiting.push(function() {
      var now = MM.voices.get(id);
      if (now && now.token === token) MM.play(id, c, loop, volume);
    });
  },

  mm_audio_stop__deps: ['$MM'],
  mm_audio_stop: function(id) {
    MM.stopVoice(id);
    var v = MM.voices.get(id);
    if (v) v.wanted = null;
  },

  // The volume of a source changed (a grown-up's slider, the music under the voice): at once
  // for what is sounding, and for what still waits for the first touch or its decoding.
  mm_audio_volume__deps: ['$MM'],
  mm_audio_volume: function(id, volume) {
    var v = MM.voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.wanted) v.wanted.volume = volume;
    if (v.gain) v.gain.gain.value = Math.max(0, Math.min(1, volume));
  },

  mm_audio_forget__deps: ['$MM'],
  mm_audio_forget: function(id) {
    MM.stopVoice(id);
    MM.voices.delete(id);
  },

  mm_audio_sounding__deps: ['$MM'],
  mm_audio_sounding: function(id) {
    var v = MM.voices.get(id);
    return v && v.sounding ? 1 : 0;
  },

  mm_audio_unlocked__deps: ['$MM'],
  mm_audio_unlocked: function() {
    return MM.audio && (MM.audio.state === 'running' || MM.unlocked) ? 1 : 0;
  },

  // Hidden tab: the music and every sound wait where they are.
  mm_audio_pause__deps: ['$MM'],
  mm_audio_pause: function(paused) {
    if (!MM.audio) return;
    if (paused) MM.audio.suspend();
    else MM.audio.resume();
  },

  // Counted for the page's tests and figures: frames drawn, and when the first whole one was.
  mm_frame_drawn: function(complete) {
    Module['framesDrawn']++;
    if (complete && !Module['firstFrameAt']) {
      Module['firstFrameAt'] = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  mm_no_webgl: function() {
    if (Module['onNoWebGL']) Module['onNoWebGL']();
  },

  mm_game_ready: function() {
    Module['gameReady']();
  },

  // The browser's languages, most wanted first, comma-separated; a ?lang= in the address first.
  mm_locales: function(out, size) {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages.slice()
                                                                   : [navigator.language || 'en'];
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked && /^[A-Za-z-]{2,12}$/.test(asked)) list.unshift(asked);
    stringToUTF8(list.join(','), out, size);
  },

  mm_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches
        ? 1 : 0;
  },

  // The device's own voice (speechSynthesis), for the game's voice player.
  mm_speech_has__deps: ['$MM'],
  mm_speech_has: function(tagP) { return MM.deviceVoiceFor(UTF8ToString(tagP)) ? 1 : 0; },

  mm_speech_speak__deps: ['$MM'],
  mm_speech_speak: function(textP, tagP, rate) {
    MM.speakOnDevice(UTF8ToString(textP), UTF8ToString(tagP), rate);
  },

  mm_speech_cancel__deps: ['$MM'],
  mm_speech_cancel: function() { MM.cancelSpeech(); },

  mm_speech_state__deps: ['$MM'],
  mm_speech_state: function() { return MM.speech ? MM.speech.state : 0; },

  // A browser has no app store of its own to hand a store link to: the store's page for the
  // same app opens instead. Any other link opens as the game asked.
  mm_open_url: function(urlP) {
    var url = UTF8ToString(urlP);
    var app = /^market:\/\/details\?id=([A-Za-z0-9._]+)$/.exec(url);
    if (app) url = 'https://play.google.com/store/apps/details?id=' + app[1];
    window.open(url, '_blank', 'noopener');
  },

  mm_game_over: function() {
    if (Module['onGameOver']) Module['onGameOver']();
  },
};

autoAddDeps(LibraryMoneyMachines, '$MM');
mergeInto(LibraryManager.library, LibraryMoneyMachines);
