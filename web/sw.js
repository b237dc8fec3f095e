// SPDX-License-Identifier: GPL-3.0-or-later
// The page offline after its first visit: every file it loads is kept, and
// each request goes to the network first, so that a new build is taken as
// soon as the host has it, and to the kept copy only when there is no
// network. The set-up in the address does not matter to which file it is.
const kSklad = 'trefomat-1';
const kSoubory = ['./', 'index.html', 'style.css', 'page.js', 'texts.js', 'trefomat.mjs',
  'vendor/uPlot.min.mjs', 'vendor/uPlot.min.css', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(kSklad).then((sklad) => sklad.addAll(kSoubory)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((klice) => Promise.all(klice.filter((k) => k !== kSklad).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith((async () => {
    try {
      const odpoved = await fetch(e.request);
      if (odpoved.ok) {
        const kopie = odpoved.clone();
        e.waitUntil(caches.open(kSklad).then((sklad) => sklad.put(e.request, kopie)));
      }
      return odpoved;
    } catch (chyba) {
      const ulozena = await caches.match(e.request, { ignoreSearch: true });
      if (ulozena) return ulozena;
      throw chyba;
    }
  })());
});
