# The stand-in Android toolchain for x86-64 (the emulator's ABI): the build machine's GCC. The JVM
# tests load this build's library (see android-standin.cmake and docs/ANDROID.md).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
include(${CMAKE_CURRENT_LIST_DIR}/android-standin.cmake)
