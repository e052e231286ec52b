#include "controls/ExtDropDown.h"

#include "controls/CaptionLabel.h"
#include "controls/ItemSelector.h"

#include <QApplication>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace zfw {

TExtCustomDropDown::BorderLook TExtCustomDropDown::borderLook() const
{
    if (!isEnabled() && m_traits.themed && FDisabledBorder)
        return {BorderKind::Frame, clSilver};
    if (FBorderColor != clNone) {
        if (!hasFocus() || FocusBorderColor == clNone)
            return {BorderKind::Frame, FBorderColor};
        return {BorderKind::Frame, FocusBorderColor};
    }
    if (FocusBorderColor != clNone)
        return hasFocus() ? BorderLook{BorderKind::Frame, FocusBorderColor} : BorderLook{};
    if (!Flat)
        return {};
    const bool hot = FMouseInControl || hasFocus();
    return {hot ? BorderKind::FlatHot : BorderKind::FlatCold, hot ? clBtnFace : clNone};
}

void TExtCustomDropDown::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    PaintEditArea(p);
    // The frames are outlines: a brush the edit area left set would fill them.
    p.setBrush(Qt::NoBrush);
    const BorderLook look = borderLook();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QPalette& pal = palette();
    switch (look.kind) {
    case BorderKind::None: break;
    case BorderKind::Frame:
        p.setPen(toQColor(look.color, pal));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    case BorderKind::FlatHot: {
        // A sunken one-pixel edge, then a frame in the button face inside it. The lines take
        // the whole rectangle: a stroked frame reaches one pixel further than its QRect, lines
        // do not, so the light half would otherwise land under the inner frame.
        const QRect e = rect();
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(e.bottomLeft() + QPoint(1, 0), e.bottomRight());
        p.drawLine(e.topRight() + QPoint(0, 1), e.bottomRight());
        p.setPen(toQColor(clBtnFace, pal));
        p.drawRect(r.adjusted(1, 1, -1, -1));
        break;
    }
    case BorderKind::FlatCold: {
        // Two frames in the parent's colour hide the three-dimensional border.
        const QColor parentColor = parentWidget()
                                       ? parentWidget()->palette().color(QPalette::Window)
                                       : pal.color(QPalette::Window);
        p.setPen(parentColor);
        p.drawRect(r);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        break;
    }
    }
}

void TExtCustomDropDown::PaintEditArea(QPainter& p)
{
    if (m_text.editorEnabled || !hasFocus() || !FocusDraw)
        return;
    // The highlight spans x 2 .. width - button - 2 and y 2 .. height - 3, both ends included,
    // and stops left of the drop button. A stroked QRect reaches one pixel past its right and
    // bottom edges, so the outline takes the rectangle one pixel smaller: drawn with `r` itself
    // it covered the button's first column and the row above the edit's bottom frame.
    QRect r(QPoint(2, 2), QPoint(width() - FButtonWidth - 2, height() - 3));
    p.setPen(Qt::black);
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(2, 0, -3, 0);
    p.setPen(palette().color(QPalette::HighlightedText));
    p.setFont(font());
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, GetText());
}

void TExtCustomDropDown::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    if (isEnabled()) {
        FMouseInControl = true;
        update();
    }
    UpdateButtonFocus();
    FButton->button()->update();
}

void TExtCustomDropDown::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    if (isEnabled()) {
        FMouseInControl = false;
        update();
    }
    UpdateButtonFocus();
}

void TExtCustomDropDown::UpdateButtonFocus()
{
    FButton->button()->SetFocused(FMouseInControl || hasFocus());
}

void TExtCustomDropDown::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        FButton->setEnabled(isEnabled());
        if (FLabel)
            FLabel->setEnabled(isEnabled() || FLabelAlwaysEnabled);
        update();
        break;
    case QEvent::ReadOnlyChange: FButton->button()->update(); break;
    // The label lives in the edit's parent: an edit moved to another parent takes it along,
    // where it stayed behind in the old one at the old place.
    case QEvent::ParentChange: UpdateLabel(); break;
    case QEvent::FontChange:
        AdjustEditHeight();
        // A label that follows the edit's font takes the new one and is placed by it.
        if (FParentFnt && ParentFont())
            UpdateLabel();
        break;
    default: break;
    }
}

