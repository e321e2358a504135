#!/usr/bin/env bash
# Window events end to end: tests/e2e/ui/EventProbe.java prints every event
# the window procedure delivers; each case drives it headless with an input
# script and compares what the application received (pointer group, key
# tables and modifiers, application keys, soft keys, rotation, the native
# text input's end rules and change reports, a second input ending the
# first). Then the form example: clicks, typing, Enter and the list keys,
# with a screenshot while the text is being typed, and the second-start
# message from another process (private messages from outside are refused).
# The form also runs with the SDL driver under Xvfb when xvfb-run exists.
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 0700 "$tmp/run"
fail() { echo "FAIL: $*"; exit 1; }
"$build/bin/zubjavac" -d "$tmp/classes" "$src/tests/e2e/ui/EventProbe.java" || fail "compiling EventProbe"

# probe MODE EXPECTED: the script comes on standard input.
probe() {
  local mode="$1" want="$2"
  cat > "$tmp/script.txt"
  local got
  got=$(cd "$tmp" && ZUB_VIDEO=headless ZUB_SCREEN=480x640 ZUB_INPUT="$tmp/script.txt" \
        timeout 30 "$build/bin/zubrun" -cp "$tmp/classes" EventProbe "$mode" 2>&1)
  local rc=$?
  [ $rc -eq 0 ] || fail "$mode: exit $rc, output:
$got"
  [ "$got" = "$want" ] || fail "$mode: got
$got
---- expected
$want"
}

start="window 200x150
resized 200 150 0
event 51 0 0 0 0"
istart="window 200x150
input true
resized 200 150 0
event 51 0 0 0 0"
# The window is at (0, 26) with a 1-pixel border and a 20-pixel caption:
# client (0, 0) is screen (1, 47). Key state is read when the application
# handles a key, so each modifier change waits for the application.
probe events "$start
event 200 0 49 53 0
event 201 0 59 63 0
event 202 0 59 63 0
event 200 0 49 53 8
event 202 0 49 53 8
event 100 75004 0 0 8
event 101 75004 0 0 8
event 100 75011 0 0 8
event 101 75011 0 0 8
event 100 75196 0 0 8
event 101 116 0 0 0
event 100 75019 0 0 10
event 101 116 0 0 2
event 100 97 0 0 2
event 100 98 0 0 0
event 101 18 0 0 2
event 101 17 0 0 0
event 100 75192 0 0 8
event 101 75192 0 0 8
event 100 75207 0 0 8
event 101 75207 0 0 8
event 100 75022 0 0 8
event 101 112 0 0 0
event 100 75194 0 0 8
event 101 114 0 0 0
event 100 233 0 0 0
event 100 55357 0 0 0
event 100 56832 0 0 0
event 50 0 0 0 0
bye" <<'SCRIPT'
pen down 50 100
pen move 60 110
pen up 60 110
right down 50 100
right up 50 100
key UP
key BACK
key F5
wait 300
key CONTROL down
wait 300
key F5
type a
wait 300
key MENU down
wait 300
type b
wait 300
key MENU up
wait 300
key CONTROL up
wait 300
key 0xC0
key 0xCF
key F1
key F3
type é😀
close
SCRIPT

# Rotated: the native client area is the request turned (150 x 200); the
# application sees 200 x 150, pen coordinates mirrored against that height
# and the arrows turned a quarter. Every event goes through the transform,
# so key and window events arrive at (0, height).
probe rotated "window 150x200
resized 200 150 0
event 51 0 0 150 0
event 200 0 53 101 0
event 100 75006 0 150 8
event 101 75006 0 150 8
event 100 75007 0 150 8
event 101 75007 0 150 8
event 50 0 0 150 0
bye" <<'SCRIPT'
pen down 50 100
key UP
key DOWN
close
SCRIPT

# Text input with a report on every key that changes the text; Backspace
# and typing change it, Left does not; Enter ends with 9.
probe input "$istart
text 151 0 [h]
text 151 0 [hi]
text 151 0 [h]
text 151 0 [Xh]
text 150 9 [Xh]
event 50 0 0 0 0
bye" <<'SCRIPT'
type hi
key BACK
key LEFT
type X
key RETURN
wait 300
close
SCRIPT

probe input "$istart
text 151 0 [a]
text 150 5 [a]
event 50 0 0 0 0
bye" <<'SCRIPT'
type a
key DOWN
wait 300
close
SCRIPT

