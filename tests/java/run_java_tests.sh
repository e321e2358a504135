#!/usr/bin/env bash
# End-to-end Java programs: each tests/java/<area>/<Name>.java holds its
# expected standard output as "// expect: <line>" comments (in order) and,
# when it is not 0, its exit code as "// exit: N".
#
#   run_java_tests.sh BUILD_DIR jdk [FILE...]  compile with javac, run on the JDK's java
#                                              (also compiles against zub's class library
#                                              with zubjavac, when built, to check that the
#                                              program only uses what the library offers)
#   run_java_tests.sh BUILD_DIR zub [FILE...]  compile with zubjavac, run with zubrun
#
# Programs in modern/ are compiled by the JDK's plain javac in both modes (the
# class files javac makes today: invokedynamic, records, nest members).
#
# A program may give options to the VMs: "// jdk-options: ..." and "// zub-options: ...".
#
# Without FILE every program is run. Prints "N passed, N failed".
# ZUB_JAVA_TIMEOUT (seconds, default 30) bounds each program's run; the
# collector-stress pass raises it, a sanitized build running every program
# with a collection before each allocation is many times slower.
set -u
build="$(cd "$1" && pwd)"
mode="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ $# -eq 0 ]; then
  mapfile -t files < <(find "$here" -mindepth 2 -name '*.java' | sort)
else
  files=("$@")
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Quicker start-up of the short-lived compiler runs.
JFAST="-J-XX:TieredStopAtLevel=1 -J-XX:+UseSerialGC"
zubjavac="$build/bin/zubjavac"
have_zubjavac=0
[ -x "$zubjavac" ] && [ -d "$build/classlib/classes/java/lang" ] && have_zubjavac=1
if [ "$mode" = zub ] && [ $have_zubjavac -eq 0 ]; then
  echo "zubjavac or the class library is not built in $build" >&2
  exit 2
fi

passed=0
failed=0
for f in "${files[@]}"; do
  name="$(basename "$f" .java)"
  area="$(basename "$(dirname "$f")")"
  dir="$tmp/$area.$name"
  mkdir -p "$dir/jdk" "$dir/zub"
  sed -n 's#^[[:space:]]*// expect: \{0,1\}##p' "$f" > "$dir/expected"
  want_exit=$(sed -n 's#^[[:space:]]*// exit: *\([0-9]*\).*#\1#p' "$f" | head -1)
  want_exit=${want_exit:-0}
  # Options of the VM for this program ("// jdk-options: ..." and "// zub-options: ..."), e.g. a heap size.
  jdk_options=$(sed -n 's#^[[:space:]]*// jdk-options: *##p' "$f" | head -1)
  zub_options=$(sed -n 's#^[[:space:]]*// zub-options: *##p' "$f" | head -1)
  ok=1
  why=""
  if [ "$area" = modern ]; then
    # Programs of today's Java: compiled by the JDK's plain javac (its own
    # class-file version, invokedynamic, records), the same classes on both VMs.
    if ! javac $JFAST -nowarn -encoding UTF-8 -d "$dir/$mode" "$f" 2> "$dir/compile.err"; then
      ok=0; why="javac failed: $(head -5 "$dir/compile.err")"
    elif [ "$mode" = jdk ]; then
      timeout 30 java -XX:TieredStopAtLevel=1 -XX:+UseSerialGC $jdk_options -cp "$dir/jdk" "$name" < /dev/null > "$dir/out" 2> "$dir/err"
      got_exit=$?
    else
      timeout "${ZUB_JAVA_TIMEOUT:-30}" "$build/bin/zubrun" $zub_options -cp "$dir/zub" "$name" < /dev/null > "$dir/out" 2> "$dir/err"
      got_exit=$?
    fi
  elif [ "$mode" = jdk ]; then
    if ! javac $JFAST -source 8 -target 8 -Xlint:-options -nowarn -encoding UTF-8 -d "$dir/jdk" "$f" 2> "$dir/compile.err"; then
      ok=0; why="javac failed: $(head -5 "$dir/compile.err")"
    elif [ $have_zubjavac -eq 1 ] && ! "$zubjavac" -d "$dir/zub" "$f" 2> "$dir/compile.err"; then
      ok=0; why="does not compile against the class library: $(head -5 "$dir/compile.err")"
    else
      timeout 30 java -XX:TieredStopAtLevel=1 -XX:+UseSerialGC $jdk_options -cp "$dir/jdk" "$name" < /dev/null > "$dir/out" 2> "$dir/err"
      got_exit=$?
    fi
  else
    if ! "$zubjavac" -d "$dir/zub" "$f" 2> "$dir/compile.err"; then
      ok=0; why="zubjavac failed: $(head -5 "$dir/compile.err")"
    else
      timeout "${ZUB_JAVA_TIMEOUT:-30}" "$build/bin/zubrun" $zub_options -cp "$dir/zub" "$name" < /dev/null > "$dir/out" 2> "$dir/err"
      got_exit=$?
    fi
  fi
  if [ $ok -eq 1 ]; then
    if [ "$got_exit" != "$want_exit" ]; then
      ok=0; why="exit code $got_exit, expected $want_exit; stderr: $(head -5 "$dir/err")"
    elif ! diff -u "$dir/expected" "$dir/out" > "$dir/diff"; then
      ok=0; why="output differs:
$(head -40 "$dir/diff")"
    fi
  fi
  if [ $ok -eq 1 ]; then
    passed=$((passed + 1))
    echo "ok   $area/$name"
  else
    failed=$((failed + 1))
    echo "FAIL $area/$name: $why"
  fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
