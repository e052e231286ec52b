#!/usr/bin/python3
"""Writes the workbooks of this folder with the programs that make such files: gnumeric's
ssconvert (BIFF8, BIFF7 and .xlsx exporters), LibreOffice headless (.xls and .xlsx) and Debian's
python3-xlwt (.xls). Each content is written once as a source the program reads (gnumeric XML,
flat OpenDocument, xlwt calls) and then exported; README.md lists the commands. Run from any
folder: /usr/bin/python3 make_producers.py (needs gnumeric, libreoffice-calc-nogui and
python3-xlwt; the tests only read the files)."""

import datetime
import os
import shutil
import subprocess
import tempfile
import zipfile

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
WORK = tempfile.mkdtemp(prefix="producers-")


def column_letters(col):
    s = ""
    while col > 0:
        col, r = divmod(col - 1, 26)
        s = chr(65 + r) + s
    return s


# --- gnumeric ---------------------------------------------------------------------------

def gnumeric_sheet(name, cells, styles="", objects=""):
    """cells: (row, column, value type, value); a type of None makes v a formula."""
    body = "".join(
        f'<gnm:Cell Row="{r}" Col="{c}"{"" if t is None else f" ValueType={chr(34)}{t}{chr(34)}"}>'
        f"{v}</gnm:Cell>" for r, c, t, v in cells)
    return (f"<gnm:Sheet><gnm:Name>{name}</gnm:Name><gnm:Styles>{styles}</gnm:Styles>"
            f"<gnm:Cells>{body}</gnm:Cells>{objects}</gnm:Sheet>")


def gnumeric_book(path, sheets, selected=0, index=None):
    names = index or "".join(f"<gnm:SheetName>{n}</gnm:SheetName>" for n, _ in sheets)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
                f"<gnm:SheetNameIndex>{names}</gnm:SheetNameIndex>"
                f'<gnm:Sheets>{"".join(s for _, s in sheets)}</gnm:Sheets>'
                f'<gnm:UIData SelectedTab="{selected}"/></gnm:Workbook>\n')


def style(col, row, fmt):
    return (f'<gnm:StyleRegion startCol="{col}" startRow="{row}" endCol="{col}" '
            f'endRow="{row}"><gnm:Style Format="{fmt}"/></gnm:StyleRegion>')


def addresses(first_col, first_row, last_col, last_row):
    """Cells holding their own address as text, 0-based bounds."""
    return [(r, c, 60, f"{column_letters(c + 1)}{r + 1}")
            for r in range(first_row, last_row + 1) for c in range(first_col, last_col + 1)]


def ssconvert(source, stem, biff7=True, recalc=False):
    for target, exporter in ((f"{stem}.xls", "Gnumeric_Excel:excel_biff8"),
                             (f"{stem}_biff7.xls", "Gnumeric_Excel:excel_biff7"),
                             (f"{stem}.xlsx", "Gnumeric_Excel:xlsx")):
        if target.endswith("_biff7.xls") and not biff7:
            continue
        subprocess.run(["ssconvert"] + (["--recalc"] if recalc else [])
                       + ["-T", exporter, source, os.path.join(HERE, target)],
                       check=True, stderr=subprocess.DEVNULL)


