#include "controls/ExtColorPickerDropDown.h"

#include "controls/ExtDropDownForm.h"
#include "platform/Colors.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace zfw {

namespace {

// Keys typed within this time of the first one extend the search text.
constexpr qint64 kTypeAheadMs = 500;

// One wheel step in the list or the palette: the hot mark while the popup is open, the choice
// (a move the picker drives, which keeps the popup as it is) while it is closed.
template <typename Selector>
void wheelStepIn(Selector& s, bool open, bool next, bool& internalCall)
{
    if (open) {
        next ? s.HotNext() : s.HotPrevious();
        return;
    }
    internalCall = true;
    next ? s.SelectNext() : s.SelectPrevious();
    internalCall = false;
}

}  // namespace

TExtColorPickerDropDown::TExtColorPickerDropDown(QWidget* parent, IClipboard* clipboard,
                                                 IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetDropDownHeight(200);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    // Nothing is typed here: the pointer is no text cursor.
    setCursor(Qt::ArrowCursor);
}

TExtColorPickerDropDown::~TExtColorPickerDropDown() = default;

void TExtColorPickerDropDown::DoDropDownFormDestroy()
{
    // Without a popup the contents are never shown again: the picker works without them, as
    // before its first opening (the edit keeps them hidden until it goes).
    m_itemSelector = nullptr;
    m_colorSelector = nullptr;
    m_cube = nullptr;
    m_spectrum = nullptr;
}

void TExtColorPickerDropDown::AddDefaultColors()
{
    static constexpr struct {
        const char* name;
        TColor color;
    } kDefaults[] = {
        {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
        {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
        {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
        {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite},
    };
    for (const auto& d : kDefaults)
        m_colors.append(TColorItem{QString::fromLatin1(d.name), d.color, {}});
}

void TExtColorPickerDropDown::SetItemIndex(int index)
{
    if (index >= m_colors.size())
        return;
    m_itemIndex = index;
    if (index >= 0)
        m_selectedColor = m_colors[index].Color;
    if (m_itemSelector && m_itemSelector->ItemIndex() != index && index >= 0) {
        const bool internal = m_internalCall;
        m_internalCall = true;
        m_itemSelector->SetItemIndex(index);
        m_internalCall = internal;
    }
    update();
    if (OnSelect)
        OnSelect();
}

void TExtColorPickerDropDown::SetSelectedColor(TColor c)
{
    if (c == m_selectedColor)
        return;
    m_selectedColor = c;
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].Color == c) {
            SetItemIndex(i);
            break;
        }
    update();
}

QString TExtColorPickerDropDown::SelectedColorText() const
{
    if (m_style == csList && m_itemIndex >= 0 && m_itemIndex < m_colors.size())
        return m_colors[m_itemIndex].Caption;
    return zfw::ColorValueText(m_selectedColor, colorToRGB(m_selectedColor, palette()),
                               ColorValueText);
}

void TExtColorPickerDropDown::SetShowText(bool on)
{
    if (on == m_showText)
        return;
    m_showText = on;
    update();
}

void TExtColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // The content is made and prepared now, open or closed: the keys and the wheel of the
    // closed edit step the palette's choice, which they could not before the first opening.
    showContent();
    // A cancel in the new content goes back to the choice it started from.
    m_oldItemIndex = m_itemIndex;
    m_oldSelectedColor = m_selectedColor;
    if (!DroppedDown())
        return;
    // The open popup takes the size an opening gives the new content; it kept the old one,
    // which cut a panel that needs more room than the list had.
    const QPoint at = FDropDownForm->pos();
    UpdateDropDownSize();
    FDropDownForm->setGeometry(
        QRect(at, FDropDownForm->size().grownBy(FDropDownForm->shadowMargins())));
}

