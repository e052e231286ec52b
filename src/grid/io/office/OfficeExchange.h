#pragma once
// The grid's spreadsheet, document and database files, without any widget: .xlsx written and
// read, legacy .xls read, a table written into a .docx document, and a table or a query of an
// .mdb database read. Cells change through GridOps; texts go through the save and load hooks.
//
// Writing and reading the files themselves stands in for driving office programs, so a
// running spreadsheet program cannot be attached to: SaveToXLS always makes a new workbook
// whose data starts at row 1 (CreateNewSheet has no effect); SaveToXLSSheet writes into an
// existing one in place. Writing .xls and .doc, and
// reading .ods, are refused. A failure names the file; nothing is written then, and a
// workbook or document that existed is left as it was (files are replaced atomically).

#include "grid/io/GridExchange.h"

#include <QStringList>

#include <functional>

namespace zfw {

class OfficeExchange : public GridIOBase {
public:
    using GridIOBase::GridIOBase;

    // Files larger than this are refused before they are read.
    qint64 maxFileBytes = qint64(1) << 30;
    // The grid's window text, written above the table of a .docx document.
    QString WindowText;

    // Spreadsheets
    // The names of the workbook's worksheets in order (chart sheets hold no cells and are not
    // listed); empty with *result failed when the file cannot be read.
    QStringList GetXLSSheets(const QString& FileName, GridIOResult* result = nullptr);
    // The active sheet (the first worksheet when a chart sheet is shown first). The used range
    // runs from its first used cell to its last; an empty sheet's is one cell.
    GridIOResult LoadFromXLS(const QString& Filename);
    // The worksheet named SheetName (the last one of that name); a chart sheet's name fails.
    GridIOResult LoadFromXLSSheet(const QString& Filename, const QString& SheetName);
    // The active sheet of a workbook in memory (a drop's file, fuzzing); FileName names it in
    // messages and tells .xls from .xlsx when the bytes do not.
    GridIOResult loadXlsxBytes(const QByteArray& bytes, const QString& FileName,
                               const QString& SheetName = QString());
    // A new workbook of one sheet ("Sheet1") holding the save range from its first row and
    // column to the last (footers and right fixed columns included, hidden columns left out).
    // A text written the way the workbook shows a number becomes a number ("007" stays text).
    GridIOResult SaveToXLS(const QString& Filename, bool CreateNewSheet = false);
    // The same into sheet SheetName from its cell A1: of a new workbook, or of the existing
    // one changed in place (XlsxSheetWrite.h): only the cells of that range change, or the
    // sheet is added after the others; every other sheet, style, formula, merged range,
    // drawing, chart and name stays as it was. A workbook that cannot be changed so is
    // refused and left as it was.
    GridIOResult SaveToXLSSheet(const QString& Filename, const QString& SheetName);

    // Word-processor documents
    // A new .docx: a table of every row and display column (fixed ones included) at the
    // start, then the window text. CreateNewDocument has no effect (always a new document).
    GridIOResult SaveToDOC(const QString& Filename, bool CreateNewDocument = true);
    // Inserts the table into an existing .docx after the paragraph of the bookmark, or else at
    // the end of the document; every other part of the file is kept as it was.
    GridIOResult AppendToDoc(const QString& Filename, const QString& Bookmark);
    // The document.xml of a new document holding the table.
    QByteArray docxDocumentXml();

    // Databases (read-only)
    // The query's fields into the columns from FixedCols on, its records from FixedRows on;
    // the field names into the last fixed row when there is one; the grid then ends at the
    // last record (one empty row when there is none). A failure keeps the rows read so far.
    GridIOResult LoadFromMDBSQL(const QString& Filename, const QString& SQL);
    // "SELECT * FROM " and the table's name quoted as an identifier; a name that cannot be
    // quoted is refused.
    GridIOResult LoadFromMDBTable(const QString& Filename, const QString& Table);
    // The query LoadFromMDBTable runs; empty when the name cannot be quoted.
    static QString tableQuery(const QString& Table);
    // Gives the next record's values and answers true, or answers false after the last.
    using RecordSource = std::function<bool(QStringList& values)>;
    // What LoadFromMDBSQL does with a query's result once the database has given it: the
    // field names and the records from `next` into the grid as one step, in the same places
    // and within the same cell limit. `Filename` names the source in a failure.
    GridIOResult loadQueryResult(const QString& Filename, const QStringList& fields,
                                 const RecordSource& next);

private:
    struct SheetData;
    // The loads without the notice of changed cells, which their callers give once whatever
    // the outcome.
    GridIOResult loadFile(const QString& Filename, const QString& SheetName);
    GridIOResult loadXlsx(const QByteArray& bytes, const QString& FileName,
                          const QString& SheetName);
    GridIOResult loadSheet(const SheetData& data, const QString& FileName);
    GridIOResult loadXls(const QByteArray& bytes, const QString& FileName,
                         const QString& SheetName);
    GridIOResult saveXlsx(const QString& Filename, const QString& SheetName);
    GridIOResult writeDocx(const QString& Filename, const QString& Bookmark, bool append);
    QString tableXml(const QString& prefix);
};

// A dropped spreadsheet file (.xlsx, .xlsm, .xls): its active sheet into the grid through ops,
// with the grid's settings and hooks; what the grid's LoadFromXLS does, without a widget.
GridIOResult LoadSpreadsheetFile(GridOps& ops, const QString& FileName,
                                 GridIOSettings settings = {}, GridIOHooks hooks = {});

// The kind of office file a name stands for, by its suffix (either case).
enum class OfficeFileKind { Other, Xlsx, Xls, Ods, Docx, Doc, Csv };
OfficeFileKind officeFileKind(const QString& FileName);

}  // namespace zfw
