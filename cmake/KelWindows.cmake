# The Windows build (mingw-w64 or MSVC): GDI and GDI+ are the platform's own, so there are no
# Linux backends to find. include/win32 stands in front of include/: its kelimage/platform
# headers bring the real windows.h and gdiplus.h and declare the window-class subset that
# src/platform/win32 implements on plain Win32.
set(KEL_WIN32_INCLUDE ${PROJECT_SOURCE_DIR}/include/win32)
include_directories(BEFORE ${KEL_WIN32_INCLUDE})
add_compile_definitions(NOMINMAX)
# Executables and DLLs in one folder, so that Wine (and Windows) find the DLLs beside the programs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# No Google Benchmark for mingw; the benchmarks measure the Linux layer anyway.
set(KELIMAGE_BUILD_BENCH OFF)
