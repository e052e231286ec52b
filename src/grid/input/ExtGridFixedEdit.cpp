// Fixed cells the user works on directly: header editors opened by a click, header cells
// that act as buttons, the row indicator, and the scroll bar a cell may carry.

#include "grid/ExtGrid_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace zfw {

namespace {

// A press this close to a header cell's border sizes its column (row): it opens no editor.
constexpr int kSizingMargin = 4;

}  // namespace

// Header editors

bool TExtStringGrid::ShowFixedCellEditor(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return false;
    if (!StopFixedCellEditor())
        return false;
    bool canEdit = true;
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, canEdit);
    if (!canEdit)
        return false;
    d->m_fixedColEdit = ACol;
    d->m_fixedRowEdit = ARow;
    TGridFixedCellEditor kind = ACol == 0 ? MouseActions.FixedColsEditor
                                          : MouseActions.FixedRowsEditor;
    QStringList items = MouseActions.FixedComboValues();
    DoFixedEdit(ACol, ARow, kind, items);
    IFixedCellEditor* editor = editorRegistry().fixedEditor(kind, *this);
    if (!editor)
        return false;
    const TRect r = CellRect(ACol, ARow).inflated(-1, -1);
    const int RCol = RealColIndex(ACol);
    editor->open(RCol, ARow, r.toQRect(), GetCellEx(RCol, ARow), items);
    return true;
}

bool TExtStringGrid::StopFixedCellEditor()
{
    for (IFixedCellEditor* editor : editorRegistry().fixedEditors())
        if (editor->isShown() && !editor->stopEdit())
            return false;
    return true;
}

QWidget* TExtStringGrid::fixedCellEditor() const
{
    for (IFixedCellEditor* editor : editorRegistry().fixedEditors())
        if (editor->isShown())
            return editor->widget();
    return nullptr;
}

int TExtStringGrid::FixedColEdit() const { return d->m_fixedColEdit; }
int TExtStringGrid::FixedRowEdit() const { return d->m_fixedRowEdit; }

void TExtStringGrid::DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor,
                                 QStringList& Values)
{
    if (OnFixedEdit)
        OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TExtStringGrid::DoEditorCaretMoved(const QString&, QPoint, int) {}
void TExtStringGrid::DoEditorKeyMessage(const QKeyEvent&) {}
void TExtStringGrid::DoEditorKeyDown(int, TShiftState) {}

bool TExtStringGrid::fixedEditClick(TMouseButton Button, int X, int Y)
{
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0 || (cell.X >= FixedCols() && cell.Y >= FixedRows()))
        return false;
    const TRect r = CellRect(cell.X, cell.Y);
    const bool inner = r.inflated(-kSizingMargin, -kSizingMargin).toQRect().contains(X, Y);
    const TGridFixedCellEdit want = Button == mbLeft ? TGridFixedCellEdit::fceLeftClick
                                                     : TGridFixedCellEdit::fceRightClick;
    if (cell.Y < FixedRows() && MouseActions.FixedRowsEdit == want) {
        if (Button == mbLeft && Options().testFlag(goColSizing) && !inner)
            return false;
        return ShowFixedCellEditor(cell.X, cell.Y);
    }
    if (cell.X < FixedCols() && MouseActions.FixedColsEdit == want) {
        if (Button == mbLeft && Options().testFlag(goRowSizing) && !inner)
            return false;
        return ShowFixedCellEditor(cell.X, cell.Y);
    }
    return false;
}

bool TExtStringGrid::fixedEditDblClick(int X, int Y)
{
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return false;
    if ((cell.Y < FixedRows() && MouseActions.FixedRowsEdit == TGridFixedCellEdit::fceDblClick)
        || (cell.X < FixedCols() && MouseActions.FixedColsEdit == TGridFixedCellEdit::fceDblClick))
        return ShowFixedCellEditor(cell.X, cell.Y);
    return false;
}

// Header buttons

