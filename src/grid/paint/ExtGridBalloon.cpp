// Balloons of the string grid: attached to cells, and shown over the cell under the mouse.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/RichText.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/CheckBoxCells.h"
#include "markup/EsgHTMLE.h"

#include <algorithm>

namespace zfw {

TBalloonSettings& TExtStringGrid::Balloon()
{
    if (!d->m_balloonSettings.OnEnableChange)
        d->m_balloonSettings.OnEnableChange = [this](TBalloonSettings*) {
            BalloonEnableChanged();
            d->m_lastBalloonPos = QPoint(-1, -1);
        };
    return d->m_balloonSettings;
}

const TBalloonSettings& TExtStringGrid::Balloon() const { return d->m_balloonSettings; }

void TExtStringGrid::BalloonInit()
{
    if (d->m_balloon)
        return;
    CreateToolTipWindow();
    // Every balloon sets its own title and icon; these stand until the first one does.
    AddToolTipTool(biError, QStringLiteral("ToolTipText"));
    // The delays other than -1 are read when a balloon is shown (graphicMouseMove).
    const int transparency = d->m_balloonSettings.Transparency;
    if (transparency > 0)
        SetWindowAlphaBlend(d->m_balloon, 0, 255 - transparency, TRect{0, 0, 100, 100});
}

void TExtStringGrid::BalloonDone()
{
    if (d->m_balloon)
        DestroyToolTipWindow();
}

void TExtStringGrid::CreateToolTipWindow()
{
    // One window at a time: a second call replaces the first rather than leaving it behind.
    delete d->m_balloon.data();
    d->m_balloon = new TBalloonTip(this);
}

void TExtStringGrid::AddToolTipTool(int Icon, const QString& Title)
{
    if (!d->m_balloon)
        return;
    d->m_balloon->setTool(viewport(), Icon < biNone || Icon > biError ? biNone : TBalloonIcon(Icon),
                          Title.left(255));
}

void TExtStringGrid::DestroyToolTipWindow() { delete d->m_balloon.data(); }

void TExtStringGrid::SetWindowAlphaBlend(QWidget* Window, TColor ColorKey, int Alpha,
                                         const TRect& Rect)
{
    // The colour key is not asked for (only the alpha flag is given), and the rectangle only
    // sized a layered update that the alpha set here overrides; neither changes what shows.
    Q_UNUSED(ColorKey);
    Q_UNUSED(Rect);
    if (!Window)
        return;
    Window->setWindowOpacity(std::clamp(Alpha, 0, 255) / 255.0);
}

void TExtStringGrid::BalloonEnableChanged()
{
    const bool on = d->m_balloonSettings.Enable();
    if (!isLoaded()) {
        // Nothing is set up before the owner has loaded the grid, but a balloon shown
        // meanwhile must not outlive the switch.
        if (!on && d->m_balloon)
            d->m_balloon->hideBalloon();
        return;
    }
    if (on)
        BalloonInit();
    else
        BalloonDone();
}

TBalloonTip* TExtStringGrid::balloonTip()
{
    BalloonInit();
    return d->m_balloon;
}

QString TExtStringGrid::AddBalloon(int ACol, int ARow, const QString& Title, const QString& Text,
                                   TBalloonIcon Icon)
{
    if (!isValidCheckBoxCell(*this, ACol, ARow) || ARow >= RowCount())
        return QString::fromLatin1(kInvalidCellMessage);
    if (const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow)) {
        const TCellType k = g->CellType;
        if (k != ctCheckBox && k != ctDataCheckBox && k != ctRadioButton && k != ctBalloon)
            return {};
        ChangeCellGraphic(*this, ACol, ARow, [&](CellGraphicState& b) {
            if (k == ctBalloon)
                b.setCellBitmap(QStringList{Title, Text});
            else
                b.setBalloon({Title, Text});
            b.CellIndex = Icon;
        });
        return {};
    }
    CellGraphicState g;
    g.CellType = ctBalloon;
    g.CellAngle = 0;
    g.setCellBitmap(QStringList{Title, Text});
    g.CellIndex = Icon;
    if (!putGraphic(ACol, ARow, std::move(g)))
        return QString::fromLatin1(kInvalidCellMessage);
    return {};
}

void TExtStringGrid::RemoveBalloon(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return;
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (g && g->CellAngle == 1
        && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox
            || g->CellType == ctRadioButton)) {
        ChangeCellGraphic(*this, ACol, ARow, [](CellGraphicState& b) { b.setBalloon({}); });
        return;
    }
    RemoveCellGraphicOfType(*this, ACol, ARow, ctBalloon);
}

bool TExtStringGrid::HasBalloon(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctBalloon, true) != nullptr;
}

bool TExtStringGrid::IsBalloon(int ACol, int ARow, QString& Title, QString& Text, int& Icon) const
{
    if (ACol < 0 || ARow < 0)
        return false;
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    const bool marked = g->CellAngle == 1
                        && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox
                            || g->CellType == ctRadioButton);
    if (g->CellType != ctBalloon && !marked)
        return false;
    const QStringList* l = std::get_if<QStringList>(&g->cellBitmap());
    Title = l && !l->isEmpty() ? l->at(0) : QString();
    Text = l && l->size() > 1 ? l->at(1) : QString();
    Icon = g->CellIndex;
    return true;
}

bool TExtStringGrid::balloonFor(int DCol, int ARow, QString& Title, QString& Text, int& Icon)
{
    if (DCol < 0 || ARow < 0 || DCol >= ColCount() || ARow >= RowCount())
        return false;
    const QPoint b = store().BaseCell(RealColIndex(DCol), ARow);
    const int RCol = b.x();
    const int row = b.y();
    const QString raw = GetCellEx(RCol, row);
    QString text;
    switch (GetCellTextKind(raw, EnableHTML)) {
    case ctkMiniHtml: text = HtmlToPlainText(raw); break;
    case ctkRichText: text = RichToString(raw); break;
    case ctkPackedWide: text = GetWideCells(RCol, row); break;
    default: text = raw; break;
    }
    Title = QStringLiteral(" ");
    Text = balloonText(text);
    Icon = biInfo;
    QString t, x;
    int i = 0;
    if (IsBalloon(RCol, row, t, x, i)) {
        Title = t;
        Text = x;
        Icon = i;
    }
    if (OnCellBalloon)
        OnCellBalloon(this, RCol, row, Title, Text, Icon);
    // An icon the balloon does not know shows none, not the nearest one.
    if (Icon < biNone || Icon > biError)
        Icon = biNone;
    return true;
}

}  // namespace zfw
