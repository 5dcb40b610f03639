#!/usr/bin/env bash
# Builds VORTIKAL and the Atlantic basin directory, then starts it the way the parent product
# does: galeward writes the launch file in the basin directory and starts vortikal there.
# Arguments are passed to galeward (for example --graphics-print 0).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vortikal galeward basin_atlantic
# vortikal finds galeward through PATH when it hands control back, and galeward finds vortikal.
export PATH="$root/build/tools/galeward:$root/build/src:$PATH"
cd build/basins/atlantic
exec galeward "$@"
