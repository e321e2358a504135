#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (a no-op when all
# are present), then configures and builds into ./build.
#   scripts/setup.sh        everything: VM, tools, examples, tests (./test.sh, CI)
#   scripts/setup.sh run    only what running programs needs (./run.sh): the
#                           launcher, the VM with its class library, the
#                           extensions, zubpack and zubjavac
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
  libjpeg62-turbo-dev python3-pil libjpeg-turbo-progs
  xclip
)

# One query for all packages: every run of ./run.sh passes here.
installed=$'\n'$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }' || true)$'\n'
missing=()
for p in "${PACKAGES[@]}"; do
  [[ "$installed" == *$'\n'"$p"$'\n'* ]] || missing+=("$p")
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

targets=()
what="the tests"
if [ "${1:-}" = run ]; then
  targets=(--target zubrun zub zubx_registry mathx zubpack zub_classlib example_form example_paint)
  what=""
fi

BUILD_DIR="${ZUB_BUILD_DIR:-build}"
mkdir -p "$BUILD_DIR"
log="$BUILD_DIR/setup.log"
# The first build says what it is doing and shows ninja's progress (on
# standard error: standard output belongs to the program run); later ones are
# quiet when all is up to date, with the whole log on failure.
first=0
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ ! -x "$BUILD_DIR/bin/zubrun" ]; then
  first=1
  echo "zub: building (first run, a few minutes)…" >&2
elif [ -n "$what" ] && [ ! -x "$BUILD_DIR/bin/zub_unit_tests" ] && grep -q zub_unit_tests "$BUILD_DIR/build.ninja"; then
  first=1
  echo "zub: building $what (first time, a few minutes)…" >&2
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ZUB_BUILD_TYPE:-RelWithDebInfo}" \
    ${ZUB_CMAKE_ARGS:-} >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
if [ $first = 1 ]; then
  cmake --build "$BUILD_DIR" "${targets[@]}" >&2
else
  cmake --build "$BUILD_DIR" "${targets[@]}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
