// The grid's exchange formats: thin forwards to the widget-free exchange with this grid's
// settings, its cell hooks and its repaint.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridBinGraphics.h"
#include "grid/GridHtmlPictures.h"
#include "grid/io/BinRecords.h"
#include "grid/paint/ImageList.h"

namespace zfw {

GridExchange TExtStringGrid::exchange()
{
    GridIOSettings s;
    s.SaveFixedCells = SaveFixedCells;
    s.SaveFixedRows = SaveFixedRows;
    s.SaveFixedCols = SaveFixedCols;
    s.SaveHiddenCells = SaveHiddenCells;
    s.Multilinecells = Multilinecells;
    s.FixedRightCols = FixedRightCols;
    s.FixedFooters = FixedFooters;
    s.Delimiter = Delimiter;
    s.QuoteEmptyCells = QuoteEmptyCells;
    s.AlwaysQuotes = AlwaysQuotes;
    s.JavaCSV = JavaCSV;
    s.XMLEncoding = XMLEncoding;
    s.AllowFmtClipboard = AllowFmtClipboard();
    s.AllowSmartClipboard = Navigation.AllowSmartClipboard;
    s.AllowClipboardAlways = Navigation.AllowClipboardAlways;
    s.AllowClipboardRowGrow = Navigation.AllowClipboardRowGrow;
    s.AllowClipboardColGrow = Navigation.AllowClipboardColGrow;
    s.ClipboardPasteAction = Navigation.ClipboardPasteAction;
    s.CopyHTMLTagsToClipboard = Navigation.CopyHTMLTagsToClipboard;
    s.ExcelClipboardFormat = ExcelClipboardFormat;
    s.EditingAllowed = Options().testFlag(goEditing) || MouseActions.RangeSelectAndEdit;
    s.Locale = locale();
    // Unique while the grid lives: the address stands in for a window handle.
    s.GridId = qint32(reinterpret_cast<quintptr>(this) & 0x7FFFFFFF);
    GridIOHooks h;
    h.exportNotification = [this](TGridExportState AState, int ARow) {
        ExportNotification(AState, ARow);
    };
    h.cellsChanged = [this](const TCellRange& R) {
        DoCellsChanged(R);
        RecalcFooter();
    };
    h.cellEditable = [this](int ACol, int ARow) { return IsCellEditable(ACol, ARow); };
    h.beforePasteCell = [this](int ACol, int ARow, QString& Value, bool& Allow) {
        if (OnClipboardBeforePasteCell)
            OnClipboardBeforePasteCell(this, ACol, ARow, Value, Allow);
    };
    h.afterPasteCell = [this](int ACol, int ARow, const QString& Value) {
        if (OnClipboardAfterPasteCell)
            OnClipboardAfterPasteCell(this, ACol, ARow, Value);
    };
    h.beforePasteWideCell = [this](int ACol, int ARow, QString& Value, bool& Allow) {
        if (OnClipboardBeforePasteWideCell)
            OnClipboardBeforePasteWideCell(this, ACol, ARow, Value, Allow);
    };
    h.afterPasteWideCell = [this](int ACol, int ARow, const QString& Value) {
        if (OnClipboardAfterPasteWideCell)
            OnClipboardAfterPasteWideCell(this, ACol, ARow, Value);
    };
    h.importRow = [this](int ARow) {
        ImportNotification(d->m_pasteAll ? TGridImportState::isImportNewRow
                                         : TGridImportState::isImportSelRow,
                           ARow);
    };
    h.pasteCellValue = [this](int ACol, int ARow, const QString& Value) {
        PasteCellValue(DisplColIndex(ACol), ARow, Value);
    };
    h.fillValue = [this](int ACol, int ARow) {
        if (!HasCheckBox(ACol, ARow))
            return GetCellEx(ACol, ARow);
        const CheckTexts texts = cellCheckTexts(ACol, ARow);
        return IsChecked(ACol, ARow) ? texts.checkTrue : texts.checkFalse;
    };
    h.pasted = [this](const TCellRange& R, bool FromThisGrid) {
        MarkRowModified(FromThisGrid ? d->m_clipTopLeft : QPoint(-1, -1),
                        TGridRect{R.Left, R.Top, R.Right, R.Bottom}, d->m_clipLastOp);
    };
    GridExchange io(ops(), std::move(s), std::move(h));
    io.graphicSaving = [this](int ACol, int ARow, QByteArray& out) {
        const TCellGraphic* g = GetCellGraphic(*this, ACol, ARow);
        return g && writeBinGraphic(*g, out);
    };
    io.graphicLoaded = [this](int ACol, int ARow, const BinRecord& record,
                              const BinRecord* content) {
        TCellGraphic read;
        if (!readBinGraphic(record, content, read))
            return;
        if (TCellGraphic* g = CreateCellGraphic(*this, ACol, ARow))
            *g = std::move(read);
    };
    io.htmlCellContent = [this](int ACol, int ARow, const QString& text,
                                const GridExchange::HtmlPictureAdder& addPicture) {
        const TCellGraphic* g = GetCellGraphic(*this, ACol, ARow);
        if (!g)
            return std::optional<QString>();
        std::function<QImage(int)> gridImage;
        if (const ImageList* list = GetCellImageList(ACol, ARow))
            gridImage = [list](int index) {
                const QPixmap* picture = list->at(index);
                return picture ? picture->toImage() : QImage();
            };
        return htmlGraphicContent(*g, text, gridImage, addPicture);
    };
    static_cast<HTMLTableSettings&>(io.HTMLSettings) = HTMLSettings;
    return io;
}

GridIOResult TExtStringGrid::SaveToFile(const QString& FileName, bool Unicode)
{
    return exchange().SaveToFile(FileName, Unicode);
}

GridIOResult TExtStringGrid::LoadFromFile(const QString& FileName)
{
    return exchange().LoadFromFile(FileName);
}

GridIOResult TExtStringGrid::SaveToCSV(const QString& FileName, bool Unicode)
{
    return exchange().SaveToCSV(FileName, Unicode);
}

GridIOResult TExtStringGrid::LoadFromCSV(const QString& FileName, int MaxRows)
{
    return exchange().LoadFromCSV(FileName, MaxRows);
}

GridIOResult TExtStringGrid::SaveToBinFile(const QString& FileName)
{
    return exchange().SaveToBinFile(FileName);
}

GridIOResult TExtStringGrid::LoadFromBinFile(const QString& FileName)
{
    const GridIOResult r = exchange().LoadFromBinFile(FileName);
    // The node rows are counted again from the cells as they now stand.
    int nodes = 0;
    for (int row = FixedRows(); row < RowCount(); ++row)
        if (IsNode(row))
            ++nodes;
    FNumNodes = nodes;
    if (nodes > 0)
        RepaintCol(0);
    return r;
}

GridIOResult TExtStringGrid::SaveToHTML(const QString& FileName, bool Show, bool Unicode)
{
    return exchange().SaveToHTML(FileName, Show, Unicode);
}

GridIOResult TExtStringGrid::SaveToXML(const QString& FileName, const QString& ListDescr,
                                       const QString& RecordDescr, const QStringList& FieldDescr,
                                       bool ExportEmptyCells)
{
    return exchange().SaveToXML(FileName, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells);
}

GridIOResult TExtStringGrid::LoadFromXML(const QString& FileName, bool LevelToRow,
                                         bool LoadFieldDescr)
{
    return exchange().LoadFromXML(FileName, LevelToRow, LoadFieldDescr);
}

}  // namespace zfw
