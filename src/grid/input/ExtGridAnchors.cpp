// Anchors of mini-HTML cells: the hand cursor over one, and what a click on one does. Cell
// texts come from shared project files, so a click only jumps to a cell of this grid or opens
// a checked web or mail address; it never starts a program or opens a local file.

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/MirroredCanvas.h"
#include "markup/HtmlAnchor.h"
#include "markup/HtmlEngine.h"
#include "platform/Services.h"

#include <QMouseEvent>
#include <QRegularExpression>

#include <utility>

namespace zfw {

void TExtStringGrid::setUrlOpener(IUrlOpener* opener) { d->m_urlOpener = opener; }

TPictureContainer* TExtStringGrid::PictureContainer() const { return d->m_pictures.container(); }

void TExtStringGrid::SetPictureContainer(TPictureContainer* Value)
{
    if (Value == d->m_pictures.container())
        return;
    d->m_pictures.setContainer(Value);
    Invalidate();
}

bool TExtStringGrid::anchorHitAt(QPoint pos, QString& anchor, QString& title, int& index)
{
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    if (cell.X < 0 || cell.Y < 0 || cell.X >= ColCount() || cell.Y >= RowCount())
        return false;
    const QString text = GetCellEx(RealColIndex(cell.X), cell.Y);
    if (GetCellTextKind(text, EnableHTML) != ctkMiniHtml)
        return false;
    // The text rectangle as the cell painter lays the text out.
    TRect r = CellRect(cell.X, cell.Y);
    // The point in the text's own layout: a right-to-left cell shows its text mirrored.
    const int x = isRightToLeft() ? MirroredXIn(r, pos.x()) : pos.x();
    r.Left += XYOffset.x();
    r.Right -= XYOffset.x();
    r.Top += XYOffset.y();
    --r.Left;  // the painter starts mini-HTML one pixel left of the margin
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return false;
    HtmlTextCanvas measure(nullptr, font(), clWindowText);
    THtmlDrawParams p;
    p.MouseX = x;
    p.MouseY = pos.y();
    // Laid out as the cell painter lays out mini-HTML.
    p.WordWrap = !EnhTextSize;
    p.AllowLocalPictures = false;
    // Pictures take room on the line, so the anchors lie where the painted cell has them.
    p.Pictures = &d->m_pictures;
    THtmlDrawResult result;
    if (!DrawHtmlText(measure, text, r, p, result) || result.AnchorValue.isEmpty())
        return false;
    // A control of the text is no link: its press is the control's own.
    if (!result.ControlType.isEmpty())
        return false;
    anchor = result.AnchorValue;
    title = result.AnchorTitle;
    index = result.AnchorUnderMouse;
    return true;
}

QString TExtStringGrid::AnchorAt(QPoint pos)
{
    QString anchor, title;
    int index = -1;
    return anchorHitAt(pos, anchor, title, index) ? anchor : QString();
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
    QString anchor, title;
    int index = -1;
    anchorHitAt(pos, anchor, title, index);
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    const QPoint at(cell.X, cell.Y);
    // A plain text holding an address shows as a link with URLShow: the pointer over it says
    // so, as over an anchor.
    bool addressText = false;
    if (URLShow && cell.X >= 0 && cell.Y >= 0 && cell.X < ColCount() && cell.Y < RowCount()) {
        const QString text = GetCellEx(RealColIndex(cell.X), cell.Y);
        addressText = GetCellTextKind(text, EnableHTML) != ctkMiniHtml
                      && (text.contains(QLatin1String("://"))
                          || text.contains(QLatin1String("mailto:")));
    }
    // The grid's own pointer choice ran before this; only the hand this step set is taken back.
    if (!anchor.isEmpty() || addressText) {
        viewport()->setCursor(Qt::PointingHandCursor);
        d->m_anchorCursor = true;
    } else if (std::exchange(d->m_anchorCursor, false)
               && viewport()->cursor().shape() == Qt::PointingHandCursor) {
        viewport()->unsetCursor();
    }

    const bool sameAnchor = !anchor.isEmpty() && anchor == d->m_anchor && at == d->m_anchorCell
                            && index == d->m_anchorIndex;
    if (!sameAnchor && !anchor.isEmpty() && !d->m_lastAnchorHint.isEmpty()) {
        // A hint shown for one anchor closes over another anchor that would hint something
        // else; over one with the same hint text, or off the anchors within the cell, it stays
        // (leaving the cell closes it).
        QString text = title.isEmpty() ? anchor : title;
        if (OnAnchorHint) {
            const QPoint base = store().BaseCell(RealColIndex(cell.X), cell.Y);
            OnAnchorHint(this, base.y(), base.x(), text);
        }
        if (text != d->m_lastAnchorHint) {
            d->m_lastAnchorHint = text;
            hideHints();
        }
    }
    if (!sameAnchor) {
        if (!d->m_anchor.isEmpty() && OnAnchorExit)
            OnAnchorExit(this, d->m_anchorCell.y(), d->m_anchorCell.x(), d->m_anchor);
        const QPoint left = d->m_anchorCell;
        d->m_anchor = anchor;
        d->m_anchorCell = anchor.isEmpty() ? QPoint(-1, -1) : at;
        d->m_anchorIndex = anchor.isEmpty() ? -1 : index;
        // The painter underlines only the hovered link: the cells it left and entered show it.
        if (URLUnderlineOnHover) {
            if (left.x() >= 0)
                InvalidateCell(left.x(), left.y());
            if (d->m_anchorCell.x() >= 0)
                InvalidateCell(d->m_anchorCell.x(), d->m_anchorCell.y());
        }
        if (!anchor.isEmpty() && OnAnchorEnter)
            OnAnchorEnter(this, cell.Y, cell.X, anchor);
    }

    // Inline BUTTON and COMBO controls of a markup cell draw hot under a pointer that merely
    // passes, and a linked picture shows its ALT picture under it: the painter is told where
    // the pointer is over such a cell, and the cell repaints when the control or picture
    // under the pointer changes (not at every move).
    if (e->type() == QEvent::MouseMove) {
        const auto hotAt = [this](QPoint c, QPoint p) {
            THtmlDrawResult hit;
            if (c.x() < 0 || c.x() >= ColCount() || c.y() < 0 || c.y() >= RowCount())
                return std::pair{TRect{}, -1};
            const bool control = controlHitTest(c.x(), c.y(), QString(), p, hit);
            return std::pair{control ? hit.ControlRect : TRect{}, hit.HotImage};
        };
        QPoint over(-1, -1);
        if (cell.X >= 0 && cell.Y >= 0 && EnableHTML) {
            const QString text = GetCellEx(RealColIndex(cell.X), cell.Y);
            if (text.contains(QLatin1String("<CONTROL"), Qt::CaseInsensitive)
                || text.contains(QLatin1String("<IMG"), Qt::CaseInsensitive))
                over = at;
        }
        const QPoint was = d->m_htmlPointerCell;
        const auto wasHot = hotAt(was, d->m_htmlPointer);
        d->m_htmlPointerCell = over;
        d->m_htmlPointer = over.x() >= 0 ? pos : QPoint(-1, -1);
        if (was != over || wasHot != hotAt(over, pos)) {
            if (was.x() >= 0)
                InvalidateCell(was.x(), was.y());
            if (over.x() >= 0 && over != was)
                InvalidateCell(over.x(), over.y());
        }
    }

    if (e->type() != QEvent::MouseButtonPress || e->button() != Qt::LeftButton || anchor.isEmpty()
        || d->m_pressRefused)
        return;
    AnchorClick(cell.X, cell.Y, anchor);
}

}  // namespace zfw
