/*
 * Builds the grid's search bar: an edit that reports Return and Ctrl+Return, step, highlight and
 * close buttons with painted glyph icons, and a match-case box. The panel holds no search logic.
 * Each control fires the matching callback on the grid's SearchPanel, while input() and
 * searchBarSettings hand over the current text, toggles and footer options. applySettings copies
 * captions, hints, visibility and button look from a TSearchFooter, then lays the controls out
 * again at fixed positions, mirrored in right-to-left.
 */
#include "grid/GridSearchFooter.h"

#include "controls/ExtCheckBox.h"
#include "controls/ExtDropDownDraw.h"
#include "grid/ExtGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <optional>

namespace zfw {

// Return and Enter are consumed here and never reach QLineEdit. With Ctrl held, FOnCtrlReturn
// runs, otherwise FOnReturn; if the callback is missing, the key does nothing.
void TRetEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (e->modifiers().testFlag(Qt::ControlModifier)) {
            if (FOnCtrlReturn)
                FOnCtrlReturn();
        } else if (FOnReturn) {
            FOnReturn();
        }
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QImage searchFooterGlyph(SearchGlyph glyph, SearchGlyphState state)
{
    // Glyphs are 16 pixels square for the arrows and highlight and 12 for the close cross, drawn
    // on a transparent image. The disabled state greys the ink.
    const int size = glyph == SearchGlyph::Close ? 12 : 16;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool disabled = state == SearchGlyphState::Disabled;
    const QColor ink = disabled ? QColor(160, 160, 160) : QColor(40, 90, 170);
    switch (glyph) {
    case SearchGlyph::ArrowDown:
    case SearchGlyph::ArrowUp: {
        const bool down = glyph == SearchGlyph::ArrowDown;
        QPainterPath arrow;
        // A stem and a head, pointing the way the step walks.
        const qreal tip = down ? 14.5 : 1.5, base = down ? 8.5 : 7.5;
        const qreal stemEnd = down ? 1.5 : 14.5;
        arrow.moveTo(6, stemEnd);
        arrow.lineTo(10, stemEnd);
        arrow.lineTo(10, base);
        arrow.lineTo(14, base);
        arrow.lineTo(8, tip);
        arrow.lineTo(2, base);
        arrow.lineTo(6, base);
        arrow.closeSubpath();
        p.fillPath(arrow, ink);
        break;
    }
    case SearchGlyph::Close: {
        // Only the hot and pressed close states get a red rounded backing, darker when pressed,
        // and their cross turns white.
        if (state == SearchGlyphState::Hot || state == SearchGlyphState::Down) {
            p.setPen(Qt::NoPen);
            p.setBrush(state == SearchGlyphState::Down ? QColor(150, 30, 30) : QColor(220, 60, 60));
            p.drawRoundedRect(QRectF(0, 0, size, size), 2, 2);
        }
        const QColor cross = state == SearchGlyphState::Normal ? QColor(70, 70, 70)
                             : disabled                        ? QColor(160, 160, 160)
                                                               : QColor(Qt::white);
        p.setPen(QPen(cross, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(size - 3, size - 3));
        p.drawLine(QPointF(size - 3, 3), QPointF(3, size - 3));
        break;
    }
    case SearchGlyph::Highlight: {
        // A marked word: a yellow band with a line of text across it.
        p.setPen(Qt::NoPen);
        p.setBrush(disabled ? QColor(215, 215, 215) : QColor(255, 230, 40));
        p.drawRect(QRectF(1, 4, 14, 8));
        p.setPen(QPen(disabled ? QColor(150, 150, 150) : QColor(30, 30, 30), 1.5));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    }
    }
    return img;
}

namespace {

QIcon glyphIcon(SearchGlyph glyph)
{
    QIcon icon;
    // Disabled pixmaps let the buttons grey out while the edit is empty. The close glyph also
    // registers its hot image for the Active mode and its pressed image for Selected.
    icon.addPixmap(QPixmap::fromImage(searchFooterGlyph(glyph, SearchGlyphState::Normal)),
                   QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(searchFooterGlyph(glyph, SearchGlyphState::Disabled)),
                   QIcon::Disabled);
    if (glyph == SearchGlyph::Close) {
        icon.addPixmap(QPixmap::fromImage(searchFooterGlyph(glyph, SearchGlyphState::Hot)),
                       QIcon::Active);
        icon.addPixmap(QPixmap::fromImage(searchFooterGlyph(glyph, SearchGlyphState::Down)),
                       QIcon::Selected);
    }
    return icon;
}

QToolButton* makeButton(QWidget* parent, SearchGlyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setIcon(glyphIcon(glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    // Only the close button starts flat; applySettings may change the raise state of the others.
    b->setAutoRaise(glyph == SearchGlyph::Close);
    return b;
}

void setHint(QWidget* w, const QString& hint)
{
    // An empty hint shows nothing rather than an empty tip.
    w->setToolTip(hint);
}

}  // namespace

SearchBarSettings searchBarSettings(const TSearchFooter& footer)
{
    SearchBarSettings s;
    s.autoSearch = footer.AutoSearch;
    s.alwaysHighLight = footer.AlwaysHighLight;
    s.activeColumnOnly = footer.SearchActiveColumnOnly;
    s.matchStart = footer.SearchMatchStart;
    s.fixedCells = footer.SearchFixedCells;
    s.hiddenRows = footer.SearchHiddenRows;
    s.direction = footer.SearchDirection;
    s.searchColumn = footer.SearchColumn;
    return s;
}

TSearchFooterPanel::TSearchFooterPanel(TExtStringGrid& grid)
    : QFrame(&grid), m_grid(grid), FEdit(new TRetEdit(this)),
      FExitButton(makeButton(this, SearchGlyph::Close)),
      FForwardButton(makeButton(this, SearchGlyph::ArrowDown)),
      FBackwardButton(makeButton(this, SearchGlyph::ArrowUp)),
      FHiliteButton(makeButton(this, SearchGlyph::Highlight)), FMatchCase(new TExtCheckBox(this))
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    FHiliteButton->setCheckable(true);
    FMatchCase->SetCaption(QString());
    FMatchCase->SetTransparent(true);
    // The step and highlight buttons start disabled because the edit starts empty; editChanged
    // keeps them in step with the text afterwards.
    for (QToolButton* b : {FForwardButton, FBackwardButton, FHiliteButton})
        b->setEnabled(false);

    TSearchPanel* data = &m_grid.SearchPanel;
    // fire turns a pointer to a callback member into a slot that reads the member when fired and
    // calls it with the panel data. Callbacks assigned after construction therefore still run, and
    // an empty one does nothing.
    auto fire = [data](std::function<void(TSearchPanel*)> TSearchPanel::*event) {
        return [data, event] {
            if (data->*event)
                (data->*event)(data);
        };
    };
    connect(FEdit, &QLineEdit::textChanged, this, [this] { editChanged(); });
    FEdit->FOnReturn = fire(&TSearchPanel::OnForwardClick);
    FEdit->FOnCtrlReturn = fire(&TSearchPanel::OnBackwardClick);
    connect(FForwardButton, &QToolButton::clicked, this, fire(&TSearchPanel::OnForwardClick));
    connect(FBackwardButton, &QToolButton::clicked, this, fire(&TSearchPanel::OnBackwardClick));
    connect(FExitButton, &QToolButton::clicked, this, fire(&TSearchPanel::OnExitClick));
    connect(FHiliteButton, &QToolButton::clicked, this, fire(&TSearchPanel::OnHighlightClick));
    layoutControls();
    hide();
}

SearchBarInput TSearchFooterPanel::input() const
{
    // The match-case state is read from the checkbox and the highlight state from the checkable
    // button.
    return {FEdit->text(), FHiliteButton->isChecked(), FMatchCase->Checked()};
}

void TSearchFooterPanel::editChanged()
{
    // Runs on every text change, including clearing, so the buttons and OnEditChange see each
    // edit.
    const bool any = !FEdit->text().isEmpty();
    for (QToolButton* b : {FForwardButton, FBackwardButton, FHiliteButton})
        b->setEnabled(any);
    TSearchPanel& data = m_grid.SearchPanel;
    if (data.OnEditChange)
        data.OnEditChange(&data);
}

void TSearchFooterPanel::setMissed(bool missed)
{
    m_missed = missed;
    QPalette pal = FEdit->palette();
    // A miss tints the edit's background. Clearing it restores this panel's active Base colour
    // rather than the edit's earlier palette.
    pal.setColor(QPalette::Base, missed ? toQColor(kSearchMissColor)
                                        : palette().color(QPalette::Active, QPalette::Base));
    FEdit->setPalette(pal);
    FEdit->update();
}

void TSearchFooterPanel::applySettings(const TSearchFooter& footer)
{
    setFont(footer.Font());
    FForwardButton->setText(footer.FindNextCaption());
    FBackwardButton->setText(footer.FindPrevCaption());
    FHiliteButton->setText(footer.HighLightCaption());
    FMatchCase->SetCaption(footer.MatchCaseCaption());
    setHint(FForwardButton, footer.HintFindNext());
    setHint(FBackwardButton, footer.HintFindPrev());
    setHint(FHiliteButton, footer.HintHighlight());
    setHint(FExitButton, footer.HintClose());
    FForwardButton->setVisible(footer.ShowFindNext());
    FBackwardButton->setVisible(footer.ShowFindPrev());
    FHiliteButton->setVisible(footer.ShowHighLight());
    FMatchCase->setVisible(footer.ShowMatchCase());
    FExitButton->setVisible(footer.ShowClose());
    // The step and highlight buttons are flat in a flat grid and where they adapt to the
    // theme; the classic, XP and themed looks raise them.
    std::optional<bool> flat;
    // AutoThemeAdapt takes precedence over the control style. A style not listed leaves flat
    // empty, and the buttons keep their current raise state.
    if (footer.AutoThemeAdapt() || m_grid.ControlLook.ControlStyle() == TControlStyle::csFlat)
        flat = true;
    else if (m_grid.ControlLook.ControlStyle() == TControlStyle::csClassic
             || m_grid.ControlLook.ControlStyle() == TControlStyle::csWinXP
             || m_grid.ControlLook.ControlStyle() == TControlStyle::csTheme)
        flat = false;
    if (flat)
        for (QToolButton* b : {FForwardButton, FBackwardButton, FHiliteButton})
            b->setAutoRaise(*flat);
    // paintEvent reads the gradient's end colour from SearchPanel, so the footer's ColorTo is
    // copied there when they differ.
    if (m_grid.SearchPanel.ColorTo() != footer.ColorTo())
        m_grid.SearchPanel.SetColorTo(footer.ColorTo());
    layoutControls();
    update();
}

void TSearchFooterPanel::layoutControls()
{
    struct Place {
        QWidget* w;
        int left, top, width, height;
    };
    // Match case moves left into the highlight button's slot when that button is hidden: 330
    // instead of 425.
    const int matchLeft = FHiliteButton->isHidden() ? 330 : 425;
    // The width is the caption's advance plus 24 pixels, at least 40.
    const int matchWidth = std::max(40,
                                    fontMetrics().horizontalAdvance(FMatchCase->Caption()) + 24);
    // The edit's height is capped at kHeight - 8 so it fits the bar.
    const int editHeight = std::min(FEdit->sizeHint().height(), kHeight - 8);
    const Place places[] = {
        {FEdit, 25, 6, 110, editHeight},   {FForwardButton, 140, 5, 90, 23},
        {FBackwardButton, 235, 5, 90, 23}, {FExitButton, 5, 7, 14, 14},
        {FHiliteButton, 330, 5, 90, 23},   {FMatchCase, matchLeft, 8, matchWidth, 18},
    };
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (const Place& p : places) {
        // In right-to-left, a control at left 25 and 110 pixels wide in a 600-pixel bar moves to
        // 600 - 25 - 110 = 465.
        const int left = rtl ? width() - p.left - p.width : p.left;
        // A step, highlight or match-case control that is switched off takes no height.
        const bool collapses = p.w != FEdit && p.w != FExitButton && p.w->isHidden();
        p.w->setGeometry(left, p.top, p.width, collapses ? 0 : p.height);
    }
}

void TSearchFooterPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TRect r{0, 0, width(), height()};
    const TColor from = m_grid.SearchFooter.Color();
    const TColor to = m_grid.SearchPanel.ColorTo();
    // clNone as ColorTo means a flat fill; otherwise the bar is painted as a 32-step gradient from
    // the footer colour.
    if (to == clNone)
        painter.fillRect(rect(), toQColor(from, palette()));
    else
        DrawGradientSteps(painter, from, to, false, r, 32, palette());
    // A top line in the grid's line colour separates the bar from the cells.
    painter.setPen(toQColor(m_grid.GridLineColor, palette()));
    painter.drawLine(0, 0, width() - 1, 0);
}

void TSearchFooterPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Positions depend on the width and the layout direction, so both resizes and direction
    // changes lay the controls out again.
    layoutControls();
}

void TSearchFooterPanel::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange)
        layoutControls();
}

void TSearchFooterPanel::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // m_created makes OnCreatedSearchFooter fire on the first show only.
    if (m_created)
        return;
    m_created = true;
    if (m_grid.OnCreatedSearchFooter)
        m_grid.OnCreatedSearchFooter(&m_grid);
}

}  // namespace zfw
