// The parts of a drag that need no tree: the effect proposal, the drag loop over QDrag, the
// drag manager's forwarding, and the drag picture with its radial fade.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesDrag.h"
#include "tree/LazyTreesUtils.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zfw {

int suggestedDropEffect(bool fromThisTree, Qt::KeyboardModifiers shift, int allowedEffects)
{
    const int base = fromThisTree ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    // Answers wanted only when its bit is among the allowed effects; otherwise the given fallback.
    auto allowedOr = [&](int wanted, int otherwise) {
        return (allowedEffects & wanted) != 0 ? wanted : otherwise;
    };
    // With no usable modifier this is the answer. For example, a drag from another tree that
    // allows only link (4) finds copy missing, so the proposal is 4 itself.
    const int proposal = allowedOr(base, allowedEffects);
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool sh = shift.testFlag(Qt::ShiftModifier);
    const bool alt = shift.testFlag(Qt::AltModifier);
    // The order of the tests decides the mixed cases. Ctrl+Shift asks for a link with or without
    // Alt. Ctrl+Alt and Shift+Alt match none of the tests and fall through to the proposal.
    if (ctrl && sh)
        return allowedOr(DROPEFFECT_LINK, proposal);
    if (ctrl && !alt)
        return allowedOr(DROPEFFECT_COPY, proposal);
    if (sh && !alt)
        return allowedOr(DROPEFFECT_MOVE, proposal);
    if (alt && !ctrl && !sh)
        return allowedOr(DROPEFFECT_LINK, proposal);
    return proposal;
}

int QtDragLoop::exec(QWidget* source, std::unique_ptr<QMimeData> data, const QPixmap& picture,
                     QPoint hotSpot, int allowedEffects)
{
    // The drag is parented to the source widget, and setMimeData hands it the released data, so
    // neither outlives that widget.
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release());
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(hotSpot);
    }
    // Only the copy, move and link bits reach Qt; DROPEFFECT_SCROLL and any higher bits are
    // dropped here.
    const auto allowed = Qt::DropActions::fromInt(allowedEffects & 7);
    // Removed from the application when it goes, whichever way the drag ends.
    DragCancelFilter cancelFilter([] { QDrag::cancel(); });
    // Installed on the whole application, so the filter sees presses on any widget while exec
    // blocks.
    QCoreApplication::instance()->installEventFilter(&cancelFilter);
    // The returned Qt::DropAction converts straight to a DROPEFFECT value, as the header's
    // static_assert checks; IgnoreAction gives 0.
    return int(drag->exec(allowed));
}

bool DragCancelFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // buttons() already includes the button just pressed. Holding left and pressing right
    // therefore shows both bits and yields DRAGDROP_S_CANCEL. Escape is passed as false because
    // the platform ends the drag on Esc itself.
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (TLTDragManager::QueryContinueDrag(false, press->buttons()) != DRAGDROP_S_CANCEL)
        return false;
    if (m_cancel)
        m_cancel();
    // Returning true stops the cancelling press from reaching any widget.
    return true;
}

// The drag manager: the Qt drag events of the owner come here as drop-target steps

TLTDragManager::TLTDragManager(TBaseLazyTree& owner) : FOwner(owner) {}

TLTDragManager::~TLTDragManager() = default;

const QMimeData* TLTDragManager::GetDataObject() const
{
    if (FDataObject)
        return FDataObject;
    // The owner's data object is built on the first call outside a drag and then reused until the
    // manager is destroyed; mutable lets this const getter fill it.
    if (!m_ownDataObject)
        m_ownDataObject = FOwner.CreateDragDataObject();
    return m_ownDataObject.get();
}

void TLTDragManager::DragEnter(const QMimeData* data, QObject* source, Qt::KeyboardModifiers shift,
                               QPoint pt, int& effect)
{
    FDataObject = data;
    FIsDropTarget = true;
    // A drag whose data name a tree of this process counts as coming from that tree. FSourceObject
    // is kept only for other sources, so GetSourceObject prefers the tree.
    FDragSource = data ? FOwner.GetTreeFromDataObject(*data) : nullptr;
    FSourceObject = FDragSource ? nullptr : source;
    // The owner decides the effect; it writes its answer into effect.
    FOwner.OleDragEnter(shift, pt, effect);
}

QObject* ILTDragManager::GetSourceObject() const { return GetDragSource(); }

