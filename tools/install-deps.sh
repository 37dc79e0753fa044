#!/usr/bin/env bash
# Installs the Debian packages the project needs that are missing; does nothing when all are present.
# Packages named as arguments (tools/arm64.sh passes its cross-build set) are installed with them; one
# of another architecture (name:arm64) has dpkg take that architecture on first.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libfreetype-dev libpng-dev libjpeg62-turbo-dev libcurl4-openssl-dev libtinyxml2-dev rapidjson-dev libbox2d-dev
    libsdl2-dev libsdl2-mixer-dev libcairo2-dev libmp3lame-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    libegl-dev libgles-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri
    default-jdk-headless xvfb xauth
    clang libclang-rt-14-dev clang-format clang-tidy
    fonts-comfortaa fonts-dejavu-core fonts-comic-neue
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
for p in "${missing[@]}"; do
    architecture=${p#*:}
    if [ "$architecture" != "$p" ] && [ "$architecture" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        "${sudo_cmd[@]}" dpkg --add-architecture "$architecture"
    fi
done
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}"
