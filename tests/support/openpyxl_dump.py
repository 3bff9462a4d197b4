"""Prints what openpyxl reads from an .xlsx file, with its formats, as JSON for the tests.

Usage: openpyxl_dump.py FILE
"""
import datetime
import json
import sys

import openpyxl


def value_of(value):
    if isinstance(value, datetime.datetime):
        return ["date", value.isoformat()]
    if isinstance(value, bool):
        return ["bool", value]
    if isinstance(value, (int, float)):
        return ["number", value]
    return ["text", value]


def cell_of(cell):
    side = cell.border
    fill = cell.fill
    return {
        "value": value_of(cell.value) if cell.value is not None else None,
        "font": [cell.font.name, cell.font.sz, bool(cell.font.b)],
        "fill": fill.fgColor.rgb if fill.fill_type == "solid" else None,
        "halign": cell.alignment.horizontal,
        "valign": cell.alignment.vertical,
        "borders": [side.left.style, side.right.style, side.top.style, side.bottom.style],
        "format": cell.number_format,
    }


def sheet_of(sheet):
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None or cell.has_style:
                cells[cell.coordinate] = cell_of(cell)
    return {
        "name": sheet.title,
        "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
        "widths": {k: d.width for k, d in sheet.column_dimensions.items() if d.customWidth},
        "heights": {str(k): d.height for k, d in sheet.row_dimensions.items()
                    if d.height is not None},
        "default_height": sheet.sheet_format.defaultRowHeight,
        "titles": sheet.print_title_rows,
        "paper": sheet.page_setup.paperSize,
        "fit": [bool(sheet.sheet_properties.pageSetUpPr.fitToPage),
                sheet.page_setup.fitToWidth, sheet.page_setup.fitToHeight],
        "footer": sheet.oddFooter.center.text,
        "cells": cells,
    }


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    json.dump({"sheets": [sheet_of(s) for s in book.worksheets]}, sys.stdout,
              ensure_ascii=False)


if __name__ == "__main__":
    main()
