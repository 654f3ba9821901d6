#!/usr/bin/env bash
# Checks that the folders of src/ include only the folders below them:
# prints every include that points upward or sideways and fails when there
# is one. The allowed folders of each are its layer and those beneath it.
set -euo pipefail
cd "$(dirname "$0")/../src"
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
status=0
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
  done < <(grep -rnoE '^#include "[a-z]+/[^"]+"' "$folder" | sed -E 's/#include "(.*)"/\1/')
done
exit $status
