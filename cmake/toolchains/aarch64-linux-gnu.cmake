# Cross-build for arm64 Linux with Debian's cross compiler and multiarch libraries (the :arm64 -dev
# packages in /usr/lib/aarch64-linux-gnu); tools/arm64.sh installs both. Test executables run under
# qemu-aarch64, so ctest runs them unchanged.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The loader and libc the programs run with must be the multiarch ones (libc6:arm64, under /), the
# same build as the libraries beside them: the cross compiler's own copy in /usr/aarch64-linux-gnu
# is another build of glibc, and its loader with the multiarch libc hangs in the first new thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# Multiarch needs no sysroot: headers and libraries are found under /usr through the library
# architecture, programs are the host's. pkg-config must read only the arm64 .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
