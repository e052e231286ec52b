#include "controls/ExtImagePickerDropDown.h"

#include "controls/ExtDropDownForm.h"
#include "platform/Services.h"

#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace zfw {

namespace {

// A popup of thousands of items would be taller than any screen; beyond this it scrolls.
constexpr int kMaxAutoPopupHeight = 400;

}  // namespace

namespace {

QImage readBounded(QImageReader& reader, int maxSide)
{
    if (maxSide < 1)
        return {};
    const QSize size = reader.size();
    // Decoding at a reduced size keeps a huge picture from being held whole where the format
    // allows it; where it does not, the reader's allocation limit refuses it.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage img = reader.read();
    if (img.isNull())
        return {};
    if (img.width() > maxSide || img.height() > maxSide)
        img = img.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

}  // namespace

QImage LoadPictureBounded(const QString& path, int maxSide)
{
    // By name, so that the reader may also go by the file's suffix.
    QImageReader reader(path);
    return readBounded(reader, maxSide);
}

QImage LoadPictureBounded(QIODevice* device, int maxSide)
{
    if (!device)
        return {};
    QImageReader reader(device);
    return readBounded(reader, maxSide);
}

TExtImagePickerDropDown::TExtImagePickerDropDown(QWidget* parent, IClipboard* clipboard,
                                                 IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    SetEditorEnabled(false);
    DropDownEnabled = true;
    setCursor(Qt::ArrowCursor);
}

TExtImagePickerDropDown::~TExtImagePickerDropDown() = default;

bool TExtImagePickerDropDown::popupOpen() const
{
    return DroppedDown() && FDropDownForm && FDropDownForm->isVisible();
}

void TExtImagePickerDropDown::SetItemIndex(int index)
{
    if (index == FItemIndex || index >= FItems.size() || index < -1)
        return;
    FItemIndex = index;
    update();
    if (OnChange)
        OnChange();
    if (OnSelect)
        OnSelect();
}

int TExtImagePickerDropDown::ImageIndex() const
{
    return FItemIndex >= 0 ? FItems[FItemIndex].ImageIndex : -1;
}

void TExtImagePickerDropDown::SetImageIndex(int imageIndex)
{
    int found = -1;
    for (int i = 0; i < FItems.size() && found < 0; ++i)
        if (FItems[i].ImageIndex == imageIndex)
            found = i;
    SetItemIndex(found);
}

void TExtImagePickerDropDown::SelectFirst()
{
    if (!FItems.isEmpty())
        SetItemIndex(0);
}

void TExtImagePickerDropDown::SelectLast()
{
    if (!FItems.isEmpty())
        SetItemIndex(int(FItems.size()) - 1);
}

void TExtImagePickerDropDown::SelectNext()
{
    if (!FItems.isEmpty())
        SetItemIndex(WalkIndex(FItemIndex, int(FItems.size()), true));
}

void TExtImagePickerDropDown::SelectPrevious()
{
    if (!FItems.isEmpty())
        SetItemIndex(WalkIndex(FItemIndex, int(FItems.size()), false));
}

void TExtImagePickerDropDown::AddImagesFromImageList()
{
    for (int i = 0; i < Images.size(); ++i) {
        TImageItem it;
        it.ImageIndex = i;
        FItems.append(it);
    }
}

// Only regular files are taken: a folder matching the mask is no picture and would only add
// an empty item, and opening a named pipe, a socket or a device blocks the call (a pipe named
// "b.png" hung it for good).
int TExtImagePickerDropDown::AddImagesFromFolder(const QString& pathWithMask, bool setImageCaption)
{
    const QFileInfo pattern(pathWithMask);
    const QDir dir(pattern.path());
    const QString mask = pattern.fileName().isEmpty() ? QStringLiteral("*") : pattern.fileName();
    const QFileInfoList entries = dir.entryInfoList({mask}, QDir::Files | QDir::Hidden, QDir::Name);
    int added = 0;
    for (const QFileInfo& fi : entries) {
        if (!fi.isFile())
            continue;
        TImageItem it;
        it.Image = LoadPictureBounded(fi.filePath());
        if (setImageCaption && !it.Image.isNull())
            it.Caption = fi.fileName();
        FItems.append(it);
        ++added;
    }
    return added;
}

void TExtImagePickerDropDown::CreateSelector()
{
    if (FItemSelector)
        return;
    // Without a popup (deleted by someone else) the list still serves the closed edit's keys;
    // it lives hidden on the edit (made without a parent, it would be a window of its own).
    if (FDropDownForm) {
        FItemSelector = new TExtCustomItemSelector(FDropDownForm);
    } else {
        FItemSelector = new TExtCustomItemSelector(this);
        FItemSelector->hide();
    }
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->move(0, 0);
    FItemSelector->resize(FItemSelector->width(), 150);
}

void TExtImagePickerDropDown::UpdateSelector()
{
    if (!FItemSelector)
        return;
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(Columns);
    FItemSelector->SetImages(Images);
    FItemSelector->ItemLayout = Layout;
    FItemSelector->Color = DropDownColor;
    FItemSelector->ItemAppearance() = FItemAppearance;
    auto& items = FItemSelector->Items();
    items.clear();
    items.reserve(FItems.size());
    for (const TImageItem& im : FItems) {
        TSelectorItem it;
        it.SetCaption(im.Caption);
        it.Picture = im.Image;
        it.SetImageIndex(im.ImageIndex);
        it.Hint = im.Hint;
        it.Enabled = im.Enabled;
        items.append(it);
    }
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = [this](TExtCustomItemSelector*, int index) {
        SelectorItemSelect(index);
    };
    FItemSelector->SetShowHint(ShowHint);
}

void TExtImagePickerDropDown::SelectorItemSelect(int index)
{
    SetItemIndex(index);
    if (!FInternalCall && popupOpen())
        TExtCustomDropDown::DoHideDropDown(false);
}

void TExtImagePickerDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    CreateSelector();
    UpdateSelector();
    if (OnDrawItem)
        FItemSelector->OnDrawItem = [this](TCustomItemSelector*, QPainter& p, const QRect& r,
                                           int index) { OnDrawItem(p, r, index); };
    else
        FItemSelector->OnDrawItem = nullptr;
    FOldItemIndex = FItemIndex;
    FCurSearch.clear();
    SetControl(FItemSelector);
}

