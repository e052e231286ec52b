/*
 * Defines the string grid that shows a TExtMultiColumnDropDown's items in its popup. Row 0 is the
 * header, made from the columns, and row r shows item r-1. BuildFromDropDown copies the
 * drop-down's columns, colours, fonts and sizes into the grid, then sizes columns and wrapped rows
 * by measuring, so it has to run again once the drop-down changes. Keys go to the drop-down's
 * handlers before the base grid. Enter, or a mouse release on a data row, calls OnSelect. Key
 * presses and mouse presses set FConfirmSelection, and the wheel clears it. Default drawing is
 * off, so PaintCell draws every cell from the column settings.
 */
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "controls/Canvas.h"
#include "grid/paint/GridDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace zfw {

namespace {

// The smallest height, in pixels, of a row with a word-wrapped column.
constexpr int kMinWordWrapRow = 24;
// Longer texts are cut before they are measured or drawn: no cell shows more, and measuring
// megabytes of text at every opening would stall the popup.
constexpr qsizetype kShownTextLimit = 4096;
// Caps a column width and the list's total width, so qint64 sums narrow back into an int.
constexpr int kMaxColumnWidth = 100000;

QString shown(const QString& s) { return s.size() > kShownTextLimit ? s.left(kShownTextLimit) : s; }

// Turns a SelectionPosition code into the outer edges of the selection face that a cell draws, so
// a selected row reads as one face across its cells.
FaceEdges edgesAt(int position)
{
    switch (position) {
    case 1: return FaceEdges::LeftOnly;
    case 2: return FaceEdges::RightOnly;
    case 3: return FaceEdges::Neither;
    default: return FaceEdges::Both;
    }
}

}  // namespace

// With 3 columns, column 0 gives 1, column 2 gives 2 and column 1 gives 3; a list with one column
// gives 0 (both edges).
int SelectionPosition(int col, int colCount)
{
    if (colCount <= 1)
        return 0;
    if (col <= 0)
        return 1;
    if (col >= colCount - 1)
        return 2;
    return 3;
}

TExtColGrid::TExtColGrid(TExtMultiColumnDropDown* dropDown, QWidget* parent)
    : TStringGrid(parent), FExtDropDown(dropDown)
{
    // Starts with one fixed header row and one data row. Range select and focus drawing are turned
    // off, and row select with horizontal lines is turned on.
    SetRowCount(2);
    SetFixedRows(1);
    SetFixedCols(0);
    TGridOptions o = kDefaultGridOptions;
    o &= ~TGridOptions(goRangeSelect | goDrawFocusSelected);
    o |= goHorzLine | goRowSelect;
    SetOptions(o);
    // With default drawing off, every cell is painted by DrawCell.
    SetDefaultDrawing(false);
    setFrameShape(QFrame::NoFrame);
}

void TExtColGrid::SetGridLineWidth(int w)
{
    // Widths are clamped to 0..100.
    FGridLineWidth = qBound(0, w, 100);
    Invalidate();
}

void TExtColGrid::BuildFromDropDown()
{
    if (!FExtDropDown)
        return;
    const TExtMultiColumnDropDown& dd = *FExtDropDown;
    FColumns = dd.Columns();
    const int items = int(dd.Items().size());
    // The framework grid keeps one column at least: a list without columns shows an empty one.
    SetColCount(qMax(1, int(FColumns.size())));
    SetRowCount(items + 1);
    // Only when there is at least one item is the header fixed and the current cell moved onto the
    // first item.
    if (RowCount() > 1) {
        SetFixedRows(1);
        MoveCurrentCell(0, 1, true, false);
        SetRowCount(items + 1);
    }
    SetLeftCol(0);
    LineColor = dd.LineColor;
    FixedLineColor = dd.FixedLineColor;
    HeaderColor = dd.HeaderColor;
    HeaderColorTo = dd.HeaderColorTo;
    HeaderHeight = dd.HeaderHeight;
    HeaderFont = dd.HeaderFont;
    HeaderFontColor = dd.HeaderFontColor;
    Images = dd.Images;
    // Heights are clamped to 1..10000 before they reach the grid.
    SetDefaultRowHeight(qBound(1, dd.DropDownRowHeight, 10000));
    for (int i = 0; i < FColumns.size(); ++i)
        SetColWidths(i, qBound(0, FColumns.at(i).Width, kMaxColumnWidth));
    SetRowHeights(0, qBound(1, HeaderHeight, 10000));
    TGridOptions o = Options();
    o.setFlag(goColSizing, dd.ColumnSizing);
    SetOptions(o);
    // Auto-sizing runs after the column widths are copied, so it overrides the configured widths.
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).AutoSize)
            AutoSizeColumn(i);
    // Rows are measured last, because wrapping depends on the final column widths.
    SizeWordWrapRows();
}

