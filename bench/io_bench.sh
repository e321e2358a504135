#!/usr/bin/env bash
# File-stream throughput: a 256 MB file written and read sequentially by dd and
# cat (the machine's baseline), by the VM's file natives called directly
# (io_bench), and by bench/IoBench.java through RandomAccessFile and buffered
# streams on zub and on the JDK. Usage: bench/io_bench.sh [BUILD_DIR] [MB].
# Everything happens in a temporary directory under $TMPDIR.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
mb="${2:-256}"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zub_io_bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
file="$tmp/data.bin"

rate() {  # MB seconds -> MB/s
  awk -v mb="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.001; printf "%.1f", mb / s }'
}
timed() {  # runs a command, prints its seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

echo "file size: $mb MB in $tmp"
w=$(timed dd if=/dev/zero of="$file" bs=1M count="$mb")
r=$(timed dd if="$file" of=/dev/null bs=1M)
c=$(timed cat "$file")
echo "dd       write $(rate "$mb" "$w") MB/s  read $(rate "$mb" "$r") MB/s;  cat read $(rate "$mb" "$c") MB/s"
rm -f "$file"

if [ -x "$build/bin/io_bench" ]; then
  "$build/bin/io_bench" "$file" "$mb"
fi
rm -f "$file"

classes="$tmp/classes"
mkdir -p "$classes"
if command -v javac > /dev/null && javac -d "$classes" "$here/IoBench.java" 2> /dev/null; then
  echo "JDK (java):"
  java -cp "$classes" IoBench "$file" "$mb" | sed 's/^/  /'
  if [ -x "$build/bin/zubrun" ]; then
    echo "zub (zubrun):"
    if ! timeout 600 "$build/bin/zubrun" -cp "$classes" IoBench "$file" "$mb" 2>&1 | sed 's/^/  /'; then
      echo "  (zubrun could not run the program)"
    fi
  fi
fi
