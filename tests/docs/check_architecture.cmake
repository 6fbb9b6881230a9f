# docs/architecture.md stays true: every file and every function or type it names in backticks
# exists in the tree. Run by CTest: cmake -DROOT=<source tree> -P check_architecture.cmake
#
# A name in backticks is read as
# - a path (it holds a slash, or ends in a source or document extension): it must exist
#   relative to the tree's root, src/, src/platform/ or src/platform/linux/ (the page names
#   platform files from there); a bare file name must exist somewhere under src/ or include/; `*` and `{a, b}` are
#   globs;
# - an identifier (C++ name with optional `ns::` qualifiers, `~`, `(...)` or a trailing `*`):
#   its last part must occur as a whole word in a file under src/ or include/ (a lone word may
#   also be a folder of src/, src/platform/ or src/platform/linux/);
# - anything else (environment settings, formulas, phrases) is left alone.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source tree) not given")
endif()
set(page ${ROOT}/docs/architecture.md)
file(READ ${page} text)

file(GLOB_RECURSE tree_files LIST_DIRECTORIES false ${ROOT}/src/* ${ROOT}/include/*)
set(tree "")
set(tree_names "")
foreach(f IN LISTS tree_files)
  file(READ ${f} content)
  string(APPEND tree "\n${content}\n")
  get_filename_component(name ${f} NAME)
  list(APPEND tree_names ${name})
endforeach()

string(REGEX MATCHALL "`[^`\n]+`" spans "${text}")
list(REMOVE_DUPLICATES spans)
set(missing "")
set(checked 0)
foreach(span IN LISTS spans)
  string(REGEX REPLACE "^`(.*)`$" "\\1" name "${span}")
  if(name MATCHES "^[A-Za-z0-9_./*{}, -]+$" AND (name MATCHES "/" OR name MATCHES "\\.(cpp|h|md|cmake|sh|txt)$"))
    # A path: {a, b} lists, * globs.
    string(REGEX REPLACE " " "" name "${name}")
    set(patterns "${name}")
    if(name MATCHES "^(.*){([^}]*)}(.*)$")
      set(head "${CMAKE_MATCH_1}")
      set(tail "${CMAKE_MATCH_3}")
      string(REPLACE "," ";" choices "${CMAKE_MATCH_2}")
      set(patterns "")
      foreach(choice IN LISTS choices)
        list(APPEND patterns "${head}${choice}${tail}")
      endforeach()
    endif()
    foreach(pattern IN LISTS patterns)
      math(EXPR checked "${checked} + 1")
      if(pattern MATCHES "/")
        file(GLOB found ${ROOT}/${pattern} ${ROOT}/src/${pattern} ${ROOT}/src/platform/${pattern}
             ${ROOT}/src/platform/linux/${pattern})
        if(NOT found AND NOT IS_DIRECTORY ${ROOT}/${pattern})
          list(APPEND missing "file ${pattern}")
        endif()
      else()
        string(REPLACE "." "\\." regex "${pattern}")
        string(REPLACE "*" ".*" regex "${regex}")
        set(found ${tree_names})
        list(FILTER found INCLUDE REGEX "^${regex}$")
        if(NOT found)
          list(APPEND missing "file ${pattern}")
        endif()
      endif()
    endforeach()
  elseif(name MATCHES "^~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\\([^)]*\\))?\\*?$")
    # An identifier: its last part, as a whole word (a trailing * matches a prefix).
    string(REGEX REPLACE "\\(.*\\)$" "" bare "${name}")
    string(REGEX REPLACE "^.*::" "" last "${bare}")
    string(REPLACE "~" "" last "${last}")
    set(prefix_only FALSE)
    if(last MATCHES "\\*$")
      set(prefix_only TRUE)
      string(REGEX REPLACE "\\*$" "" last "${last}")
    endif()
    math(EXPR checked "${checked} + 1")
    if(prefix_only)
      set(regex "[^A-Za-z0-9_]${last}")
    else()
      set(regex "[^A-Za-z0-9_]${last}[^A-Za-z0-9_]")
    endif()
    if(NOT tree MATCHES "${regex}" AND NOT (name STREQUAL last AND (IS_DIRECTORY ${ROOT}/src/${last} OR
                                                                   IS_DIRECTORY ${ROOT}/src/platform/${last} OR
                                                                   IS_DIRECTORY ${ROOT}/src/platform/linux/${last})))
      list(APPEND missing "name ${name}")
    endif()
  endif()
endforeach()

if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "docs/architecture.md names what the tree does not have:\n  ${lines}")
endif()
message(STATUS "docs/architecture.md: ${checked} files and names found in the tree")
