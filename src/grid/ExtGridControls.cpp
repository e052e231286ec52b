// The CONTROL tags of mini-HTML cells: reading and writing their values, the press on one
// (check boxes and radio buttons toggle, edit boxes and combos open their editor), and the
// editor's life from the press or Tab that opens it to the exit that writes its value back.
// Cell texts come from project files: a tag the grid cannot edit without losing or mixing
// up characters opens nothing, and the text stays as it was. A BUTTON control held down by
// the mouse draws pressed while the pointer is over it.

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridOps.h"
#include "grid/paint/GraphicTextRoom.h"
#include "grid/paint/MirroredCanvas.h"
#include "markup/EsgHTMLE.h"
#include "markup/HtmlEngine.h"

#include <utility>

namespace zfw {

namespace {

constexpr QLatin1String kEdit("EDIT");
constexpr QLatin1String kPassword("PASSWORD");
constexpr QLatin1String kMask("MASK");
constexpr QLatin1String kCombo("COMBO");
constexpr QLatin1String kCheck("CHECK");
constexpr QLatin1String kRadio("RADIO");
constexpr QLatin1String kButton("BUTTON");
constexpr QLatin1String kTrue("TRUE");
constexpr QLatin1String kFalse("FALSE");

// The one tag of the text with that ID. An empty ID, or one that two tags share, names no
// tag: a rewrite would go to the first of them whichever was meant.
bool uniqueControl(const QString& text, const QString& id, THtmlControlTag& found)
{
    if (id.isEmpty())
        return false;
    int count = 0;
    for (const THtmlControlTag& t : ControlTags(text)) {
        if (t.ID != id)
            continue;
        if (++count == 1)
            found = t;
    }
    return count == 1;
}

// Sets the VALUE of the text's one control `id`; false, and nothing to store, when no single
// control has that ID or it holds the value already (an edit left as it was records no change).
bool storeControlValue(QString& text, const QString& id, const QString& value)
{
    THtmlControlTag tag;
    return uniqueControl(text, id, tag) && tag.Value != value && SetControlValue(text, id, value);
}

}  // namespace

QString TExtStringGrid::GetCtrlVal(int ACol, int ARow, const QString& ID) const
{
    QString value;
    return GetControlValue(GetCellEx(ACol, ARow), ID, value) ? value : QString();
}

void TExtStringGrid::SetCtrlVal(int ACol, int ARow, const QString& ID, const QString& Value)
{
    QString text = GetCellEx(ACol, ARow);
    if (SetControlValue(text, ID, Value))
        SetCellEx(ACol, ARow, text);
}

QWidget* TExtStringGrid::controlEditor() const
{
    const ControlTagEdit& c = d->m_ctrlEdit;
    return c.FCtrlEditing && c.editor ? c.editor->widget() : nullptr;
}

QPoint TExtStringGrid::controlEditCell() const { return d->m_ctrlEdit.FCtrlXY; }

QString TExtStringGrid::controlEditID() const { return d->m_ctrlEdit.FCtrlID; }

bool TExtStringGrid::cellHoldsControls(int ACol, int ARow) const
{
    const QString text = GetCellEx(ACol, ARow);
    return HasControlTag(text) && GetCellTextKind(text, EnableHTML) == ctkMiniHtml;
}

bool TExtStringGrid::controlEditAllowed(int ACol, int ARow)
{
    bool can = Options().testFlag(goEditing) || es().FEditDisable;
    if (can)
        QueryCellEditable(ACol, ARow, can);
    return can;
}

bool TExtStringGrid::controlHitTest(int DCol, int ARow, const QString& ControlID, QPoint at,
                                    THtmlDrawResult& Result)
{
    const int RCol = RealColIndex(DCol);
    const QString text = GetCellEx(RCol, ARow);
    // The text rectangle as the cell painter lays the text out.
    const TRect cell = CellRect(DCol, ARow);
    TRect r = cell;
    r.Left += XYOffset.x();
    r.Right -= XYOffset.x();
    r.Top += XYOffset.y();
    const CellGraphicExtent extent = GetCellGraphicExtent(RCol, ARow);
    TakeGraphicRoom(r, extent.graphic, extent.width, extent.height);
    --r.Left;  // the painter starts mini-HTML one pixel left of the margin
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return false;
    HtmlTextCanvas measure(nullptr, GetCellFont(RCol, ARow), clWindowText);
    THtmlDrawParams p;
    // A right-to-left cell shows its text mirrored: the point goes back into the text's own
    // layout, and the control's box comes out where the screen shows it.
    const bool mirrored = isRightToLeft();
    const int x = mirrored ? MirroredXIn(cell, at.x()) : at.x();
    p.MouseX = ControlID.isEmpty() ? x : -1;
    p.MouseY = ControlID.isEmpty() ? at.y() : -1;
    p.HitTestOnly = !ControlID.isEmpty();
    // Laid out as the cell painter lays out mini-HTML.
    p.WordWrap = !EnhTextSize;
    p.AllowLocalPictures = false;
    p.Pictures = &d->m_pictures;
    Result = THtmlDrawResult{};
    Result.ControlID = ControlID;
    DrawHtmlText(measure, text, r, p, Result);
    if (Result.ControlType.isEmpty())
        return false;
    if (mirrored)
        Result.ControlBox = MirroredIn(cell, Result.ControlBox);
    return true;
}

bool TExtStringGrid::controlPress(int ACol, int ARow, int X, int Y)
{
    const int realCol = RealColIndex(ACol);
    if (ACol < FixedCols() || ARow < FixedRows() || !cellHoldsControls(realCol, ARow))
        return false;
    THtmlDrawResult hit;
    if (!controlHitTest(ACol, ARow, QString(), QPoint(X, Y), hit)) {
        // A press on a link of the cell is the link's.
        if (!hit.AnchorValue.isEmpty())
            return false;
        // Beside the controls the press selects the cell; the text is no text to edit.
        if (OnClickCell)
            OnClickCell(this, ARow, ACol);
        HideInplaceEdit();
        setFocus(Qt::MouseFocusReason);
        MoveCurrentCell(ACol, ARow, true, true);
        return true;
    }
    // An edit still open elsewhere is written back before this press reads the text.
    ControlEditExit();
    if (!controlEditAllowed(realCol, ARow)) {
        setFocus(Qt::MouseFocusReason);
        MoveCurrentCell(ACol, ARow, true, true);
        return true;
    }
    const QString text = GetCellEx(realCol, ARow);
    THtmlControlTag tag;
    if (!uniqueControl(text, hit.ControlID, tag))
        return true;
    const QString type = tag.Type;
    const QString old = tag.Value;
    if (type == kCheck || type == kRadio) {
        QString changed = type == kRadio ? ClearRadioGroup(text) : text;
        const QString now = type == kRadio || old.compare(kTrue, Qt::CaseInsensitive) != 0 ? kTrue
                                                                                           : kFalse;
        if (SetControlValue(changed, tag.ID, now) && changed != text)
            SetCellEx(realCol, ARow, changed);
    }
    if (type == kButton) {
        ControlButtonPress& b = d->m_ctrlPress;
        b.setCell(ACol, ARow, store());
        b.FCtrlID = tag.ID;
        b.FCtrlDown = true;
        b.over = true;
        b.pointer = QPoint(X, Y);
        repaintControlButton();
    }
    if (OnControlClick)
        OnControlClick(this, ARow, ACol, tag.ID, type, old);
    if (type == kEdit || type == kPassword || type == kMask || type == kCombo) {
        const TRect box = hit.ControlBox;
        StartControlEdit(text, type, tag.ID, old, box, ACol, realCol, ARow);
    }
    return true;
}

bool TExtStringGrid::controlKey(int Key)
{
    if (Key != VK_RETURN && Key != VK_F2)
        return false;
    const int realCol = RealColIndex(Col());
    if (!cellHoldsControls(realCol, Row()))
        return false;
    if (controlEditAllowed(realCol, Row()))
        NextCellControl(Col(), Row(), QString());
    return true;
}

void TExtStringGrid::NextCellControl(int ACol, int ARow, const QString& ControlID)
{
    const int realCol = RealColIndex(ACol);
    const QString text = GetCellEx(realCol, ARow);
    const QString next = GetNextEditControlID(text, ControlID);
    THtmlDrawResult hit;
    THtmlControlTag tag;
    if (next.isEmpty() || !uniqueControl(text, next, tag)
        || !controlHitTest(ACol, ARow, next, QPoint(-1, -1), hit)
        || !StartControlEdit(text, tag.Type, tag.ID, tag.Value, hit.ControlBox, ACol, realCol,
                             ARow))
        setFocus(Qt::OtherFocusReason);
}

bool TExtStringGrid::StartControlEdit(const QString& Text, const QString& CtrlType,
                                      const QString& CtrlID, const QString& Value, const TRect& R,
                                      int ACol, int RealCol, int ARow)
{
    const QString type = CtrlType.toUpper();
    THtmlControlTag tag;
    // A tag written without VALUE edits as empty. (It used to open nothing, so the box drawn
    // in the cell could not be typed into; the commit writes VALUE only once a value is typed.)
    if (!uniqueControl(Text, CtrlID, tag) || tag.Type != type)
        return false;
    IGridControlEditor* unit = editorRegistry().controlEditor(type, *this);
    if (!unit)
        return false;
    ControlEditExit();

    ControlEditRequest request;
    request.Type = type;
    request.ID = CtrlID;
    request.Value = Value;
    request.Prop = tag.Prop;
    request.MaxLen = tag.MaxLen.toInt();
    request.Box = R.toQRect();
    request.DCol = ACol;
    request.RealCol = RealCol;
    request.ARow = ARow;
    if (type == kCombo && OnControlComboList) {
        // The handler fills an empty list: a control never offers another control's items.
        OnControlComboList(this, ARow, ACol, CtrlID, type, Value, request.Items, request.Editable,
                           request.DropCount);
    }

    ControlTagEdit& c = d->m_ctrlEdit;
    c.setCell(ACol, ARow, store());
    c.cellText = Text;
    c.FCtrlID = CtrlID;
    c.FCtrlType = type;
    c.FCtrlEditing = true;
    c.editor = unit;
    if (!unit->open(request)) {
        c.FCtrlEditing = false;
        c.editor = nullptr;
        c.FCtrlType.clear();
        return false;
    }
    return true;
}

void TExtStringGrid::ControlEditExit()
{
    ControlTagEdit& c = d->m_ctrlEdit;
    if (!c.FCtrlEditing)
        return;
    c.FCtrlEditing = false;
    IGridControlEditor* unit = std::exchange(c.editor, nullptr);
    const QString value = unit ? unit->value() : QString();
    const int ACol = c.FCtrlXY.x();
    const int ARow = c.FCtrlXY.y();
    QString text = GetCellEx(ACol, ARow);
    if (storeControlValue(text, c.FCtrlID, value))
        SetCellEx(ACol, ARow, text);
    if (unit)
        unit->close();
    if (OnControlEditDone)
        OnControlEditDone(this, ARow, ACol, c.FCtrlID, c.FCtrlType, value);
    c.FCtrlType.clear();
}

void TExtStringGrid::ControlComboSelect()
{
    const ControlTagEdit& c = d->m_ctrlEdit;
    if (!c.FCtrlEditing || !c.editor || !OnControlComboSelect)
        return;
    OnControlComboSelect(this, c.FCtrlXY.y(), c.FCtrlXY.x(), c.editor->itemIndex(), c.FCtrlID,
                         c.editor->value());
}

void TExtStringGrid::repaintControlButton()
{
    const ControlButtonPress& b = d->m_ctrlPress;
    if (b.FCtrlXY.x() >= 0 && !store().IsHiddenColumn(b.FCtrlXY.x()))
        repaintCell(b.displayCol, b.FCtrlXY.y());
}

void TExtStringGrid::controlButtonMove(bool leftDown, int X, int Y)
{
    ControlButtonPress& b = d->m_ctrlPress;
    if (!b.FCtrlDown)
        return;
    // The release went elsewhere (a window the click opened took the mouse).
    if (!leftDown) {
        controlButtonRelease();
        return;
    }
    b.pointer = QPoint(X, Y);
    THtmlDrawResult hit;
    const bool over = controlHitTest(b.displayCol, b.FCtrlXY.y(), QString(), b.pointer, hit)
                      && hit.ControlID == b.FCtrlID;
    if (over != b.over) {
        b.over = over;
        repaintControlButton();
    }
}

void TExtStringGrid::controlButtonRelease()
{
    ControlButtonPress& b = d->m_ctrlPress;
    if (!b.FCtrlDown)
        return;
    b.FCtrlDown = false;
    b.over = false;
    repaintControlButton();
}

void TExtStringGrid::gridChange(const GridChange& change)
{
    TBaseGrid::gridChange(change);
    if (isDestroying())
        return;
    followControlCells(change);
    // Rows folded or hidden in a grid with nodes: the cell follows as after a removal.
    if (change.kind == GridChangeKind::HideRows)
        moveCurrentColForNodeRows(*this);
    // A new count can make the horizontal bar needed or not, and whole rows are counted
    // without it: the height is cut again as it stands.
    if (change.kind == GridChangeKind::Counts && d->m_integralHeight)
        SetBounds(x(), y(), width(), height());
}

void TExtStringGrid::followControlCells(const GridChange& change)
{
    switch (change.kind) {
    case GridChangeKind::Text:
    case GridChangeKind::Texts:
    case GridChangeKind::Cleared: followControlText(change); return;
    case GridChangeKind::Properties:
    case GridChangeKind::Graphic:
    case GridChangeKind::CheckState:
    case GridChangeKind::Hidden:
    case GridChangeKind::Headers:
    case GridChangeKind::Hooks:
        // Cells change their texts in place: the edit writes into its own cell's new text.
        return;
    default: break;
    }
    ControlButtonPress& b = d->m_ctrlPress;
    if (b.FCtrlDown && followGridChange(b, change, ops()) != ControlCellFate::Kept) {
        // Its cell is gone or out of sight: nothing is left to draw pressed.
        b.FCtrlDown = false;
        b.over = false;
        Invalidate();
    }
    ControlTagEdit& c = d->m_ctrlEdit;
    if (!c.FCtrlEditing)
        return;
    const ControlCellFate fate = followGridChange(c, change, ops());
    if (fate != ControlCellFate::Kept) {
        abandonControlEdit(fate);
        return;
    }
    // Sizes, rows or columns changed: the editor goes where its control is drawn now.
    THtmlDrawResult hit;
    if (c.editor && controlHitTest(c.displayCol, c.FCtrlXY.y(), c.FCtrlID, QPoint(-1, -1), hit))
        c.editor->place(hit.ControlBox.toQRect());
}

// A cell written alone (a handler's SetCtrlVal, say) is still the edit's cell: the exit
// writes the value into its new text. Several cells written at once may have moved texts
// between rows (a sort of one column trades only that column's texts): when the edit's cell
// now holds another text, it is no longer the cell the user was typing into.
void TExtStringGrid::followControlText(const GridChange& change)
{
    ControlTagEdit& c = d->m_ctrlEdit;
    if (!c.FCtrlEditing)
        return;
    const TCellRange& r = change.range;
    const auto touches = [&r](QPoint p) {
        return p.x() >= r.Left && p.x() <= r.Right && p.y() >= r.Top && p.y() <= r.Bottom;
    };
    // A write to a merged area names its base cell.
    const QPoint cell = c.FCtrlXY;
    if (!touches(cell) && !touches(store().BaseCell(cell.x(), cell.y())))
        return;
    const QString now = GetCellEx(cell.x(), cell.y());
    if (change.kind == GridChangeKind::Texts && now != c.cellText)
        abandonControlEdit(ControlCellFate::Lost);
    else
        c.cellText = now;
}

// An edit whose cell was moved by code used to write its value, at the exit, into whatever
// cell then stood at the remembered place: another row's control with the same ID took it.
// Now the value goes only where the edit's own cell is known to be: into a hidden column's or
// hidden row's cell (by its real indexes), and nowhere for a cell removed or moved where the
// notice does not say. OnControlEditDone is not fired for a cell no display row shows: its
// row and column would name another cell.
void TExtStringGrid::abandonControlEdit(ControlCellFate fate)
{
    ControlTagEdit& c = d->m_ctrlEdit;
    const QWidget* w = c.editor ? c.editor->widget() : nullptr;
    const bool hadFocus = w && w->hasFocus();
    if (fate == ControlCellFate::ColHidden) {
        // Real column and display row still name the cell.
        ControlEditExit();
    } else {
        c.FCtrlEditing = false;
        IGridControlEditor* unit = std::exchange(c.editor, nullptr);
        if (unit && fate == ControlCellFate::RowHidden) {
            QString text = GetGridCellsEx(c.FCtrlXY.x(), c.realRow);
            if (storeControlValue(text, c.FCtrlID, unit->value()))
                SetGridCellsEx(c.FCtrlXY.x(), c.realRow, text);
        }
        if (unit)
            unit->close();
        c.FCtrlType.clear();
    }
    // The hidden editor had the focus: the grid takes it, not the next window in the chain.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

}  // namespace zfw
