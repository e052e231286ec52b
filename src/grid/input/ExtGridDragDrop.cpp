// The grid as a drag source on Qt's drag and drop: the press that arms a drag, the data and
// picture that travel with it. The drop side is the grid's GridDropHandler, which the grid's
// drag events and drop calls go to.

#include "grid/input/ExtGridDragStart.h"
#include "grid/io/DragPayload.h"

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/pictures/HtmlPicture.h"
#include "markup/HtmlEngine.h"
#include "platform/Colors.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zfw {

DropFileTypes& TExtStringGrid::dropFileTypes() { return d->m_drop.fileTypes(); }

void TExtStringGrid::OleColumnDragStart(int ACol, std::function<void()> Remove)
{
    d->m_drop.listColumnDragStart(ACol, std::move(Remove));
}

std::unique_ptr<QMimeData> TExtStringGrid::OleDragData(int ACol, int ARow)
{
    return d->m_drop.dragData(ACol, ARow);
}

void TExtStringGrid::OleDragFinished(Qt::DropAction Effect) { d->m_drop.dragFinished(Effect); }

Qt::DropAction TExtStringGrid::StartTextDragDrop(const QString& stxt, const QString& srtf,
                                                 Qt::DropActions dwOKEffects, const QByteArray* ms,
                                                 const QPixmap& picture, QPoint hotSpot)
{
    // Qt's drag runs the platform's drag loop until the drop or Esc (IgnoreAction), which is
    // also the answer when no target took the data.
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(stxt, srtf, oleRichTextEnabled(), ms, -1).release());
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(hotSpot);
    }
    const Qt::DropAction effect = drag->exec(dwOKEffects);
    drag->deleteLater();
    return effect;
}

QPixmap TExtStringGrid::SelectionToPixmap(const TGridRect& ARect)
{
    const TRect a = CellRect(ARect.Left, ARect.Top);
    const TRect b = CellRect(ARect.Right, ARect.Bottom);
    const QRect r = QRect(QPoint(std::min(a.Left, b.Left), std::min(a.Top, b.Top)),
                          QPoint(std::max(a.Right, b.Right) - 1, std::max(a.Bottom, b.Bottom) - 1))
                        .intersected(viewport()->rect());
    if (r.isEmpty())
        return {};
    QImage img = viewport()->grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 192);
    }
    // The fixed cells' outer line lies left of (above) the first cell, outside the grab: the
    // picture of a block that starts in the fixed cells draws it back.
    QColor fixedLine = toQColor(GridFixedLineColor, viewport()->palette());
    fixedLine.setAlpha(192);
    const bool leftLine = ARect.Left == 0 && FixedCols() > 0 && Options().testFlag(goFixedVertLine);
    const bool topLine = ARect.Top == 0 && FixedRows() > 0 && Options().testFlag(goFixedHorzLine);
    if (leftLine || topLine) {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (leftLine)
            p.fillRect(QRect(0, 0, 1, img.height()), fixedLine);
        if (topLine)
            p.fillRect(QRect(0, 0, img.width(), 1), fixedLine);
    }
    return QPixmap::fromImage(img);
}

int TExtStringGrid::dropScrollEdges(QPoint pos) const { return d->m_drop.scrollEdges(pos); }

bool TExtStringGrid::dropScrollStep() { return d->m_drop.scrollStep(); }

void TExtStringGrid::paintDropMarker(QPainter& painter) { d->m_drop.paintMarker(painter); }

void TExtStringGrid::dragEnterEvent(QDragEnterEvent* e) { d->m_drop.dragEnter(e); }

void TExtStringGrid::dragMoveEvent(QDragMoveEvent* e) { d->m_drop.dragMove(e); }

void TExtStringGrid::dragLeaveEvent(QDragLeaveEvent* e) { d->m_drop.dragLeave(e); }

void TExtStringGrid::dropEvent(QDropEvent* e) { d->m_drop.drop(e); }

