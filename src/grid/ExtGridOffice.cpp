// The grid's spreadsheet, document and database files: thin forwards to the widget-free office
// exchange with this grid's settings, hooks and repaint, under the wait cursor.

#include "grid/ExtGrid.h"
#include "grid/io/GridExchange.h"
#include "grid/io/GridIO.h"
#include "grid/io/office/OfficeExchange.h"

#include <QGuiApplication>

namespace zfw {

namespace {

// The previous cursor comes back also when the operation fails.
struct WaitCursor {
    // Qt keeps override cursors as a stack: the constructor pushes one wait cursor and the
    // destructor pops exactly that one, so nested waits unwind in order; copying is deleted
    // because a copy would pop twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// Each call builds a fresh exchange from the grid's fields, host and hooks, replacing only the
// alignment hook: exported cells take the horizontal alignment after GetCellAlignment has seen it,
// while the vertical value it gives is not passed on.
OfficeExchange TExtStringGrid::office()
{
    GridExchange& io = exchange();
    OfficeExchange o(ops(), io.fields(), io.host(), io.hooks());
    // The hook captures this, so the returned exchange must not outlive the grid.
    o.hooks().cellAlignment = [this](int ACol, int ARow) {
        TAlignment h = GetAlignments(ACol, ARow);
        TVAlignment v = TVAlignment::vtaTop;
        GetCellAlignment(ACol, ARow, h, v);
        return h;
    };
    o.WindowText = windowTitle();
    return o;
}

QStringList TExtStringGrid::GetXLSSheets(const QString& FileName, GridIOResult* result)
{
    const WaitCursor wait;
    return office().GetXLSSheets(FileName, result);
}

GridIOResult TExtStringGrid::LoadFromXLS(const QString& Filename)
{
    // Only the loads, which write cells, hold a CellsOperation; it is declared before the cursor,
    // so the cursor is restored first and the operation ends last.
    const CellsOperation op(*this);
    const WaitCursor wait;
    return office().LoadFromXLS(Filename);
}

GridIOResult TExtStringGrid::LoadFromXLSSheet(const QString& Filename, const QString& SheetName)
{
    const CellsOperation op(*this);
    const WaitCursor wait;
    return office().LoadFromXLSSheet(Filename, SheetName);
}

GridIOResult TExtStringGrid::SaveToXLS(const QString& Filename, bool CreateNewSheet)
{
    const WaitCursor wait;
    return office().SaveToXLS(Filename, CreateNewSheet);
}

GridIOResult TExtStringGrid::SaveToXLSSheet(const QString& Filename, const QString& SheetName)
{
    const WaitCursor wait;
    return office().SaveToXLSSheet(Filename, SheetName);
}

GridIOResult TExtStringGrid::SaveToDOC(const QString& Filename, bool CreateNewDocument)
{
    const WaitCursor wait;
    return office().SaveToDOC(Filename, CreateNewDocument);
}

GridIOResult TExtStringGrid::AppendToDoc(const QString& Filename, const QString& Bookmark)
{
    const WaitCursor wait;
    return office().AppendToDoc(Filename, Bookmark);
}

GridIOResult TExtStringGrid::LoadFromMDBSQL(const QString& Filename, const QString& SQL)
{
    // The database loads hold the cells operation but run without the wait cursor.
    const CellsOperation op(*this);
    return office().LoadFromMDBSQL(Filename, SQL);
}

GridIOResult TExtStringGrid::LoadFromMDBTable(const QString& Filename, const QString& Table)
{
    const CellsOperation op(*this);
    return office().LoadFromMDBTable(Filename, Table);
}

}  // namespace zfw
