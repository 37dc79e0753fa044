#!/usr/bin/env python3
"""Counts the engine's includes that cross a layer upward.

    python3 tools/engine-layers.py [--list] [--check]

The engine's layers, bottom up (docs/ARCHITECTURE.md, "Layers and folders"):
  0 base      Ref, math, colour, log
  1 services  the engine context, scheduler, action manager, event dispatcher, texture cache,
              settings, main-thread queue, draw list and the rest of runtime/, the HTTP client,
              audio, the host bridge
  2 scene     the scene, the actions and the input (nodes, actions, touches, listeners)
  3 backends  headless, SDL, GLES 2, EGL, web: they take an input sink and a draw list
  4 director  the Director, on top
and above the engine everything else of the tree (utils, app, gui, bots, the hosts, tools, tests).
Each tracked engine source is given the layer of the first pattern below that its path starts with,
so a file keeps its layer when it moves once its pattern is changed with it. An include of
"engine/..." whose file stands in a higher layer than the including one crosses upward. Prints the
count of such includes and the links between layers they make; --list names every one. Exits 0, a
measure, unless --check is given: then it exits 1 when any include crosses upward.
"""
import collections
import os
import re
import subprocess
import sys

LAYERS = ["base", "services", "scene", "backends", "director", "above the engine"]

# (path prefix, layer), the most specific first.
PLACES = [
    ("engine/director/", "director"),
    ("engine/base/", "base"),
    ("engine/runtime/", "services"),
    ("engine/net/", "services"),
    ("engine/audio/", "services"),
    ("engine/host/", "services"),
    ("engine/scene/", "scene"),
    ("engine/action/", "scene"),
    ("engine/backend/", "backends"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|utils|app|gui|bots|desktop|web|android|tools|tests)/[^"]+)"')


def layer_of(path):
    if not path.startswith("engine/"):
        return "above the engine"
    for prefix, layer in PLACES:
        if path.startswith(prefix):
            return layer
    return None


def main():
    listing = "--list" in sys.argv[1:]
    checking = "--check" in sys.argv[1:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sources = subprocess.run(["git", "-C", root, "ls-files", "engine"], capture_output=True, text=True,
                             check=True).stdout.split()
    upward = []
    unplaced = set()
    for source in sources:
        if not source.endswith((".h", ".cpp")):
            continue
        from_layer = layer_of(source)
        if from_layer is None:
            unplaced.add(source)
            continue
        with open(os.path.join(root, source), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                to_layer = layer_of(target)
                if to_layer is None:
                    unplaced.add(target)
                elif LAYERS.index(to_layer) > LAYERS.index(from_layer):
                    upward.append((source, number, target, from_layer, to_layer))
    links = collections.Counter((low, high) for _, _, _, low, high in upward)
    print(f"{len(upward)} includes cross a layer upward")
    for (low, high), count in sorted(links.items(), key=lambda item: (LAYERS.index(item[0][0]),
                                                                       LAYERS.index(item[0][1]))):
        print(f"  {low} -> {high}: {count}")
    if listing:
        for source, number, target, low, high in upward:
            print(f"{source}:{number}: {target} ({low} -> {high})")
    for path in sorted(unplaced):
        print(f"engine-layers: {path} has no layer in PLACES", file=sys.stderr)
    # A file with no layer would escape the check: under --check it fails as a crossing does.
    return 1 if checking and (upward or unplaced) else 0


if __name__ == "__main__":
    sys.exit(main())