void TExtCustomDropDown::SetBorderColor(TColor c)
{
    if (c == FBorderColor)
        return;
    FBorderColor = c;
    update();
    FButton->button()->update();
}

void TExtCustomDropDown::SetDisabledBorder(bool on)
{
    if (on == FDisabledBorder)
        return;
    FDisabledBorder = on;
    update();
}

void TExtCustomDropDown::setThemeTraits(const ThemeTraits& t)
{
    m_traits = t;
    update();
    FButton->button()->update();
}

// Label

void TExtCustomDropDown::SetLabelCaption(const QString& caption)
{
    if (!FLabel) {
        FLabel = new QLabel(parentWidget());
        FLabel->setBuddy(this);
        FLabel->installEventFilter(this);
    }
    FLabel->setText(caption);
    UpdateLabel();
}

bool TExtCustomDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FLabel.data())
        reportCaptionLabelClicks(*FLabel, event, OnLabelClick, OnLabelDblClick);
    if (watched == this && event->type() == QEvent::InputMethod) {
        // Text an input method commits is typing: each character goes through the type's
        // filter as a typed key. The line edit inserted it as it was, into a number, a prefix
        // or a read-only value. It still shows the text being composed.
        auto* ime = static_cast<QInputMethodEvent*>(event);
        const QString committed = ime->commitString();
        ime->setCommitString(QString());
        for (QChar ch : committed) {
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            keyPressEvent(&typed);
        }
        return false;
    }
    if (watched == FControl.data()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return filterControlKey(static_cast<QKeyEvent*>(event));
    return QLineEdit::eventFilter(watched, event);
}

void TExtCustomDropDown::SetLabelFont(const QFont& font)
{
    // After Loaded a label that shows the parent's font keeps it: LabelFont would otherwise
    // answer a font nobody sees. Before Loaded (and in an edit built in code that never runs
    // it) this writer is the only way to give the label a font, so it takes it.
    if (FParentFnt && ParentFont())
        return;
    FLabelFont = font;
    UpdateLabel();
}

