#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays game 8: in a window when there is a
# display (Esc on its start screen opens the picker of every game), otherwise a minute of
# headless play by its bot, with a screenshot of the last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/desktop/minigames
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" --game 8 "$@"
fi
exec "$bin" --game 8 --headless --autoplay --frames 3600 --screenshot build/h4-autoplay.png "$@"
