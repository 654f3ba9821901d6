#!/usr/bin/env bash
# The main job of ./run, on the build folder given as $1: with a display,
# the report window through the host program; without one, the summary
# report by product line of the demo plant written to a PDF. The demo plant
# (out/demo-plant.db, its login beside it) is made first by est03-hostdb
# when it is missing; the programs themselves never make one.
set -euo pipefail
build="$1"
shift
mkdir -p out
demo="out/demo-plant.db"
bin="$build/apps"
if [ ! -e "$demo" ]; then
  "$bin/est03-hostdb/est03-hostdb" create "$demo"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/est03-host/est03-host" --database "$demo" "$@"
fi
"$bin/est03-report/est03-report" --db "$demo" --quebra 0 --out out/estoque-por-linha.pdf "$@"
echo "Report written to $(pwd)/out/estoque-por-linha.pdf"
