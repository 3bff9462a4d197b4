"""Prints what xlrd reads from an .xls file, with its formats, as JSON for the tests.

Usage: xlrd_dump.py FILE [--values]
With --values each cell is only its type and value, for large files.
"""
import json
import sys

import xlrd


def font_of(book, xf):
    font = book.font_list[xf.font_index]
    return {"name": font.name, "height": font.height, "bold": bool(font.bold),
            "weight": font.weight}


def fill_of(book, xf):
    background = xf.background
    if background.fill_pattern == 0:
        return None
    return list(book.colour_map.get(background.pattern_colour_index) or [])


def cell_of(book, cell):
    xf = book.xf_list[cell.xf_index]
    border = xf.border
    entry = {
        "type": cell.ctype,
        "value": cell.value,
        "font": font_of(book, xf),
        "fill": fill_of(book, xf),
        "halign": xf.alignment.hor_align,
        "valign": xf.alignment.vert_align,
        "borders": [border.left_line_style, border.right_line_style,
                    border.top_line_style, border.bottom_line_style],
        "format": book.format_map[xf.format_key].format_str,
    }
    if cell.ctype == xlrd.XL_CELL_DATE:
        entry["date"] = list(xlrd.xldate_as_tuple(cell.value, book.datemode))
    return entry


def sheet_of(book, sheet, values_only):
    cells = {}
    for row in range(sheet.nrows):
        for col in range(sheet.row_len(row)):
            cell = sheet.cell(row, col)
            key = "%d,%d" % (row, col)
            if values_only:
                if cell.ctype != xlrd.XL_CELL_EMPTY:
                    cells[key] = [cell.ctype, cell.value]
            elif cell.ctype != xlrd.XL_CELL_EMPTY or cell.xf_index != 15:
                cells[key] = cell_of(book, cell)
    return {
        "name": sheet.name,
        "rows": sheet.nrows,
        "cols": sheet.ncols,
        "merged": [list(r) for r in sheet.merged_cells],
        "widths": {str(c): info.width for c, info in sheet.colinfo_map.items()},
        "heights": {str(r): info.height for r, info in sheet.rowinfo_map.items()
                    if info.height_mismatch},
        "cells": cells,
    }


def main():
    values_only = "--values" in sys.argv[2:]
    # xlrd writes its warnings to standard output unless told otherwise.
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True, ragged_rows=True,
                              logfile=sys.stderr)
    result = {
        "biff": book.biff_version,
        "codepage": book.codepage,
        "xfs": len(book.xf_list),
        "sheets": [sheet_of(book, book.sheet_by_index(i), values_only) for i in range(book.nsheets)],
    }
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