void TExtColorPickerDropDown::fillItemSelector()
{
    m_itemSelector->SetSelectorType(stColor);
    m_itemSelector->SetColumns(Columns);
    m_itemSelector->SetImages(Images);
    m_itemSelector->ItemLayout = Layout;
    m_itemSelector->Color = DropDownColor;
    m_itemSelector->SetColorBoxWidth(ColorBoxWidth);
    m_itemSelector->SetColorBoxHeight(ColorBoxHeight);
    m_itemSelector->ItemAppearance() = FItemAppearance;
    m_itemSelector->SetShowHint(ShowHint);
    if (OnDrawColor)
        m_itemSelector->OnDrawItem = [this](TCustomItemSelector*, QPainter& p, const QRect& r,
                                            int index) {
            if (OnDrawColor)
                OnDrawColor(p, r, index);
        };
    else
        m_itemSelector->OnDrawItem = nullptr;
    m_itemSelector->Items().clear();
    for (const TColorItem& c : m_colors) {
        TSelectorItem it;
        it.SetCaption(c.Caption);
        it.SetColor(c.Color);
        it.Hint = c.Hint;
        m_itemSelector->Items().append(it);
    }
    m_itemSelector->UpdateSelectorPanel();
    m_internalCall = true;
    m_itemSelector->SetItemIndex(m_itemIndex);
    m_internalCall = false;
}

// A pick by click or Enter closes the popup; picks driven by keys inside it do not.
void TExtColorPickerDropDown::pickedFromContent()
{
    if (!m_internalCall && DroppedDown())
        HideDropDown(false);
}

void TExtColorPickerDropDown::showContent()
{
    // Without a popup (deleted by someone else) the content still serves the closed edit's
    // keys and wheel; it lives hidden on the edit (made without a parent, it came up as a
    // window of its own).
    QWidget* const home = FDropDownForm ? static_cast<QWidget*>(FDropDownForm) : this;
    QWidget* content = nullptr;
    switch (m_style) {
    case csList:
        if (!m_itemSelector) {
            m_itemSelector = new TExtCustomItemSelector(home);
            m_itemSelector->OnItemSelect = [this](TExtCustomItemSelector*, int index) {
                if (m_internalCall && index == m_itemIndex)
                    return;
                SetItemIndex(index);
                pickedFromContent();
            };
        }
        fillItemSelector();
        content = m_itemSelector;
        break;
    case csDiscrete:
        if (!m_colorSelector) {
            m_colorSelector = new TCustomColorSelector(home);
            m_colorSelector->LoadDiscreteColors();
            m_colorSelector->OnItemSelect = [this] {
                m_selectedColor = m_colorSelector->SelectedColor();
                m_itemIndex = -1;
                update();
                if (OnSelect)
                    OnSelect();
                pickedFromContent();
            };
        }
        m_internalCall = true;
        m_colorSelector->SetSelectedColor(m_selectedColor);
        m_internalCall = false;
        m_colorSelector->SetItemColorStyle(SelectionColorStyle());
        content = m_colorSelector;
        break;
    case csColorCube:
        if (!m_cube) {
            m_cube = new TExtColorCubePanel(home);
            m_cube->OnSelect = [this] {
                m_selectedColor = m_cube->SelectedColor();
                m_itemIndex = -1;
                update();
                if (OnSelect)
                    OnSelect();
                pickedFromContent();
            };
        }
        m_cube->SetSelectedColor(m_selectedColor);
        m_cube->ResetHot();
        content = m_cube;
        break;
    case csSpectrum:
        if (!m_spectrum) {
            m_spectrum = new TExtColorSpectrumPanel(home);
            m_spectrum->OnSelect = [this] {
                m_selectedColor = m_spectrum->SelectedColor();
                m_itemIndex = -1;
                update();
                if (OnSelect)
                    OnSelect();
                pickedFromContent();
            };
        }
        m_spectrum->SetSelectedColor(m_selectedColor);
        m_spectrum->LayoutPanel();
        content = m_spectrum;
        break;
    }
    for (QWidget* w :
         {static_cast<QWidget*>(m_itemSelector), static_cast<QWidget*>(m_colorSelector),
          static_cast<QWidget*>(m_cube), static_cast<QWidget*>(m_spectrum)})
        if (w && w != content)
            w->hide();
    if (!FDropDownForm) {
        content->hide();
        return;
    }
    if (content != m_itemSelector) {
        // The panels fill their background: it is the popup's colour, as the list's is.
        QPalette pal = content->palette();
        pal.setColor(QPalette::Window, toQColor(DropDownColor, palette()));
        content->setPalette(pal);
    }
    content->show();
    SetControl(content);
}

