#!/usr/bin/env bash
# invokedynamic per call: bench/IndyBench.java compiled by the JDK's plain
# javac, run on zub and on the JDK's interpreter (-Xint). Prints each VM's
# nanoseconds per lambda call, anonymous-class call, concatenation and
# StringBuilder chain, and zub's ratios lambda/anonymous and concat/builder.
#   bench/indy.sh [BUILD_DIR] [CALLS]
set -eu
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
calls="${2:-1000000}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
javac -nowarn -d "$tmp" "$here/IndyBench.java"
echo "== zub"
ZUB_VIDEO=headless "$build/bin/zubrun" -cp "$tmp" IndyBench "$calls" | tee "$tmp/zub.txt"
echo "== java -Xint"
java -Xint -cp "$tmp" IndyBench "$calls" | tee "$tmp/jdk.txt"
ns() { awk -v w="$1" '$1 == w { print $2 }' "$2"; }
awk -v l="$(ns lambda "$tmp/zub.txt")" -v a="$(ns anonymous "$tmp/zub.txt")" \
    -v c="$(ns concat "$tmp/zub.txt")" -v b="$(ns builder "$tmp/zub.txt")" \
    'BEGIN { printf "zub: lambda/anonymous %.2f, concat/builder %.2f\n", l / a, c / b }'
