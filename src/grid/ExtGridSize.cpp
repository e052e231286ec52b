// Column sizing of the string grid: fitting a column to its content and the steps that follow
// a width change (the sized column's limits, the editor over a check box).

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/InplaceEdit.h"
#include "grid/paint/CellFont.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/ImageList.h"
#include "grid/pictures/HtmlPicture.h"
#include "grid/settings/GridSizing.h"

#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace zfw {

namespace {

// The grid draws one-pixel lines inside its cells.
constexpr int kGridLineWidth = 1;

// "IDX:n" names a picture of the cell's image list, which a grid may choose per cell: the text
// is measured with the list it is painted with.
QSize measureWithCellImages(CellTextSizeInput& in, const HtmlPictureSource& gridPictures,
                            const ImageList* cellList, const ImageList* gridList)
{
    if (cellList == gridList)
        return CalcCellTextSize(in);
    HtmlPictureSource own = gridPictures;
    own.imageList = [cellList](int index) {
        const QPixmap* picture = cellList ? cellList->at(index) : nullptr;
        return picture ? picture->toImage() : QImage();
    };
    in.pictures = &own;
    return CalcCellTextSize(in);
}

}  // namespace

void TExtStringGrid::DoUpdateColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtStringGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState,
                                       QFont& AFont, TColor& AFontColor, TColor& ABrush, bool Remap)
{
    // Found as GetVisualProperties finds them but without the colours, alignment and selection
    // it also works out, which measuring never reads: sizing many rows spent most of its time
    // there.
    if (Remap)
        RCol = RealColIndex(ACol);
    const bool fixedPlace = ACol < FixedCols() || ARow < FixedRows();
    AFont = fixedPlace ? FixedFont : font();
    AFontColor = fixedPlace ? FixedFontColor : FontColor;
    ABrush = Color();
    const TCellProperties* props = store().GetGridObject(RCol, ARow);
    TColor own = clNone;
    if (props) {
        own = props->BrushColor;
        if (props->FontColor != clNone)
            AFontColor = props->FontColor;
        ApplyCellFont(*props, AFont);
    }
    const CellGraphicState* graphic = GetCellGraphic(*this, RCol, ARow);
    if (own != clNone)
        ABrush = own;
    else if (fixedPlace)
        ABrush = FixedColor();
    bool fixed = fixedPlace;
    if (!fixed)
        IsFixedCell(RCol, ARow, fixed);
    // As on the screen: only a cell without a graphic of its own (or a rotated text) keeps its
    // own look in the fixed area.
    const bool keepsOwn = own != clNone
                          && (!graphic || graphic->CellType == ctNone
                              || graphic->CellType == ctRotated || graphic->CellType == ctEmpty);
    if (fixed && !keepsOwn) {
        ABrush = FixedColor();
        AFont = FixedFont;
        if (!props || props->FontColor == clNone)
            AFontColor = FixedFontColor;
        AState |= gdFixed;
    }
    GetCellColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
}

CellTextSizeInput TExtStringGrid::cellTextSizeInput(int DCol, int ARow, bool& cellWordWrap)
{
    const int rc = RealColIndex(DCol);
    const bool fixedPlace = DCol < FixedCols() || ARow < FixedRows();
    QFont cellFont;
    TColor fontColor = clNone;
    TColor brush = clNone;
    TGridDrawState state = drawStateOf(DCol, ARow);
    GetFontProperties(DCol, rc, ARow, state, cellFont, fontColor, brush, false);
    cellWordWrap = WordWrap();
    if (const TCellProperties* props = store().GetGridObject(rc, ARow))
        cellWordWrap = props->WordWrap;
    const CellGraphicState* graphic = GetCellGraphic(*this, rc, ARow);
    // The header of the current row or column turns bold when the active cell shows bold: a
    // header measured plain would be cut once its row becomes current.
    if (fixedPlace && ActiveCellShow && ActiveCellFont.bold())
        cellFont.setBold(true);
    // Measured in the zoomed font the cell is painted with, so a fit after a zoom sizes the
    // cells for the text they show.
    ApplyZoom(d->m_zoomFactor, logicalDpiY(), cellFont);
    DoGetWordWrap(rc, ARow, cellWordWrap);

    CellTextSizeInput in;
    in.text = GetFormattedCell(rc, ARow);
    // A formula is measured by the value a derived grid calculates for it, as it is painted;
    // measured as its own text, a column fitted to it was as wide as the formula.
    in.filterCellText = [this, rc, ARow] {
        QString value;
        GetFilterCellText(rc, ARow, value);
        return value;
    };
    in.font = cellFont;
    if (!d->m_measureMetrics || d->m_measureFont != cellFont) {
        d->m_measureFont = cellFont;
        d->m_measureMetrics.emplace(cellFont);
    }
    in.metrics = &*d->m_measureMetrics;
    // Only the rectangle's size matters here. A cell of its own is its column's width and its
    // row's height wherever it lies; asking the screen for it walked the rows down from the
    // top one, and a cell out of view had no rectangle at all (the old measure wrapped such
    // a cell at no width, so rows below the view were sized for one word a line). A merged
    // area takes its whole rectangle where it is in view.
    const bool inRange = DCol >= 0 && DCol < ColCount() && ARow >= 0 && ARow < RowCount();
    if (inRange && store().IsMergedCell(rc, ARow))
        in.cellRect = CellRect(DCol, ARow);
    if (inRange && in.cellRect.isEmpty())
        in.cellRect = TRect{0, 0, ColWidths(DCol), RowHeights(ARow)};
    in.xyOffset = XYOffset;
    in.xyOffsetTopLeftOnly = XYOffsetTopLeftOnly;
    in.enableHTML = EnableHTML;
    in.enhTextSize = EnhTextSize;
    in.multiLineCells = Multilinecells;
    in.urlShow = URLShow;
    in.urlFull = URLFull;
    in.editingThisCell = EditorMode() && DCol == Col() && ARow == Row();
    in.richWordWrap = WordWrap() && cellWordWrap;
    in.pictures = &d->m_pictures;
    if (graphic && graphic->CellType == ctRotated)
        in.rotation = graphic->CellAngle;
    return in;
}

