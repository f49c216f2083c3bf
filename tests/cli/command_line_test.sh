#!/usr/bin/env bash
# The command line of the built program, without a display: what each
# argument list prints and the exit status it ends with. The same table
# holds for the Linux and the Windows program (run through a runner such as
# tests/windows/wine-run).
#   command_line_test.sh HARIMO [RUNNER]
set -uo pipefail
harimo=$(realpath "$1") runner=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
echo text >"$work/file"
chmod 755 "$work"  # the Windows tests run as another user
passed=0 failed=0

# expect STATUS STREAM PATTERN LINES -- ARGS...: STREAM (out or err) matches
# the extended regular expression PATTERN and has LINES lines (0: any).
expect() {
  local status=$1 stream=$2 pattern=$3 lines=$4
  shift 5
  env -u DISPLAY -u WAYLAND_DISPLAY $runner "$harimo" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  local text
  text=$(cat "$work/$stream")
  if [ "$got" -ne "$status" ] || ! grep -qE -e "$pattern" <<<"$text" ||
     { [ "$lines" -gt 0 ] && [ "$(wc -l <"$work/$stream")" -ne "$lines" ]; }; then
    echo "FAIL: harimo $* -> status $got, $stream: $text"
    echo "  (out: $(head -c 500 "$work/out"); err: $(head -c 500 "$work/err"))"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

expect 0 out '^Harimo 0\.2$' 1 -- --version
expect 0 out '^Harimo 0\.2$' 1 -- -v
expect 0 out 'MIVO_FOLDER' 0 -- --help
expect 0 out '--version' 0 -- -h
expect 2 err '^harimo: .*bogus' 1 -- --bogus
expect 2 err '^harimo: .*platform' 1 -- -platform offscreen
expect 0 out 'MIVO_FOLDER' 0 -- '/?'
expect 2 err '^harimo: 不明なオプションです: ---（' 1 -- ---
expect 2 err '^harimo: .*見つかりません: --help$' 1 -- -- --help
expect 2 err '^harimo: .*見つかりません.*missing$' 1 -- -- "$work/missing"
expect 2 err '^harimo: .*一つだけ' 1 -- "$work/folder" "$work/folder"
expect 2 err '^harimo: .*見つかりません.*missing' 1 -- "$work/missing"
expect 2 err '^harimo: フォルダーではありません: .*file$' 1 -- "$work/file"
expect 2 err '^harimo: フォルダーの名前が空です$' 1 -- ''
# Beside --version and --help every argument is checked as when it runs.
expect 0 out '^Harimo 0\.2$' 1 -- --version "$work/folder"
expect 2 err '^harimo: フォルダーが見つかりません: .*extra$' 1 -- --version "$work/extra"
expect 2 err '^harimo: フォルダーではありません: .*file$' 1 -- "$work/file" --help
expect 0 out 'MIVO_FOLDER' 0 -- -h "$work/folder"
# Putting back: nothing to put back is one line and status 1; the backups
# of a folder are listed newest first, an incomplete one and anything not
# Harimo's left out, and nothing in them is touched.
expect 1 err '^元に戻せるバックアップがありません: .*folder$' 1 -- --restore --list "$work/folder"
chmod 777 "$work/folder"  # the write check comes first, as for the wizard
expect 1 err '^元に戻せるバックアップがありません: .*folder$' 1 -- --restore "$work/folder"
expect 2 err '^harimo: --list は --restore と共に' 1 -- --list "$work/folder"
expect 2 err '^harimo: バックアップの名前ではありません: \.\./x（' 1 -- --restore=../x "$work/folder"
expect 2 err '^harimo: --list と --restore=NAME は' 1 -- --restore=2026-12-17_093005 --list "$work/folder"
backups="$work/mivo/Harimoのバックアップ"
mkdir -p "$work/mivo/keys" "$backups/2026-12-17_093005" "$backups/2026-12-17_093005_02" \
  "$backups/2026-12-18_080000" "$backups/メモ"
printf 'old settings' >"$backups/2026-12-17_093005/settings.txt"
printf 'Harimo backup 1\r\nfile\tsettings.txt\r\n' >"$backups/2026-12-17_093005/harimo-backup.txt"
printf 'old' >"$backups/2026-12-17_093005_02/ひらがな.cfg"
printf 'old' >"$backups/2026-12-17_093005_02/Win操作.cfg"
printf 'Harimo backup 1\r\nfile\tひらがな.cfg\r\nfile\tWin操作.cfg\r\n' >"$backups/2026-12-17_093005_02/harimo-backup.txt"
printf 'half' >"$backups/2026-12-18_080000/settings.txt"
printf 'mine' >"$backups/メモ/harimo-backup.txt"
chmod -R a+rX "$work/mivo"
before=$(cd "$backups" && find . -type f -exec md5sum {} + | sort)
expect 0 out '^Mivoのフォルダー .*[/\\]mivo のバックアップ（新しい順）:$' 3 -- --restore --list "$work/mivo"
if [ "$(sed -n 2p "$work/out")" = '2026-12-17_093005_02  2026年12月17日 9:30:05  ひらがな.cfg, Win操作.cfg' ] &&
   [ "$(sed -n 3p "$work/out")" = '2026-12-17_093005  2026年12月17日 9:30:05  settings.txt' ]; then
  passed=$((passed + 1))
else
  echo "FAIL: harimo --restore --list: $(od -c "$work/out" | head -20)"
  failed=$((failed + 1))
fi
if [ -z "$runner" ]; then
  # Without a display the question cannot be asked: the backups are told,
  # and that nothing was changed.
  expect 1 err '何も変更していません。$' 4 -- --restore "$work/mivo"
  expect 1 err '何も変更していません。$' 4 -- --restore=2026-12-17_093005 "$work/mivo"
  expect 1 err '^このバックアップはありません: 2026-01-01_000000（.*mivo）$' 1 -- --restore=2026-01-01_000000 "$work/mivo"
  # Nor can the wizard open: said in one line, not as the toolkit's abort.
  expect 1 err '^harimo: 画面がないため、ウィザードを開けません。' 1 -- "$work/mivo"
fi
[ "$(cd "$backups" && find . -type f -exec md5sum {} + | sort)" = "$before" ] ||
  { echo "FAIL: the backups were changed"; failed=$((failed + 1)); }

if [ -z "$runner" ]; then
  # Linux takes paths up to 4096 bytes: a longer one is told in one line,
  # its middle left out.
  expect 2 err '^harimo: パスが長すぎて.*: /a+…a+/mivo$' 1 -- "/$(printf 'a%.0s' $(seq 5000))/mivo"
  expect 2 err '^harimo: 不明なオプションです: --virtual-store' 1 -- --virtual-store "$work/VirtualStore"
  # Started in a folder deeper than that, which has no full path to go by.
  deep=$(cd "$work" && for _ in $(seq 22); do mkdir "$(printf 'd%.0s' $(seq 200))" && cd "$(printf 'd%.0s' $(seq 200))"; done && pwd -L)
  for arguments in "" "."; do
    (cd "$work" && for _ in $(seq 22); do cd "$(printf 'd%.0s' $(seq 200))"; done
     env -u DISPLAY -u WAYLAND_DISPLAY "$harimo" $arguments >"$work/out" 2>"$work/err"; echo $? >"$work/status")
    if [ "$(cat "$work/status")" = 2 ] && grep -qE '^harimo: パスが長すぎて.*: \.$' "$work/err" && [ "$(wc -l <"$work/err")" -eq 1 ]; then
      passed=$((passed + 1))
    else
      echo "FAIL: harimo ${arguments:-(nothing)} in a folder of ${#deep} bytes -> status $(cat "$work/status"), err: $(cat "$work/err")"
      failed=$((failed + 1))
    fi
  done
  rm -rf "$work/$(printf 'd%.0s' $(seq 200))"
  # A folder whose name is code page 932 (「ミーボ」, as an archive made on
  # Windows unpacks): its bytes are the folder, and a message shows them as
  # a file manager does, each byte that is no UTF-8 as U+FFFD.
  cp932=$(printf '\x83\x7e\x81\x5b\x83\x7b')
  mkdir "$work/$cp932"
  echo text >"$work/$cp932/$cp932.txt"
  shown='�~�\[�\{'
  expect 0 out '^Harimo 0\.2$' 1 -- --version "$work/$cp932"
  expect 2 err "^harimo: フォルダーが見つかりません: .*/$shown/missing\$" 1 -- "$work/$cp932/missing"
  expect 2 err "^harimo: フォルダーではありません: .*/$shown/$shown\.txt\$" 1 -- "$work/$cp932/$cp932.txt"
  rm -rf "${work:?}/$cp932"
else
  # Windows: the VirtualStore Harimo passes on when it starts itself again.
  mkdir -p "$work/store/VirtualStore"
  expect 2 err '^harimo: VirtualStoreのフォルダーではありません: .*folder$' 1 -- --virtual-store "$work/folder"
  expect 2 err '^harimo: フォルダーが指定されていません: --virtual-store（' 1 -- --virtual-store
  expect 2 err '^harimo: VirtualStoreのフォルダーではありません: .*folder$' 1 -- --version --virtual-store "$work/folder"
  expect 0 out '--virtual-store FOLDER' 0 -- --help
fi
[ -z "$(ls -A "$work/folder")" ] || { echo "FAIL: files written: $(ls "$work/folder")"; failed=$((failed + 1)); }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
