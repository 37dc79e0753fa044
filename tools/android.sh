#!/usr/bin/env bash
# The phone library as an NDK build makes it, with the stand-in toolchain (docs/ANDROID.md): installs
# what is missing, makes the stand-in sysroot and the third-party libraries from Debian's sources for
# x86-64 and aarch64 (both cached outside the clone: tools/android-sysroot.sh, tools/third-party.sh),
# builds libminigames.so for both into build/android-x86_64/ and build/android-aarch64/, and runs the
# android tests: on both, what the library needs and exports; on x86-64, the APK of the library with
# the assets of the release build (which it builds) packed by tools/apk.sh and the JVM tests of the
# library reading its assets from that APK; then the release build's android tests, which read every
# asset from the APK of the phone library and play every game from it.
#     bash tools/android.sh [--library-only]
#   --library-only  the x86-64 library alone, no tests (tools/apk.sh's default library)
set -euo pipefail
cd "$(dirname "$0")/.."

arches=(x86_64 aarch64)
tests=1
case "${1:-}" in
"") ;;
--library-only) arches=(x86_64); tests=0 ;;
*) sed -n '/^#     bash tools\/android.sh/,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac

android_packages=(
    # jni.h and liblog; the C library (glibc for bionic) and the compilers of both processors.
    android-libnativehelper-dev android-liblog-dev android-liblog-dev:arm64
    libc6-dev-amd64-cross g++-aarch64-linux-gnu
    # The Khronos headers and libEGL, zlib and apt-get source's unpacker.
    libegl-dev libgles-dev libegl1:arm64 zlib1g:arm64 dpkg-dev
    # The APK: Debian's packing, alignment and signing tools and the platform's resources.
    aapt zipalign apksigner android-framework-res unzip
)
bash tools/install-deps.sh "${android_packages[@]}"

# The JVM tests and the APK take the assets from the release build, whose APK test reads them back;
# CI's first stage has made both already.
cmake --preset release >/dev/null
release_targets=(assets)
if [ "$tests" -eq 1 ]; then
    release_targets+=(android_apk_tests)
fi
cmake --build --preset release --target "${release_targets[@]}"

for arch in "${arches[@]}"; do
    sysroot=$(bash tools/android-sysroot.sh "$arch")
    prefixes=$(bash tools/third-party.sh "android-$arch")
    build=build/android-$arch
    jvm_tests=OFF
    if [ "$arch" = x86_64 ]; then
        jvm_tests=ON
    fi
    # -O2, as the NDK's release builds: GCC 12's -O3 draws false -Wrestrict warnings from the
    # standard library.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DMINIGAMES_WERROR=ON \
        "-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchains/android-$arch.cmake" "-DMINIGAMES_ANDROID_SYSROOT=$sysroot" \
        "-DCMAKE_PREFIX_PATH=$prefixes" "-DCMAKE_FIND_ROOT_PATH=$prefixes" \
        "-DMINIGAMES_ANDROID_JVM_TESTS=$jvm_tests" "-DMINIGAMES_ANDROID_ASSETS=$PWD/build/release/assets" \
        >"build/android-$arch-configure.log" 2>&1 || { cat "build/android-$arch-configure.log" >&2; exit 1; }
    cmake --build "$build"
done
if [ "$tests" -eq 0 ]; then
    exit 0
fi
for arch in "${arches[@]}"; do
    ctest --test-dir "build/android-$arch" -L android -j "$(nproc)" --output-on-failure
done
ctest --preset release -L android -j "$(nproc)"
