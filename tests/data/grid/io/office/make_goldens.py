#!/usr/bin/env python3
"""Writes the hand-made workbooks and documents the office file tests read, from the XML below.

Run from this folder: python3 make_goldens.py. The workbooks are also the seeds of the
fuzz target xlsx_read (copied to fuzz/corpus/xlsx_read/)."""

import os
import shutil
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "..", "..", "..", "fuzz", "corpus", "xlsx_read")

NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' \
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""


def workbook(names, active=0):
    sheets = "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (n, i + 1, i + 1)
                     for i, n in enumerate(names))
    return ('<?xml version="1.0" encoding="UTF-8"?><workbook %s><bookViews>'
            '<workbookView activeTab="%d"/></bookViews><sheets>%s</sheets></workbook>'
            % (NS, active, sheets))


def workbook_rels(count):
    rels = "".join('<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/'
                   'officeDocument/2006/relationships/worksheet" Target="worksheets/sheet%d.xml"/>'
                   % (i + 1, i + 1) for i in range(count))
    return ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships">%s</Relationships>' % rels)


def sheet(body, dimension=None):
    dim = '<dimension ref="%s"/>' % dimension if dimension else ""
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet %s>%s<sheetData>%s</sheetData>'
            '</worksheet>' % (NS, dim, body))


STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy&quot; day&quot;"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="22"/><xf numFmtId="164"/></cellXfs>
</styleSheet>"""

SHARED = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>shared</t></si>
<si><r><rPr><b/></rPr><t xml:space="preserve">rich </t></r><r><t>runs</t></r><rPh><t>phonetic</t></rPh></si>
</sst>"""


class Zip(zipfile.ZipFile):
    """Entries dated 1980-01-01, so that running the script again gives the same bytes."""

    def writestr(self, name, data):
        info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        super().writestr(info, data)


def write(name, sheets, active=0, extra=None, shared=SHARED, styles=STYLES):
    path = os.path.join(HERE, name)
    with Zip(path, "w") as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", workbook([n for n, _ in sheets], active))
        z.writestr("xl/_rels/workbook.xml.rels", workbook_rels(len(sheets)))
        if styles:
            z.writestr("xl/styles.xml", styles)
        if shared:
            z.writestr("xl/sharedStrings.xml", shared)
        for i, (_, xml) in enumerate(sheets):
            z.writestr("xl/worksheets/sheet%d.xml" % (i + 1), xml)
        for part, data in (extra or {}).items():
            z.writestr(part, data)
    shutil.copy(path, os.path.join(CORPUS, name))


os.makedirs(CORPUS, exist_ok=True)

# Values of every kind in B2:D4 of the second (active) sheet: row 2 texts, row 3 boolean,
# error and number, row 4 dates; C4 is an empty styled cell.
write("values.xlsx", [
    ("First", sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>first sheet</t></is></c></row>')),
    ("Data", sheet(
        '<row r="2"><c r="B2" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c>'
        '<c r="D2" t="inlineStr"><is><t>in</t><r><t>line</t></r></is></c></row>'
        '<row r="3"><c r="B3" t="b"><v>1</v></c><c r="C3" t="e"><v>#DIV/0!</v></c>'
        '<c r="D3"><v>-1234.5</v></c></row>'
        '<row r="4"><c r="B4" s="1"><v>45292</v></c><c r="C4" s="1"/>'
        '<c r="D4" s="2"><v>45292.75</v></c></row>', "B2:D4")),
], active=1)

# A used range of one cell.
write("one_cell.xlsx", [("Only", sheet('<row r="3"><c r="C3"><v>42</v></c></row>', "C3"))])

# Cells without references, a formula's cached text, a custom date format and a number that
# needs its fraction.
write("implicit_refs.xlsx", [("S", sheet(
    '<row><c><v>1</v></c><c t="str"><f>A1&amp;"x"</f><v>1x</v></c></row>'
    '<row><c s="3"><v>1</v></c><c><v>0.1</v></c><c><v>1E+20</v></c></row>'))])

# A declared range of the whole sheet over three cells.
write("huge_dimension.xlsx", [("S", sheet(
    '<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="B2"><v>2</v></c></row>'
    '<row r="3"><c r="C3"><v>3</v></c></row>', "A1:XFD1048576"))])

# A shared string index past the table.
write("bad_shared_index.xlsx", [("S", sheet('<row r="1"><c r="A1" t="s"><v>7</v></c></row>'))])

# A formula and no styles: its cached value reads, but a rewrite would lose the formula.
write("formula.xlsx", [("S", sheet(
    '<row r="1"><c r="A1"><v>2</v></c><c r="B1"><f>A1*2</f><v>4</v></c></row>'))],
    styles=None, shared=None)
