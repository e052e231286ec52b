// The selection resizer and the drop-down button of fixed cells: the two small handles a
// press may grab before anything else, and the marks that show them.
//
// The resizer copies the grabbed cells into a buffer of the grid's own and fills the grown
// selection from there. Going through the system clipboard, as a copy command does, replaced
// whatever the user had copied without being asked, and the fill read back what another
// program may have put there meanwhile.

#include "grid/ExtGrid_p.h"
#include "platform/Clipboard.h"

#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace zfw {

namespace {

// A clipboard that lives in memory, for the grid's own copies.
class BufferClipboard final : public IClipboard {
public:
    QString text(ClipboardMode mode) const override
    {
        if (mode != ClipboardMode::Clipboard)
            return {};
        return m_mime ? m_mime->text() : m_contents.text;
    }
    void setText(const QString& text, ClipboardMode mode) override
    {
        if (mode == ClipboardMode::Clipboard)
            setContents({text, {}});
    }
    bool hasFormat(const QString& name) const override
    {
        if (m_mime)
            return m_mime->hasFormat(name);
        return std::any_of(m_contents.formats.begin(), m_contents.formats.end(),
                           [&](const auto& f) { return f.first == name; });
    }
    QByteArray data(const QString& name) const override
    {
        if (m_mime)
            return m_mime->data(name);
        for (const auto& [n, bytes] : m_contents.formats)
            if (n == name)
                return bytes;
        return {};
    }
    void setContents(const ClipboardContents& contents) override
    {
        m_mime.reset();
        m_contents = contents;
    }
    bool supportsSelection() const override { return false; }
    void setMimeData(std::unique_ptr<QMimeData> data) override
    {
        m_contents = {};
        m_mime = std::move(data);
    }
    const QMimeData* mimeData() const override { return m_mime.get(); }

private:
    ClipboardContents m_contents;
    std::unique_ptr<QMimeData> m_mime;
};

constexpr int kResizerHandle = 6;
constexpr int kDropDownButton = 16;

TGridRect ordered(const TGridRect& s)
{
    return {std::min(s.Left, s.Right), std::min(s.Top, s.Bottom), std::max(s.Left, s.Right),
            std::max(s.Top, s.Bottom)};
}

}  // namespace

QRect TExtStringGrid::selectionResizerHandle() const
{
    if (!SelectionResizer || !SelectionRectangle)
        return {};
    const TGridRect s = ordered(Selection());
    const TRect r = CellRect(s.Right, s.Bottom);
    if (r.isEmpty())
        return {};
    // At the cell's outer bottom corner: its left one right to left.
    const int x = geometryModel().rightToLeft() ? r.Left : r.Right - kResizerHandle;
    return QRect(x, r.Bottom - kResizerHandle, kResizerHandle, kResizerHandle);
}

bool TExtStringGrid::resizerPress(int X, int Y)
{
    const QRect handle = selectionResizerHandle();
    if (handle.isEmpty() || !handle.contains(X, Y))
        return false;
    const TGridRect s = ordered(Selection());
    d->m_dropSelection = s;
    if (!d->m_resizeBuffer)
        d->m_resizeBuffer = std::make_unique<BufferClipboard>();
    // The copy goes to the grid's buffer and leaves the record of the user's last copy as it
    // was.
    IClipboard* const user = d->m_clipboard;
    const QPoint lastTopLeft = d->m_clipTopLeft;
    const TClipOperation lastOp = d->m_clipLastOp;
    d->m_clipboard = d->m_resizeBuffer.get();
    CopySelectionToClipboard();
    d->m_clipboard = user;
    d->m_clipTopLeft = lastTopLeft;
    d->m_clipLastOp = lastOp;
    d->m_mouseResize = true;
    HideInplaceEdit();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // From here the selection grows from its top-left cell towards the pointer.
    MoveCurrentCell(s.Left, s.Top, true, false);
    MoveCurrentCell(s.Right, s.Bottom, false, false);
    SetGridState(gsSelecting);
    return true;
}

bool TExtStringGrid::resizerRelease(TShiftState Shift, int X, int Y)
{
    if (!d->m_mouseResize)
        return false;
    d->m_mouseResize = false;
    TStringGrid::MouseUp(mbLeft, Shift, X, Y);
    const TGridRect orig = d->m_dropSelection;
    const TGridRect now = ordered(Selection());
    if (OnSelectionResize)
        OnSelectionResize(this, orig, now);
    if (now != orig) {
        IClipboard* const user = d->m_clipboard;
        const bool smart = Navigation.AllowSmartClipboard;
        d->m_clipboard = d->m_resizeBuffer.get();
        // The fill continues what was grabbed, whatever the paste command is set to do.
        Navigation.AllowSmartClipboard = true;
        PasteSelectionFromClipboard();
        Navigation.AllowSmartClipboard = smart;
        d->m_clipboard = user;
        DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
    }
    if (OnSelectionResized)
        OnSelectionResized(this, orig, now);
    viewport()->update();
    return true;
}

