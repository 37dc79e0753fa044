#!/usr/bin/env bash
# The web build: installs what is missing, builds the libraries from Debian's sources (cached outside
# the clone, see tools/third-party.sh), generates the assets with a desktop build (the debug preset, or
# MINIGAMES_WEB_ASSET_PRESET), and builds the site into build/web/ (the page, minigames.js and
# minigames.wasm, the asset packs in packs/, games.js, the manifest and the service worker; see
# tools/web_site.py). Then serves it on a loopback port and prints the address, unless --no-serve
# is given.
#     bash tools/web.sh [--no-serve] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=${MINIGAMES_WEB_PORT:-8000}
while [ $# -gt 0 ]; do
    case $1 in
    --no-serve) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: bash tools/web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

bash tools/install-deps.sh
# emscripten, apt-get source's unpacker, the lossless PNG optimiser of the packs, and the browser the
# tests drive.
web_packages=(emscripten dpkg-dev optipng chromium chromium-driver python3-selenium python3-pil)
missing=()
for p in "${web_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten optimizer finds acorn only there.
export NODE_PATH=/usr/share/nodejs
prefixes=$(bash tools/third-party.sh web)

asset_preset=${MINIGAMES_WEB_ASSET_PRESET:-debug}
cmake --preset "$asset_preset" >/dev/null
cmake --build --preset "$asset_preset" --target assets

mkdir -p build
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_PREFIX_PATH=$prefixes" "-DCMAKE_FIND_ROOT_PATH=$prefixes" \
    "-DMINIGAMES_WEB_ASSETS=$PWD/build/$asset_preset/assets" "-DMINIGAMES_WEB_OUTPUT_DIR=$PWD/build/web" \
    "-DMINIGAMES_WEB_ASSETGEN=$PWD/build/$asset_preset/tools/assetgen/assetgen" \
    "-DMINIGAMES_WEB_CACHE=${MINIGAMES_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minigames-web}" \
    >build/wasm-configure.log 2>&1 || { cat build/wasm-configure.log >&2; exit 1; }
cmake --build build/wasm
echo "Built build/web/"

if [ "$serve" -eq 1 ]; then
    exec python3 tools/web_serve.py build/web --port "$port"
fi
