# -DATELIER_SANITIZE=address,undefined builds everything (libraries, programs, tests, generators)
# with those sanitizers; scripts/test.sh runs the whole suite a second time in such a build.
# -DATELIER_FUZZ=ON (clang only) adds libFuzzer's coverage and builds the fuzz targets of tests/fuzz.
set(ATELIER_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
option(ATELIER_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)

if(ATELIER_SANITIZE)
  # UBSan's findings stop the program, as ASan's do, so that a test or a fuzz run fails on them.
  add_compile_options(-fsanitize=${ATELIER_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ATELIER_SANITIZE})
  # The generators run at build time; what they keep allocated until they exit is no fault.
  set(ATELIER_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
endif()
if(ATELIER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ATELIER_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# clang 14 cannot compile coroutines with UBSan and libFuzzer's coverage together ("Cannot
# represent a difference across sections"): files with coroutines are built without coverage.
function(atelier_coroutines_without_coverage target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    if(NOT source MATCHES "\\.cpp$" OR NOT EXISTS ${source})
      continue()
    endif()
    file(STRINGS ${source} coroutine_lines REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
    if(coroutine_lines)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                   -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Every program of a sanitizer build gets the run-time defaults (leak suppressions and options).
function(atelier_sanitizer_defaults dir)
  if(NOT ATELIER_SANITIZE)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    endif()
    if(ATELIER_FUZZ AND type MATCHES "EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY")
      atelier_coroutines_without_coverage(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    atelier_sanitizer_defaults(${subdir})
  endforeach()
endfunction()
