#!/usr/bin/env bash
# The class library's decimal conversions of doubles and floats (shortest digits, correctly
# rounded parsing, %f rounding) agree with the JDK's: the library's sources are compiled into a
# scratch package and run on the JDK next to its own conversions.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck" "$tmp/classes"
for f in FloatingDecimal FloatingParser; do
  sed 's/^package java\.lang;/package zubcheck;/' "$src/classlib/java/lang/$f.java" > "$tmp/src/zubcheck/$f.java"
done
cp "$src/tests/classlib/NumberTextCheck.java" "$tmp/src/zubcheck/"
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/*.java || exit 1
java -cp "$tmp/classes" zubcheck.NumberTextCheck
