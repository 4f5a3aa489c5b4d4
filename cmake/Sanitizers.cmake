# A sanitizer build stops at the first fault, so a test that passes has met none.
if(GLIMPSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLIMPSE_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  set(GLIMPSE_SANITIZE ON)
endif()

if(GLIMPSE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(-fsanitize=address,undefined)
  if(GLIMPSE_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
