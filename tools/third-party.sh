#!/usr/bin/env bash
# Builds the third-party libraries a build without the machine's own -dev packages links (libpng,
# FreeType, tinyxml2, Box2D, libjpeg-turbo; zlib too where the platform has none) from Debian's
# source packages as static archives, with the toolchain given, and copies RapidJSON's headers beside
# them. Each package goes into its own prefix in a cache outside the clone, keyed by the toolchain
# and the package's Debian version (and those of the packages it builds on), so a second build
# redoes nothing. Prints the prefixes, separated by ';', as CMAKE_PREFIX_PATH wants them.
#     bash tools/third-party.sh web               emscripten on the PATH; the browser has no zlib
#     bash tools/third-party.sh android-x86_64    the stand-in Android toolchains against the sysroot
#     bash tools/third-party.sh android-aarch64   of tools/android-sysroot.sh, which has zlib
# Cache: MINIGAMES_WEB_CACHE or MINIGAMES_ANDROID_CACHE (default ~/.cache/minigames-web, -android).
# Makes a deb-src entry first when apt has none (tools/deb-src.sh).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

toolchain=${1:-}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
case $toolchain in
web)
    emscripten_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
    cache="${MINIGAMES_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minigames-web}/emscripten-$emscripten_version"
    configure=(emcmake cmake)
    ;;
android-x86_64 | android-aarch64)
    arch=${toolchain#android-}
    sysroot=$(bash "$repo/tools/android-sysroot.sh" "$arch")
    toolchain_file="$repo/cmake/toolchains/android-$arch.cmake"
    compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "$toolchain_file")
    # Another compiler, toolchain file or sysroot makes other archives.
    toolchain_key=$(cat "$toolchain_file" "$repo/cmake/toolchains/android-standin.cmake" "$sysroot/.manifest" |
        cat - <("$compiler" --version) | sha256sum | cut -c1-12)
    cache="${MINIGAMES_ANDROID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minigames-android}/$arch/libraries-$toolchain_key"
    configure=(cmake "-DCMAKE_TOOLCHAIN_FILE=$toolchain_file" "-DMINIGAMES_ANDROID_SYSROOT=$sysroot"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    ;;
*)
    echo "usage: bash tools/third-party.sh web|android-x86_64|android-aarch64" >&2
    exit 2
    ;;
esac
mkdir -p "$cache"
bash "$repo/tools/deb-src.sh"

# The Debian version of a source package as apt would fetch it now, without downloading it.
source_version() {
    apt-get source --print-uris "$1" 2>/dev/null |
        sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}

# Unpacks the source package into a fresh folder and prints that folder.
unpack() {
    local package=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
        echo "third-party: apt-get source $package failed" >&2
        return 1
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# cmake_build SOURCE PREFIX CMAKE-ARGS...: configures, builds and installs one CMake project.
cmake_build() {
    local source=$1 prefix=$2
    shift 2
    "${configure[@]}" -S "$source" -B "$source/build-$toolchain" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix_path" \
        -DCMAKE_FIND_ROOT_PATH="$prefix_path" -DBUILD_SHARED_LIBS=OFF "$@" >"$source/configure.log" 2>&1 ||
        { tail -n 30 "$source/configure.log" >&2; return 1; }
    cmake --build "$source/build-$toolchain" -j "$jobs" >"$source/build.log" 2>&1 ||
        { tail -n 30 "$source/build.log" >&2; return 1; }
    cmake --install "$source/build-$toolchain" >"$source/install.log" 2>&1 ||
        { tail -n 30 "$source/install.log" >&2; return 1; }
}

prefix_path=""
key_versions=""

# build PACKAGE BUILD-FUNCTION: builds the package unless its prefix is already complete.
build() {
    local package=$1 recipe=$2 version
    version=$(source_version "$package")
    if [ -z "$version" ]; then
        echo "third-party: no source package $package" >&2
        return 1
    fi
    key_versions="$key_versions+${package}_$version"
    local key
    key=$(printf '%s' "$key_versions" | sha256sum | cut -c1-12)
    local prefix="$cache/${package}_$version-$key"
    if [ ! -f "$prefix/.complete" ]; then
        echo "third-party: building $package $version for $toolchain" >&2
        local work="$cache/work/$package" source
        source=$(unpack "$package" "$work")
        rm -rf "$prefix"
        "$recipe" "$source" "$prefix"
        touch "$prefix/.complete"
        rm -rf "$work"
    fi
    prefix_path="${prefix_path:+$prefix_path;}$prefix"
}

# Debian's zlib source lacks the files its CMake project lists for Windows: use its own configure.
recipe_zlib() {
    (cd "$1" && emconfigure ./configure --static --prefix="$2" >configure.log 2>&1 &&
        emmake make -j "$jobs" install >build.log 2>&1) || { tail -n 30 "$1"/*.log >&2; return 1; }
}
recipe_libpng() { cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
recipe_freetype() {
    cmake_build "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}
recipe_tinyxml2() { cmake_build "$1" "$2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF; }
recipe_box2d() {
    cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
# The SIMD code wants an assembler (nasm) on x86; the images are decoded once, at load.
recipe_libjpeg_turbo() {
    local size_hints=()
    # CMake's size probe misreads wasm32 objects (it finds 9), so the word size is given.
    if [ "$toolchain" = web ]; then
        size_hints=(-DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
    fi
    cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF "${size_hints[@]}"
}
recipe_rapidjson() {
    mkdir -p "$2/include"
    cp -r "$1/include/rapidjson" "$2/include/"
}

if [ "$toolchain" = web ]; then
    build zlib recipe_zlib
fi
build libpng1.6 recipe_libpng
build freetype recipe_freetype
build tinyxml2 recipe_tinyxml2
build box2d recipe_box2d
build libjpeg-turbo recipe_libjpeg_turbo
build rapidjson recipe_rapidjson
echo "$prefix_path"
