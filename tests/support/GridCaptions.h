#pragma once
// Which column captions a grid's own painting cuts: the header row is painted on a recording
// canvas, and each caption, measured in its cell's look, is compared with the text rectangle
// the painting gave it.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "ruleedit/URuleEditorFrame.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace zfw::test {

// The captions of row 0 that do not fit the text rectangle they are painted in (a wrapped one:
// its widest word), each as "caption (needs N, has M)". The grid is widened while it paints,
// so that every column is painted, and given back its size after.
inline QStringList cutCaptions(TExtStringGrid& g)
{
    const QSize kept = g.size();
    int total = 0;
    for (int c = 0; c < g.ColCount(); ++c)
        total += g.ColWidths(c);
    g.resize(total + 200, qMax(kept.height(), 120));
    g.SetLeftCol(g.FixedCols());
    QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
    QStringList cut;
    for (int DCol = 0; DCol < g.ColCount(); ++DCol) {
        const TRect cell = g.CellRect(DCol, 0);
        const CaptionLook look = captionLook(g, g.RealColIndex(DCol));
        for (const CanvasOp& op : canvas.ops()) {
            if (op.kind != CanvasOp::Text || op.rect.Left < cell.Left || op.rect.Left >= cell.Right
                || op.rect.Top < cell.Top || op.rect.Top >= cell.Bottom)
                continue;
            const int needs = captionTextWidth(look, op.text);
            const int has = qMin(op.rect.Right, cell.Right) - op.rect.Left;
            if (needs > has)
                cut.append(
                    QStringLiteral("%1 (needs %2, has %3)").arg(op.text).arg(needs).arg(has));
        }
    }
    painter.end();
    g.resize(kept);
    return cut;
}

}  // namespace zfw::test
