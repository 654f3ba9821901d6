#!/usr/bin/env bash
# Checks that the folders of src/ include only the folders below them:
# prints every include that points upward or sideways and fails when there
# is one. The allowed folders of each are its layer and those beneath it.
# Inside db/ the same holds between the core (the files of db/ itself), the
# Oracle-dialect adapter and the backends, which never include each other.
# Usage: check-layers.sh [SRC], SRC being the source tree (this repo's src/
# by default).
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"
declare -A allowed=(
  [host]="host report errors lookup framework hostutils datasets ui db reportengine"
  [report]="report lookup framework hostutils datasets ui db reportengine"
  [lookup]="lookup framework hostutils ui db reportengine"
  [errors]="errors framework hostutils ui db reportengine"
  [framework]="framework ui db reportengine"
  [hostutils]="hostutils ui db"
  [datasets]="datasets db"
  [ui]="ui db"
  [db]="db"
  [reportengine]="reportengine"
)
declare -A dbAllowed=(
  [db]="db"
  [db/oracle]="db db/oracle"
  [db/sqlite]="db db/oracle db/sqlite"
  [db/odbc]="db db/oracle db/odbc"
)
status=0

# The part of db/ a path inside it belongs to: db/<folder> for a sub-folder,
# db for the core's own files.
dbPart() {
  local rest=${1#db/}
  if [[ $rest == */* ]]; then echo "db/${rest%%/*}"; else echo db; fi
}

includes() {
  grep -rnoE '^#include "[a-z]+/[^"]+"' "$1" | sed -E 's/#include "(.*)"/\1/'
}

for folder in */; do
  folder=${folder%/}
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder: a folder with no layer; add it to scripts/check-layers.sh" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line target; do
    top=${target%%/*}
    [ -d "$top" ] || continue
    case " ${allowed[$folder]} " in
      *" $top "*) ;;
      *) echo "src/$file:$line: includes $target, above or beside $folder" >&2; status=1 ;;
    esac
  done < <(includes "$folder")
done

for sub in db/*/; do
  sub=${sub%/}
  if [ -z "${dbAllowed[$sub]+set}" ]; then
    echo "src/$sub: a part of db/ with no layer; add it to scripts/check-layers.sh" >&2
    status=1
  fi
done
while IFS=: read -r file line target; do
  [[ $target == db/* ]] || continue
  part=$(dbPart "$file")
  [ -n "${dbAllowed[$part]+set}" ] || continue
  case " ${dbAllowed[$part]} " in
    *" $(dbPart "$target") "*) ;;
    *) echo "src/$file:$line: includes $target, beside or above $part" >&2; status=1 ;;
  esac
done < <(includes db)
exit $status
