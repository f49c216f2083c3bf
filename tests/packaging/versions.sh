#!/usr/bin/env bash
# Every shipped text that names Harimo's version names the one CMake builds,
# and those that date the release give the same day: CHANGELOG.md's newest
# release, the AppStream metainfo's newest <release>, debian/changelog's
# newest entry (the .deb's version) and the two manual pages.
#   tests/packaging/versions.sh VERSION [SOURCE_DIR]
# VERSION is the major.minor of project(VERSION) in CMakeLists.txt, as the
# caption, --version and the Windows artefacts' names carry it.
set -euo pipefail
version=$1
cd "${2:-$(dirname "$0")/../..}"

changelog=$(sed -n 's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\)$/\1 \2/p' CHANGELOG.md | head -n 1)
metainfo=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
  resources/jp.harimo.Harimo.metainfo.xml | head -n 1)
# The first entry's version, and the day of its trailer line
# (" -- Name <address>  Wed, 16 Dec 2026 09:00:00 +0000") as written.
deb_version=$(sed -n '1s/^harimo (\([^)]*\)).*/\1/p' debian/changelog)
deb_day=$(sed -n 's/^ -- .*>  [A-Z][a-z]*, \([0-9]* [A-Z][a-z]* [0-9]*\) .*/\1/p' debian/changelog | head -n 1)
debian="$deb_version ${deb_day:+$(date -d "$deb_day" +%F)}"

failures=0
checks=0
expect() {  # what, found, expected
  checks=$((checks + 1))
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
expect "CHANGELOG.md's newest release" "${changelog% *}" "$version"
release_day=${changelog#* }
expect "the metainfo's newest <release>" "$metainfo" "$version $release_day"
expect "debian/changelog's newest entry" "$debian" "$version $release_day"
for page in resources/man/harimo.1 resources/man/ja/harimo.1; do
  expect "$page's .TH line" "$(sed -n 's/^\.TH .*"Harimo \([^"]*\)".*/\1/p' "$page")" "$version"
done
echo "versions: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
