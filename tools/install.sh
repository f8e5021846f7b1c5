#!/usr/bin/env bash
# Installs what building, running and testing Velmorant needs, and only what is missing:
#   - the Debian packages listed in tools/packages.txt (apt-get; sudo when not root),
#   - the npm packages pinned in package.json and package-lock.json (npm ci; no browser download),
#   - Bullet built from Debian's source package for the desktop builds into build/bullet-desktop
#     (tools/build-bullet.sh); skipped when already built,
#   - with --web BUILD_DIR: Bullet built with Emscripten into BUILD_DIR/bullet-web, and the Ogg
#     and Vorbis decoders into BUILD_DIR/vorbis-web (tools/build-web-vorbis.sh), from Debian's
#     source packages; skipped when already built.
# Safe to run again and again: each step says what it installs, or nothing when all is there.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WEB_BUILD_DIR=""
while [ $# -gt 0 ]; do
  case "$1" in
    --web)
      WEB_BUILD_DIR=${2:?--web needs a build folder}
      shift 2
      ;;
    -h | --help)
      sed -n '2,10p' "$0"
      exit 0
      ;;
    *)
      echo "usage: tools/install.sh [--web BUILD_DIR]" >&2
      exit 2
      ;;
  esac
done

say() { echo "install: $*"; }

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# --- Debian packages --------------------------------------------------------------------------

mapfile -t WANTED < <(sed -e 's/#.*//' "$ROOT/tools/packages.txt" | tr -s ' \t' '\n\n' | grep -v '^$')

# Names provided by installed packages (NodeSource's nodejs provides npm, and conflicts with
# Debian's npm: asking apt for npm there would try to replace nodejs).
PROVIDED=$(dpkg-query -W -f='${db:Status-Status}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 == "installed" { print $2 }' | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' |
  grep -v '^$' | sort -u || true)

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ] && return 0
  grep -qxF "$1" <<<"$PROVIDED"
}

has_candidate() {
  local candidate
  candidate=$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2 }')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

UPDATED=0
apt_update() {
  if [ "$UPDATED" -eq 0 ]; then
    say "apt-get update"
    "${SUDO[@]}" apt-get update -q
    UPDATED=1
  fi
}

MISSING=()
for package in "${WANTED[@]}"; do
  installed "$package" || MISSING+=("$package")
done

if [ ${#MISSING[@]} -eq 0 ]; then
  say "Debian packages: all ${#WANTED[@]} present"
else
  for package in "${MISSING[@]}"; do
    if ! has_candidate "$package"; then
      apt_update
      break
    fi
  done
  say "Debian packages: installing ${MISSING[*]}"
  if ! "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${MISSING[@]}"; then
    if [ "$UPDATED" -eq 1 ]; then
      exit 1
    fi
    apt_update
    "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${MISSING[@]}"
  fi
fi

# --- npm packages -----------------------------------------------------------------------------

# playwright-core only drives Debian's Chromium: it must never fetch a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
LOCK_SUM=$(sha256sum "$ROOT/package-lock.json" | cut -d' ' -f1)
STAMP="$ROOT/node_modules/.velmorant-lock"
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$LOCK_SUM" ]; then
  say "npm packages: present"
else
  say "npm packages: installing from package-lock.json ($(node -p "Object.keys(require('$ROOT/package.json').devDependencies || {}).join(' ')"))"
  (cd "$ROOT" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$LOCK_SUM" >"$STAMP"
fi

# --- libraries built from Debian's sources ----------------------------------------------------

"$ROOT/tools/build-bullet.sh" desktop "$ROOT/build"
if [ -n "$WEB_BUILD_DIR" ]; then
  "$ROOT/tools/build-bullet.sh" web "$WEB_BUILD_DIR"
  "$ROOT/tools/build-web-vorbis.sh" "$WEB_BUILD_DIR"
fi
