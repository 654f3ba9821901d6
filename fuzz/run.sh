#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each for
# SECONDS seconds on a corpus seeded from the project's own statements,
# layouts and test fixtures. Usage: fuzz/run.sh SECONDS [TARGET...]
# Corpora grow in build/fuzz/corpus/TARGET; a crash leaves its input in
# build/fuzz/crashes/ and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_adapter fuzz_blockengine fuzz_layoutloader fuzz_numedit fuzz_options)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

out=build/fuzz
mkdir -p "$out/crashes"
seed() { # seed TARGET FILES...: copies the files into the target's seed folder
  local dir="$out/seeds/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do cp "$f" "$dir/$(echo "$f" | tr / _)"; done
}
seed fuzz_adapter $(find src hostdb apps -name '*.sql' -path '*sql/*')
seed fuzz_blockengine $(find src/datasets/sql -name '*.sql')
seed fuzz_layoutloader $(find src/report/layouts tests/reportengine/fixtures -name '*.xml')
mkdir -p "$out/seeds/fuzz_numedit" "$out/seeds/fuzz_options"
for v in "1.234,50" "-0,01" "1e308" "" "," "12345678901234567890" "1.2.3"; do
  printf '%s' "$v" > "$out/seeds/fuzz_numedit/$(printf '%s' "$v" | md5sum | cut -c1-8)"
done
printf -- '--db\nplant.db\n--out\nx.pdf\n--quebra\n5\n--tipos\ntendal,miudos\n--data-base\n01/02/2026\n' \
  > "$out/seeds/fuzz_options/report"
printf -- '--db\np.db\n--out\np.png\n--producao\n01/01/2026:31/01/2026\n--dias\n1:30\n--sif\n1,2\n' \
  > "$out/seeds/fuzz_options/periods"

status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  log="$out/$t.log"
  if ! "$out/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$out/crashes/$t-" "$out/corpus/$t" "$out/seeds/$t" >"$log" 2>&1; then
    status=1
    echo "$t: FAILED (see $log and $out/crashes/)"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  echo "$t: ${runs:-?} executions in ${seconds} s, ${cov:-cov: ?}, corpus $(ls "$out/corpus/$t" | wc -l) inputs"
done
exit $status
