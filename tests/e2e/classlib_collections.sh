#!/usr/bin/env bash
# The class library's java.util and string builders give exactly the expected output of the
# programs of tests/java: the library's java.util, StringBuilder and StringBuffer sources and the
# programs are compiled together into a scratch package (so the programs use the library's
# classes wherever the names meet) and run on the JDK; standard output is compared. The library's
# sorting, searching and shuffling are also run against the JDK's on random arrays.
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
# The streams come along (the collections hand them out), in the same package.
for f in "$src"/classlib/java/util/stream/*.java; do
  sed -e 's/^package java\.util\.stream;/package zubcheck;/' -e '/^import java\.util\.[A-Za-z]*;/d' \
      "$f" > "$pkg/$(basename "$f")"
done
sed -i '/^import java\.util\.stream\.[A-Za-z]*;/d' "$pkg"/*.java
# The library's Spliterator stands in for the JDK's that Iterable declares.
sed -i 's/^public interface Spliterator<T> {/public interface Spliterator<T> extends java.util.Spliterator<T> {/' "$pkg/Spliterator.java"
sed -i 's/Comparator<? super T> getComparator()/java.util.Comparator<? super T> getComparator()/' "$pkg/Spliterator.java" "$pkg/Spliterators.java"
for f in AbstractStringBuilder StringBuilder StringBuffer; do
  sed 's/^package java\.lang;/package zubcheck;/' "$src/classlib/java/lang/$f.java" > "$pkg/$f.java"
done
# The library's Iterator must also be the JDK's, for for-each loops over its collections.
sed -i 's/^public interface Iterator<E> {/public interface Iterator<E> extends java.util.Iterator<E> {/' "$pkg/Iterator.java"
# Programs that look classes up by name would look in the wrong package here, and programs that
# need VM options of their own (a small heap to fill) cannot share the driver's JVM: left out.
# The programs of the functional, stream and regex areas meet the JDK's java.util.function and
# java.util.regex, whose signatures name the JDK's collections: they run on the JDK and zub only.
mapfile -t programs < <(grep -L 'Class\.forName\|^// jdk-options:' "$src"/tests/java/*/*.java |
                        grep -v '/tests/java/\(functional\|streams\|regex\)/')
for prog in "${programs[@]}"; do
  name="$(basename "$prog" .java)"
  # String's comparator is the JDK's here; the same order from the library's interface.
  { echo "package zubcheck;"; grep -Ev '^import java\.util\.[A-Za-z*]+;' "$prog" |
      sed 's/String\.CASE_INSENSITIVE_ORDER/new Comparator<String>() { public int compare(String a, String b) { return a.compareToIgnoreCase(b); } }/'; } > "$pkg/$name.java"
done
cp "$src/tests/classlib/ArraysCheck.java" "$pkg/"
javac -nowarn -XDsuppressNotes -d "$tmp/classes" "$pkg"/*.java || exit 1
# Sorting, searching and shuffling against the JDK's on random arrays.
if java -cp "$tmp/classes" zubcheck.ArraysCheck > "$tmp/arrays.out"; then
  arrays_ok=1
else
  arrays_ok=0
  cat "$tmp/arrays.out"
fi
passed=0
failed=0
# Programs that end the JVM, or print after main returns, run on their own; the rest run in one
# JVM through the driver.
cp "$src/tests/classlib/RunPrograms.java" "$pkg/"
javac -nowarn -XDsuppressNotes -d "$tmp/classes" -cp "$tmp/classes" "$pkg/RunPrograms.java" || exit 1
together=()
for prog in "${programs[@]}"; do
  name="$(basename "$prog" .java)"
  sed -n 's#^[[:space:]]*// expect: \{0,1\}##p' "$prog" > "$tmp/$name.expected"
  if grep -q '^// exit:\|late thread' "$prog"; then
    java -cp "$tmp/classes" "zubcheck.$name" < /dev/null 2> "$tmp/$name.err" > "$tmp/$name.out"
  else
    together+=("$name")
  fi
done
java -cp "$tmp/classes" zubcheck.RunPrograms "$tmp" "${together[@]}" < /dev/null 2> "$tmp/together.err"
for prog in "${programs[@]}"; do
  name="$(basename "$prog" .java)"
  # Class names printed by the programs carry the scratch package; the expectations do not.
  sed -i 's/zubcheck\.//g' "$tmp/$name.out"
  if diff -u "$tmp/$name.expected" "$tmp/$name.out" > "$tmp/$name.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name with the library's java.util:"
    head -30 "$tmp/$name.diff"
  fi
done
# The in-memory stream program once more, with the library's java.io streams as well (standard
# input replaced by an empty stream of the library's kind).
io="$tmp/io/zubcheck"
mkdir -p "$io" "$tmp/ioclasses"
cp "$pkg"/*.java "$io/"
rm -f "$io"/*.java.prog
for f in "$src"/classlib/java/io/*.java; do
  case "$(basename "$f")" in
    *Exception.java | File*.java | RandomAccessFile.java | Closeable.java | Flushable.java | Serializable.java) continue ;;
  esac
  sed -e 's/^package java\.io;/package zubcheck;\nimport java.io.*;/' "$f" > "$io/$(basename "$f")"
done
# The JDK's Readable has a method the library's has not.
sed -i 's/implements Readable, Closeable/implements Closeable/' "$io/Reader.java"
sed -i 's/System\.in/new ByteArrayInputStream(new byte[0])/g; s/^import java\.io\.\*;//' "$io/Streams.java"
sed -i '1a import java.io.IOException; import java.io.EOFException; import java.io.UnsupportedEncodingException;' "$io/Streams.java"
for p in "${programs[@]}"; do
  n="$(basename "$p" .java)"
  [ "$n" = Streams ] || rm -f "$io/$n.java"
done
# The readers call two of zub's own natives; plain-Java stand-ins take their place on the JDK.
mkdir -p "$tmp/io/zub/util"
cat > "$tmp/io/zub/util/Utils.java" <<'JAVA'
package zub.util;
public class Utils {
    public static int decodeUtf8(byte[] b, int off, int len, char[] out, int outOff) {
        String s = new String(b, off, len, java.nio.charset.StandardCharsets.UTF_8);
        s.getChars(0, s.length(), out, outOff);
        return s.length();
    }
}
JAVA
cat > "$tmp/io/zub/util/SubString.java" <<'JAVA'
package zub.util;
public class SubString {
    public static int indexOf(char c, char[] a, int offset, int length, int from, int flags) {
        for (int i = from; i < offset + length; i++) if (a[i] == c) return i;
        return -1;
    }
}
JAVA
if javac -nowarn -XDsuppressNotes -d "$tmp/ioclasses" "$io"/*.java "$tmp"/io/zub/util/*.java; then
  java -cp "$tmp/ioclasses" zubcheck.Streams < /dev/null 2> "$tmp/io.err" | sed 's/zubcheck\.//g' > "$tmp/io.out"
  if diff -u "$tmp/Streams.expected" "$tmp/io.out" > "$tmp/io.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL Streams with the library's java.io:"
    head -30 "$tmp/io.diff"
    head -5 "$tmp/io.err"
  fi
else
  failed=$((failed + 1))
  echo "FAIL: the library's java.io does not compile next to the stream program"
fi
if [ $arrays_ok -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
