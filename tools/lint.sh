#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the repo's .clang-format says (a dry run: any
# change it would make fails, and the file and line are printed). `.ci/run` runs the same check.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
