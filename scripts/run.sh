#!/usr/bin/env bash
# Installs what is needed, builds the host program with the module and starts
# it on the embedded SQLite database (created with demo data on first run).
# Only what the host needs is built; scripts/test.sh builds the tests.
# Extra arguments go to the host (scripts/run.sh --help lists them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
dir=$("$top/scripts/build.sh" --release visits-host | tail -n 1)
exec "$dir/host/visits-host" "$@"