void TExtColGrid::AutoSizeColumn(int c)
{
    // Nothing is measured unless the grid sits on the drop-down's popup form.
    if (!FExtDropDown || c < 0 || c >= FColumns.size()
        || parentWidget() != FExtDropDown->dropDownForm())
        return;
    const TDropDownItems& items = std::as_const(*FExtDropDown).Items();
    TDropDownColumn& col = FColumns[c];
    const QFontMetrics fm(col.Font);
    const QVector<QImage>& images = FExtDropDown->Images;
    int widest = 0;
    // An item with fewer texts than the column is skipped. Otherwise the width is the image width
    // plus 4, added to the text width plus 6: a 16 px image and 50 px of text give 76.
    for (const TDropDownItem& it : items) {
        if (c >= it.Text.size())
            continue;
        int w = 0;
        if (col.ColumnType == ctImage && it.ImageIndex >= 0 && it.ImageIndex < images.size())
            w += images.at(it.ImageIndex).width() + 4;
        const QString& t = it.Text.at(c);
        if (!t.isEmpty())
            w += fm.boundingRect(QRect(0, 0, 1000, 500), Qt::TextSingleLine | Qt::TextExpandTabs,
                                 shown(t))
                     .width()
                 + 6;
        widest = qMax(widest, w);
    }
    // When no item has a text in the column, widest stays 0 and the column gets width 0.
    col.Width = qMin(widest, kMaxColumnWidth);
    SetColWidths(c, col.Width);
    // The drop-down's column takes the measured width too, as the list's copy does.
    if (c < FExtDropDown->Columns().size())
        FExtDropDown->Columns()[c].Width = col.Width;
}

void TExtColGrid::SizeWordWrapRows()
{
    if (!FExtDropDown || parentWidget() != FExtDropDown->dropDownForm())
        return;
    bool any = false;
    for (const TDropDownColumn& c : std::as_const(FColumns))
        any = any || c.Wordwrap;
    if (!any)
        return;
    const TDropDownItems& items = std::as_const(*FExtDropDown).Items();
    const QVector<QImage>& images = FExtDropDown->Images;
    // Row r shows item r-1. The loop stops at the first row without an item.
    for (int r = FixedRows(); r < RowCount(); ++r) {
        int h = kMinWordWrapRow;
        if (r - 1 >= items.size())
            break;
        const TDropDownItem& it = items.at(r - 1);
        for (int c = 0; c < FColumns.size(); ++c) {
            const TDropDownColumn& col = FColumns.at(c);
            if (!col.Wordwrap)
                continue;
            // Each wrapping column asks for the larger of its image height plus 6 and its wrapped
            // text height plus 6. The row takes the largest of these and kMinWordWrapRow: three 15
            // px lines give 51.
            int b = 0;
            if (col.ColumnType == ctImage && c < it.Text.size() && it.ImageIndex >= 0
                && it.ImageIndex < images.size())
                b = images.at(it.ImageIndex).height() + 6;
            const QString t = it.textAt(c);
            if (!t.isEmpty()) {
                const QFontMetrics fm(col.Font);
                const QRect br = fm.boundingRect(QRect(0, 0, qMax(1, ColWidths(c)), 500),
                                                 Qt::TextWordWrap | Qt::TextExpandTabs, shown(t));
                b = qMax(b, br.height() + 6);
            }
            h = qMax(h, b);
        }
        SetRowHeights(r, h);
    }
}

int TExtColGrid::ColumnWidthTotal(int clientHeight) const
{
    qint64 w = 0;
    for (int i = 0; i < ColCount(); ++i)
        w += ColWidths(i);
    // Without a target height, the row count the grid shows now decides whether a scroll bar is
    // needed.
    bool allRows = VisibleRowCount() + FixedRows() >= RowCount();
    if (clientHeight >= 0) {
        // The rows that fit the height the list is going to get, not the height it has now.
        qint64 h = 0;
        int r = 0;
        // Heights are added until they pass the target height. With 100 px, a 20 px header and 24
        // px rows, the sum goes 92, then 116, so the rows do not all fit and the scroll bar's
        // width is added.
        for (; r < RowCount() && h <= clientHeight; ++r)
            h += RowHeights(r);
        allRows = h <= clientHeight;
    }
    if (!allRows)
        w += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The total is clamped before it is narrowed to int.
    return int(qMin<qint64>(w, kMaxColumnWidth));
}

void TExtColGrid::DoSelect()
{
    if (OnSelect)
        OnSelect();
}

// Input

