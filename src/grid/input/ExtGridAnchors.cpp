// Anchors of mini-HTML cells: the hand cursor over one, and what a click on one does. Cell
// texts come from shared project files, so a click only jumps to a cell of this grid or opens
// a checked web or mail address; it never starts a program or opens a local file.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/HtmlAnchor.h"
#include "grid/core/HtmlEngine.h"
#include "grid/paint/GridHtmlCanvas.h"
#include "platform/Services.h"

#include <QMouseEvent>
#include <QRegularExpression>

#include <utility>

namespace zfw {

void TExtStringGrid::setUrlOpener(IUrlOpener* opener) { d->m_urlOpener = opener; }

QString TExtStringGrid::AnchorAt(QPoint pos)
{
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    if (cell.X < 0 || cell.Y < 0 || cell.X >= ColCount() || cell.Y >= RowCount())
        return {};
    const QString text = GetCellEx(RealColIndex(cell.X), cell.Y);
    if (GetCellTextKind(text, EnableHTML) != ctkMiniHtml)
        return {};
    // The text rectangle as the cell painter lays the text out.
    TRect r = CellRect(cell.X, cell.Y);
    r.Left += XYOffset.x();
    r.Right -= XYOffset.x();
    r.Top += XYOffset.y();
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return {};
    GridHtmlCanvas measure(nullptr, font(), clWindowText);
    THtmlDrawParams p;
    p.MouseX = pos.x();
    p.MouseY = pos.y();
    p.WordWrap = store().WordWrap();
    p.AllowLocalPictures = false;
    THtmlDrawResult result;
    if (!DrawHtmlText(measure, text, r, p, result))
        return {};
    return result.AnchorValue;
}

void TExtStringGrid::AnchorClick(int ACol, int ARow, const QString& Anchor)
{
    bool autoHandle = true;
    if (OnAnchorClick)
        OnAnchorClick(this, ARow, ACol, Anchor, autoHandle);
    if (!autoHandle)
        return;
    if (Anchor.contains(QStringLiteral("CELL://"), Qt::CaseInsensitive)) {
        static const QRegularExpression kRef(QStringLiteral("^R(\\d{1,9})C(\\d{1,9})$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = kRef.match(CellAnchorTarget(Anchor).trimmed());
        if (!m.hasMatch())
            return;
        const int row = m.captured(1).toInt();
        const int col = m.captured(2).toInt();
        // A reference outside the grid's body is ignored, as one that does not parse.
        if (col < FixedCols() || col >= ColCount() || row < FixedRows() || row >= RowCount())
            return;
        MoveCurrentCell(col, row, true, false);
        ScrollInView(col, row);
        return;
    }
    const QUrl url = SafeAnchorUrl(Anchor);
    if (url.isValid() && d->m_urlOpener)
        d->m_urlOpener->openUrl(url);
}

void TExtStringGrid::followAnchor(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QString anchor = AnchorAt(pos);
    // The grid's own pointer choice ran before this; only the hand this step set is taken back.
    if (!anchor.isEmpty()) {
        viewport()->setCursor(Qt::PointingHandCursor);
        d->m_anchorCursor = true;
    } else if (std::exchange(d->m_anchorCursor, false)
               && viewport()->cursor().shape() == Qt::PointingHandCursor) {
        viewport()->unsetCursor();
    }
    if (e->type() != QEvent::MouseButtonPress || e->button() != Qt::LeftButton || anchor.isEmpty())
        return;
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    AnchorClick(cell.X, cell.Y, anchor);
}

}  // namespace zfw
