// The saves in the browser: the settings text as one record of an IndexedDB database of the
// game's own. Every tab of the game on a profile writes it (a home-screen app and a browser
// tab are two tabs), so each write is one readwrite transaction that reads what is stored,
// merges this tab's changes into it in the game's own code, by the desktop's rules, and puts
// the result back. The browser runs readwrite transactions on one store one at a time, across
// tabs too: that is the lock, and unlike a Web Lock it is taken without waiting for a later
// task, so the transaction starts in the frame of the change. A BroadcastChannel tells the
// other tabs, which merge the new record into what they show.
//
// That transaction's read is answered on the page's thread, often only after the rest of a
// busy frame. So each change is also kept at once, before any merge: what this tab has not yet
// seen committed goes to a record of its own (another database, so no write of the record
// waits for it), written by a worker that is never busy. A tab killed before its merge leaves
// that record behind; the next start merges it in and then removes it.
'use strict';

var LibraryMoneyMachinesSaves = {
  $MMSaves__deps: ['$stringToNewUTF8', 'free'],
  $MMSaves__postset: 'MMSaves.begin();',
  $MMSaves: {
    opening: null,  // the first open: {done, err, text, then}
    db: null,
    next: 1,
    running: 0,
    retryTimer: 0,
    saidFailure: false,
    channel: null,
    // Change to committed save, in milliseconds, of the writes so far (the tests read it):
    // the tab's own record of its changes, and the merge into the game's record.
    windows: [],
    mergeWindows: [],
    worker: null,
    journalsPending: 0,
    journalKept: false,  // the last record of this tab's changes is committed
    lastJournal: '',
    tabKey: '',
    journalDb: null,
    recovered: [],  // {key, text}: records of tabs that did not live to merge them
    started: false,  // the game runs and has merged those records in
    behind: false,   // another tab wrote before that: merge its record at once
    toForget: [],   // merged, to remove once a write has committed them
    JOURNAL_DB: 'money-machines-journal',
    JOURNAL: 'journal',
    DB: 'money-machines',
    STORE: 'saves',
    KEY: 'settings.json',
    RETRY_MS: 1000,

    // The database opens as the game's script runs, while its code still compiles; the game
    // takes what was found before it starts (pre.js).
    begin: function() {
      if (MMSaves.opening || typeof indexedDB === 'undefined' || !indexedDB) return;
      var o = MMSaves.opening = {done: false, err: null, text: null, then: null};
      MMSaves.open(function(err, text) {
        performance.mark('mm-saves');
        o.done = true;
        o.err = err;
        o.text = text;
        if (o.then) o.then(err, text);
      });
    },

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
          MMSaves.openJournal(function() {
            if (typeof get.result === 'string') return done(null, get.result);
            MMSaves.fromFolderCopy(function(text) { done(null, text); });
          });
        };
      };
    },

    // The records of changes left by tabs that were killed (or by tabs open now), and the
    // worker that keeps this tab's. Without them the game saves as before, only later.
    openJournal: function(done) {
      MMSaves.tabKey = 'tab:' + Date.now().toString(36) + ':' + Math.random().toString(36).slice(2);
      var req;
      try {
        req = indexedDB.open(MMSaves.JOURNAL_DB, 1);
      } catch (err) {
        return done();
      }
      req.onupgradeneeded = function() { req.result.createObjectStore(MMSaves.JOURNAL); };
      req.onerror = function() { done(); };
      req.onblocked = function() { done(); };
      req.onsuccess = function() {
        var db = req.result;
        db.onversionchange = function() { db.close(); };
        MMSaves.journalDb = db;
        var store = db.transaction(MMSaves.JOURNAL, 'readonly').objectStore(MMSaves.JOURNAL);
        var keys = store.getAllKeys(), texts = store.getAll();
        texts.onsuccess = function() {
          for (var i = 0; i < texts.result.length; ++i)
            if (typeof texts.result[i] === 'string')
              MMSaves.recovered.push({key: keys.result[i], text: texts.result[i]});
          MMSaves.startWorker();
          done();
        };
        texts.onerror = function() {
          MMSaves.startWorker();
          done();
        };
      };
    },

    startWorker: function() {
      if (typeof Worker === 'undefined') return;
      try {
        MMSaves.worker = new Worker('saves-worker.js');
      } catch (err) {
        MMSaves.worker = null;
        return;
      }
      MMSaves.worker.onmessage = function(e) {
        var m = e.data;
        if (m.ready !== undefined) return;
        if (--MMSaves.journalsPending === 0) MMSaves.journalKept = m.ok;
        if (m.ok && m.at !== null) MMSaves.windows.push(m.done - m.at);
      };
      MMSaves.worker.onerror = function() {
        MMSaves.worker = null;
        MMSaves.journalsPending = 0;
        MMSaves.journalKept = false;
      };
    },

    // This tab's changes not yet seen committed, kept at once. `changedAt`: when the change
    // was made (null when the record only follows a commit).
    journal: function(changedAt) {
      if (!MMSaves.worker) return;
      var text = UTF8ToString(Module['_mm_saves_unstored']());
      if (text === MMSaves.lastJournal && changedAt === null) return;
      MMSaves.lastJournal = text;
      ++MMSaves.journalsPending;
      MMSaves.worker.postMessage({key: MMSaves.tabKey, text: text,
                                  at: changedAt === null ? null : performance.timeOrigin + changedAt});
    },

    // Records of other tabs once their changes are in the game's record (not one that its
    // tab has written again since).
    forget: function(list) {
      if (!list.length || !MMSaves.journalDb) return;
      var t;
      try {
        t = MMSaves.journalDb.transaction(MMSaves.JOURNAL, 'readwrite');
      } catch (err) {
        return;
      }
      var store = t.objectStore(MMSaves.JOURNAL);
      list.forEach(function(r) {
        var get = store.get(r.key);
        get.onsuccess = function() {
          if (get.result === r.text) store.delete(r.key);
        };
      });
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
      if (!MMSaves.started) {
        // Another tab wrote before this one's game began: it merges once the game runs.
        MMSaves.behind = true;
        return;
      }
      if (MMSaves.retryTimer) {
        clearTimeout(MMSaves.retryTimer);
        MMSaves.retryTimer = 0;
      }
      var id = MMSaves.next++, t;
      try {
        // Strict, as the tab's own record: that record is emptied once this commits, so a
        // merge that a phone losing power could undo would lose the changes with it.
        t = MMSaves.db.transaction(MMSaves.STORE, 'readwrite', {durability: 'strict'});
      } catch (err) {
        return MMSaves.failed(err);
      }
      ++MMSaves.running;
      var store = t.objectStore(MMSaves.STORE), put = false;
      var recovering = MMSaves.recovered.splice(0);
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
        if (changedAt !== null) MMSaves.mergeWindows.push(performance.now() - changedAt);
        MMSaves.journal(null);
        MMSaves.forget(MMSaves.toForget.splice(0).concat(recovering));
        if (MMSaves.saidFailure) {
          MMSaves.saidFailure = false;
          MMSaves.tell('');
          console.warn('money-machines: progress is kept again');
        }
        if (put && MMSaves.channel) MMSaves.channel.postMessage('saved');
      };
      var fail = function() {
        --MMSaves.running;
        Module['_mm_saves_done'](id, 0);
        MMSaves.toForget = MMSaves.toForget.concat(recovering);
        MMSaves.failed(t.error || new Error('the write was refused'));
      };
      t.onabort = fail;
      t.onerror = function(e) { e.preventDefault(); };
    },

    // The game's line for the grown-ups: why the progress is not kept now.
    tell: function(why) {
      var p = stringToNewUTF8(why);
      Module['_mm_saves_trouble'](p);
      _free(p);
    },

    // A refused write (storage full, say) keeps the changes in the game and tries again.
    failed: function(err) {
      if (!MMSaves.saidFailure) {
        console.warn('money-machines: progress could not be saved (' + err + '); ' +
                     'keeping it and trying again');
        MMSaves.tell('progress could not be saved (' + err + ')');
      }
      MMSaves.saidFailure = true;
      if (!MMSaves.retryTimer)
        MMSaves.retryTimer = setTimeout(function() {
          MMSaves.retryTimer = 0;
          MMSaves.write(performance.now());
        }, MMSaves.RETRY_MS);
    },
  },

  // Called by the game before its first scene: what killed tabs left unmerged is part of what
  // it shows from the start. Their records go once the next write has committed it.
  mm_saves_recover_left__deps: ['$MMSaves', '$stringToNewUTF8', 'free'],
  mm_saves_recover_left: function() {
    MMSaves.recovered.forEach(function(r) {
      var q = stringToNewUTF8(r.text);
      Module['_mm_saves_recover'](q);
      _free(q);
    });
    MMSaves.started = true;
  },

  mm_saves_problem: function(out, size) {
    stringToUTF8(String(Module['savesProblem'] || ''), out, size);
  },

  // Told by the game after each write of its settings file.
  mm_sync_saves__deps: ['$MMSaves'],
  mm_sync_saves: function() {
    if (!Module['savesPersistent']) return;
    var now = performance.now();
    MMSaves.journal(now);
    MMSaves.write(now);
  },
};

mergeInto(LibraryManager.library, LibraryMoneyMachinesSaves);