def gnumeric():
    g = os.path.join(WORK, "src.gnumeric")
    # 2010-10-10 10:10:10 in a date-only format; 13:45:30.7 alone and on 5 March 2024.
    gnumeric_book(g, [("Dates", gnumeric_sheet(
        "Dates",
        [(0, 0, 40, "40461.423726851852"), (0, 1, 40, "0.57327199074074074"),
         (0, 2, 40, "45356.573271990741")],
        style(0, 0, "yyyy-mm-dd") + style(1, 0, "hh:mm:ss") + style(2, 0, "yyyy-mm-dd hh:mm:ss")))])
    ssconvert(g, "gnumeric_dates")
    # Two sheets, the second one shown.
    gnumeric_book(g, [("First", gnumeric_sheet("First", [(0, 0, 60, "first")])),
                      ("Second", gnumeric_sheet("Second", [(0, 0, 60, "second")]))], selected=1)
    ssconvert(g, "gnumeric_active")
    gnumeric_book(g, [("Block", gnumeric_sheet("Block", addresses(1, 1, 3, 3)))])
    ssconvert(g, "gnumeric_block")
    # IQ65530:IV65536, the sheet's far corner of a legacy workbook; BIFF7 sheets end at row
    # 16,384, where the exporter drops the cells beyond.
    gnumeric_book(g, [("Far", gnumeric_sheet("Far", addresses(250, 65529, 255, 65535)))])
    ssconvert(g, "gnumeric_far", biff7=False)
    # 10,000 characters: BIFF7 writes them as a LABEL and CONTINUE records.
    text = "".join(f"{i:04d};" for i in range(2000))
    gnumeric_book(g, [("Long", gnumeric_sheet("Long", [(0, 0, 60, text), (0, 1, 60, "after")]))])
    ssconvert(g, "gnumeric_long_text")
    # A formula whose text result has 10,000 characters: BIFF8 writes it as a STRING record
    # and a CONTINUE record that goes on without the byte giving the characters' width.
    gnumeric_book(g, [("Formula", gnumeric_sheet(
        "Formula", [(0, 0, None, '=REPT("0123456789",1000)'), (0, 1, 60, "after")]))])
    ssconvert(g, "gnumeric_long_formula_text", recalc=True)
    # A chart sheet first, shown; the worksheet after it holds the chart's data.
    graph = ('<gnm:Objects><gnm:SheetObjectGraph ObjectBound="A1:J20" ObjectOffset="0 0 0 0" '
             'ObjectAnchorType="16 16 16 16" Direction="17">'
             '<GogObject name="Graph" type="GogGraph">'
             '<GogObject name="Chart" role="Chart" type="GogChart">'
             '<GogObject name="Plot" role="Plot" type="GogBarColPlot">'
             '<property name="horizontal">false</property>'
             '<GogObject name="Series1" role="Series" type="GogSeries"><data>'
             '<dimension id="1" type="GnmGODataVector">Data!$B$1:$B$3</dimension>'
             '</data></GogObject></GogObject></GogObject></GogObject>'
             '</gnm:SheetObjectGraph></gnm:Objects>')
    data = [(0, 0, 60, "x"), (0, 1, 40, "1"), (1, 0, 60, "y"), (1, 1, 40, "4"),
            (2, 0, 60, "z"), (2, 1, 40, "9")]
    gnumeric_book(g, [("Chart0", gnumeric_sheet("Chart0", [], objects=graph)),
                      ("Data", gnumeric_sheet("Data", data))],
                  index='<gnm:SheetName gnm:SheetType="object">Chart0</gnm:SheetName>'
                        "<gnm:SheetName>Data</gnm:SheetName>")
    for target, exporter in (("gnumeric_chart_first.xls", "Gnumeric_Excel:excel_biff8"),
                             ("gnumeric_chart_first_biff7.xls", "Gnumeric_Excel:excel_biff7")):
        subprocess.run(["ssconvert", "-T", exporter, g, os.path.join(HERE, target)],
                       check=True, stderr=subprocess.DEVNULL)


# --- the chart sheet as .xlsx --------------------------------------------------------------
# gnumeric's .xlsx exporter writes a chart sheet as a worksheet holding a drawing, and
# LibreOffice has no chart sheets, so this one is written here, part by part.