QSize TExtStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    if (ACol < 0 || store().IsHiddenColumn(ACol))
        return {0, 0};
    const int dcol = DisplColIndex(ACol);
    if (dcol < 0 || dcol >= ColCount() || ARow < 0 || ARow >= RowCount())
        return {0, 0};
    bool ww = false;
    CellTextSizeInput in = cellTextSizeInput(dcol, ARow, ww);
    if (in.text.isEmpty())
        return {0, 0};
    in.wrapped = VS;
    in.scrollBar = SB;
    return measureWithCellImages(in, d->m_pictures, GetCellImageList(ACol, ARow), d->m_gridImages);
}

TExtStringGrid::CellContentSize TExtStringGrid::measureCellContent(int ACol, int ARow, bool wrapped,
                                                                   int graphicPaddingX)
{
    const int rc = RealColIndex(ACol);
    bool ww = false;
    CellTextSizeInput in = cellTextSizeInput(ACol, ARow, ww);
    // Sizing wraps only where the grid and the cell both wrap.
    in.wrapped = wrapped && WordWrap() && ww;

    CellContentSize size;
    if (!in.text.isEmpty())
        size.text = measureWithCellImages(in, d->m_pictures, GetCellImageList(rc, ARow),
                                          d->m_gridImages);

    size.graphic = GetCellGraphic(*this, rc, ARow);
    GraphicSizeContext ctx;
    if (size.graphic) {
        ctx = d->graphicSizes(ControlLook, font(), !in.text.isEmpty());
        ctx.totalXOffset = TotalXOffset() + graphicPaddingX;
        ctx.totalYOffset = TotalYOffset();
        // Widths in the cell's own font, as its text is measured; a radio group's lines add no
        // height of their own to the cell's size here.
        ctx.textWidth = [fm = *in.metrics](const QString& s) { return fm.horizontalAdvance(s); };
        ctx.textHeightGh = 0;
    }
    // Through the virtual measure, so a descendant that sizes its graphics itself is fitted by
    // its own sizes; the grid's own measure takes the fitting's inputs above.
    struct FittingScope {
        ExtGridPrivate& d;
        ~FittingScope()
        {
            d.m_fittingGraphicSizes = nullptr;
            d.m_fittingCell = {-1, -1};
        }
    } scope{*d};
    d->m_fittingGraphicSizes = &ctx;
    d->m_fittingCell = {rc, ARow};
    size.graphicSize = GetCellGraphicSize(rc, ARow);
    return size;
}

