# The tests of the Windows build. Debian has no mingw GoogleTest, so it is built here from its
# source (/usr/src/googletest; the posix-thread compiler has the std::mutex it needs).
# The suites of the library proper run under Wine (CMAKE_CROSSCOMPILING_EMULATOR); those that
# test our Linux platform layer from inside (platform, gdiplus) have nothing to test here:
# GDI and GDI+ are the platform's own.
set(KEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source to build for Windows")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KEL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(KEL_LINUX_ONLY_TEST_DIRS platform gdiplus)

# The test programs see the data folder as a Windows path; under Wine, drive Z: is the root.
if(CMAKE_HOST_UNIX)
  set(KEL_TEST_DATA_DIR Z:${CMAKE_CURRENT_SOURCE_DIR}/data)
else()
  set(KEL_TEST_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
endif()
