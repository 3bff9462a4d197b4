"""Prints the rows Python's csv module reads from a .csv file the program wrote, as JSON.

Usage: csv_dump.py FILE
The file must start with a UTF-8 byte order mark and separate its fields by ";".
"""
import csv
import json
import sys


def main():
    with open(sys.argv[1], newline="", encoding="utf-8") as data:
        if data.read(1) != "\ufeff":
            sys.exit("no byte order mark")
        rows = list(csv.reader(data, delimiter=";", strict=True))
    json.dump({"rows": rows}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
