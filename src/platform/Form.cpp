#include "platform/Form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace zfw {

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
}

void TForm::setFixedClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::setVisible(bool visible)
{
    // Mended: a window larger than the screen (the OPC UA browse window is 1,035 pixels wide)
    // showed with its buttons off a 1,024 x 768 screen. Each window is now fitted before it
    // shows, whichever way it is shown.
    if (visible && !isVisible())
        fitToScreen(*this);
    QDialog::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && frameGeometry() != geometry())
        fitToScreen(*this);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// The window's frame around its inside. The frame is known once the window was shown; before,
// it counts as none.
QMargins frameMargins(const QWidget& w)
{
    const QRect inner = w.geometry();
    const QRect outer = w.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

void centreOnScreen(QWidget& w)
{
    QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
}

QRect placeWithin(QSize wanted, const QRect& available)
{
    const QSize size = wanted.boundedTo(available.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    // An odd difference may leave the centre half a pixel off: keep the window inside.
    return keepWithin(r, available);
}

void placeCentredOnScreen(QWidget& w, QSize client)
{
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen || !w.isWindow() || w.isMaximized() || w.isFullScreen())
        return;
    const QMargins frame = frameMargins(w);
    const QSize inside = client.isValid() ? client : w.size();
    const QRect placed =
        placeWithin(inside.grownBy(frame), screen->availableGeometry()).marginsRemoved(frame);
    w.setMinimumSize(w.minimumSize().boundedTo(placed.size()));
    w.setGeometry(placed);
}

QRect keepWithin(const QRect& frame, const QRect& available)
{
    QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
    r.moveLeft(qBound(available.left(), r.left(), available.right() - r.width() + 1));
    r.moveTop(qBound(available.top(), r.top(), available.bottom() - r.height() + 1));
    return r;
}

void fitToScreen(QWidget& w)
{
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen || !w.isWindow() || w.isMaximized() || w.isFullScreen())
        return;
    const QRect inner = w.geometry();
    const QMargins frame = frameMargins(w);
    const QRect placed =
        keepWithin(inner.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
    if (placed == inner)
        return;
    w.setMinimumSize(w.minimumSize().boundedTo(placed.size()));
    // A window not placed yet keeps its place to the dialog or the window system, which
    // place it by its new size.
    if (w.testAttribute(Qt::WA_Moved) || w.isVisible())
        w.setGeometry(placed);
    else
        w.resize(placed.size());
}

}  // namespace zfw
