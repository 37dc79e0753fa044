#!/usr/bin/env bash
# Checks the C++ sources three ways, and fails on any finding; `.ci/run` runs the same.
# 1. Format: every tracked C++ file is formatted as the repo's .clang-format says (a dry run: any
#    change it would make fails, and the file and line are printed).
# 2. Layers: no engine file includes one of a layer above its own, and every engine file has a
#    layer (tools/engine-layers.py --check; --list names the includes).
# 3. Tidy: clang-tidy with the repo's .clang-tidy over every source of the program: the engine,
#    utils, the app and its shell, the framework and the games (gui/), the bots, the desktop host,
#    the Android natives, the browser host and the asset generator (tools/), with the compile
#    commands of the release preset (configured here; nothing is built). Two kinds of sources no
#    desktop build compiles:
#    - the phone's (the JNI HTTP client) take the command of their neighbours in the engine;
#    - the browser's (engine/backend/web/, web/) take the web build's commands (build/wasm, which
#      tools/web.sh makes) with the target, sysroot and definitions emscripten adds (em++ --cflags).
#      Without a web build they are left out with a line that says so; MINIGAMES_LINT_WEB=1 (CI,
#      after its web stage) makes that a failure.
#    The tests, benchmarks and fuzz targets are not checked: on two cores they would add about three
#    minutes to the stage's one and a half (docs/ARCHITECTURE.md, "Warnings and lint").
#    One clang-tidy per core.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
python3 tools/engine-layers.py --check >/dev/null || {
    python3 tools/engine-layers.py --list >&2
    exit 1
}

cmake --preset release >/dev/null
build=build/release
web_build=build/wasm
# The checked sources, one per line: those the release commands know in desktop.txt, the phone's in
# phone.txt, the browser's in browser.txt.
python3 - "$build/compile_commands.json" "$web_build/compile_commands.json" "$build" <<'EOF'
import json, os, subprocess, sys
release_db, web_db, out = sys.argv[1:]
root = os.getcwd() + os.sep
def compiled(db):
    if not os.path.exists(db):
        return set()
    return {os.path.relpath(os.path.normpath(entry["file"]), root) for entry in json.load(open(db))}
checked = ["engine", "utils", "app", "gui", "bots", "desktop", "android", "web", "tools"]
tracked = [path for path in subprocess.run(["git", "ls-files", *checked], capture_output=True, text=True,
                                           check=True).stdout.split() if path.endswith(".cpp")]
desktop = compiled(release_db)
browser_only = lambda path: path.startswith(("engine/backend/web/", "web/"))
lists = {
    "desktop": [path for path in tracked if path in desktop],
    "phone": [path for path in tracked if path not in desktop and not browser_only(path)],
    "browser": [path for path in tracked if path not in desktop and browser_only(path)],
}
for name, paths in lists.items():
    with open(os.path.join(out, "lint-" + name + ".txt"), "w") as listing:
        listing.write("".join(path + "\n" for path in paths))
EOF

# clang-tidy writes a count of the (filtered) warnings of every file to standard error: drop it.
tidy() {
    xargs -P "$(nproc)" -n 4 clang-tidy --quiet --warnings-as-errors='*' "$@" \
        2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
}
status=0
tidy -p "$build" <"$build/lint-desktop.txt" || status=1
# Not in the compile commands: clang-tidy takes the command of the nearest source it knows.
tidy -p "$build" <"$build/lint-phone.txt" || status=1

browser_count=$(wc -l <"$build/lint-browser.txt")
if [ -f "$web_build/compile_commands.json" ] && command -v em++ >/dev/null; then
    # What emscripten's driver adds to every compile, less its code generation switches. The check
    # of dynamic static initializers is off here: it applies where statics are not guarded for
    # threads, and the browser build has no threads.
    mapfile -t web_args < <(em++ --cflags | python3 -c '
import sys
words = sys.stdin.read().split()
i = 0
while i < len(words):
    if words[i] == "-mllvm":
        i += 2
        continue
    print("--extra-arg=" + words[i])
    i += 1')
    tidy -p "$web_build" "${web_args[@]}" --checks=-bugprone-dynamic-static-initializers \
        <"$build/lint-browser.txt" || status=1
elif [ "${MINIGAMES_LINT_WEB:-0}" = 1 ]; then
    echo "lint: the browser's $browser_count sources need the web build's commands: run bash tools/web.sh --no-serve" >&2
    status=1
else
    echo "lint: the browser's $browser_count sources were not checked: no web build (bash tools/web.sh --no-serve makes it)" >&2
fi
exit "$status"
# Left out: bugprone-implicit-widening-of-multiplication-result fires on every int pixel offset and
# size constant, and the images are bounded (ImageDecoder's limits) far below int's range.
