# The stand-in Android toolchain for arm64-v8a, the phones' ABI: Debian's cross GCC, the one the
# arm64 preset uses (see android-standin.cmake and docs/ANDROID.md).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
include(${CMAKE_CURRENT_LIST_DIR}/android-standin.cmake)
