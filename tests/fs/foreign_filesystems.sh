#!/usr/bin/env bash
# The real-files tests of the logic, and its backups, on the file systems Mivo's folder often
# lives on: exFAT (a USB stick) and NTFS (a Windows partition), each made in
# an image file and mounted through FUSE (exfat-fuse, over a loop device as
# it wants a block device when run as root; ntfs-3g on the image itself).
# Where FUSE or the tools are missing the test says so and is skipped.
#   foreign_filesystems.sh LOGIC_TESTS
set -uo pipefail
tests=$(realpath "$1")
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "mounting needs root"
[ -c /dev/fuse ] || skip "no /dev/fuse here"
work=$(mktemp -d)
loop=""
cleanup() {
  for mnt in "$work"/exfat "$work"/ntfs; do mountpoint -q "$mnt" && umount "$mnt"; done
  [ -z "$loop" ] || losetup -d "$loop"
  rm -rf "$work"
}
trap cleanup EXIT
failed=0 passed=0

run_on() {  # run_on NAME MOUNTPOINT [attribute]
  local name=$1 mnt=$2 filter='RealFiles*:Backups*'
  # exFAT keeps no permission bits and FUSE shows no read-only attribute:
  # a file there cannot be marked read-only, and those cases are left out,
  # said so. NTFS keeps none either, but ntfs-3g shows Windows' read-only
  # attribute, which the tests set and Harimo honours.
  touch "$mnt/probe" && chmod 444 "$mnt/probe"
  if [ "$(stat -c %a "$mnt/probe")" != 444 ] && [ "${3:-}" != attribute ]; then
    echo "$name keeps no permission bits here: the read-only cases are left out"
    filter='RealFiles*:Backups*:-*ReadOnly*'
  fi
  rm -f "$mnt/probe"
  if TMPDIR=$mnt "$tests" --gtest_filter="$filter" --gtest_brief=1; then
    echo "$name: passed"
    passed=$((passed + 1))
  else
    echo "FAIL: $name"
    failed=$((failed + 1))
  fi
}

mkdir "$work/exfat" "$work/ntfs"
truncate -s 32M "$work/exfat.img" "$work/ntfs.img"
mkfs.exfat "$work/exfat.img" >/dev/null || skip "mkfs.exfat failed"
loop=$(losetup -f --show "$work/exfat.img" 2>/dev/null) || skip "no loop device for exfat-fuse"
mount.exfat-fuse "$loop" "$work/exfat" >/dev/null 2>&1 || skip "exfat-fuse could not mount"
run_on exFAT "$work/exfat"

# The same stick mounted read-only, as a write-protected one is: its
# permission bits still say anyone may write; Harimo must learn otherwise.
umount "$work/exfat"
mount.exfat-fuse -o ro "$loop" "$work/exfat" >/dev/null 2>&1 || skip "exfat-fuse could not mount read-only"
echo "exFAT read-only: the root folder shows mode $(stat -c %a "$work/exfat")"
if HARIMO_READ_ONLY_FOLDER=$work/exfat "$tests" --gtest_filter='*MountedReadOnly*' --gtest_brief=1; then
  echo "exFAT read-only: passed"
  passed=$((passed + 1))
else
  echo "FAIL: exFAT read-only"
  failed=$((failed + 1))
fi

mkntfs -F -Q -q "$work/ntfs.img" >/dev/null 2>&1 || skip "mkntfs failed"
ntfs-3g "$work/ntfs.img" "$work/ntfs" || skip "ntfs-3g could not mount"
run_on NTFS "$work/ntfs" attribute

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
