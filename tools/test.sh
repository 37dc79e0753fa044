#!/usr/bin/env bash
# Installs what is missing, builds a preset (release unless one is named: release or debug) and runs the
# whole test suite in it but the android label, which tools/android.sh runs once it has built the
# phone library those tests pack.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
bash tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" -LE android