// The popup's size. The list takes the selector's size only where DropDownWidth or
// DropDownHeight is below 1 and leaves both settings as they are (each opening used to write
// the list's size into them, so a width or height the program had set was lost at the first
// opening); the other contents always size the popup to themselves.
void TExtColorPickerDropDown::UpdateDropDownSize()
{
    const int bw = 2 * DropDownBorderWidth;
    int bars = 0;
    if (DropDownHeader().Visible())
        bars += DropDownHeader().Height;
    if (DropDownFooter().Visible())
        bars += DropDownFooter().Height;
    if (m_style != csList) {
        QWidget* content = Control();
        const bool shown = content && !content->isHidden();
        FDropDownForm->resize(shown ? content->width() + bw : width(),
                              bw + bars + (shown ? content->height() : 0));
        return;
    }
    if (!m_itemSelector) {
        TExtCustomDropDown::UpdateDropDownSize();
        return;
    }
    const int frame = 2 * m_itemSelector->frameWidth();
    const QSize panel = m_itemSelector->GetSelectorPanelSize();
    // The popup is as wide as its control; the border lies inside.
    const int w = DropDownWidth() < 1 ? panel.width() + frame + bw : m_itemSelector->width();
    // Left to the list, the height shows every item; only a list taller than the screen
    // scrolls (its last items could not be reached below the screen's edge).
    int most = panel.height() + frame;
    if (const QScreen* s = screen())
        most = qMax(1, s->availableGeometry().height() - bw - bars);
    const int h = DropDownHeight() < 1 ? qMin(panel.height() + frame, most)
                                       : m_itemSelector->height();
    m_itemSelector->resize(w, h);
    TExtCustomDropDown::UpdateDropDownSize();
    // A list taller than the room the popup gives it scrolls; the popup then grows by the
    // scroll bar, so that the bar covers no item.
    const int room = FDropDownForm->height() - bw - bars - frame;
    if (panel.height() > room)
        FDropDownForm->resize(FDropDownForm->width()
                                  + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                              FDropDownForm->height());
}

void TExtColorPickerDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    m_oldItemIndex = m_itemIndex;
    m_oldSelectedColor = m_selectedColor;
    m_curSearch.clear();
    showContent();
}

void TExtColorPickerDropDown::DoHideDropDown(bool cancelled)
{
    // Only a popup that was open has a choice to put back: a caller's HideDropDown(true) on the
    // closed edit used to reset the choice to none, or to the one kept at an earlier opening.
    const bool wasOpen = FDropDownForm && FDropDownForm->isVisible();
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (!cancelled || !wasOpen)
        return;
    // Esc puts back what was chosen when the popup opened, through the writers: every arrow
    // move in the open list reported its colour by OnSelect, so a handler following OnSelect
    // must hear the restored one too (a silent restore left it on the last arrowed colour).
    if (m_style == csList) {
        m_selectedColor = m_oldSelectedColor;
        SetItemIndex(m_oldItemIndex);
        return;
    }
    const bool changed = m_selectedColor != m_oldSelectedColor || m_itemIndex != m_oldItemIndex;
    m_selectedColor = m_oldSelectedColor;
    m_itemIndex = m_oldItemIndex;
    update();
    if (changed && OnSelect)
        OnSelect();
}

