#!/usr/bin/env bash
# The Oracle gate's runs: on a small demo plant, est03-report runs every
# break in both types (and a few runs whose filters write value lists and
# take the base date) with the statement log on; the test programs of the
# search dialogs, the host utilities and the error windows run with it on
# too, and so do those of the module's own login and role. oracle_gate.py
# then reads every text the logs hold.
# Usage: oracle_gate.sh EST03_REPORT EST03_HOSTDB [TEST_PROGRAM...]
set -euo pipefail
report=$1
hostdb=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$hostdb" create "$work/plant.db" --labels 600 --date 2026-12-14 >/dev/null
logs=()

run() { # NAME OPTIONS...
  local name=$1
  shift
  local log="$work/$name.log"
  if ! EST03_LOG_SQL="$log" "$report" --db "$work/plant.db" "$@" --out "$work/$name.pdf" >/dev/null 2>"$work/$name.err"; then
    echo "est03-report $* failed:" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
  grep -q '^sent:$' "$log" || { echo "est03-report $* logged no statement" >&2; exit 1; }
  logs+=("$log")
}

for quebra in $(seq 0 16); do
  tipos=()
  # The break by slaughter classification is for Tendal products only.
  [ "$quebra" = 11 ] && tipos=(--tipos tendal)
  for tipo in analitico sintetico; do
    run "q$quebra-$tipo" --quebra "$quebra" --tipo "$tipo" "${tipos[@]}"
  done
done
run filtros --quebra 8 --tipo analitico --sif 226,227 --lotes 1,2 --producao 01/11/2026:14/12/2026 --dias 0:60
run data-base --quebra 0 --tipo analitico --data-base 13/12/2026
run enderecadas --quebra 14 --tipo analitico --agrupar-enderecadas --disponiveis --bloqueada somente

for program in "$@"; do
  log="$work/$(basename "$program").log"
  if ! EST03_LOG_SQL="$log" QT_QPA_PLATFORM=offscreen "$program" >"$work/program.out" 2>&1; then
    echo "$program failed:" >&2
    tail -20 "$work/program.out" >&2
    exit 1
  fi
  grep -q '^sent:$' "$log" || { echo "$program logged no statement" >&2; exit 1; }
  logs+=("$log")
done

echo "${#logs[@]} logs"
/usr/bin/python3 "$(dirname "$0")/oracle_gate.py" "${logs[@]}"
