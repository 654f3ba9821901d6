#!/usr/bin/env bash
# pdftexts.sh EST03_REPORT PLANT OUTDIR: writes the summary report of every
# break of PLANT as a PDF with EST03_REPORT, and its text (pdftotext -layout)
# as OUTDIR/qN.txt with the print date and time masked, so that the texts of
# two builds can be compared with `diff -r`. Break 11 runs on Tendal alone.
set -euo pipefail
if [[ $# -ne 3 ]]; then
    echo "usage: $0 EST03_REPORT PLANT OUTDIR" >&2
    exit 2
fi
report=$1 plant=$2 out=$3
mkdir -p "$out"
for quebra in $(seq 0 16); do
    tipos=()
    [[ $quebra == 11 ]] && tipos=(--tipos tendal)
    QT_QPA_PLATFORM=offscreen "$report" --db "$plant" --quebra "$quebra" "${tipos[@]}" \
        --out "$out/q$quebra.pdf" >/dev/null 2>&1
    pdftotext -layout "$out/q$quebra.pdf" - \
        | sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}(:[0-9]{2})?#<data-hora>#g' > "$out/q$quebra.txt"
done
