# Every outside library comes from Debian, found once here. Nothing is downloaded at configure time.
# The web and the Android builds find the same libraries built from Debian's sources with their own
# toolchains (tools/third-party.sh) and none of the desktop's window, sound, network or test packages.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

if(MINIGAMES_PLATFORM STREQUAL "desktop")
    find_package(CURL REQUIRED)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    find_package(SDL2 REQUIRED)
    find_package(JNI COMPONENTS JVM)

    pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
    pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    # The GL renderer takes its entry points from the host at run time: only the GLES 2 headers are
    # needed for it, and EGL for headless drawing. Emscripten brings its own GLES 2 headers.
    pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
    pkg_check_modules(GLESV2 REQUIRED glesv2)

    # RapidJSON's config only sets include paths: wrap it once.
    find_package(RapidJSON REQUIRED)
    set(MINIGAMES_RAPIDJSON_INCLUDE_DIRS ${RAPIDJSON_INCLUDE_DIRS})
else()
    if(MINIGAMES_PLATFORM STREQUAL "android")
        # The NDK's jni.h stands alone: no JVM to link, the host's Java VM loads the library.
        find_package(JNI REQUIRED)
    endif()
    # The prefix holds RapidJSON's headers alone, without its CMake config.
    find_path(MINIGAMES_RAPIDJSON_INCLUDE_DIRS rapidjson/document.h REQUIRED)
endif()
add_library(rapidjson INTERFACE)
target_include_directories(rapidjson SYSTEM INTERFACE ${MINIGAMES_RAPIDJSON_INCLUDE_DIRS})
