#!/usr/bin/env bash
# Compiles the paint example against zub's class library and packs it into Paint.zub, whose
# "PaintApp.run" entry makes `zubrun Paint.zub` run the application class PaintApp.
#   examples/paint/build.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$build/examples/paint}"
mkdir -p "$out/classes"
"$build/bin/zubjavac" -d "$out/classes" "$here"/*.java
"$build/bin/zubpack" -o "$out/Paint.zub" --main PaintApp "$out/classes"
echo "$out/Paint.zub"
