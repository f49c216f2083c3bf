#!/usr/bin/env bash
# The tools behind a release that is the same bytes from every clone: the
# portable zip's packer gives the same bytes whatever the packer's time zone,
# umask, folder and the file's own time, dated SOURCE_DATE_EPOCH in UTC (the
# file's time without it); scripts/compare-artefact tells the same from
# different and names where two builds part: a .deb's member, a zip entry's
# header, an executable's section.
#   same_bytes_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
make_zip=$source_dir/packaging/windows/make-zip.py
compare=$source_dir/scripts/compare-artefact
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
expect() {  # what, found, expected
  checks=$((checks + 1))
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
expect_in() {  # what, report, text it must hold
  checks=$((checks + 1))
  if [[ "$2" != *"$3"* ]]; then
    echo "FAIL: $1: no '$3' in:"
    echo "$2"
    failures=$((failures + 1))
  fi
}
# Entry name, date (UTC, as the zip holds it), mode and the size of its extra
# fields, as zipfile reads the central directory.
entry() {
  python3 -c 'import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    print(i.filename, "%04d-%02d-%02d %02d:%02d:%02d" % i.date_time, oct(i.external_attr >> 16), len(i.extra))' "$1"
}

# 2024-03-01 12:34:56 UTC, 21:34:56 in Tokyo: a local date would show it.
epoch=1709296496
mkdir -p "$work/a" "$work/a-longer-folder"
printf 'MZ a program\n' >"$work/a/Harimo.exe"
cp "$work/a/Harimo.exe" "$work/a-longer-folder/Harimo.exe"
chmod 0755 "$work/a/Harimo.exe"
chmod 0775 "$work/a-longer-folder/Harimo.exe"
touch -d @1600000000 "$work/a-longer-folder/Harimo.exe"
(cd "$work/a" && umask 022 && TZ=UTC SOURCE_DATE_EPOCH=$epoch python3 "$make_zip" "$work/1.zip" Harimo.exe)
(cd "$work" && umask 002 && TZ=Asia/Tokyo SOURCE_DATE_EPOCH=$epoch python3 "$make_zip" 2.zip a-longer-folder/Harimo.exe)
cmp -s "$work/1.zip" "$work/2.zip"
expect "two packings of the same file in other zones, umasks, folders and file times" "same $?" "same 0"
expect "the entry" "$(entry "$work/1.zip")" "Harimo.exe 2024-03-01 12:34:56 0o100755 0"
chmod 0600 "$work/a/Harimo.exe"
touch -d @1600000000 "$work/a/Harimo.exe"
(cd "$work/a" && TZ=Asia/Tokyo python3 "$make_zip" "$work/3.zip" Harimo.exe)
expect "without SOURCE_DATE_EPOCH, a file not executable" "$(entry "$work/3.zip")" \
  "Harimo.exe 2020-09-13 12:26:40 0o100644 0"
# An entry named by --as, as the readme text is: its Japanese name in UTF-8
# with the flag that says so (general purpose bit 11), by which Windows'
# own zip folders read it, not in the code page of the unpacking PC.
printf 'text\r\n' >"$work/a/README.ja.txt"
(cd "$work/a" && SOURCE_DATE_EPOCH=$epoch python3 "$make_zip" "$work/5.zip" Harimo.exe --as はじめにお読みください.txt README.ja.txt)
expect "an entry named by --as" "$(entry "$work/5.zip" | cut -d ' ' -f 1 | tr '\n' ' ')" "Harimo.exe はじめにお読みください.txt "
expect "its name's flag and bytes" "$(python3 -c 'import sys, zipfile
i = zipfile.ZipFile(sys.argv[1]).infolist()[1]
print(i.flag_bits & 0x800, open(sys.argv[1], "rb").read().count("はじめにお読みください.txt".encode()))' "$work/5.zip")" "2048 2"

# compare-artefact: the same bytes, then one change of each kind.
report=$("$compare" "$work/1.zip" "$work/2.zip" 2>&1)
expect "the same zip" "$? $report" "0 "
(cd "$work/a" && SOURCE_DATE_EPOCH=$((epoch + 2)) python3 "$make_zip" "$work/4.zip" Harimo.exe)
report=$("$compare" "$work/3.zip" "$work/4.zip" 2>&1)
expect "a zip of another date: the exit status" "$?" 1
expect_in "a zip of another date" "$report" "zip entry: the member headers differ"

package() {  # folder, text of its one file
  mkdir -p "$work/$1/DEBIAN" "$work/$1/usr/share/doc/harimo-test"
  printf 'Package: harimo-test\nVersion: 1\nArchitecture: all\nMaintainer: Harimo developers <harimo@harimo.jp>\nDescription: test\n' \
    >"$work/$1/DEBIAN/control"
  printf '%s\n' "$2" >"$work/$1/usr/share/doc/harimo-test/README"
  touch -d @$epoch "$work/$1/usr/share/doc/harimo-test/README"
  SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$work/$1" "$work/$1.deb" >/dev/null
}
package deb1 "one text"
package deb2 "one test"
# By relative names, as a caller in the artefacts' folder gives them.
report=$(cd "$work" && "$compare" deb1.deb deb2.deb 2>&1)
expect "a .deb with one byte of a file changed: the exit status" "$?" 1
expect_in "a .deb with one byte of a file changed: its members" "$report" "ar member: data.tar.xz differs"
expect_in "a .deb with one byte of a file changed" "$report" \
  "data member: usr/share/doc/harimo-test/README differs: first at byte 6 (of 9 and 9 bytes; 1 bytes differ)"

# An executable of the system, one byte of its code inverted.
cp "$(type -P true)" "$work/true1"
cp "$work/true1" "$work/true2"
offset=$((16#$(objdump -h "$work/true1" | awk '$2 == ".text" {print $6}') + 16))
byte=$(od -An -tu1 -j "$offset" -N 1 "$work/true1" | tr -d ' ')
printf "\\$(printf %o $((255 - byte)))" | dd of="$work/true2" bs=1 seek="$offset" conv=notrunc status=none
size=$(stat -c %s "$work/true1")
report=$("$compare" "$work/true1" "$work/true2" 2>&1)
expect_in "an executable with a byte of its code changed" "$report" \
  "first at byte $offset (of $size and $size bytes; 1 bytes differ), in section .text"

echo "same bytes: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
