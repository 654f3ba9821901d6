#!/usr/bin/env bash
# The layers check fails on one include planted in a copy of src/, naming the
# file, for each rule inside db/: a backend that includes the other backend,
# the adapter that includes a backend, the core that includes the adapter.
# The unplanted copy passes, so a failure is the planted include's.
# Usage: check_layers_planted.sh REPO
set -euo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/src" "$work/clean"
"$repo/scripts/check-layers.sh" "$work/clean" || { echo "the unplanted copy fails" >&2; exit 1; }

failures=0
plant() { # FILE INCLUDE
  local tree="$work/planted"
  rm -rf "$tree"
  cp -r "$work/clean" "$tree"
  printf '#include "%s"\n' "$2" >> "$tree/$1"
  local out
  if out=$("$repo/scripts/check-layers.sh" "$tree" 2>&1); then
    echo "FAIL: $1 including $2 passes the check" >&2
    failures=$((failures + 1))
  elif ! grep -q "src/$1:.*$2" <<<"$out"; then
    echo "FAIL: $1 including $2 fails without naming it: $out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $1 including $2 is refused"
  fi
}
plant db/odbc/cursor.cpp db/sqlite/connection.h
plant db/sqlite/connection.cpp db/odbc/connection.h
plant db/oracle/lexer.cpp db/sqlite/handle.h
plant db/query.cpp db/oracle/translator.h
plant db/odbc/marks.cpp datasets/beforeopen.h
exit $failures
