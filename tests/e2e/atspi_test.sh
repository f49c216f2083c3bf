#!/usr/bin/env bash
# The window as a screen reader sees it: Harimo on Xvfb, in a D-Bus session
# with the accessibility bus and the AT-SPI registry started first (a Qt
# program started before them never appears on the AT-SPI desktop), driven
# by key presses only; atspi_test.py reads the accessible tree and events.
#   atspi_test.sh HARIMO MAKE_DEMO_FOLDER
set -euo pipefail
if [ -z "${HARIMO_ATSPI_INNER:-}" ]; then
  HARIMO_ATSPI_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
    dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null' EXIT
# The registry is started on the accessibility bus by the launcher; wait
# until it answers there.
for _ in $(seq 50); do
  address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
            sed -n 's/^ *string "\(.*\)"/\1/p')
  [ -n "$address" ] && dbus-send --address="$address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ja_JP.UTF-8
exec /usr/bin/python3 "$here/atspi_test.py" "$(realpath "$1")" "$(realpath "$2")"
