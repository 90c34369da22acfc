#!/usr/bin/env bash
# The browser build of VOLTARIS (WebAssembly through Debian's emscripten).
#
#   scripts/web.sh build   installs what is missing, builds the libraries once
#                          into build-web/deps/, the game into build-web/ and
#                          the site into build-web/site/
#   scripts/web.sh libraries   only the libraries (once; a stamp per library
#                          in build-web/deps/stamps/ says it is built)
#   scripts/web.sh         builds, then serves the site on 127.0.0.1 and
#                          prints its address (PORT, default 8080)
#
# The assets come from the desktop build's `assets` target (the generators
# are native tools), built in build/ as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build-web
deps=$web/deps
prefix=$deps/prefix
jobs=$(nproc 2>/dev/null || echo 2)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Source packages need a deb-src entry: the same mirror and suites as the
# first Debian entry of the apt sources (not its security suite).
enable_sources() {
  if apt-get source --print-uris -qq libogg >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/voltaris-web-src.sources
  local entry
  entry=$(awk 'BEGIN { RS = ""; FS = "\n" }
    /Types:[^\n]*deb/ && /URIs:/ && !/security/ && !/Types: deb-src/ { print; exit }' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -n "$entry" ]; then
    printf '%s\n' "$entry" | sed 's/^Types:.*/Types: deb-src/' | $SUDO tee "$list" >/dev/null
  else
    # One-line style sources.list.
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1 |
      sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/voltaris-web-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}

# Unpacks Debian's source package $1 into build-web/deps/src/ once; prints its folder.
source_of() {
  local name=$1 dir
  mkdir -p "$deps/src"
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$name" >/dev/null 2>&1) || {
      echo "web: apt-get source $name failed" >&2
      exit 1
    }
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  fi
  echo "$dir"
}

# emcmake configure, build and install of a source folder into the prefix.
cmake_dep() {
  local name=$1 src=$2
  shift 2
  local out=$deps/build/$name
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
    { tail -n 30 "$out.log"; echo "web: configuring $name failed ($out.log)" >&2; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 && cmake --install "$out" >>"$out.log" 2>&1 ||
    { tail -n 30 "$out.log"; echo "web: building $name failed ($out.log)" >&2; exit 1; }
}

# Each library once; a stamp file says it is in the prefix.
dep() {
  local name=$1
  [ -f "$deps/stamps/$name" ] && return 0
  echo "web: building $name"
  mkdir -p "$deps/stamps" "$deps/build" "$prefix/lib" "$prefix/include"
  "build_$name"
  touch "$deps/stamps/$name"
}

# zlib's CMake names a Windows file Debian's source leaves out: its C files are compiled directly.
build_zlib() {
  local src out=$deps/build/zlib f
  src=$(source_of zlib zlib-)
  mkdir -p "$out"
  cp "$src/zconf.h.in" "$out/zconf.h"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -I"$out" -I"$src" -c "$src/$f.c" -o "$out/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$out/zconf.h" "$prefix/include/"
}

zlib_args=()
set_zlib_args() { zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"); }

build_png() {
  set_zlib_args
  cmake_dep png "$(source_of libpng1.6 libpng1.6-)" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

# Under emscripten the size checks of libogg's CMake fail; the sizes are wasm's.
build_ogg() {
  cmake_dep ogg "$(source_of libogg libogg-)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
    -DINT16_SIZE=2 -DUINT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 -DINT64_SIZE=8 -DUINT64_SIZE=8
}

build_vorbis() {
  cmake_dep vorbis "$(source_of libvorbis libvorbis-)" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF
}

# FreeType with the same zlib as everything else; its bundled copy would clash at link.
build_freetype() {
  set_zlib_args
  cmake_dep freetype "$(source_of freetype freetype-)" "${zlib_args[@]}" -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_box2d() {
  cmake_dep box2d "$(source_of box2d box2d-)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

build_sdl2() {
  cmake_dep sdl2 "$(source_of libsdl2 libsdl2-)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Emscripten's own SDL2 package asks for its downloadable port: these find ours.
sdl_args() { echo "-DSDL2_DIR=$prefix/lib/cmake/SDL2"; }

build_sdl2_ttf() {
  set_zlib_args
  cmake_dep sdl2_ttf "$(source_of libsdl2-ttf libsdl2-ttf-)" "$(sdl_args)" "${zlib_args[@]}" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

# Only Ogg Vorbis (and WAVE, built in): the game's sounds and music.
build_sdl2_mixer() {
  cmake_dep sdl2_mixer "$(source_of libsdl2-mixer libsdl2-mixer-)" "$(sdl_args)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
}

# RapidJSON is headers only: Debian's, copied beside the other libraries
# (emscripten's compiler must not see the system's include folder).
build_rapidjson() {
  local header
  header=$(dpkg -L rapidjson-dev | grep -m 1 '/rapidjson/document.h$')
  cp -r "$(dirname "$header")" "$prefix/include/"
}

build_libraries() {
  local start=$SECONDS
  for name in zlib png ogg vorbis freetype box2d sdl2 sdl2_ttf sdl2_mixer rapidjson; do dep "$name"; done
  [ $((SECONDS - start)) -gt 0 ] && echo "web: libraries built in $((SECONDS - start)) s"
  return 0
}

setup() {
  # The desktop packages too: the assets are made by the native build.
  bash scripts/setup.sh
  install_packages emscripten dpkg-dev rapidjson-dev
  enable_sources
  # When the first node on PATH is not Debian's, emscripten's tools find
  # their modules only through NODE_PATH.
  local modules
  modules=$(dpkg -L node-acorn | grep -m 1 '/node_modules$\|/nodejs$' || true)
  [ -n "$modules" ] && export NODE_PATH=$modules
}

build() {
  setup
  build_libraries
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target assets
  # The assets were scrambled with the desktop build's key; the page reads them with the same.
  local key
  key=$(sed -n 's/^VOLTARIS_TABLE_KEY:STRING=//p' build/CMakeCache.txt)
  emcmake cmake -S web -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARIS_WEB_DEPS="$prefix" \
    -DVOLTARIS_WEB_ASSETS="$root/build/assets" -DVOLTARIS_TABLE_KEY="$key" >/dev/null
  cmake --build "$web" -j "$jobs"
  echo "web: site in build-web/site/"
}

case "${1:-serve}" in
  build) build ;;
  libraries) setup && build_libraries ;;
  serve)
    build
    port=${PORT:-8080}
    echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/site"
    ;;
  *)
    echo "usage: scripts/web.sh [build|libraries]" >&2
    exit 2
    ;;
esac
