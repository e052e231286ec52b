// The proportional scroll information of the string grid's bars: the thumb as long as the share
// of the rows' (columns') pixels in view and placed by the pixels scrolled, on the bars' 0..127
// scale. The window's bars (flat faces included) take it as their page and value; the drawn
// bars of the thin scroll type read it when they paint.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/ProportionalScroll.h"

#include <QScrollBar>

namespace zfw {

namespace {

// The grid's lines lie inside its cells: a row's extent on screen is its height alone.
constexpr int kLineExtent = 0;

}  // namespace

bool TExtStringGrid::ScrollProportional() const { return d->m_scrollProportional; }

void TExtStringGrid::SetScrollProportional(bool Value)
{
    if (Value == d->m_scrollProportional)
        return;
    d->m_scrollProportional = Value;
    if (Value) {
        UpdateVScrollProportional();
        UpdateHScrollProportional();
    } else {
        // Back to one step per cell, with the bars' plain page.
        refreshScrollBars();
    }
}

std::optional<ProportionalInfo> TExtStringGrid::proportionalInfo(Qt::Orientation o) const
{
    if (!d->m_scrollProportional || d->m_scrollLock)
        return std::nullopt;
    const bool vertical = o == Qt::Vertical;
    const int count = vertical ? RowCount() : ColCount();
    const int fixed = vertical ? FixedRows() : FixedCols();
    const int visible = vertical ? VisibleRowCount() : VisibleColCount();
    if (visible + fixed >= count)
        return std::nullopt;
    ProportionalInput in;
    in.lineWidth = kLineExtent;
    in.extent = vertical ? viewport()->height() : viewport()->width();
    in.firstVisible = (vertical ? TopRow() : LeftCol()) - fixed;
    in.fixedSizes.reserve(std::size_t(fixed));
    in.normalSizes.reserve(std::size_t(count - fixed));
    for (int i = 0; i < count; ++i)
        (i < fixed ? in.fixedSizes : in.normalSizes)
            .push_back(vertical ? RowHeights(i) : ColWidths(i));
    std::optional<ProportionalInfo> info = proportionalScrollInfo(in);
    if (!info || vertical)
        return info;
    // The horizontal bar: a sliver of a few pixels left to scroll is not worth a bar change,
    // and with every column's pixels in view the bar keeps where it stands.
    long long fixedPx = 0;
    long long normalPx = 0;
    for (const int s : in.fixedSizes)
        fixedPx += s;
    for (const int s : in.normalSizes)
        normalPx += s;
    if (fixedPx + normalPx - in.extent < 5)
        return std::nullopt;
    if (in.extent >= normalPx)
        info->pos = horizontalScrollBar()->value();
    return info;
}

int TExtStringGrid::thumbValue(Qt::Orientation o, int plain) const
{
    const std::optional<ProportionalInfo> info = proportionalInfo(o);
    return info ? info->pos : plain;
}

void TExtStringGrid::scrollBarsUpdated()
{
    // The framework set the positions through thumbValue; the page (the thumb's length) is
    // this grid's.
    for (const Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* bar = o == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
        const std::optional<ProportionalInfo> info = proportionalInfo(o);
        bar->setPageStep(info ? info->page : 1);
        if (TScrollControl* drawn = drawnScrollBar(o))
            drawn->update();
    }
}

void TExtStringGrid::UpdateVScrollProportional()
{
    const std::optional<ProportionalInfo> info = proportionalInfo(Qt::Vertical);
    if (!info)
        return;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(info->page);
    if (!bar->isSliderDown())
        bar->setValue(info->pos);
    if (TScrollControl* drawn = drawnScrollBar(Qt::Vertical))
        drawn->update();
}

void TExtStringGrid::UpdateHScrollProportional()
{
    const std::optional<ProportionalInfo> info = proportionalInfo(Qt::Horizontal);
    if (!info)
        return;
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(info->page);
    if (!bar->isSliderDown())
        bar->setValue(info->pos);
    if (TScrollControl* drawn = drawnScrollBar(Qt::Horizontal))
        drawn->update();
}

}  // namespace zfw