QPixmap HeaderDragButton(const QString& text, const QFont& font, QSize size, const QStyle* style,
                         const HtmlPictureSource* pictures, const QPixmap& face)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setFont(font);
    QStyleOptionButton o;
    o.rect = QRect(QPoint(), size);
    o.fontMetrics = QFontMetrics(font);
    o.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (!face.isNull()) {
        p.drawPixmap(0, 0, face);
        p.setPen(Qt::black);
        p.drawRect(o.rect.adjusted(0, 0, -1, -1));
    } else if (style) {
        style->drawControl(QStyle::CE_PushButton, &o, &p);
    } else {
        p.fillRect(o.rect, Qt::lightGray);
    }
    const QRect room = o.rect.adjusted(2, 0, -2, 0);
    if (!text.contains(QLatin1String("</"))) {
        // The tags of a header in markup used to show as typed on the button.
        p.setPen(Qt::black);
        p.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
                   o.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
        return pix;
    }
    QPainterCanvas canvas(p, QPalette());
    HtmlTextCanvas html(&canvas, font, clBlack);
    THtmlDrawParams params;
    params.AllowLocalPictures = false;
    std::optional<HtmlPictureSource> shown;
    if (pictures) {
        shown.emplace(*pictures);
        shown->paint = [&canvas](const QImage& picture, const TRect& at) {
            DrawHtmlPicture(canvas, picture, at);
        };
        params.Pictures = &*shown;
    }
    THtmlDrawResult result;
    DrawHtmlText(html, text, TRect{room.left(), 2, room.right() + 1, size.height()}, params,
                 result);
    return pix;
}

namespace {

// A press this close to a column's left or right border sizes the column while goColSizing
// is on: it never starts a drag.
constexpr int kBorderZone = 4;

// The selection's drag, with the data OleDragData made of it.
void runCellDrag(TExtStringGrid& g, const QMimeData& data)
{
    const std::optional<QByteArray> cells = data.hasFormat(dnd::cellsFormat())
                                                ? decodeCells(data.data(dnd::cellsFormat()))
                                                : std::nullopt;
    const QString rtf = data.hasFormat(dnd::rtfFormat())
                            ? QString::fromLatin1(data.data(dnd::rtfFormat()))
                            : QString();
    const QPixmap pix = g.DragDropSettings.ShowCells ? g.SelectionToPixmap(g.Selection())
                                                     : QPixmap();
    const Qt::DropAction effect = g.StartTextDragDrop(data.text(), rtf,
                                                      Qt::CopyAction | Qt::MoveAction,
                                                      cells ? &*cells : nullptr, pix,
                                                      QPoint(-4, -4));
    g.OleDragFinished(effect);
}

// A column's drag from its header, with the header drag button (or the column's cells)
// following the pointer.
void runColumnDrag(TExtStringGrid& g, const TGridCoord& cell, std::unique_ptr<QMimeData> data)
{
    auto* drag = new QDrag(&g);
    drag->setMimeData(data.release());
    QPixmap pix;
    QPoint hot;
    if (g.DragDropSettings.ShowCells) {
        pix = g.SelectionToPixmap(
            TGridRect{cell.X, g.TopRow(), cell.X, g.TopRow() + g.VisibleRowCount() - 1});
        hot = QPoint(-4, -4);
    } else {
        // The button's bottom-left corner at the pointer.
        const TRect h = g.CellRect(cell.X, 0);
        pix = HeaderDragButton(g.GetCellEx(g.RealColIndex(cell.X), 0), g.font(),
                               QSize(h.Width(), h.Height()), g.style());
        hot = QPoint(0, pix.height() - 1);
    }
    if (!pix.isNull()) {
        drag->setPixmap(pix);
        drag->setHotSpot(hot);
    }
    const Qt::DropAction effect = drag->exec(Qt::CopyAction | Qt::MoveAction);
    drag->deleteLater();
    if (g.OnOleDragStop && effect != Qt::IgnoreAction)
        g.OnOleDragStop(&g, effect);
}

}  // namespace

bool TExtStringGrid::dragSourceCell(const TGridCoord& cell, int X, int Y) const
{
    if (!DragDropSettings.OleDropSource || Options().testFlag(goEditing) || cell.X < FixedCols()
        || cell.Y < 0 || cell.X >= ColCount() || cell.Y >= RowCount())
        return false;
    // A header press belongs to the header move (EnhRowColMove) and to the column and
    // select-all picks of the fixed cells when they are on.
    const bool header = cell.Y < FixedRows();
    if (header ? EnhRowColMove || MouseActions.ColSelect || MouseActions.AllSelect
               : !IsSelected(cell.X, cell.Y))
        return false;
    // A check box or a cell button acts on its press, selected or not.
    const int realCol = RealColIndex(cell.X);
    if (HasCheckBox(realCol, cell.Y) || HasButton(realCol, cell.Y))
        return false;
    if (!Options().testFlag(goColSizing))
        return true;
    const TRect r = CellRect(cell.X, cell.Y);
    return X >= r.Left + kBorderZone && X < r.Right - kBorderZone;
}

