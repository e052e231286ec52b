// Spreadsheet files: .xlsx read by our own reader, written with libxlsxwriter when new and
// changed in place when a sheet of an existing one is written; legacy .xls read by our own
// record walk.

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/XlsRecords.h"
#include "grid/io/office/XlsxReader.h"
#include "grid/io/office/XlsxSheetWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zfw {

struct OfficeExchange::SheetData {
    SheetValues values;
};

namespace {

constexpr int kMaxSheetText = 32767;  // characters a workbook cell holds

GridIOResult failOn(const QString& file, const QString& why)
{
    return GridIOResult::fail(QStringLiteral("%1: %2").arg(file, why));
}

bool isZip(const QByteArray& b) { return b.startsWith("PK\x03\x04"); }

bool isCompoundFile(const QByteArray& b)
{
    return b.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// Workbooks of Excel 2.x to 4.0 are a bare stream of records, not in a compound file, that
// starts with the BOF record of its version (BIFF2, BIFF3, BIFF4) and a few bytes of data.
// They used to be reported as "not a zip archive".
bool isOldBiff(const QByteArray& b)
{
    if (b.size() < 8)
        return false;
    const auto u16 = [&](int at) { return int(quint8(b[at])) | (int(quint8(b[at + 1])) << 8); };
    const int type = u16(0);
    const int length = u16(2);
    return (type == 0x0009 || type == 0x0209 || type == 0x0409) && length >= 4 && length <= 16;
}

GridIOResult oldBiffRefused(const QString& FileName)
{
    return GridIOResult::fail(
        QStringLiteral("%1: Incorrect XLS file (a workbook of Excel 2.x to 4.0, whose format is "
                       "not read)")
            .arg(FileName));
}

// One sheet to write: a name (null: the library's default) and its cells in row order.
struct SheetOut {
    QString name;
    std::vector<SheetCell> cells;
};

// The built-in number format that shows a serial of format kind 1 (date), 2 (time) or 3 (date
// and time) as the reader reads it back.
int serialFormatId(int kind) { return kind == 2 ? 21 : kind == 3 ? 22 : 14; }

// The cell formats of one workbook that dates and times are written with, made when first
// needed.
struct SerialFormats {
    lxw_workbook* wb;
    lxw_format* byKind[4] = {};
    lxw_format* of(int kind)
    {
        lxw_format*& f = byKind[kind & 3];
        if (!f) {
            f = workbook_add_format(wb);
            if (f)
                format_set_num_format_index(f, uint8_t(serialFormatId(kind)));
        }
        return f;
    }
};

lxw_error writeCell(lxw_worksheet* ws, const SheetCell& c, const QLocale& locale,
                    SerialFormats& formats)
{
    const auto row = lxw_row_t(c.ref.row - 1);
    const auto col = lxw_col_t(c.ref.col - 1);
    if (c.isBoolean)
        return worksheet_write_boolean(ws, row, col, c.number != 0, nullptr);
    if (c.isNumber)
        return worksheet_write_number(ws, row, col, c.number, nullptr);
    // A text goes in as the value it reads as (a number, a boolean, a date or a time), so
    // that it reads back the same and keeps its kind: dates and booleans used to go in as
    // texts, which sort and calculate as texts.
    const SheetTypedValue v = SheetValueOfText(c.text, 0, false, locale);
    switch (v.type) {
    case SheetTypedValue::Boolean:
        return worksheet_write_boolean(ws, row, col, v.number != 0, nullptr);
    case SheetTypedValue::Number: return worksheet_write_number(ws, row, col, v.number, nullptr);
    case SheetTypedValue::Serial:
        if (lxw_format* f = formats.of(v.formatKind))
            return worksheet_write_number(ws, row, col, v.number, f);
        break;
    case SheetTypedValue::Text: break;
    }
    return worksheet_write_string(ws, row, col, SheetEscapedText(c.text).toUtf8().constData(),
                                  nullptr);
}

// Adds the sheets to the workbook with their cells; the first fault, or an empty text.
QString writeSheets(lxw_workbook* wb, const std::vector<SheetOut>& sheets, const QLocale& locale)
{
    SerialFormats formats{wb};
    for (const SheetOut& s : sheets) {
        const QByteArray name = s.name.toUtf8();
        if (!s.name.isEmpty()) {
            if (const QString why = SheetNameFault(s.name); !why.isEmpty())
                return why;
            const lxw_error e = workbook_validate_sheet_name(wb, name.constData());
            if (e != LXW_NO_ERROR)
                return QStringLiteral("sheet name \"%1\" refused (%2)")
                    .arg(s.name, QString::fromUtf8(lxw_strerror(e)));
        }
        lxw_worksheet* ws = workbook_add_worksheet(wb,
                                                   s.name.isEmpty() ? nullptr : name.constData());
        if (!ws)
            return QStringLiteral("sheet \"%1\" could not be added").arg(s.name);
        for (const SheetCell& c : s.cells) {
            const lxw_error e = writeCell(ws, c, locale, formats);
            if (e != LXW_NO_ERROR)
                return QStringLiteral("cell %1%2 not written (%3)")
                    .arg(ColumnLetters(c.ref.col))
                    .arg(c.ref.row)
                    .arg(QString::fromUtf8(lxw_strerror(e)));
        }
    }
    return {};
}

}  // namespace

OfficeFileKind officeFileKind(const QString& FileName)
{
    const QString s = QFileInfo(FileName).suffix().toLower();
    static const struct {
        const char16_t* suffix;
        OfficeFileKind kind;
    } kKinds[] = {
        {u"xlsx", OfficeFileKind::Xlsx}, {u"xlsm", OfficeFileKind::Xlsx},
        {u"xls", OfficeFileKind::Xls},   {u"ods", OfficeFileKind::Ods},
        {u"docx", OfficeFileKind::Docx}, {u"doc", OfficeFileKind::Doc},
        {u"csv", OfficeFileKind::Csv},
    };
    for (const auto& k : kKinds)
        if (s == k.suffix)
            return k.kind;
    return OfficeFileKind::Other;
}

GridIOResult LoadSpreadsheetFile(GridOps& ops, const QString& FileName, GridIOSettings settings,
                                 GridIOHooks hooks)
{
    return OfficeExchange(ops, std::move(settings), std::move(hooks)).LoadFromXLS(FileName);
}

QStringList OfficeExchange::GetXLSSheets(const QString& FileName, GridIOResult* result)
{
    GridIOResult r;
    QStringList names;
    QByteArray bytes;
    r = readWholeFile(FileName, bytes, maxFileBytes);
    if (r.ok() && isOldBiff(bytes)) {
        r = oldBiffRefused(FileName);
    } else if (r.ok() && isCompoundFile(bytes)) {
        XlsReader reader(host().locale());
        QString why;
        if (reader.open(bytes, &why))
            names = reader.sheetNames();
        else
            r = failOn(FileName, QStringLiteral("Incorrect XLS file (%1)").arg(why));
    } else if (r.ok()) {
        XlsxReader reader(host().locale());
        QString why;
        if (reader.open(bytes, &why))
            names = reader.sheetNames();
        else
            r = failOn(FileName, QStringLiteral("Incorrect XLS file (%1)").arg(why));
    }
    if (result)
        *result = r;
    return names;
}

GridIOResult OfficeExchange::LoadFromXLS(const QString& Filename)
{
    return LoadFromXLSSheet(Filename, QString());
}

GridIOResult OfficeExchange::LoadFromXLSSheet(const QString& Filename, const QString& SheetName)
{
    const GridIOResult r = loadFile(Filename, SheetName);
    // The grid hears of its cells and recalculates its footer after a failed load too, as
    // after a good one; a failure used to return without either.
    cellsChanged();
    return r;
}

GridIOResult OfficeExchange::loadFile(const QString& Filename, const QString& SheetName)
{
    if (officeFileKind(Filename) == OfficeFileKind::Ods)
        return failOn(Filename, QStringLiteral("OpenDocument spreadsheets are not read"));
    QByteArray bytes;
    const GridIOResult r = readWholeFile(Filename, bytes, maxFileBytes);
    if (!r.ok())
        return r;
    if (isCompoundFile(bytes))
        return loadXls(bytes, Filename, SheetName);
    return loadXlsx(bytes, Filename, SheetName);
}

namespace {

// The index among the worksheets names of the sheet to load: the last one named SheetName, or
// without a name the active one. A chart sheet holds no cells to load: asked for by name it is
// a failure naming the file (it used to leave the grid as it was and report success).
GridIOResult pickSheet(const QStringList& names, const QStringList& charts, int active,
                       const QString& SheetName, const QString& FileName, int& index)
{
    index = active;
    if (!SheetName.isNull()) {
        index = int(names.lastIndexOf(SheetName));
        if (index >= 0)
            return {};
        if (charts.contains(SheetName))
            return failOn(FileName, QStringLiteral("sheet %1 is a chart sheet, which holds no "
                                                   "cells")
                                        .arg(SheetName));
        return GridIOResult::fail(QStringLiteral("Excel worksheet %1 not found").arg(SheetName));
    }
    if (index < 0 || index >= names.size())
        return failOn(FileName, QStringLiteral("Incorrect XLS file (no sheet)"));
    return {};
}

}  // namespace

GridIOResult OfficeExchange::loadXlsxBytes(const QByteArray& bytes, const QString& FileName,
                                           const QString& SheetName)
{
    const GridIOResult r = loadXlsx(bytes, FileName, SheetName);
    cellsChanged();
    return r;
}

GridIOResult OfficeExchange::loadXlsx(const QByteArray& bytes, const QString& FileName,
                                      const QString& SheetName)
{
    if (isOldBiff(bytes))
        return oldBiffRefused(FileName);
    if (!isZip(bytes))
        return failOn(FileName, QStringLiteral("Incorrect XLS file (no workbook)"));
    XlsxReader reader(host().locale());
    QString why;
    if (!reader.open(bytes, &why))
        return failOn(FileName, QStringLiteral("Incorrect XLS file (%1)").arg(why));
    int index = -1;
    const GridIOResult picked = pickSheet(reader.sheetNames(), reader.chartSheetNames(),
                                          reader.activeSheet(), SheetName, FileName, index);
    if (!picked.ok())
        return picked;
    SheetData data;
    if (!reader.readSheet(index, m_settings.MaxCells, data.values, &why))
        return failOn(FileName, why);
    return loadSheet(data, FileName);
}

GridIOResult OfficeExchange::loadXls(const QByteArray& bytes, const QString& FileName,
                                     const QString& SheetName)
{
    XlsReader reader(host().locale());
    QString why;
    if (!reader.open(bytes, &why))
        return failOn(FileName, QStringLiteral("Incorrect XLS file (%1)").arg(why));
    int index = -1;
    const GridIOResult picked = pickSheet(reader.sheetNames(), reader.chartSheetNames(),
                                          reader.activeSheet(), SheetName, FileName, index);
    if (!picked.ok())
        return picked;
    SheetData data;
    if (!reader.readSheet(index, m_settings.MaxCells, data.values, &why))
        return failOn(FileName, QStringLiteral("Incorrect XLS file (%1)").arg(why));
    return loadSheet(data, FileName);
}

GridIOResult OfficeExchange::loadSheet(const SheetData& data, const QString& FileName)
{
    const SheetValues& v = data.values;
    // An empty sheet's used range is its first cell: the grid becomes one empty cell beside
    // the fixed ones kept. It used to stay as it was (.xls) while .xlsx gave one cell when the
    // sheet declared its dimension.
    const CellArea used = v.empty ? CellArea{{1, 1}, {1, 1}} : v.used;
    const int offCol = fields().SaveFixedCells || fields().SaveFixedCols ? 0 : store().FixedCols();
    const int offRow = fields().SaveFixedCells || fields().SaveFixedRows ? 0 : store().FixedRows();
    const qint64 cols = used.cols();
    const qint64 rows = used.rows();
    if (!withinLimit(cols + offCol + store().NumHiddenColumns(), rows + offRow))
        return failOn(FileName, QStringLiteral("more than %1 cells").arg(m_settings.MaxCells));
    const int fixedCols = store().FixedCols();
    const int fixedRows = store().FixedRows();
    m_ops.beginStep();
    m_ops.setColCount(int(cols) + offCol);
    m_ops.setRowCount(int(rows) + offRow);
    if (store().ColCount() > fixedCols && store().FixedCols() != fixedCols)
        m_ops.setFixedCols(fixedCols);
    if (store().RowCount() > fixedRows && store().FixedRows() != fixedRows)
        m_ops.setFixedRows(fixedRows);
    // Where each cell of the used range is listed; -1: not listed, read as empty.
    std::vector<int> at(std::size_t(cols * rows), -1);
    for (int i = 0; i < int(v.cells.size()); ++i) {
        const SheetCell& c = v.cells[i];
        at[std::size_t(qint64(c.ref.row - used.first.row) * cols + (c.ref.col - used.first.col))] =
            i;
    }
    for (qint64 r = 0; r < rows; ++r)
        for (qint64 c = 0; c < cols; ++c) {
            const int i = at[std::size_t(r * cols + c)];
            const int ACol = offCol + int(c);
            const int ARow = offRow + int(r);
            if (i < 0) {
                if (m_hooks.loadCell || !store().GetCellEx(ACol, ARow).isEmpty())
                    loadText(ACol, ARow, QString());
            } else if (!v.cells[i].error) {
                loadText(ACol, ARow, v.cells[i].text);
            }
        }
    m_ops.endStep();
    return {};
}

GridIOResult OfficeExchange::SaveToXLS(const QString& Filename, bool /*CreateNewSheet*/)
{
    return saveXlsx(Filename, QString());
}

GridIOResult OfficeExchange::SaveToXLSSheet(const QString& Filename, const QString& SheetName)
{
    return saveXlsx(Filename, SheetName);
}

GridIOResult OfficeExchange::saveXlsx(const QString& Filename, const QString& SheetName)
{
    switch (officeFileKind(Filename)) {
    case OfficeFileKind::Xls:
        return failOn(Filename, QStringLiteral("legacy .xls workbooks cannot be written; "
                                               "save as .xlsx"));
    case OfficeFileKind::Ods:
        return failOn(Filename, QStringLiteral("OpenDocument spreadsheets cannot be written"));
    default: break;
    }
    // The grid's values first: from the save range's first row and column to the last ones.
    const SaveRange sr = range();
    const int rows = std::max(0, store().RowCount() - sr.StartRow);
    const int cols = std::max(0, store().ColCount() - sr.StartCol);
    if (rows > kMaxSheetRows || cols > kMaxSheetCols)
        return failOn(Filename, QStringLiteral("a sheet holds at most %1 rows and %2 columns")
                                    .arg(kMaxSheetRows)
                                    .arg(kMaxSheetCols));
    SheetOut grid;
    grid.name = SheetName;
    GridIOResult tooLong;
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    for (int r = 0; r < rows && tooLong.ok(); ++r) {
        for (int c = 0; c < cols; ++c) {
            QString t = saveText(store().RealColIndex(sr.StartCol + c), sr.StartRow + r);
            t.remove(QChar(13));
            if (t.isEmpty())
                continue;
            if (t.size() > kMaxSheetText) {
                tooLong = failOn(Filename, QStringLiteral("cell %1%2 holds more than %3 characters")
                                               .arg(ColumnLetters(c + 1))
                                               .arg(r + 1)
                                               .arg(kMaxSheetText));
                break;
            }
            SheetCell cell;
            cell.ref = {c + 1, r + 1};
            cell.text = std::move(t);
            grid.cells.push_back(std::move(cell));
        }
        if (tooLong.ok())
            notifyExport(TGridExportState::esExportNextRow, sr.StartRow + r);
    }
    // The end is told also when a text refuses the export: it used to return without it, so
    // a caller's progress shown from the start stayed up.
    notifyExport(TGridExportState::esExportDone, -1);
    if (!tooLong.ok())
        return tooLong;

    if (!SheetName.isEmpty() && QFileInfo::exists(Filename)) {
        // The workbook changes in place: the block written, or the sheet added, and nothing
        // else. Its values used to be written again into a new workbook, which dropped every
        // cell of the sheet outside the block, and a workbook holding anything that rewrite
        // would lose (any styles: every workbook a spreadsheet program writes) was refused.
        QByteArray bytes;
        if (GridIOResult r = readWholeFile(Filename, bytes, maxFileBytes); !r.ok())
            return r;
        if (isCompoundFile(bytes))
            return failOn(Filename, QStringLiteral("legacy .xls workbooks cannot be written; "
                                                   "save as .xlsx"));
        if (!isZip(bytes))
            return failOn(Filename, QStringLiteral("not a workbook this program can add to"));
        SheetBlock block;
        block.area = {{1, 1}, {cols, rows}};
        block.cells = std::move(grid.cells);
        QByteArray edited;
        QString why;
        if (!WriteSheetBlock(bytes, SheetName, block, host().locale(), edited, &why))
            return failOn(Filename, why + QStringLiteral("; nothing was written"));
        // Written beside the file and renamed over it.
        return writeWholeFile(Filename, edited);
    }
    std::vector<SheetOut> sheets;
    sheets.push_back(std::move(grid));

    // Written beside the target and renamed over it, so that an existing workbook is never
    // left half-written.
    const QFileInfo info(Filename);
    QTemporaryFile tmp(
        info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.xlsx").arg(info.fileName())));
    if (!tmp.open())
        return GridIOResult::fail(QStringLiteral("Cannot create file ") + Filename);
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                       | QFileDevice::ReadOther);
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());
    tmp.close();
    lxw_workbook_options options{};
    // Rows go to the file as they are written, so memory stays flat for large grids.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(tmpName.constData(), &options);
    // Spreadsheet export used to end quietly when no workbook could be made and to ignore a
    // failed save, so a missing file was reported as success; both are errors now.
    if (!wb)
        return failOn(Filename, QStringLiteral("the workbook could not be made"));
    QString fault = writeSheets(wb, sheets, host().locale());
    const lxw_error closed = workbook_close(wb);
    if (fault.isEmpty() && closed != LXW_NO_ERROR)
        fault = QStringLiteral("the workbook could not be saved (%1)")
                    .arg(QString::fromUtf8(lxw_strerror(closed)));
    if (fault.isEmpty()
        && std::rename(tmpName.constData(), QFile::encodeName(Filename).constData()) != 0)
        fault = QStringLiteral("the workbook could not be saved");
    if (!fault.isEmpty()) {
        QFile::remove(tmp.fileName());
        return failOn(Filename, fault);
    }
    tmp.setAutoRemove(false);
    return {};
}

}  // namespace zfw
