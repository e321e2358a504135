#!/usr/bin/env bash
# Serial ports end to end over a pseudo-terminal: tests/helpers/serial_peer
# holds the other end of COM1 and plays its part while a program runs on zub
# (SerialTour: settings, data both ways, queued writes, flush, kill, close,
# reopen, ports that do not open; the line-echo example).
# Usage: serial.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Only COM1 (the peer's line) exists; the other ports name a missing node
# instead of whatever /dev/ttyS* this machine has.
for n in 2 3 4 5 6 7 8 9; do export ZUB_SERIAL_$n=/dev/zub-no-such-tty; done
fail() { echo "FAIL: $*"; exit 1; }
peer="$build/bin/serial_peer"
zubrun="$build/bin/zubrun"
[ -x "$peer" ] || fail "no $peer"

"$build/bin/zubjavac" -d "$tmp/tour" "$src/tests/e2e/serial/SerialTour.java" || fail "zubjavac SerialTour"
out=$(timeout 60 "$peer" tour "$zubrun" -cp "$tmp/tour" SerialTour) || fail "SerialTour exited with $?:
$out"
want='ports that can be opened: 1 (COM1:)
opened: true
line: 19200 stop=2 odd raw flow=none
flow both: true
line: 19200 stop=2 odd raw flow=rtscts+xonxoff
line: 115200 stop=1 raw flow=none
reply: PONG hello from the peer
second open: Could not open serial port.
canOpen while open: false
1 MB queued at once: true
flushed right after: false
woken by the writer, never by the time limit: true
flush waited for the data: true true
another thread ran meanwhile: true
peer: BIG got 1048576 ok
peer: HOLD ready
killed: open=false write=-1 flushed=true
reopened after kill: true
peer got less than was queued: true
closed while writing: open=false
reopened after close: true
peer: BIG got 262144 ok
missing port: Could not open serial port.
canOpen COM2: false
not a port name: Could not open serial port. / false
null name: NullPointerException
peer: BYE
open after close: false'
[ "$out" = "$want" ] || fail "SerialTour printed:
$out"

"$build/bin/zubjavac" -d "$tmp/echo" "$src/examples/serial/LineEcho.java" || fail "zubjavac LineEcho"
out=$(timeout 60 "$peer" echo "$zubrun" -cp "$tmp/echo" LineEcho 1 38400) || fail "LineEcho exited with $?:
$out"
want='echoing lines on COM1: at 38400 baud
echoed: hello
echoed: zub on a serial line
echoed: quit'
[ "$out" = "$want" ] || fail "LineEcho printed:
$out"
echo "serial passed"
