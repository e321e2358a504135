#!/usr/bin/env bash
# The sanitizer pass: builds the project with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (with libFuzzer instrumentation) into
# build-fuzz, and runs every test there, including a short run of each fuzz
# target.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ZUB_FUZZ_BUILD_DIR:-build-fuzz}"
mkdir -p "$BUILD_DIR"
log="$BUILD_DIR/setup.log"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZUB_FUZZ=ON -DZUB_TESTS=ON >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
cmake --build "$BUILD_DIR" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
# Libraries that hold process-wide state until exit: not leaks of ours (tests/lsan.supp).
# The report of which suppressions were used would end up in programs' checked output.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Programs run several times slower under the sanitizers: a Java program's
# time limit (a guard against hangs) is over three times the normal one.
export ZUB_JAVA_TIMEOUT="${ZUB_JAVA_TIMEOUT:-100}"
cd "$BUILD_DIR"
# Left out: the tests that run only the JDK (the reference runs of the Java
# programs, and the class-library checks that compile library sources for the
# JDK): nothing of ours is built with the sanitizers there.
ctest --output-on-failure -j2 -E '^(java\.jdk\.|e2e\.classlib_(bigint|charsets|collections|format|numbers|regex|wrappers)$)' "$@"
