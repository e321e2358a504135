#!/usr/bin/env bash
# The examples compile against the class library with zubjavac, give the documented output on the
# JDK, and the packed example packs into a container with its .run entry; zubjavac refuses lambdas
# with a clear message.
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for ex in hello collections serial; do
  mkdir -p "$tmp/$ex"
  "$build/bin/zubjavac" -d "$tmp/$ex" "$src/examples/$ex"/*.java || fail "zubjavac $ex"
done
if command -v java > /dev/null; then
  mkdir -p "$tmp/jdk"
  javac -nowarn -d "$tmp/jdk" "$src/examples/hello/Hello.java" "$src/examples/collections/WordCount.java" || fail "javac"
  out=$(java -cp "$tmp/jdk" Hello a "b c")
  [ "$out" = "Hello from zub!
argument 0: a
argument 1: b c" ] || fail "Hello printed: $out"
  out=$(java -cp "$tmp/jdk" WordCount 2)
  [ "$out" = "distinct words: 10
alphabetical: {and=1, brown=1, dog=2, fox=1, jumps=1, lazy=1, over=1, quick=1, sleeps=1, the=3}
the 3
dog 2" ] || fail "WordCount printed: $out"
  java -cp "$tmp/jdk" WordCount x 2> /dev/null; [ $? -eq 2 ] || fail "WordCount x should exit with 2"
fi
bash "$src/examples/packed/build.sh" "$build" "$tmp/packed" > /dev/null || fail "packing"
[ -s "$tmp/packed/Greeter.zub" ] || fail "no container"
grep -q "Greeter.run" "$tmp/packed/Greeter.zub" || fail "no .run entry"
grep -q "Greeter zub" "$tmp/packed/Greeter.zub" || fail "no command line in the .run entry"
# zubjavac compiles lambdas and method references, and the program runs.
mkdir -p "$tmp/lambda"
printf '%s\n' 'public class L {' '  public static void main(String[] a) {' '    Runnable r = () -> System.out.println("lambda");' \
  '    r.run();' '    java.util.function.Consumer<String> s = System.out::println;' '    s.accept("reference");' '  }' '}' \
  > "$tmp/lambda/L.java"
msg=$(cd "$tmp/lambda" && "$build/bin/zubjavac" -d . L.java 2>&1) || fail "zubjavac on a lambda: $msg"
got=$("$build/bin/zubrun" -cp "$tmp/lambda" L 2>&1) || fail "lambda program: $got"
[ "$got" = "lambda
reference" ] || fail "lambda program printed: $got"
echo "examples passed"
