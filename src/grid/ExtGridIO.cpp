// The grid's exchange formats: thin forwards to the widget-free exchange, which reads this
// grid's settings in place and reaches its cells, events and repaint through its hooks.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridBinGraphics.h"
#include "grid/GridHtmlPictures.h"
#include "grid/core/ExtGridFormat.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridNodes.h"
#include "grid/core/RichText.h"
#include "grid/io/BinRecords.h"
#include "grid/io/GridExchange.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CheckBoxCells.h"
#include "grid/paint/ImageList.h"
#include "markup/EsgHTMLE.h"
#include "platform/Colors.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

namespace zfw {

// What the exchange asks the grid at each use: values the grid derives from its counts, its
// options and its navigation settings.
class ExtGridExchangeHost final : public GridIOHost {
public:
    explicit ExtGridExchangeHost(const TExtStringGrid& grid) : m_grid(grid) {}

    bool multilineCells() const override { return m_grid.Multilinecells; }
    int fixedRightCols() const override { return m_grid.FixedRightCols; }
    int fixedFooters() const override { return m_grid.FixedFooters; }
    bool floatingFooterVisible() const override { return m_grid.FloatingFooter.Visible(); }
    qint32 gridId() const override
    {
        // Unique while the grid lives: the address stands in for a window handle.
        return qint32(reinterpret_cast<quintptr>(&m_grid) & 0x7FFFFFFF);
    }
    bool editingAllowed() const override
    {
        return m_grid.Options().testFlag(goEditing) || m_grid.MouseActions.RangeSelectAndEdit;
    }
    QLocale locale() const override { return m_grid.locale(); }
    bool allowFmtClipboard() const override { return m_grid.AllowFmtClipboard(); }
    bool allowClipboardAlways() const override { return m_grid.Navigation.AllowClipboardAlways; }
    bool allowClipboardRowGrow() const override { return m_grid.Navigation.AllowClipboardRowGrow; }
    bool allowClipboardColGrow() const override { return m_grid.Navigation.AllowClipboardColGrow; }
    TClipboardPasteAction clipboardPasteAction() const override
    {
        return m_grid.Navigation.ClipboardPasteAction;
    }
    bool copyHTMLTagsToClipboard() const override
    {
        return m_grid.Navigation.CopyHTMLTagsToClipboard;
    }
    bool excelClipboardFormat() const override { return m_grid.ExcelClipboardFormat; }

private:
    const TExtStringGrid& m_grid;
};

namespace {

// The listing measures every cell of every column before it writes: the user sees it is busy.
// The previous cursor comes back also when the write fails.
struct ListingWaitCursor {
    ListingWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ListingWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    ListingWaitCursor(const ListingWaitCursor&) = delete;
    ListingWaitCursor& operator=(const ListingWaitCursor&) = delete;
};

}  // namespace

int TExtStringGrid::SaveStartCol() { return exchange().range().StartCol; }
int TExtStringGrid::SaveEndCol() { return exchange().range().EndCol; }
int TExtStringGrid::SaveColCount() { return exchange().range().ColCount(); }
int TExtStringGrid::SaveStartRow() { return exchange().range().StartRow; }
int TExtStringGrid::SaveEndRow() { return exchange().range().EndRow; }
int TExtStringGrid::SaveRowCount() { return exchange().range().RowCount(); }

TGridRect TExtStringGrid::UsedCells() const
{
    const TCellRange r = zfw::UsedCells(store());
    return {r.Left, r.Top, r.Right, r.Bottom};
}

GridExchange& TExtStringGrid::exchange()
{
    if (d->m_exchange) {
        // Plain fields of the grid that a caller may set at any time: read at each use.
        d->m_exchange->HTMLSettings.URLShow = URLShow;
        d->m_exchange->HTMLSettings.URLFull = URLFull;
        return *d->m_exchange;
    }
    d->m_exchangeHost = std::make_unique<ExtGridExchangeHost>(*this);
    GridIOHooks h;
    h.saveCell = [this](int ACol, int ARow) {
        QString Value;
        DoSaveCell(ACol, ARow, Value);
        return Value;
    };
    h.saveCellEvent = [this](int ACol, int ARow, QString& Value) {
        if (OnSaveCell)
            OnSaveCell(this, ACol, ARow, Value);
    };
    h.loadCell = [this](int ACol, int ARow, QString& Value) { DoLoadCell(ACol, ARow, Value); };
    h.fileProgress = [this](int progress) {
        if (OnFileProgress)
            OnFileProgress(this, short(progress));
    };
    h.cellAlignment = [this](int ACol, int ARow) {
        TAlignment a = GetAlignments(ACol, ARow);
        TVAlignment v = TVAlignment::vtaTop;
        GetCellAlignment(ACol, ARow, a, v);
        return a;
    };
    h.openFile = [this](const QString& FileName) {
        return d->m_urlOpener && d->m_urlOpener->openUrl(QUrl::fromLocalFile(FileName));
    };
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
    // A decimal series is written as the grid writes floats: in FloatFormat, with the
    // widget's decimal and thousand separators in place of the pattern's "." and ",".
    h.fillFloat = [this](double Value) {
        const std::optional<QString> text = FormatFloatPattern(FloatFormat, Value);
        if (!text)
            return QString();
        const QLocale loc = locale();
        const QString point = loc.decimalPoint();
        if (point == QStringLiteral(".") || point.size() != 1)
            return *text;
        const QString group = loc.groupSeparator();
        QString out;
        for (const QChar ch : *text) {
            if (ch == u'.')
                out += point;
            else if (ch == u',')
                out += group;
            else
                out += ch;
        }
        return out;
    };
    h.pasted = [this](const TCellRange& R, bool FromThisGrid) {
        MarkRowModified(FromThisGrid ? d->m_clipTopLeft : QPoint(-1, -1),
                        TGridRect{R.Left, R.Top, R.Right, R.Bottom}, d->m_clipLastOp);
    };
    d->m_exchange = std::make_unique<GridExchange>(ops(),
                                                   static_cast<const GridExchangeFields&>(*this),
                                                   *d->m_exchangeHost, std::move(h));
    GridExchange& io = *d->m_exchange;
    io.HTMLSettings.URLShow = URLShow;
    io.HTMLSettings.URLFull = URLFull;
    // A page shows the cells as the grid paints them: banding, the colour and font events and
    // the fixed colour, not the cell properties alone.
    io.HTMLSettings.cellLook = [this](int ACol, int ARow, bool header) {
        TGridDrawState state;
        TColor brush = clNone;
        TColor colorTo = clNone;
        TColor mirror = clNone;
        TColor mirrorTo = clNone;
        QFont font;
        TColor fontColor = clNone;
        TAlignment ha = DefaultAlignment;
        TVAlignment va = VAlignment;
        bool wordWrap = store().WordWrap();
        TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
        GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror,
                            mirrorTo, font, fontColor, ha, va, wordWrap, gd);
        const bool fixed = header || ARow < FixedRows() || DisplColIndex(ACol) < FixedCols();
        // The grid's own background and text colour are no colour of the cell's: a page
        // states only what sets a cell apart.
        if (fixed)
            brush = FixedColor();
        else if (brush == Color())
            brush = clNone;
        if (fontColor == (fixed ? FixedFontColor : FontColor))
            fontColor = clNone;
        CellLook l;
        l.background = brush == clNone ? clNone : colorToRGB(brush, palette());
        l.fontColor = fontColor == clNone ? clNone : colorToRGB(fontColor, palette());
        l.fontSize = std::max(0, font.pointSize());
        l.italic = font.italic();
        l.bold = font.bold();
        l.fontName = font.family();
        l.align = ha;
        l.valign = va;
        l.wordWrap = wordWrap;
        return l;
    };
    io.graphicSaving = [this](int ACol, int ARow, QByteArray& out) {
        // Only a graphic the cell holds: the shared row and data check boxes that the grid
        // hands out for display were written as the cell's own, so a copy stored them in
        // cells of the target, where they stayed after the column or the row picking changed.
        const CellGraphicState* g = ownGraphic(ACol, ARow);
        return g && writeBinGraphic(*g, d->m_cellPictures, out);
    };
    io.foldedRows = [this] { return FoldedRowSpans(store(), dataHost()); };
    io.foldedGraphicSaving = [this](int ACol, int RealRow, QByteArray& out) {
        const TCellProperties* p = store().hiddenRowProperties(RealRow, ACol);
        const CellGraphicState* g = p ? p->FGraphicObject.get() : nullptr;
        return g && writeBinGraphic(*g, d->m_cellPictures, out);
    };
    io.writtenNodes = [this](const std::vector<int>& realRows) {
        return WrittenNodeRows(store(), dataHost(), realRows);
    };
    io.nodeGraphicSaving = [this](int RealRow, int Span, QByteArray& out) {
        const TCellProperties* p = store().realRowProperties(RealRow, 0);
        if (!p || !p->FGraphicObject)
            return false;
        CellGraphicState g = *p->FGraphicObject;
        g.CellIndex = Span;
        return writeBinGraphic(g, d->m_cellPictures, out);
    };
    io.graphicLoaded = [this](int ACol, int ARow, const BinRecord& record,
                              const BinRecord* content) {
        CellGraphicState read;
        if (readBinGraphic(record, content, read, d->m_cellPictures))
            PutCellGraphic(*this, ACol, ARow, std::move(read));
    };
    io.controlName = [](const QWidget* control) { return control->objectName(); };
    io.controlLoaded = [this](int ACol, int ARow, const QString& name) {
        // The named control is one this grid placed (its viewport's child) and that no cell
        // holds now: a grid loaded again over its own cells, whose controls were let go when
        // the cells were emptied. A control still over a cell stays there (a block pasted
        // elsewhere in the grid does not take it along), and a control of another grid or
        // window is never taken.
        QWidget* control = viewport()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!control)
            return;
        for (const ControlItem& item : d->m_controls) {
            const TCellProperties* p = GetGridObjectEx(item.X, item.Y);
            if (item.Control == control && p && p->Control == control)
                return;
        }
        // Items whose cell let the control go would place it there again.
        d->m_numCellControls -= d->m_controls.removeIf(
            [control](const ControlItem& item) { return item.Control == control; });
        SetCellControls(ACol, ARow, control);
    };
    io.htmlCellContent = [this](int ACol, int ARow, const QString& text,
                                const GridExchange::HtmlPictureAdder& addPicture) {
        const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
        if (!g)
            return std::optional<QString>();
        std::function<QImage(int)> gridImage;
        if (const ImageList* list = GetCellImageList(ACol, ARow))
            gridImage = [list](int index) {
                const QPixmap* picture = list->at(index);
                return picture ? picture->toImage() : QImage();
            };
        return htmlGraphicContent(*g, &d->m_cellPictures, text, gridImage, addPicture);
    };
    io.readHtmlTable(HTMLSettings);
    return io;
}

