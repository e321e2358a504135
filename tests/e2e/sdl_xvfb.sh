#!/usr/bin/env bash
# The SDL driver under a virtual X server shows exactly what the headless
# driver draws: the same window painted by both, compared pixel for pixel.
# Skipped (exit 77) without xvfb-run.
set -euo pipefail
build="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 0700 "$tmp/run"
ZUB_VIDEO=headless "$build/bin/gui_shot" "$tmp/headless.png"
ZUB_VIDEO=sdl xvfb-run -a -s "-screen 0 640x480x24" "$build/bin/gui_shot" "$tmp/sdl.png" | grep -q "sdl driver"
"$build/bin/gui_shot" compare "$tmp/headless.png" "$tmp/sdl.png"
