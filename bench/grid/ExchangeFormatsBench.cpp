// The grid's exchange formats on 2,000,000 cells (100,000 rows x 20 columns) beside a
// QStandardItemModel doing the same work with Qt's own tools: CSV (QTextStream, see
// QtCsvPeer.h), XML of the grid's record form (QXmlStreamWriter and QXmlStreamReader), and
// .xlsx (the model's texts handed straight to libxlsxwriter; read back with our zip reader
// and QXmlStreamReader over the sheet, with no checks). Hostile files of 1 MB (one start tag
// crowded with attributes) are timed until they are refused. Texts (numbers, words, some
// with quotes, delimiters, markup characters and line breaks) are made before timing.

#include "ExchangeBenchData.h"

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/ZipArchive.h"

#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace {

using namespace zfw;

// Each benchmark builds its grid or model from the one shared text table before its timing loop,
// so only the export, import, write or read is timed. Grid adds an OfficeExchange over the same
// GridOps as the CSV and XML exchange, so all three formats work on one store. Imports start every
// iteration from a fresh 1 x 1 grid, so the loaded size comes from the file alone, and our XML and
// .xlsx reads fail the run unless all 100,000 rows come back. The .xlsx files go into one static
// temporary directory.
constexpr int kRows = 100000;
constexpr int kCols = 20;

const std::vector<QString>& texts()
{
    // Made on the first call and kept for the process, so every benchmark sees the same 2,000,000
    // texts: mix {40, true, true} puts quotes with markup characters in every 40th cell, a
    // delimiter and a CR LF in the two after it, and numbers in the other even columns.
    static const std::vector<QString> t = bench::exchangeTexts(kRows, kCols, {40, true, true});
    return t;
}

struct Grid : bench::ExchangeGrid {
    Grid(int cols, int rows) : ExchangeGrid(cols, rows), office(ops)
    {
        // The office side gets the same 40,000,000-cell ceiling as io, far above the 2,000,000
        // cells used here, so neither exchange refuses the full table.
        office.settings().MaxCells = 40'000'000;
    }
    OfficeExchange office;
};

std::unique_ptr<Grid> filledGrid() { return bench::filledGrid<Grid>(texts(), kCols, kRows); }

std::unique_ptr<QStandardItemModel> filledModel()
{
    return bench::filledModel(texts(), kCols, kRows);
}

const QTemporaryDir& dir()
{
    // Static, so a workbook written by one benchmark is still there for the next; the directory
    // and its files go away when the static is destroyed at program exit.
    static QTemporaryDir d;
    return d;
}

// CSV

void BM_Csv20_Export_Ours(benchmark::State& state)
{
    bench::csvExportOurs(state, texts(), kCols, kRows);
}
BENCHMARK(BM_Csv20_Export_Ours)->Unit(benchmark::kMillisecond);

void BM_Csv20_Export_Qt(benchmark::State& state)
{
    bench::csvExportQt(state, texts(), kCols, kRows);
}
BENCHMARK(BM_Csv20_Export_Qt)->Unit(benchmark::kMillisecond);

void BM_Csv20_Import_Ours(benchmark::State& state)
{
    bench::csvImportOurs(state, texts(), kCols, kRows);
}
BENCHMARK(BM_Csv20_Import_Ours)->Unit(benchmark::kMillisecond);

void BM_Csv20_Import_Qt(benchmark::State& state)
{
    bench::csvImportQt(state, texts(), kCols, kRows);
}
BENCHMARK(BM_Csv20_Import_Qt)->Unit(benchmark::kMillisecond);

// XML (list / record / FIELDn elements)