void TExtColorPickerDropDown::PaintEditArea(QPainter& p)
{
    const QRect r(QPoint(1, 1), QPoint(width() - DropDownButtonWidth() - 3, height() - 3));
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(p, r);
        return;
    }
    if (m_selectedColor == clNone)
        return;
    const QRect box(r.left() + 4, r.top() + (height() - ColorBoxHeight) / 2, ColorBoxWidth,
                    ColorBoxHeight);
    p.setPen(Qt::black);
    p.setBrush(toQColor(m_selectedColor, palette()));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (!m_showText)
        return;
    const bool focused = hasFocus();
    const QRect textRect(QPoint(box.right() + 5, r.top()), r.bottomRight());
    if (focused)
        p.fillRect(textRect, palette().color(QPalette::Highlight));
    p.setPen(focused ? palette().color(QPalette::HighlightedText)
                     : palette().color(QPalette::Text));
    p.setFont(font());
    const QString text = fontMetrics().elidedText(SelectedColorText(), Qt::ElideRight,
                                                  qMax(0, textRect.width() - 4));
    p.drawText(textRect.adjusted(2, 0, -2, 0),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

void TExtColorPickerDropDown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    SetItemAppearanceStyle(&FItemAppearance, style);
}

void TExtColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
{
    TExtCustomDropDown::SetSelectionColorStyle(style);
    // The list takes ItemAppearance again at every opening: the preset goes there too, or the
    // next opening would drop it.
    FItemAppearance.SetColorStyle(style);
    if (m_itemSelector)
        m_itemSelector->ItemAppearance().SetColorStyle(style);
}

void TExtColorPickerDropDown::typeAhead(QChar ch)
{
    const qint64 now = clock().monotonicMs();
    // The search text lasts from its first key for the type-ahead time, however many keys
    // follow.
    if (!m_curSearch.isEmpty() && now - m_searchStart >= kTypeAheadMs)
        m_curSearch.clear();
    if (m_curSearch.isEmpty())
        m_searchStart = now;
    m_curSearch += ch.toUpper();
    m_internalCall = true;
    if (m_itemSelector)
        m_itemSelector->LookupItem(m_curSearch);
    m_internalCall = false;
}

void TExtColorPickerDropDown::SelectFirst()
{
    if (!m_colors.isEmpty())
        SetItemIndex(0);
}

void TExtColorPickerDropDown::SelectLast()
{
    if (!m_colors.isEmpty())
        SetItemIndex(int(m_colors.size()) - 1);
}

void TExtColorPickerDropDown::SelectNext()
{
    // Any negative index means no item (one below -1 is stored as given): the step starts at
    // the first colour, not one above the stored value.
    if (m_itemIndex < 0 && !m_colors.isEmpty())
        SetItemIndex(0);
    else if (m_itemIndex + 1 < m_colors.size())
        SetItemIndex(m_itemIndex + 1);
}

void TExtColorPickerDropDown::SelectPrevious()
{
    // With nothing chosen, a step either way starts at the first colour.
    if (m_itemIndex < 0 && !m_colors.isEmpty())
        SetItemIndex(0);
    else if (m_itemIndex > 0)
        SetItemIndex(m_itemIndex - 1);
}

void TExtColorPickerDropDown::selectInList(int target)
{
    if (target < 0 || target >= m_itemSelector->Items().size())
        return;
    m_itemSelector->SetItemIndex(target);
    m_itemSelector->ScrollItemInView(target);
}

