// What the page downloads for a game, as window.minigamesDownloads: the wasm and the asset packs,
// with their bytes counted as they arrive; the packs' files written into the engine's in-memory file
// system; and what was downloaded kept in the service worker's cache of this build, so the next
// visit starts without a network.
"use strict";

window.minigamesDownloads = (function () {
  var kCachePrefix = "minigames-";

  // Fetches url, whose size the build wrote down (bytes), and calls onBytes(count) as its parts
  // arrive. Resolves to an ArrayBuffer; rejects with an Error that says what went wrong.
  function download(url, bytes, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + " answered " + response.status);
      }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          onBytes(buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var data = new Uint8Array(bytes);
      var received = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) {
            if (received !== bytes) {
              throw new Error(url + " came incomplete (" + received + " of " + bytes + " bytes)");
            }
            return data.buffer;
          }
          if (received + part.value.length > bytes) {
            reader.cancel();
            throw new Error(url + " is larger than this build's (" + bytes + " bytes)");
          }
          data.set(part.value, received);
          received += part.value.length;
          onBytes(part.value.length);
          return next();
        });
      }
      return next();
    }, function (error) {
      throw new Error("no connection for " + url + " (" + error.message + ")");
    });
  }

  // Writes every file of pack (its index from games.js) from buffer into FS below root. The files
  // are views of buffer, not copies.
  function mountPack(FS, root, pack, buffer) {
    pack.files.forEach(function (file) {
      var path = file[0];
      var slash = path.lastIndexOf("/");
      var folder = root + (slash > 0 ? "/" + path.slice(0, slash) : "");
      FS.createPath("/", folder.slice(1), true, true);
      FS.createDataFile(folder, path.slice(slash + 1), new Uint8Array(buffer, file[1], file[2]), true, false, true);
    });
  }

  // Puts the downloaded files (url -> [ArrayBuffer, type]) into this build's cache, once the service
  // worker of this build has made it; resolves to whether the visit is kept for offline use.
  function keepForOffline(build, files) {
    if (!("serviceWorker" in navigator) || !window.caches) {
      return Promise.resolve(false);
    }
    var name = kCachePrefix + build;
    return navigator.serviceWorker.register("sw.js").then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      return caches.has(name);
    }).then(function (made) {
      if (!made) {
        return false; // another build's worker runs this page; it keeps its own files
      }
      return caches.open(name).then(function (cache) {
        return Promise.all(Object.keys(files).map(function (url) {
          return cache.match(url).then(function (hit) {
            return hit || cache.put(url, new Response(files[url][0], {headers: {"Content-Type": files[url][1]}}));
          });
        }));
      }).then(function () { return true; });
    }).catch(function (error) {
      console.warn("offline copy not kept:", error);
      return false;
    });
  }

  return {download: download, mountPack: mountPack, keepForOffline: keepForOffline};
})();
