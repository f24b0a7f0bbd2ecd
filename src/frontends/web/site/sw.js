// Keeps the game's files on the device, so that the installed game starts with no network.
// scripts/web fills in the file list and a version from their contents.
//
// The voices are not in that list (only the chosen language's are ever fetched, as they are
// first heard). Those heard go into a cache of their own that outlives every version, so a
// child who heard them online hears them offline, after an update too; each is asked for
// again in the background when played, so a clip replaced on the host arrives without a new
// version of the game.
//
// A new version never takes over a page that runs the game (no skipWaiting): it waits until
// every page of the old one has closed, so one run never mixes the files of two versions.
'use strict';
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'money-machines-' + VERSION;
const VOICES = 'money-machines-voices';

const isVoice = (url) => url.origin === self.location.origin &&
  url.pathname.includes('/assets/voice/');

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)));
});

// The old versions' files go; voices that an earlier version kept among its own files move to
// the voices' cache first.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const voices = await caches.open(VOICES);
    for (const key of await caches.keys()) {
      if (!key.startsWith('money-machines-') || key === CACHE || key === VOICES) continue;
      const old = await caches.open(key);
      for (const request of await old.keys()) {
        if (!isVoice(new URL(request.url)) || await voices.match(request)) continue;
        const response = await old.match(request);
        if (response) await voices.put(request, response);
      }
      await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

// Asks the host for a voice, revalidating whatever the browser holds; keeps a good answer.
function fetchVoice(request, voices) {
  return fetch(request, {cache: 'no-cache'}).then((response) => {
    if (response.ok && response.status === 200) voices.put(request, response.clone());
    return response;
  });
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (isVoice(url)) {
    event.respondWith(caches.open(VOICES).then((voices) => voices.match(event.request)
      .then((kept) => {
        if (!kept) return fetchVoice(event.request, voices);
        // The kept one now; the host's, if it changed, for the next time.
        event.waitUntil(fetchVoice(event.request, voices).catch(() => {}));
        return kept;
      })));
    return;
  }
  // The game's own files from this version's copy; anything else from the network.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
