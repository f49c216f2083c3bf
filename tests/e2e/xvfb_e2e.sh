#!/usr/bin/env bash
# End to end on a real X server: the built program, real input events from
# xdotool (XTEST), real files. Runs itself again under xvfb-run.
#   xvfb_e2e.sh HARIMO MAKE_DEMO_FOLDER FIXTURE SEND_CLOSE
set -euo pipefail
if [ -z "${HARIMO_E2E_INNER:-}" ]; then
  HARIMO_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" "$0" "$@"
fi
harimo=$(realpath "$1") make_demo=$(realpath "$2") fixture=$(realpath "$3") send_close=$(realpath "$4")
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap '[ -n "${HARIMO_E2E_KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0 sections=0 failed_sections=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
section_start() { sections=$((sections + 1)); failures_before=$failures; }
section_end() { [ "$failures" -eq "$failures_before" ] || failed_sections=$((failed_sections + 1)); }

# Input goes through XTEST, as from a real mouse and keyboard: xdotool's
# --window delivery was seen to hand the program one key press twice.
# Page coordinates are 4 pixels in from the window's client area.
at() { echo $((window_x + $1 + 4)) $((window_y + $2 + 4)); }
click() { xdotool mousemove $(at "$1" "$2") click 1 || fail "click at $1,$2"; sleep 0.3; }
key() { xdotool key "$@" || fail "keys $* ($step, after: $done_so_far): no window"; done_so_far+=" $*"; sleep 0.3; }

launch() {  # launch FOLDER [ARGS...]: runs Harimo in FOLDER
  local folder=$1
  shift
  (cd "$folder" && exec env LC_ALL=ja_JP.UTF-8 "$harimo" "$@") &
  pid=$!
}

