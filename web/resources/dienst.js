// The service worker of the phone page: keeps the page's own files, so that a phone that lost the
// Wi-Fi can still open the page and show the ranking it kept (the page keeps that itself). The
// files come from the display while it answers, so a new program brings its new page at once;
// from the copy only when it does not answer in time. The ranking's JSON is never kept here.
const ablage = 'rangliste-seite-1';
const dateien = ['./', 'rangliste.js', 'rangliste.css', 'rangliste.svg', 'ablage.js', 'daten.js', 'liste.js', 'suche.js', 'worte.js'];
// A display that hangs must not keep a phone's page from opening.
const frist = 4000;

self.addEventListener('install', (ereignis) => {
  ereignis.waitUntil(caches.open(ablage).then((a) => a.addAll(dateien)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil(caches.keys()
    .then((namen) => Promise.all(namen.filter((n) => n !== ablage).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

async function VomNetzOderKopie(anfrage) {
  const url = new URL(anfrage.url);
  // The page's address with or without a search is the same document; /seite is it too.
  const schluessel = anfrage.mode === 'navigate' ? new URL('./', self.registration.scope).href : url.origin + url.pathname;
  const abbruch = new AbortController();
  const uhr = setTimeout(() => abbruch.abort(), frist);
  try {
    const antwort = await fetch(anfrage.url, { signal: abbruch.signal, cache: 'no-cache' });
    if (antwort.ok) {
      const kopie = antwort.clone();
      caches.open(ablage).then((a) => a.put(schluessel, kopie)).catch(() => {});
    }
    return antwort;
  } catch (fehler) {
    const gespeichert = await caches.match(schluessel, { ignoreSearch: true });
    if (gespeichert) return gespeichert;
    throw fehler;
  } finally {
    clearTimeout(uhr);
  }
}

self.addEventListener('fetch', (ereignis) => {
  const url = new URL(ereignis.request.url);
  if (ereignis.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('.json')) return;
  ereignis.respondWith(VomNetzOderKopie(ereignis.request));
});
