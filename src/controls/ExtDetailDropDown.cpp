#include "controls/ExtDetailDropDown.h"

#include "controls/ExtDropDownDraw.h"
#include "controls/ExtDropDownForm.h"
#include "controls/core/DetailCompletion.h"
#include "controls/core/ListWalk.h"
#include "platform/Colors.h"
#include "platform/Services.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

namespace zfw {

namespace {

constexpr int kDefaultListHeight = 100;
// An item row shows a line of caption and a few lines of notes: longer texts are cut before
// they are measured, so that huge texts cost no more than what can be seen.
constexpr int kShownTextLimit = 1024;
constexpr int kSelectorHeight = 150;

}  // namespace

TDetailItem& TDetailItem::operator=(const TDetailItem& o)
{
    if (this == &o)
        return *this;
    SetCaption(o.m_caption);
    SetImageIndex(o.m_imageIndex);
    Image = o.Image;
    Enabled = o.Enabled;
    Notes = o.Notes;
    Tag = o.Tag;
    ItemObject = o.ItemObject;
    return *this;
}

void TDetailItem::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Changed();
}

void TDetailItem::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    Changed();
}

int TDetailItems::IndexOf(const QString& value) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i).Caption() == value)
            return i;
    return -1;
}

TExtDetailDropDown::TExtDetailDropDown(QWidget* parent, IClipboard* clipboard, IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    CaptionFont = font();
    NotesFont = font();
    SetEditorEnabled(true);
    // Text pasted by a call or the middle button completes as typed text does; keys run the
    // completion themselves, once their handling is done.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_inKey)
            Change();
    });
}

TExtDetailDropDown::~TExtDetailDropDown() = default;

bool TExtDetailDropDown::listOpen() const
{
    return DroppedDown() && FDropDownForm && FDropDownForm->isVisible();
}

void TExtDetailDropDown::showCaption(int index)
{
    SetText(FItems[index].Caption());
    SelectAll();
}

void TExtDetailDropDown::SetItemIndex(int index)
{
    if (index >= 0 && index < FItems.size()) {
        if (index == FItemIndex)
            return;
        FItemIndex = index;
        showCaption(index);
        if (FItemSelector && FItemSelector->ItemIndex() != index) {
            const bool internal = FInternalCall;
            FInternalCall = true;
            FItemSelector->SetItemIndex(index);
            FInternalCall = internal;
        }
        update();
        if (FItemSelector)
            FItemSelector->panel()->update();
        if (OnSelect)
            OnSelect();
    } else if (index == -1 && FItemIndex != -1) {
        SetText(QString());
        FItemIndex = -1;
        update();
    }
}

void TExtDetailDropDown::SelectFirst()
{
    if (!FItems.isEmpty())
        SetItemIndex(0);
}

void TExtDetailDropDown::SelectLast()
{
    if (!FItems.isEmpty())
        SetItemIndex(int(FItems.size()) - 1);
}

void TExtDetailDropDown::SelectNext()
{
    if (!FItems.isEmpty())
        SetItemIndex(WalkIndex(FItemIndex, int(FItems.size()), true));
}

void TExtDetailDropDown::SelectPrevious()
{
    if (!FItems.isEmpty())
        SetItemIndex(WalkIndex(FItemIndex, int(FItems.size()), false));
}

void TExtDetailDropDown::CreateSelector()
{
    if (FItemSelector)
        return;
    FItemSelector = new TExtCustomItemSelector(FDropDownForm);
    FItemSelector->move(0, 0);
    FItemSelector->resize(width(), kSelectorHeight);
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->OnDrawItem = [this](TCustomItemSelector*, QPainter& p, const QRect& r,
                                       int index) { DrawDetailItem(p, r, index); };
    FItemSelector->OnItemSize = [this](TCustomItemSelector*, QSize& s) { GetDetailItemSize(s); };
    // The items take the list's width: every sizing of the list, by the edit or by the user
    // sizing the popup, lays them out again.
    FItemSelector->installEventFilter(this);
}

