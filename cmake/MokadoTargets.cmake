# Helpers shared by every folder: one library per source folder, warnings and sanitizers in one place.

add_library(mokado_options INTERFACE)
target_compile_options(mokado_options INTERFACE -Wall -Wextra -Wpedantic)
if(MOKADO_WERROR)
  target_compile_options(mokado_options INTERFACE -Werror)
  # GCC 12's optimiser raises these about std::string and std::vector internals (false positives
  # of its flow analysis); they stay warnings so that real ones are still seen.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(mokado_options INTERFACE -Wno-error=restrict -Wno-error=array-bounds
                                                    -Wno-error=stringop-overflow -Wno-error=maybe-uninitialized)
  endif()
endif()
if(MOKADO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC warns of a type from an anonymous namespace used by a named one only when it is not in the
  # main file, as a header's would be; in a batch every file but the first is included.
  target_compile_options(mokado_options INTERFACE -Wno-subobject-linkage)
endif()
# lld links the test executables, each with the whole engine and its debug information, in a
# fraction of the default linker's time (scripts/setup installs it).
option(MOKADO_LLD "Link with lld when it is installed" ON)
if(MOKADO_LLD AND NOT EMSCRIPTEN)
  find_program(MOKADO_LLD_PROGRAM ld.lld)
  if(MOKADO_LLD_PROGRAM)
    target_link_options(mokado_options INTERFACE -fuse-ld=lld)
  endif()
endif()
if(MOKADO_SANITIZE)
  target_compile_options(mokado_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(mokado_options INTERFACE -fsanitize=address,undefined)
endif()
if(MOKADO_BUILD_FUZZ)
  target_compile_options(mokado_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(mokado_options INTERFACE -fsanitize=address,undefined)
endif()

# mokado_library(<target> DEPS <targets...>)
# Builds every .cpp of the calling folder into one static library whose include root is src/.
function(mokado_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE mokado_options)
endfunction()

# mokado_test(<target> DEPS <targets...>)
# One GoogleTest executable from every .cpp of the calling folder, registered with CTest.
function(mokado_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main mokado_options)
  target_compile_definitions(${target} PRIVATE MOKADO_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                               MOKADO_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
