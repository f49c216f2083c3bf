#!/usr/bin/env bash
# Harimo.exe --help started from a Windows console (cmd under Wine, on a
# terminal of its own made by script(1)): the text must reach the console
# as the characters it is, not as UTF-8 bytes read in the console's code
# page 932.
#   console_help.sh HARIMO.EXE WINE_RUN
set -uo pipefail
exe=$1 wine_run=$2
root=$("$wine_run" --root)
copy=$root/console-help
mkdir -p "$copy" && cp "$exe" "$copy/Harimo.exe" && chmod -R a+rX "$copy"
# cmd's console is started without a display; the Wine desktop it makes
# would stay with the server and keep the later tests' windows off the X
# display: the server is restarted when this ends.
trap 'rm -rf "$copy"; "$wine_run" --restart' EXIT
windows=$(printf 'Z:%s' "${copy//\//\\}")
shown=$(timeout 60 script -qec "$wine_run --wine cmd /c '$windows\\Harimo.exe' --help" /dev/null | tr -d '\r')
passed=0 failed=0
for line in 'Usage: harimo [options] [MIVO_FOLDER]' '  -h, --help     この説明を表示します。' '  MIVO_FOLDER    Mivoのフォルダー'; do
  if grep -qF -- "$line" <<<"$shown"; then passed=$((passed + 1)); else echo "FAIL: the console does not show: $line"; failed=$((failed + 1)); fi
done
[ "$failed" -eq 0 ] || printf 'The console showed:\n%s\n' "$shown"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
