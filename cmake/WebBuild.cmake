# Compiler and linker settings of the browser build. The game catches its own exceptions (a broken
# JSON file is met with a message), so exception catching stays on.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# Emscripten's C++ library has coroutines only as <experimental/coroutine> (engine/core/Coroutine.h
# picks it), which its compiler calls deprecated at every coroutine.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)

# glimpse_web_page(<target>): links the executable as the page build/web serves: glimpse.html with its
# script, the WebAssembly module and the built-in assets as one data package.
function(glimpse_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(page ${PROJECT_SOURCE_DIR}/web)
  # Every script beside the page runs before the game starts (start-up folders, audio, messages).
  file(GLOB page_scripts CONFIGURE_DEPENDS ${page}/*.js)
  set(pre_scripts "")
  foreach(script ${page_scripts})
    list(APPEND pre_scripts "SHELL:--pre-js ${script}")  # SHELL: keeps each pair, never merged
  endforeach()
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0
    # SDL's audio back end calls these from its inline scripts, where the linker cannot see them (a
    # file, because their names begin with '$', which the shell would take).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-library-functions.json
    # The page's bridge (its test's view of the game, the back button) is called from the page only.
    "-sEXPORTED_FUNCTIONS=['_main','_glimpse_dump','_glimpse_back']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
    "SHELL:--shell-file ${page}/shell.html"
    ${pre_scripts}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/shell.html ${page_scripts})
endfunction()
