#!/usr/bin/env bash
# The class library's java.util and string builders give exactly the expected output of the
# programs of tests/java: the library's java.util, StringBuilder and StringBuffer sources and the
# programs are compiled together into a scratch package (so the programs use the library's
# classes wherever the names meet) and run on the JDK; standard output is compared.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pkg="$tmp/src/zubcheck"
mkdir -p "$pkg" "$tmp/classes"
for f in "$src"/classlib/java/util/*.java; do
  case "$(basename "$f")" in Formatter.java) continue ;; esac
  sed -e 's/^package java\.util;/package zubcheck;/' -e '/^import zub\.reflect\.Reflect;/d' \
      -e 's/(Object\[\]) Reflect\.newArrayInstance(a\.getClass()\.getName()\.substring(1), n)/(Object[]) java.lang.reflect.Array.newInstance(a.getClass().getComponentType(), n)/' \
      -e 's/(T\[\]) Reflect\.newArrayInstance(newType\.getName()\.substring(1), newLength)/(T[]) java.lang.reflect.Array.newInstance(newType.getComponentType(), newLength)/' \
      "$f" > "$pkg/$(basename "$f")"
done
for f in AbstractStringBuilder StringBuilder StringBuffer; do
  sed 's/^package java\.lang;/package zubcheck;/' "$src/classlib/java/lang/$f.java" > "$pkg/$f.java"
done
# The library's Iterator must also be the JDK's, for for-each loops over its collections.
sed -i 's/^public interface Iterator<E> {/public interface Iterator<E> extends java.util.Iterator<E> {/' "$pkg/Iterator.java"
mapfile -t programs < <(ls "$src"/tests/java/*/*.java)
for prog in "${programs[@]}"; do
  name="$(basename "$prog" .java)"
  # String's comparator is the JDK's here; the same order from the library's interface.
  { echo "package zubcheck;"; grep -v '^import java\.util\.' "$prog" |
      sed 's/String\.CASE_INSENSITIVE_ORDER/new Comparator<String>() { public int compare(String a, String b) { return a.compareToIgnoreCase(b); } }/'; } > "$pkg/$name.java"
done
javac -nowarn -XDsuppressNotes -d "$tmp/classes" "$pkg"/*.java || exit 1
passed=0
failed=0
for prog in "${programs[@]}"; do
  name="$(basename "$prog" .java)"
  sed -n 's#^[[:space:]]*// expect: \{0,1\}##p' "$prog" > "$tmp/$name.expected"
  # Class names printed by the programs carry the scratch package; the expectations do not.
  java -cp "$tmp/classes" "zubcheck.$name" < /dev/null 2> "$tmp/$name.err" | sed 's/zubcheck\.//g' > "$tmp/$name.out"
  if diff -u "$tmp/$name.expected" "$tmp/$name.out" > "$tmp/$name.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name with the library's java.util:"
    head -30 "$tmp/$name.diff"
  fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
