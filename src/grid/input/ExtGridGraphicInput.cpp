// The mouse and the keyboard on cell graphics that react: radio buttons and radio groups,
// ratings, cell buttons and expand buttons (pressed, released, lit under the mouse).

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/GridDrawCell.h"
#include "grid/paint/GridRadioPaint.h"
#include "grid/paint/MirroredCanvas.h"

#include <QFontMetrics>

#include <cmath>

namespace zfw {

namespace {

// A canvas that only measures, for the radio group's layout outside a paint pass.
class MeasureCanvas final : public ICanvas {
public:
    explicit MeasureCanvas(const QFont& f) : m_font(f) {}
    void fillRect(const TRect&, TColor) override {}
    void frameRect(const TRect&, TColor) override {}
    void line(int, int, int, int, TColor, int) override {}
    void text(const TRect&, const QString&, int, TColor) override {}
    void setFont(const QFont& font) override { m_font = font; }
    void pushClip(const TRect&) override {}
    void popClip() override {}
    TColor toRGB(TColor c) const override { return c; }
    int textWidth(const QString& s) const override
    {
        return QFontMetrics(m_font).horizontalAdvance(s);
    }
    int textHeight() const override
    {
        const QFontMetrics fm(m_font);
        return fm.ascent() + fm.descent();
    }

private:
    QFont m_font;
};

}  // namespace

void TExtStringGrid::RadioGroupClick(int ACol, int ARow, int DX, int DY)
{
    if (ACol < 0 || ARow < 0 || ACol >= store().TotalColCount() || ARow >= RowCount())
        return;
    // A merged area's group is its base cell's.
    const QPoint b = store().BaseCell(ACol, ARow);
    const int RCol = b.x();
    const int row = b.y();
    const int DCol = DisplColIndex(RCol);
    const CellGraphicState* radio = GetCellGraphic(*this, RCol, row);
    if (DCol < 0 || !radio || radio->CellType != ctRadio)
        return;
    // The group's cell becomes current, as any cell pressed does, also when the press lands
    // beside its options.
    if (!IsFixed(RCol, row) && DCol >= FixedCols() && row >= FixedRows())
        MoveCurrentCell(DCol, row, true, true);
    // Read after the move: the handlers of the move may have changed the cell.
    const CellGraphicExtent e = GetCellGraphicExtent(RCol, row);
    const CellGraphicState* g = e.graphic;
    if (!g || g->CellType != ctRadio)
        return;
    const TRect r = CellRect(DCol, row);
    // The point in the cell's own layout: a right-to-left cell shows its group mirrored.
    const int X = r.Left + DX;
    const int layoutX = isRightToLeft() ? MirroredXIn(r, X) : X;
    const CellGraphicPaintContext c = graphicContext(RCol, row, r, *g, e);
    RadioGroupPaint p;
    p.items = GetRadioStrings(RCol, row);
    p.count = g->CellAngle > 0 ? g->CellAngle : int(p.items.size());
    p.horizontal = g->CellBoolean;
    MeasureCanvas measure(c.font);
    const TRect work = r.inflated(-(XYOffset.x() - 1), -(XYOffset.y() - 1));
    const int idx = radioGroupItemAt(radioGroupLayout(measure, ControlLook, work, p,
                                                      ControlLook.ControlStyle()),
                                     layoutX, r.Top + DY);
    if (idx < 0)
        return;
    if (g->CellIndex == -1)
        SetCellEx(RCol, row, idx < p.items.size() ? p.items[idx] : QString());
    else
        ChangeCellGraphic(*this, RCol, row, [idx](CellGraphicState& s) { s.CellIndex = idx; });
    if (OnRadioClick)
        OnRadioClick(this, RCol, row, idx);
}

bool TExtStringGrid::graphicMouseDown(int DCol, int ARow, int X, int Y)
{
    const int RCol = RealColIndex(DCol);
    const CellGraphicExtent e = GetCellGraphicExtent(RCol, ARow);
    const CellGraphicState* g = e.graphic;
    if (!g)
        return false;
    if (g->CellType == ctScrollbar)
        return cellBarPress(DCol, ARow, X, Y);
    d->m_pushedButton = QPoint(-1, -1);
    TRect r = CellRect(DCol, ARow);
    // The point in the cell's own layout: a right-to-left cell shows its graphic mirrored.
    const int layoutX = isRightToLeft() ? MirroredXIn(r, X) : X;
    bool canEdit = Options().testFlag(goEditing) || MouseActions.RangeSelectAndEdit;
    QueryCellEditable(RCol, ARow, canEdit);
    switch (g->CellType) {
    case ctRadio: {
        if (!canEdit && !ControlLook.RadioAlwaysActive)
            return false;
        HideInplaceEdit();
        RadioGroupClick(RCol, ARow, X - r.Left, Y - r.Top);
        setFocus(Qt::MouseFocusReason);
        return true;
    }
    case ctRating: {
        if (!canEdit)
            return false;
        HideInplaceEdit();
        double rate = std::trunc((layoutX - r.Left) / 9.0) / 2.0;
        if (DoRatingChange(RCol, ARow, rate)) {
            SetCellEx(RCol, ARow, QString::number(rate));
            repaintCell(DCol, ARow);
        }
        return true;
    }
    case ctButton:
    case ctBitButton:
    case ctExpand: {
        const TRect b = g->CellType == ctExpand ? GetExpandButtonRect(RCol, ARow)
                                                : GetCellButtonRect(DCol, ARow);
        if (!b.contains(X, Y))
            return false;
        HideInplaceEdit();
        if (!IsFixed(RCol, ARow))
            MoveCurrentCell(DCol, ARow, true, true);
        d->m_pushedButton = QPoint(DCol, ARow);
        if (g->CellType != ctExpand)
            PushButton(DCol, ARow, true);
        if (OnClickCell)
            OnClickCell(this, ARow, DCol);
        return true;
    }
    case ctRadioButton: {
        if (!canEdit && !ControlLook.CheckAlwaysActive)
            return false;
        if (ARow < FixedRows() && !MouseActions.CheckAllCheck)
            return false;
        if (!IsInCheckBox(RCol, ARow, X, Y))
            return false;
        HideInplaceEdit();
        setFocus(Qt::MouseFocusReason);
        if (ToggleRadioButton(RCol, ARow, false)) {
            if (ShowModified.Enabled && ARow >= FixedRows())
                SetRowModified(ARow, true);
            if (!Navigation.AlwaysEdit && ARow >= FixedRows() && DCol >= FixedCols())
                MoveCurrentCell(DCol, ARow, true, true);
            if (OnRadioButtonClick)
                OnRadioButtonClick(this, RCol, ARow);
        }
        return true;
    }
    default: return false;
    }
}

void TExtStringGrid::graphicMouseUp(int X, int Y)
{
    if (cellBarRelease())
        return;
    const QPoint pushed = d->m_pushedButton;
    if (pushed.x() < 0)
        return;
    d->m_pushedButton = QPoint(-1, -1);
    const int RCol = RealColIndex(pushed.x());
    const CellGraphicState* g = GetCellGraphic(*this, RCol, pushed.y());
    if (!g)
        return;
    // A button clicks only when it is enabled: in an editing grid, or, released over a cell
    // while disabled buttons look disabled, when that cell may be edited (as the button is
    // drawn). A button in a fixed row or column is always enabled.
    const bool anyLook = ControlLook.NoDisabledButtonLook();
    const TGridCoord at = MouseToCell(X, Y);
    bool enabled = Options().testFlag(goEditing);
    if (at.X >= 0 && at.Y >= 0 && !anyLook)
        enabled = IsCellEditable(RealColIndex(at.X), at.Y);
    const bool clicks = enabled || anyLook || pushed.x() < FixedCols() || pushed.y() < FixedRows();
    if (g->CellType == ctExpand) {
        if (clicks && GetExpandButtonRect(RCol, pushed.y()).contains(X, Y))
            DoExpandClick(RCol, pushed.y(), ToggleExpand(RCol, pushed.y()));
        repaintCell(pushed.x(), pushed.y());
        return;
    }
    // Released over its button: the click; released beside it: the press is taken back. A
    // disabled button comes up too, so that it is not drawn held down once it is enabled.
    const bool inside = GetCellButtonRect(pushed.x(), pushed.y()).contains(X, Y);
    PushButton(pushed.x(), pushed.y(), false);
    if (clicks && inside)
        DoButtonClick(RCol, pushed.y());
}

void TExtStringGrid::graphicMouseMove(int X, int Y)
{
    if (cellBarMove(X, Y))
        return;
    const TGridCoord cell = MouseToCell(X, Y);
    if (d->m_balloonSettings.Enable() && QPoint(cell.X, cell.Y) != d->m_lastBalloonPos) {
        d->m_lastBalloonPos = QPoint(cell.X, cell.Y);
        QString title, text;
        int icon = biInfo;
        if (balloonFor(cell.X, cell.Y, title, text, icon) && !text.isEmpty()) {
            const TBalloonSettings& b = d->m_balloonSettings;
            TBalloonTip* tip = balloonTip();
            tip->setColors(b.BackgroundColor, b.TextColor);
            // Applied at every balloon, not only when the window is made: a transparency
            // changed after that (a look file read, say) would otherwise not show until
            // balloons were switched off and on.
            SetWindowAlphaBlend(tip, 0, 255 - std::clamp(b.Transparency, 0, 255),
                                TRect{0, 0, 100, 100});
            const TRect r = CellRect(cell.X, cell.Y);
            const bool shown = tip->isVisible();
            const int delay = shown ? (b.ReshowDelay < 0 ? 100 : b.ReshowDelay)
                                    : (b.InitialDelay < 0 ? 500 : b.InitialDelay);
            tip->showBalloon(viewport()->mapToGlobal(QPoint(r.Left + 4, r.Bottom)), title, text,
                             TBalloonIcon(icon), delay,
                             b.AutoHideDelay < 0 ? 5000 : b.AutoHideDelay);
        } else if (d->m_balloon) {
            d->m_balloon->hideBalloon();
        }
    }
    QPoint hover(-1, -1);
    if (cell.X >= 0 && cell.Y >= 0 && cell.X < ColCount() && cell.Y < RowCount()) {
        const int RCol = RealColIndex(cell.X);
        const CellGraphicState* g = GetCellGraphic(*this, RCol, cell.Y);
        if (g && (g->CellType == ctButton || g->CellType == ctBitButton)) {
            if (GetCellButtonRect(cell.X, cell.Y).contains(X, Y))
                hover = QPoint(cell.X, cell.Y);
        } else if (g && g->CellType == ctExpand) {
            if (GetExpandButtonRect(RCol, cell.Y).contains(X, Y))
                hover = QPoint(cell.X, cell.Y);
        }
    }
    if (hover == d->m_hoverButton)
        return;
    const QPoint old = d->m_hoverButton;
    d->m_hoverButton = hover;
    if (old.x() >= 0)
        repaintCell(old.x(), old.y());
    if (hover.x() >= 0)
        repaintCell(hover.x(), hover.y());
}

bool TExtStringGrid::graphicSpace()
{
    const int RCol = RealColIndex(Col());
    const CellGraphicState* g = GetCellGraphic(*this, RCol, Row());
    if (!g)
        return false;
    if (g->CellType == ctRadio) {
        // The key obeys the same rule as the mouse: a radio group that may not be edited keeps
        // its choice unless RadioAlwaysActive makes it act anyway.
        bool allow = Options().testFlag(goEditing) || MouseActions.RangeSelectAndEdit;
        QueryCellEditable(RCol, Row(), allow);
        if (!allow && !ControlLook.RadioAlwaysActive)
            return true;
        AdvanceRadioSelection(RCol, Row(), true);
        if (OnRadioClick)
            if (const CellGraphicState* n = GetCellGraphic(*this, RCol, Row()))
                OnRadioClick(this, RCol, Row(), n->cellVar().toInt());
        return true;
    }
    if (g->CellType == ctRadioButton) {
        bool allow = Options().testFlag(goEditing) || MouseActions.RangeSelectAndEdit;
        QueryCellEditable(RCol, Row(), allow);
        // The key answers RadioAlwaysActive as well as CheckAlwaysActive, which the press
        // and the painting of a radio button follow: a radio button made always active for
        // the keyboard could not be chosen with Space.
        const bool always = ControlLook.CheckAlwaysActive || ControlLook.RadioAlwaysActive;
        if ((allow || always) && ToggleRadioButton(RCol, Row(), false) && OnRadioButtonClick)
            OnRadioButtonClick(this, RCol, Row());
        return true;
    }
    return false;
}

}  // namespace zfw
