#!/usr/bin/env bash
# The class library's regular expressions agree with the JDK's on a table of patterns and texts:
# the library's sources are compiled into a scratch package and run on the JDK next to its own.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck/regex" "$tmp/classes"
for f in Pattern Matcher MatchResult PatternSyntaxException; do
  sed 's/^package java\.util\.regex;/package zubcheck.regex;/' "$src/classlib/java/util/regex/$f.java" > "$tmp/src/zubcheck/regex/$f.java"
done
cp "$src/tests/classlib/RegexCheck.java" "$tmp/src/zubcheck/regex/"
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/regex/*.java || exit 1
java -cp "$tmp/classes" zubcheck.regex.RegexCheck
