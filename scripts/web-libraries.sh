#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten from Debian's own source packages, once:
# the result is cached outside the clone under a key made of the Emscripten version, every source
# package's version and this script's recipe, so a later run only prints the prefix.
# Prints the prefix (include/, lib/) on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian source package and version of each library; the key changes when any of them does.
packages=(zlib utf8proc libzip freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
recipe_revision=1

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/glimpse/web"
# Outputs are read whole before a line is picked: a reader that stops early could kill the writer.
emcc_banner=$(emcc --version)
emscripten_version=$(sed 's/.* \([0-9][0-9.]*\) .*/\1/' <<<"${emcc_banner%%$'\n'*}")
versions="emscripten=$emscripten_version recipe=$recipe_revision"
for package in "${packages[@]}"; do
  version=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  if [ -z "$version" ]; then
    echo "No source package '$package': is a deb-src entry configured (scripts/install-web-deps.sh)?" >&2
    exit 1
  fi
  versions="$versions $package=$version"
done
key=$(printf '%s' "$versions" | sha256sum | cut -c1-16)
root="$cache_root/$key"
prefix="$root/prefix"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building the web libraries into $root ($versions)" >&2
mkdir -p "$root/src" "$root/build" "$prefix"
log="$root/build.log"

# A library built by an interrupted run keeps its stamp and is not built again.
if [ ! -f "$root/src/.complete" ]; then
  rm -rf "$root/src" && mkdir -p "$root/src"
  (cd "$root/src" && apt-get source -q "${packages[@]}" >>"$log" 2>&1) || {
    echo "apt-get source failed; see $log" >&2
    exit 1
  }
  touch "$root/src/.complete"
fi

source_of() {
  local found
  found=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*")
  echo "${found%%$'\n'*}"
}

jobs=$(nproc)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")

built() { [ -f "$root/build/$1.complete" ]; }

cmake_library() {
  local name=$1 source=$2
  shift 2
  built "$name" && return
  echo "  $name" >&2
  rm -rf "$root/build/$name"
  emcmake cmake -S "$source" -B "$root/build/$name" "${common[@]}" "$@" >>"$log" 2>&1 &&
    cmake --build "$root/build/$name" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$root/build/$name" >>"$log" 2>&1 && touch "$root/build/$name.complete" || {
      echo "Building $name failed; see $log" >&2
      exit 1
    }
}

# Debian's zlib source lacks the Windows files its CMake build names; its own configure script builds
# the static library alone.
if ! built zlib; then
  echo "  zlib" >&2
  rm -rf "$root/build/zlib" && cp -r "$(source_of zlib)" "$root/build/zlib"
  (cd "$root/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1 && touch "$root/build/zlib.complete" || {
    echo "Building zlib failed; see $log" >&2
    exit 1
  }
fi

cmake_library utf8proc "$(source_of utf8proc)" -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF

# libzip measures type sizes by running a program, which a cross build cannot; wasm32's are given.
cmake_library libzip "$(source_of libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4

# FreeType on the zlib above: without it, it compiles its own copy with the same symbols.
cmake_library freetype "$(source_of freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# No threads in the browser build: SDL's generic thread stubs take their place.
cmake_library sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

sdl_dir="$prefix/lib/cmake/SDL2"
# PNG and JPEG through the bundled stb_image; nothing else is read.
cmake_library sdl2_image "$(source_of libsdl2-image)" -DSDL2_DIR="$sdl_dir" -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_JPG_SAVE=OFF

cmake_library sdl2_ttf "$(source_of libsdl2-ttf)" -DSDL2_DIR="$sdl_dir" -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

# The game's sounds and music are all WAV, which SDL_mixer reads itself.
cmake_library sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2_DIR="$sdl_dir" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON

# nlohmann/json is one header; Debian's package is its source.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
echo "$prefix"