// For example, left alone gives CONTINUE, no button gives DROP, and left with right gives CANCEL.
int TLTDragManager::QueryContinueDrag(bool EscapePressed, Qt::MouseButtons KeyState)
{
    const bool left = KeyState.testFlag(Qt::LeftButton);
    const bool right = KeyState.testFlag(Qt::RightButton);
    if (EscapePressed || (left && right))
        return DRAGDROP_S_CANCEL;
    return left || right ? DRAGDROP_S_CONTINUE : DRAGDROP_S_DROP;
}

QObject* TLTDragManager::GetSourceObject() const
{
    return FDragSource ? static_cast<QObject*>(FDragSource) : FSourceObject;
}

void TLTDragManager::DragOver(Qt::KeyboardModifiers shift, QPoint pt, int& effect)
{
    // Every move after the enter is reported to the owner as dsDragMove.
    FOwner.OleDragOver(GetSourceObject(), shift, dsDragMove, pt, effect);
}

void TLTDragManager::DragLeave()
{
    // The owner is told before the state is cleared, so during OleDragLeave the getters still name
    // the drag's data and source.
    FOwner.OleDragLeave();
    FIsDropTarget = false;
    FDragSource = nullptr;
    FSourceObject = nullptr;
    FDataObject = nullptr;
}

void TLTDragManager::Drop(const QMimeData* data, Qt::KeyboardModifiers shift,
                          Qt::MouseButtons buttons, QPoint pt, int& effect)
{
    FDataObject = data;
    // The guard clears the drag state when Drop returns, even when OleDragDrop throws. FDragSource
    // stays as DragEnter set it until then.
    ScopeGuard done([this] {
        FIsDropTarget = false;
        FDragSource = nullptr;
        FSourceObject = nullptr;
        FDataObject = nullptr;
    });
    FOwner.OleDragDrop(data, shift, buttons, pt, effect);
}

// The drag picture

void applyDragImageAlpha(QImage& image, TColor colorKey)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Distances are measured in units of the larger side. For a 100 x 50 picture, the corner (0,0)
    // lies (-0.5, -0.25) from the centre (50,25), so d is about 0.559 and alpha is round(255 *
    // e^-4.47), which is 3. The centre pixel gets 255.
    const double m = std::max(w, h);
    const bool keyed = colorKey != clNone;
    // TColor keeps red in the low byte, QRgb in the third.
    const QRgb key = qRgb(int(colorKey & 0xFF), int((colorKey >> 8) & 0xFF),
                          int((colorKey >> 16) & 0xFF));
    // The centre pixel, halves rounded down.
    const int cx = w / 2;
    const int cy = h / 2;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = (y - cy) / m;
        for (int x = 0; x < w; ++x) {
            // Only the colour is compared with the key; any alpha the pixel had is replaced.
            const QRgb rgb = line[x] & 0x00FFFFFFu;
            int alpha = 0;
            if (!keyed || rgb != (key & 0x00FFFFFFu)) {
                const double dx = (x - cx) / m;
                alpha = int(std::lround(255.0 * std::exp(-8.0 * std::sqrt(dx * dx + dy * dy))));
            }
            line[x] = rgb | (QRgb(alpha) << 24);
        }
    }
}