void TExtCustomDropDown::Loaded()
{
    FParentFnt = ParentFont();
    AdjustEditHeight();
    FButton->setEnabled(isEnabled());
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelTransparent(bool on)
{
    FLabelTransparent = on;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelAlwaysEnabled(bool on)
{
    FLabelAlwaysEnabled = on;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelPosition(TLabelPosition pos)
{
    FLabelPosition = pos;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelMargin(int m)
{
    FLabelMargin = m;
    UpdateLabel();
}

void TExtCustomDropDown::UpdateLabel()
{
    if (!FLabel)
        return;
    if (FLabel->parentWidget() != parentWidget())
        FLabel->setParent(parentWidget());
    applyCaptionLabelLook(*FLabel, FParentFnt ? font() : FLabelFont, FLabelTransparent);
    // The label follows the edit's enabled state unless it is to stay enabled.
    FLabel->setEnabled(isEnabled() || FLabelAlwaysEnabled);
    FLabel->adjustSize();
    const QFontMetrics fm(FLabel->font());
    // The width of the caption as shown: an accelerator's ampersand is not drawn, and counting
    // it moved a label left of the edit further away than the margin.
    const int w = fm.boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine | Qt::TextHideMnemonic,
                                  FLabel->text())
                      .right()
                  + 1;
    FLabel->move(LabelTopLeft(FLabelPosition, geometry(), FLabel->size(), w, FLabelMargin));
    // A label without a parent (the edit is a window of its own) would be a window of its own
    // too, a stray caption somewhere on the screen: it shows only beside the edit in a parent.
    FLabel->setVisible(FLabel->parentWidget() && isVisible() && !FLabel->text().isEmpty());
}

// Component styles

void TExtCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
{
    FSelectionColorStyle = style;
    if (const auto c = selectionColors(style)) {
        SelectionColor = c->color;
        SelectionColorTo = c->colorTo;
    }
}

void TExtCustomDropDown::SetComponentStyle(TVKTStyle style)
{
    FVKTStyle = style;
    const auto row = componentStyleColors(style);
    if (!row)
        return;
    DropDownColor = row->dropDownColor;
    DropDownColorTo = row->dropDownColorTo;
    if (row->dropDownBorderColor)
        DropDownBorderColor = *row->dropDownBorderColor;
    auto applyBar = [](auto& bar, const BarColors& c) {
        bar.Color = c.color;
        bar.ColorTo = c.colorTo;
        bar.FontColor = c.fontColor;
        bar.BorderColor = c.borderColor;
    };
    applyBar(FDropDownHeader, row->header);
    applyBar(FDropDownFooter, row->footer);
    TExtButtonAppearance a = FButtonAppearance;
    const ButtonStyleColors& b = row->buttons;
    a.Color = b.color;
    a.ColorTo = b.colorTo;
    a.BorderColor = b.borderColor;
    a.ColorHot = b.colorHot;
    a.ColorHotTo = b.colorHotTo;
    a.BorderColorHot = b.borderColorHot;
    a.ColorDown = b.colorDown;
    a.ColorDownTo = b.colorDownTo;
    a.BorderColorDown = b.borderColorDown;
    a.ColorDisabled = b.colorDisabled;
    a.ColorDisabledTo = b.colorDisabledTo;
    a.ColorChecked = b.colorChecked;
    a.ColorCheckedTo = b.colorCheckedTo;
    a.BorderColorChecked = b.borderColorChecked;
    FButtonAppearance.Assign(a);
}

void TExtCustomDropDown::DrawSelectionBackground(QPainter& p, const QRect& r, FaceEdges edges,
                                                 TColor background) const
{
    const auto face = selectionFaceColors(FSelectionColorStyle);
    if (!face) {
        if (SelectionColor != clNone)
            p.fillRect(r, toQColor(SelectionColor, palette()));
        return;
    }
    DrawSegmentedButtonFace(p, r,
                            SegmentedFaceColors{SelectionColor, SelectionColorTo, face->mirror,
                                                face->mirrorTo, face->borderTop, face->borderBottom,
                                                face->border, face->edge, background},
                            edges);
}

void TExtCustomDropDown::setDropButtonColors(TColor normal, TColor hot, TColor down, TColor border)
{
    FButton->ButtonColor = normal;
    FButton->ButtonColorHot = hot;
    FButton->ButtonColorDown = down;
    FButton->ButtonBorderColor = border;
    FButton->update();
}

void TExtCustomDropDown::SetItemAppearanceStyle(TItemAppearance* appearance, TVKTStyle style)
{
    const auto c = itemAppearanceStyleColors(style);
    if (!appearance || !c)
        return;
    TItemAppearance& a = *appearance;
    a.BorderColorHot = clNone;
    a.BorderColorSelected = clNone;
    a.ColorHotText = clBlack;
    a.ColorHot = c->hot;
    a.ColorHotTo = c->hotTo;
    a.ColorMirrorHot = c->mirrorHot;
    a.ColorMirrorHotTo = c->mirrorHotTo;
    a.ColorSelected = c->selected;
    a.ColorSelectedTo = c->selectedTo;
    a.ColorMirrorSelected = c->mirrorSelected;
    a.ColorMirrorSelectedTo = c->mirrorSelectedTo;
    a.BorderColor = c->border;
    a.BorderColorTop = c->borderTop;
    a.BorderColorBottom = c->borderBottom;
    a.EdgeColor = c->edge;
    a.ColorSelectedText = c->selectedText;
}

void TExtCustomDropDown::DrawGradient(QPainter& canvas, TColor from, TColor to, int steps,
                                      const TRect& r, TGradientDirection direction) const
{
    DrawGradientSteps(canvas, from, to, direction == gdHorizontal, r, steps, palette());
}

}  // namespace zfw
