# cmake --install: headers, both shared libraries, a CMake package and kelimage.pc.
# Two components: runtime (the shared libraries) and dev (everything a host builds with); the
# Debian packages of cmake/KelPackage.cmake are made one per component.
include(CMakePackageConfigHelpers)

install(TARGETS kelimage kelplatform kelimage_main EXPORT KelImageTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# One include tree per platform, each file installed once: never one tree copied over another,
# which CMake skips as "Up-to-date" when both carry the same file time (a fresh checkout does).
# On Windows the tree is what the build's include path resolves, include/win32 in front: its
# headers in place of their Linux namesakes, and none of the Linux declarations of what the
# real windows.h brings (winbase.h, winuser_keys.h, winuser_classes.h, and classic-linux: the
# <windows.h> and <gdiplus.h> that Linux hosts include).
set(KEL_INCLUDE_EXCLUDES)
if(WIN32)
  file(GLOB_RECURSE KEL_WIN32_HEADERS RELATIVE ${PROJECT_SOURCE_DIR}/include/win32 CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/win32/kelimage/*)
  foreach(header IN LISTS KEL_WIN32_HEADERS ITEMS kelimage/platform/winbase.h kelimage/platform/winuser_keys.h
          kelimage/platform/winuser_classes.h)
    string(REGEX REPLACE "([.+])" "\\\\\\1" header_regex "${header}")
    list(APPEND KEL_INCLUDE_EXCLUDES REGEX "/include/${header_regex}$" EXCLUDE)
  endforeach()
  list(APPEND KEL_INCLUDE_EXCLUDES REGEX "/include/kelimage/classic-linux$" EXCLUDE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/win32/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev
  ${KEL_INCLUDE_EXCLUDES})
install(FILES ${PROJECT_BINARY_DIR}/include/kelimage/KelVersion.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelimage
  COMPONENT dev)

set(KEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KelImage)
if(WIN32)
  # The UTF-8 application manifest: as text for any toolchain, and as the resource object that
  # kelimage_add_manifest links into a host. LICENSE and CHANGELOG.md at the top, as a Windows
  # package folder has them.
  install(FILES ${KEL_UTF8_MANIFEST} DESTINATION ${CMAKE_INSTALL_DATADIR}/kelimage COMPONENT dev)
  install(FILES $<TARGET_OBJECTS:kel_utf8_manifest> DESTINATION ${KEL_CMAKE_DIR}
    RENAME kelimage-utf8-manifest.o COMPONENT dev)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION . COMPONENT runtime)
  set(KEL_PACKAGE_FOR_WINDOWS ON)
else()
  set(KEL_PACKAGE_FOR_WINDOWS OFF)
endif()
install(EXPORT KelImageTargets NAMESPACE KelImage:: DESTINATION ${KEL_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KelImageConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KelImageConfig.cmake INSTALL_DESTINATION ${KEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelImageConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KelImageConfig.cmake ${PROJECT_BINARY_DIR}/KelImageConfigVersion.cmake
  DESTINATION ${KEL_CMAKE_DIR} COMPONENT dev)

# The .pc file finds its prefix from its own place, so an install under any --prefix works.
file(RELATIVE_PATH KEL_PC_TO_PREFIX /kel-prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /kel-prefix)
string(REGEX REPLACE "/$" "" KEL_PC_TO_PREFIX "${KEL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/kelimage.pc.in ${PROJECT_BINARY_DIR}/kelimage.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelimage.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The dynamic loader finds new libraries in a system folder only after ldconfig has rebuilt its
# cache: run it after an install to /usr or /usr/local as root, or say what to do. Staged
# installs (DESTDIR, packaging) and private prefixes are left alone.
if(NOT WIN32)
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "" AND CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
      execute_process(COMMAND ldconfig RESULT_VARIABLE kel_ldconfig_result OUTPUT_QUIET ERROR_QUIET)
      if(kel_ldconfig_result EQUAL 0)
        message(STATUS "Ran ldconfig: the loader finds libkelimage in ${CMAKE_INSTALL_PREFIX}")
      else()
        message(STATUS "Run 'sudo ldconfig' so that the loader finds libkelimage in ${CMAKE_INSTALL_PREFIX}")
      endif()
    endif()
  ]] COMPONENT runtime)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/KelPackage.cmake)