await() {  # await TITLE: waits for a window of Harimo's with that name
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name "$1" | head -n 1) ||
    { echo "FAIL: no window named $1 appeared"; exit 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

start() {  # start FOLDER [ARGS...]: runs Harimo in FOLDER and waits for the wizard
  launch "$@"
  await '^Harimo Ver 0\.2$'
  eval "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^X=/window_x=/p; s/^Y=/window_y=/p')"
  sleep 0.5
}

finish() {  # finish NAME: waits for the program to end by itself
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || { wait "$pid"; return 0; }; sleep 0.1; done
  fail "$1: the wizard did not close"
  kill "$pid"
}

snapshot() { (cd "$1" && find . -type f -exec md5sum {} + | sort -k2); }

# Forward buttons are pressed with the keys, from the focus that each page
# change leaves; choices are clicked with the mouse.

# 1. Environment path with mouse and keys, to "決定", started elsewhere with
# the folder on the command line.
step=environment done_so_far=""
section_start
mkdir "$work/env" "$work/elsewhere"
start "$work/elsewhere" "$work/env"
# Centred on the 1024 x 768 screen, 592 x 373 in size.
geometry=$(xdotool getwindowgeometry "$wid" | tr -d '\n')
[[ "$geometry" =~ Position:\ 216,19[78].*Geometry:\ 592x373 ]] || fail "window geometry: $geometry"
click $((144 + 20)) $((144 + 12))            # RadioButton2 動作環境設定
key Tab Return                               # BtnNext1
key Return                                   # TabSheet5: Button4 has the focus
key ctrl+a                                   # TabSheet6: Edit1 has the focus
xdotool type --delay 50 "12"
key Up Down                                  # the spinner moves 12 -> 13 -> 12
key Tab space                                # Button5
click $((152 + 8)) $((144 + 8))              # CheckBox1
key shift+Tab Return                         # Button6
key Return                                   # TabSheet8 to TabSheet9: Button8 has the focus
key Tab ctrl+a                               # ComboBox1
xdotool type --delay 50 "A"                  # a list item and the start of "Alt"
key Tab                                      # the edit loses the focus: btnBack
key Tab Return                               # Button8
for _ in 1 2 3 4; do key Return; done        # TabSheet11, 10, 12, 13
finish environment
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files written where Harimo was started: $(ls "$work/elsewhere")"
settings="$work/env/settings.txt"
if [ -f "$settings" ]; then
  stamp=$(sed -n 2p "$settings" | iconv -f CP932 -t UTF-8)
  [[ "$stamp" =~ ^#\ {7}更新日\ {3}[0-9]{4}/[0-9]{2}/[0-9]{2}\ {3}[0-9]{1,2}:[0-9]{2}:[0-9]{2}$'\r'$ ]] ||
    fail "time stamp line: $stamp"
  LC_ALL=C sed '2d' "$settings" > "$work/actual"
  LC_ALL=C sed -e '2d' -e 's/^TimerInterval = 6\r$/TimerInterval = 12\r/' \
    -e 's/^TimerFlag = False\r$/TimerFlag = True\r/' -e 's/^PressKey = "NonConvert"\r$/PressKey = "A"\r/' \
    "$fixture" > "$work/expected"
  cmp "$work/actual" "$work/expected" || fail "settings.txt differs from the expected bytes"
else
  fail "no settings.txt written"
fi

section_end

# 2. Keyboard path to "決定": hiragana type 3, no letter keyboard.
step=keyboard done_so_far=""
section_start
"$make_demo" "$work/kbd"
cp -r "$work/kbd" "$work/kbd-before"
start "$work/kbd"
click $((144 + 20)) $((64 + 20))             # RadioButton1 標準キーボードセレクト
key Tab Return                               # BtnNext1
click $((152 + 10)) $((168 + 8))             # RadioButton5
key shift+Tab Return                         # Button1, first in TabSheet2's tab order
click $((152 + 10)) $((232 + 8))             # RadioButton12 選択しない
key Tab Return                               # Button2
key Return                                   # TabSheet4: Button3 決定 has the focus
finish keyboard
cmp "$work/kbd/ひらがな.cfg" "$work/kbd/keys/ひらがな３.cfg" || fail "ひらがな.cfg not installed"
cmp "$work/kbd/Win操作.cfg" "$work/kbd/keys/Win操作.cfg" || fail "Win操作.cfg not installed"
for letter in 半角小文字 半角大文字 全角小文字 全角大文字; do
  cmp "$work/kbd/$letter.cfg" "$work/kbd-before/$letter.cfg" || fail "$letter.cfg changed"
done

section_end

# 3. The close box on the last page writes nothing.
step=close done_so_far=""
section_start
"$make_demo" "$work/close"
before=$(snapshot "$work/close")
start "$work/close"
click $((144 + 20)) $((144 + 12))            # RadioButton2
key Tab Return Return                        # BtnNext1, Button4
key Tab Return                               # Button5
for _ in 1 2 3 4 5 6; do key Return; done    # to TabSheet13
"$send_close" "$wid" || fail "close box: the window was already gone ($(ls "$work/close" | tr '\n' ' '))"
finish close
[ "$(snapshot "$work/close")" = "$before" ] || fail "the close box changed files"

section_end

# 4. Started outside a Mivo folder without an argument, as from the menu:
# Harimo asks for the folder. Cancelling ends it and writes nothing;
# choosing a Mivo folder opens the wizard on it.
step=chooser done_so_far=""
section_start
mkdir "$work/home"
"$make_demo" "$work/chosen"
before=$(snapshot "$work/chosen")
launch "$work/home"
await '^Mivoのフォルダーを選んでください$'
key Escape
finish "cancelled chooser"
launch "$work/home"
await '^Mivoのフォルダーを選んでください$'
xdotool type --delay 20 "$work/chosen"
key Return
await '^Harimo Ver 0\.2$'
"$send_close" "$wid" || fail "close box: the window was already gone"
finish "wizard after the chooser"
[ -z "$(ls -A "$work/home")" ] || fail "files written in the start folder: $(ls "$work/home")"
[ "$(snapshot "$work/chosen")" = "$before" ] || fail "the chosen folder changed"

section_end

echo "$((sections - failed_sections)) passed, $failed_sections failed"
[ "$failed_sections" -eq 0 ]
