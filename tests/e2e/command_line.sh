#!/usr/bin/env bash
# The command line a user of the java command types, and what zubrun says
# when something is wrong: the java spellings next to zub's own options, help
# and version, the messages on a terminal (a class not found, a newer class
# file, a source file given as the program), program containers that cannot
# be run, arguments passed exactly, paths with NUL characters, an abstract
# main, a start-up without memory for its arguments, a class path over 20
# entries.
# Usage: command_line.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
zubrun="$build/bin/zubrun"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" ZUB_VIDEO=headless
fail() { echo "FAIL: $*"; exit 1; }
cd "$tmp"

mkdir src out
cat > src/Hello.java <<'EOF'
public class Hello {
    public static void main(String[] args) {
        System.out.println("hello " + args.length);
        for (int i = 0; i < args.length; i++) System.out.println("[" + args[i] + "]");
    }
}
EOF
cat > src/Props.java <<'EOF'
public class Props {
    public static void main(String[] args) {
        for (int i = 0; i < args.length; i++) System.out.println(args[i] + "=" + System.getProperty(args[i]));
    }
}
EOF
cat > src/NulPath.java <<'EOF'
import java.io.*;
public class NulPath {
    public static void main(String[] args) throws IOException {
        String bad = "target.txt\u0000.safe";
        try {
            new FileOutputStream(bad).close();
            System.out.println("opened");
        } catch (FileNotFoundException e) {
            System.out.println("FileOutputStream: " + e.getMessage());
        }
        try {
            new FileInputStream(bad).close();
            System.out.println("opened");
        } catch (FileNotFoundException e) {
            System.out.println("FileInputStream: " + e.getMessage());
        }
        try {
            new RandomAccessFile(bad, "rw").close();
            System.out.println("opened");
        } catch (FileNotFoundException e) {
            System.out.println("RandomAccessFile: " + e.getMessage());
        }
        File f = new File(bad);
        System.out.println("exists " + f.exists() + " delete " + f.delete() + " mkdir " + f.mkdir());
    }
}
EOF
cat > src/Deep.java <<'EOF'
public class Deep {
    static int down(int n) { return n == 0 ? 0 : 1 + down(n - 1); }
    public static void main(String[] args) {
        try {
            System.out.println(down(Integer.parseInt(args[0])));
        } catch (StackOverflowError e) {
            System.out.println("overflow");
        }
    }
}
EOF
"$build/bin/zubjavac" -d out src/*.java || fail "zubjavac"

# ---- help and version ----
for word in --help -help; do
  out=$("$zubrun" $word 2>"$tmp/err"); rc=$?
  [ $rc -eq 0 ] || fail "$word exited $rc"
  [ -s "$tmp/err" ] && fail "$word wrote to standard error: $(cat "$tmp/err")"
  case "$out" in "Usage: zubrun [options] Class [arguments]"*) ;; *) fail "$word printed: $out" ;; esac
  for option in -classpath --class-path "-D<name>=<value>" "-Xmx<size>" "-Xss<size>" -ea -esa -verbose; do
    echo "$out" | grep -qF -- "$option" || fail "$word does not mention $option"
  done
done
for word in --version -version; do
  out=$("$zubrun" $word 2>&1); rc=$?
  [ $rc -eq 0 ] || fail "$word exited $rc"
  [[ "$out" == "zub "[0-9]* ]] || fail "$word printed: $out"
done

# ---- the java spellings and the own options, side by side ----
expect_hello() {  # expect_hello "what" args...: runs zubrun, expects "hello 1" and "[x]"
  local what=$1; shift
  out=$("$zubrun" "$@" 2>&1); rc=$?
  [ $rc -eq 0 ] || fail "$what exited $rc: $out"
  [ "$out" = "hello 1
[x]" ] || fail "$what printed: $out"
}
expect_hello "-cp" -cp out Hello x
expect_hello "-classpath" -classpath out Hello x
expect_hello "--class-path" --class-path out Hello x
expect_hello "':' separator" -cp "$tmp/none:$tmp/out" Hello x
expect_hello "';' separator" -cp "$tmp/none;$tmp/out" Hello x
expect_hello "-ea -esa -verbose -Dx=y" -ea -esa -verbose -verbose:gc -Dx=y -cp out Hello x
expect_hello "joined sizes" -Xmx64m -Xms1m -Xss4m -cp out Hello x
expect_hello "own sizes" -Xmx 64M -Xms 1M -cp out Hello x
# -Xss is the stack of the program's main thread.
[ "$("$zubrun" -cp out Deep 300000 2>&1)" = overflow ] || fail "the default stack holds 300000 frames"
[ "$("$zubrun" -Xss64m -cp out Deep 300000 2>&1)" = 300000 ] || fail "-Xss64m does not hold 300000 frames"
[ "$("$zubrun" -Xss100k -cp out Deep 20000 2>&1)" = overflow ] || fail "-Xss100k holds 20000 frames"
out=$("$zubrun" -Dgreeting=hi "-Dspaced=a b" -Dempty -cp out Props greeting spaced empty java.version 2>&1)
[ "$out" = "greeting=hi
spaced=a b
empty=
java.version=1.8" ] || fail "properties: $out"
out=$("$zubrun" -cp out Hello -Dx=y -ea 2>&1)
[ "$out" = "hello 2
[-Dx=y]
[-ea]" ] || fail "options after the class are arguments: $out"
out=$("$zubrun" -Xmxfoo -cp out Hello 2>&1); rc=$?
[ $rc -eq 1 ] || fail "-Xmxfoo exited $rc"
[ "$out" = "zub: invalid maximum heap size: -Xmxfoo" ] || fail "-Xmxfoo said: $out"

# ---- arguments reach main exactly as given ----
nl=$'line one\nline two'
out=$("$zubrun" -cp out Hello "$nl" "it's \"quoted\"" "" "  spaced  " 'last' 2>&1)
[ "$out" = "hello 5
[line one
line two]
[it's \"quoted\"]
[]
[  spaced  ]
[last]" ] || fail "arguments: $out"

# ---- messages ----
# A class that cannot be found: Java names, '\n' line ends, no question, the
# class path searched.
"$zubrun" -cp out Helo >"$tmp/stdout.txt" 2>"$tmp/err"; rc=$?
[ $rc -ne 0 ] || fail "a missing class exited 0"
grep -q $'\r' "$tmp/err" && fail "carriage returns on the terminal"
grep -q ' $' "$tmp/err" && fail "trailing blanks on the terminal"
grep -q "Stop the application" "$tmp/err" && fail "a question on the terminal"
[ "$(cat "$tmp/err")" = "Exception Occured: java.lang.NoClassDefFoundError
Helo
class path searched: out
Program Error: An error was found in the program being
run by the ZubVM.

Error: Not a valid application class" ] || fail "missing class: $(cat "$tmp/err")"
err=$(cd out && "$zubrun" Helo 2>&1)
echo "$err" | grep -qxF "class path searched: /;./ (the default; give the folder of your classes with -cp)" ||
  fail "missing class, default class path: $err"

# A class file newer than Java 17 (javac's own output with its version raised to 62).
mkdir new
javac -d new src/Hello.java 2>/dev/null || fail "javac"
printf '\000\076' | dd of=new/Hello.class bs=1 seek=6 conv=notrunc status=none
version=$(od -An -j6 -N2 -tu1 new/Hello.class | awk '{ print $1 * 256 + $2 }')
[ "$version" = 62 ] || fail "class file version not raised: $version"
err=$("$zubrun" -cp new Hello 2>&1); rc=$?
[ $rc -ne 0 ] || fail "a newer class file exited 0"
echo "$err" | grep -qxF "Hello.class was compiled for Java 18 (class file version 62); zub runs class files up to version 61 - compile with zubjavac or javac --release 17" ||
  fail "newer class file: $err"

# A source file or a class file given as the program.
err=$("$zubrun" Hello.java 2>&1); rc=$?
[ $rc -eq 1 ] || fail "Hello.java exited $rc"
[ "$err" = "zub: Hello.java is a Java source file: compile it first, for example
  zubjavac -d out Hello.java
then run the class: zubrun -cp out Hello" ] || fail "Hello.java: $err"
err=$("$zubrun" out/Hello.class 2>&1); rc=$?
[ $rc -eq 1 ] || fail "Hello.class exited $rc"
echo "$err" | grep -qF "give the class name without .class" || fail "Hello.class: $err"

# ---- program containers ----
"$build/bin/zubpack" -o "$tmp/App.zub" --main Hello --run x out >/dev/null || fail "zubpack"
out=$("$zubrun" "$tmp/App.zub" 2>&1); rc=$?
[ $rc -eq 0 ] && [ "$out" = "hello 1
[x]" ] || fail "a container named by its absolute path ($rc): $out"
cp "$tmp/App.zub" "$tmp/Renamed.zub"
err=$("$zubrun" "$tmp/Renamed.zub" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "a container without its .run entry exited $rc"
[ "$err" = "zub: $tmp/Renamed.zub: no entry Renamed.run names the main class; give the class after the container" ] ||
  fail "renamed container: $err"
out=$("$zubrun" "$tmp/Renamed.zub" Hello x 2>&1) && [ "$out" = "hello 1
[x]" ] || fail "the renamed container with its class: $out"

: >"$tmp/empty.zub"
echo "plain text" >"$tmp/text.zub"
mkdir "$tmp/dir.zub"
mkfifo "$tmp/fifo.zub"
head -c 100 "$tmp/App.zub" >"$tmp/cut.zub"
cp "$tmp/App.zub" "$tmp/locked.zub" && chmod 0 "$tmp/locked.zub"
check_container() {  # check_container FILE PROBLEM
  err=$(timeout 10 "$zubrun" "$1" 2>&1); rc=$?
  [ $rc -ne 124 ] || fail "$1 blocked"
  [ $rc -eq 1 ] || fail "$1 exited $rc: $err"
  [ "$err" = "zub: $1: $2" ] || fail "$1 said: $err"
}
check_container "$tmp/none.zub" "not found"
check_container "$tmp/empty.zub" "is empty, not a zub container"
check_container "$tmp/text.zub" "not a zub container"
check_container "$tmp/dir.zub" "is a directory, not a zub container"
check_container "$tmp/fifo.zub" "is not a regular file"
check_container "$tmp/cut.zub" "a damaged zub container"
[ "$(id -u)" -ne 0 ] && check_container "$tmp/locked.zub" "cannot read"
check_container /dev/null.zub "not found"
ln -s /dev/zero "$tmp/device.zub"
check_container "$tmp/device.zub" "is not a regular file"

# ---- paths with a NUL character name no other file ----
out=$(cd "$tmp" && "$zubrun" -cp out NulPath 2>&1)
[ "$out" = "FileOutputStream: Invalid file path
FileInputStream: Invalid file path
RandomAccessFile: Invalid file path
exists false delete false mkdir false" ] || fail "NUL paths: $out"
[ -e "$tmp/target.txt" ] && fail "a NUL path created target.txt"

# ---- an abstract main is a ClassFormatError ----
mkdir abstract
cp out/Hello.class abstract/
python3 - abstract/Hello.class <<'EOF' || fail "patching main"
import struct, sys
path = sys.argv[1]
b = bytearray(open(path, 'rb').read())
pos = 10
count = struct.unpack('>H', b[8:10])[0]
utf8 = {}
i = 1
while i < count:
    tag = b[pos]
    if tag == 1:
        n = struct.unpack('>H', b[pos + 1:pos + 3])[0]
        utf8[i] = bytes(b[pos + 3:pos + 3 + n]).decode()
        pos += 3 + n
    elif tag in (5, 6):
        pos += 9; i += 1
    elif tag in (7, 8, 16):
        pos += 3
    elif tag == 15:
        pos += 4
    else:
        pos += 5
    i += 1
pos += 6
pos += 2 + 2 * struct.unpack('>H', b[pos:pos + 2])[0]
def skip_members(pos, patch):
    n = struct.unpack('>H', b[pos:pos + 2])[0]; pos += 2
    for _ in range(n):
        if patch and utf8[struct.unpack('>H', b[pos + 2:pos + 4])[0]] == 'main':
            b[pos:pos + 2] = struct.pack('>H', 0x0409)
        attrs = struct.unpack('>H', b[pos + 6:pos + 8])[0]; pos += 8
        for _ in range(attrs):
            pos += 6 + struct.unpack('>I', b[pos + 2:pos + 6])[0]
    return pos
pos = skip_members(pos, False)
skip_members(pos, True)
open(path, 'wb').write(b)
EOF
err=$("$zubrun" -cp abstract Hello 2>&1); rc=$?
[ $rc -ne 0 ] || fail "an abstract main exited 0"
echo "$err" | grep -qxF "Exception Occured: java.lang.ClassFormatError" || fail "abstract main: $err"
echo "$err" | grep -qxF "Method main in class Hello has illegal modifiers: 0x409" || fail "abstract main: $err"

# ---- a start-up that cannot build the program's arguments says so ----
err=$("$zubrun" -Xmx 1M -cp out Hello $(seq 70000) 2>&1 >/dev/null); rc=$?
[ $rc -ne 0 ] || fail "70000 arguments at -Xmx 1M exited 0"
[ -n "$err" ] || fail "70000 arguments at -Xmx 1M: no message"
echo "$err" | grep -qF "OutOfMemoryError" || fail "70000 arguments at -Xmx 1M said: $err"

# ---- class path entries after the 20th are reported once ----
cp="$tmp/out"
for i in $(seq 1 24); do cp="$cp:$tmp/d$i"; done
out=$("$zubrun" -cp "$cp" Hello x 2>"$tmp/err")
[ "$out" = "hello 1
[x]" ] || fail "long class path printed: $out"
[ "$(cat "$tmp/err")" = "zub: the class path holds at most 20 entries; ignored: $tmp/d20 $tmp/d21 $tmp/d22 $tmp/d23 $tmp/d24" ] ||
  fail "long class path: $(cat "$tmp/err")"

echo "command line checks passed"
