#!/usr/bin/env bash
# Checks the C++ sources two ways, and fails on any finding; `.ci/run` runs the same.
# 1. Format: every tracked C++ file is formatted as the repo's .clang-format says (a dry run: any
#    change it would make fails, and the file and line are printed).
# 2. Tidy: clang-tidy with the repo's .clang-tidy over the engine, the framework (gui/base, the app's
#    services outside app/shell) and utils, with the compile commands of the release preset
#    (configured here; nothing is built). The sources only the browser build compiles are not in
#    those commands and are left out. One clang-tidy per core.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake --preset release >/dev/null
build=build/release
# Sources of the selected folders that the compile commands know, one per line.
python3 - "$build/compile_commands.json" >"$build/lint-files.txt" <<'EOF'
import json, os, subprocess, sys
root = os.getcwd() + os.sep
compiled = {os.path.normpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
tracked = subprocess.run(["git", "ls-files", "engine", "gui/base", "app", "utils"], capture_output=True,
                         text=True, check=True).stdout.split()
for path in tracked:
    if path.endswith(".cpp") and not path.startswith("app/shell/") and root + path in compiled:
        print(path)
EOF
# clang-tidy writes a count of the (filtered) warnings of every file to standard error: drop it.
xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' <"$build/lint-files.txt" \
    2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