void TExtStringGrid::DoSaveCell(int ACol, int ARow, QString& Value)
{
    if (SaveVirtCells) {
        Value = GetFormattedCell(ACol, ARow);
    } else {
        const QPoint base = store().BaseCell(ACol, ARow);
        Value = store().GetGridCell(base.x(), base.y());
    }
    if (Value.isEmpty()) {
        // A box without text used to be written empty, which lost its tick in every file.
        const QPoint base = store().BaseCell(ACol, ARow);
        const CellGraphicState* g = GetCellGraphic(*this, base.x(), base.y());
        const int realRow = store().RealRowIndex(ARow);
        bool checked = false;
        if (g && g->CellType == ctCheckBox) {
            GetCheckBoxState(ACol, realRow, checked);
        } else if (g && g->CellType == ctTriStateCheckBox) {
            TCheckBoxState state = TCheckBoxState::cbUnchecked;
            GetCheckBoxState(ACol, realRow, state);
            checked = state == TCheckBoxState::cbChecked;
        }
        if (g && (g->CellType == ctCheckBox || g->CellType == ctTriStateCheckBox)) {
            if (checked)
                GetCheckTrue(ACol, ARow, Value);
            else
                GetCheckFalse(ACol, ARow, Value);
        }
    }
    switch (GetCellTextKind(Value, true)) {
    case ctkMiniHtml:
        if (!SaveWithHTML)
            Value = HtmlToPlainText(Value);
        break;
    case ctkRichText:
        if (SaveWithRTF)
            Value.remove(QChar(13)).remove(QChar(10));
        else
            Value = RichToString(Value);
        break;
    default: break;
    }
    if (OnSaveCell)
        OnSaveCell(this, ACol, ARow, Value);
}