bool TExtStringGrid::dragSourcePress(TShiftState Shift, int X, int Y, const TGridCoord& cell)
{
    d->m_dragSourcePress = QPoint(-1, -1);
    if (Shift.testFlag(ssDouble) || !dragSourceCell(cell, X, Y))
        return false;
    // A header drawn as a button shows pushed while it is held, whether the press then drags
    // its column or clicks it; the header editor is left to clicks that arm no drag.
    headerButtonPress(cell.X, cell.Y);
    // The selection stays as it is for the drag: the base grid does not see the press.
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown)
        OnMouseDown(this, mbLeft, Shift, X, Y);
    d->m_dragSourcePress = QPoint(X, Y);
    if (OnClickCell)
        OnClickCell(this, cell.Y, cell.X);
    return true;
}

bool TExtStringGrid::dragSourceMove(TShiftState Shift, int X, int Y)
{
    const QPoint press = d->m_dragSourcePress;
    if (press.x() < 0 || !Shift.testFlag(ssLeft))
        return false;
    // More than 3 pixels along either axis, not a summed distance.
    if (std::abs(X - press.x()) <= 3 && std::abs(Y - press.y()) <= 3)
        return false;
    const TGridCoord at = MouseToCell(X, Y);
    if (at.X < 0 || at.Y < 0 || !DragDropSettings.OleDropSource || GridState() == gsColSizing
        || GridState() == gsRowSizing || selectionResizerHandle().contains(X, Y))
        return false;
    d->m_dragSourcePress = QPoint(-1, -1);
    const TGridCoord cell = MouseToCell(press.x(), press.y());
    const bool header = cell.Y < FixedRows();
    bool allow = !(DragDropSettings.OleColumnsOnly && !header);
    if (allow && OnOleDrag)
        OnOleDrag(this, cell.Y, RealColIndex(cell.X), GetCellEx(RealColIndex(cell.X), cell.Y),
                  allow);
    if (!allow) {
        // Refused: the press the grid kept for the drag becomes an ordinary one, and the
        // move goes on selecting a range from the pressed cell. The form heard of the press
        // already.
        auto down = std::exchange(OnMouseDown, nullptr);
        TStringGrid::MouseDown(mbLeft, TShiftState(ssLeft), press.x(), press.y());
        OnMouseDown = std::move(down);
        return false;
    }
    // Both drag events name the real column: the start event named the display column, so a
    // form that hides or moves columns heard of two different columns for one drag.
    if (OnOleDragStart)
        OnOleDragStart(this, cell.Y, RealColIndex(cell.X));
    std::unique_ptr<QMimeData> data = OleDragData(cell.X, cell.Y);
    if (data->hasFormat(dnd::columnFormat()))
        runColumnDrag(*this, cell, std::move(data));
    else
        runCellDrag(*this, *data);
    // The drag took the button's release: a header pushed by the press comes up, unclicked,
    // and no header shows held any longer.
    d->m_leftPressRow = ExtGridPrivate::kNoPress;
    const QPoint pushed = std::exchange(d->m_pushedFixed, QPoint(-1, -1));
    if (pushed.x() >= 0)
        RepaintCell(pushed.x(), pushed.y());
    if (const QPoint lit = d->m_hoverFixedCell; lit.x() >= 0 && lit != pushed)
        RepaintCell(lit.x(), lit.y());
    return true;
}

bool TExtStringGrid::dragSourceRelease(TShiftState Shift, int X, int Y)
{
    const QPoint press = std::exchange(d->m_dragSourcePress, QPoint(-1, -1));
    if (press.x() < 0)
        return false;
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < FixedCols() || cell.Y < FixedRows() || cell.X >= ColCount()
        || cell.Y >= RowCount())
        return false;
    if (MouseActions.DisjunctRowSelect() && DragDropSettings.OleDropSource) {
        if (Shift.testFlag(ssCtrl) || MouseActions.DisjunctRowSelectNoCtrl) {
            // The picked row pressed with Ctrl leaves the pick, as without a drag source.
            const int key = MouseActions.RowSelectPersistent ? store().RealRowIndex(cell.Y)
                                                             : cell.Y;
            SetRowSelect(key, !GetRowSelect(key));
            if (OnMouseUp)
                OnMouseUp(this, mbLeft, TShiftState(ssCtrl), X, Y);
            return true;
        }
        ClearRowSelect();
    }
    // A click on the selection: the cell released on (its row with goRowSelect) is the new
    // selection.
    MoveCurrentCell(cell.X, cell.Y, true, true);
    return false;
}

}  // namespace zfw
