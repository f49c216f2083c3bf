#!/usr/bin/env bash
# End to end for the Windows build: Harimo.exe under Wine on a real X server
# (Xvfb), in a Wine desktop that draws the window frames, driven by real
# input through XTEST (xdotool); real files; the window read through Win32
# by harimo_inspect.exe where a screenshot would not tell.
#   e2e_wine.sh BUILD_DIR        (the windows build: src/ui/win32, tests/windows)
set -uo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/wine-run
fixture=$here/../fixtures/settings-defaults.txt
make_demo=$here/../../scripts/make-demo-folder
root=$("$wine_run" --root)
work=$root/e2e
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp -ac >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display HARIMO_WINE_DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cleanup() {
  "$wine_run" --kill Harimo.exe
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$work"
failures=0 sections=0 failed_sections=0
fail() { echo "FAIL ($step): $*"; failures=$((failures + 1)); }
section_start() { step=$1 sections=$((sections + 1)) failures_before=$failures; }
section_end() { [ "$failures" -eq "$failures_before" ] || failed_sections=$((failed_sections + 1)); }

# The folders belong to the user the tests run as (wine-run), and Harimo is
# given them as Windows paths on drive Z:.
owned() { chown -R "$("$wine_run" --user)" "$@"; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }
inspect() { "$wine_run" "$build/tests/windows/harimo_inspect.exe" "$@" 2>/dev/null | tr -d '\r'; }
field() { inspect | awk -v k="$1" '$1 == k {print $2; exit}'; }
control() { inspect | awk -v k="$1" '$1 == k'; }

start() {  # start FOLDER: Harimo on it, and wait for the wizard
  "$wine_run" "$build/src/ui/win32/Harimo.exe" "$(winpath "$1")" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do inspect | grep -q '^page TabSheet1$' && break; sleep 0.2; done
  inspect | grep -q '^page TabSheet1$' || { fail "the window did not appear"; return 1; }
  read -r _ wx wy ww wh < <(inspect | grep '^window ')
  xdotool mousemove $((wx + ww / 2)) $((wy + 8)) click 1  # activate it through its title bar
  sleep 0.5
}
key() { xdotool key --delay 80 "$@"; sleep 0.4; }
click_control() {  # click_control NAME: the middle of the control, from one reading of the window
  local out line wx wy ww wh cw ch cx cy cwidth cheight border
  out=$(inspect)
  line=$(awk -v k="$1" '$1 == k' <<<"$out")
  [ -n "$line" ] || { fail "no control $1 shown"; return; }
  read -r _ cx cy cwidth cheight _ <<<"$line"
  read -r _ wx wy ww wh < <(grep '^window ' <<<"$out")
  read -r _ cw ch < <(grep '^client ' <<<"$out")
  border=$(((ww - cw) / 2))
  xdotool mousemove $((wx + border + cx + cwidth / 2)) $((wy + wh - ch - border + cy + cheight / 2)) click 1
  sleep 0.4
}
# The window follows input with some delay under load: the expectations
# wait up to five seconds for it.
expect_page() {
  local p=""
  for _ in $(seq 10); do p=$(field page); [ "$p" = "$1" ] && return; sleep 0.5; done
  fail "page $p, expected $1 (${2:-})"
}
expect_focus() {
  local f=""
  for _ in $(seq 10); do f=$(field focus); [ "$f" = "$1" ] && return; sleep 0.5; done
  fail "focus on $f, expected $1 (${2:-})"
}
finish() {  # the program ends by itself
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.2; done
  fail "the wizard did not close"
  kill "$pid" 2>/dev/null
}
close_box() {  # a click on the title bar's close box
  local wx wy ww wh
  read -r _ wx wy ww wh < <(inspect | grep '^window ')
  xdotool mousemove $((wx + ww - 14)) $((wy + 11)) click 1
  sleep 0.5
}
wait_until() {  # wait_until COMMAND: up to five seconds
  for _ in $(seq 10); do eval "$1" && return 0; sleep 0.5; done
  return 1
}
snapshot() { (cd "$1" && find . -type f -exec md5sum {} + | sort -k2); }
compare_settings() {  # compare_settings FOLDER SED-EXPRESSIONS...
  local folder=$1
  shift
  [ -f "$folder/settings.txt" ] || { fail "no settings.txt written"; return; }
  LC_ALL=C sed '2d' "$folder/settings.txt" >"$work/actual"
  LC_ALL=C sed -e '2d' "$@" "$fixture" >"$work/expected"
  cmp -s "$work/actual" "$work/expected" || { fail "settings.txt differs"; diff "$work/actual" "$work/expected" | head; }
}
box_text() {  # the text of Harimo's message box, once it is open
  local text=""
  for _ in $(seq 20); do
    text=$(inspect --box | sed -n 's/^text //p' | head -1)
    [ -n "$text" ] && break
    sleep 0.3
  done
  echo "$text"
}

# What the Win32 window alone can show; the wizard's behaviour is proven for
# both windows by the scenario table (tests/scenarios, windows.Scenarios).

# 1. The window as the definition lays it out, and pages that tell nothing
# of their internal names.
section_start layout
mkdir -p "$work/layout" && owned "$work/layout"
start "$work/layout"
[ "$(inspect | grep '^client ')" = "client 592 373" ] || fail "client area: $(inspect | grep '^client ')"
inspect --check | grep -q ', 0 mismatches$' || fail "layout: $(inspect --check | grep mismatch | head -3)"
[ "$(inspect | grep '^pagetitle ')" = 'pagetitle ""' ] || fail "TabSheet1's window is titled: $(inspect | grep '^pagetitle ')"
click_control RadioButton2
key Tab Return Return                              # BtnNext1, Button4
expect_page TabSheet6
inspect --check | grep -q ', 0 mismatches$' || fail "layout of TabSheet6: $(inspect --check | grep mismatch | head -3)"
[ "$(inspect | grep '^pagetitle ')" = 'pagetitle ""' ] || fail "TabSheet6's window is titled: $(inspect | grep '^pagetitle ')"
close_box
finish
section_end

# 2. A settings.txt that another program holds open: the error box with
# Windows' error code, the wizard staying open, the old file kept.
section_start held
mkdir -p "$work/held" && printf old >"$work/held/settings.txt" && owned "$work/held"
start "$work/held"
click_control RadioButton2
key Tab Return Return Tab Return               # BtnNext1, Button4, Button5
for _ in 1 2 3 4 5 6; do key Return; done          # to TabSheet13
expect_page TabSheet13
# Taken only now: a program started after it would keep its pipe open.
mkfifo "$work/release"
owned "$work/release"
"$wine_run" "$build/tests/windows/harimo_hold_file.exe" "$(winpath "$work/held/settings.txt")" \
  <"$work/release" >"$work/holding" 2>/dev/null &
holder=$!
exec 7>"$work/release"
for _ in $(seq 100); do [ "$(cat "$work/holding" 2>/dev/null)" = 1 ] && break; sleep 0.2; done
[ "$(cat "$work/holding" 2>/dev/null)" = 1 ] || fail "the other program could not hold settings.txt"
key Return                                         # 決定
[ "$(box_text)" = "I/O エラー (32)" ] || fail "held: box says '$(box_text)'"
inspect --box | grep -q '^box Harimo$' || fail "the box's caption"
key Return
expect_page TabSheet13 "after the box"
expect_focus Button10 "after the box"
exec 7>&-
wait "$holder" 2>/dev/null
[ "$(cat "$work/held/settings.txt")" = old ] || fail "the old settings.txt changed"
close_box
finish
section_end

# 3. The installer, silent, into a demo Mivo folder: Harimo.exe and the
# uninstaller beside Mivo's files, a Start menu shortcut that starts it in
# that folder (where it writes settings.txt); the silent uninstaller then
# takes away only what was installed.
section_start installer
installer=$(echo "$build"/Harimo-*-setup.exe)
"$make_demo" "$work/installed" && owned "$work/installed"
before=$(snapshot "$work/installed")
"$wine_run" "$installer" /S "/D=$(winpath "$work/installed")" >/dev/null 2>&1 || fail "the installer failed"
cmp -s "$work/installed/Harimo.exe" "$build/src/ui/win32/Harimo.exe" || fail "Harimo.exe not installed"
[ -f "$work/installed/Harimo-uninstall.exe" ] || fail "no uninstaller"
programs='C:\users\'"$("$wine_run" --user)"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Harimo'
"$wine_run" --wine reg query "$uninstall_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
  grep -qF "$(winpath "$work/installed")" || fail "no uninstall entry for the folder"
installed_running() { pgrep -f 'installed\\Harimo.exe' >/dev/null; }
"$wine_run" --wine start "$programs\\Harimo.lnk" >/dev/null 2>&1 || fail "the shortcut does not start"
for _ in $(seq 100); do inspect | grep -q '^page TabSheet1$' && break; sleep 0.2; done
expect_page TabSheet1 "started from the shortcut, in Mivo's folder"
read -r _ wx wy ww wh < <(inspect | grep '^window ')
xdotool mousemove $((wx + ww / 2)) $((wy + 8)) click 1
sleep 0.5
click_control RadioButton2
key Tab Return Return Tab Return                   # BtnNext1, Button4, Button5
for _ in 1 2 3 4 5 6; do key Return; done          # to TabSheet13
expect_page TabSheet13
key Return                                         # 決定
wait_until '! installed_running' || fail "the installed wizard did not close"
compare_settings "$work/installed"
"$wine_run" --wine "$(winpath "$work/installed/Harimo-uninstall.exe")" /S >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_until '[ ! -e "$work/installed/Harimo-uninstall.exe" ]' || fail "the uninstaller left itself"
[ "$(snapshot "$work/installed" | grep -v ' ./settings.txt$')" = "$before" ] || fail "Mivo's files changed"
[ -f "$work/installed/settings.txt" ] || fail "the uninstaller removed settings.txt"
[ ! -e "$("$wine_run" --root)/prefix/drive_c/users/$("$wine_run" --user)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Harimo.lnk" ] ||
  fail "the shortcut is left"
! "$wine_run" --wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
section_end

echo "$((sections - failed_sections)) passed, $failed_sections failed"
[ "$failed_sections" -eq 0 ]
