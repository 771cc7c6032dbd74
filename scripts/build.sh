#!/usr/bin/env bash
# Configures and builds into build/ (build-sanitize/ with --sanitize,
# build-release/ with --release), so switching never rebuilds another kind.
# Usage: scripts/build.sh [--sanitize] [--release] [TARGET...]
# Without targets everything is built (tests and benchmarks included); with
# targets only those and what they need. The last line printed is the build folder
# (the only line on stdout; the build's progress goes to stderr).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
for a in "$@"; do
  case "$a" in
    # Line tables are all a sanitizer's report needs; the benchmarks measure
    # nothing under the sanitizers and are left out.
    --sanitize) dir=build-sanitize
      args+=(-DVISITS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
             -DVISITS_BUILD_BENCH=OFF) ;;
    --release) dir=build-release; args+=(-DCMAKE_BUILD_TYPE=Release) ;;
    -*) echo "build.sh: unknown option $a" >&2; exit 2 ;;
    *) targets+=(--target "$a") ;;
  esac
done
# The compiler cache, shared with every other checkout (scripts/compiler-cache.sh).
. "$top/scripts/compiler-cache.sh"
args+=("${cache_args[@]}")
cmake -S "$top" -B "$top/$dir" -G Ninja "${args[@]}" >/dev/null
# The build's own lines go to stderr, so that a caller reading the folder from
# the last line still shows what failed.
cmake --build "$top/$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$top/$dir"
