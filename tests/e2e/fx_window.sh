#!/usr/bin/env bash
# Drawing on a window end to end: tests/e2e/fx/PaintProbe.java paints its
# window headless through Graphics and the child-painting walk; the
# screenshot of the window is compared with tests/e2e/fx/paint_probe.png
# (ZUB_UPDATE_GOLDEN=1 rewrites it after a deliberate change).
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 0700 "$tmp/run"
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 > /dev/null || { echo "SKIP: no python3"; exit 77; }
"$build/bin/zubjavac" -d "$tmp/classes" "$src/tests/e2e/fx/PaintProbe.java" || fail "compiling PaintProbe"
printf 'shot Probe %s\nclose\n' "$tmp/shot.png" > "$tmp/script.txt"
out=$(cd "$tmp" && ZUB_VIDEO=headless ZUB_SCREEN=480x640 ZUB_INPUT="$tmp/script.txt" \
      timeout 30 "$build/bin/zubrun" -cp "$tmp/classes" PaintProbe 2>&1) || fail "PaintProbe: $out"
[ -f "$tmp/shot.png" ] || fail "no screenshot: $out"
golden="$src/tests/e2e/fx/paint_probe.png"
if [ -n "${ZUB_UPDATE_GOLDEN:-}" ]; then cp "$tmp/shot.png" "$golden"; fi
python3 "$src/tests/e2e/fx/png_same.py" "$golden" "$tmp/shot.png" || {
  cp "$tmp/shot.png" "${TMPDIR:-/tmp}/paint_probe-got.png"
  fail "the window's pixels differ from $golden (got: ${TMPDIR:-/tmp}/paint_probe-got.png)"
}
echo "ok"