void TExtColGrid::WMKeyDown(int Key, TShiftState Shift)
{
    // The list never hands the focus on by Tab.
    if (Key == VK_TAB)
        return;
    TStringGrid::WMKeyDown(Key, Shift);
}

void TExtColGrid::KeyDown(int& Key, TShiftState Shift)
{
    // Set before anything else, so a selection reached by a key counts as confirmed.
    FConfirmSelection = true;
    // Once ForwardAltArrow has taken the key, neither the drop-down nor the grid sees it.
    if (ForwardAltArrow(FExtDropDown, Key, Shift))
        return;
    // The key is copied because the handlers below may set Key to 0; Enter still selects when they
    // do.
    const int key = Key;
    if (FExtDropDown)
        FExtDropDown->ControlKeyDown(Key, Shift);
    if (Key != 0)
        TStringGrid::KeyDown(Key, Shift);
    if (key == VK_RETURN)
        DoSelect();
}

void TExtColGrid::KeyPress(char16_t& Key)
{
    if (FExtDropDown)
        FExtDropDown->ControlKeyPress(Key);
    // A Key of 0 means the drop-down consumed the character.
    if (Key != 0)
        TStringGrid::KeyPress(Key);
}

void TExtColGrid::KeyUp(int& Key, TShiftState Shift)
{
    if (FExtDropDown)
        FExtDropDown->ControlKeyUp(Key, Shift);
    TStringGrid::KeyUp(Key, Shift);
}

void TExtColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FConfirmSelection = true;
    TStringGrid::MouseDown(Button, Shift, X, Y);
}

void TExtColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TStringGrid::MouseUp(Button, Shift, X, Y);
    // Only a release on a data row selects; a release on the header or outside the rows does
    // nothing.
    const TGridCoord c = MouseToCell(X, Y);
    if (c.Y >= FixedRows() && c.Y < RowCount())
        DoSelect();
}

bool TExtColGrid::DoMouseWheelDown(TShiftState Shift, QPoint MousePos)
{
    // The flags are set only for the base wheel handling, so a row change it makes is neither
    // confirmed nor taken as a click.
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool r = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    FMouseWheelSelection = false;
    return r;
}

bool TExtColGrid::DoMouseWheelUp(TShiftState Shift, QPoint MousePos)
{
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool r = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    FMouseWheelSelection = false;
    return r;
}

// Painting

void TExtColGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    QPainter* p = Canvas();
    // Without a painter nothing is drawn.
    if (!p)
        return;
    QPainterCanvas canvas(*p, palette());
    PaintCell(canvas, ACol, ARow, ARect, AState);
}