def chart_first_xlsx():
    ns = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
          'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    pkg = "http://schemas.openxmlformats.org/package/2006/"
    ct = "application/vnd.openxmlformats-officedocument."
    rows = "".join(
        f'<row r="{i + 1}"><c r="A{i + 1}" t="inlineStr"><is><t>{t}</t></is></c>'
        f'<c r="B{i + 1}"><v>{v}</v></c></row>' for i, (t, v) in enumerate(
            (("x", 1), ("y", 4), ("z", 9))))
    parts = {
        "[Content_Types].xml":
            f'<Types xmlns="{pkg}content-types">'
            f'<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            f'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            f'<Override PartName="/xl/workbook.xml" ContentType="{ct}spreadsheetml.sheet.main+xml"/>'
            f'<Override PartName="/xl/worksheets/sheet1.xml" '
            f'ContentType="{ct}spreadsheetml.worksheet+xml"/>'
            f'<Override PartName="/xl/chartsheets/sheet1.xml" '
            f'ContentType="{ct}spreadsheetml.chartsheet+xml"/>'
            f'<Override PartName="/xl/drawings/drawing1.xml" ContentType="{ct}drawing+xml"/>'
            f'<Override PartName="/xl/charts/chart1.xml" '
            f'ContentType="{ct}drawingml.chart+xml"/></Types>',
        "_rels/.rels":
            f'<Relationships xmlns="{pkg}relationships"><Relationship Id="rId1" '
            f'Type="{rel}officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            f'<workbook {ns}><bookViews><workbookView activeTab="0"/></bookViews><sheets>'
            '<sheet name="Chart0" sheetId="1" r:id="rId1"/>'
            '<sheet name="Data" sheetId="2" r:id="rId2"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            f'<Relationships xmlns="{pkg}relationships">'
            f'<Relationship Id="rId1" Type="{rel}chartsheet" Target="chartsheets/sheet1.xml"/>'
            f'<Relationship Id="rId2" Type="{rel}worksheet" Target="worksheets/sheet1.xml"/>'
            "</Relationships>",
        "xl/worksheets/sheet1.xml":
            f'<worksheet {ns}><dimension ref="A1:B3"/><sheetData>{rows}</sheetData></worksheet>',
        "xl/chartsheets/sheet1.xml":
            f'<chartsheet {ns}><sheetViews><sheetView workbookViewId="0"/></sheetViews>'
            '<drawing r:id="rId1"/></chartsheet>',
        "xl/chartsheets/_rels/sheet1.xml.rels":
            f'<Relationships xmlns="{pkg}relationships"><Relationship Id="rId1" '
            f'Type="{rel}drawing" Target="../drawings/drawing1.xml"/></Relationships>',
        "xl/drawings/drawing1.xml":
            '<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/'
            'spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
            'xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<xdr:absoluteAnchor><xdr:pos x="0" y="0"/><xdr:ext cx="9000000" cy="6000000"/>'
            '<xdr:graphicFrame><xdr:nvGraphicFramePr><xdr:cNvPr id="1" name="Chart 1"/>'
            '<xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x="0" y="0"/>'
            '<a:ext cx="0" cy="0"/></xdr:xfrm><a:graphic><a:graphicData '
            'uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart r:id="rId1"/>'
            '</a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/>'
            '</xdr:absoluteAnchor></xdr:wsDr>',
        "xl/drawings/_rels/drawing1.xml.rels":
            f'<Relationships xmlns="{pkg}relationships"><Relationship Id="rId1" '
            f'Type="{rel}chart" Target="../charts/chart1.xml"/></Relationships>',
        "xl/charts/chart1.xml":
            '<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart">'
            '<c:chart><c:plotArea><c:barChart><c:barDir val="col"/><c:grouping val="clustered"/>'
            '<c:ser><c:idx val="0"/><c:order val="0"/><c:val><c:numRef><c:f>Data!$B$1:$B$3</c:f>'
            '</c:numRef></c:val></c:ser><c:axId val="1"/><c:axId val="2"/></c:barChart>'
            '</c:plotArea></c:chart></c:chartSpace>',
    }
    with zipfile.ZipFile(os.path.join(HERE, "chart_first.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), text)


# --- LibreOffice -----------------------------------------------------------------------------

FODS_HEAD = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2" '
    'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
    '<office:automatic-styles>'
    '<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-'
    '</number:text><number:month number:style="long"/><number:text>-</number:text>'
    '<number:day number:style="long"/></number:date-style>'
    '<number:time-style style:name="N2"><number:hours number:style="long"/><number:text>:'
    '</number:text><number:minutes number:style="long"/><number:text>:</number:text>'
    '<number:seconds number:style="long"/></number:time-style>'
    '<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>'
    '<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>'
    "</office:automatic-styles><office:body><office:spreadsheet>")


SHADED_STYLE = (
    '<office:automatic-styles><style:style style:name="ce3" style:family="table-cell">'
    '<style:table-cell-properties fo:background-color="#ffff00"/></style:style>')


def soffice(source, stem):
    env = dict(os.environ, HOME=os.path.join(WORK, "home"))
    for kind in ("xls", "xlsx"):
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", WORK, source],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        produced = os.path.splitext(os.path.basename(source))[0] + "." + kind
        shutil.move(os.path.join(WORK, produced), os.path.join(HERE, f"{stem}.{kind}"))


def libreoffice():
    for epoch, stem in (("1899-12-30", "libreoffice_dates_1900"),
                        ("1904-01-01", "libreoffice_dates_1904")):
        src = os.path.join(WORK, stem + ".fods")
        with open(src, "w", encoding="utf-8") as f:
            f.write(FODS_HEAD
                    + "<table:calculation-settings>"
                    f'<table:null-date table:date-value="{epoch}"/></table:calculation-settings>'
                    '<table:table table:name="Dates"><table:table-row>'
                    '<table:table-cell table:style-name="ce1" office:value-type="date" '
                    'office:date-value="2010-10-10T10:10:10"/>'
                    '<table:table-cell table:style-name="ce2" office:value-type="time" '
                    'office:time-value="PT13H45M30.7S"/>'
                    "</table:table-row></table:table></office:spreadsheet></office:body>"
                    "</office:document>\n")
        soffice(src, stem)
    src = os.path.join(WORK, "libreoffice_empty.fods")
    with open(src, "w", encoding="utf-8") as f:
        f.write(FODS_HEAD + '<table:table table:name="Empty"><table:table-row><table:table-cell/>'
                "</table:table-row></table:table></office:spreadsheet></office:body>"
                "</office:document>\n")
    soffice(src, "libreoffice_empty")
    # A1 shaded and empty over a block at B2:D4: .xls holds a BLANK record at A1, .xlsx a
    # styled cell without a value.
    rows = ['<table:table-row><table:table-cell table:style-name="ce3"/></table:table-row>']
    for r in range(2, 5):
        rows.append("<table:table-row><table:table-cell/>" + "".join(
            f'<table:table-cell office:value-type="string"><text:p>{column_letters(c)}{r}'
            "</text:p></table:table-cell>" for c in range(2, 5)) + "</table:table-row>")
    src = os.path.join(WORK, "libreoffice_shaded_a1.fods")
    with open(src, "w", encoding="utf-8") as f:
        f.write(FODS_HEAD.replace("<office:automatic-styles>", SHADED_STYLE)
                + '<table:table table:name="Shaded">' + "".join(rows)
                + "</table:table></office:spreadsheet></office:body></office:document>\n")
    soffice(src, "libreoffice_shaded_a1")


# --- xlwt ------------------------------------------------------------------------------------
# xlwt writes .xls only; the .xlsx beside each is LibreOffice's conversion of xlwt's file.

def xlwt_books():
    wb = xlwt.Workbook()
    wb.dates_1904 = True
    ws = wb.add_sheet("Dates")
    ws.write(0, 0, datetime.datetime(2010, 10, 10, 10, 10, 10),
             xlwt.easyxf(num_format_str="yyyy-mm-dd"))
    ws.write(0, 1, datetime.time(13, 45, 30, 700000), xlwt.easyxf(num_format_str="hh:mm:ss"))
    dates = os.path.join(WORK, "xlwt_dates_1904.xls")
    wb.save(dates)
    wb = xlwt.Workbook()
    wb.add_sheet("Empty")
    empty = os.path.join(WORK, "xlwt_empty.xls")
    wb.save(empty)
    for path in (dates, empty):
        shutil.copy(path, HERE)
        env = dict(os.environ, HOME=os.path.join(WORK, "home"))
        subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", HERE, path],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


gnumeric()
chart_first_xlsx()
libreoffice()
xlwt_books()
shutil.rmtree(WORK)
