#!/usr/bin/env bash
# Core-native benchmark: formatDouble/parseDouble per call, Utils.sort against
# std::sort, and 2048-bit modular exponentiation against the JDK's
# BigInteger.modPow (JIT and -Xint) when a JDK is installed.
#   bench/lang_natives.sh [BUILD_DIR]
set -eu
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$build/bin/lang_natives_bench"
if command -v javac >/dev/null && command -v java >/dev/null; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  javac -d "$tmp" "$here/java/ModPowBench.java"
  printf 'JDK (JIT):  '; java -cp "$tmp" ModPowBench
  printf 'JDK -Xint:  '; java -Xint -cp "$tmp" ModPowBench
fi
