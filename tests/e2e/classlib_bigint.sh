#!/usr/bin/env bash
# The class library's java.math.BigInteger agrees with the JDK's on random operands: its source is
# compiled into a scratch package and run on the JDK next to java.math.BigInteger.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck" "$tmp/classes"
sed 's/^package java\.math;/package zubcheck;/' "$src/classlib/java/math/BigInteger.java" > "$tmp/src/zubcheck/BigInteger.java"
cp "$src/tests/classlib/BigIntegerCheck.java" "$tmp/src/zubcheck/"
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/*.java || exit 1
java -cp "$tmp/classes" zubcheck.BigIntegerCheck
