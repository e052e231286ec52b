#!/usr/bin/env python3
"""Reads a file the grid wrote with a reader that is not ours and prints its cell texts as JSON
rows of strings: python3 read_back.py FORMAT FILE [DELIMITER].

FORMAT: csv (Python's csv module), xml (lxml; the grid's "$amp;" and "$#<n>;" forms and its
two double quotes of an empty cell are decoded as the format defines them), html (lxml's HTML parser), xhtml (lxml's XML parser,
which refuses a page that is not well-formed), xlsx (openpyxl). In pages a line break element
reads as CR, a cell holding only a no-break space as empty, and a spanned cell leaves empty
cells where the span covers."""

import json
import re
import sys


def read_csv(path, delimiter):
    import csv
    import io
    raw = open(path, "rb").read()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = raw.decode("utf-16")
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


def decode_dollar(t):
    def one(m):
        if m.group(0) == "$amp;":
            return "&"
        return chr(int(m.group(1)))
    return re.sub(r"\$amp;|\$#([0-9]{1,7});", one, t)


def read_xml(path):
    from lxml import etree
    root = etree.parse(path).getroot()
    # With the grid's QuoteEmptyCells an empty cell is written as two double quotes.
    return [["" if f.text == '""' else decode_dollar(f.text or "") for f in rec] for rec in root]


def cell_text(td, br):
    parts = [td.text or ""]
    for child in td:
        if child.tag == br:
            parts.append("\r")
        else:
            parts.append(cell_text(child, br))
        parts.append(child.tail or "")
    return "".join(parts)


def read_table(rows, td_tag, br):
    out = []
    pending = {}  # column -> rows still covered by a row span
    for tr in rows:
        row = []
        cells = [td for td in tr if td.tag == td_tag]
        while cells or pending.get(len(row), 0) > 0:
            if pending.get(len(row), 0) > 0:
                pending[len(row)] -= 1
                row.append("")
                continue
            td = cells.pop(0)
            text = cell_text(td, br)
            row.append("" if text == "\u00a0" else text)
            span = int(td.get("colspan") or td.get("COLSPAN") or 1)
            down = int(td.get("rowspan") or td.get("ROWSPAN") or 1)
            for k in range(len(row) - 1, len(row) - 1 + span):
                if down > 1:
                    pending[k] = down - 1
            row.extend([""] * (span - 1))
        out.append(row)
    return out


def read_html(path):
    from lxml import html
    doc = html.parse(path)
    return read_table(doc.getroot().iter("tr"), "td", "br")


def read_xhtml(path):
    from lxml import etree
    ns = "{http://www.w3.org/1999/xhtml}"
    doc = etree.parse(path)
    return read_table(doc.getroot().iter(ns + "tr"), ns + "td", ns + "br")


def value_text(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "True" if v else "False"
    if isinstance(v, float) and v.is_integer() and abs(v) < 1e15:
        return str(int(v))
    return str(v)


def read_xlsx(path):
    import openpyxl
    ws = openpyxl.load_workbook(path).active
    return [[value_text(v) for v in row] for row in ws.iter_rows(values_only=True)]


def main():
    fmt, path = sys.argv[1], sys.argv[2]
    readers = {
        "csv": lambda: read_csv(path, sys.argv[3] if len(sys.argv) > 3 else ","),
        "xml": lambda: read_xml(path),
        "html": lambda: read_html(path),
        "xhtml": lambda: read_xhtml(path),
        "xlsx": lambda: read_xlsx(path),
    }
    json.dump(readers[fmt](), sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
