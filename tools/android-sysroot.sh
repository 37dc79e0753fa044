#!/usr/bin/env bash
# Makes the stand-in Android sysroot for ARCH (x86_64 or aarch64) from Debian's packages and prints
# its path. It holds what an NDK sysroot gives an app beyond the C library and the C++ runtime:
# Android's jni.h and android/log.h with liblog, the Khronos EGL and GLES 2 headers with libEGL, and
# zlib. The C library (glibc, for bionic) is the cross C library the compiler finds by itself
# (/usr/<triplet>), the C++ runtime (libstdc++, for libc++) the compiler's own; nothing of the build
# machine's /usr/include or /usr/lib is reachable through it. The third-party libraries are built
# against it by tools/third-party.sh. tools/android.sh installs the packages it copies from.
#
# The sysroot lives in ${MINIGAMES_ANDROID_CACHE:-~/.cache/minigames-android}/<ARCH>/sysroot and is
# made again only when a package it copies from changed; its files keep their packages' times, so a
# build against it recompiles nothing when it is made again.
#     bash tools/android-sysroot.sh x86_64|aarch64
set -euo pipefail

arch=${1:-}
case $arch in
x86_64) dpkg_arch=amd64 ;;
aarch64) dpkg_arch=arm64 ;;
*) echo "usage: bash tools/android-sysroot.sh x86_64|aarch64" >&2; exit 2 ;;
esac
triplet=$arch-linux-gnu
cache_root=${MINIGAMES_ANDROID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minigames-android}
sysroot="$cache_root/$arch/sysroot"

# The headers are the same for every architecture (Multi-Arch: same); the libraries are ARCH's.
header_packages=(android-libnativehelper-dev android-liblog-dev libegl-dev libgles-dev libgl-dev zlib1g-dev)
library_packages=("android-liblog:$dpkg_arch" "libegl1:$dpkg_arch" "zlib1g:$dpkg_arch")

manifest=$( (
    dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' "${header_packages[@]}" "${library_packages[@]}"
    sha256sum "$0" | cut -d' ' -f1
) 2>&1) || {
    echo "android-sysroot: missing packages (tools/android.sh installs them):" >&2
    echo "$manifest" >&2
    exit 1
}
if [ -f "$sysroot/.manifest" ] && [ "$(cat "$sysroot/.manifest")" = "$manifest" ]; then
    echo "$sysroot"
    exit 0
fi

work="$sysroot.new"
rm -rf "$work"
mkdir -p "$work/usr/include/android" "$work/usr/lib"
include=$work/usr/include
cp -p /usr/include/android/nativehelper/jni.h "$include/"
cp -p /usr/include/android/android/log.h "$include/android/"
cp -rp /usr/include/EGL /usr/include/GLES2 /usr/include/KHR "$include/"
cp -p /usr/include/zlib.h /usr/include/zconf.h "$include/"

# Each library under the name the linker looks for, and its versioned name, which its SONAME gives.
add_library() {
    local source=$1 name=$2 soname
    soname=$(basename "$source")
    cp -p "$source" "$work/usr/lib/$soname"
    ln -s "$soname" "$work/usr/lib/$name"
}
add_library "/usr/lib/$triplet/android/liblog.so.0" liblog.so
add_library "/usr/lib/$triplet/libEGL.so.1" libEGL.so
add_library "/usr/lib/$triplet/libz.so.1" libz.so

echo "$manifest" >"$work/.manifest"
rm -rf "$sysroot"
mv "$work" "$sysroot"
echo "$sysroot"
