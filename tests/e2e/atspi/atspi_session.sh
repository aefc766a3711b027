#!/usr/bin/env bash
# Runs the application under its own X server, with a private D-Bus session and accessibility
# bus, and a driver that works it through the accessibility bus only.
# Usage: atspi_session.sh MODERATOR_EXE FIXTURE DRIVER [DRIVER_ARGS...]
# The driver is run as DRIVER FIXTURE DRIVER_ARGS...; the exit status is the driver's.
# With ATSPI_REHEARSAL set to jovanta-rehearsal, the stand-in server runs as a program of its own
# with the play time ATSPI_PLAY_TIME (seconds, default 0.3), so that a whole content passes
# quickly; otherwise the application starts it in its own process.
# Exit 77 (skipped) only when the X server or the buses cannot be had on this machine.
set -uo pipefail

exe=$1
fixture=$2
driver=$3
shift 3
: "${ATSPI_SCREEN:=1280x1024}"
skip() { echo "SKIPPED: $*"; exit 77; }

python=/usr/bin/python3
for tool in Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup installs it)"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is not installed (tools/setup installs at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed (tools/setup installs it)"

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a display of its own choosing.
Xvfb -displayfd 3 -screen 0 "${ATSPI_SCREEN}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || skip "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# A private session bus, and the accessibility bus announced on it.
dbus-daemon --session --nofork --print-address=4 --nopidfile 4>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
[ -s "$work/bus" ] || skip "the D-Bus session did not start: $(tail -3 "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export XDG_RUNTIME_DIR="$work"
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
ready=""
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.05
done
[ -n "$ready" ] || skip "the accessibility bus did not start: $(tail -3 "$work/atspi.log")"

server_args=(--rehearsal --rehearsal-fixture "$fixture")
if [ -n "${ATSPI_REHEARSAL:-}" ]; then
  "$ATSPI_REHEARSAL" --listen 127.0.0.1:0 --fixture "$fixture" --play-time "${ATSPI_PLAY_TIME:-0.3}" \
    --seed 1 >"$work/rehearsal.log" 2>&1 &
  pids+=($!)
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's|^listening on ws://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/rehearsal.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  if [ -z "$port" ]; then
    echo "the stand-in server did not start:"
    tail -5 "$work/rehearsal.log"
    exit 1
  fi
  server_args=(--rehearsal-server "127.0.0.1:$port")
fi

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QUICK_BACKEND=software \
  "$exe" "${server_args[@]}" --no-video ${ATSPI_APP_ARGS:-} \
  >"$work/app.log" 2>&1 &
app=$!
pids+=($app)

"$python" "$driver" "$fixture" "$@"
status=$?
if ! kill -0 "$app" 2>/dev/null; then
  echo "the application ended early:"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "--- application log"
  tail -40 "$work/app.log"
fi
exit $status