bool TExtDetailDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FItemSelector && event->type() == QEvent::Resize)
        FItemSelector->UpdateSelectorPanel();
    return TExtCustomDropDown::eventFilter(watched, event);
}

void TExtDetailDropDown::FillSelectorItems()
{
    FItemSelector->Items().clear();
    FItemSelector->Items().reserve(FItems.size());
    for (const TDetailItem& d : FItems) {
        TSelectorItem it;
        it.SetCaption(d.Caption());
        it.Picture = d.Image;
        it.SetImageIndex(d.ImageIndex());
        it.Enabled = d.Enabled;
        FItemSelector->Items().append(it);
    }
}

void TExtDetailDropDown::UpdateSelector()
{
    CreateSelector();
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(1);
    FItemSelector->SetImages(Images);
    FItemSelector->ItemLayout = Layout;
    FItemSelector->Color = DropDownColor;
    FItemSelector->ItemAppearance() = FItemAppearance;
    FillSelectorItems();
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = [this](TExtCustomItemSelector*, int index) {
        DetailItemSelected(index);
    };
}

void TExtDetailDropDown::DetailItemSelected(int index)
{
    if (index < 0 || index >= FItems.size())
        return;
    SetItemIndex(index);
    showCaption(index);
    // A click closes the list; moves by keys inside it keep it open with the edit following.
    if (!FInternalCall && listOpen())
        TExtCustomDropDown::DoHideDropDown(false);
}

void TExtDetailDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    UpdateSelector();
    SetControl(FItemSelector);
    FOldItemIndex = FItemIndex;
    m_openText = GetText();
    m_openModified = GetIsModified();
    FCurSearch.clear();
}

void TExtDetailDropDown::UpdateDropDownSize()
{
    if (FItemSelector) {
        const int frame = 2 * DropDownBorderWidth;
        // Without a drop-down width the list, and so the popup, is as wide as the edit.
        const int w = DropDownWidth() > 0 ? DropDownWidth() - frame : width();
        const int h = DropDownHeight() > 0 ? DropDownHeight() - frame : kDefaultListHeight;
        FItemSelector->resize(qMax(w, 1), qMax(h, 1));
        FItemSelector->UpdateSelectorPanel();
    }
    TExtCustomDropDown::UpdateDropDownSize();
}

void TExtDetailDropDown::DoHideDropDown(bool cancelled)
{
    const bool wasOpen = listOpen();
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (!wasOpen || !cancelled)
        return;
    if (FOldItemIndex != -1) {
        SetItemIndex(FOldItemIndex);
    } else if (FItemIndex != -1) {
        // Opened with no item chosen: a cancelled list used to leave the item last browsed to
        // as the chosen one, with its caption in place of the text the edit had. Both go back.
        FItemIndex = -1;
        SetText(m_openText);
        SetIsModified(m_openModified);
        update();
    }
}

void TExtDetailDropDown::DoDropDownSizing()
{
    if (FItemSelector)
        FItemSelector->UpdateSelectorPanel();
}

void TExtDetailDropDown::GetDetailItemSize(QSize& size) const
{
    // An item is as wide as the list shows: its width inside the frame, less the vertical
    // scroll bar when the items need it. Taking the popup's width instead laid the items out
    // for a popup not yet sized at the first opening (a list of 130 pixels held items of 634,
    // with a horizontal bar), and the list's own size is also what the user's sizing changes.
    int w = width() - 4;
    if (FItemSelector) {
        const int frame = FItemSelector->frameWidth();
        w = FItemSelector->width() - 2 * frame - 2 * kItemPanelMargin;
        const Qt::ScrollBarPolicy bar = FItemSelector->verticalScrollBarPolicy();
        const qint64 needed = qint64(FItems.size()) * qMax(ItemHeight, 1) + 2 * kItemPanelMargin;
        if (bar == Qt::ScrollBarAlwaysOn
            || (bar == Qt::ScrollBarAsNeeded && needed > FItemSelector->height() - 2 * frame))
            w -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FItemSelector);
    }
    size = QSize(qMax(w, 1), qMax(ItemHeight, 1));
}

