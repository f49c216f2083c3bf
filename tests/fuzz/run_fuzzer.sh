#!/usr/bin/env bash
# Runs the fuzzer for a bounded time. New inputs go to a scratch folder, so
# the corpus in the repository changes only through --merge; an input that
# makes the target fail is kept in ARTIFACTS, to be run again by hand
# (FUZZER ARTIFACTS/crash-...).
#   run_fuzzer.sh FUZZER CORPUS SECONDS ARTIFACTS   fuzz, report, keep what failed
#   run_fuzzer.sh FUZZER CORPUS --merge DIR         fold DIR's inputs into CORPUS, minimised
set -euo pipefail
fuzzer=$1 corpus=$2
if [ "$3" = "--merge" ]; then
  exec "$fuzzer" -merge=1 -max_len=512 "$corpus" "$4"
fi
artifacts=$4
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
"$fuzzer" -max_total_time="$3" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The fuzzer found a failing input; reproducers are kept in $artifacts:"
  ls -l "$artifacts"
fi
exit "$status"
