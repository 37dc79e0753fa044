# The stand-in for the NDK's toolchain file, included by android-x86_64.cmake and
# android-aarch64.cmake after they name the processor and the compilers: Debian's GCC with the
# stand-in sysroot of tools/android-sysroot.sh, compiling as for Android (__ANDROID__ and the API
# level the NDK's compiler defines), finding libraries and packages only in the sysroot and the
# prefixes of tools/third-party.sh. docs/ANDROID.md says what stands for what.
set(CMAKE_SYSTEM_NAME Linux)
# What the NDK's toolchain file sets and this project reads: ANDROID, and the API level as the
# system version (FindJNI looks for jni.h alone below level 31).
set(ANDROID TRUE)
set(MINIGAMES_ANDROID_API 26)
set(CMAKE_SYSTEM_VERSION ${MINIGAMES_ANDROID_API})

# The sysroot comes as a cache variable on the first configure; the environment carries it into
# try_compile projects, which read this file again without the cache.
if(MINIGAMES_ANDROID_SYSROOT)
    set(ENV{MINIGAMES_ANDROID_SYSROOT} "${MINIGAMES_ANDROID_SYSROOT}")
else()
    set(MINIGAMES_ANDROID_SYSROOT "$ENV{MINIGAMES_ANDROID_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${MINIGAMES_ANDROID_SYSROOT}/usr/include")
    message(FATAL_ERROR "MINIGAMES_ANDROID_SYSROOT must name a sysroot made by tools/android-sysroot.sh "
                        "(given: \"${MINIGAMES_ANDROID_SYSROOT}\")")
endif()
set(CMAKE_SYSROOT "${MINIGAMES_ANDROID_SYSROOT}")

# As the NDK's: a section per function and object, so the linker drops what nothing reaches.
set(CMAKE_C_FLAGS_INIT "-D__ANDROID__ -D__ANDROID_API__=${MINIGAMES_ANDROID_API} -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
# The NDK links its unwinder into each library: no libgcc_s beside the C++ runtime.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -Wl,--gc-sections")

# Programs are the build machine's; everything a target links or includes comes from the sysroot
# and the prefixes given in CMAKE_FIND_ROOT_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only the prefixes' .pc files (through CMAKE_PREFIX_PATH), never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
