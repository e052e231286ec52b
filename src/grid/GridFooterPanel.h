#pragma once
// The floating footer's strip under the grid's cells. In the fixed-last-row style it paints
// the grid's last row (the footer results) column for column in step with the scrolled
// columns; in the preview styles it shows a column or a template filled from the current row;
// in the custom style only the grid's OnFooterPaint draws. A click reports the column under
// the pointer as a click on the last row, and hints come from the grid's OnGridHint.

#include "controls/Canvas.h"
#include "grid/core/GridFooterStrip.h"

#include <QFrame>

#include <vector>

namespace zfw {

class TExtStringGrid;
class HtmlPictureSource;

class TFooterPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFooterPanel(TExtStringGrid& grid);

    // The cells on the strip now (display columns), left to right as in a left-to-right grid.
    std::vector<FooterCellSpan> cellSpans() const;
    // The display column painted at x; -1 where there is none.
    int columnAt(int x) const;
    // Everything paintEvent draws.
    void paintTo(ICanvas& canvas);
    // The canvas of the paint in progress; null outside one.
    ICanvas* canvas() const { return m_canvas; }
    // The column of the last hint, -1 when none.
    int lastHintColumn() const { return FLastHintX; }
    // Pictures of the template's "<IMG>" tags (the grid's container and image list), as cells
    // draw them; not owned, may be null.
    void setPictures(const HtmlPictureSource* pictures) { m_pictures = pictures; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    // The first showing fires the grid's OnCreatedFloatingFooter.
    void showEvent(QShowEvent* e) override;

private:
    bool rightToLeft() const;
    TRect placed(const FooterCellSpan& span) const;
    void paintFixedLastRow(ICanvas& canvas);
    void paintPreviewFrame(ICanvas& canvas, int stripWidth);
    void paintColumnPreview(ICanvas& canvas);
    void paintCustomPreview(ICanvas& canvas);
    // The cell painter or OnFooterPaint for a cell of the strip.
    void paintCell(ICanvas& canvas, int DCol, int ARow, const TRect& r, bool fixedState);

    TExtStringGrid& m_grid;
    int FLastHintX = -1;
    const HtmlPictureSource* m_pictures = nullptr;
    bool m_created = false;
    ICanvas* m_canvas = nullptr;
};

}  // namespace zfw
