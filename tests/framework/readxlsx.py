#!/usr/bin/env python3
"""Prints a workbook as JSON for the export tests: per sheet its name, its
rows (trailing empty cells and rows dropped; an empty cell is null, a cell is
{"t": openpyxl's data type, "v": value, "f": number format, "b": bold}), the
widths of the columns that have one, the frozen cell and the autofilter's
range."""
import datetime
import json
import sys

import openpyxl


def plain(v):
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


def cell(c):
    if c.value is None:
        return None
    return {"t": c.data_type, "v": plain(c.value), "f": c.number_format, "b": bool(c.font and c.font.b)}


def sheet(ws):
    rows = [[cell(c) for c in row] for row in ws.iter_rows()]
    for r in rows:
        while r and r[-1] is None:
            r.pop()
    while rows and not rows[-1]:
        rows.pop()
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    return {"name": ws.title, "rows": rows, "widths": widths, "frozen": ws.freeze_panes,
            "autofilter": ws.auto_filter.ref}


wb = openpyxl.load_workbook(sys.argv[1])
json.dump({"sheets": [sheet(ws) for ws in wb.worksheets]}, sys.stdout, ensure_ascii=False)