// The list's keys: pages by what the list shows, rows by Columns with the popup open, the
// picker's own steps with it closed. Moves inside the open list keep it open.
bool TExtColorPickerDropDown::listKey(int key, bool open)
{
    const int cur = m_itemSelector->ItemIndex();
    const int columns = qMax(1, Columns);
    m_internalCall = true;
    bool handled = true;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (m_itemSelector->Items().size() != m_colors.size())
            fillItemSelector();
        const int n = m_itemSelector->GetVisibleItemCount();
        if (n <= 0)
            break;
        const int now = m_itemSelector->ItemIndex();
        selectInList(key == Qt::Key_PageUp ? qMax(0, now - n)
                                           : qMin(int(m_colors.size()) - 1, now + n));
        break;
    }
    case Qt::Key_End:
        if (open)
            m_itemSelector->SelectLast();
        else
            SelectLast();
        break;
    case Qt::Key_Home:
        if (open)
            m_itemSelector->SelectFirst();
        else
            SelectFirst();
        break;
    case Qt::Key_Left:
        if (open && !EditorEnabled())
            m_itemSelector->SelectPrevious();
        break;
    case Qt::Key_Right:
        if (open && !EditorEnabled())
            m_itemSelector->SelectNext();
        break;
    case Qt::Key_Up:
        if (open)
            selectInList(cur < 0 ? 0 : cur - columns);
        else
            SelectPrevious();
        break;
    case Qt::Key_Down:
        if (open)
            selectInList(cur < 0 ? 0 : cur + columns);
        else
            SelectNext();
        break;
    default: handled = false; break;
    }
    m_internalCall = false;
    return handled;
}

// The wheel moves the hot mark in the open list or palette and the choice in the closed one.
void TExtColorPickerDropDown::SelectNextItem() { wheelStep(true); }

void TExtColorPickerDropDown::SelectPreviousItem() { wheelStep(false); }

void TExtColorPickerDropDown::wheelStep(bool next)
{
    if (!isEnabled() || isReadOnly())
        return;
    // As for the keys: the closed list is made, or brought up to Colors, before it steps, so
    // that the wheel moves the choice before the first opening and over the colours of now.
    if (m_style == csList) {
        if (!m_itemSelector)
            showContent();
        else if (!DroppedDown())
            fillItemSelector();
    }
    if (m_style == csList && m_itemSelector)
        wheelStepIn(*m_itemSelector, DroppedDown(), next, m_internalCall);
    else if (m_style == csDiscrete && m_colorSelector)
        wheelStepIn(*m_colorSelector, DroppedDown(), next, m_internalCall);
}

void TExtColorPickerDropDown::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool open = DroppedDown() && FDropDownForm->isVisible();
    const bool alt = e->modifiers() & Qt::AltModifier;
    bool hotTaken = false;
    if (open && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (m_style == csList && m_itemSelector && m_itemSelector->panel()->ItemHot() >= 0) {
            SetItemIndex(m_itemSelector->panel()->ItemHot());
            hotTaken = true;
        } else if (m_style == csDiscrete && m_colorSelector && m_colorSelector->itemHot() >= 0) {
            m_colorSelector->SetItemIndex(m_colorSelector->itemHot());
            hotTaken = true;
        }
    }
    if (!isEnabled() || alt) {
        TExtCustomDropDown::keyPressEvent(e);
        return;
    }
    if (m_style == csList) {
        if (!m_itemSelector)
            showContent();
        else if (!open)
            fillItemSelector();
        if (listKey(key, open))
            return;
        const QString t = e->text();
        if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
            typeAhead(t.at(0));
            return;
        }
    } else if (m_style == csDiscrete && m_colorSelector
               && (key >= Qt::Key_Home && key <= Qt::Key_PageDown)) {
        m_internalCall = true;
        m_colorSelector->HandleKey(key, EditorEnabled(), open);
        m_internalCall = false;
        return;
    }
    TExtCustomDropDown::keyPressEvent(e);
    // The cube and the spectrum report only what is clicked in them.
    const bool reportsEnter = m_style == csList || m_style == csDiscrete;
    if (reportsEnter && (key == Qt::Key_Return || key == Qt::Key_Enter) && !hotTaken && OnSelect)
        OnSelect();
}

}  // namespace zfw
