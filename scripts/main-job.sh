#!/usr/bin/env bash
# The main job of ./run, on the build folder given as $1: with a display,
# the report window through the host program; without one, the summary
# report by product line of the demo plant written to a PDF. Until those
# programs exist in the build, the stock of the demo plant by product line
# is printed instead.
set -euo pipefail
build="$1"
shift
mkdir -p out
demo="out/demo-plant.db"
bin="$build/apps"
if [ ! -f "$demo" ]; then
  "$bin/est03-hostdb/est03-hostdb" create "$demo"
fi
if [ -n "${DISPLAY:-}" ] && [ -x "$bin/est03-host/est03-host" ]; then
  exec "$bin/est03-host/est03-host" --db "$demo" "$@"
fi
if [ -x "$bin/est03-report/est03-report" ]; then
  "$bin/est03-report/est03-report" --db "$demo" --quebra 0 --out out/estoque-por-linha.pdf "$@"
  echo "Report written to $(pwd)/out/estoque-por-linha.pdf"
  exit 0
fi
exec "$bin/est03-stock/est03-stock" "$demo"
