#!/usr/bin/env python3
"""Writes openpyxl_values.xlsx, a workbook as another program writes it, which the office file
tests read: strings (this openpyxl writes them inline, not shared), formulas saved without
their results, booleans, dates and
times, numbers. Run from this folder with Debian's python3-openpyxl: python3 make_openpyxl.py.
The workbook is also a seed of the fuzz target xlsx_read (copied to fuzz/corpus/xlsx_read/)."""

import datetime
import os
import shutil

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "..", "..", "..", "fuzz", "corpus", "xlsx_read")

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Values"
ws.append(["shared", "007", 1234567.5, 7, True, False])
ws.append(["=1+1", "=A1&\"x\"", datetime.datetime(2024, 3, 5, 13, 45, 30),
           datetime.date(2024, 3, 5), datetime.time(7, 8, 9), "line\r\nbreak"])
path = os.path.join(HERE, "openpyxl_values.xlsx")
wb.save(path)
shutil.copy(path, os.path.join(CORPUS, "openpyxl_values.xlsx"))
