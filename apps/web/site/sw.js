// Keeps one build of the site for play without a network. Every build has
// its own cache, named by its content hash: a page is only ever answered
// with the files of its own build. A new build waits until the next launch,
// when the page hands over to it before it loads anything else.
const BUILD = "@BUILD@";
const CACHE = "tessaloo-" + BUILD;
const SHELL = [
  @SHELL@
];
const MUSIC = /\/sounds\/music\//;

function inScope(path) {
  return new URL(path, self.registration.scope).href;
}

self.addEventListener("install", (event) => {
  // What the page already fetched and kept is not fetched again.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(SHELL.map((path) => {
    const url = inScope(path);
    return cache.match(url).then((hit) => hit || cache.add(new Request(url, {cache: "reload"})));
  }))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("tessaloo-") &&
                                                          name !== CACHE)
                                       .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  let key = url.origin + url.pathname;
  const scope = self.registration.scope;
  if (request.mode === "navigate") {
    if (key !== scope && key !== scope + "index.html") return;
    key = scope + "index.html";
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((hit) => {
    if (hit) return hit;
    return fetch(request).then((response) => {
      if (response.ok && MUSIC.test(url.pathname)) cache.put(key, response.clone());
      return response;
    });
  })));
});
