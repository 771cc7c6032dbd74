#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
# Usage: scripts/test.sh [--sanitize]   (--sanitize: AddressSanitizer + UndefinedBehaviorSanitizer build)
# The PostgreSQL tests start a throwaway cluster of their own; no display is needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
dir=$("$top/scripts/build.sh" "$@" | tail -n 1)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# The test programs are independent (each starts its own PostgreSQL cluster
# in a folder of its own), so they run side by side.
ctest --output-on-failure --timeout 1200 -j "$(nproc)"
# The fuzz targets build with clang (address and undefined-behaviour checks
# built in) and run a short smoke time each; once per test run is enough.
case " $* " in
  *" --sanitize "*) ;;
  *) "$top/scripts/fuzz.sh" --seconds 15 ;;
esac
