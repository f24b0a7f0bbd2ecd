// Keeps each tab's changes that its save has not yet merged into the game's record, as soon as
// they are made (mm_saves.js). Off the page's thread, which is often busy for the rest of a
// frame: here the write starts and commits at once, and its completion is seen at once.
// Messages: {key, text, at} puts `text` under `key` (an empty text removes it); each is
// answered with {at, done}, both on the clock of performance.timeOrigin + now. Strict: the
// record is on the disk when the write completes (a phone that dies keeps it too); relaxed
// halved the time here but lost a record in the kill loop.
'use strict';
const DB = 'money-machines-journal';
const STORE = 'journal';
let db = null, failed = false;
const waiting = [];

function keep({key, text, at}) {
  const done = (ok) => postMessage({at, ok, done: performance.timeOrigin + performance.now()});
  if (failed) return done(false);
  let t;
  try {
    t = db.transaction(STORE, 'readwrite', {durability: 'strict'});
    const store = t.objectStore(STORE);
    if (text) store.put(text, key);
    else store.delete(key);
    if (t.commit) t.commit();
  } catch (err) {
    return done(false);
  }
  t.oncomplete = () => done(true);
  t.onabort = () => done(false);
  t.onerror = (e) => e.preventDefault();
}

onmessage = (e) => {
  if (db) keep(e.data);
  else waiting.push(e.data);
};

const req = indexedDB.open(DB, 1);
req.onupgradeneeded = () => req.result.createObjectStore(STORE);
req.onsuccess = () => {
  db = req.result;
  db.onversionchange = () => db.close();
  postMessage({ready: true});
  for (const m of waiting.splice(0)) keep(m);
};
req.onerror = () => {
  failed = true;
  postMessage({ready: false, error: String(req.error)});
  for (const m of waiting.splice(0)) keep(m);
};
