#!/usr/bin/env bash
# Configures and builds into build/ (build-sanitize/ with --sanitize,
# build-release/ with --release), so switching never rebuilds another kind.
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
    --release) dir=build-release; args+=(-DCMAKE_BUILD_TYPE=Release) ;;
    -*) echo "build.sh: unknown option $a" >&2; exit 2 ;;
    *) targets+=(--target "$a") ;;
  esac
done
# The compiler cache (scripts/install-deps.sh installs it) makes a build in any
# other checkout of the same sources cheap: paths are taken relative to the
# checkout's top and the build folder's own path is left out of the key.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  # Qt Test defines its build and source folders as absolute paths; no test
  # here reads them (no QFINDTESTDATA), so they stay out of the key.
  export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$top/$dir" -j "$(nproc)" "${targets[@]}"
echo "$top/$dir"