void TExtStringGrid::DoLoadCell(int ACol, int ARow, QString Value)
{
    if (OnLoadCell)
        OnLoadCell(this, ACol, ARow, Value);
    ops().setText(ACol, ARow, Value);
}

GridIOResult TExtStringGrid::SaveToFile(const QString& FileName, bool Unicode)
{
    return exchange().SaveToFile(FileName, Unicode);
}

GridIOResult TExtStringGrid::LoadFromFile(const QString& FileName)
{
    const CellsOperation op(*this);
    return exchange().LoadFromFile(FileName);
}

void TExtStringGrid::SaveToStream(QIODevice& Stream) { exchange().SaveToStream(Stream); }

GridIOResult TExtStringGrid::LoadFromStream(QIODevice& Stream)
{
    const CellsOperation op(*this);
    return exchange().LoadFromStream(Stream);
}

GridIOResult TExtStringGrid::AppendToCSV(const QString& FileName, bool Unicode)
{
    return exchange().AppendToCSV(FileName, Unicode);
}

GridIOResult TExtStringGrid::InsertFromCSV(const QString& FileName, int MaxRows)
{
    const CellsOperation op(*this);
    return exchange().InsertFromCSV(FileName, MaxRows);
}

GridIOResult TExtStringGrid::LoadFromCSVStream(QIODevice& AStream, int MaxRows)
{
    const CellsOperation op(*this);
    return exchange().LoadFromCSVStream(AStream, MaxRows);
}

