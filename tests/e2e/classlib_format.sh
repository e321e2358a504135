#!/usr/bin/env bash
# The class library's printf-style formatting agrees with the JDK's: the library's Formatter and
# its number texts are compiled into a scratch package and run on the JDK next to String.format.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck" "$tmp/classes"
to_check() { sed -e 's/^package [a-z.]*;/package zubcheck;/' -e 's/zub\.sys\.FloatText/FloatText/g' \
                 -e 's/java\.lang\.FloatingDecimal/FloatingDecimal/g' "$1" > "$tmp/src/zubcheck/$(basename "$1")"; }
for f in Formatter IllegalFormatException UnknownFormatConversionException MissingFormatArgumentException \
         IllegalFormatPrecisionException IllegalFormatWidthException MissingFormatWidthException \
         FormatFlagsConversionMismatchException IllegalFormatFlagsException DuplicateFormatFlagsException \
         IllegalFormatCodePointException UnknownFormatFlagsException \
         IllegalFormatConversionException; do
  to_check "$src/classlib/java/util/$f.java"
done
to_check "$src/classlib/zub/sys/FloatText.java"
to_check "$src/classlib/java/lang/FloatingDecimal.java"
sed -i 's/^public class Formatter/import java.util.Locale;\n\npublic class Formatter/; s/^public final class Formatter/import java.util.Locale;\n\npublic final class Formatter/' "$tmp/src/zubcheck/Formatter.java"
cp "$src/tests/classlib/FormatCheck.java" "$tmp/src/zubcheck/"
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/*.java || exit 1
java -cp "$tmp/classes" zubcheck.FormatCheck
