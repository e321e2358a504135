#!/usr/bin/env bash
# The class library's Integer, Long, Short, Byte, Boolean, Character, Math (its plain-code part) and
# Random agree with the JDK's: their sources are
# compiled into a scratch package (without the primitive class constants) and run on the JDK.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck" "$tmp/classes"
for f in java/lang/Integer java/lang/Long java/lang/Short java/lang/Byte java/lang/Boolean java/lang/Character \
         java/lang/Math java/util/Random; do
  sed -e 's/^package [a-z.]*;/package zubcheck;/' -e '/Class.primitive(/d' "$src/classlib/$f.java" > "$tmp/src/zubcheck/$(basename $f).java"
done
cp "$src/tests/classlib/WrapperCheck.java" "$tmp/src/zubcheck/"
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/*.java || exit 1
java -cp "$tmp/classes" zubcheck.WrapperCheck
