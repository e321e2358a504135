#!/usr/bin/env bash
# Compiles the packed example against zub's class library and packs it into Greeter.zub, whose
# "Greeter.run" entry makes `zubrun Greeter.zub` run the class Greeter with the argument "zub".
#   examples/packed/build.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$build/examples/packed}"
mkdir -p "$out/classes"
"$build/bin/zubjavac" -d "$out/classes" "$here"/*.java
"$build/bin/zubpack" -o "$out/Greeter.zub" --main Greeter --run zub "$out/classes"
echo "$out/Greeter.zub"
