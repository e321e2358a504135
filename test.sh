#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero on any failure.
#   1. the normal build (build/): unit and end-to-end tests;
#   2. the sanitizer build (build-fuzz/, clang, ASan + UBSan): the same tests
#      again plus a short run of every fuzz target. ZUB_SKIP_SANITIZED=1 skips it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
(cd "$here/${ZUB_BUILD_DIR:-build}" && ctest --output-on-failure -j2 "$@")
if [ "${ZUB_SKIP_SANITIZED:-0}" != 1 ]; then
  "$here/scripts/check_sanitized.sh" "$@"
fi
