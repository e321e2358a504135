#!/usr/bin/env bash
# Headless message boxes: without an input script each takes its default
# button; with one, its `answer` commands answer the boxes in order, a box
# without the answered button ends the script (that box and the later ones
# take their defaults), and every box still prints "Title: text".
# Usage: message_box.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }
"$build/bin/zubjavac" -d "$tmp/classes" "$src/tests/e2e/desktop/MessageBoxes.java" || fail "zubjavac"
run() { timeout 60 "$build/bin/zubrun" -cp "$tmp/classes" MessageBoxes 2>"$tmp/err"; }

out=$(run) || fail "without a script: exit $?"
[ "$out" = $'6\n4\n7\n1' ] || fail "default buttons: $out"
grep -qx "Save: Save the changes?" "$tmp/err" || fail "no box text on standard error: $(cat "$tmp/err")"

printf 'answer no\n# Retry or Cancel\nanswer CANCEL\nanswer ok\nanswer yes\n' > "$tmp/script"
out=$(ZUB_INPUT="$tmp/script" run) || fail "with a script: exit $?"
[ "$out" = $'7\n2\n7\n1' ] || fail "answered: $out"
grep -q "input script $tmp/script line 4: the message box has no such button" "$tmp/err" ||
  fail "the wrong button is not reported: $(cat "$tmp/err")"
[ "$(grep -c ': ' "$tmp/err")" -ge 4 ] || fail "boxes missing on standard error: $(cat "$tmp/err")"

printf 'answer maybe\n' > "$tmp/script"
out=$(ZUB_INPUT="$tmp/script" run) || fail "with a bad script: exit $?"
[ "$out" = $'6\n4\n7\n1' ] || fail "after a malformed answer: $out"
grep -q "line 1: expected: answer" "$tmp/err" || fail "malformed answer not reported: $(cat "$tmp/err")"
echo "message boxes: ok"
