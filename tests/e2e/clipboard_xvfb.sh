#!/usr/bin/env bash
# The clipboard of the SDL display driver is the desktop's: under a virtual
# X server, text set by zub is pasted by xclip and text copied by xclip is
# read by zub (CR LF becoming LF, characters beyond Latin-1 kept).
# Skipped (exit 77) without xvfb-run or xclip.
# Usage: clipboard_xvfb.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
command -v xclip >/dev/null || { echo "xclip not installed: skipped"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

if [ "${2:-}" != inside ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  "$build/bin/zubjavac" -d "$tmp/classes" "$src/tests/e2e/desktop/ClipboardPeer.java" || fail "zubjavac"
  CLASSES="$tmp/classes" timeout 100 xvfb-run -a -s "-screen 0 640x480x24" bash "${BASH_SOURCE[0]}" "$build" inside
  exit $?
fi

export ZUB_VIDEO=sdl LC_ALL=C.UTF-8
peer() { timeout 20 "$build/bin/zubrun" -cp "$CLASSES" ClipboardPeer "$@"; }

# xclip to zub: xclip stays in the background serving its text.
printf 'from xclip\r\nline two \xe2\x9c\x93 \xc3\xa9\rend' | xclip -selection clipboard -i
out=$(peer get) || fail "get: exit $?"
[ "$out" = 'from xclip\nline two \u2713 \u00e9\rend' ] || fail "zub read: $out"

# zub to xclip: zub serves its text until another program takes the clipboard.
want=$(printf 'zub says \xe2\x9c\x93 caf\xc3\xa9')
peer set "$want" 15000 > "$TMPDIR/set.out" &
pid=$!
got=""
for _ in $(seq 1 60); do
  got=$(timeout 2 xclip -selection clipboard -o 2>/dev/null) && [ "$got" = "$want" ] && break
  sleep 0.1
done
[ "$got" = "$want" ] || fail "xclip read: '$got'"
# Replacing the text ends the peer, which sees the new text.
printf 'over to xclip' | xclip -selection clipboard -i
wait "$pid" || fail "set: exit $?"
[ "$(cat "$TMPDIR/set.out")" = $'set\nchanged: over to xclip' ] || fail "the peer saw: $(cat "$TMPDIR/set.out")"

# Set and read back through the desktop in one run.
out=$(peer same $'a\r\nb') || fail "same: exit $?"
[ "$out" = 'a\nb' ] || fail "read back: $out"
echo "clipboard round trip: ok"
