/*
 * Overlay widgets the grid places over its cells. An arrow window is masked to an arrow shape and
 * filled with one colour. A focus window shows a translucent rounded frame whose mask lets the
 * cell show through. Neither takes the mouse or focus. The free functions give the frame's
 * rectangle and picture and where the two move arrows go.
 */
#include "grid/paint/GridOverlays.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace zfw {

namespace {

constexpr int kArrowBox = 11;
// The frame lies this far outside the cell.
constexpr int kFrameOutside = 4;

// Clamps p so the whole 11-pixel arrow box stays in the viewport; a viewport narrower than the box
// pins to 0. For a width of 100, x runs 0 to 89.
QPoint keptInside(QPoint p, QSize viewport)
{
    return {std::clamp(p.x(), 0, std::max(0, viewport.width() - kArrowBox)),
            std::clamp(p.y(), 0, std::max(0, viewport.height() - kArrowBox))};
}

}  // namespace

TArrowWindow::TArrowWindow(QWidget* parent, TArrowDirection dir) : QWidget(parent), m_dir(dir)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kArrowBox, kArrowBox);
    setMask(QRegion(ArrowPolygon(dir), Qt::WindingFill));
    hide();
}

void TArrowWindow::setColor(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void TArrowWindow::paintEvent(QPaintEvent*)
{
    // The mask cuts the filled box to the arrow.
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}

TGridFocusWindow::TGridFocusWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Nothing to frame until a cell is given.
    resize(0, 0);
    hide();
}

void TGridFocusWindow::frameCell(const TRect& cell)
{
    const TRect r = FocusFrameRect(cell);
    // The picture is rebuilt only when the frame's size changes. Frame and picture are both the
    // cell plus 9 each way, so a same-sized cell reuses it.
    if (m_picture.size() != r.toQRect().size())
        m_picture = FocusFramePicture(QSize(cell.Width(), cell.Height()));
    setGeometry(r.toQRect());
    // Only the frame is ours: the cell shows through.
    QRegion region(rect());
    // In window coordinates the cell starts kFrameOutside in.
    region -= QRegion(kFrameOutside, kFrameOutside, cell.Width(), cell.Height());
    setMask(region);
    update();
}

void TGridFocusWindow::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

// Four pixels out at top and left, five at right and bottom: cell (20, 20)-(30, 30) gives (16,
// 16)-(35, 35), 19 wide.
TRect FocusFrameRect(const TRect& cell)
{
    return {cell.Left - kFrameOutside, cell.Top - kFrameOutside, cell.Right + 5, cell.Bottom + 5};
}

QImage FocusFramePicture(QSize cell)
{
    // A null picture makes paintEvent draw nothing.
    if (cell.width() <= 0 || cell.height() <= 0)
        return {};
    const int w = cell.width() + 9;
    const int h = cell.height() + 9;
    const QImage mask = MakeRoundRectMask(w, h, 4, 5, 3.0);
    QImage colour(w, h, QImage::Format_RGB888);
    colour.fill(QColor(151, 211, 253));
    TGridAlphaMask merged;
    if (!merged.MergeMask(mask, colour))
        return {};
    // The frame's opacity, applied once to the premultiplied pixels.
    constexpr int kOpacity = 230;
    QImage out = merged.Picture;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            // Rounded: a channel of 255 becomes (255 * 230 + 127) / 255 = 230.
            const auto scale = [](int v) { return (v * kOpacity + 127) / 255; };
            line[x] = qRgba(scale(qRed(px)), scale(qGreen(px)), scale(qBlue(px)),
                            scale(qAlpha(px)));
        }
    }
    return out;
}

std::array<ArrowPlace, 2> MoveArrowPlaces(bool column, const TRect& target, bool towardsStart,
                                          QSize viewport)
{
    if (column) {
        // The 11-pixel box is shifted 5 left to centre on the chosen edge. The down arrow sits 8
        // above the target, the up arrow at its bottom.
        const int x = (towardsStart ? target.Left : target.Right) - 5;
        return {ArrowPlace{arrDown, keptInside({x, target.Top - 8}, viewport)},
                ArrowPlace{arrUp, keptInside({x, target.Bottom}, viewport)}};
    }
    const int y = (towardsStart ? target.Top : target.Bottom) - 5;
    return {ArrowPlace{arrLeft, keptInside({target.Left - 10, y}, viewport)},
            ArrowPlace{arrRight, keptInside({target.Right, y}, viewport)}};
}

}  // namespace zfw
