#!/usr/bin/env bash
# Fails when an .sql file under tests/ or bench/ repeats a statement of the
# module (src/ or apps/): the same text, or a text holding it whole, once
# comment lines, white space and letter case are left out. Prints each.
# A statement shorter than 40 such characters (one call, as
# SELECT "ZEMRA.PKG_ZEMRA.GET_EMPRESA"()) counts only as a whole file: the
# stand-in's own cases call its functions the same way.
set -euo pipefail
cd "$(dirname "$0")/../.."
text() { grep -v '^[[:space:]]*--' "$1" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]' || true; }
mapfile -d '' copies < <(find tests bench -name '*.sql' -print0 | sort -z)
mapfile -d '' statements < <(find src apps -name '*.sql' -print0 | sort -z)
declare -A copyText
for copy in "${copies[@]}"; do
  copyText[$copy]=$(text "$copy")
done
status=0
for statement in "${statements[@]}"; do
  module=$(text "$statement")
  [ -n "$module" ] || continue
  for copy in "${copies[@]}"; do
    if [[ "${copyText[$copy]}" == "$module" ]] || { [ ${#module} -ge 40 ] && [[ "${copyText[$copy]}" == *"$module"* ]]; }; then
      echo "$copy repeats $statement"
      status=1
    fi
  done
done
echo "${#copies[@]} files under tests/ and bench/ checked against ${#statements[@]} statements of src/ and apps/"
exit $status