void TExtDetailDropDown::DrawDetailItem(QPainter& p, const QRect& rect, int index)
{
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(p, rect);
        return;
    }
    if (index < 0 || index >= FItems.size())
        return;
    const TDetailItem& item = FItems[index];
    QRect r = rect;
    auto placeImage = [&](const QImage& img) {
        const int x = item.Caption().isEmpty() ? r.left() + (r.width() - img.width()) / 2
                                               : r.left() + 2;
        p.drawImage(QPoint(x, r.top() + (r.height() - img.height()) / 2), img);
        r.setLeft(r.left() + img.width() + 4);
    };
    // A picture without transparency of its own is drawn with its background colour (that of
    // its bottom-left pixel) left out.
    if (!item.Image.isNull())
        placeImage(item.Image.hasAlphaChannel() ? item.Image : AutoTransparentImage(item.Image));
    else if (item.ImageIndex() >= 0 && item.ImageIndex() < Images.size())
        placeImage(Images[item.ImageIndex()]);

    QColor textColor = palette().color(QPalette::Text);
    if (FItemSelector && index == FItemSelector->panel()->ItemHot())
        textColor = toQColor(FItemAppearance.ColorHotText, palette());
    if (index == FItemIndex)
        textColor = toQColor(FItemAppearance.ColorSelectedText, palette());
    p.save();
    p.setClipRect(rect);
    p.setPen(textColor);
    p.setFont(CaptionFont);
    r.adjust(4, 2, -4, 0);
    const QFontMetrics fm(CaptionFont);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               fm.elidedText(item.Caption().left(kShownTextLimit), Qt::ElideRight,
                             qMax(r.width(), 0)));
    if (!item.Notes.isEmpty()) {
        r.setTop(r.top() + fm.height());
        p.setFont(NotesFont);
        p.setPen(textColor);
        DrawHtmlCaption(p, item.Notes.left(kShownTextLimit),
                        TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, true, Images);
    }
    p.restore();
}

void TExtDetailDropDown::moveInList(const std::function<void()>& move)
{
    const bool internal = FInternalCall;
    FInternalCall = true;
    move();
    FInternalCall = internal;
    FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
    update();
}

void TExtDetailDropDown::SelectNextItem()
{
    if (listOpen() && FItemSelector)
        moveInList([this] { FItemSelector->SelectNext(); });
    else
        SelectNext();
}

void TExtDetailDropDown::SelectPreviousItem()
{
    if (listOpen() && FItemSelector)
        moveInList([this] {
            if (FItemSelector->ItemIndex() < 0)
                FItemSelector->SelectFirst();
            else
                FItemSelector->SelectPrevious();
        });
    else
        SelectPrevious();
}

void TExtDetailDropDown::Change()
{
    // Backspace, Delete and Esc leave the mark as the edit's own handling set it: a text the
    // user erased to nothing used to read as unmodified, and a caller saving only modified
    // values kept the old one.
    if (!FWorkMode)
        return;
    SetIsModified(!GetText().isEmpty());
    if (FItems.isEmpty())
        return;
    QStringList captions;
    captions.reserve(FItems.size());
    for (const TDetailItem& d : FItems)
        captions.append(d.Caption());
    const DetailCompletion c = CompleteCaption(GetText(), cursorPosition(), captions, MatchCase);
    if (c.itemIndex < 0 && c.selStart == 0)
        return;
    // A completion takes the item without OnSelect: the user has not chosen it yet.
    if (c.itemIndex >= 0) {
        FItemIndex = c.itemIndex;
        if (FItemSelector) {
            const bool internal = FInternalCall;
            FInternalCall = true;
            FItemSelector->OnItemSelect = nullptr;
            FItemSelector->SetItemIndex(c.itemIndex);
            FItemSelector->OnItemSelect = [this](TExtCustomItemSelector*, int index) {
                DetailItemSelected(index);
            };
            FInternalCall = internal;
        }
    }
    const bool modified = GetIsModified();
    SetEditText(Prefix() + c.text + Suffix());
    SetIsModified(modified);
    const int at = int(Prefix().size()) + c.selStart;
    if (c.selLength > 0)
        setSelection(at + c.selLength, -c.selLength);
    else
        setCursorPosition(at);
}