void TExtImagePickerDropDown::UpdateDropDownSize()
{
    if (!FItemSelector) {
        TExtCustomDropDown::UpdateDropDownSize();
        return;
    }
    const QSize panel = FItemSelector->GetSelectorPanelSize() + QSize(4, 4);
    const int w = DropDownWidth() < 1 ? panel.width() : FItemSelector->width();
    const int h = DropDownHeight() < 1 ? qMin(panel.height(), kMaxAutoPopupHeight)
                                       : FItemSelector->height();
    FItemSelector->resize(w, h);
    TExtCustomDropDown::UpdateDropDownSize();
    // A list taller than the room the popup gives it scrolls; the popup then grows by the
    // scroll bar (a set width too), so that the bar covers no item.
    int room = FDropDownForm->height() - 2 * DropDownBorderWidth;
    if (DropDownHeader().Visible())
        room -= DropDownHeader().Height;
    if (DropDownFooter().Visible())
        room -= DropDownFooter().Height;
    if (panel.height() > room)
        FDropDownForm->resize(FDropDownForm->width()
                                  + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                              FDropDownForm->height());
}

void TExtImagePickerDropDown::DoHideDropDown(bool cancelled)
{
    const bool wasOpen = popupOpen();
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (wasOpen && cancelled && FItemSelector)
        SetItemIndex(FOldItemIndex);
}

void TExtImagePickerDropDown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    SetItemAppearanceStyle(&FItemAppearance, style);
}

void TExtImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
{
    TExtCustomDropDown::SetSelectionColorStyle(style);
    // The selector takes a copy of ItemAppearance at every opening: the preset goes there
    // too, or the next opening would put the old preset's colours back.
    FItemAppearance.SetColorStyle(style);
    if (FItemSelector)
        FItemSelector->ItemAppearance().SetColorStyle(style);
}

void TExtImagePickerDropDown::internalMove(const std::function<void()>& move)
{
    const bool internal = FInternalCall;
    FInternalCall = true;
    move();
    FInternalCall = internal;
}

