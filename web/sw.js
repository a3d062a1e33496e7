// The page's service worker: keeps the game's files in a cache of this build, so that after one visit
// the game starts and plays without a network. scripts/web writes the build's name in place of
// MOKADO_BUILD, so that a new build fills a new cache and the old one is dropped.
"use strict";
const build = "MOKADO_BUILD";
const cacheName = `mokado-${build}`;
const files = [
  "./",
  "index.html",
  "mokado.js",
  "mokado.wasm",
  "mokado.data",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("mokado-") && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The game's files come from the cache; the page's address may carry options (?scene=...), which
// do not change the file. Anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)),
  );
});
