#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs each
# one over its corpus. Usage: scripts/fuzz.sh [--runs N | --seconds S]
# (default: a short smoke run of 20 seconds per target).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
limit=(-max_total_time=20)
case "${1:-}" in
  --runs) limit=(-runs="$2") ;;
  --seconds) limit=(-max_total_time="$2") ;;
  "") ;;
  *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
esac
. "$top/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVISITS_FUZZ=ON -DVISITS_BUILD_TESTS=OFF -DVISITS_BUILD_BENCH=OFF "${cache_args[@]}" >/dev/null
targets=(criteria_where_fuzz)
cmake --build "$top/build-fuzz" -j "$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus="$top/tests/fuzz/corpus/${t%_fuzz}"
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  echo "fuzz.sh: $t ${limit[*]}"
  # Crashing, leaking or slow inputs land in build-fuzz/artifacts, not in the
  # current directory.
  mkdir -p "$top/build-fuzz/artifacts"
  status=0
  "$top/build-fuzz/tests/fuzz/$t" "${limit[@]}" -print_final_stats=1 -artifact_prefix="$top/build-fuzz/artifacts/$t-" \
    "$work" >"$work.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs|ERROR|bad WHERE' "$work.log" || true
  [ "$status" -eq 0 ] || tail -n 40 "$work.log" >&2
  rm -rf "$work" "$work.log"
  [ "$status" -eq 0 ] || { echo "fuzz.sh: $t failed" >&2; exit 1; }
done