void TExtColGrid::PaintSelectionBackground(ICanvas& canvas, const TRect& r, int position,
                                           TColor columnColor) const
{
    if (!FExtDropDown || r.isEmpty())
        return;
    // The drop-down paints the face on a painter: it is painted into a picture of the cell,
    // the column colour behind it, and the picture goes onto the canvas.
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels: an 80×20 cell at a ratio of 2 gives 160×40.
    QImage face(QSize(r.Width(), r.Height()) * dpr, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(dpr);
    face.fill(columnColor == clNone ? QColor(Qt::transparent) : toQColor(columnColor, palette()));
    {
        QPainter p(&face);
        FExtDropDown->DrawSelectionBackground(p, QRect(0, 0, r.Width(), r.Height()),
                                              edgesAt(position), columnColor);
    }
    canvas.image(r.Left, r.Top, face);
}

void TExtColGrid::PaintCell(ICanvas& canvas, int ACol, int ARow, const TRect& ARect,
                            TGridDrawState AState)
{
    if (!FExtDropDown)
        return;
    TExtMultiColumnDropDown& dd = *FExtDropDown;
    // A drawing handler replaces all of the default drawing of the cell.
    if (dd.OnDropDownDrawItem) {
        dd.OnDropDownDrawItem(&dd, ACol, ARow, canvas, ARect);
        return;
    }
    const int position = SelectionPosition(ACol, ColCount());
    // The rectangle is rebuilt from ColWidths and RowHeights rather than taken from ARect's size.
    TRect r{ARect.Left, ARect.Top, ARect.Left + ColWidths(ACol), ARect.Top + RowHeights(ARow)};
    const bool fixed = AState.testFlag(gdFixed);
    const bool inColumns = ACol >= 0 && ACol < FColumns.size();
    // Cells outside the columns keep the grid's colour, the header font and a left alignment.
    TColor color = Color();
    Qt::Alignment align = Qt::AlignLeft;
    bool wordwrap = false;
    bool ellipsis = false;
    QFont font = HeaderFont;
    TColor fontColor = HeaderFontColor;
    if (inColumns) {
        const TDropDownColumn& col = FColumns.at(ACol);
        color = col.Color;
        align = col.Alignment & Qt::AlignHorizontal_Mask;
        wordwrap = col.Wordwrap;
        ellipsis = col.Ellipsis;
        font = col.Font;
        fontColor = col.FontColor;
    }
    // Copies, not references: the text handler below may change or clear the items.
    QString text;
    int imageIndex = -1;
    {
        const TDropDownItems& items = std::as_const(dd).Items();
        if (ARow >= 1 && ARow <= items.size()) {
            const TDropDownItem& it = items.at(ARow - 1);
            if (inColumns && FColumns.at(ACol).ColumnType == ctImage)
                imageIndex = it.ImageIndex;
            text = shown(it.textAt(ACol));
        }
    }
    // The handler may change the text of any cell; a header's text is replaced below with the
    // column header anyway.
    if (dd.OnDropDownGetItemText)
        dd.OnDropDownGetItemText(&dd, ACol, ARow, text);

    if (fixed) {
        text = inColumns ? shown(FColumns.at(ACol).Header) : QString();
        imageIndex = -1;
        // A gradient is drawn only when both header colours are set; otherwise the header gets a
        // flat fill.
        if (HeaderColor == clNone || HeaderColorTo == clNone)
            FillRectColor(canvas, r, HeaderColor);
        else
            DrawGradientRect(canvas, HeaderColor, HeaderColorTo, false, r, 80);
    } else if (AState.testFlag(gdSelected)) {
        PaintSelectionBackground(canvas, r, position, color);
    } else {
        FillRectColor(canvas, r, color);
    }

    // Header lines are always 1 px wide. k pulls a line inward by half its width: a width of 3
    // gives k = 2, so the bottom line runs at r.Bottom - 2.
    int lineWidth = fixed ? 1 : FGridLineWidth;
    const TColor lineColor = fixed ? FixedLineColor : LineColor;
    const int k = fixed ? 1 : (FGridLineWidth + 1) / 2;
    const TGridOptions o = Options();
    if (lineWidth > 0) {
        if (o.testFlag(fixed ? goFixedHorzLine : goHorzLine))
            canvas.line(r.Left - k + 1, r.Bottom - k, r.Right - k + 1, r.Bottom - k, lineColor,
                        lineWidth);
        if (o.testFlag(fixed ? goFixedVertLine : goVertLine)) {
            // Right to left on the cell's left edge: one pixel right of the cell it lay
            // outside the cell's clip and never showed.
            const int x = layoutDirection() == Qt::RightToLeft ? r.Left + k - 1 : r.Right - k;
            canvas.line(x, r.Bottom - k, x, r.Top - k, lineColor, lineWidth);
        }
    }
    // The content area shrinks by the line width on every side, for header cells too.
    r = r.inflated(-FGridLineWidth, -FGridLineWidth);

    int textLeft = r.Left + 2;
    // An image that is shorter than the cell is centred vertically, otherwise it is placed at the
    // top; the text then starts 4 px after the image.
    if (imageIndex >= 0 && imageIndex < dd.Images.size() && !dd.Images.at(imageIndex).isNull()) {
        const QImage& img = dd.Images.at(imageIndex);
        const int y = img.height() < r.Height() ? r.Top + (r.Height() - img.height()) / 2 : r.Top;
        canvas.image(r.Left + 2, y, img);
        textLeft = r.Left + img.width() + 4;
    }
    // With no text, only the background, the lines and the image are drawn.
    if (text.isEmpty())
        return;
    // The data cells' text once was always black: a column's font colour was lost.
    const TColor textColor = fixed                         ? HeaderFontColor
                             : AState.testFlag(gdSelected) ? dd.SelectionTextColor
                                                           : fontColor;
    canvas.setFont(fixed ? HeaderFont : font);
    const TRect tr{textLeft, r.Top, r.Right, r.Bottom};
    // Only a single line is centred vertically: wrapped lines start at the cell's top, so a
    // short text beside a taller wrapped one stays level with that one's first line.
    int flags = int(align) | Qt::TextExpandTabs;
    flags |= wordwrap ? int(Qt::TextWordWrap | Qt::AlignTop)
                      : int(Qt::TextSingleLine | Qt::AlignVCenter);
    // Eliding applies only to single-line text, and its width is kept at 0 or more.
    if (ellipsis && !wordwrap)
        text = QFontMetrics(fixed ? HeaderFont : font)
                   .elidedText(text, Qt::ElideRight, qMax(0, tr.Width()));
    canvas.text(tr, text, flags, textColor);
}

}  // namespace zfw