GridIOResult TExtStringGrid::SaveToASCII(const QString& FileName, bool Unicode)
{
    const ListingWaitCursor busy;
    return exchange().SaveToASCII(FileName, Unicode);
}

GridIOResult TExtStringGrid::AppendToASCII(const QString& FileName, bool Unicode)
{
    const ListingWaitCursor busy;
    return exchange().AppendToASCII(FileName, Unicode);
}

int TExtStringGrid::MaxColumnLineLength(int ACol) { return exchange().MaxColumnLineLength(ACol); }

GridIOResult TExtStringGrid::SaveToFixed(const QString& FileName, TIntList& positions)
{
    return exchange().SaveToFixed(FileName, positions);
}

GridIOResult TExtStringGrid::LoadFromFixed(const QString& FileName, TIntList& positions,
                                           bool DoTrim, int MaxRows)
{
    const CellsOperation op(*this);
    return exchange().LoadFromFixed(FileName, positions, DoTrim, MaxRows);
}

void TExtStringGrid::SaveRectToBinStream(const TGridRect& Rect, QIODevice& Stream)
{
    exchange().SaveRectToBinStream({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}, Stream);
}

void TExtStringGrid::SaveToBinStream(QIODevice& Stream) { exchange().SaveToBinStream(Stream); }

GridIOResult TExtStringGrid::LoadAtPointFromBinStream(QPoint Point, QIODevice& Stream)
{
    const CellsOperation op(*this);
    return exchange().LoadAtPointFromBinStream(Point, Stream);
}

GridIOResult TExtStringGrid::LoadFromBinStream(QIODevice& Stream)
{
    const CellsOperation op(*this);
    const GridIOResult r = exchange().LoadFromBinStream(Stream);
    recountNodes();
    return r;
}

GridIOResult TExtStringGrid::SaveToCSV(const QString& FileName, bool Unicode)
{
    return exchange().SaveToCSV(FileName, Unicode);
}

GridIOResult TExtStringGrid::LoadFromCSV(const QString& FileName, int MaxRows)
{
    const CellsOperation op(*this);
    return exchange().LoadFromCSV(FileName, MaxRows);
}

GridIOResult TExtStringGrid::SaveToBinFile(const QString& FileName)
{
    return exchange().SaveToBinFile(FileName);
}

GridIOResult TExtStringGrid::LoadFromBinFile(const QString& FileName)
{
    const CellsOperation op(*this);
    const GridIOResult r = exchange().LoadFromBinFile(FileName);
    recountNodes();
    return r;
}

void TExtStringGrid::recountNodes()
{
    // The node rows are counted again from the cells as they now stand.
    int nodes = 0;
    for (int row = FixedRows(); row < RowCount(); ++row)
        if (IsNode(row))
            ++nodes;
    FNumNodes = nodes;
    if (nodes == 0)
        return;
    // A contracted node comes with its rows, which are folded again.
    GridNodes(ops(), dataHost(), dataShape(), FNumNodes).refoldContracted();
    RepaintCol(0);
}

void TExtStringGrid::AssignCells(const QObject* Source)
{
    auto* src = qobject_cast<TExtStringGrid*>(const_cast<QObject*>(Source));
    if (!src || src == this)
        return;
    const CellsOperation op(*this);
    // Every cell of the source, fixed ones included, whatever its save settings say.
    // The exchanges read these fields for this one copy; the grids' own stay as they are.
    GridExchangeFields fromFields = *src;
    fromFields.SaveFixedCells = true;
    GridExchange from = src->exchange();
    from.readFields(fromFields);
    // The rows of the source's contracted nodes come along, folded again below.
    const QByteArray bytes = from.binBytes({0, 0, src->ColCount() - 1, src->RowCount() - 1}, true);
    GridExchangeFields toFields = *this;
    toFields.SaveFixedCells = true;
    GridExchange to = exchange();
    to.readFields(toFields);
    to.loadBinBytes({0, 0}, bytes, QStringLiteral("grid"));
    recountNodes();
    DoCellsChanged({0, 0, ColCount(), RowCount()});
    RecalcFooter();
}

GridIOResult TExtStringGrid::SaveToHTML(const QString& FileName, bool Show, bool Unicode)
{
    return exchange().SaveToHTML(FileName, Show, Unicode);
}

GridIOResult TExtStringGrid::AppendToHTML(const QString& FileName, bool Show, bool Unicode)
{
    return exchange().AppendToHTML(FileName, Show, Unicode);
}

QString TExtStringGrid::SaveToHTMLString(const QString& dir)
{
    return exchange().SaveToHTMLString(dir);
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
    const CellsOperation op(*this);
    return exchange().LoadFromXML(FileName, LevelToRow, LoadFieldDescr);
}

}  // namespace zfw
