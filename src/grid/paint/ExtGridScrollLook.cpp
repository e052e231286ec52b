// The string grid's scroll types: the window's bars in the normal or a flat face, or thin bars
// the grid draws itself over its cells.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

namespace zfw {

namespace {

QString flatStyleSheet(TScrollType type, TColor color, int width, const QPalette& palette)
{
    const QColor track = color == clNone ? palette.color(QPalette::Button)
                                         : toQColor(color, palette);
    const QColor thumb = track.darker(140);
    QString sheet =
        QStringLiteral(
            "QScrollBar:vertical { width: %1px; background: %2; border: none; margin: 0; }"
            "QScrollBar:horizontal { height: %1px; background: %2; border: none; "
            "margin: 0; }"
            "QScrollBar::handle { background: %3; border: none; min-height: 20px; "
            "min-width: 20px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; "
            "border: none; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(width)
            .arg(track.name(), thumb.name());
    // The Encarta face lights the thumb up under the mouse.
    if (type == TScrollType::ssEncarta)
        sheet += QStringLiteral("QScrollBar::handle:hover { background: %1; }")
                     .arg(palette.color(QPalette::Highlight).name());
    return sheet;
}

// A new face changes the bars' thickness, which the scroll area reads only when it lays its
// children out: without the request the bars kept their old width until the next resize.
void applyScrollSheet(QAbstractScrollArea& area, const QString& sheet)
{
    area.verticalScrollBar()->setStyleSheet(sheet);
    area.horizontalScrollBar()->setStyleSheet(sheet);
    // Queued behind the bars' own restyling, which Qt finishes in posted events; a layout
    // request posted now could merge with an earlier pending one and run too soon.
    QMetaObject::invokeMethod(
        &area,
        [&area] {
            QEvent relayout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(&area, &relayout);
        },
        Qt::QueuedConnection);
}

}  // namespace

void TExtStringGrid::SetScrollType(TScrollType Value)
{
    if (Value == ScrollType)
        return;
    const TScrollType old = ScrollType;
    ScrollType = Value;
    if (Value == TScrollType::ssMetro) {
        if (!d->m_drawnVBar)
            d->m_drawnVBar = new TScrollControl(this, Qt::Vertical);
        if (!d->m_drawnHBar)
            d->m_drawnHBar = new TScrollControl(this, Qt::Horizontal);
        SetScrollBars(ssNone);
    } else if (old == TScrollType::ssMetro && (d->m_drawnVBar || d->m_drawnHBar)) {
        delete d->m_drawnVBar.data();
        delete d->m_drawnHBar.data();
        SetScrollBars(ssBoth);
    }
    const bool flat = Value == TScrollType::ssFlat || Value == TScrollType::ssEncarta;
    const QString sheet = flat ? flatStyleSheet(Value, ScrollColor, ScrollWidth, palette())
                               : QString();
    applyScrollSheet(*this, sheet);
}

void TExtStringGrid::SetScrollColor(TColor Value)
{
    ScrollColor = Value;
    if (ScrollType == TScrollType::ssFlat || ScrollType == TScrollType::ssEncarta) {
        applyScrollSheet(*this, flatStyleSheet(ScrollType, ScrollColor, ScrollWidth, palette()));
    }
}

void TExtStringGrid::SetScrollWidth(int Value)
{
    ScrollWidth = Value;
    SetScrollColor(ScrollColor);
}

TScrollControl* TExtStringGrid::drawnScrollBar(Qt::Orientation o) const
{
    return o == Qt::Vertical ? d->m_drawnVBar.data() : d->m_drawnHBar.data();
}

}  // namespace zfw
