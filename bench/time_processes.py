#!/usr/bin/python3
"""Times whole tetrad processes of the batch mode (Release build, no display):

1. one notebook of the large shape (the 366 days of 2024, every one trading, cheap goods, about
   80,000 cells) saved as .xls, beside a bare C program (xlsxwriter_cells) writing the same
   cells with libxlsxwriter, in 21 pairs of runs one after the other; goal: tetrad within 0.6
   times the C program;
2. the default notebook (01.01-22.09, the text goods below, .xls) beside xlsxwriter_cells
   writing its cells as .xlsx, in 21 pairs; goal: tetrad within 1.5 times the C program;
3. `tetrad --version` beside a bare C program's start (bare_version), in 21 pairs; goal:
   within 2 times;
4. 100 default notebooks through --jobs, beside 100/N single runs on N processors;
   goal: within 1.3 times.

Each figure is the median of several runs, a ratio that of the pairs' ratios. The files go to
a temporary folder under TMPDIR: every save syncs its file and folder to the disk, and a hundred
saves at once wait on each other there far more than one does, so TMPDIR=/dev/shm measures the
program rather than the disk.
Usage: bench/time_processes.py [BUILD_DIR] (default build-release, built here with
scripts/build first)."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import xlrd

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release"))
ENV = dict(os.environ, LC_ALL="C.UTF-8")
ENV.pop("DISPLAY", None)


def build():
    subprocess.run([os.path.join(ROOT, "scripts", "build"), "-DTETRAD_TESTS=OFF"], check=True,
                   env=dict(ENV, BUILD_DIR=BUILD, BUILD_TYPE="Release"),
                   stdout=subprocess.DEVNULL)


def run_once(command, cwd):
    """The wall time of one run of a command that must succeed."""
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, env=ENV, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def seconds(command, cwd, runs):
    """The median wall time of `runs` runs of a command that must succeed."""
    return statistics.median(run_once(command, cwd) for _ in range(runs))


def paired(ours, theirs, cwd, pairs):
    """`pairs` runs of each command, one after the other, so that both see the same moments of
    the machine's load: the median time of each and the median of the ratios per pair."""
    times = [(run_once(ours, cwd), run_once(theirs, cwd)) for _ in range(pairs)]
    return (statistics.median(our for our, _ in times),
            statistics.median(their for _, their in times),
            statistics.median(our / their for our, their in times))


def write_goods(path, count, lowest, highest):
    with open(path, "w", encoding="utf-8") as goods:
        for i in range(count):
            price = lowest + (highest - lowest) * i / (count - 1)
            goods.write("Товар №%d|%s\n" % (i + 1, ("%.2f" % price).replace(".", ",")))


def dump_cells(book_path, cells_path):
    """Writes the cells of an .xls file for xlsxwriter_cells; returns their number."""
    book = xlrd.open_workbook(book_path)
    count = 0
    with open(cells_path, "w", encoding="utf-8") as out:
        for sheet in book.sheets():
            out.write("S\t%s\n" % sheet.name)
            for row in range(sheet.nrows):
                for col in range(sheet.ncols):
                    cell = sheet.cell(row, col)
                    if cell.ctype == xlrd.XL_CELL_EMPTY:
                        continue
                    kind = {xlrd.XL_CELL_TEXT: "T", xlrd.XL_CELL_DATE: "D"}.get(cell.ctype, "N")
                    out.write("%s\t%d\t%d\t%s\n" % (kind, row, col, cell.value))
                    count += 1
    return count


def main():
    build()
    tetrad = os.path.join(BUILD, "app", "tetrad")
    yardstick = os.path.join(BUILD, "bench", "xlsxwriter_cells")
    processors = os.cpu_count()
    with tempfile.TemporaryDirectory() as work:
        write_goods(os.path.join(work, "cheap.txt"), 1000, 0.5, 5)
        write_goods(os.path.join(work, "goods.txt"), 1000, 0.5, 500)

        large = [tetrad, "--notebook", "--goods", "cheap.txt", "--from", "01.01.2024", "--to",
                 "31.12.2024", "--sum", "258000", "--share", "1", "--seed", "4242", "--out",
                 "large.xls"]
        subprocess.run(large, cwd=work, env=ENV, check=True, stdout=subprocess.DEVNULL)
        cells = dump_cells(os.path.join(work, "large.xls"), os.path.join(work, "cells.tsv"))
        batch_large, bare_large, large_ratio = paired(
            large, [yardstick, "cells.tsv", "bare.xlsx"], work, 21)

        single = [tetrad, "--notebook", "--goods", "goods.txt", "--from", "01.01.2025", "--to",
                  "22.09.2025", "--sum", "20000", "--share", "0,6", "--seed", "1", "--out",
                  "single.xls"]
        subprocess.run(single, cwd=work, env=ENV, check=True, stdout=subprocess.DEVNULL)
        dump_cells(os.path.join(work, "single.xls"), os.path.join(work, "single.tsv"))
        batch_single, bare_single, single_ratio = paired(
            single, [yardstick, "single.tsv", "single.xlsx"], work, 21)
        version, bare_start, version_ratio = paired(
            [tetrad, "--version"], [os.path.join(BUILD, "bench", "bare_version")], work, 21)
        one = seconds(single, work, 15)
        with open(os.path.join(work, "jobs.csv"), "w", encoding="utf-8") as jobs:
            jobs.write("goods;from;to;sum;share;seed;out\n")
            for i in range(100):
                jobs.write("goods.txt;01.01.2025;22.09.2025;20000;0,6;%d;jobs/%03d.xls\n" % (i, i))
        os.mkdir(os.path.join(work, "jobs"))
        hundred = seconds([tetrad, "--notebook", "--jobs", "jobs.csv"], work, 5)

    print("large notebook: %d cells" % cells)
    print("  tetrad --notebook (.xls)       %8.1f ms" % (batch_large * 1000))
    print("  C + libxlsxwriter (.xlsx)      %8.1f ms" % (bare_large * 1000))
    print("  ratio %.2f, the median of 21 pairs (goal 0.6 or less)" % large_ratio)
    print("default notebook")
    print("  tetrad --notebook (.xls)       %8.1f ms" % (batch_single * 1000))
    print("  C + libxlsxwriter (.xlsx)      %8.1f ms" % (bare_single * 1000))
    print("  ratio %.2f, the median of 21 pairs (goal 1.5 or less)" % single_ratio)
    print("start")
    print("  tetrad --version               %8.1f ms" % (version * 1000))
    print("  bare C program                 %8.1f ms" % (bare_start * 1000))
    print("  ratio %.2f, the median of 21 pairs (goal 2 or less)" % version_ratio)
    print("100 default notebooks on %d processors" % processors)
    print("  one notebook                   %8.1f ms" % (one * 1000))
    print("  100 through --jobs             %8.1f ms" % (hundred * 1000))
    print("  100/N single runs              %8.1f ms" % (100 / processors * one * 1000))
    print("  ratio %.2f (goal 1.3 or less)" % (hundred / (100 / processors * one)))


if __name__ == "__main__":
    main()
