#!/usr/bin/env python3
"""Makes the web page's site folder around the linked minigames.js and minigames.wasm: the asset
packs, the page's own pictures, the page files, games.js, the manifest and the service worker.

    web_site.py --catalogue FILE --assets DIR --art DIR --page DIR --site DIR --cache DIR [--jobs N]

- Every PNG (of the asset tree and of the page's pictures) goes through optipng, which is lossless;
  its results are kept in the cache folder by the hash of what went in, so a second build redoes
  nothing.
- The assets are packed per game: each game's pack holds its own folders (the catalogue's
  "folders", from the game table) but the files every game loads from them (its "sharedFiles"),
  the shared pack everything else. A pack is the files one after
  another; games.js gives each file's place, and the pack's name carries the hash of its bytes, so
  a page never reads a pack of another build.
- The build's version is the hash of everything the page loads. games.js and the service worker
  carry it; the service worker keeps one cache a version.
- A .gz beside each larger file lets a server send it compressed (tools/web_serve.py does).
Prints each pack's size, raw and gzipped, before and after optimisation.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

PAGE_FILES = ["index.html", "page.css", "page.js", "downloads.js"]
SERVICE_WORKER = "service-worker.js"
OPTIMISER = ["optipng", "-quiet", "-o2", "-strip", "all"]
GZIP_AT_LEAST = 1024  # bytes: smaller files are sent as they are
SHARED_PACK = "shared"
THEME_COLOUR = "#1b2838"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and read(path) == data:
        return  # unchanged files keep their time, so nothing downstream redoes work
    with open(path + ".part", "wb") as file:
        file.write(data)
    os.replace(path + ".part", path)


class Optimiser:
    """optipng over a PNG's bytes, its result cached by their hash (and the optimiser's version)."""

    def __init__(self, cache):
        try:
            version = subprocess.run(["optipng", "-v"], capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            sys.exit("web_site: optipng is missing (tools/web.sh installs it)")
        key = sha256((version.splitlines()[0] + " ".join(OPTIMISER)).encode())[:12]
        self.folder = os.path.join(cache, "optipng-" + key)
        os.makedirs(self.folder, exist_ok=True)

    def __call__(self, data):
        cached = os.path.join(self.folder, sha256(data) + ".png")
        if not os.path.exists(cached):
            # A name of its own: two builds, or two equal images, may optimise at the same time.
            handle, work = tempfile.mkstemp(suffix=".png", dir=self.folder)
            with os.fdopen(handle, "wb") as file:
                file.write(data)
            subprocess.run(OPTIMISER + [work], check=True)
            os.replace(work, cached)
        return read(cached)


def tree_files(root):
    """Every file below root as (asset path, full path), sorted, without the build's stamp."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            if path != ".stamp":
                found.append((path, full))
    return sorted(found)


def optimised(files, optimise, jobs):
    """{asset path: bytes}, PNGs optimised in parallel."""
    def one(item):
        path, full = item
        data = read(full)
        return path, optimise(data) if path.endswith(".png") else data

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(pool.map(one, files))


def pack_of(path, owners, shared_files):
    """The pack an asset goes into: the game whose folder holds it, else the shared one."""
    if path in shared_files:
        return SHARED_PACK
    return owners.get(path.split("/", 1)[0], SHARED_PACK)


