#!/usr/bin/env bash
# End to end for the Windows build: Harimo.exe under Wine on a real X server
# (Xvfb), in a Wine desktop that draws the window frames, driven by real
# input through XTEST (xdotool); real files; the window read through Win32
# by harimo_inspect.exe where a screenshot would not tell.
#   e2e_wine.sh BUILD_DIR        (the windows build: src/ui/win32, tests/windows)
set -uo pipefail
source "$(dirname "$0")/harness.sh"
harness_start "$1" e2e 90 98
fixture=$here/../fixtures/settings-defaults.txt
cleanup() {
  "$wine_run" --kill Harimo.exe
  kill "$xvfb" 2>/dev/null
  rm -f "$root/prefix/dosdevices/m:"
  rm -rf "$work" "$x86_mivo"
}
x86_mivo="$root/prefix/drive_c/Program Files (x86)/Mivo"
trap cleanup EXIT

start() {  # start FOLDER: Harimo on it, and wait for the wizard
  "$wine_run" "$build/src/ui/win32/Harimo.exe" "$(winpath "$1")" >/dev/null 2>&1 &
  pid=$!
  wait_for_window 20 || return 1
  activate
  sleep 0.5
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
press_box_button() {  # press_box_button CAPTION: a click on that button of Harimo's box
  local x y w h
  read -r x y w h < <(inspect --box | awk -v caption="$1" '$1 == "button" && $6 == caption {print $2, $3, $4, $5}')
  [ -n "${x:-}" ] && xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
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
# of their internal names; the edits for numbers and the key list without
# an input method context (which would write full-width digits), the file
# name's edit with one: asked in Harimo's own thread, which alone may.
section_start layout
mkdir -p "$work/layout" && cp "$build/tests/windows/harimo_input_method_hook.dll" "$work/" && owned "$work/layout" "$work/harimo_input_method_hook.dll"
start "$work/layout"
[ "$(inspect | grep '^client ')" = "client 592 373" ] || fail "client area: $(inspect | grep '^client ')"
methods=$(inspect --input-methods "$(winpath "$work/harimo_input_method_hook.dll")" | paste -sd ' ')
[ "$methods" = "input-method Edit1 0 input-method Edit2 0 input-method ComboBox1 0 input-method Edit3 0 input-method Edit4 1" ] ||
  fail "input methods: ${methods:-no answer}"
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

# 3. What Harimo tells on its command line goes where its standard output
# goes, also into NUL (a script or an installer that discards the output
# would otherwise wait for a box that nobody closes) and a file; in a box
# only where there is none, started as from the Start menu (`start`).
section_start told
# A copy the test user may run: the build folder may lie where only root
# may enter (a clone in /root).
mkdir -p "$work/told" && cp "$build/src/ui/win32/Harimo.exe" "$work/told/" && owned "$work/told"
exe=$(winpath "$work/told/Harimo.exe")
timeout 30 "$wine_run" "$build/src/ui/win32/Harimo.exe" --version >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--version into /dev/null ended with status $status (124: it did not end)"
timeout 30 "$wine_run" --wine cmd /c "$exe --version > NUL" </dev/null >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--version > NUL ended with status $status (124: it did not end)"
timeout 30 "$wine_run" --wine cmd /c "$exe --version > $(winpath "$work/told")\\version.txt" </dev/null >/dev/null 2>&1
[ "$(tr -d '\r' <"$work/told/version.txt" 2>/dev/null)" = "Harimo 0.2" ] ||
  fail "--version > a file wrote: $(cat "$work/told/version.txt" 2>&1)"
[ -z "$(inspect --box)" ] || fail "a box is open: $(inspect --box)"
"$wine_run" --wine start "$exe" --version >/dev/null 2>&1
wait_until 'inspect --box | grep -q "^text Harimo 0\.2$"' || fail "started without a standard output: no box, $(inspect --box)"
key Return
wait_until '[ -z "$(inspect --box)" ]' || fail "the box did not close"
section_end

# 4. The installer, silent, with Mivo's folder at a path with spaces (as
# C:\Program Files (x86)\Mivo) and at a drive's root (M:\, whose backslash
# the quoted argument must double): Harimo.exe and its uninstaller go into
# the user's AppData\Local\Programs\Harimo and nothing into Mivo's folder;
# the Start menu shortcut starts Harimo on Mivo's folder and in it, where
# Harimo writes settings.txt; the readme text is installed byte for byte as
# the build made it, and its Start menu shortcut opens it in Notepad; the
# silent uninstaller takes away Harimo's folder, the text, the shortcuts
# and the uninstall entry, and nothing of Mivo's. Then the
# same through the installer's pages, started from its finish page; and
# the silent installations it refuses.
section_start installer
installer=$(echo "$build"/Harimo-*-setup.exe)
user=$("$wine_run" --user)
profile=$root/prefix/drive_c/users/$user
program_folder=$profile/AppData/Local/Programs/Harimo
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Harimo.lnk"
restore_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Harimo - 以前の設定に戻す.lnk"
readme_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Harimo - はじめにお読みください.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Harimo'
installed_pid() {  # the process of the installed Harimo.exe in this prefix, if it runs
  local pid
  for pid in $(pgrep -f 'Programs\\Harimo\\Harimo\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$root/prefix" && echo "$pid" && return 0
  done
  return 1
}
installed_running() { installed_pid >/dev/null; }
not_installed() {  # not_installed WHEN: nothing of Harimo's installation is left
  [ ! -e "$program_folder" ] || fail "$1: Harimo's folder is there: $(ls "$program_folder")"
  [ ! -e "$shortcut" ] || fail "$1: the shortcut is there"
  [ ! -e "$restore_shortcut" ] || fail "$1: the restore shortcut is there"
  [ ! -e "$readme_shortcut" ] || fail "$1: the readme's shortcut is there"
  ! "$wine_run" --wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "$1: the uninstall entry is there"
}
shortcut_field() {  # shortcut_field FIELD [SHORTCUT]
  /usr/bin/python3 "$here/shortcut_fields.py" "${2:-$shortcut}" | awk -F '\t' -v k="$1" '$1 == k {sub(/^[^\t]*\t/, ""); print}'
}
mkdir -p "$work/drive-m"
ln -sfn "$work/drive-m" "$root/prefix/dosdevices/m:"
not_installed "before"
for mivo in "$work/Program Files (x86)/Mivo" "$work/drive-m"; do
  windows=$(winpath "$mivo")
  [ "$mivo" != "$work/drive-m" ] || windows='M:\'
  "$make_demo" "$mivo" && owned "$work"
  before=$(snapshot "$mivo")
  "$wine_run" "$installer" /S "/MIVO=$windows" >/dev/null 2>&1 || fail "$windows: the installer failed"
  cmp -s "$program_folder/Harimo.exe" "$build/src/ui/win32/Harimo.exe" || fail "$windows: Harimo.exe not installed"
  [ -f "$program_folder/Harimo-uninstall.exe" ] || fail "$windows: no uninstaller"
  cmp -s "$program_folder/はじめにお読みください.txt" "$build/README.ja.txt" ||
    fail "$windows: はじめにお読みください.txt is not the build's text: $(ls "$program_folder")"
  [ "$(snapshot "$mivo")" = "$before" ] || fail "$windows: the installer changed Mivo's folder"
  "$wine_run" --wine reg query "$uninstall_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
    grep -qF 'AppData\Local\Programs\Harimo' || fail "$windows: no uninstall entry for Harimo's folder"
  [ "$(shortcut_field target)" = 'C:\users\'"$user"'\AppData\Local\Programs\Harimo\Harimo.exe' ] ||
    fail "$windows: the shortcut starts $(shortcut_field target)"
  [ "$(shortcut_field workdir)" = "$windows" ] || fail "$windows: the shortcut starts in $(shortcut_field workdir)"
  [ "$(shortcut_field argv)" = "$windows" ] ||
    fail "$windows: the shortcut's argument $(shortcut_field arguments) reads as: $(shortcut_field argv)"
  "$wine_run" --wine start 'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Harimo.lnk' \
    >/dev/null 2>&1 || fail "$windows: the shortcut does not start"
  for _ in $(seq 100); do inspect | grep -q '^page TabSheet1$' && break; sleep 0.2; done
  expect_page TabSheet1 "started from the shortcut on $windows"
  read -r _ wx wy ww wh < <(inspect | grep '^window ')
  xdotool mousemove $((wx + ww / 2)) $((wy + 8)) click 1
  sleep 0.5
  click_control RadioButton2
  key Tab Return Return Tab Return                 # BtnNext1, Button4, Button5
  for _ in 1 2 3 4 5 6; do key Return; done        # to TabSheet13
  expect_page TabSheet13
  key Return                                       # 決定
  wait_until '! installed_running' || fail "$windows: the installed wizard did not close"
  compare_settings "$mivo"
  # The Start menu's 「以前の設定に戻す」 puts back on the same folder: the
  # demo folder had no settings.txt, so putting back would remove the one
  # the wizard made; the box says so, and declined, Harimo ends.
  [ "$(shortcut_field target "$restore_shortcut")" = "$(shortcut_field target)" ] ||
    fail "$windows: the restore shortcut starts $(shortcut_field target "$restore_shortcut")"
  [ "$(shortcut_field workdir "$restore_shortcut")" = "$windows" ] ||
    fail "$windows: the restore shortcut starts in $(shortcut_field workdir "$restore_shortcut")"
  [ "$(shortcut_field argv "$restore_shortcut")" = "--restore	$windows" ] ||
    fail "$windows: the restore shortcut's arguments read as: $(shortcut_field argv "$restore_shortcut")"
  "$wine_run" --wine start 'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Harimo - 以前の設定に戻す.lnk' \
    >/dev/null 2>&1 || fail "$windows: the restore shortcut does not start"
  wait_until 'inspect --box | grep -q "^text 次のファイルを削除します：settings.txt$"' ||
    fail "$windows: no question of removing the settings.txt made: $(inspect --box)"
  press_box_button やめる || fail "$windows: no button やめる in the box: $(inspect --box)"
  wait_until '! installed_running' || fail "$windows: Harimo started to put back did not end"
  [ -f "$mivo/settings.txt" ] || fail "$windows: declined, putting back removed settings.txt"
  # The Start menu's 「Harimo - はじめにお読みください」 is the installed text,
  # which Windows opens in Notepad.
  [ "$(shortcut_field target "$readme_shortcut")" = \
    'C:\users\'"$user"'\AppData\Local\Programs\Harimo\はじめにお読みください.txt' ] ||
    fail "$windows: the readme's shortcut opens $(shortcut_field target "$readme_shortcut")"
  if [ "$mivo" = "$work/drive-m" ]; then  # once is enough
    # Wine's prefix has Notepad's class txtfile but, unlike Windows, no
    # .txt extension that names it: given here as Windows gives it.
    "$wine_run" --wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
    "$wine_run" --wine start 'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Harimo - はじめにお読みください.lnk' \
      >/dev/null 2>&1 || fail "$windows: the readme's shortcut does not start"
    wait_until 'xdotool search --name "^はじめにお読みください\.txt - " >/dev/null' ||
      fail "$windows: the readme's shortcut opened no window named by the text: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
    "$wine_run" --kill notepad.exe
    "$wine_run" --wine reg delete 'HKCR\.txt' /f >/dev/null 2>&1
  fi
  "$wine_run" --wine "$(winpath "$program_folder/Harimo-uninstall.exe")" /S >/dev/null 2>&1 ||
    fail "$windows: the uninstaller failed"
  # The uninstaller runs on from a copy of itself in the temporary folder.
  wait_until '[ ! -e "$program_folder" ]' || fail "$windows: the uninstaller left Harimo's folder"
  not_installed "$windows, uninstalled"
  [ "$(snapshot "$mivo" | grep -v -e ' ./settings.txt$' -e ' ./Harimoのバックアップ/')" = "$before" ] ||
    fail "$windows: Mivo's files changed"
  [ -d "$mivo/Harimoのバックアップ" ] || fail "$windows: the uninstaller removed the backups"
  [ -f "$mivo/settings.txt" ] || fail "$windows: the uninstaller removed settings.txt"
done
# Through the installer's pages: Mivo's folder proposed where Harimo's own
# search finds it first, here in the prefix's Program Files (x86) alone (a
# 32-bit Mivo), and not the Program Files\Mivo that is not there; Return
# installs for it, and the finish page starts Harimo on it.
finish_pages() {  # the installation runs; Return on the finish page (its run box is ticked)
  for _ in $(seq 10); do
    kill -0 "$setup" 2>/dev/null || break
    [ -f "$program_folder/Harimo-uninstall.exe" ] && sleep 1 && key Return
    sleep 1
  done
  kill -0 "$setup" 2>/dev/null && fail "$1: the installer did not finish"
  wait_until 'installed_running' || fail "$1: the finish page did not start Harimo"
}
[ ! -e "$root/prefix/drive_c/Program Files/Mivo" ] || fail "the prefix has a Program Files\Mivo of its own"
"$make_demo" "$x86_mivo" && owned "$x86_mivo"
"$wine_run" "$installer" >/dev/null 2>&1 &
setup=$!
wait_until 'xdotool search --name "Harimo セットアップ" >/dev/null' || fail "no installer window"
sleep 1
key Return                                         # インストール, for the folder proposed
finish_pages "Mivo in Program Files (x86)"
pid=$(installed_pid) || pid=none
[ "$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | sed -n 2p)" = 'C:\Program Files (x86)\Mivo' ] ||
  fail "the pages proposed another folder than Program Files (x86)'s Mivo: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
for _ in $(seq 100); do inspect | grep -q '^page TabSheet1$' && break; sleep 0.2; done
close_box
wait_until '! installed_running' || fail "the wizard started on Program Files (x86)'s Mivo did not close"
"$wine_run" --wine "$(winpath "$program_folder/Harimo-uninstall.exe")" /S >/dev/null 2>&1 || fail "the uninstaller failed"
wait_until '[ ! -e "$program_folder" ]' || fail "the uninstaller left Harimo's folder"
rm -rf "$x86_mivo"
# The installer's own pages, on the drive's root typed in: the finish
# page's "Harimoを起動する" starts Harimo on Mivo's folder and in it. With
# no Mivo in either Program Files nothing is proposed: Return alone installs
# nothing.
mivo=$work/drive-m
before=$(snapshot "$mivo")
"$wine_run" "$installer" >/dev/null 2>&1 &
setup=$!
wait_until 'xdotool search --name "Harimo セットアップ" >/dev/null' || fail "no installer window"
key Return
sleep 2
[ ! -e "$program_folder" ] || fail "with no Mivo found, Return alone installed Harimo"
key ctrl+a
xdotool type --delay 50 'M:\'
key Return                                         # インストール
finish_pages "M:"
pid=$(installed_pid)
[ "$(readlink "/proc/$pid/cwd")" = "$(realpath "$mivo")" ] || fail "the finish page started Harimo in $(readlink "/proc/$pid/cwd")"
# Its arguments as Wine split the command line that started it.
[ "$(tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n 2p)" = 'M:\' ] ||
  fail "the finish page started Harimo with: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
for _ in $(seq 100); do inspect | grep -q '^page TabSheet1$' && break; sleep 0.2; done
expect_page TabSheet1 "started from the finish page"
close_box
wait_until '! installed_running' || fail "the wizard started from the finish page did not close"
"$wine_run" --wine "$(winpath "$program_folder/Harimo-uninstall.exe")" /S >/dev/null 2>&1 || fail "the uninstaller failed"
wait_until '[ ! -e "$program_folder" ]' || fail "the uninstaller left Harimo's folder"
not_installed "installed through the pages, uninstalled"
[ "$(snapshot "$mivo")" = "$before" ] || fail "installed through the pages: Mivo's files changed"
# Refused, with exit status 2 and nothing installed: a silent installation
# without Mivo's folder, with one that does not exist, and one that would put
# Harimo into Mivo's folder or a folder in it.
before=$(snapshot "$work/drive-m")
for options in "/S" '/S /MIVO=M:\none' '/S /MIVO=M:\keys /D=M:\keys' '/S /MIVO=M:\ /D=M:\Harimo'; do
  "$wine_run" "$installer" $options >/dev/null 2>&1  # split into its options
  status=$?
  [ "$status" -eq 2 ] || fail "$options: exit status $status, not 2"
  not_installed "$options"
done
[ "$(snapshot "$work/drive-m")" = "$before" ] || fail "a refused installation changed Mivo's folder"
[ ! -e "$work/drive-m/Harimo" ] || fail "a refused installation made a folder in Mivo's folder"
section_end

harness_end
