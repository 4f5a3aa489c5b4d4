# Where the desktop and the browser differ, a module keeps both versions of a seam in native/ and web/
# subfolders; the build takes the one GLIMPSE_PLATFORM names.
if(EMSCRIPTEN)
  set(GLIMPSE_PLATFORM web)
else()
  set(GLIMPSE_PLATFORM native)
endif()

# glimpse_module(NAME DIR <dir> [DEPS targets...])
# A static library of every .cpp below DIR (one folder, one subsystem), platform seams of this build only.
function(glimpse_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(native|web)/[^/]*\\.cpp$")
  file(GLOB platform_sources CONFIGURE_DEPENDS ${ARG_DIR}/${GLIMPSE_PLATFORM}/*.cpp)
  list(APPEND sources ${platform_sources})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# glimpse_tests(NAME DIR <dir> [DEPS targets...])
# One GoogleTest executable of every .cpp below DIR, registered with CTest.
function(glimpse_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GLIMPSE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GLIMPSE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
