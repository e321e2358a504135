#!/usr/bin/env bash
# The paint example end to end: an input script draws two strokes in two
# colours and pen widths, takes a screenshot of the window, clears the canvas
# and takes another. The printed lines are checked, the first screenshot is
# compared with tests/e2e/paint/paint.png (exact outside the text, within a
# stated tolerance for antialiased text: png_near.py) and the second must show
# an empty canvas. When xvfb-run exists, the same script runs with the SDL
# driver under Xvfb and its screenshots, read back from SDL, must equal the
# headless ones pixel for pixel; without it that half is skipped (exit 77
# after the headless half passed). ZUB_UPDATE_GOLDEN=1 rewrites the fixture.
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 0700 "$tmp/run"
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 > /dev/null || { echo "SKIP: no python3"; exit 77; }
app="$build/examples/paint/Paint.zub"
[ -s "$app" ] || fail "no $app"

# The window's client area starts at screen (1, 47); the canvas at client
# (4, 120), so canvas (x, y) is screen (x + 5, y + 167).
script() {
  cat <<SCRIPT
pen down 25 187
pen move 65 197
pen move 105 227
pen move 145 207
pen up 185 247
type 1
type +
type +
pen down 205 187
pen move 245 257
pen up 305 197
type 3
type x
pen down 250 230
pen up 250 230
shot Paint $1/drawn.png
type C
shot Paint $1/cleared.png
close
SCRIPT
}
want="paint 312x116
stroke 4 segments black
colour red
width 2
width 3
stroke 2 segments red
colour blue
stroke 1 segment blue
clear
close"

# run DRIVER DIR [launcher...]: runs the script, checks what it printed.
run() {
  local driver="$1" dir="$2"
  shift 2
  mkdir -p "$dir"
  script "$dir" > "$dir/script.txt"
  local got
  got=$(cd "$dir" && ZUB_VIDEO=$driver ZUB_SCREEN=480x640 ZUB_INPUT="$dir/script.txt" \
        "$@" timeout -k 5 30 "$build/bin/zubrun" "$app" 2>&1) || fail "$driver: exit $?, output:
$got"
  [ "$got" = "$want" ] || fail "$driver: printed
$got
---- expected
$want"
  [ -f "$dir/drawn.png" ] && [ -f "$dir/cleared.png" ] || fail "$driver: no screenshots"
}

run headless "$tmp/headless"
golden="$src/tests/e2e/paint/paint.png"
if [ -n "${ZUB_UPDATE_GOLDEN:-}" ]; then cp "$tmp/headless/drawn.png" "$golden"; fi
# Text: the caption and the two lines of the gallery (window coordinates).
python3 "$src/tests/e2e/paint/png_near.py" "$golden" "$tmp/headless/drawn.png" \
    0,0,322,21 60,89,220,42 || {
  cp "$tmp/headless/drawn.png" "${TMPDIR:-/tmp}/paint-got.png"
  fail "the window differs from $golden (got: ${TMPDIR:-/tmp}/paint-got.png)"
}
# Cleared: nothing drawn inside the canvas frame (window (6, 142), 310 x 114).
dark=$(python3 "$src/tests/e2e/ui/png_dark.py" "$tmp/headless/drawn.png" 6 142 310 114)
[ "$dark" -gt 100 ] || fail "the strokes are missing ($dark dark pixels)"
colours=$(python3 "$src/tests/e2e/paint/png_colours.py" "$tmp/headless/cleared.png" 6 142 310 114)
[ "$colours" = "ffffff" ] || fail "the cleared canvas holds colours: $colours"

command -v xvfb-run > /dev/null || { echo "xvfb-run not installed: the SDL half skipped"; exit 77; }
run sdl "$tmp/sdl" xvfb-run -a -s "-screen 0 640x480x24"
for shot in drawn cleared; do
  "$build/bin/gui_shot" compare "$tmp/headless/$shot.png" "$tmp/sdl/$shot.png" > "$tmp/compare.txt" ||
    fail "SDL $shot.png differs from the headless one: $(cat "$tmp/compare.txt")"
done
echo "paint passed"
