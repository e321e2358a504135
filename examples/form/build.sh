#!/usr/bin/env bash
# Compiles the form example against zub's class library and packs it into Form.zub, whose
# "FormApp.run" entry makes `zubrun Form.zub` run the application class FormApp.
#   examples/form/build.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$build/examples/form}"
mkdir -p "$out/classes"
"$build/bin/zubjavac" -d "$out/classes" "$here"/*.java
"$build/bin/zubpack" -o "$out/Form.zub" --main FormApp "$out/classes"
echo "$out/Form.zub"
