// The site's service worker: once the first visit has loaded, it keeps every file of the site
// (as the build listed them in sw-files.js) in a cache named by the build's version, and answers
// each of the site's requests from that cache, whatever its query string, so the game opens and
// runs with no connection. A new build is a new worker with a cache of its own: it waits until
// no page of the old one is open (the next launch), so nothing changes under a child in the
// middle of a lesson, and once it runs it deletes the old caches whole.
"use strict";

importScripts("sw-files.js");

const PREFIX = "hijaiyah-";
const CACHE = PREFIX + self.hijaiyahSite.version;

self.addEventListener("install", (event) => {
  // "no-cache": the browser may keep an older copy of a file; it is asked whether it is still
  // the server's before it is kept for this build.
  const requests = self.hijaiyahSite.files.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // "?start=...&seed=..." and the like open the same page: the query is no part of the file.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