void TExtImagePickerDropDown::SelectNextItem()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (!FItemSelector) {
        SelectNext();
    } else if (popupOpen()) {
        FItemSelector->HotNext();
    } else {
        UpdateSelector();
        internalMove([this] { FItemSelector->SelectNext(); });
    }
}

void TExtImagePickerDropDown::SelectPreviousItem()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (!FItemSelector) {
        SelectPrevious();
    } else if (popupOpen()) {
        FItemSelector->HotPrevious();
    } else {
        UpdateSelector();
        internalMove([this] { FItemSelector->SelectPrevious(); });
    }
}

void TExtImagePickerDropDown::selectInSelector(int v)
{
    if (v < 0 || v >= FItemSelector->Items().size())
        return;
    FItemSelector->SetItemIndex(v);
    FItemSelector->ScrollItemInView(v);
}

void TExtImagePickerDropDown::PaintEditArea(QPainter& p)
{
    // The edit's text rectangle: inside the frame, left of the button and its gap.
    const QRect r = GetEditRect().toQRect();
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(p, r);
        return;
    }
    if (FItemIndex < 0)
        return;
    const TImageItem& it = FItems[FItemIndex];
    const QImage* img = nullptr;
    if (!it.Image.isNull())
        img = &it.Image;
    else if (it.ImageIndex >= 0 && it.ImageIndex < Images.size())
        img = &Images[it.ImageIndex];
    if (!img || img->isNull())
        return;
    p.save();
    p.setClipRect(r);
    p.drawImage(QPoint(r.left() + (r.width() - img->width()) / 2,
                       r.top() + (r.height() - img->height()) / 2),
                *img);
    p.restore();
}

void TExtImagePickerDropDown::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool open = popupOpen();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    bool enterTaken = false;
    if (isEnabled() && open && enter && FItemSelector && FItemSelector->panel()->ItemHot() >= 0) {
        FItemSelector->SetItemIndex(FItemSelector->panel()->ItemHot());
        enterTaken = true;
    }
    if (!enterTaken)
        TExtCustomDropDown::keyPressEvent(e);
    if (!isEnabled() || (e->modifiers() & Qt::AltModifier))
        return;
    // Without a popup ever opened the selection moves on the items themselves.
    const bool viaSelector = FItemSelector != nullptr;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!enterTaken && OnSelect)
            OnSelect();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page is what the list shows: the list is made for it before the first opening.
        CreateSelector();
        if (FItemSelector->Items().size() != FItems.size())
            UpdateSelector();
        const int n = FItemSelector->GetVisibleItemCount();
        if (n < 1)
            break;
        const int cur = FItemSelector->ItemIndex();
        selectInSelector(key == Qt::Key_PageUp ? qMax(cur - n, 0)
                                               : qMin(cur + n, int(FItems.size()) - 1));
        break;
    }
    case Qt::Key_End:
        if (open && viaSelector)
            internalMove([this] { FItemSelector->SelectLast(); });
        else
            SelectLast();
        break;
    case Qt::Key_Home:
        if (open && viaSelector)
            internalMove([this] { FItemSelector->SelectFirst(); });
        else
            SelectFirst();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (open && viaSelector && !EditorEnabled())
            internalMove([&] {
                key == Qt::Key_Left ? FItemSelector->SelectPrevious() : FItemSelector->SelectNext();
            });
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (open && viaSelector) {
            const int cur = FItemSelector->ItemIndex();
            const int step = qMax(Columns, 1);
            selectInSelector(cur < 0 ? 0 : cur + (key == Qt::Key_Up ? -step : step));
        } else {
            key == Qt::Key_Up ? SelectPrevious() : SelectNext();
        }
        break;
    default: {
        // Only printable keys search: Shift or Esc codes in the search text would make every
        // following key miss. A space is part of captions of more than one word.
        const QString t = e->text();
        if ((e->modifiers() & Qt::ControlModifier) || t.size() != 1 || !t.at(0).isPrint())
            break;
        const QString search = FCurSearch.add(t.at(0), clock().monotonicMs());
        if (!viaSelector) {
            CreateSelector();
            UpdateSelector();
        }
        internalMove([&] { FItemSelector->LookupItem(search); });
        break;
    }
    }
}

}  // namespace zfw
