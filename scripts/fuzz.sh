#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs
# each one over its corpus.
# Usage: scripts/fuzz.sh [--runs N | --seconds S] [TARGET...]
# (default: a short smoke run of 20 seconds per target, every target).
#   criteria_where_fuzz     the filter's WHERE builder, checked with the project's tokenizer (fast)
#   criteria_where_db_fuzz  the same lines run on SQLite and PostgreSQL (on and off
#                           standard_conforming_strings) against their values bound (slower)
# Both read the seeds in tests/fuzz/corpus/criteria_where and the dictionary
# tests/fuzz/criteria_where.dict. What a run finds is kept in
# build-fuzz/corpus/TARGET and read again by the next run; crashing inputs land
# in build-fuzz/artifacts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
limit=(-max_total_time=20)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(criteria_where_fuzz criteria_where_db_fuzz)
. "$top/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVISITS_FUZZ=ON -DVISITS_PCH=OFF -DVISITS_BUILD_TESTS=OFF -DVISITS_BUILD_BENCH=OFF "${cache_args[@]}" >/dev/null
cmake --build "$top/build-fuzz" -j "$(nproc)" --target "${targets[@]}"
mkdir -p "$top/build-fuzz/artifacts"
for t in "${targets[@]}"; do
  corpus="$top/build-fuzz/corpus/$t"
  mkdir -p "$corpus"
  log=$(mktemp)
  echo "fuzz.sh: $t ${limit[*]}"
  status=0
  # New inputs go into the first folder, the kept corpus; the seeds are read as well.
  "$top/build-fuzz/tests/fuzz/$t" "${limit[@]}" -print_final_stats=1 -dict="$top/tests/fuzz/criteria_where.dict" \
    -artifact_prefix="$top/build-fuzz/artifacts/$t-" "$corpus" "$top/tests/fuzz/corpus/criteria_where" \
    >"$log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs|ERROR|bad WHERE|as written' "$log" || true
  [ "$status" -eq 0 ] || tail -n 40 "$log" >&2
  rm -f "$log"
  [ "$status" -eq 0 ] || { echo "fuzz.sh: $t failed" >&2; exit 1; }
done
