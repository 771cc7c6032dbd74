#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize).
# Usage: scripts/build.sh [--sanitize] [--release] [TARGET...]
# Without targets everything is built (tests and benchmarks included); with
# targets only those and what they need. The last line printed is the build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
for a in "$@"; do
  case "$a" in
    --sanitize) dir=build-sanitize; args+=(-DVISITS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --release) args+=(-DCMAKE_BUILD_TYPE=Release) ;;
    -*) echo "build.sh: unknown option $a" >&2; exit 2 ;;
    *) targets+=(--target "$a") ;;
  esac
done
# A compiler cache, where the machine has one, makes rebuilds in other checkouts cheap.
if command -v ccache >/dev/null; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$top/$dir" -j "$(nproc)" "${targets[@]}"
echo "$top/$dir"
