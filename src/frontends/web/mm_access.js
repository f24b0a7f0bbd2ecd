// The page's copy of the canvas for a screen reader: a real button for each object the game's
// focus reaches, named in the game's language and laid over where the object is drawn, the
// words shown beside them as text (a question, an amount, a setting's name), and a live line
// that says what the game's voice says. The buttons take no pointer: a finger or a
// mouse still reaches the canvas beneath, and a screen reader presses them by their names.
'use strict';

var LibraryMoneyMachinesAccess = {
  $MMA: {
    root: null,
    live: null,
    buttons: null,  // object serial -> button, or the paragraph of words shown
    order: [],      // the serials in reading order, as the page holds them
    said: '',
    focus: 0,
    keyAt: -1,      // when Enter or Space last reached the game itself

    make: function() {
      MMA.buttons = new Map();
      var root = MMA.root = document.createElement('div');
      // Its look is page.css's (#mm-mirror): the page's policy allows no inline style.
      root.id = 'mm-mirror';
      var live = MMA.live = document.createElement('div');
      live.setAttribute('aria-live', 'polite');
      live.setAttribute('role', 'status');
      root.appendChild(live);
      document.body.appendChild(root);
      window.addEventListener('keydown', function(e) {
        if (e.key === 'Enter' || e.key === ' ') MMA.keyAt = performance.now();
      }, {capture: true, passive: true});
    },

    button: function(id) {
      var b = document.createElement('button');
      b.type = 'button';
      b.dataset.mm = String(id);
      b.addEventListener('click', function() {
        // Enter or Space on a focused button already reached the game as a key.
        if (performance.now() - MMA.keyAt < 100) return;
        Module['_mm_mirror_event'](id, 1);
      });
      b.addEventListener('focus', function() {
        if (MMA.focus !== id) Module['_mm_mirror_event'](id, 0);
      });
      return b;
    },

    words: function() {
      var p = document.createElement('p');
      p.dataset.words = '1';
      return p;
    },
  },

  mm_mirror__deps: ['$MMA'],
  mm_mirror: function(textP) {
    var m = JSON.parse(UTF8ToString(textP));
    if (!MMA.root) MMA.make();
    if (m.lang && document.documentElement.lang !== m.lang) document.documentElement.lang = m.lang;
    var seen = new Set();
    var order = m.items.map(function(it) {
      seen.add(it.id);
      var b = MMA.buttons.get(it.id);
      if (b && !!b.dataset.words !== !!it.words) {
        b.remove();
        b = null;
      }
      if (!b) {
        b = it.words ? MMA.words() : MMA.button(it.id);
        MMA.buttons.set(it.id, b);
      }
      if (b.textContent !== it.name) b.textContent = it.name;
      b.style.left = it.x + 'px';
      b.style.top = it.y + 'px';
      b.style.width = it.w + 'px';
      b.style.height = it.h + 'px';
      return it.id;
    });
    MMA.buttons.forEach(function(b, id) {
      if (seen.has(id)) return;
      b.remove();
      MMA.buttons.delete(id);
    });
    // Moving a node takes its focus away: the buttons are put in order only when it changed.
    if (order.join(',') !== MMA.order.join(',')) {
      order.forEach(function(id) { MMA.root.appendChild(MMA.buttons.get(id)); });
      MMA.order = order;
    }
    if (m.say !== MMA.said) {
      MMA.said = m.say;
      MMA.live.textContent = m.say;
    }
    // The keys moved the game's focus: the screen reader's follows, so it says where it is.
    if (m.focus !== MMA.focus) {
      MMA.focus = m.focus;
      var active = document.activeElement;
      var b = MMA.buttons.get(m.focus);
      var ours = !active || active === document.body || active.tagName === 'CANVAS' ||
          (active.dataset && active.dataset.mm);
      if (b && ours && document.activeElement !== b) b.focus({preventScroll: true});
    }
  },
};

autoAddDeps(LibraryMoneyMachinesAccess, '$MMA');
mergeInto(LibraryManager.library, LibraryMoneyMachinesAccess);