void TExtDetailDropDown::keyPressEvent(QKeyEvent* e)
{
    const QScopedValueRollback<bool> inKey(m_inKey, true);
    const int key = e->key();
    const bool open = listOpen();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (!isEnabled() || (e->modifiers() & Qt::AltModifier)) {
        TExtCustomDropDown::keyPressEvent(e);
        return;
    }
    bool navigation = false;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        navigation = true;
        if (FItemSelector) {
            if (FItemSelector->Items().size() != FItems.size()) {
                UpdateSelector();
            }
            const int n = FItemSelector->GetVisibleItemCount();
            if (n >= 1) {
                const int to = PageItemIndex(FItemSelector->ItemIndex(), int(FItems.size()), n,
                                             key == Qt::Key_PageDown);
                moveInList([&] { FItemSelector->SetItemIndex(to); });
            }
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (open && FItemSelector) {
            navigation = true;
            moveInList([&] {
                if (key == Qt::Key_Home)
                    FItemSelector->SelectFirst();
                else
                    FItemSelector->SelectLast();
            });
        } else if (!EditorEnabled()) {
            navigation = true;
            key == Qt::Key_Home ? SelectFirst() : SelectLast();
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (open)
            navigation = true;
        if (open && !EditorEnabled() && FItemSelector)
            moveInList([&] {
                if (key == Qt::Key_Left)
                    FItemSelector->SelectPrevious();
                else
                    FItemSelector->SelectNext();
            });
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        navigation = true;
        if (key == Qt::Key_Up)
            SelectPreviousItem();
        else
            SelectNextItem();
        break;
    default: {
        // Only printable keys extend the search: control keys (Esc, Enter, Backspace) would
        // otherwise put their codes into the search text. With typing on, the completion finds
        // the item; a list search as well would write the whole caption over the text typed so
        // far and the next key would replace it, losing what the user typed.
        const QString t = e->text();
        if (!ctrl && !EditorEnabled() && FItemSelector && t.size() == 1 && t.at(0).isPrint()) {
            const bool internal = FInternalCall;
            FInternalCall = true;
            FItemSelector->LookupItem(FCurSearch.add(t.at(0), clock().monotonicMs()));
            FInternalCall = internal;
        }
        break;
    }
    }
    if (navigation
        && (open || key == Qt::Key_Up || key == Qt::Key_Down
            || ((key == Qt::Key_Home || key == Qt::Key_End) && !EditorEnabled())))
        return;

    if (FItems.isEmpty()) {
        TExtCustomDropDown::keyPressEvent(e);
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Delete)
        FWorkMode = false;
    else if (!enter)
        FWorkMode = true;
    if (enter) {
        const int i = FItems.IndexOf(GetText());
        if (i >= 0) {
            SetText(FItems[i].Caption());
            SetItemIndex(i);
            // Writing the caption cleared the modified mark: the text the user entered read as
            // unchanged. The mark is set again as a change of the text sets it; the completion
            // is not run again, since it would move to an earlier caption that begins with
            // this one.
            if (FWorkMode)
                SetIsModified(!GetText().isEmpty());
        }
    }
    const QString before = text();
    TExtCustomDropDown::keyPressEvent(e);
    if (key == Qt::Key_Escape) {
        const int i = FItems.IndexOf(GetText());
        if (i >= 0)
            SetItemIndex(i);
    } else if (text() != before) {
        Change();
    }
}

void TExtDetailDropDown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    SetItemAppearanceStyle(&FItemAppearance, style);
}

void TExtDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
{
    TExtCustomDropDown::SetSelectionColorStyle(style);
    // The list copies ItemAppearance at every opening: the preset goes there as well, or the
    // next opening would put the old preset's colours back.
    FItemAppearance.SetColorStyle(style);
    if (FItemSelector)
        FItemSelector->ItemAppearance().SetColorStyle(style);
}

}  // namespace zfw
