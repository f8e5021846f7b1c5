#!/usr/bin/env bash
# Builds Bullet from Debian's source package, the same source for every build:
#   tools/build-bullet.sh desktop BUILD_DIR   (gcc; into BUILD_DIR/bullet-desktop)
#   tools/build-bullet.sh web BUILD_DIR       (Emscripten; into BUILD_DIR/bullet-web)
# Fetches the source package once into build/bullet-src (adding deb-src entries for the Debian
# sources already configured when there are none), unpacks it with Debian's patches, applies
# the project's patches (tools/bullet/*.patch: Bullet's elementary functions become the
# engine's, so that its results have the same bits on every host), and builds LinearMath,
# BulletCollision and BulletDynamics in single precision with the project's floating-point
# flags (no fused multiply-add contraction, no fast-math). Installs include/bullet and lib/*.a
# into the folder above, where cmake/Dependencies.cmake and cmake/WebDependencies.cmake look
# for them. Does nothing when that Bullet is already built with the same recipe.
set -euo pipefail

PLATFORM=${1:?usage: tools/build-bullet.sh desktop|web BUILD_DIR}
BUILD_DIR=${2:?usage: tools/build-bullet.sh desktop|web BUILD_DIR}
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
SRC_ROOT="$ROOT/build/bullet-src"
LIBS=(LinearMath BulletCollision BulletDynamics)
PATCHES=("$ROOT"/tools/bullet/*.patch)
FP_FLAGS="-ffp-contract=off -fno-fast-math"

case "$PLATFORM" in
  desktop)
    # The flags of Debian's own build of the package (dpkg-buildflags, CMake's RelWithDebInfo
    # optimisation, position-independent code), with line tables only instead of full debug
    # information, which would slow every link of the project.
    FLAGS="$(dpkg-buildflags --get CXXFLAGS | sed -e 's/-ffile-prefix-map=[^ ]*//' -e 's/\(^\| \)-g\( \|$\)/ /') -g1"
    CONFIGURE=(cmake -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    COMPILER="$(g++ --version | head -n 1)"
    ;;
  web)
    FLAGS="-fwasm-exceptions"
    CONFIGURE=(emcmake cmake)
    COMPILER="$(emcc --version | head -n 1)"
    # Debian's Emscripten needs Node's system modules (acorn) for optimised links.
    export NODE_PATH=/usr/share/nodejs
    ;;
  *)
    echo "usage: tools/build-bullet.sh desktop|web BUILD_DIR" >&2
    exit 2
    ;;
esac
PREFIX="$BUILD_DIR/bullet-$PLATFORM"
FLAGS="$FLAGS $FP_FLAGS"
# Everything that changes the result: a different recipe rebuilds.
RECIPE="bullet 3.24 single precision, $COMPILER, -O2 -DNDEBUG $FLAGS: ${LIBS[*]}; patches $(cat "${PATCHES[@]}" | sha256sum | cut -c1-16)"

say() { echo "install: $*"; }

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

built() {
  [ -f "$PREFIX/recipe" ] && [ "$(cat "$PREFIX/recipe")" = "$RECIPE" ] || return 1
  [ -f "$PREFIX/include/bullet/btBulletDynamicsCommon.h" ] || return 1
  local lib
  for lib in "${LIBS[@]}"; do
    [ -f "$PREFIX/lib/lib$lib.a" ] || return 1
  done
}

if built; then
  say "Bullet ($PLATFORM): present in $PREFIX"
  exit 0
fi

# --- source entries ----------------------------------------------------------------------------

# shellcheck source=tools/deb-src.sh
source "$ROOT/tools/deb-src.sh"

# --- source ------------------------------------------------------------------------------------

find_dsc() {
  [ -d "$SRC_ROOT" ] || return 0
  find "$SRC_ROOT" -maxdepth 1 -name 'bullet_*.dsc' | sort | tail -n 1
}

DSC=$(find_dsc)
if [ -z "$DSC" ]; then
  say "Bullet: fetching Debian's source package bullet into $SRC_ROOT"
  fetch_source "$SRC_ROOT" --download-only bullet
  DSC=$(find_dsc)
  [ -n "$DSC" ] || {
    echo "build-bullet: no Bullet source package in $SRC_ROOT" >&2
    exit 1
  }
fi

# --- build -------------------------------------------------------------------------------------

say "Bullet ($PLATFORM): building ${LIBS[*]} from $(basename "$DSC")"
WORK="$BUILD_DIR/bullet-$PLATFORM-build"
SRC="$WORK/src"
OBJ="$WORK/obj"
LOG="$WORK.log"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK"
# A fresh tree with Debian's patches, then the project's.
dpkg-source -q -x "$DSC" "$SRC" >"$LOG" 2>&1 || {
  cat "$LOG" >&2
  exit 1
}
for patch in "${PATCHES[@]}"; do
  patch -d "$SRC" -p1 --forward --quiet <"$patch" >>"$LOG" 2>&1 || {
    echo "build-bullet: $patch does not apply to $(basename "$DSC")" >&2
    cat "$LOG" >&2
    exit 1
  }
done
"${CONFIGURE[@]}" -S "$SRC" -B "$OBJ" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$FLAGS" \
  -DCMAKE_CXX_FLAGS="$FLAGS" \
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
  -DINSTALL_LIBS=OFF >>"$LOG" 2>&1 || {
  cat "$LOG" >&2
  exit 1
}
cmake --build "$OBJ" --target "${LIBS[@]}" -j "${JOBS:-$(nproc)}" >>"$LOG" 2>&1 || {
  tail -n 60 "$LOG" >&2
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
  echo "build-bullet: the build did not produce every library" >&2
  exit 1
}
rm -rf "$WORK" "$LOG"
say "Bullet ($PLATFORM): installed into $PREFIX"