QByteArray qtXml(const QStandardItemModel& m)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("list"));
    QStringList names;
    for (int c = 0; c < m.columnCount(); ++c)
        names << QStringLiteral("FIELD%1").arg(c);
    for (int r = 0; r < m.rowCount(); ++r) {
        w.writeStartElement(QStringLiteral("rec"));
        for (int c = 0; c < m.columnCount(); ++c)
            w.writeTextElement(names[c], m.item(r, c)->text());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void qtReadXml(const QByteArray& bytes, QStandardItemModel& m)
{
    QXmlStreamReader x(bytes);
    // depth counts open elements (the list is 1, a record 2, a field 3); row starts at -1 because
    // the first record raises it to 0.
    int row = -1;
    int col = 0;
    int depth = 0;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2) {
                ++row;
                col = 0;
                // Rows grow 1,000 at a time rather than one per record; the surplus is cut off
                // after the loop.
                if (row >= m.rowCount())
                    m.setRowCount(row + 1000);
            } else if (depth == 3) {
                if (col >= m.columnCount())
                    m.setColumnCount(col + 1);
                m.setItem(row, col++, new QStandardItem(x.readElementText()));
                // readElementText consumes the field's end tag, so the EndElement branch never
                // sees it and depth has to come down here.
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Trims to the records actually read; with no record at all row is still -1 and the model ends
    // with 0 rows.
    m.setRowCount(row + 1);
}

void BM_Xml20_Export_Ours(benchmark::State& state)
{
    auto g = filledGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            g->io.xmlBytes(QStringLiteral("list"), QStringLiteral("rec"), {}, true));
}
BENCHMARK(BM_Xml20_Export_Ours)->Unit(benchmark::kMillisecond);

void BM_Xml20_Export_Qt(benchmark::State& state)
{
    auto m = filledModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(qtXml(*m));
}
BENCHMARK(BM_Xml20_Export_Qt)->Unit(benchmark::kMillisecond);

void BM_Xml20_Import_Ours(benchmark::State& state)
{
    const QByteArray bytes = filledGrid()->io.xmlBytes(QStringLiteral("list"),
                                                       QStringLiteral("rec"), {}, true);
    for (auto _ : state) {
        Grid g(1, 1);
        const GridIOResult r = g.io.loadXMLBytes(bytes, false, false);
        // The row check makes a short read end the run with an error instead of timing less work.
        if (!r.ok() || g.store.RowCount() != kRows)
            state.SkipWithError("XML not read back");
    }
}
BENCHMARK(BM_Xml20_Import_Ours)->Unit(benchmark::kMillisecond);

void BM_Xml20_Import_Qt(benchmark::State& state)
{
    const QByteArray bytes = qtXml(*filledModel());
    for (auto _ : state) {
        QStandardItemModel m;
        qtReadXml(bytes, m);
        benchmark::DoNotOptimize(m.rowCount());
    }
}
BENCHMARK(BM_Xml20_Import_Qt)->Unit(benchmark::kMillisecond);

// .xlsx

QString workbookPath(const char* name) { return dir().filePath(QString::fromLatin1(name)); }

