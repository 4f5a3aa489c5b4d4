# The browser build links the libraries scripts/web-libraries.sh compiled with Emscripten from
# Debian's source packages; GLIMPSE_WEB_PREFIX is the folder it printed. HTTP goes through the
# browser's fetch, so libcurl has no part here.
if(NOT GLIMPSE_WEB_PREFIX OR NOT EXISTS "${GLIMPSE_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "GLIMPSE_WEB_PREFIX must name the web libraries' folder (scripts/build-web.sh sets it)")
endif()

# glimpse_web_library(<target> <include dir> <library files...>)
function(glimpse_web_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${GLIMPSE_WEB_PREFIX}/lib/")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GLIMPSE_WEB_PREFIX}/include;${include}"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

set(web_include "${GLIMPSE_WEB_PREFIX}/include")
glimpse_web_library(PkgConfig::SDL2 "${web_include}/SDL2" libSDL2.a)
glimpse_web_library(PkgConfig::SDL2_TTF "${web_include}/SDL2" libSDL2_ttf.a libfreetype.a libz.a)
glimpse_web_library(PkgConfig::SDL2_IMAGE "${web_include}/SDL2" libSDL2_image.a)
glimpse_web_library(PkgConfig::SDL2_MIXER "${web_include}/SDL2" libSDL2_mixer.a)
glimpse_web_library(PkgConfig::LIBZIP "${web_include}" libzip.a libz.a)
glimpse_web_library(PkgConfig::UTF8PROC "${web_include}" libutf8proc.a)
glimpse_web_library(nlohmann_json::nlohmann_json "${web_include}")
# Threads: the browser build has none, and Threads::Threads stands for nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(GLIMPSE_HTTP_LIBRARIES "")
set(GLIMPSE_WINDOW_LIBRARIES "")
