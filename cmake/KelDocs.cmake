# The `docs` target: the API reference of include/kelimage/*.h (the platform headers stay out)
# with the README and docs/*.md as pages, as HTML in <build>/docs/html. Any Doxygen warning
# (an undocumented public member, a broken reference) fails the target, and the docs.warning_free
# test builds it, so the reference stays complete.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: no docs target (Debian: apt-get install doxygen)")
  return()
endif()

set(DOXYGEN_PROJECT_NAME KelImage)
set(DOXYGEN_PROJECT_BRIEF "${PROJECT_DESCRIPTION}")
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/README.md)
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/include)
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/include)
set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
set(DOXYGEN_EXTRACT_ALL NO)
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
set(DOXYGEN_WARN_NO_PARAMDOC NO)
set(DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_SORT_MEMBER_DOCS NO)
set(DOXYGEN_ENABLE_PREPROCESSING YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
set(DOXYGEN_PREDEFINED "KEL_API=" "KELPLATFORM_API=")
set(DOXYGEN_EXCLUDE_SYMBOLS "Gdiplus::*" "kel::*" "kelbench::*")
set(DOXYGEN_HTML_TIMESTAMP NO)

file(GLOB KEL_DOC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/kelimage/*.h)
file(GLOB KEL_DOC_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
doxygen_add_docs(docs
  ${PROJECT_SOURCE_DIR}/README.md ${KEL_DOC_PAGES} ${KEL_DOC_HEADERS}
  ${PROJECT_BINARY_DIR}/include/kelimage/KelVersion.h ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  COMMENT "API reference (HTML) in ${PROJECT_BINARY_DIR}/docs/html")

if(KELIMAGE_BUILD_TESTS)
  add_test(NAME docs.warning_free COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target docs)
  set_tests_properties(docs.warning_free PROPERTIES LABELS docs TIMEOUT 300 RUN_SERIAL ON)
endif()
