# CTest: the installed package serves a host project outside the tree.
if(WIN32)
  # The install and the ZIP of this build, a host built against the install and run under Wine.
  add_test(NAME consumer.windows_install_and_zip
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run_windows.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(consumer.windows_install_and_zip PROPERTIES LABELS consumer TIMEOUT 300)
  return()
endif()
add_test(NAME consumer.find_package_and_pkg_config
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run.sh ${PROJECT_BINARY_DIR})
set_tests_properties(consumer.find_package_and_pkg_config PROPERTIES LABELS consumer TIMEOUT 300)
