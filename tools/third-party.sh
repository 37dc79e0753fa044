#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, libpng, FreeType, tinyxml2, Box2D, libjpeg-turbo) from
# Debian's source packages with emscripten, and copies RapidJSON's headers beside them. Each package
# goes into its own prefix in a cache outside the clone, keyed by the emscripten version and the
# package's Debian version (and those of the packages it builds on), so a second build redoes nothing.
# Prints the prefixes, separated by ';', as CMAKE_PREFIX_PATH wants them. Needs a deb-src entry (see
# tools/web.sh) and emscripten on the PATH.
set -euo pipefail

cache_root=${MINIGAMES_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minigames-web}
jobs=$(nproc)
emscripten_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
cache="$cache_root/emscripten-$emscripten_version"
mkdir -p "$cache"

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
        echo "web-deps: apt-get source $package failed; is a deb-src entry configured?" >&2
        return 1
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# cmake_package NAME PREFIX CMAKE-ARGS...: configures, builds and installs one CMake project.
cmake_build() {
    local source=$1 prefix=$2
    shift 2
    emcmake cmake -S "$source" -B "$source/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix_path" \
        -DCMAKE_FIND_ROOT_PATH="$prefix_path" -DBUILD_SHARED_LIBS=OFF "$@" >"$source/configure.log" 2>&1 ||
        { tail -n 30 "$source/configure.log" >&2; return 1; }
    cmake --build "$source/build-web" -j "$jobs" >"$source/build.log" 2>&1 ||
        { tail -n 30 "$source/build.log" >&2; return 1; }
    cmake --install "$source/build-web" >"$source/install.log" 2>&1 ||
        { tail -n 30 "$source/install.log" >&2; return 1; }
}

prefix_path=""
key_versions=""

# build PACKAGE BUILD-FUNCTION: builds the package unless its prefix is already complete.
build() {
    local package=$1 recipe=$2 version
    version=$(source_version "$package")
    if [ -z "$version" ]; then
        echo "web-deps: no source package $package; is a deb-src entry configured?" >&2
        return 1
    fi
    key_versions="$key_versions+${package}_$version"
    local key
    key=$(printf '%s' "$key_versions" | sha256sum | cut -c1-12)
    local prefix="$cache/${package}_$version-$key"
    if [ ! -f "$prefix/.complete" ]; then
        echo "web-deps: building $package $version" >&2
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
# CMake's size probe misreads wasm32 objects (it finds 9), so the word size is given.
recipe_libjpeg_turbo() {
    cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}
recipe_rapidjson() {
    mkdir -p "$2/include"
    cp -r "$1/include/rapidjson" "$2/include/"
}

build zlib recipe_zlib
build libpng1.6 recipe_libpng
build freetype recipe_freetype
build tinyxml2 recipe_tinyxml2
build box2d recipe_box2d
build libjpeg-turbo recipe_libjpeg_turbo
build rapidjson recipe_rapidjson
echo "$prefix_path"
