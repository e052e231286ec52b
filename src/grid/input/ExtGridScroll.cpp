// The string grid's side of scrolling: the hint and the synchronous scroll while a thumb is
// dragged, and the steps that follow a change of the top row or left column.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include <QCursor>
#include <QScrollBar>

#include <algorithm>

namespace zfw {

namespace {

constexpr int kScrollHintMaxWidth = 100;

}  // namespace

void TExtStringGrid::wireScrolling()
{
    // Runs while the grid is made, after the framework made its bars.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int pos) { ThumbTrack(Qt::Vertical, pos); });
    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int pos) { ThumbTrack(Qt::Horizontal, pos); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ThumbEnd(Qt::Vertical); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ThumbEnd(Qt::Horizontal); });
}

void TExtStringGrid::ThumbTrack(Qt::Orientation o, int Pos)
{
    const bool vertical = o == Qt::Vertical;
    const int index = vertical ? geometryModel().rowFromThumb(Pos)
                               : geometryModel().colFromThumb(Pos);
    const bool hint = ScrollHints == shBoth
                      || (vertical ? ScrollHints == shVertical : ScrollHints == shHorizontal);
    if (hint) {
        QString text = (vertical ? QStringLiteral("Row : ") : QStringLiteral("Col : "))
                       + QString::number(index);
        if (OnScrollHint)
            OnScrollHint(this, index, text);
        THTMLHintWindow* w = ScrollHintWindow();
        w->setWideFont(font());
        w->setColor(HintColor);
        // A long text of the form's own wraps rather than running across the grid.
        w->ActivateHint(QRect(QCursor::pos() + QPoint(10, 0), QSize(kScrollHintMaxWidth, 0)), text);
        d->m_scrollHintShown = true;
    }
    if (ScrollSynch) {
        if (vertical)
            SetTopRow(
                std::clamp(index, FixedRows(), std::max(FixedRows(), geometryModel().maxTopRow())));
        else
            SetLeftCol(std::clamp(index, FixedCols(),
                                  std::max(FixedCols(), geometryModel().maxLeftCol())));
    }
}

void TExtStringGrid::ThumbEnd(Qt::Orientation)
{
    if (d->m_scrollHintShown) {
        d->m_scrollHintShown = false;
        if (d->m_scrollHintWindow)
            d->m_scrollHintWindow->hide();
    }
}

void TExtStringGrid::WMHScroll(int Code, int Pos)
{
    // Without fixed columns, a request of the horizontal bar that brings the edited column to
    // the left edge or past it ends the edit (the text is kept in its cell); every other scroll
    // leaves the text editor following its cell. A thumb asks for the column of its position,
    // judged before the grid moves, as it may not move at all while the thumb is dragged; the
    // other requests for the column they bring to the left edge.
    const auto endsEdit = [this](int column) {
        return FixedCols() == 0 && column >= Col() && (EditorMode() || es().EditMode);
    };
    const bool thumb = Code == SB_THUMBTRACK || Code == SB_THUMBPOSITION;
    if (thumb && endsEdit(geometryModel().colFromThumb(Pos)))
        HideInplaceEdit();
    const int oldLeft = LeftCol();
    TBaseGrid::WMHScroll(Code, Pos);
    if (!thumb && LeftCol() != oldLeft && endsEdit(LeftCol()))
        HideInplaceEdit();
}

void TExtStringGrid::ScrolledTopLeft()
{
    const TGridRect s = Selection();
    if (SelectionRectangle && s.Bottom > s.Top)
        Invalidate();
    // A text editor left over a check box would hide the box the user scrolled to.
    if (EditorMode() && HasCheckBox(RealColIndex(Col()), Row()))
        HideEditor();
    TExtStringGrid* partner = SyncGrid.Grid();
    if (!partner || d->m_syncingScroll)
        return;
    d->m_syncingScroll = true;
    partner->d->m_syncingScroll = true;
    if (SyncGrid.ScrollVertical && partner->TopRow() != TopRow())
        partner->SetTopRow(
            std::clamp(TopRow(), partner->FixedRows(),
                       std::max(partner->FixedRows(), partner->geometryModel().maxTopRow())));
    if (SyncGrid.ScrollHorizontal && partner->LeftCol() != LeftCol())
        partner->SetLeftCol(
            std::clamp(LeftCol(), partner->FixedCols(),
                       std::max(partner->FixedCols(), partner->geometryModel().maxLeftCol())));
    partner->d->m_syncingScroll = false;
    d->m_syncingScroll = false;
}

}  // namespace zfw
