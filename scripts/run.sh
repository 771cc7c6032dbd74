#!/usr/bin/env bash
# Installs what is needed, builds, and starts the host program on the embedded
# SQLite database (created with demo data on first run). Extra arguments go to the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
dir=$("$top/scripts/build.sh" --release | tail -n 1)
host="$dir/host/visits-host"
if [ ! -x "$host" ]; then
  echo "run.sh: the build is done; the host program is not part of this build yet." >&2
  exit 0
fi
exec "$host" "$@"
