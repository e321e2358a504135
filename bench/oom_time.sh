#!/usr/bin/env bash
# Time to OutOfMemoryError against time to fill the heap, on zub (and the JDK
# for comparison): bench/OomTime.java allocates small arrays into a list until
# OutOfMemoryError at a maximum heap of 64 MiB ("oom"), then, in a fresh
# process, allocates 90% as many and stops ("fill"). The target is an "oom"
# run within 5 times the "fill" run. Usage: bench/oom_time.sh [BUILD_DIR] [MB].
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
mb="${2:-64}"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zub_oom_time.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

timed() {  # runs a command with its output to $tmp/out, prints its seconds
  local t0 t1
  t0=$(date +%s.%N)
  timeout 600 "$@" > "$tmp/out" 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

run() {  # name, then the command before the class name
  local name="$1"
  shift
  local t_oom t_fill n
  t_oom=$(timed "$@" OomTime oom)
  n=$(sed -n 's/^OutOfMemoryError after \([0-9]*\)$/\1/p' "$tmp/out")
  if [ -z "$n" ]; then
    echo "$name: no OutOfMemoryError within the time limit ($t_oom s): $(head -3 "$tmp/out")"
    return
  fi
  t_fill=$(timed "$@" OomTime fill $((n * 9 / 10)))
  awk -v name="$name" -v o="$t_oom" -v f="$t_fill" -v n="$n" 'BEGIN {
    if (f <= 0) f = 0.001;
    printf "%-5s objects at OutOfMemoryError %9d   to OutOfMemoryError %7.2f s   fill 90%% %7.2f s   ratio %5.2f (target <= 5)\n",
      name, n, o, f, o / f }'
}

"$build/bin/zubjavac" -d "$tmp" "$here/OomTime.java" || exit 1
echo "maximum heap: $mb MiB"
run zub "$build/bin/zubrun" -Xmx "${mb}M" -cp "$tmp"
if command -v java > /dev/null; then
  run jdk java -XX:+UseSerialGC "-Xmx${mb}m" -cp "$tmp"
fi
