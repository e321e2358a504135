#!/bin/bash
# zubpack with class files: names taken from the files, --pool and
# --utf-pool containers, and a broken class file refused with its name.
set -u
build="$1"
zubpack="$build/bin/zubpack"
src="$(cd "$(dirname "$0")/../unit/class_fixtures" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! command -v javac >/dev/null; then echo "javac not installed: skipped"; exit 0; fi
mkdir -p "$work/out"
(cd "$src" && javac -source 8 -target 8 -nowarn -bootclasspath "$work/out" -d "$work/out" $(find . -name '*.java')) \
  >/dev/null 2>&1 || fail "javac"

# A class file given by itself is stored under its class name.
cp "$work/out/app/Rect.class" "$work/Renamed.class"
"$zubpack" -o "$work/one.zub" "$work/Renamed.class" || fail "single class file"
grep -q "app/Rect.class" "$work/one.zub" || fail "class not stored under its own name"

"$zubpack" -o "$work/pool.zub" --pool "$work/out" 2>"$work/pool.err" || fail "--pool"
grep -q "_ClassPool_" "$work/pool.zub" || fail "no _ClassPool_ entry"
grep -q "app/Rect.class" "$work/pool.zub" && fail "a pooled class was also stored as a file"
[ -s "$work/pool.err" ] && fail "unexpected warnings: $(cat "$work/pool.err")"

"$zubpack" -o "$work/utf.zub" --utf-pool "$work/out" || fail "--utf-pool"
grep -q "_UtfPool_" "$work/utf.zub" || fail "no _UtfPool_ entry"

printf 'not a class' > "$work/Broken.class"
"$zubpack" -o "$work/bad.zub" "$work/Broken.class" 2>"$work/bad.err" && fail "broken class accepted"
grep -q "Broken.class" "$work/bad.err" || fail "message does not name the file"
echo "zubpack class packing: ok"
