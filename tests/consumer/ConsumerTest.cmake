# CTest: the installed package serves a host project outside the tree.
add_test(NAME consumer.find_package_and_pkg_config
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run.sh ${PROJECT_BINARY_DIR})
set_tests_properties(consumer.find_package_and_pkg_config PROPERTIES LABELS consumer TIMEOUT 300)