void TExtStringGrid::FitColumnToContent(int ACol, bool GrowOnly)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    const int rc = RealColIndex(ACol);
    // The rows ColumnSize.Rows names: all, the normal ones, or the fixed ones.
    int first = 0;
    int last = RowCount() - 1;
    switch (ColumnSize.Rows) {
    case TColumnSize::arAll: break;
    case TColumnSize::arNormal:
        first = FixedRows();
        last = RowCount() - FixedFooters - 1;
        break;
    case TColumnSize::arFixed: last = FixedRows() - 1; break;
    }
    int widest = 0;
    for (int r = std::max(first, 0); r <= last; ++r) {
        if (store().IsXMergedCell(rc, r))
            continue;
        const CellContentSize cell = measureCellContent(ACol, r);
        const int graphicWidth = cell.graphicSize.width();
        int w = graphicWidth + cell.text.width();
        if (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(rc, r))
            w += 16;
        // Room for the filter button, which the header shows only for a column with values.
        if (FilterDropDownAuto() && r == FilterDropDownRow() && BuildColumnFilterList(rc))
            w += 12;
        // The sort column is a real column: compared with the display column, a hidden
        // column before it gave the room for the glyph to its neighbour.
        if (IsSortIndicatorCell(rc, r) && rc == SortSettings.Column)
            w += 10;
        // A graphic stretched over the cell is as wide as the cell: the column keeps its
        // width. (The measure has no cell to stretch over and gave 0, which shrank the column
        // to its lower limit and the graphic with it.)
        if (cell.graphic && cell.graphic->CellHAlign == haFull)
            w = ColWidths(ACol) - (TotalXOffset() + 2 * kGridLineWidth + 2);
        widest = std::max(widest, w);
    }
    int width = widest + TotalXOffset() + 2 * kGridLineWidth + 2;
    if (GrowOnly && ColWidths(ACol) >= width)
        return;
    DoUpdateAutoColumnSize(ACol, width);
    SetColWidths(ACol, ClampToLimits(width, MinColWidth, MaxColWidth));
}

void TExtStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    FitColumnToContent(ACol, SizeGrowOnly);
    if (Padding != 0)
        SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, MinColWidth, MaxColWidth));
}

void TExtStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int first = DoFixedCols ? 0 : FixedCols();
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FixedRightCols - 1;
    for (int c = first; c <= last; ++c)
        AutoSizeCol(c, Padding);
}

void TExtStringGrid::FitRowToContent(int ARow, bool GrowOnly, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    int tallest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const int rc = RealColIndex(c);
        if (store().IsYMergedCell(rc, ARow) || store().IsIgnoredColumn(rc))
            continue;
        const CellContentSize cell = measureCellContent(c, ARow, true, Padding);
        int textHeight = cell.text.height();
        int graphicHeight = cell.graphicSize.height();
        const CellGraphicState* g = cell.graphic;
        if (g) {
            if (g->CellVAlign == vaFull)
                graphicHeight = textHeight == 0 ? DefaultRowHeight() : 0;
            if ((g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox)
                && graphicHeight > 0)
                textHeight = 0;
        }
        int h = textHeight + graphicHeight;
        if (store().IsMergedNonBaseCell(rc, ARow))
            h = 0;
        if (g
            && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox
                || g->CellType == ctVirtCheckBox || g->CellType == ctRadio))
            h = DefaultRowHeight();
        tallest = std::max(tallest, h);
    }
    int height = tallest + TotalYOffset() + 2 * kGridLineWidth;
    if (XYOffsetTopLeftOnly)
        height += 2;
    if (!GrowOnly || RowHeights(ARow) < height)
        SetRowHeights(ARow, ClampToLimits(height, MinRowHeight, MaxRowHeight));
}

void TExtStringGrid::AutoSizeRow(int ARow, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    FitRowToContent(ARow, SizeGrowOnly, Padding);
    if (Padding != 0)
        SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, MinRowHeight, MaxRowHeight));
}

void TExtStringGrid::SetRowLineHeight(int ARow, int Lines, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    QFont f = font();
    TColor brush = clNone;
    TColor fontColor = clWindowText;
    GetCellColor(FixedCols(), ARow, TGridDrawState(), brush, f, fontColor);
    const int h = QFontMetrics(f).height();
    SetRowHeights(ARow, ClampToLimits(Padding + Lines * (h + h / 8), MinRowHeight, MaxRowHeight));
}

void TExtStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    BeginUpdate();
    // The lock is released however the measuring ends, or the grid would never paint again.
    struct Unlock {
        TExtStringGrid* grid;
        ~Unlock() { grid->EndUpdate(); }
    } unlock{this};

    const int firstCol = DoFixedCells ? 0 : FixedCols();
    const int firstRow = DoFixedCells ? 0 : FixedRows();
    for (int c = firstCol; c < ColCount(); ++c) {
        const int rc = RealColIndex(c);
        int current = SizeGrowOnly ? ColWidths(c) : 0;
        for (int r = firstRow; r < RowCount(); ++r) {
            const CellContentSize cell = measureCellContent(c, r);
            int w = cell.text.width() + cell.graphicSize.width() + PaddingX + XYOffset.x();
            int h = cell.text.height() + cell.graphicSize.height() + PaddingY + XYOffset.y();
            if (!store().IsXMergedCell(rc, r) && w > current) {
                w = ClampToLimits(w, MinColWidth, MaxColWidth);
                if (w > current) {
                    SetColWidths(c, w);
                    current = w;
                }
            }
            if (!store().IsYMergedCell(rc, r) && h > RowHeights(r)) {
                h = ClampToLimits(h, MinRowHeight, MaxRowHeight);
                if (h > RowHeights(r))
                    SetRowHeights(r, h);
            }
        }
    }
}

