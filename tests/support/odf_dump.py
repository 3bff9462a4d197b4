"""Prints what odfpy reads from an .ods file, with its formats, as JSON for the tests.

Usage: odf_dump.py FILE
Cells are keyed "row,col" from 1, after repeated rows and columns are counted out; the style
names that tables give and no automatic style has are listed as "unknown-styles". A row's
height is under "heights" when it was set, under "fitted" when it fits the row's fonts.
"""
import json
import sys
import zipfile

from odf.namespaces import FONS, OFFICENS, STYLENS, TABLENS, TEXTNS
from odf.opendocument import load


def attribute(element, namespace, name):
    return element.attributes.get((namespace, name))


def text_of(element):
    parts = []
    for node in element.childNodes:
        if node.nodeType == node.TEXT_NODE:
            parts.append(node.data)
        elif node.qname == (TEXTNS, "s"):
            parts.append(" " * int(attribute(node, TEXTNS, "c") or 1))
        elif node.qname == (TEXTNS, "tab"):
            parts.append("\t")
        else:
            parts.append(text_of(node))
    return "".join(parts)


def styles_of(document):
    styles = {}
    for style in document.automaticstyles.childNodes:
        name = attribute(style, STYLENS, "name")
        properties = {"data": attribute(style, STYLENS, "data-style-name"),
                      "kind": style.qname[1]}
        for child in style.childNodes:
            for (namespace, key), value in child.attributes.items():
                properties[key] = value
            if style.qname[1] == "date-style" or style.qname[1] == "number-style":
                properties.setdefault("fields", []).append(
                    [child.qname[1], text_of(child),
                     attribute(child, "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
                               "style")])
        styles[name] = properties
    return styles


def table_of(table, styles):
    widths, heights, fitted, cells, titles = [], {}, {}, {}, []
    row_number = 0

    def rows_in(element, header):
        nonlocal row_number
        for node in element.childNodes:
            if node.qname == (TABLENS, "table-header-rows"):
                rows_in(node, True)
            elif node.qname == (TABLENS, "table-row"):
                repeat = int(attribute(node, TABLENS, "number-rows-repeated") or 1)
                for _ in range(repeat):
                    row_number += 1
                    if header:
                        titles.append(row_number)
                    style = styles.get(attribute(node, TABLENS, "style-name"))
                    if style and style.get("use-optimal-row-height") == "true":
                        fitted[str(row_number)] = style.get("row-height")
                    elif style:
                        heights[str(row_number)] = style.get("row-height")
                    cells_in(node, row_number)

    def cells_in(row, number):
        col = 0
        for node in row.childNodes:
            repeat = int(attribute(node, TABLENS, "number-columns-repeated") or 1)
            for _ in range(repeat):
                col += 1
                if node.qname == (TABLENS, "covered-table-cell"):
                    cells["%d,%d" % (number, col)] = {"covered": True}
                    continue
                kind = attribute(node, OFFICENS, "value-type")
                style = attribute(node, TABLENS, "style-name")
                if not kind and not style:
                    continue
                entry = {"type": kind, "style": styles.get(style, {}),
                         "text": "\n".join(text_of(p) for p in node.childNodes)}
                for key in ("value", "date-value", "boolean-value"):
                    if attribute(node, OFFICENS, key) is not None:
                        entry[key] = attribute(node, OFFICENS, key)
                spans = [attribute(node, TABLENS, "number-rows-spanned"),
                         attribute(node, TABLENS, "number-columns-spanned")]
                if spans[0] or spans[1]:
                    entry["spans"] = [int(spans[0] or 1), int(spans[1] or 1)]
                data = entry["style"].get("data")
                if data:
                    entry["data"] = styles.get(data)
                cells["%d,%d" % (number, col)] = entry

    for node in table.childNodes:
        if node.qname == (TABLENS, "table-column"):
            repeat = int(attribute(node, TABLENS, "number-columns-repeated") or 1)
            style = styles.get(attribute(node, TABLENS, "style-name"), {})
            widths.extend([style.get("column-width")] * repeat)
    rows_in(table, False)
    return {"name": attribute(table, TABLENS, "name"), "widths": widths, "heights": heights,
            "fitted": fitted,
            "titles": titles, "cells": cells}


def unknown_styles(element, styles):
    """The style names that the tables' columns, rows and cells give and no style has."""
    unknown = set()
    for node in element.childNodes:
        if node.nodeType != node.ELEMENT_NODE:
            continue
        name = attribute(node, TABLENS, "style-name")
        if name is not None and name not in styles:
            unknown.add(name)
        unknown |= unknown_styles(node, styles)
    return unknown


def main():
    with zipfile.ZipFile(sys.argv[1]) as package:
        first = package.infolist()[0]
        mimetype = [first.filename, first.compress_type, package.read(first).decode()]
    document = load(sys.argv[1])
    styles = styles_of(document)
    tables = document.spreadsheet.getElementsByType(
        __import__("odf.table", fromlist=["Table"]).Table)
    json.dump({"mimetype": mimetype, "sheets": [table_of(t, styles) for t in tables],
               "unknown-styles": sorted(unknown_styles(document.spreadsheet, styles))},
              sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
