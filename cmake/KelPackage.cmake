# cpack (or the `package` target), from the install components:
# - on Linux (cpack -G DEB), two Debian packages:
#   libkelimage0     runtime: libkelimage.so.0 and libkelplatform.so.0; its dependencies on the
#                    Debian libraries (cairo, pango, SDL2, ...) come from dpkg-shlibdeps
#   libkelimage-dev  dev: headers, the CMake package and kelimage.pc; depends on libkelimage0 of
#                    the same version
# - on Windows, one ZIP that a user unpacks anywhere, kelimage-<version>-win64/: bin/ (the two
#   DLLs), lib/ (import libraries, the CMake package with the manifest object, kelimage.pc),
#   include/, share/kelimage/utf8.manifest, LICENSE and CHANGELOG.md.
set(CPACK_PACKAGE_NAME kelimage)
set(CPACK_PACKAGE_VENDOR "the KelImage authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime dev)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kelimage-${PROJECT_VERSION}-win64)
  include(CPack)
  return()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the KelImage authors")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkelimage0)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# Text needs a font for the usual families; pictures other than PNG and JPEG need the loaders.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-dejavu-core, libgdk-pixbuf2.0-bin")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION} (shared libraries)")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkelimage-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libkelimage0 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake, pkg-config")
set(CPACK_COMPONENT_DEV_DESCRIPTION "${PROJECT_DESCRIPTION} (headers, CMake package, pkg-config file)")

# Debian wants each package's licence in /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkelimage0
  RENAME copyright COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkelimage-dev
  RENAME copyright COMPONENT dev)

include(CPack)
