# cmake --install: headers, both shared libraries, a CMake package and kelimage.pc.
# Two components: runtime (the shared libraries) and dev (everything a host builds with); the
# Debian packages of cmake/KelPackage.cmake are made one per component.
include(CMakePackageConfigHelpers)

install(TARGETS kelimage kelplatform EXPORT KelImageTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/include/kelimage/KelVersion.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelimage
  COMPONENT dev)
if(WIN32)
  # On Windows the platform headers are the ones that bring the real windows.h and gdiplus.h.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/win32/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
endif()

set(KEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KelImage)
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

include(${PROJECT_SOURCE_DIR}/cmake/KelPackage.cmake)
