#!/usr/bin/env bash
# Sockets end to end: a zub echo server with a JDK client and a JDK server
# with a zub client (and zub with zub), then HTTP from zub and from the JDK
# against a small server built on Python's http.server, outputs compared.
# Without a JDK only the zub-with-zub and HTTP-from-zub parts run, checked
# against the expected texts.
# Usage: net.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }
zubrun="$build/bin/zubrun"
have_jdk=0
command -v java >/dev/null && command -v javac >/dev/null && have_jdk=1

"$build/bin/zubjavac" -d "$tmp/zub" "$src"/tests/e2e/net/*.java || fail "zubjavac"
if [ $have_jdk = 1 ]; then
  javac -nowarn -source 8 -target 8 -d "$tmp/jdk" "$src"/tests/e2e/net/*.java 2>/dev/null || fail "javac"
fi

# Waits for a server to write its port into the file; prints the port.
port_of() {
  for _ in $(seq 200); do
    [ -s "$1" ] && { cat "$1"; return 0; }
    sleep 0.05
  done
  return 1
}

client_want='echo: first
echo: café €
long answer 20006 true
echo: last
end: null'

# server_cmd client_cmd: one client against a server started first.
run_pair() {
  local name=$1 server=$2 client=$3
  rm -f "$tmp/port"
  $server 1 "$tmp/port" >"$tmp/server.out" 2>&1 &
  local spid=$!
  pids+=("$spid")
  local port
  port=$(port_of "$tmp/port") || fail "$name: the server gave no port: $(cat "$tmp/server.out")"
  local out
  out=$(timeout 30 $client "$port" 2>&1) || fail "$name: client exited with $?: $out"
  [ "$out" = "$client_want" ] || fail "$name: client printed:
$out"
  wait "$spid" || fail "$name: server exited with $?: $(cat "$tmp/server.out")"
  [ "$(cat "$tmp/server.out")" = "client 0: 4 lines" ] || fail "$name: server printed: $(cat "$tmp/server.out")"
}

run_pair "zub with zub" "timeout 30 $zubrun -cp $tmp/zub EchoServer" "$zubrun -cp $tmp/zub EchoClient"
if [ $have_jdk = 1 ]; then
  run_pair "zub server, JDK client" "timeout 30 $zubrun -cp $tmp/zub EchoServer" "java -cp $tmp/jdk EchoClient"
  run_pair "JDK server, zub client" "timeout 30 java -cp $tmp/jdk EchoServer" "$zubrun -cp $tmp/zub EchoClient"
fi

if command -v python3 >/dev/null; then
  mkdir -p "$tmp/www"
  echo "Hello over HTTP" >"$tmp/www/hello.txt"
  rm -f "$tmp/port"
  python3 "$src/tests/e2e/net/http_peer.py" "$tmp/www" "$tmp/port" >"$tmp/http.log" 2>&1 &
  pids+=($!)
  port=$(port_of "$tmp/port") || fail "the HTTP server gave no port: $(cat "$tmp/http.log")"
  url="http://127.0.0.1:$port"
  out=$(timeout 30 "$zubrun" -cp "$tmp/zub" HttpTour "$url" 2>&1) || fail "HttpTour exited with $?: $out"
  want='http 127.0.0.1 /hello.txt default 80
GET 200 OK
length 16 type text/plain
body [Hello over HTTP]
status line true key 0 null
openStream [Hello over HTTP]
chunked chunked 500 chunk 000;ch ... unk 049;
redirected 200 to /hello.txt [Hello over HTTP]
not followed 302 /hello.txt
POST 200 method POST [got 14 bytes of text/plain; charset=utf-8: posted body é]
missing 404
FileNotFoundException true
error stream true
HEAD 200 length 16 body []
bad URL: unknown protocol: nothing
relative /a/d.txt query null ref null
user example.invalid 8080 /p/q?x=y frag user@example.invalid:8080 http://user@example.invalid:8080/p/q?x=y#frag'
  [ "$out" = "$want" ] || fail "HttpTour printed:
$out"
  if [ $have_jdk = 1 ]; then
    jdk=$(timeout 30 java -cp "$tmp/jdk" HttpTour "$url" 2>&1) || fail "HttpTour on the JDK exited with $?: $jdk"
    [ "$jdk" = "$out" ] || fail "HttpTour on the JDK printed:
$jdk"
  fi
fi
echo "net: ok"
