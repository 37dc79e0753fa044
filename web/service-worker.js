// The page's service worker (the build writes sw.js: this file after BUILD, its version and the
// page files to keep). One cache a build: the page files at install, the wasm and each asset pack
// as they are fetched (or as the page hands them over). An update installs the new build's cache
// and deletes every other. Nothing else (the ad request) is ever answered from a cache.
"use strict";

var kCachePrefix = "minigames-";
var cacheName = kCachePrefix + BUILD.version;
var kept = new Set(BUILD.precache.concat(["minigames.wasm"]));

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(BUILD.precache);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(kCachePrefix) === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The site's path of a request, or null for one that is not a file of this build.
function keptPath(request) {
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (request.method !== "GET" || url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) {
    return null;
  }
  if (request.mode === "navigate") {
    return "index.html"; // the picker and every ?game=N
  }
  var path = url.pathname.slice(scope.pathname.length);
  return kept.has(path) || /^packs\/[^/]+\.pack$/.test(path) ? path : null;
}

self.addEventListener("fetch", function (event) {
  var path = keptPath(event.request);
  if (!path) {
    return; // to the network, as if there were no worker
  }
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(path).then(function (hit) {
      return hit || fetch(event.request).then(function (response) {
        if (response.status === 200 && path !== "index.html") {
          cache.put(path, response.clone());
        }
        return response;
      });
    });
  }));
});
