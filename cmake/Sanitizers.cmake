# A sanitizer build stops at the first fault, so a test that passes has met none.
if(GLIMPSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLIMPSE_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  set(GLIMPSE_SANITIZE ON)
endif()

if(GLIMPSE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # clang 14 cannot assemble its function-type check in coroutine frames, so that one check is off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND sanitizers -fno-sanitize=function)
  endif()
  add_compile_options(${sanitizers})
  # The first fault fails the test; a report says where it happened.
  set(GLIMPSE_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  add_link_options(-fsanitize=address,undefined)
  if(GLIMPSE_FUZZ)
    # Edge counters for libFuzzer in every library, so the same build runs the tests too; only the fuzz
    # targets link libFuzzer's main. Comparison tracing would make the tests half again as slow.
    add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
  endif()
endif()