# Multi-line with Enter kept: Enter breaks the line, Up and Down move in the
# text, Escape ends with 0.
probe multi "$istart
text 150 0 [aXb\\r\\nc]
event 50 0 0 0 0
bye" <<'SCRIPT'
type ab
key RETURN
type c
key UP
key HOME
key RIGHT
type X
key ESCAPE
wait 300
close
SCRIPT

# A password box gives the real text; Up ends with 3.
probe password "$istart
text 150 3 [pw]
event 50 0 0 0 0
bye" <<'SCRIPT'
type pw
key UP
wait 300
close
SCRIPT

# A second input ends the first (end flags 0, its text) before it starts;
# the second selects its initial text, typing replaces it, and the soft key
# F1 ends it with 17 and reaches the window as SOFTKEY1.
probe twice "$istart
event 200 0 149 103 0
text 150 0 [first]
input true
event 202 0 149 103 0
text 150 17 [x]
event 100 75022 0 0 8
event 50 0 0 0 0
bye" <<'SCRIPT'
pen down 150 150
pen up 150 150
wait 300
type x
key F1
wait 300
close
SCRIPT

# A second start of the application brings the first to the front
# (APP_TO_FRONT); other private messages from another process are refused.
cat > "$tmp/idle.txt" <<'SCRIPT'
wait 20000
SCRIPT
(cd "$tmp" && ZUB_VIDEO=headless ZUB_INPUT="$tmp/idle.txt" timeout 30 "$build/bin/zubrun" -cp "$tmp/classes" \
  EventProbe > "$tmp/front.out" 2>&1) &
app=$!
for _ in $(seq 100); do grep -q "event 51" "$tmp/front.out" && break; sleep 0.1; done
"$build/bin/window_peer" find EventProbe || fail "second start not posted"
"$build/bin/window_peer" find EventProbe 0x401; [ $? -eq 4 ] || fail "a callback message from outside was not refused"
for _ in $(seq 100); do grep -q "event 54" "$tmp/front.out" && break; sleep 0.1; done
"$build/bin/window_peer" find EventProbe 16 || fail "close not posted"
wait $app || fail "EventProbe exit $?: $(cat "$tmp/front.out")"
grep -qx "event 54 0 0 0 0" "$tmp/front.out" || fail "no APP_TO_FRONT: $(cat "$tmp/front.out")"
grep -c "^event" "$tmp/front.out" | grep -qx 3 || fail "unexpected events: $(cat "$tmp/front.out")"

# The form example.
form="$build/examples/form/Form.zub"
[ -s "$form" ] || fail "no $form"
cat > "$tmp/form.txt" <<SCRIPT
pen down 40 100
pen up 40 100
wait 200
pen down 50 130
pen up 50 130
wait 200
type hello form
shot $tmp/typing.png
key RETURN
wait 200
key DOWN
key DOWN
close
SCRIPT
got=$(cd "$tmp" && ZUB_VIDEO=headless ZUB_INPUT="$tmp/form.txt" timeout 30 "$build/bin/zubrun" "$form" 2>&1) ||
  fail "form exit $?: $got"
[ "$got" = "activate
button OK
list alpha
text: hello form
list beta
list gamma
close" ] || fail "form printed:
$got"
# The typed text is on screen in the text box (client (10, 10) at screen (11, 57)).
dark=$(python3 "$src/tests/e2e/ui/png_dark.py" "$tmp/typing.png" 11 57 200 24)
[ "$dark" -gt 40 ] || fail "no text in the text box of the screenshot ($dark dark pixels)"
dark=$(python3 "$src/tests/e2e/ui/png_dark.py" "$tmp/typing.png" 11 190 200 40)
[ "$dark" -eq 0 ] || fail "dark pixels below the form's controls ($dark)"

if command -v xvfb-run > /dev/null; then
  (cd "$tmp" && ZUB_VIDEO=sdl xvfb-run -a -s "-screen 0 640x480x24" timeout 30 "$build/bin/zubrun" "$form" \
    > "$tmp/sdl.out" 2>&1) &
  app=$!
  for _ in $(seq 150); do grep -q "activate" "$tmp/sdl.out" && break; sleep 0.1; done
  "$build/bin/window_peer" find FormApp 16 || fail "SDL: no form window to close: $(cat "$tmp/sdl.out")"
  wait $app || fail "SDL: form exit $?: $(cat "$tmp/sdl.out")"
  [ "$(cat "$tmp/sdl.out")" = "activate
close" ] || fail "SDL: form printed: $(cat "$tmp/sdl.out")"
fi
echo "window events passed"
