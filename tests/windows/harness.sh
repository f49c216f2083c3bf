# Sourced by the Wine tests that drive Harimo.exe's window (e2e_wine.sh,
# appearance_wine.sh, screen_reader_wine.sh): an X server of the test's own,
# the sections that count failures, and real input through XTEST
# (xdotool), with the window read through Win32 by harimo_inspect.exe.
#   harness_start BUILD_DIR WORK_NAME FIRST_DISPLAY LAST_DISPLAY
# sets build, here, wine_run, make_demo, root, work, DISPLAY and xvfb.

harness_start() {
  build=$(realpath "$1")
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  wine_run=$here/wine-run
  make_demo=$here/../../scripts/make-demo-folder
  root=$("$wine_run" --root)
  work=$root/$2
  local n
  for n in $(shuf -i "$3-$4"); do [ -e "/tmp/.X$n-lock" ] || break; done  # a display no other test run holds
  Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp -ac >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$n HARIMO_WINE_DISPLAY=:$n
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  rm -rf "$work"
  mkdir -p "$work"
  failures=0 sections=0 failed_sections=0
}

fail() { echo "FAIL ($step): $*"; failures=$((failures + 1)); }
section_start() { step=$1 sections=$((sections + 1)) failures_before=$failures; }
section_end() { [ "$failures" -eq "$failures_before" ] || failed_sections=$((failed_sections + 1)); }
# The test's verdict, from its sections.
harness_end() {
  echo "$((sections - failed_sections)) passed, $failed_sections failed"
  [ "$failed_sections" -eq 0 ]
}

# The folders belong to the user the tests run as (wine-run), and Harimo is
# given them as Windows paths on drive Z:.
owned() { chown -R "$("$wine_run" --user)" "$@"; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }
inspect() { "$wine_run" "$build/tests/windows/harimo_inspect.exe" "$@" 2>/dev/null | tr -d '\r'; }
field() { inspect | awk -v k="$1" '$1 == k {print $2; exit}'; }
control() { inspect | awk -v k="$1" '$1 == k {print $2, $3, $4, $5}'; }  # X Y W H in the client area

# Keys that may bring up a page or a box are followed by a pause longer than
# the time in which Harimo takes another press for a bounce of the first.
key() {
  local name
  for name in "$@"; do
    xdotool key "$name"
    case $name in Return | space) sleep 0.6 ;; *) sleep 0.08 ;; esac
  done
  sleep 0.4
}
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
  sleep 0.6
}
activate() {  # a click on the window's title bar: Wine's desktop gives the keyboard to a window clicked
  local wx wy ww wh
  read -r _ wx wy ww wh < <(inspect | grep '^window ')
  xdotool mousemove $((wx + ww / 2)) $((wy + 8)) click 1
}
shot() {  # shot NAME [--frame]: $work/NAME.bmp, what the screen shows of the client area (or the whole window)
  "$wine_run" "$build/tests/windows/harimo_inspect.exe" --shot "$(winpath "$work/$1.bmp")" "${@:2}" >/dev/null 2>&1 ||
    fail "no screenshot $1"
}
# wait_for_window SECONDS: until the wizard shows its first page.
wait_for_window() {
  local until=$((SECONDS + $1))
  until inspect | grep -q '^page TabSheet1$'; do
    [ "$SECONDS" -lt "$until" ] || { fail "the window did not appear"; return 1; }
    sleep 0.2
  done
}
# The window follows input with some delay under load: the expectations
# wait up to five seconds for it.
expect_page() {
  local p=""
  for _ in $(seq 10); do p=$(field page); [ "$p" = "$1" ] && return 0; sleep 0.5; done
  fail "page $p, expected $1${2:+ ($2)}"
  return 1
}
expect_focus() {
  local f=""
  for _ in $(seq 10); do f=$(field focus); [ "$f" = "$1" ] && return 0; sleep 0.5; done
  fail "focus on $f, expected $1${2:+ ($2)}"
  return 1
}
