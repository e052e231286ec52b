// The string grid's window helpers: repainting, resizing and placing the window, the scroll
// bars that stay shown, the selection listener and change notifiers, and the locale helpers.
// The control border is the frame's own.

#include "grid/ExtGridWindow.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridFooterPanel.h"
#include "grid/settings/GridSizing.h"

#include <QStyle>

#include <algorithm>
#include <utility>

namespace zfw {

void TExtStringGrid::Invalidate()
{
    if (d->m_editChange) {
        d->m_editChange = false;
        return;
    }
    TBaseGrid::Invalidate();
    // The floating footer is a panel beside the cells, not in them: a repaint of the grid
    // alone left it showing the footer row as it was.
    if (!LockUpdate() && d->m_footerPanel && FloatingFooter.Visible())
        d->m_footerPanel->update();
}

void TExtStringGrid::Resize()
{
    // The columns keep their share of the width they were recorded at. The old scaling added
    // two pixels to the new width of a bordered grid but not to the recorded one, so every
    // resize, even to the same size, widened the columns a little more; both widths are
    // measured alike here.
    if (ColumnSize.SynchWithGrid && d->m_origSize > 0 && !d->m_origColSizes.empty()) {
        HideInplaceEdit();
        std::vector<int> widths;
        for (int c = 0; c < ColCount(); ++c)
            widths.push_back(ColWidths(c));
        const int first = ColumnSize.SynchNormalCellsOnly ? FixedCols() : 0;
        const int last = ColumnSize.SynchNormalCellsOnly ? ColCount() - FixedRightCols - 1
                                                         : ColCount() - 1;
        const std::vector<int> scaled = synchedColumnWidths(widths, d->m_origColSizes,
                                                            d->m_origSize, width(), first, last);
        BeginUpdate();
        for (int c = 0; c < ColCount(); ++c)
            if (scaled[std::size_t(c)] != ColWidths(c))
                SetColWidths(c, scaled[std::size_t(c)]);
        EndUpdate();
    }
    // The framework has placed the bars for the new size already, the ones kept shown
    // included; applying them once more here keeps that true for an OnResize that changed
    // the layout.
    bool stretched = false;
    if (ColumnSize.Stretch()
        && (d->m_scrollBarAlways == saNone || d->m_scrollBarAlways == saVert)) {
        const int index = ColumnSize.StretchColumn == -1 ? ColCount() - 1
                                                         : ColumnSize.StretchColumn;
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != index)
                others += ColWidths(c);
        stretched = isLoaded() && index >= 0 && index < ColCount() && others < ClientWidth();
        StretchColumn(ColumnSize.StretchColumn);
    }
    // A stretch that filled the width leaves nothing else to size: the grid tells its
    // owner through OnGridResize alone.
    const bool stopHere = stretched && d->m_scrollBarAlways == saNone;
    if (!stopHere)
        TBaseGrid::Resize();
    refreshScrollBars();
    for (TScrollControl* bar : {d->m_drawnVBar.data(), d->m_drawnHBar.data()})
        if (bar)
            bar->place();
    // Placed from the new client size: a grid grown taller shows the controls of the rows
    // that came into view.
    placeControls();
    if (stopHere) {
        if (OnGridResize)
            OnGridResize(this);
        return;
    }
    UpdateHScrollProportional();
    UpdateVScrollProportional();
}

void TExtStringGrid::SetScrollBarAlways(TScrollBarAlways Value)
{
    if (d->m_scrollBarAlways == Value)
        return;
    d->m_scrollBarAlways = Value;
    refreshScrollBars();
}

bool TExtStringGrid::keepsScrollBar(Qt::Orientation o) const
{
    if (o == Qt::Vertical)
        return d->m_scrollBarAlways == saVert || d->m_scrollBarAlways == saBoth;
    return d->m_scrollBarAlways == saHorz || d->m_scrollBarAlways == saBoth;
}

void TExtStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int h = DefaultRowHeight();
    if (d->m_integralHeight && !LockUpdate() && h > 0) {
        const bool allColsFit = VisibleColCount() + FixedCols() >= ColCount();
        const int s = allColsFit ? 0
                                 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int b = frameShape() != QFrame::NoFrame ? 2 : 0;
        AHeight = s + std::max(0, AHeight - s - b) / h * h + 2 * b;
    }
    setGeometry(ALeft, ATop, AWidth, AHeight);
}

void TExtStringGrid::RegisterNotifier(TGridChangeNotifier* Item)
{
    if (!Item || notifiers().contains(Item))
        return;
    d->m_notifiers.append(QPointer<TGridChangeNotifier>(Item));
}

void TExtStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    d->m_notifiers.removeIf([&](const QPointer<TGridChangeNotifier>& p) {
        return p.isNull() || p.data() == ANotifier;
    });
}

QList<TGridChangeNotifier*> TExtStringGrid::notifiers() const
{
    QList<TGridChangeNotifier*> alive;
    for (const QPointer<TGridChangeNotifier>& p : d->m_notifiers)
        if (p)
            alive.append(p.data());
    return alive;
}

void TExtStringGrid::NotifyCellsChanged(const TRect& R)
{
    // A notifier may unregister itself (or another) while it is told: walk a copy.
    for (TGridChangeNotifier* n : notifiers())
        n->CellsChanged(R);
}

namespace {

QChar firstSeparator(const QString& format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return fallback;
}

}  // namespace

QChar GetTimeSeparatorSetting(const QLocale& locale)
{
    return firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
}

QChar GetDateSeparatorSetting(const QLocale& locale)
{
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
}

QChar GetThousandSeparatorSetting(const QLocale& locale)
{
    const QString s = locale.groupSeparator();
    return s.isEmpty() ? QChar() : s.front();
}

QChar keypadDecimalChar(QChar ch, bool keypad, bool excelStyle, const QLocale& locale)
{
    return keypad && excelStyle && ch == u'.' ? GetDecimalSeparatorSetting(locale) : ch;
}

QChar GetDecimalSeparatorSetting(const QLocale& locale)
{
    const QString s = locale.decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.front();
}

QString GetShortDateFormatSetting(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

QString GetShortTimeFormatSetting(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat);
}

QString GetLongTimeFormatSetting(const QLocale& locale)
{
    return locale.timeFormat(QLocale::LongFormat);
}

QWidget* FindParentForm(const QWidget* Control)
{
    for (QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->isWindow())
            return w;
    return nullptr;
}

void SetWindowTransparentStyle(QWidget* Window)
{
    if (!Window)
        return;
    Window->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!Window->isWindow() || Window->windowFlags().testFlag(Qt::WindowTransparentForInput))
        return;
    // Changing the flags of a top-level window re-creates it hidden.
    const bool shown = Window->isVisible();
    Window->setWindowFlag(Qt::WindowTransparentForInput);
    if (shown)
        Window->show();
}

void TExtStringGrid::RepaintHeaderCells(int ACol1, int ARow1, int ACol2, int ARow2)
{
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    for (const auto& [c, r] : {std::pair{ACol1, ARow1}, std::pair{ACol2, ARow2}}) {
        if (fixedRows > 0)
            RepaintCell(c, fixedRows - 1);
        if (fixedCols > 0)
            RepaintCell(fixedCols - 1, r);
    }
}

}  // namespace zfw
