// The page around the games: its picker (window.minigamesSite, from games.js), the loading screen
// with the download's progress, the canvas with the game, the page's keys and the browser's back,
// the full-screen button, the rotate notice, the host's call-out hook (a stand-in for the
// advertisement, unless the embedding page brings its own) and the test hook window.minigames.
// One page for the whole visit: the wasm starts once, and each pack once downloaded stays.
"use strict";

(function () {
  var kShowAdsCall = 1;
  var kAssetRoot = "/assets";
  var site = window.minigamesSite;
  var downloads = window.minigamesDownloads;
  var $ = function (id) { return document.getElementById(id); };
  var screens = {picker: $("picker"), loading: $("loading"), game: $("stage")};
  var canvas = $("canvas");
  var ad = $("ad");
  var landscapeTouch = window.matchMedia("(orientation: landscape) and (pointer: coarse)");

  var view = null;      // "picker", "loading" or "game"
  var game = 0;         // the game the loading screen or the canvas shows
  var wasm = null;      // the wasm's bytes once downloaded
  var packs = {};       // name -> the pack's bytes, for the visit
  var mounted = {};     // name -> written into the file system
  var runtime = null;   // a promise of the started engine
  var inFlight = {};    // url -> its one download: {promise, received, listeners}
  var attempt = 0;      // the loading screen's current try; an older one's result is dropped

  function call(name, returns, types, args) {
    return Module.ccall(name, returns, types || [], args || []);
  }

  var hook = window.minigames = {
    ready: false,
    firstFrameMs: null,   // performance.now() at the first frame of the last game launched
    progress: [],         // [performance.now(), bytes in, bytes wanted] as the loading screen showed them
    offlineReady: false,  // this visit's files are in the service worker's cache
    dumpTree: function () { return call("minigames_web_dump_tree", "string"); },
    tap: function (x, y) { call("minigames_web_tap", null, ["number", "number"], [x, y]); },
    frames: function () { return call("minigames_web_frames", "number"); },
    frameTimesMs: function () {
      var text = call("minigames_web_frame_times", "string");
      return text ? text.split(",").map(Number) : [];
    }
  };

  function entryOf(number) {
    return site.games.filter(function (entry) { return entry.number === number; })[0] || null;
  }

  function show(next) {
    view = next;
    Object.keys(screens).forEach(function (name) { screens[name].hidden = name !== next; });
    document.body.classList.toggle("playing", next !== "picker");
    $("muted").hidden = next !== "game" || !hook.ready || call("minigames_web_sound_on", "number") === 1;
  }

  // The picker: a card a game, with its picture, goal and controls, and the coin balance.
  function buildPicker() {
    var list = screens.picker.querySelector("ol");
    site.games.forEach(function (entry) {
      var link = document.createElement("a");
      link.href = "?game=" + entry.number;
      var picture = document.createElement("img");
      picture.src = entry.picture;
      picture.alt = "";
      picture.loading = "lazy";
      var text = document.createElement("div");
      [["strong", entry.name], ["span", entry.goal], ["em", entry.controls]].forEach(function (part) {
        var element = document.createElement(part[0]);
        element.textContent = part[1];
        text.appendChild(element);
      });
      link.appendChild(picture);
      link.appendChild(text);
      link.addEventListener("click", function (event) {
        event.preventDefault();
        history.pushState({game: entry.number}, "", "?game=" + entry.number);
        history.pushState({game: entry.number, guard: true}, "");
        openGame(entry.number);
      });
      var item = document.createElement("li");
      item.appendChild(link);
      list.appendChild(item);
    });
  }

  function showPicker() {
    show("picker");
    document.title = site.title;
    // The engine reads the stored balance; it starts here in the background for that.
    startRuntime(Promise.resolve()).then(function () {
      var coins = $("coins");
      coins.textContent = "Coins: " + call("minigames_web_gold", "number");
      coins.hidden = false;
    }, function () {});
  }

  // One download a file for the visit, however many screens wait for it; each listener hears the
  // bytes that arrive after it joined.
  function fetchOnce(url, bytes) {
    if (!inFlight[url]) {
      var entry = inFlight[url] = {received: 0, listeners: []};
      entry.promise = downloads.download(url, bytes, function (count) {
        entry.received += count;
        entry.listeners.forEach(function (listener) { listener(count); });
      });
      entry.promise.catch(function () { delete inFlight[url]; });
    }
    return inFlight[url];
  }

  // The engine, started once: minigames.js at once, beside the downloads; the wasm compiled as soon
  // as its bytes are in, and started once what ready promises is in too (the packs a game waits for
  // are then written before main() runs).
  function startRuntime(ready) {
    if (runtime) {
      return runtime;
    }
    var compiled = fetchOnce(site.wasm.url, site.wasm.bytes).promise.then(function (bytes) {
      wasm = bytes;
      return WebAssembly.compile(bytes);
    });
    runtime = new Promise(function (resolve, reject) {
      window.Module = {
        canvas: canvas,
        instantiateWasm: function (imports, receive) {
          Promise.all([compiled, ready]).then(function (done) {
            return WebAssembly.instantiate(done[0], imports).then(function (instance) {
              receive(instance, done[0]);
            });
          }).catch(reject);
          return {};
        },
        preRun: [mountPacks],
        postRun: [function () {
          hook.ready = true;
          resolve();
        }],
        onAbort: reject
      };
      var script = document.createElement("script");
      script.src = "minigames.js";
      script.onerror = function () { reject(new Error("no connection for minigames.js")); };
      document.body.appendChild(script);
    });
    // A start that failed (a download) is tried afresh: the page loads minigames.js again.
    runtime.catch(function () { runtime = null; });
    return runtime;
  }

  function mountPacks() {
    Object.keys(packs).forEach(function (name) {
      if (!mounted[name]) {
        downloads.mountPack(Module.FS, kAssetRoot, site.packs[name], packs[name]);
        mounted[name] = true;
      }
    });
  }

  // The loading screen of game number: downloads what it lacks (the wasm, the shared pack, its
  // pack) with the bytes shown as they come, then launches it.
  function openGame(number) {
    var entry = entryOf(number);
    if (!entry) {
      showPicker();
      return;
    }
    game = number;
    hook.firstFrameMs = null;
    document.title = entry.name + " - " + site.title;
    $("loading-name").textContent = entry.name;
    $("loading-picture").src = entry.picture;
    show("loading");
    load(entry);
  }

  function load(entry) {
    var tries = ++attempt;
    var wanted = [];
    if (!wasm) {
      wanted.push({url: site.wasm.url, bytes: site.wasm.bytes, done: function (bytes) { wasm = bytes; }});
    }
    [site.sharedPack, entry.pack].forEach(function (name) {
      if (!packs[name]) {
        var pack = site.packs[name];
        wanted.push({url: pack.url, bytes: pack.bytes, done: function (bytes) { packs[name] = bytes; }});
      }
    });
    var total = wanted.reduce(function (sum, item) { return sum + item.bytes; }, 0);
    var received = 0;
    var parts = wanted.map(function (item) {
      var part = fetchOnce(item.url, item.bytes);
      received += part.received;
      part.listeners.push(progress);
      return part.promise.then(item.done);
    });
    var all = Promise.all(parts);
    $("loading-error").hidden = true;
    function progress(count) {
      received += count;
      if (tries !== attempt) {
        return;
      }
      $("loading-bar").style.width = (total ? 100 * received / total : 100) + "%";
      $("loading-text").textContent = "Loading " + (received / 1e6).toFixed(1) + " of " + (total / 1e6).toFixed(1) + " MB";
      hook.progress.push([performance.now(), received, total]);
    }
    progress(0);
    Promise.all([all, startRuntime(all)]).then(function () {
      if (tries !== attempt || view !== "loading" || game !== entry.number) {
        return; // the player left meanwhile; what came stays for the visit
      }
      mountPacks();
      launch(entry.number);
    }).catch(function (error) {
      if (tries !== attempt) {
        return;
      }
      $("loading-error-text").textContent = "The download failed: " + error.message + ".";
      $("loading-error").hidden = false;
      $("loading-text").textContent = "";
    });
  }

  function launch(number) {
    show("game");
    call("minigames_web_launch", "number", ["number"], [number]);
    // The engine's frame runs first in the next animation frame; this runs right after it.
    requestAnimationFrame(function () {
      hook.firstFrameMs = performance.now();
      keepForOffline();
    });
    if (landscapeTouch.matches) {
      call("minigames_web_pause");
    }
  }

  function keepForOffline() {
    var files = {};
    files[site.wasm.url] = [wasm, "application/wasm"];
    Object.keys(packs).forEach(function (name) {
      files[site.packs[name].url] = [packs[name], "application/octet-stream"];
    });
    downloads.keepForOffline(site.build, files).then(function (kept) { hook.offlineReady = kept; });
  }

  function leaveGame() {
    if (view === "game") {
      call("minigames_web_leave");
    }
    ad.hidden = true;
    ++attempt;
    showPicker();
  }

  // The browser's back, and Esc through it: a game on screen sits on a guard entry of the history,
  // so back first reaches the game (which closes a dialog or pauses a round, and the guard comes
  // back), then the picker.
  window.addEventListener("popstate", function (event) {
    var state = event.state || {};
    if ((view === "game" || view === "loading") && state.game === game && !state.guard) {
      if (view === "game" && call("minigames_web_back", "number") === 1) {
        history.pushState({game: game, guard: true}, "");
        return;
      }
      history.replaceState({}, "", location.pathname);
      leaveGame();
    } else if (state.game && entryOf(state.game)) {
      if (!state.guard) {
        history.pushState({game: state.game, guard: true}, "");
      }
      if (view !== "picker") {
        leaveGame();
      }
      openGame(state.game);
    } else if (view !== "picker") {
      leaveGame();
    }
  });

  window.addEventListener("keydown", function (event) {
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    if (view === "picker") {
      pickerKey(event);
      return;
    }
    if (event.key === "Escape") {
      event.preventDefault();
      if (!ad.hidden) {
        ad.hidden = true;
      } else {
        history.back();
      }
    } else if (view === "game" && (event.key === "m" || event.key === "M")) {
      $("muted").hidden = call("minigames_web_toggle_sound", "number") === 1;
    } else if (view === "game" && (event.key === " " || event.key === "Enter")) {
      event.preventDefault();
      if (ad.hidden && !event.repeat) {
        call("minigames_web_activate");
      }
    }
  });

  // Arrows move between the cards; Enter opens the one in focus, as a link does.
  function pickerKey(event) {
    var links = Array.prototype.slice.call(screens.picker.querySelectorAll("ol a"));
    var step = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1}[event.key];
    if (step) {
      event.preventDefault();
      var at = links.indexOf(document.activeElement);
      links[Math.max(0, Math.min(links.length - 1, at < 0 ? 0 : at + step))].focus();
    }
  }

  // The stand-in closes on its own button only: on a press that began and ended on it (or a key
  // on it), never on the click that follows the touch which opened it.
  var closeArmed = false;
  var close = $("ad-close");
  close.addEventListener("pointerdown", function () { closeArmed = true; });
  close.addEventListener("pointerup", function () {
    if (closeArmed) {
      ad.hidden = true;
    }
    closeArmed = false;
  });
  close.addEventListener("pointerleave", function () { closeArmed = false; });
  close.addEventListener("click", function (event) {
    if (event.detail === 0) {
      ad.hidden = true;
    }
  });
  if (!window.minigamesHost) {
    window.minigamesHost = {
      calls: [], // every call received, for whoever looks (the browser tests do)
      callOut: function (id, json) {
        this.calls.push([id, json]);
        if (id === kShowAdsCall) {
          ad.hidden = false;
        }
      }
    };
  }

  // Full screen from the picker or the loading screen; the page stays one, so it lasts the visit.
  var fullScreenButtons = Array.prototype.slice.call(document.querySelectorAll("button.fullscreen"));
  function showFullScreenState() {
    fullScreenButtons.forEach(function (button) {
      button.hidden = !document.fullscreenEnabled;
      button.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
    });
  }
  fullScreenButtons.forEach(function (button) {
    button.addEventListener("click", function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      document.documentElement.requestFullscreen({navigationUI: "hide"}).then(function () {
        if (screen.orientation && screen.orientation.lock) {
          return screen.orientation.lock("portrait");
        }
      }).catch(function () {});
    });
  });
  document.addEventListener("fullscreenchange", showFullScreenState);
  showFullScreenState();

  // Turned sideways on a phone, the notice covers the game: a round being played pauses first.
  landscapeTouch.addEventListener("change", function (event) {
    if (event.matches && view === "game") {
      call("minigames_web_pause");
    }
  });

  $("retry").addEventListener("click", function () {
    var entry = entryOf(game);
    if (entry) {
      load(entry);
    }
  });

  document.querySelectorAll(".title").forEach(function (title) { title.textContent = site.title; });
  buildPicker();
  var asked = parseInt(new URLSearchParams(location.search).get("game"), 10);
  if (entryOf(asked)) {
    history.replaceState({game: asked}, "");
    history.pushState({game: asked, guard: true}, "");
    openGame(asked);
  } else {
    history.replaceState({}, "");
    showPicker();
  }
})();
