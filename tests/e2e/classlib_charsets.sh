#!/usr/bin/env bash
# The class library's text encodings agree with the JDK's, malformed UTF-8 included: the
# library's Charsets is compiled into a scratch package and run on the JDK.
set -u
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v javac > /dev/null && command -v java > /dev/null || { echo "no JDK: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/zubcheck" "$tmp/classes"
sed 's/^package java\.lang;/package zubcheck;/' "$src/classlib/java/lang/Charsets.java" > "$tmp/src/zubcheck/Charsets.java"
cp "$src/tests/classlib/CharsetCheck.java" "$tmp/src/zubcheck/"
# Decoding calls one of zub's own natives: a plain-Java stand-in takes its place on the JDK.
mkdir -p "$tmp/src/zub/util"
cat > "$tmp/src/zub/util/Utils.java" <<'JAVA'
package zub.util;
public class Utils {
    public static int decodeUtf8(byte[] b, int off, int len, char[] out, int outOff) {
        String s = new String(b, off, len, java.nio.charset.StandardCharsets.UTF_8);
        s.getChars(0, s.length(), out, outOff);
        return s.length();
    }
}
JAVA
javac -nowarn -d "$tmp/classes" "$tmp"/src/zubcheck/*.java "$tmp"/src/zub/util/Utils.java || exit 1
java -cp "$tmp/classes" zubcheck.CharsetCheck
