#!/usr/bin/env bash
# Builds Bullet for the web build from Debian's source package, with Emscripten:
#   tools/build-web-bullet.sh BUILD_DIR
# Unpacks the source under BUILD_DIR/bullet-src, builds LinearMath, BulletCollision and
# BulletDynamics in single precision with exceptions on (as the rest of the web build), and
# installs them into BUILD_DIR/bullet-web (include/bullet, lib/*.a), where
# cmake/WebDependencies.cmake looks for them. Adds deb-src entries for the Debian sources
# already configured when there are none. Does nothing when that Bullet is already built.
set -euo pipefail

BUILD_DIR=${1:?usage: tools/build-web-bullet.sh BUILD_DIR}
mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
SRC_ROOT="$BUILD_DIR/bullet-src"
PREFIX="$BUILD_DIR/bullet-web"
LIBS=(LinearMath BulletCollision BulletDynamics)
# Everything that changes the result: a different recipe rebuilds.
RECIPE="bullet 3.24 single precision -O2 -fwasm-exceptions: ${LIBS[*]}"

say() { echo "install: $*"; }

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Debian's Emscripten needs Node's system modules (acorn) for optimised links.
export NODE_PATH=/usr/share/nodejs

built() {
  [ -f "$PREFIX/recipe" ] && [ "$(cat "$PREFIX/recipe")" = "$RECIPE" ] || return 1
  [ -f "$PREFIX/include/bullet/btBulletDynamicsCommon.h" ] || return 1
  local lib
  for lib in "${LIBS[@]}"; do
    [ -f "$PREFIX/lib/lib$lib.a" ] || return 1
  done
}

if built; then
  say "Bullet for the web: present in $PREFIX"
  exit 0
fi

# --- source entries ----------------------------------------------------------------------------

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/deb-src.sh
source "$ROOT/tools/deb-src.sh"

# --- source ------------------------------------------------------------------------------------

find_source() {
  [ -d "$SRC_ROOT" ] || return 0
  find "$SRC_ROOT" -mindepth 2 -maxdepth 2 -name CMakeLists.txt -path '*/bullet*' -printf '%h\n' | sort | head -n 1
}

SRC=$(find_source)
if [ -z "$SRC" ]; then
  has_deb_src || add_deb_src
  say "Bullet for the web: fetching Debian's source package bullet into $SRC_ROOT"
  mkdir -p "$SRC_ROOT"
  (cd "$SRC_ROOT" && apt-get source -q bullet) || {
    # The lists may predate the source entries: update once and retry.
    "${SUDO[@]}" apt-get update -q
    (cd "$SRC_ROOT" && apt-get source -q bullet)
  }
  SRC=$(find_source)
  [ -n "$SRC" ] || {
    echo "build-web-bullet: no unpacked Bullet source under $SRC_ROOT" >&2
    exit 1
  }
fi

# --- build -------------------------------------------------------------------------------------

say "Bullet for the web: building ${LIBS[*]} from $SRC"
OBJ="$BUILD_DIR/bullet-build"
rm -rf "$OBJ" "$PREFIX"
emcmake cmake -S "$SRC" -B "$OBJ" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS="-fwasm-exceptions" \
  -DCMAKE_CXX_FLAGS="-fwasm-exceptions" \
  -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_BULLET3=OFF \
  -DBUILD_EXTRAS=OFF \
  -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF \
  -DUSE_GLUT=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DINSTALL_LIBS=OFF >"$OBJ.log" 2>&1 || {
  cat "$OBJ.log" >&2
  exit 1
}
cmake --build "$OBJ" --target "${LIBS[@]}" -j "${JOBS:-$(nproc)}" >>"$OBJ.log" 2>&1 || {
  tail -n 60 "$OBJ.log" >&2
  exit 1
}

mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
for lib in "${LIBS[@]}"; do
  find "$OBJ" -name "lib$lib.a" -exec cp {} "$PREFIX/lib/" \;
  (cd "$SRC/src" && find "$lib" -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
done
cp "$SRC/src/btBulletCollisionCommon.h" "$SRC/src/btBulletDynamicsCommon.h" "$PREFIX/include/bullet/"
echo "$RECIPE" >"$PREFIX/recipe"
built || {
  echo "build-web-bullet: the build did not produce every library" >&2
  exit 1
}
rm -rf "$OBJ"
say "Bullet for the web: installed into $PREFIX"