def gzipped_size(data):
    return len(gzip.compress(data, 9, mtime=0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("catalogue", "assets", "art", "page", "site", "cache"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--jobs", type=int, default=min(4, len(os.sched_getaffinity(0))))
    args = parser.parse_args()

    catalogue = json.loads(read(args.catalogue))
    owners = {folder: game["code"] for game in catalogue["games"] for folder in game["folders"]}
    shared_files = set(catalogue["sharedFiles"])
    optimise = Optimiser(args.cache)
    site = args.site

    # The packs, before and after optimisation.
    raw = {path: read(full) for path, full in tree_files(args.assets)}
    if shared_files - set(raw):
        sys.exit("web_site: the catalogue's shared files are not in the asset tree: " +
                 ", ".join(sorted(shared_files - set(raw))))
    assets = optimised(tree_files(args.assets), optimise, args.jobs)
    names = [SHARED_PACK] + [game["code"] for game in catalogue["games"]]
    packs = {}
    print("web_site: pack      raw bytes (gzipped)  ->  optimised bytes (gzipped)")
    for name in names:
        paths = [path for path in assets if pack_of(path, owners, shared_files) == name]
        data = b"".join(assets[path] for path in paths)
        before = b"".join(raw[path] for path in paths)
        index, offset = [], 0
        for path in paths:
            index.append([path, offset, len(assets[path])])
            offset += len(assets[path])
        url = "packs/%s.%s.pack" % (name, sha256(data)[:12])
        write(os.path.join(site, url), data)
        packs[name] = {"url": url, "bytes": len(data), "files": index}
        print("web_site: %-8s %9d (%9d)  ->  %9d (%9d)" % (
            name, len(before), gzipped_size(before), len(data), gzipped_size(data)))
    kept = {os.path.basename(pack["url"]) for pack in packs.values()}
    for old in os.listdir(os.path.join(site, "packs")):
        if old.split(".gz")[0] not in kept:
            os.remove(os.path.join(site, "packs", old))

    # The page's own pictures and icons.
    art = []
    for path, full in tree_files(args.art):
        write(os.path.join(site, path), optimise(read(full)) if path.endswith(".png") else read(full))
        art.append(path)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(site, name))
    icons = sorted(path for path in art if path.startswith("icons/"))
    manifest = {
        "name": catalogue["title"],
        "short_name": catalogue["title"],
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#000000",
        "theme_color": THEME_COLOUR,
        "icons": [{"src": path, "sizes": "%sx%s" % ((path.rsplit("-", 1)[1].split(".")[0],) * 2),
                   "type": "image/png", "purpose": "any maskable"} for path in icons],
    }
    write(os.path.join(site, "manifest.webmanifest"), (json.dumps(manifest, indent=1) + "\n").encode())

    # The version: everything the page loads but the two files that carry it.
    shell = PAGE_FILES + ["manifest.webmanifest", "minigames.js"] + art
    loaded = sorted(shell + ["minigames.wasm"] + [pack["url"] for pack in packs.values()])
    digest = hashlib.sha256()
    for path in loaded:
        digest.update(path.encode() + b"\0" + read(os.path.join(site, path)))
    digest.update(json.dumps(catalogue, sort_keys=True).encode())
    version = digest.hexdigest()[:16]

    games = [{key: game[key] for key in ("number", "code", "name", "goal", "controls")} for game in catalogue["games"]]
    for game in games:
        game["picture"] = "pictures/%s.png" % game["code"]
        game["pack"] = game["code"]
    described = {
        "title": catalogue["title"],
        "startGame": catalogue["startGame"],
        "build": version,
        "themeColour": THEME_COLOUR,
        "wasm": {"url": "minigames.wasm", "bytes": os.path.getsize(os.path.join(site, "minigames.wasm"))},
        "sharedPack": SHARED_PACK,
        "packs": packs,
        "games": games,
    }
    write(os.path.join(site, "games.js"), (
        "// Made by the web build (tools/web_site.py) from the game table and the asset tree; do not edit.\n"
        "window.minigamesSite = %s;\n" % json.dumps(described, separators=(",", ":"))).encode())
    worker = read(os.path.join(args.page, SERVICE_WORKER)).decode()
    precached = sorted(shell + ["games.js"])
    write(os.path.join(site, "sw.js"), (
        "// Made by the web build (tools/web_site.py); do not edit.\n"
        "const BUILD = %s;\n%s" % (json.dumps({"version": version, "precache": precached}), worker)).encode())

    # Precompressed copies for the server.
    for path in precached + ["sw.js", "minigames.wasm"] + [pack["url"] for pack in packs.values()]:
        full = os.path.join(site, path)
        data = read(full)
        if len(data) >= GZIP_AT_LEAST and not path.endswith(".png"):
            write(full + ".gz", gzip.compress(data, 9, mtime=0))
        elif os.path.exists(full + ".gz"):
            os.remove(full + ".gz")
    for path in ("minigames.wasm", "minigames.js"):
        data = read(os.path.join(site, path))
        print("web_site: %-14s %9d (%9d gzipped)" % (path, len(data), gzipped_size(data)))
    print("web_site: build %s" % version)


if __name__ == "__main__":
    main()
