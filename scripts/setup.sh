#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (a no-op when all
# are present), then configures and builds into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev
  libgtest-dev
  libsqlite3-dev zlib1g-dev libicu-dev
  default-jdk-headless python3
  time
  libsdl2-dev libpng-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "zub: installing ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  aptlog=$(mktemp)
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"; } \
    >"$aptlog" 2>&1 || { cat "$aptlog" >&2; rm -f "$aptlog"; exit 1; }
  rm -f "$aptlog"
fi

BUILD_DIR="${ZUB_BUILD_DIR:-build}"
mkdir -p "$BUILD_DIR"
log="$BUILD_DIR/setup.log"
# Quiet when all is up to date; the whole log on failure.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ZUB_BUILD_TYPE:-RelWithDebInfo}" \
    ${ZUB_CMAKE_ARGS:-} >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
cmake --build "$BUILD_DIR" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
