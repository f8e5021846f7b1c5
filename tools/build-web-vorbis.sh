#!/usr/bin/env bash
# Builds the reference Ogg and Vorbis decoding libraries for the web build from Debian's source
# packages (libogg, libvorbis, with Debian's patches), with Emscripten:
#   tools/build-web-vorbis.sh BUILD_DIR
# Unpacks the sources under BUILD_DIR/vorbis-src, compiles libogg and libvorbis (the decoder:
# no encoder, no vorbisfile) at -O2 with exceptions on (as the rest of the web build), and
# installs them into BUILD_DIR/vorbis-web (include/ogg, include/vorbis, lib/libogg.a,
# lib/libvorbis.a), where cmake/WebDependencies.cmake looks for them. Adds deb-src entries for
# the Debian sources already configured when there are none. Does nothing when already built.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:?usage: tools/build-web-vorbis.sh BUILD_DIR}
mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
SRC_ROOT="$BUILD_DIR/vorbis-src"
PREFIX="$BUILD_DIR/vorbis-web"
# The libvorbis sources of the decoder (lib/*.c but the encoder's setup and vorbisfile).
VORBIS_SOURCES=(mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0
  res0 mapping0 registry codebook sharedbook lookup bitrate)
# Everything that changes the result: a different recipe rebuilds.
RECIPE="libogg 1.3.5 libvorbis 1.3.7 -O2 -fwasm-exceptions: ${VORBIS_SOURCES[*]}"

say() { echo "install: $*"; }

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
export NODE_PATH=/usr/share/nodejs
# shellcheck source=tools/deb-src.sh
source "$ROOT/tools/deb-src.sh"

built() {
  [ -f "$PREFIX/recipe" ] && [ "$(cat "$PREFIX/recipe")" = "$RECIPE" ] || return 1
  [ -f "$PREFIX/include/ogg/ogg.h" ] && [ -f "$PREFIX/include/vorbis/codec.h" ] || return 1
  [ -f "$PREFIX/lib/libogg.a" ] && [ -f "$PREFIX/lib/libvorbis.a" ]
}

if built; then
  say "Ogg and Vorbis for the web: present in $PREFIX"
  exit 0
fi

# --- sources -----------------------------------------------------------------------------------

# The unpacked source folder of a package: PACKAGE-VERSION holding FILE.
find_source() {
  [ -d "$SRC_ROOT" ] || return 0
  find "$SRC_ROOT" -mindepth 2 -maxdepth 3 -path "*/$1-*/$2" -printf '%h\n' | sort | head -n 1
}

fetch() {
  say "Ogg and Vorbis for the web: fetching Debian's source package $1 into $SRC_ROOT"
  fetch_source "$SRC_ROOT" "$1"
}

OGG=$(find_source libogg src)
[ -n "$OGG" ] || { fetch libogg; OGG=$(find_source libogg src); }
VORBIS=$(find_source libvorbis lib)
[ -n "$VORBIS" ] || { fetch libvorbis; VORBIS=$(find_source libvorbis lib); }


if [ ! -f "$OGG/src/framing.c" ] || [ ! -f "$VORBIS/lib/synthesis.c" ]; then
  echo "build-web-vorbis: no unpacked libogg and libvorbis sources under $SRC_ROOT" >&2
  exit 1
fi

# --- build -------------------------------------------------------------------------------------

say "Ogg and Vorbis for the web: building from $OGG and $VORBIS"
OBJ="$BUILD_DIR/vorbis-build"
rm -rf "$OBJ" "$PREFIX"
mkdir -p "$OBJ" "$PREFIX/lib" "$PREFIX/include/ogg" "$PREFIX/include/vorbis"
cp "$OGG/include/ogg/ogg.h" "$OGG/include/ogg/os_types.h" "$PREFIX/include/ogg/"
cp "$VORBIS/include/vorbis/codec.h" "$PREFIX/include/vorbis/"
# What libogg's configure step would write for WebAssembly.
cat >"$PREFIX/include/ogg/config_types.h" <<'TYPES'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES

FLAGS=(-O2 -DNDEBUG -fwasm-exceptions -w -I"$PREFIX/include")
compile() {
  emcc "${FLAGS[@]}" "$@" >>"$OBJ.log" 2>&1 || {
    tail -n 40 "$OBJ.log" >&2
    exit 1
  }
}
for name in framing bitwise; do
  compile -c "$OGG/src/$name.c" -o "$OBJ/ogg_$name.o"
done
for name in "${VORBIS_SOURCES[@]}"; do
  compile -I"$VORBIS/lib" -c "$VORBIS/lib/$name.c" -o "$OBJ/vorbis_$name.o"
done
emar rcs "$PREFIX/lib/libogg.a" "$OBJ"/ogg_*.o
emar rcs "$PREFIX/lib/libvorbis.a" "$OBJ"/vorbis_*.o
echo "$RECIPE" >"$PREFIX/recipe"
built || {
  echo "build-web-vorbis: the build did not produce both libraries" >&2
  exit 1
}
rm -rf "$OBJ" "$OBJ.log"
say "Ogg and Vorbis for the web: installed into $PREFIX"
