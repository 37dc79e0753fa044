#!/usr/bin/env bash
# Cross-builds the core for arm64 (the phones' processor) into build/arm64/ and runs its test suites
# under qemu-aarch64, the cross-architecture replay (label cross_arch) among them. Installs what is
# missing first: the cross compiler, qemu and, through Debian multiarch, the arm64 builds of the
# libraries the core links. The replay also needs the host's release binary, which it builds.
#
# bash tools/arm64.sh [ctest arguments...]   default: every test that runs under emulation
#
# Left out by label: jvm (no arm64 Java VM is installed beside the host's, and a JVM's JIT under
# qemu-user would test qemu more than our bridge) and xvfb (a real SDL window on an X server; the
# phone build shares the headless backend, not the window).
set -euo pipefail
cd "$(dirname "$0")/.."

arm64_packages=(
    g++-aarch64-linux-gnu qemu-user
    libfreetype-dev:arm64 libpng-dev:arm64 libjpeg62-turbo-dev:arm64 libcurl4-openssl-dev:arm64
    libtinyxml2-dev:arm64 libbox2d-dev:arm64 libsdl2-dev:arm64
    libsdl2-mixer-dev:arm64 libcairo2-dev:arm64 libmp3lame-dev:arm64 libfontconfig-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64 libcpp-httplib-dev:arm64
    libegl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
    # SDL2_mixer's MIDI library wants either JACK; apt picks libjack-dev for the host and, left to
    # choose for arm64 as well, gives up. Name the same one.
    libjack-dev:arm64
)

bash tools/install-deps.sh "${arm64_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target minigames assets
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
if [ $# -eq 0 ]; then
    set -- -LE 'jvm|xvfb'
fi
ctest --preset arm64 -j "$(nproc)" "$@"