bool TExtStringGrid::DoCanShowFixedDropDown(int ACol)
{
    bool allow = true;
    if (OnCanShowFixedDropDown)
        OnCanShowFixedDropDown(this, ACol, allow);
    return allow;
}

QRect TExtStringGrid::fixedDropDownButton(int ACol, int ARow)
{
    if (!ControlLook.FixedDropDownButton || !IsHoverFixedCell(ACol, ARow)
        || !DoCanShowFixedDropDown(ACol))
        return {};
    const TRect r = CellRect(ACol, ARow);
    if (r.Width() <= kDropDownButton)
        return {};
    // At the cell's trailing edge, where its text ends: the left one right to left.
    const int left = isRightToLeft() ? r.Left : r.Right - kDropDownButton;
    return QRect(left, r.Top, kDropDownButton, r.Height());
}

bool TExtStringGrid::fixedDropDownPress(int X, int Y)
{
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return false;
    const QRect button = fixedDropDownButton(cell.X, cell.Y);
    // The separator's pixel at the button's inner side is no part of it, and the outermost
    // pixels stay the column's sizing border (at the cell's left edge right to left).
    const int margin = Options().testFlag(goColSizing) ? 2 : 0;
    const bool on = isRightToLeft() ? X >= button.left() + margin && X < button.right()
                                    : X > button.left() && X <= button.right() - margin;
    if (button.isEmpty() || !on)
        return false;
    d->m_dropDownDown = true;
    if (!FixedDropDownMenu && !OnFixedDropDownClick)
        return false;
    NoMouseLeave = true;
    bool keep = false;
    QMenu* menu = FixedDropDownMenu;
    if (menu)
        menu->setProperty("Tag", cell.X);
    if (OnFixedDropDownClick)
        OnFixedDropDownClick(this, cell.X, cell.Y, menu, keep);
    if (!menu) {
        NoMouseLeave = keep;
        return true;
    }
    // The menu takes the release: the header is no longer held down as far as the grid knows.
    d->m_leftPressRow = ExtGridPrivate::kNoPress;
    d->m_hoverFixedCell = QPoint(cell.X, cell.Y);
    InvalidateCell(cell.X, cell.Y);
    // The menu is not waited for: it pops up, and its closing gives the cell its look back.
    connect(
        menu, &QMenu::aboutToHide, this,
        [this, keep] {
            d->m_hoverFixedCell = QPoint(-1, -1);
            d->m_dropDownDown = false;
            NoMouseLeave = keep;
            viewport()->update();
        },
        Qt::SingleShotConnection);
    // The menu hangs under the button from its inner side, away from the cell's edge: to the
    // right of it left to right, to the left of it right to left.
    const int x = isRightToLeft() ? button.right() + 1 - menu->sizeHint().width() : button.left();
    menu->popup(viewport()->mapToGlobal(QPoint(x, button.bottom() + 1)));
    return true;
}

void TExtStringGrid::paintInputMarks(QPainter& painter)
{
    const QRect handle = selectionResizerHandle();
    const QRect button = d->m_hoverFixedCell.x() >= 0
                             ? fixedDropDownButton(d->m_hoverFixedCell.x(), d->m_hoverFixedCell.y())
                             : QRect();
    if (handle.isEmpty() && button.isEmpty())
        return;
    painter.save();
    painter.setClipping(false);
    if (!handle.isEmpty())
        painter.fillRect(handle, toQColor(SelectionColor, palette()).darker(160));
    if (!button.isEmpty()) {
        if (d->m_dropDownDown)
            painter.fillRect(button, palette().mid());
        painter.setPen(palette().shadow().color());
        // The separator on the button's inner side; the arrow in the mirror image of its
        // left-to-right place.
        const bool rtl = isRightToLeft();
        if (rtl)
            painter.drawLine(button.topRight(), button.bottomRight());
        else
            painter.drawLine(button.topLeft(), button.bottomLeft());
        const QPoint c(rtl ? button.right() - kDropDownButton / 2
                           : button.left() + kDropDownButton / 2,
                       button.top() + 8);
        painter.setBrush(palette().text());
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(
            QPolygon({{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 2}}));
    }
    painter.restore();
}

}  // namespace zfw
