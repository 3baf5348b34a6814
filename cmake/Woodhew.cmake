# Helpers shared by every folder's CMakeLists.txt.

# ccache when present. Paths are hashed relative to the source folder and the build folder's name is
# left out, so fresh clones in other folders (CI, work trees) hit the same cache; the sanitizer and
# fuzz builds differ in flags and so are keyed apart.
find_program(WOODHEW_CCACHE ccache)
if(WOODHEW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(WOODHEW_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${WOODHEW_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${WOODHEW_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${WOODHEW_LAUNCHER})
endif()

set(WOODHEW_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(WOODHEW_WERROR)
  list(APPEND WOODHEW_WARNINGS -Werror)
endif()

if(WOODHEW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz build instruments the whole tree: the parsers live in the libraries, and without coverage
# and the sanitizers there the fuzzer is blind and their faults go unseen. Only the harnesses link
# libFuzzer's main.
if(WOODHEW_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Folder names to leave out of this build (a work-in-progress folder, say): -DWOODHEW_EXCLUDE="a;b".
set(WOODHEW_EXCLUDE "" CACHE STRING "Sub-folders left out of the build")

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order.
function(woodhew_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(leaf ${child} NAME)
    if(leaf IN_LIST WOODHEW_EXCLUDE)
      continue()
    endif()
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Libraries are shared so that the static type registrations in every source always run, whether
# or not the program refers to that file; --no-as-needed keeps libraries linked only for them.
add_link_options(-Wl,--no-as-needed)

# woodhew_library(NAME [SOURCES ...] [DEPS ...])
# A shared library of every .cpp under the current folder (recursively) unless SOURCES is given.
function(woodhew_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WOODHEW_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# woodhew_test(NAME [SOURCES ...] [LIBS ...] [LABELS ...])
# A GoogleTest binary of every .cpp in the current folder unless SOURCES is given.
# Tests run with SDL's dummy drivers (tests/TestEnvironment.cpp) and the source tree's content/ and
# tests/fixtures/.
function(woodhew_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    message(STATUS "woodhew: ${name} has no sources yet; skipped")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_options(${name} PRIVATE ${WOODHEW_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    WOODHEW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    WOODHEW_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    WOODHEW_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    WOODHEW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# woodhew_bench(NAME [SOURCES ...] [LIBS ...]) — a Google Benchmark binary, built by `make bench`.
function(woodhew_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${WOODHEW_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(NOT TARGET benches)
    add_custom_target(benches)
  endif()
  add_dependencies(benches ${name})
endfunction()

# woodhew_fuzzer(NAME SOURCES ... LIBS ...) — a libFuzzer target, built only with WOODHEW_FUZZ.
function(woodhew_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT WOODHEW_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()
