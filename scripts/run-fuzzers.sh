#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, each from its seed corpus
# (fuzz/<folders>/corpus/<target>/ when present). Fails on the first crash, and when the build
# holds no fuzz target at all (a fuzz run that fuzzed nothing is not a pass).
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-10}
shopt -s nullglob
found=0
for f in $(find "$build/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort); do
  [ -x "$f" ] || continue
  found=1
  name=$(basename "$f")
  work=$(mktemp -d)
  seeds=()
  while IFS= read -r d; do seeds+=("$d"); done < <(find fuzz -type d -path "*/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$work" "${seeds[@]}" \
    > "$work.log" 2>&1 || { tail -n 60 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
if [ "$found" != 1 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
