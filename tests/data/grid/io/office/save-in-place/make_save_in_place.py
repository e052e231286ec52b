#!/usr/bin/python3
"""Writes the workbooks of this folder, into which the tests save a grid's range in place
(tests/grid/io/office/XlsxSaveInPlaceTest.cpp). Two contents, each written by the programs
that make such files:

- plain: three sheets of values only (One: A1 "a1", C3 3, E10 "e10"; Two: A1:B3 each cell
  holding its address; Three: B2 "x", C2 1.5).
- rich: sheet Data (A1 "Name" and B1 "Value" bold, A2:A4 x y z, B2:B4 1 4 9, B5 =SUM(B2:B4),
  D1:E1 merged holding "Merged" on a fill, G3 2024-03-05 as yyyy-mm-dd, H8 "far", column A
  wide, a bar chart of B2:B4) and sheet Notes (A1 "note", B2 0.25 as a percentage), and the
  defined name Values = Data!$B$2:$B$4.

python3-openpyxl writes both (openpyxl_<content>.xlsx) and python3-xlsxwriter the rich one
(xlsxwriter_rich.xlsx); LibreOffice headless (soffice --headless --convert-to xlsx) converts
openpyxl's files (libreoffice_<content>.xlsx), gnumeric (ssconvert) openpyxl's plain one and
xlsxwriter's rich one, whose chart it reads (it drops openpyxl's) (gnumeric_<content>.xlsx). Made on Debian 12 with openpyxl 3.0.9, LibreOffice 7.4, gnumeric
1.12.55 and xlsxwriter 3.0.2:

    apt-get install --no-install-recommends libreoffice-calc-nogui gnumeric python3-xlsxwriter
    /usr/bin/python3 make_save_in_place.py

- kinds: sheet Kinds holding one value of each kind a cell shows (A1 1.5, B1 2024-03-05 as
  yyyy-mm-dd, C1 13:45:30 as hh:mm:ss, D1 2024-03-05 13:45:30 as yyyy-mm-dd hh:mm:ss, E1 TRUE,
  F1 FALSE, G1 "text", H1 0.25 as a percentage, and the formulas A2 =B1+1 as yyyy-mm-dd, B2 =E1,
  C2 =A1>1), written by openpyxl and xlsxwriter, converted by LibreOffice (openpyxl's) and
  gnumeric (xlsxwriter's): <program>_kinds.xlsx. `make_save_in_place.py kinds` writes these
  four alone, leaving the other files as they are.

- texts: sheet Texts whose column A holds texts that read as other kinds (A1 "True", A2
  "12.5", A3 "5 Mar 2024", A4 "13:45:30") beside the number B1 1.5, written and converted as
  kinds is: <program>_texts.xlsx. `make_save_in_place.py texts` writes these four alone.

The tests need none of these programs. Two of the files are also seeds of the fuzz target
xlsx_save (copied to fuzz/corpus/xlsx_save/)."""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl
import openpyxl.chart
import openpyxl.styles
import openpyxl.workbook.defined_name
import xlsxwriter

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "..", "..", "..", "..", "fuzz", "corpus", "xlsx_save")
WORK = tempfile.mkdtemp(prefix="save-in-place-")


def plain_openpyxl(path):
    wb = openpyxl.Workbook()
    one = wb.active
    one.title = "One"
    one["A1"] = "a1"
    one["C3"] = 3
    one["E10"] = "e10"
    two = wb.create_sheet("Two")
    for row in range(1, 4):
        for col in "AB":
            two[f"{col}{row}"] = f"{col}{row}"
    three = wb.create_sheet("Three")
    three["B2"] = "x"
    three["C2"] = 1.5
    wb.save(path)


def rich_openpyxl(path):
    wb = openpyxl.Workbook()
    data = wb.active
    data.title = "Data"
    bold = openpyxl.styles.Font(bold=True)
    data["A1"] = "Name"
    data["B1"] = "Value"
    data["A1"].font = bold
    data["B1"].font = bold
    for row, (name, value) in enumerate((("x", 1), ("y", 4), ("z", 9)), start=2):
        data[f"A{row}"] = name
        data[f"B{row}"] = value
    data["B5"] = "=SUM(B2:B4)"
    data["D1"] = "Merged"
    data["D1"].fill = openpyxl.styles.PatternFill("solid", fgColor="FFFF00")
    data.merge_cells("D1:E1")
    data["G3"] = datetime.date(2024, 3, 5)
    data["G3"].number_format = "yyyy-mm-dd"
    data["H8"] = "far"
    data.column_dimensions["A"].width = 20
    chart = openpyxl.chart.BarChart()
    chart.add_data(openpyxl.chart.Reference(data, min_col=2, min_row=2, max_row=4))
    data.add_chart(chart, "D12")
    notes = wb.create_sheet("Notes")
    notes["A1"] = "note"
    notes["B2"] = 0.25
    notes["B2"].number_format = "0%"
    wb.defined_names.append(
        openpyxl.workbook.defined_name.DefinedName("Values", attr_text="Data!$B$2:$B$4"))
    wb.save(path)


