#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays: the game picker in a window when
# there is a display, otherwise a minute of headless play of game 8 by its bot, with a screenshot of
# the last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/desktop/minigames
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" "$@"
fi
exec "$bin" --game 8 --headless --autoplay --frames 3600 --screenshot build/h4-autoplay.png "$@"
