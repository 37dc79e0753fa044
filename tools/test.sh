#!/usr/bin/env bash
# Installs what is missing, builds a preset (debug unless one is named: debug or release) and runs the
# whole test suite in it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
bash tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