namespace {

// An open editor control (spin, date, button editors and the like) stays over its cell when a
// width or height changes; it used to stay where it opened, over the neighbouring cell's
// pixels. The drop-down list has its own placing, the text editor the framework's.
void placeEditorControl(TExtStringGrid& g)
{
    const EditSession& session = g.editSession();
    QWidget* w = session.editor();
    if (!session.isOpen() || !w || !w->isVisible() || dynamic_cast<TGridCombo*>(w)
        || w == static_cast<QWidget*>(g.InplaceEditor()) || g.Col() < 0 || g.Row() < 0)
        return;
    const TRect R = editorCellRect(g, g.Col(), g.Row());
    if (R.isEmpty())
        return;
    // As each opened it: the rich text editor over the whole cell, the push button over the
    // grid lines around it too, the others one pixel in for the grid line.
    QRect r(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    if (qobject_cast<QPushButton*>(w))
        r.adjust(-1, -1, 0, 0);
    else if (!qobject_cast<QTextEdit*>(w))
        r.adjust(0, 0, -1, -1);
    w->setGeometry(r.x(), r.y(), std::max(r.width(), 1), std::max(r.height(), 1));
}

}  // namespace

void TExtStringGrid::colWidthsChangedSteps()
{
    if (ColumnSize.Stretch())
        StretchColumn(ColumnSize.StretchColumn);
    if (d->m_colSized >= 0 && d->m_colSized < ColCount() && MouseActions.AllColumnSize
        && d->m_colSizedFrom > 0) {
        // The other normal columns follow the user's sizing in proportion. Their width changes
        // are no user sizing: they must not scale again.
        const int sized = std::exchange(d->m_colSized, -1);
        std::vector<int> widths;
        for (int c = 0; c < ColCount(); ++c)
            widths.push_back(ColWidths(c));
        const std::vector<int> scaled = proportionalUserSizes(widths, FixedCols(), sized,
                                                              d->m_colSizedFrom);
        BeginUpdate();
        for (int c = 0; c < ColCount(); ++c)
            if (scaled[std::size_t(c)] != ColWidths(c))
                SetColWidths(c, scaled[std::size_t(c)]);
        EndUpdate();
        d->m_colSized = sized;
    }
    // The end of the user's sizing is told with the width the user left, before the column's
    // limits and OnUpdateColumnSize may change it.
    if (d->m_colSized >= 0 && d->m_colSized < ColCount() && OnEndColumnSize)
        OnEndColumnSize(this, d->m_colSized);
    if (d->m_colSized >= 0 && d->m_colSized < ColCount()) {
        const int c = d->m_colSized;
        int w = ColWidths(c);
        DoUpdateColumnSize(c, w);
        if (w != ColWidths(c)) {
            // The width set here runs these steps again, no longer as the user's sizing.
            d->m_colSized = -1;
            SetColWidths(c, w);
        }
    }
    d->m_colSized = -1;
    placeComboEditor();
    placeEditorControl(*this);
    MoveFocusFrame();
    // An editor over a check box has nothing to edit once the cell changed its size.
    if (EditorMode() && Col() >= 0 && Row() >= 0 && HasCheckBox(RealColIndex(Col()), Row()))
        HideEditor();
}

void TExtStringGrid::RowHeightsChanged()
{
    TBaseGrid::RowHeightsChanged();
    if (d->m_rowSized >= 0 && d->m_rowSized < RowCount() && MouseActions.AllRowSize
        && d->m_rowSizedFrom > 0) {
        // The other normal rows follow the user's sizing in proportion, once.
        const int sized = std::exchange(d->m_rowSized, -1);
        std::vector<int> heights;
        for (int r = 0; r < RowCount(); ++r)
            heights.push_back(RowHeights(r));
        const std::vector<int> scaled = proportionalUserSizes(heights, FixedRows(), sized,
                                                              d->m_rowSizedFrom);
        BeginUpdate();
        for (int r = 0; r < RowCount(); ++r)
            if (scaled[std::size_t(r)] != RowHeights(r))
                SetRowHeights(r, scaled[std::size_t(r)]);
        EndUpdate();
        d->m_rowSized = sized;
    }
    if (d->m_rowSized >= 0 && d->m_rowSized < RowCount() && OnEndRowSize)
        OnEndRowSize(this, d->m_rowSized);
    d->m_rowSized = -1;
    // A drop-down or editor control used to stay where it opened when a row above it or its
    // own row changed height; it follows its cell as after a width change.
    placeComboEditor();
    placeEditorControl(*this);
    // As after a width change: an editor over a check box has nothing left to edit.
    if (EditorMode() && Col() >= 0 && Row() >= 0 && HasCheckBox(RealColIndex(Col()), Row()))
        HideEditor();
    placeControls();
}

}  // namespace zfw