def rich_xlsxwriter(path):
    wb = xlsxwriter.Workbook(path)
    data = wb.add_worksheet("Data")
    bold = wb.add_format({"bold": True})
    data.write("A1", "Name", bold)
    data.write("B1", "Value", bold)
    for row, (name, value) in enumerate((("x", 1), ("y", 4), ("z", 9)), start=1):
        data.write(row, 0, name)
        data.write(row, 1, value)
    data.write_formula("B5", "=SUM(B2:B4)", None, 14)
    data.merge_range("D1:E1", "Merged", wb.add_format({"bg_color": "#FFFF00"}))
    data.write_datetime("G3", datetime.datetime(2024, 3, 5), wb.add_format({"num_format": "yyyy-mm-dd"}))
    data.write("H8", "far")
    data.set_column("A:A", 20)
    chart = wb.add_chart({"type": "column"})
    chart.add_series({"values": "=Data!$B$2:$B$4"})
    data.insert_chart("D12", chart)
    notes = wb.add_worksheet("Notes")
    notes.write("A1", "note")
    notes.write("B2", 0.25, wb.add_format({"num_format": "0%"}))
    wb.define_name("Values", "=Data!$B$2:$B$4")
    wb.close()


KINDS = (("A1", 1.5, None), ("B1", datetime.date(2024, 3, 5), "yyyy-mm-dd"),
         ("C1", datetime.time(13, 45, 30), "hh:mm:ss"),
         ("D1", datetime.datetime(2024, 3, 5, 13, 45, 30), "yyyy-mm-dd hh:mm:ss"),
         ("E1", True, None), ("F1", False, None), ("G1", "text", None), ("H1", 0.25, "0%"),
         ("A2", "=B1+1", "yyyy-mm-dd"), ("B2", "=E1", None), ("C2", "=A1>1", None))


def kinds_openpyxl(path):
    wb = openpyxl.Workbook()
    sheet = wb.active
    sheet.title = "Kinds"
    for cell, value, number_format in KINDS:
        sheet[cell] = value
        if number_format:
            sheet[cell].number_format = number_format
    wb.save(path)


def kinds_xlsxwriter(path):
    wb = xlsxwriter.Workbook(path)
    sheet = wb.add_worksheet("Kinds")
    for cell, value, number_format in KINDS:
        style = wb.add_format({"num_format": number_format}) if number_format else None
        if isinstance(value, (datetime.date, datetime.time)):
            sheet.write_datetime(cell, value, style)
        elif isinstance(value, str) and value.startswith("="):
            sheet.write_formula(cell, value, style)
        else:
            sheet.write(cell, value, style)
    wb.close()


TEXTS = (("A1", "True"), ("A2", "12.5"), ("A3", "5 Mar 2024"), ("A4", "13:45:30"), ("B1", 1.5))


def texts_openpyxl(path):
    wb = openpyxl.Workbook()
    sheet = wb.active
    sheet.title = "Texts"
    for cell, value in TEXTS:
        sheet[cell] = value
    wb.save(path)


def texts_xlsxwriter(path):
    wb = xlsxwriter.Workbook(path)
    sheet = wb.add_worksheet("Texts")
    for cell, value in TEXTS:
        if isinstance(value, str):
            sheet.write_string(cell, value)
        else:
            sheet.write_number(cell, value)
    wb.close()


def convert(source, gnumeric_source, stem):
    env = dict(os.environ, HOME=WORK)
    subprocess.run(["soffice", "-env:UserInstallation=file://" + WORK + "/profile", "--headless",
                    "--convert-to", "xlsx", "--outdir", os.path.join(WORK, "lo"), source],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.copy(os.path.join(WORK, "lo", os.path.basename(source)),
                os.path.join(HERE, f"libreoffice_{stem}.xlsx"))
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:xlsx", gnumeric_source,
                    os.path.join(HERE, f"gnumeric_{stem}.xlsx")],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if sys.argv[1:] == ["texts"]:
    texts_xlsxwriter(os.path.join(HERE, "xlsxwriter_texts.xlsx"))
    texts_openpyxl(os.path.join(HERE, "openpyxl_texts.xlsx"))
    convert(os.path.join(HERE, "openpyxl_texts.xlsx"), os.path.join(HERE, "xlsxwriter_texts.xlsx"),
            "texts")
    shutil.rmtree(WORK)
    sys.exit(0)

if sys.argv[1:] == ["kinds"]:
    kinds_xlsxwriter(os.path.join(HERE, "xlsxwriter_kinds.xlsx"))
    kinds_openpyxl(os.path.join(HERE, "openpyxl_kinds.xlsx"))
    convert(os.path.join(HERE, "openpyxl_kinds.xlsx"), os.path.join(HERE, "xlsxwriter_kinds.xlsx"),
            "kinds")
    shutil.rmtree(WORK)
    sys.exit(0)

rich_xlsxwriter(os.path.join(HERE, "xlsxwriter_rich.xlsx"))
for stem, make, gnumeric_source in (("plain", plain_openpyxl, "openpyxl_plain.xlsx"),
                                    ("rich", rich_openpyxl, "xlsxwriter_rich.xlsx")):
    path = os.path.join(HERE, f"openpyxl_{stem}.xlsx")
    make(path)
    convert(path, os.path.join(HERE, gnumeric_source), stem)
os.makedirs(CORPUS, exist_ok=True)
for name in ("libreoffice_rich.xlsx", "gnumeric_rich.xlsx"):
    shutil.copy(os.path.join(HERE, name), os.path.join(CORPUS, name))
shutil.rmtree(WORK)
