// The page around the game: the picker without ?game=N (its entries from window.minigamesGames, the
// game table that games.js brings), else the canvas with the game, the host's call-out hook (a
// stand-in for the advertisement, unless the embedding page brings its own) and the test hook
// window.minigames.
"use strict";

(function () {
  var kShowAdsCall = 1;
  var games = window.minigamesGames || [];
  var game = parseInt(new URLSearchParams(window.location.search).get("game"), 10);
  if (!games.some(function (entry) { return entry.number === game; })) {
    var list = document.querySelector("#picker ol");
    games.forEach(function (entry) {
      var link = document.createElement("a");
      link.href = "?game=" + entry.number;
      link.textContent = entry.name;
      var goal = document.createElement("small");
      goal.textContent = entry.goal;
      link.appendChild(goal);
      var item = document.createElement("li");
      item.appendChild(link);
      list.appendChild(item);
    });
    return;
  }
  document.getElementById("picker").hidden = true;
  var canvas = document.getElementById("canvas");
  canvas.hidden = false;

  var ad = document.getElementById("ad");
  ad.addEventListener("click", function () { ad.hidden = true; });
  // The stand-in keeps every call it received, for whoever looks (the browser tests do).
  if (!window.minigamesHost) {
    window.minigamesHost = {
      calls: [],
      callOut: function (id, json) {
        this.calls.push([id, json]);
        if (id === kShowAdsCall) {
          ad.hidden = false;
        }
      }
    };
  }

  window.minigames = {
    ready: false,
    firstFrameMs: null,
    dumpTree: function () { return Module.ccall("minigames_web_dump_tree", "string", [], []); },
    tap: function (x, y) { Module.ccall("minigames_web_tap", null, ["number", "number"], [x, y]); },
    frames: function () { return Module.ccall("minigames_web_frames", "number", [], []); },
    frameTimesMs: function () {
      var text = Module.ccall("minigames_web_frame_times", "string", [], []);
      return text ? text.split(",").map(Number) : [];
    }
  };

  window.Module = {
    canvas: canvas,
    postRun: [function () {
      window.minigames.ready = true;
      // main() asked for its first frame already, so this runs right after that frame.
      requestAnimationFrame(function () { window.minigames.firstFrameMs = performance.now(); });
    }]
  };
  var script = document.createElement("script");
  script.src = "minigames.js";
  document.body.appendChild(script);
})();
