#!/usr/bin/env python3
"""Writes legacy_values.xls, a legacy (BIFF8) workbook that the office file tests read:
booleans, a date and time with seconds, a time, a date, numbers and a text of digits. Run from
this folder with Debian's python3-xlwt: python3 make_legacy_xls.py."""

import datetime
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

wb = xlwt.Workbook()
ws = wb.add_sheet("Legacy")
ws.write(0, 0, True)
ws.write(0, 1, False)
ws.write(0, 2, 1)
ws.write(0, 3, 1234567.5)
ws.write(1, 0, datetime.datetime(2024, 3, 5, 13, 45, 30),
         xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss"))
ws.write(1, 1, datetime.time(7, 8, 9), xlwt.easyxf(num_format_str="hh:mm:ss"))
ws.write(1, 2, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str="yyyy-mm-dd"))
ws.write(1, 3, "007")
wb.save(os.path.join(HERE, "legacy_values.xls"))
