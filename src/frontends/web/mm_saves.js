// The saves in the browser: the settings text as one record of an IndexedDB database of the
// game's own. Every tab of the game on a profile writes it (a home-screen app and a browser
// tab are two tabs), so each write is one readwrite transaction that reads what is stored,
// merges this tab's changes into it in the game's own code, by the desktop's rules, and puts
// the result back. The browser runs readwrite transactions on one store one at a time, across
// tabs too: that is the lock, and unlike a Web Lock it is taken without waiting for a later
// task, so the transaction starts in the frame of the change. A BroadcastChannel tells the
// other tabs, which merge the new record into what they show.
'use strict';

var LibraryMoneyMachinesSaves = {
  $MMSaves__deps: ['$stringToNewUTF8', 'free'],
  $MMSaves: {
    db: null,
    next: 1,
    running: 0,
    retryTimer: 0,
    saidFailure: false,
    channel: null,
    // Change to committed save, in milliseconds, of the writes so far (the tests read it).
    windows: [],
    DB: 'money-machines',
    STORE: 'saves',
    KEY: 'settings.json',
    RETRY_MS: 1000,

    // Opens the database and hands `done(error, text)` the stored settings (null: none yet).
    open: function(done) {
      var req;
      try {
        req = indexedDB.open(MMSaves.DB, 1);
      } catch (err) {
        return done(err);
      }
      req.onupgradeneeded = function() { req.result.createObjectStore(MMSaves.STORE); };
      req.onerror = function() { done(req.error || new Error('IndexedDB refused')); };
      req.onblocked = function() { done(new Error('IndexedDB is blocked')); };
      req.onsuccess = function() {
        var db = req.result;
        db.onversionchange = function() { db.close(); };
        var t = db.transaction(MMSaves.STORE, 'readonly');
        var get = t.objectStore(MMSaves.STORE).get(MMSaves.KEY);
        t.onerror = function() { done(t.error); };
        t.oncomplete = function() {
          MMSaves.db = db;
          MMSaves.listen();
          if (typeof get.result === 'string') return done(null, get.result);
          MMSaves.fromFolderCopy(function(text) { done(null, text); });
        };
      };
    },

    // Earlier versions kept the whole saves folder in IndexedDB ('/save', one record a file):
    // a player's progress from then is read once, never written there again.
    fromFolderCopy: function(done) {
      var req;
      try {
        req = indexedDB.open('/save');
      } catch (err) {
        return done(null);
      }
      var fresh = false;
      req.onupgradeneeded = function() {
        fresh = true;
        req.transaction.abort();  // there was none: make none
      };
      req.onerror = function() { done(null); };
      req.onsuccess = function() {
        var db = req.result;
        if (fresh || !db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return done(null);
        }
        var get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA')
            .get('/save/settings.json');
        get.onerror = function() {
          db.close();
          done(null);
        };
        get.onsuccess = function() {
          db.close();
          var c = get.result && get.result.contents;
          done(c ? new TextDecoder().decode(c) : null);
        };
      };
    },

    listen: function() {
      if (typeof BroadcastChannel === 'undefined') return;
      MMSaves.channel = new BroadcastChannel('money-machines-saves');
      MMSaves.channel.onmessage = function() { MMSaves.write(null); };
      // An ordinary close: whatever waits for a retry goes now.
      var flush = function() {
        if (MMSaves.retryTimer) MMSaves.write(null);
      };
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') flush();
      });
      window.addEventListener('pagehide', flush);
    },

    // One write: read, merge, put back, in one transaction. `changedAt` is when the change
    // was made (null for a merge that another tab's write asked for).
    write: function(changedAt) {
      if (!MMSaves.db) return;
      if (MMSaves.retryTimer) {
        clearTimeout(MMSaves.retryTimer);
        MMSaves.retryTimer = 0;
      }
      var id = MMSaves.next++, t;
      try {
        t = MMSaves.db.transaction(MMSaves.STORE, 'readwrite', {durability: 'relaxed'});
      } catch (err) {
        return MMSaves.failed(err);
      }
      ++MMSaves.running;
      var store = t.objectStore(MMSaves.STORE), put = false;
      var get = store.get(MMSaves.KEY);
      get.onsuccess = function() {
        var stored = typeof get.result === 'string' ? get.result : '';
        // Up to a megabyte: through the heap, not the stack.
        var p = stringToNewUTF8(stored);
        var merged = UTF8ToString(Module['_mm_saves_merge'](p, id));
        _free(p);
        if (merged && merged !== stored) {
          store.put(merged, MMSaves.KEY);
          put = true;
        }
        // Nothing more to ask: commit without waiting for the put's own event.
        if (t.commit) t.commit();
      };
      t.oncomplete = function() {
        --MMSaves.running;
        Module['_mm_saves_done'](id, 1);
        if (changedAt !== null) MMSaves.windows.push(performance.now() - changedAt);
        if (MMSaves.saidFailure) {
          MMSaves.saidFailure = false;
          console.warn('money-machines: progress is kept again');
        }
        if (put && MMSaves.channel) MMSaves.channel.postMessage('saved');
      };
      var fail = function() {
        --MMSaves.running;
        Module['_mm_saves_done'](id, 0);
        MMSaves.failed(t.error || new Error('the write was refused'));
      };
      t.onabort = fail;
      t.onerror = function(e) { e.preventDefault(); };
    },

    // A refused write (storage full, say) keeps the changes in the game and tries again.
    failed: function(err) {
      if (!MMSaves.saidFailure)
        console.warn('money-machines: progress could not be saved (' + err + '); ' +
                     'keeping it and trying again');
      MMSaves.saidFailure = true;
      if (!MMSaves.retryTimer)
        MMSaves.retryTimer = setTimeout(function() {
          MMSaves.retryTimer = 0;
          MMSaves.write(performance.now());
        }, MMSaves.RETRY_MS);
    },
  },

  // Told by the game after each write of its settings file.
  mm_sync_saves__deps: ['$MMSaves'],
  mm_sync_saves: function() {
    if (Module['savesPersistent']) MMSaves.write(performance.now());
  },
};

mergeInto(LibraryManager.library, LibraryMoneyMachinesSaves);
