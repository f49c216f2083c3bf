#!/usr/bin/env bash
# Harimo.exe runs on any Windows 10/11 PC as it is: it imports only DLLs of
# Windows itself, and none of those that only a box, a chooser or a screen
# reader needs (loaded when first needed, so that a start does not load them
# and all they pull in), is under 2 MB, and carries its version record,
# manifest (dpi, execution level, long paths) and icon, and no link time. The
# portable zip holds that executable and the readme text the build made
# (README.ja.txt), by its Japanese name, byte for byte: BOM and CR LF kept.
#   executable_test.sh Harimo.exe PORTABLE.zip README.ja.txt
set -uo pipefail
exe=$1 zip=$2 readme=$3
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
system='^(kernel32|user32|gdi32|comctl32|comdlg32|ole32|oleaut32|shell32|msvcrt|advapi32|shcore|oleacc|imm32|uiautomationcore)\.dll$'
on_demand='^(comdlg32|ole32|oleaut32|shell32|shcore|oleacc|imm32|uiautomationcore)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
[ -n "$imports" ] || fail "no import table read"
shopt -s nocasematch
while read -r dll; do
  [[ -z "$dll" || "$dll" =~ $system ]] || fail "imports $dll, which is not part of Windows"
  [[ -z "$dll" || ! "$dll" =~ $on_demand ]] || fail "imports $dll, which it is to load when first needed"
done <<<"$imports"
shopt -u nocasematch
size=$(stat -c %s "$exe")
[ "$size" -lt $((2 * 1024 * 1024)) ] || fail "$size bytes, not under 2 MB"
resources=$(x86_64-w64-mingw32-objdump -h "$exe" | grep -c '\.rsrc')
[ "$resources" -eq 1 ] || fail "no resource section"
# The version record, in UTF-16 as resources hold it.
for text in "FileVersion" "0.2.0.0" "ProductVersion" "1.0.0.0" "041103A4" "Harimo"; do
  LC_ALL=C grep -q -a -P "$(printf '%s' "$text" | sed 's/./&\\x00/g')" "$exe" || fail "the version record lacks $text"
done
LC_ALL=C grep -q -a 'PerMonitorV2' "$exe" || fail "no per-monitor dpi manifest"
# Never virtualized (a folder it may not write is refused, not redirected
# into the VirtualStore), and paths longer than MAX_PATH where Windows allows.
LC_ALL=C grep -q -a 'requestedExecutionLevel level="asInvoker"' "$exe" || fail "no execution level in the manifest"
LC_ALL=C grep -q -a '<longPathAware [^>]*>true</longPathAware>' "$exe" || fail "not long path aware"
# No link time in the COFF header, which follows "PE\0\0" at the offset held
# at 60, after the machine and the number of sections: a release is the same
# bytes from every build of its sources.
pe=$(od -An -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j $((pe + 8)) -N 4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "the header holds a link time ($stamp)"
listing=$(python3 -c 'import sys, zipfile
print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
[ "$listing" = "Harimo.exe はじめにお読みください.txt" ] || fail "the zip holds: $listing"
for entry in "Harimo.exe=$exe" "はじめにお読みください.txt=$readme"; do
  python3 - "$zip" "${entry%%=*}" "${entry#*=}" <<'CHECK' || fail "the zip's ${entry%%=*} differs from the build's"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
sys.exit(sys.argv[2] not in names or zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]) != open(sys.argv[3], "rb").read())
CHECK
done
echo "imports: $(echo $imports)"
echo "size: $size bytes"
echo "$((failed == 0 ? 1 : 0)) passed, $((failed == 0 ? 0 : 1)) failed"
[ "$failed" -eq 0 ]
