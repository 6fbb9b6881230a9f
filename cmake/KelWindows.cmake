# The Windows build (mingw-w64 or MSVC): GDI and GDI+ are the platform's own, so there are no
# Linux backends to find. include/win32 stands in front of include/: its kelimage/platform
# headers bring the real windows.h and gdiplus.h and declare the window-class subset that
# src/platform/windows implements on plain Win32.
set(KEL_WIN32_INCLUDE ${PROJECT_SOURCE_DIR}/include/win32)
include_directories(BEFORE ${KEL_WIN32_INCLUDE})
add_compile_definitions(NOMINMAX)
# Executables and DLLs in one folder, so that Wine (and Windows) find the DLLs beside the programs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# No Google Benchmark for mingw; the benchmarks measure the Linux layer anyway. The examples
# are Linux hosts (offscreen driver, PNG output); the crosscheck program is the Windows host.
set(KELIMAGE_BUILD_BENCH OFF)
set(KELIMAGE_BUILD_EXAMPLES OFF)

# kel_utf8_code_page(target): the program's CP_ACP becomes UTF-8 through its application
# manifest (activeCodePage), so narrow text means the same as on Linux. The manifest is compiled
# once into a resource object; the installed package ships that object, and a host links it with
# kelimage_add_manifest (KelImageConfig.cmake), so our programs carry exactly what hosts get.
enable_language(RC)
set(KEL_UTF8_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/utf8.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/utf8.rc.in ${PROJECT_BINARY_DIR}/kel_utf8.rc @ONLY)
add_library(kel_utf8_manifest OBJECT ${PROJECT_BINARY_DIR}/kel_utf8.rc)
function(kel_utf8_code_page target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:kel_utf8_manifest>)
endfunction()
