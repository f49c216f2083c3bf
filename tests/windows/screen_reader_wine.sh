#!/usr/bin/env bash
# What Windows' screen readers hear of Harimo.exe, under Wine on Xvfb: every
# page of both paths, walked by real key presses and clicks (xdotool), read
# from another process through Microsoft Active Accessibility by
# harimo_msaa.exe (screen_reader.cpp) as NVDA and JAWS read it, and the
# focus of the check boxes without a caption read from screenshots.
#   screen_reader_wine.sh BUILD_DIR     (the windows build: src/ui/win32, tests/windows)
# With HARIMO_READER_LOG=FILE, what the reader heard on each page is kept
# in FILE.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
harness_start "$1" screen-reader 80 89
system32=$root/prefix/drive_c/windows/system32
program_settings='HKCU\Software\Wine\AppDefaults\HarimoUia.exe'
reg() { "$wine_run" --wine reg "$@" >/dev/null 2>&1; }
put_back_uia() {  # Wine's own uiautomationcore.dll, as every program had it (section 4)
  [ -f "$work/uiautomationcore.dll" ] || return 0
  cp "$work/uiautomationcore.dll" "$system32/uiautomationcore.dll" && rm -f "$work/uiautomationcore.dll"
  reg delete 'HKCU\Software\Wine\DllOverrides' /v uiautomationcore /f
  reg delete "$program_settings" /f
}
cleanup() {
  "$wine_run" --kill Harimo.exe
  "$wine_run" --kill HarimoUia.exe
  put_back_uia
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
log=${HARIMO_READER_LOG:-$work/heard.txt}
: >"$log"

reader() { "$wine_run" "$build/tests/windows/harimo_msaa.exe" "$@" 2>/dev/null | tr -d '\r'; }
# hear PAGE: the reader's check of the page shown, kept in the log.
hear() {
  local heard
  expect_page "$1" || return
  heard=$(reader --check)
  printf '%s\n\n' "$heard" >>"$log"
  grep -q ', 0 mismatches$' <<<"$heard" || fail "$1: $(grep -E '^mismatch|^checked' <<<"$heard" | head -5 | paste -sd ';')"
}
# heard NAME: the reader's line for the object NAME of the page shown.
heard() { reader | awk -v k="$1" '$1 == k'; }
start() {  # start [PROGRAM [LOG]]: Harimo.exe (or PROGRAM) on a demo folder, Wine's log in LOG, and wait for the wizard
  rm -rf "$work/mivo"
  "$make_demo" "$work/mivo" && owned "$work"
  "$wine_run" "${1:-$build/src/ui/win32/Harimo.exe}" "$(winpath "$work/mivo")" >/dev/null 2>"${2:-/dev/null}" &
  wait_for_window 90 || return 1  # the first program in a new prefix can take most of a minute
  activate
  sleep 1
}
# around_differ A B BOX LABEL: the pixels that differ between A.bmp and B.bmp
# around the box and its label (their rectangle, 4 pixels wider each way);
# a channel must differ by more than 48.
around_differ() {
  python3 - "$work/$1.bmp" "$work/$2.bmp" "$(control "$3")" "$(control "$4")" <<'PIXELS'
import struct, sys

def load(name):
    data = open(name, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4
    return lambda x, y: data[offset + (height - 1 - y) * stride + 3 * x:][:3]

a, b = load(sys.argv[1]), load(sys.argv[2])
rects = [list(map(int, r.split())) for r in sys.argv[3:]]
left = min(x for x, y, w, h in rects) - 4
top = min(y for x, y, w, h in rects) - 4
right = max(x + w for x, y, w, h in rects) + 4
bottom = max(y + h for x, y, w, h in rects) + 4
print(sum(max(abs(u - v) for u, v in zip(a(x, y), b(x, y))) > 48
          for y in range(top, bottom) for x in range(left, right)))
PIXELS
}

# 1. The keyboard path: every page named and described, each control named
# by its question; after "戻る", which keeps the focus, the page shown is
# announced: its object says that its name changed, and the name it gives
# then is the page's heading.
section_start "keyboard path"
start
hear TabSheet1
key Tab Return                                     # BtnNext1
hear TabSheet2
key Return                                         # Button1
hear TabSheet3
key Tab Return                                     # Button2
hear TabSheet4
grep -q '^page TabSheet4 propertypage "キーボード選択" "ひらがなキーボード 標準 ' <<<"$(reader)" ||
  fail "TabSheet4 does not tell the keyboards chosen: $(reader | grep '^page ')"
"$wine_run" "$build/tests/windows/harimo_msaa.exe" --events 20 >"$work/events" 2>/dev/null &
listener=$!
for _ in $(seq 50); do grep -q ready "$work/events" 2>/dev/null && break; sleep 0.2; done
grep -q ready "$work/events" || fail "the listener did not start"
click_control btnBack
expect_page TabSheet3
expect_focus btnBack
for _ in $(seq 25); do grep -q '^namechange TabSheet3 ' "$work/events" && break; sleep 0.2; done
grep -q '^namechange TabSheet3 "キーボード選択"' <(tr -d '\r' <"$work/events") ||
  fail "the page shown after 戻る is not announced: $(tr -d '\r' <"$work/events" | paste -sd ';')"
wait "$listener"
section_end

# 2. The settings path, back to its start and on: the spinners' positions
# are the numbers their edits show, stepped and typed; the check boxes are
# check buttons named by their question, checked as they are.
section_start "settings path"
click_control btnBack
click_control btnBack
expect_page TabSheet1
click_control RadioButton2
key Tab Return                                     # BtnNext1
hear TabSheet5
key Return                                         # Button4
hear TabSheet6
key Up                                             # in Edit1: 6 to 7
[ "$(heard UpDown1)" = 'UpDown1 spinbutton "スキャンの移動スピード（0.1秒単位）" focusable "7" position 7' ] ||
  fail "UpDown1 after a step: $(heard UpDown1)"
key ctrl+a 4 2
[ "$(heard UpDown1 | awk '{print $NF}')" = 42 ] || fail "UpDown1 after typing 42: $(heard UpDown1)"
hear TabSheet6
key Tab Return                                     # Button5
hear TabSheet7
key Tab                                            # CheckBox1
expect_focus CheckBox1
hear TabSheet7
key space
[ "$(heard CheckBox1)" = 'CheckBox1 checkbutton "Mivo起動時にスキャンで動作 する" checked,focused,focusable ""' ] ||
  fail "CheckBox1 checked: $(heard CheckBox1)"
key shift+Tab Return                               # Button6
hear TabSheet8
key Return                                         # Button7
hear TabSheet9
# The switch button: what it waits for and the key it took are told as the
# name of the label beside it changes, where the focus stays on the button.
"$wine_run" "$build/tests/windows/harimo_msaa.exe" --events 30 >"$work/events" 2>/dev/null &
listener=$!
for _ in $(seq 50); do grep -q ready "$work/events" 2>/dev/null && break; sleep 0.2; done
key Tab Tab                                        # ComboBox1, Button14
expect_focus Button14
heard Button14 | grep -q '^Button14 [a-z]* "スイッチで指定" focused,' || fail "the switch button: $(heard Button14)"
key Return F12
for _ in $(seq 25); do grep -q '^namechange Label64 "F12' "$work/events" && break; sleep 0.2; done
told=$(tr -d '\r' <"$work/events" | grep '^namechange Label64 ' | paste -sd ';')
[ "$told" = 'namechange Label64 "スイッチを押してください";namechange Label64 "F12 を指定しました"' ] ||
  fail "the switch button's label told: $told"
kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null
[ "$(heard ComboBox1 | grep -o '"F12"')" = '"F12"' ] || fail "the key list after F12: $(heard ComboBox1)"
sleep 0.3
key shift+Tab shift+Tab                            # back to Button8
expect_focus Button8
key Return                                         # Button8
hear TabSheet11
key Return                                         # Button11
hear TabSheet10
key Tab                                            # CheckBox2
hear TabSheet10
key shift+Tab Return                               # Button9
hear TabSheet12
key Return                                         # Button12
hear TabSheet13
section_end

# 3. The focus on a check box without a caption: a box that draws no focus
# of its own shows it around itself and its label; the same page with the
# focus on 次へ and on the box differs there (0 pixels differ without it),
# and is as before once the focus has left the box.
section_start "check box focus"
"$wine_run" --kill Harimo.exe
start
click_control RadioButton2
key Tab Return Return Tab Return                   # BtnNext1, Button4, Button5
expect_page TabSheet7
expect_focus Button6
shot away
key Tab
expect_focus CheckBox1
sleep 0.5
shot focused
differ=$(around_differ away focused CheckBox1 Label57)
echo "CheckBox1 and Label57: ${differ:-?} pixels differ with the focus on the box"
[ "${differ:-0}" -ge 20 ] || fail "the focus on CheckBox1 is not shown"
key shift+Tab
expect_focus Button6
sleep 0.5
shot left
differ=$(around_differ away left CheckBox1 Label57)
[ "${differ:-1}" -eq 0 ] || fail "the focus left on CheckBox1 (${differ:-?} pixels differ)"
key Return Return Return Return                    # Button6, Button7, Button8, Button11
expect_page TabSheet10
expect_focus Button9
shot away10
key Tab
expect_focus CheckBox2
sleep 0.5
shot focused10
differ=$(around_differ away10 focused10 CheckBox2 Label58)
echo "CheckBox2 and Label58: ${differ:-?} pixels differ with the focus on the box"
[ "${differ:-0}" -ge 20 ] || fail "the focus on CheckBox2 is not shown"
section_end

# 4. The UI Automation notification after "戻る", where Windows has one:
# Wine's uiautomationcore.dll has no UiaRaiseNotificationEvent, so a stand-in
# (uia_stand_in.cpp) takes its place in System32 for HarimoUia.exe (Harimo
# copied) alone: every other program of the prefix is kept to Wine's own
# (a DLL in System32 would otherwise be taken before it). The stand-in
# writes down what it is given: the page's heading and texts, and a
# provider whose host is the window.
section_start "UI Automation notification"
"$wine_run" --kill Harimo.exe
reg add 'HKCU\Software\Wine\DllOverrides' /v uiautomationcore /d builtin /f
reg add "$program_settings\\DllOverrides" /v uiautomationcore /d native /f
cp "$system32/uiautomationcore.dll" "$work/uiautomationcore.dll"
cp "$build/tests/windows/harimo_uia_stand_in.dll" "$system32/uiautomationcore.dll"
cp "$build/src/ui/win32/Harimo.exe" "$work/HarimoUia.exe"
HARIMO_UIA_LOG=$(winpath "$work/uia.log")
export HARIMO_UIA_LOG
start "$work/HarimoUia.exe"
key Tab Return Return Tab Return                   # BtnNext1, Button1, Button2
expect_page TabSheet4
click_control btnBack
expect_page TabSheet3
for _ in $(seq 25); do [ -s "$work/uia.log" ] && break; sleep 0.2; done
notified=$(tr -d '\r' <"$work/uia.log" 2>/dev/null)
echo "UI Automation: ${notified:-nothing}"
[ "$notified" = 'notification 2 1 "Harimo.PageShown" options 34 host HarimoForm "キーボード選択 英文字キーボードタイプの選択"' ] ||
  fail "the notification after 戻る: ${notified:-none}"
"$wine_run" --kill HarimoUia.exe
put_back_uia
section_end

# 5. The names that Windows' own objects take in place of their own
# (IAccPropServices: the spinners', the key list's, the edits' and the
# check boxes' questions): not given at start, which loads neither COM nor
# oleacc.dll for them, but when a reader first asks for an object, each
# control's own before any answer. Wine's objects take no such name; its
# oleacc.dll logs each one given, and Harimo's own requests for the
# standard objects that its answers wrap.
section_start "names for Windows' own objects"
"$wine_run" --kill Harimo.exe
HARIMO_WINEDEBUG=+pid,+loaddll,+oleacc start "" "$work/oleacc.log"
sleep 1                                            # every page built
"$wine_run" "$build/tests/windows/harimo_msaa.exe" --names 2>/dev/null | tr -d '\r' >"$work/names"
cp "$work/oleacc.log" "$work/oleacc-at-start.log"
hear TabSheet1
# Wine writes its log as the program goes: on a busy machine the lines of
# the reader's first request may come a while after the reader is done.
for _ in $(seq 50); do
  grep -q ':oleacc:\(CreateStdAccessibleObject\|LresultFromObject\)' "$work/oleacc.log" && break
  sleep 0.2
done
sleep 0.5
checked=$(python3 - "$work/oleacc-at-start.log" "$work/oleacc.log" "$work/names" <<'NAMES'
import re, sys

def harimo(log):
    """Wine's log lines of Harimo's own process: pid:tid:class:channel:..."""
    lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
    pid = next((l.split(":")[0] for l in lines if re.search(r'Loaded L".*\\Harimo\.exe"', l)), None)
    return [l for l in lines if pid and l.startswith(pid + ":")]

def given(lines):
    """(HWND, name) of each name given, in order, with the line's index."""
    out = []
    for i, l in enumerate(lines):
        m = re.search(r'SetHwndPropStr \(([0-9A-F]+) 4294967292 0 \{608d3df8-8128-4aa7-a428-f55e49267291\} L"(.*)"\)$', l)
        if m:
            name = re.sub(r"\\([0-9a-f]{4})", lambda u: chr(int(u.group(1), 16)), m.group(2))
            out.append((i, m.group(1), name))
        elif "SetHwndPropStr" in l:
            out.append((i, "?", l))
    return out

problems = []
start = harimo(sys.argv[1])
if not start:
    problems.append("no log of Harimo's process")
if any(re.search(r'Loaded L".*oleacc\.dll"', l, re.I) for l in start):
    problems.append("oleacc.dll loaded at start")
if given(start):
    problems.append("names given at start")
lines = harimo(sys.argv[2])
names = given(lines)
expected = {}
for l in open(sys.argv[3], encoding="utf-8"):
    row, hwnd, name = l.rstrip("\n").split(" ", 2)
    expected[hwnd] = (row, name.strip('"'))
answers = [i for i, l in enumerate(lines) if re.search(r":oleacc:(CreateStdAccessibleObject|LresultFromObject)", l)]
for i, hwnd, name in names:
    if hwnd not in expected:
        problems.append(f"a name for a window that should have none: {hwnd} {name}")
    elif expected[hwnd][1] != name:
        problems.append(f"{expected[hwnd][0]} given {name}")
    if answers and i > answers[0]:
        problems.append(f"{expected.get(hwnd, (hwnd,))[0]} named after the first answer")
for hwnd, (row, name) in expected.items():
    count = sum(1 for _, h, _ in names if h == hwnd)
    if count != 1:
        problems.append(f"{row} named {count} times")
if not answers:
    problems.append("no answer made")
print(f"{len(names)} names given for {len(expected)} controls" + "".join("; " + p for p in problems))
NAMES
)
echo "IAccPropServices: $checked"
[[ "$checked" =~ ^[0-9]+\ names\ given\ for\ [0-9]+\ controls$ ]] && [ "$(wc -l <"$work/names")" -ge 5 ] ||
  fail "the names for Windows' own objects: $checked"
section_end

harness_end
