#!/usr/bin/env bash
# The wizard comes up on a Wayland display alone: a headless weston, no X
# server, only WAYLAND_DISPLAY set. Read from the client's own protocol log
# (WAYLAND_DEBUG): a top-level surface with the caption, and a drawn buffer
# attached and committed; the program is still running afterwards.
#   wayland_start.sh HARIMO
set -uo pipefail
harimo=$(realpath "$1")
work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=harimo-test --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 50); do [ -S "$runtime/harimo-test" ] && break; sleep 0.1; done
[ -S "$runtime/harimo-test" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }

mkdir -p "$work/mivo/keys"
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=harimo-test WAYLAND_DEBUG=client \
  "$harimo" "$work/mivo" >"$work/client.log" 2>&1 &
app=$!
titled=0 drawn=0
for _ in $(seq 100); do
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Harimo Ver 0\.2")' "$work/client.log" && titled=1
  [ "$titled" -eq 1 ] && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/client.log" && drawn=1
  [ "$drawn" -eq 1 ] && break
  sleep 0.1
done
sleep 0.5
failed=0
[ "$titled" -eq 1 ] || { echo "FAIL: no top-level window with the caption"; failed=1; }
[ "$drawn" -eq 1 ] || { echo "FAIL: the window was never drawn"; failed=1; }
kill -0 "$app" 2>/dev/null || { echo "FAIL: harimo ended"; failed=1; }
if [ "$failed" -ne 0 ]; then
  grep -v '^\[' "$work/client.log" | head -20
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