void BM_Xlsx20_Write_Ours(benchmark::State& state)
{
    const auto g = filledGrid();
    for (auto _ : state) {
        // Every iteration overwrites the same file, so the disk write is part of the time; three
        // iterations only, since each one writes 2,000,000 cells.
        const GridIOResult r = g->office.SaveToXLS(workbookPath("ours.xlsx"));
        if (!r.ok())
            state.SkipWithError(r.message.toUtf8().constData());
    }
}
BENCHMARK(BM_Xlsx20_Write_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xlsx20_Write_Qt(benchmark::State& state)
{
    const auto m = filledModel();
    const QByteArray path = workbookPath("qt.xlsx").toLocal8Bit();
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In libxlsxwriter's constant-memory mode each row is flushed as the next one starts, so
        // rows must come in ascending order, which the row-major loop keeps.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                       m->item(r, c)->text().toUtf8().constData(), nullptr);
        if (workbook_close(wb) != LXW_NO_ERROR)
            state.SkipWithError("workbook not written");
    }
}
BENCHMARK(BM_Xlsx20_Write_Qt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xlsx20_Read_Ours(benchmark::State& state)
{
    // Our exchange writes the workbook, so both read benchmarks parse the same file; the Qt read
    // benchmark writes read.xlsx again the same way.
    if (!filledGrid()->office.SaveToXLS(workbookPath("read.xlsx")).ok()) {
        state.SkipWithError("workbook not written");
        return;
    }
    for (auto _ : state) {
        Grid g(1, 1);
        const GridIOResult r = g.office.LoadFromXLS(workbookPath("read.xlsx"));
        if (!r.ok() || g.store.RowCount() != kRows)
            state.SkipWithError("workbook not read back");
    }
}
BENCHMARK(BM_Xlsx20_Read_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xlsx20_Read_Qt(benchmark::State& state)
{
    if (!filledGrid()->office.SaveToXLS(workbookPath("read.xlsx")).ok()) {
        state.SkipWithError("workbook not written");
        return;
    }
    QFile f(workbookPath("read.xlsx"));
    f.open(QIODevice::ReadOnly);
    // The file is read into memory once, outside the loop, so only unpacking and parsing are
    // timed.
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        ZipReader zip;
        QString error;
        QByteArray sheet;
        if (!zip.open(bytes, &error)
            || !zip.read(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, &error)) {
            state.SkipWithError("workbook not unpacked");
            return;
        }
        // Sized to kRows x kCols up front so setItem never grows the model; row starts at -1
        // because each row element raises it before its cells.
        QStandardItemModel m(kRows, kCols);
        QXmlStreamReader x(sheet);
        int row = -1;
        int col = 0;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"row") {
                ++row;
                col = 0;
            } else if (x.name() == u"v" || x.name() == u"t") {
                m.setItem(row, col++, new QStandardItem(x.readElementText()));
            }
        }
        benchmark::DoNotOptimize(m.rowCount());
    }
}
BENCHMARK(BM_Xlsx20_Read_Qt)->Unit(benchmark::kMillisecond)->Iterations(3);

// Hostile files of 1 MB: one start tag crowded with attributes

QByteArray crowdedTag()
{
    // Attributes a0, a1, a2 and on are added until the tag reaches 1 << 20 = 1,048,576 bytes; the
    // closing /> makes it one empty element.
    QByteArray tag = "<r";
    for (int i = 0; tag.size() < (1 << 20); ++i)
        tag += " a" + QByteArray::number(i) + "=\"1\"";
    return tag + "/>";
}

void BM_Hostile1MB_Xml(benchmark::State& state)
{
    // One outer element around the tag keeps the file well formed up to the crowded tag.
    const QByteArray bytes = "<l>" + crowdedTag() + "</l>";
    for (auto _ : state) {
        Grid g(1, 1);
        // The result is not looked at: the time until the loader returns is what gets measured.
        benchmark::DoNotOptimize(g.io.loadXMLBytes(bytes, false, false));
    }
}
BENCHMARK(BM_Hostile1MB_Xml)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Hostile1MB_Xlsx(benchmark::State& state)
{
    ZipWriter w;
    // The workbook names one sheet with r:id rId1, the relationships file points rId1 at
    // worksheets/sheet1.xml, and that sheet carries the crowded tag as the first thing in its
    // first row.
    w.add(QStringLiteral("xl/workbook.xml"),
          "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
          "</sheets></workbook>");
    w.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
          "</Relationships>");
    w.add(QStringLiteral("xl/worksheets/sheet1.xml"),
          "<worksheet><sheetData><row>" + crowdedTag() + "</row></sheetData></worksheet>");
    QByteArray zip;
    QString error;
    if (!w.finish(zip, &error)) {
        state.SkipWithError("workbook not made");
        return;
    }
    for (auto _ : state) {
        Grid g(1, 1);
        benchmark::DoNotOptimize(g.office.loadXlsxBytes(zip, QStringLiteral("hostile.xlsx")));
    }
}
BENCHMARK(BM_Hostile1MB_Xlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
