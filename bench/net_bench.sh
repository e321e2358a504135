#!/usr/bin/env bash
# Echo load on 127.0.0.1: bench/EchoLoad.java as the server on zub, on the
# JDK's interpreter (java -Xint) and on the JDK (java), each loaded by the same
# client (EchoLoad client on the JDK): N clients at once, M messages of SIZE
# bytes each, every message waited for. Prints per server the messages echoed
# intact, the throughput and the round-trip latency percentiles, then the
# processor time an idle zub server takes over IDLE seconds.
#   bench/net_bench.sh [BUILD_DIR] [N] [M] [SIZE] [IDLE]    (defaults: build 50 400 256 5)
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
n="${2:-50}" m="${3:-400}" size="${4:-256}" idle="${5:-5}"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zub_net_bench.XXXXXX")
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
command -v java >/dev/null || { echo "net_bench: needs java for the client"; exit 1; }
"$build/bin/zubjavac" -d "$tmp/classes" "$here/EchoLoad.java" || exit 1

start_server() {  # command...; sets server_pid and port
  rm -f "$tmp/port"
  "$@" server "$tmp/port" >"$tmp/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 400); do
    [ -s "$tmp/port" ] && break
    sleep 0.05
  done
  port=$(cat "$tmp/port" 2>/dev/null) || { echo "server did not start: $(cat "$tmp/server.out")"; return 1; }
}
stop_server() {
  kill "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
  server_pid=
}
cpu_ticks() {  # user + system clock ticks of a process
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

echo "echo load: $n clients x $m messages of $size bytes on 127.0.0.1 (client: java)"
for vm in zub xint jit; do
  case $vm in
    zub) cmd=("$build/bin/zubrun" -cp "$tmp/classes" EchoLoad) ;;
    xint) cmd=(java -Xint -cp "$tmp/classes" EchoLoad) ;;
    jit) cmd=(java -cp "$tmp/classes" EchoLoad) ;;
  esac
  start_server "${cmd[@]}" || continue
  echo "server on $vm:"
  timeout 600 java -cp "$tmp/classes" EchoLoad client "$port" "$n" "$m" "$size" | sed 's/^/  /'
  if [ $vm = zub ]; then
    # The same server, now idle with its accept waiting.
    hz=$(getconf CLK_TCK)
    t0=$(cpu_ticks "$server_pid")
    sleep "$idle"
    t1=$(cpu_ticks "$server_pid")
    awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$idle" \
      'BEGIN { printf "  idle for %d s afterwards: %.2f%% of a core\n", s, 100 * d / hz / s }'
  fi
  stop_server
done
