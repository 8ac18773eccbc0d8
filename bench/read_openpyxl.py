#!/usr/bin/python3
"""Times openpyxl reading a workbook as the spreadsheet-column variables read one: open it read-only, list
the sheets, take the first 500 rows of 20 columns of the first sheet. Prints the seconds and the number of
characters taken, so that the benchmark can time the reading alone, without the interpreter's start.

Usage: read_openpyxl.py WORKBOOK
"""

import sys
import time

import openpyxl

start = time.perf_counter()
workbook = openpyxl.load_workbook(sys.argv[1], read_only=True)
names = workbook.sheetnames
characters = 0
for row in workbook[names[0]].iter_rows(min_row=1, max_row=500, max_col=20, values_only=True):
    for cell in row:
        if cell is not None:
            characters += len(str(cell))
elapsed = time.perf_counter() - start
workbook.close()
print(elapsed, characters)
