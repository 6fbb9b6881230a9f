# cmake --install: headers, both shared libraries, a CMake package and kelimage.pc.
include(CMakePackageConfigHelpers)

install(TARGETS kelimage kelplatform EXPORT KelImageTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # On Windows the platform headers are the ones that bring the real windows.h and gdiplus.h.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/win32/kelimage DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

set(KEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KelImage)
install(EXPORT KelImageTargets NAMESPACE KelImage:: DESTINATION ${KEL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KelImageConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KelImageConfig.cmake INSTALL_DESTINATION ${KEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelImageConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KelImageConfig.cmake ${PROJECT_BINARY_DIR}/KelImageConfigVersion.cmake
  DESTINATION ${KEL_CMAKE_DIR})

# The .pc file finds its prefix from its own place, so an install under any --prefix works.
file(RELATIVE_PATH KEL_PC_TO_PREFIX /kel-prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /kel-prefix)
string(REGEX REPLACE "/$" "" KEL_PC_TO_PREFIX "${KEL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/kelimage.pc.in ${PROJECT_BINARY_DIR}/kelimage.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelimage.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
