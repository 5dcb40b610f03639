#!/usr/bin/env bash
# Builds VORTIKAL and a basin directory, then starts it the way the parent product does: galeward
# writes the launch file in the basin directory and starts vortikal there.
#   ./vortikal.sh [--basin atlantic|epac] [galeward options, for example --graphics-print 0]
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
basin=atlantic
if [ "${1:-}" = "--basin" ]; then
  basin=${2:-}
  shift 2 || { echo "vortikal.sh: --basin needs atlantic or epac" >&2; exit 2; }
fi
case "$basin" in
  atlantic|epac) ;;
  *) echo "vortikal.sh: unknown basin \"$basin\" (use atlantic or epac)" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target vortikal galeward "basin_$basin"
# vortikal finds galeward through PATH when it hands control back, and galeward finds vortikal.
export PATH="$root/build/tools/galeward:$root/build/src:$PATH"
cd "build/basins/$basin"
exec galeward "$@"