namespace {

// The image's own window: see-through, never active, and let through by the mouse, so the
// drag goes on over whatever lies below it.
class DragImageWindow final : public QWidget {
public:
    // No parent, so this is a top-level tooltip-type window placed in screen coordinates.
    explicit DragImageWindow(const QImage& picture)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                               | Qt::WindowTransparentForInput),
          m_picture(picture)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(picture.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Source mode writes the picture's alpha as it is instead of blending it over the window's
        // cleared background.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

}  // namespace

TLTDragImage::TLTDragImage() = default;
TLTDragImage::TLTDragImage(int transparency, bool fade) : FTransparency(transparency), FFade(fade)
{
}
TLTDragImage::~TLTDragImage() = default;

void TLTDragImage::PrepareDrag(const QImage& dragImage, QPoint imagePosition, QPoint hotSpot,
                               const QMimeData* dataObject)
{
    // Preparing again first ends any earlier drag, so the old window and states go. A null picture
    // leaves the image ended.
    EndDrag();
    if (dragImage.isNull())
        return;
    QImage picture = dragImage.convertToFormat(QImage::Format_ARGB32);
    if (FPreBlendBias != 0) {
        // Blended in at full alpha rather than copied, so the bias lands on every colour.
        QImage biased(picture.size(), QImage::Format_ARGB32);
        biased.fill(0);
        BlendRect(TBlendBitmap{picture.bits(), picture.width(), picture.height(),
                               int(picture.bytesPerLine())},
                  TBlendBitmap{biased.bits(), biased.width(), biased.height(),
                               int(biased.bytesPerLine())},
                  TRect{0, 0, picture.width(), picture.height()}, 0, 0, bkConstantAlpha, 255,
                  FPreBlendBias);
        picture = biased;
    }
    applyDragImageAlpha(picture, FColorKey);
    // The drawn picture's blend: the pixel alpha scaled by the transparency with the fade or
    // a key, else the transparency alone (the key pixels stay clear either way).
    const bool perPixel = FFade || FColorKey != clNone;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int a = qAlpha(line[x]);
            // For example, with Transparency 128 the centre (a = 255) becomes 128 and a corner
            // with a = 3 becomes 2. Without Fade or a key, every pixel takes 128 and the computed
            // fade is dropped.
            const int scaled = perPixel ? (a * FTransparency + 127) / 255 : FTransparency;
            line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(scaled) << 24);
        }
    }
    FDragImage = picture;
    FImagePosition = imagePosition;
    // The hot spot becomes relative to the picture's top-left. An image at (100,200) with the
    // mouse at (130,210) gives (30,10).
    FHotSpot = hotSpot - imagePosition;
    // The platform's drag shows the picture; without data there is no drag to carry it, and
    // the image waits hidden for ShowDragImage.
    if (dataObject) {
        FStates = TLTDragImageStates{disInDrag, disPrepared, disSystemSupport};
    } else {
        // The first DragTo measures its move from here.
        FLastPosition = hotSpot;
        FStates = TLTDragImageStates{disHidden, disInDrag, disPrepared};
    }
}

void TLTDragImage::EndDrag()
{
    HideDragImage();
    // disHidden is left as HideDragImage set it, so an ended image reports hidden.
    FStates.exclude(TLTDragImageStates{disInDrag, disPrepared, disSystemSupport});
    FDragImage = QImage();
    // The window is dropped with the picture, so a later ShowDragImage builds one from the new
    // picture.
    m_window.reset();
}

bool TLTDragImage::Visible() const
{
    return FStates.contains(disInDrag) && FStates.contains(disPrepared)
           && !FStates.contains(disHidden) && !FStates.contains(disSystemSupport);
}

void TLTDragImage::ShowDragImage()
{
    // This is exact set equality: only a prepared, hidden image without the platform's support
    // passes. Calling it again while shown does nothing.
    if (FStates != TLTDragImageStates{disHidden, disInDrag, disPrepared})
        return;
    FStates.exclude(disHidden);
    // The window survives hide and show and is only rebuilt after EndDrag.
    if (!m_window)
        m_window = std::make_unique<DragImageWindow>(FDragImage);
    placeWindow(false);
    m_window->show();
}

void TLTDragImage::HideDragImage()
{
    if (!Visible())
        return;
    FStates.include(disHidden);
    if (m_window)
        m_window->hide();
}

QPoint TLTDragImage::restrictedDelta(QPoint p) const
{
    // The delta runs from the new point back to the last one, so DragTo subtracts it. For example,
    // last (10,10) and p (15,12) with dmrHorizontalOnly give (-5,0), and the image moves 5 right.
    QPoint delta = FLastPosition - p;
    if (FRestriction == dmrHorizontalOnly)
        delta.setY(0);
    else if (FRestriction == dmrVerticalOnly)
        delta.setX(0);
    return delta;
}

bool TLTDragImage::DragTo(QPoint p, bool forceRepaint)
{
    const QPoint delta = restrictedDelta(p);
    if (delta.isNull() && !forceRepaint)
        return false;
    // A hidden image still takes the new mouse position, but its own position does not move.
    if (Visible()) {
        FImagePosition -= delta;
        placeWindow(forceRepaint);
    }
    // The last position follows the mouse even while hidden or restricted, so the next delta
    // starts from here.
    FLastPosition = p;
    return true;
}

bool TLTDragImage::WillMove(QPoint p) const { return Visible() && !restrictedDelta(p).isNull(); }

QRect TLTDragImage::GetDragImageRect() const
{
    return Visible() ? QRect(FImagePosition, FDragImage.size()) : QRect();
}

void TLTDragImage::placeWindow(bool repaint)
{
    // Before the first ShowDragImage there is no window to move.
    if (!m_window)
        return;
    m_window->move(FImagePosition);
    if (repaint)
        m_window->update();
}

}  // namespace zfw