bool TExtStringGrid::headerButtonsShown() const
{
    return FixedAsButtons && Options().testFlag(goFixedVertLine)
           && Options().testFlag(goFixedHorzLine) && !Flat;
}

bool TExtStringGrid::headerButtonPress(int DCol, int ARow)
{
    if (!headerButtonsShown() || DCol < 0 || ARow < 0
        || (DCol >= FixedCols() && ARow >= FixedRows()))
        return false;
    d->m_pushedFixed = QPoint(DCol, ARow);
    RepaintCell(DCol, ARow);
    return true;
}

void TExtStringGrid::headerButtonRelease(int X, int Y)
{
    const QPoint pushed = std::exchange(d->m_pushedFixed, QPoint(-1, -1));
    if (pushed.x() < 0)
        return;
    RepaintCell(pushed.x(), pushed.y());
    // A button clicks only when released over itself: the old release clicked the pushed
    // header wherever over the grid the button came up, so a user could not take a press
    // back by moving away first.
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X == pushed.x() && cell.Y == pushed.y())
        DoButtonClick(pushed.x(), pushed.y());
}

void TExtStringGrid::paintHeaderButton(ICanvas& canvas, int DCol, int ARow, const TRect& r)
{
    if (!headerButtonsShown() || (DCol >= FixedCols() && ARow >= FixedRows()))
        return;
    const bool down = d->m_pushedFixed == QPoint(DCol, ARow);
    // The inner edge: light at the top and left of a raised face, dark there when sunken.
    const TColor light = down ? clBtnShadow : clBtnHighlight;
    const TColor dark = down ? clBtnHighlight : clBtnShadow;
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    canvas.line(right, r.Top, right, bottom, dark);
    canvas.line(r.Left, bottom, right + 1, bottom, dark);
    canvas.line(r.Left, r.Top, right, r.Top, light);
    canvas.line(r.Left, r.Top, r.Left, bottom, light);
}

// The row indicator

void TExtStringGrid::SetRowIndicator(const QPixmap& Value)
{
    d->m_rowIndicator = Value;
    // The current row's cell is repainted whatever the new picture: taking the picture away
    // must clear the one on screen, which the move-only repaint (nothing without a picture)
    // used to leave standing.
    if (const int DCol = DisplColIndex(0); DCol >= 0)
        RepaintCell(DCol, Row());
}

QPixmap TExtStringGrid::rowIndicator() const { return d->m_rowIndicator; }

int TExtStringGrid::paintRowIndicator(ICanvas& canvas, int RCol, int ARow, const TRect& r,
                                      TVAlignment va)
{
    const QPixmap& p = d->m_rowIndicator;
    // A grid of its header row alone has no current row to mark. The store's count of fixed
    // rows: the view counts that one row as a body row.
    if (RCol != 0 || ARow != Row() || FixedCols() <= 0 || p.isNull()
        || (RowCount() == store().FixedRows() && store().FixedRowAlways()))
        return 0;
    int y = r.Top;
    if (va == TVAlignment::vtaCenter)
        y = r.Top + (r.Height() - p.height()) / 2;
    else if (va == TVAlignment::vtaBottom)
        y = r.Bottom - p.height();
    // The picture's bottom-left colour is its transparent one: the header shows through it
    // instead of the picture's background square.
    QImage picture = p.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int py = 0; py < picture.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
        for (int px = 0; px < picture.width(); ++px)
            if (line[px] == key)
                line[px] = qRgba(0, 0, 0, 0);
    }
    canvas.image(r.Left + 2, y, picture);
    return p.width() + 2;
}

void TExtStringGrid::repaintRowIndicator(int OldRow, int NewRow)
{
    if (d->m_rowIndicator.isNull() || OldRow == NewRow)
        return;
    const int DCol = DisplColIndex(0);
    if (DCol < 0)
        return;
    if (OldRow >= 0)
        RepaintCell(DCol, OldRow);
    if (NewRow >= 0)
        RepaintCell(DCol, NewRow);
}

}  // namespace zfw
