# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 development
# packages installed side by side (multiarch: libcairo2-dev:arm64 and friends). Tests and
# cross-built tools run under qemu-aarch64, with the arm64 libraries found in Debian's
# multiarch folders.
#   cmake -S . -B build/aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KEL_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${KEL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KEL_CROSS_TRIPLE}-g++)

# pkg-config must read the arm64 .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KEL_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")

set(CMAKE_LIBRARY_ARCHITECTURE ${KEL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${KEL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# No `-L /usr/aarch64-linux-gnu`: that prefix holds the cross compiler's own glibc, a different
# build from the libc6:arm64 that the multiarch libraries pull in from /lib/aarch64-linux-gnu.
# Its loader with that libc corrupts the thread stack cache, and the first pthread_create (pango
# starts a thread for fontconfig) spins forever. libc6:arm64 installs /lib/ld-linux-aarch64.so.1,
# so the emulator finds the matching loader at the path every arm64 binary names.
find_program(KEL_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KEL_QEMU_AARCH64})
