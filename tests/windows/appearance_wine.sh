#!/usr/bin/env bash
# How Harimo.exe looks under Wine on Xvfb, read from the screen itself:
# harimo_inspect.exe --shot writes what the screen shows of the window as a
# BMP file, and python3 counts its pixels. A dark high-contrast scheme, a
# change of dpi while the window is open, the window's icons. The scheme
# and the dpi are the prefix's registry settings: each is put back, and
# Wine's server restarted, before the next section and at the end.
#   appearance_wine.sh BUILD_DIR        (the windows build: src/ui/win32, tests/windows)
set -uo pipefail
source "$(dirname "$0")/harness.sh"
harness_start "$1" appearance 90 98
changed=()  # registry values set here: "KEY|NAME|TYPE|DATA" as they were, TYPE empty if there was none
cleanup() {
  [ -z "$(inspect)" ] || "$wine_run" --kill Harimo.exe
  put_back
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/tests/windows/harimo_icon_hook.dll" "$work/"
owned "$work"

reg() { "$wine_run" --wine reg "$@" 2>/dev/null | tr -d '\r'; }
set_value() {  # set_value KEY NAME TYPE DATA, remembering the value it had
  local old
  old=$(reg query "$1" /v "$2" | sed -n "s/^    $2    \(REG_[A-Z_]*\)    /\1|/p")
  changed+=("$1|$2|${old:-|}")
  reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null
}
put_back() {  # the values set_value changed, as they were; then a server that reads them
  [ ${#changed[@]} -gt 0 ] || return 0
  local entry key name type data
  for entry in "${changed[@]}"; do
    IFS='|' read -r key name type data <<<"$entry"
    if [ -n "$type" ]; then reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
    else reg delete "$key" /v "$name" /f >/dev/null; fi
  done
  changed=()
  restart
}
restart() { "$wine_run" --restart; }  # Wine's server anew, which ends every program of the prefix, Harimo too
start() {  # start: Harimo on a demo folder, and wait for the wizard
  rm -rf "$work/mivo"
  "$make_demo" "$work/mivo" && owned "$work/mivo"
  "$wine_run" "$build/src/ui/win32/Harimo.exe" "$(winpath "$work/mivo")" >/dev/null 2>&1 &
  wait_for_window 90 || return 1  # the first program in a new prefix can take most of a minute, on a busy machine
  sleep 1  # drawn
}
layout() { inspect | grep -vE '^(client|origin|dpi|focus|window) '; }  # the controls shown, where, with their texts
# pixels count FILE X Y W H: "LIGHT DARK ALL", the pixels of the rectangle
#   light (every channel 160 or more), dark (every channel 64 or less) and all
# pixels differ A B W H [X,Y,W,H ...]: "DIFFERENT ALL", the pixels of the top
#   left W x H of A and B that differ (a channel by more than 48), outside the
#   rectangles given
# pixels warm FILE X Y W H: the pixels whose red exceeds their blue by 64
pixels() {
  python3 - "$@" <<'PIXELS'
import struct, sys

def load(name):
    data = open(name, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4
    def pixel(x, y):  # (red, green, blue); the rows lie bottom up, each blue first
        i = offset + (height - 1 - y) * stride + 3 * x
        return data[i + 2], data[i + 1], data[i]
    return pixel

def area(x, y, w, h):
    return [(i, j) for j in range(y, y + h) for i in range(x, x + w)]

command, name, args = sys.argv[1], sys.argv[2], sys.argv[3:]
if command == "count":
    pixel = load(name)
    colours = [pixel(*p) for p in area(*map(int, args))]
    print(sum(min(c) >= 160 for c in colours), sum(max(c) <= 64 for c in colours), len(colours))
elif command == "differ":
    a, b = load(name), load(args[0])
    masked = {p for rect in args[3:] for p in area(*map(int, rect.split(",")))}
    kept = [p for p in area(0, 0, int(args[1]), int(args[2])) if p not in masked]
    print(sum(max(abs(u - v) for u, v in zip(a(*p), b(*p))) > 48 for p in kept), len(kept))
elif command == "warm":
    pixel = load(name)
    print(sum(r - b > 64 for r, g, b in (pixel(*p) for p in area(*map(int, args)))))
PIXELS
}

# 1. No icon in the title bar: the window has none of its own, neither its
# class's nor one given to it (Wine would draw either in a dialog frame's
# title bar); the task bar shows the program's icon from its resources. The
# title bar's left end is checked for the icon's colours (it is red and
# yellow: far redder than blue).
section_start icons
start
icons=$(inspect --icons "$(winpath "$work/harimo_icon_hook.dll")" | paste -sd ' ')
grep -q 'icon big 0' <<<"$icons" || fail "the window was given an icon: ${icons:-no answer}"
grep -q 'icon class 0' <<<"$icons" || fail "the window class has an icon: ${icons:-no answer}"
read -r _ wx wy _ < <(inspect | grep '^window ')
read -r _ ox oy < <(inspect | grep '^origin ')
shot frame --frame
border=$((ox - wx)) caption=$((oy - wy - (ox - wx)))  # the side border; the title bar's height
warm=$(pixels warm "$work/frame.bmp" "$border" "$border" "$caption" "$caption")
[ "${warm:-99}" -le 20 ] || fail "an icon is drawn at the title bar's left end (${warm:-no} coloured pixels)"
section_end

# 2. A change of dpi while the window (of section 1) is open: WM_DPICHANGED,
# as when it moves to a monitor of 144 dpi. Every control is laid out and
# drawn anew, as in a window started at 144 dpi; the client areas compared
# pixel by pixel, but for the radio buttons: Wine draws their round boxes at
# the system's dpi, not at the window's, and their captions follow the box.
# Then, in the window started at 144 dpi, a change to 96 and back: the same
# picture as before, radio buttons included. Up to 0.2% of the pixels may
# differ, room for a focus rectangle or a caret drawn otherwise (none do
# here); a window left undrawn after the change differs in 2-6%.
section_start "dpi change"
expect_same() {  # expect_same A B WHAT [MASKS...]: the top left cw x ch of the two client areas
  local different all
  read -r different all < <(pixels differ "$work/$1.bmp" "$work/$2.bmp" "$cw" "$ch" "${@:4}")
  echo "$3: ${different:-?} of ${all:-?} pixels differ"
  [ -n "$all" ] && [ $((different * 500)) -le "$all" ] || fail "$3: too many pixels differ"
}
inspect --dpi 144 >/dev/null || fail "WM_DPICHANGED not sent"
sleep 1
layout >"$work/changed.layout"
shot changed
set_value 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 144
restart
start
[ "$(inspect | grep '^dpi ')" = "dpi 144" ] || fail "Wine not at 144 dpi: $(inspect | grep '^dpi ')"
shot started
read -r _ cw ch < <(inspect | grep '^client ')
diff "$work/changed.layout" <(layout) >"$work/layout.diff" || fail "laid out otherwise: $(head -4 "$work/layout.diff")"
radios=()
for radio in RadioButton1 RadioButton2; do radios+=("$(control "$radio" | tr ' ' ,)"); done
expect_same changed started "96 dpi changed to 144" "${radios[@]}"
inspect --dpi 96 >/dev/null && sleep 1 && inspect --dpi 144 >/dev/null || fail "WM_DPICHANGED not sent"
sleep 1
shot back
expect_same back started "144 dpi changed to 96 and back"
put_back
section_end

# 3. A dark high-contrast scheme (white text on black button faces): the
# labels and the radio buttons' captions are drawn in the scheme's text
# colour, not black on black.
section_start "high contrast"
for colour in 'ButtonFace=0 0 0' 'ButtonText=255 255 255' 'Window=0 0 0' 'WindowText=255 255 255' 'GrayText=0 255 0'; do
  set_value 'HKCU\Control Panel\Colors' "${colour%%=*}" REG_SZ "${colour#*=}"
done
restart
start
shot dark
expect_light() {  # expect_light WHAT X Y W H: light text on a dark face there in dark.bmp
  local light dark all
  read -r light dark all < <(pixels count "$work/dark.bmp" "${@:2}")
  echo "$1: $light light and $dark dark of $all pixels"
  [ $((${dark:-0} * 2)) -gt "${all:-0}" ] || fail "$1 not on a dark face"
  [ $((${light:-0} * 20)) -gt "${all:-0}" ] || fail "$1 not light"
}
read -r x y w h < <(control Label6)
expect_light "Label6's text" "$x" "$y" "$w" "$h"
# Right of the round box (13 pixels at 96 dpi, and a gap); RadioButton2,
# not RadioButton1, which has the focus rectangle around its caption.
read -r x y w h < <(control RadioButton2)
expect_light "RadioButton2's caption" $((x + 24)) "$y" $((w - 24)) "$h"
put_back
section_end

harness_end
