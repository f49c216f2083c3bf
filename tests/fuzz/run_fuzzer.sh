#!/usr/bin/env bash
# Runs the fuzzer for a bounded time. New inputs go to a scratch folder, so
# the corpus in the repository changes only through --merge.
#   run_fuzzer.sh FUZZER CORPUS SECONDS      fuzz, report, keep nothing
#   run_fuzzer.sh FUZZER CORPUS --merge DIR  fold DIR's inputs into CORPUS, minimised
set -euo pipefail
fuzzer=$1 corpus=$2
if [ "$3" = "--merge" ]; then
  exec "$fuzzer" -merge=1 -max_len=512 "$corpus" "$4"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -max_total_time="$3" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" "$corpus"
