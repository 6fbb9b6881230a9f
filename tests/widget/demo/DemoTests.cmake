# The demo's tests, registered with the tests: the frame-by-frame test joins the widget suite
# and paints the demo's scene (the kelimage_demo_scene objects of examples/demo, a target
# that exists by generation time); the smoke test runs kelimage-demo under Xvfb.
target_sources(kelimage-test-widget PRIVATE ${CMAKE_CURRENT_LIST_DIR}/demo_frames_test.cpp)
target_link_libraries(kelimage-test-widget PRIVATE kelimage_demo_scene)
add_test(NAME widget.xvfb_smoke
  COMMAND ${PROJECT_SOURCE_DIR}/tests/widget/xvfb_smoke.sh $<TARGET_FILE:kelimage-demo>)
set_tests_properties(widget.xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS widget
  RESOURCE_LOCK x11_display)  # one xvfb-run -a at a time (see tests/CMakeLists.txt)
