"""Prints the print title rows xlrd finds in an .xls file, per sheet, as JSON for the tests.

Usage: xlrd_titles.py FILE
Each sheet that has them maps to [first row, last row, first column, last column] from 0, the
last ones past the end as xlrd gives them.
"""
import json
import sys

import xlrd


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    titles = {}
    for name in book.name_obj_list:
        if name.builtin and name.name == "Print_Titles":
            area = name.result.value[0]
            titles[book.sheet_by_index(name.scope).name] = [
                area.coords[2], area.coords[3], area.coords[4], area.coords[5]]
    json.dump({"titles": titles}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
