// The string grid's keyboard path: the key map of the key-down steps that run before and
// around the base movement (scroll-only keys, Enter and F2 on cells that may not be edited,
// Space on check boxes, Home/End, Tab, skipping fixed cells and disabled rows), Ctrl+A, the
// key-up report of a selection change, the editor start by a typed character, and the Tab and
// Enter advance.

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridSearchFooter.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/paint/CellGraphic.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zfw {

namespace {

bool isVerticalScrollKey(int key)
{
    return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP
           || key == VK_DOWN;
}

bool isArrowKey(int key) { return key >= VK_LEFT && key <= VK_DOWN; }

}  // namespace

bool TExtStringGrid::IsFixed(int ACol, int ARow)
{
    // Footer rows and the right fixed columns are fixed as much as the top rows and left
    // columns: without this the cursor could enter a footer and its sum be typed over.
    if (ARow >= RowCount() - FixedFooters
        || (FixedRightCols > 0 && DisplColIndex(ACol) >= ColCount() - FixedRightCols))
        return true;
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    return fixed;
}

bool TExtStringGrid::IsEditable(int ACol, int ARow)
{
    if (!Options().testFlag(goEditing) && !MouseActions.RangeSelectAndEdit && !es().FEditDisable)
        return false;
    if (IsFixed(ACol, ARow))
        return false;
    return IsCellEditable(ACol, ARow);
}

int TExtStringGrid::FirstNormalCol() const
{
    return FixedCols() == 0 && HasNodes() ? 1 : FixedCols();
}

bool TExtStringGrid::CanTabToCell(int ACol, int ARow)
{
    bool can = Options().testFlag(goEditing) ? IsEditable(RealColIndex(ACol), ARow)
                                             : !IsFixed(RealColIndex(ACol), ARow);
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

int TExtStringGrid::FirstTabCol(int ARow)
{
    // From the first normal column: the node column of a grid without fixed columns is no
    // fixed cell, yet never takes the cursor. Starting at 0 found it, and Home and Ctrl+Home
    // then left the cursor where it was.
    for (int c = FirstNormalCol(); c < ColCount(); ++c)
        if (CanTabToCell(c, ARow))
            return c;
    return -1;
}

int TExtStringGrid::LastTabCol(int ARow)
{
    for (int c = ColCount() - 1; c >= 0; --c)
        if (CanTabToCell(c, ARow))
            return c;
    return -1;
}

void TExtStringGrid::ClickCell(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    if (r.isEmpty())
        return;
    d->m_mouseSelection = Selection();
    auto down = std::exchange(OnMouseDown, nullptr);
    auto up = std::exchange(OnMouseUp, nullptr);
    MouseDown(mbLeft, TShiftState(), r.Left + 2, r.Top + 2);
    MouseUp(mbLeft, TShiftState(), r.Left + 2, r.Top + 2);
    OnMouseDown = std::move(down);
    OnMouseUp = std::move(up);
}

// One key-down as the key map's steps see it.
struct KeyDownContext {
    int Key = 0;
    TShiftState Shift;
    int realCol = 0;
};

enum class KeyOutcome : std::uint8_t {
    GoOn,      // the next step sees the key
    Consumed,  // the form hears of the key (OnKeyDown); nothing else happens
    Done,      // handled; nothing else happens
};

// The key-down steps in their order: each row names the keys it looks at and the step. A step
// reaches the grid's protected and private parts as its friend.
struct ExtGridKeyMap {
    using Step = KeyOutcome (*)(TExtStringGrid&, KeyDownContext&);
    struct Row {
        bool (*keys)(int Key);
        Step step;
    };
    static KeyOutcome scrollOnly(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome controls(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome f2Hook(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome searchKey(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome editStart(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome space(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome homeEnd(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome nodeFold(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome rowSelectScroll(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome tab(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome skipFixed(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome moveRows(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome skipDisabled(TExtStringGrid& g, KeyDownContext& k);
    static KeyOutcome move(TExtStringGrid& g, KeyDownContext& k);
    static bool searchBarStopsKey(TExtStringGrid& g, int Key);
    static void reportKeyedSelection(TExtStringGrid& g, int Key);
};

namespace {

bool anyKey(int) { return true; }
bool enterOrF2(int key) { return key == VK_RETURN || key == VK_F2; }
bool f2(int key) { return key == VK_F2; }
bool fKey(int key) { return key == 'F'; }
bool enterOrSpace(int key) { return key == VK_RETURN || key == VK_SPACE; }
bool homeOrEnd(int key) { return key == VK_HOME || key == VK_END; }
bool tabKey(int key) { return key == VK_TAB; }
bool upOrDown(int key) { return key == VK_UP || key == VK_DOWN; }
bool leftOrRight(int key) { return key == VK_LEFT || key == VK_RIGHT; }

constexpr ExtGridKeyMap::Row kKeyDownMap[] = {
    {isVerticalScrollKey, &ExtGridKeyMap::scrollOnly},
    {anyKey, &ExtGridKeyMap::controls},
    {f2, &ExtGridKeyMap::f2Hook},
    {fKey, &ExtGridKeyMap::searchKey},
    {enterOrF2, &ExtGridKeyMap::editStart},
    {enterOrSpace, &ExtGridKeyMap::space},
    {homeOrEnd, &ExtGridKeyMap::homeEnd},
    {leftOrRight, &ExtGridKeyMap::nodeFold},
    {anyKey, &ExtGridKeyMap::rowSelectScroll},
    {tabKey, &ExtGridKeyMap::tab},
    {isArrowKey, &ExtGridKeyMap::skipFixed},
    {anyKey, &ExtGridKeyMap::moveRows},
    {upOrDown, &ExtGridKeyMap::skipDisabled},
    {anyKey, &ExtGridKeyMap::move},
};

}  // namespace

void TExtStringGrid::KeyF2Pressed() {}

void TExtStringGrid::WMChar(char16_t Ch, int KeyData)
{
    // The controls drawn in the cell take their typing in their own editors once clicked; a
    // character typed on the cell itself is no one's. The form heard it as typed on the
    // markup, and it fed the incremental search.
    if (Col() >= 0 && Row() >= 0 && Col() < ColCount() && Row() < RowCount()
        && cellHoldsControls(RealColIndex(Col()), Row()))
        return;
    const bool keypad = (KeyData & kKeyDataKeypad) != 0;
    Ch = keypadDecimalChar(QChar(Ch), keypad, ExcelStyleDecimalSeparator, locale()).unicode();
    // Ctrl+C, Ctrl+V and Ctrl+X did their work at the key-down: as clipboard keys their
    // characters are spent, and the form hears none.
    if (Navigation.AllowClipboardShortCuts && (Ch == 3 || Ch == 22 || Ch == 24))
        Ch = 0;
    TBaseGrid::WMChar(Ch, KeyData);
}

void TExtStringGrid::WMKeyDown(int Key, TShiftState Shift)
{
    endPanning();
    d->m_moveSelection = Selection();
    KeyDownContext k{Key, Shift, RealColIndex(Col())};
    for (const ExtGridKeyMap::Row& row : kKeyDownMap) {
        if (!row.keys(Key))
            continue;
        switch (row.step(*this, k)) {
        case KeyOutcome::GoOn: break;
        case KeyOutcome::Consumed:
            if (OnKeyDown) {
                int key = Key;
                OnKeyDown(this, key, Shift);
            }
            return;
        case KeyOutcome::Done: return;
        }
    }
}

// Scroll-only navigation: the view moves, the cell stays.
KeyOutcome ExtGridKeyMap::scrollOnly(TExtStringGrid& g, KeyDownContext& k)
{
    if (!g.Navigation.MoveScrollOnly)
        return KeyOutcome::GoOn;
    const int vis = g.VisibleRowCount();
    const int top = g.TopRow();
    switch (k.Key) {
    case VK_PRIOR: g.SetTopRow(top > vis + g.FixedRows() ? top - vis : g.FixedRows()); break;
    case VK_NEXT:
        if (top + vis < g.RowCount())
            g.SetTopRow(std::min(top + vis, g.geometryModel().maxTopRow()));
        break;
    case VK_END: g.SetTopRow(g.geometryModel().maxTopRow()); break;
    case VK_HOME: g.SetTopRow(g.FixedRows()); break;
    case VK_UP:
        if (top > g.FixedRows())
            g.SetTopRow(top - 1);
        break;
    case VK_DOWN:
        if (top + vis < g.RowCount())
            g.SetTopRow(top + 1);
        break;
    default: break;
    }
    return KeyOutcome::Done;
}

// A cell holding controls is edited control by control, never as one text. Enter and F2 are
// the cell's own there (they open its first control): the form does not hear them as well.
KeyOutcome ExtGridKeyMap::controls(TExtStringGrid& g, KeyDownContext& k)
{
    return g.controlKey(k.Key) ? KeyOutcome::Done : KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::f2Hook(TExtStringGrid& g, KeyDownContext&)
{
    g.KeyF2Pressed();
    return KeyOutcome::GoOn;
}

// Ctrl+F reaches the search bar's text while the bar is shown; the key goes on to the grid.
KeyOutcome ExtGridKeyMap::searchKey(TExtStringGrid& g, KeyDownContext& k)
{
    TSearchFooterPanel* bar = g.d->m_searchFooterPanel;
    if (k.Shift.testFlag(ssCtrl) && g.SearchFooter.Visible() && bar && bar->isVisible())
        bar->edit()->setFocus(Qt::ShortcutFocusReason);
    return KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::editStart(TExtStringGrid& g, KeyDownContext& k)
{
    const int row = g.Row();
    // A check box or radio button has no editor to take Enter and advance: the grid advances
    // itself. The key was swallowed there, and the cursor stayed on the box.
    if (k.Key == VK_RETURN && g.Navigation.AdvanceOnEnter
        && g.HasCheckBoxOrRadioButton(k.realCol, row)) {
        g.AdvanceToNextCell(g.Col(), row, false, true, true);
        return KeyOutcome::Consumed;
    }
    if (g.MouseActions.EditOnDblClickOnly() && !g.Options().testFlag(goEditing)) {
        // Editing by double click only still lets Enter and F2 start an edit: editing goes
        // on for this cell until the edit ends.
        const bool range = std::exchange(g.MouseActions.RangeSelectAndEdit, true);
        if (g.IsEditable(k.realCol, row))
            g.SetOptions(g.Options() | goEditing);
        g.MouseActions.RangeSelectAndEdit = range;
    }
    if (g.MouseActions.RangeSelectAndEdit && !g.Options().testFlag(goEditing)) {
        if (!g.IsEditable(k.realCol, row))
            return KeyOutcome::Consumed;
        g.SetOptions(g.Options() | goEditing);
        g.ShowEditor();
    }
    // Enter and F2 on a cell that may not be edited are swallowed: no editor, no movement.
    // The form still sees the key, and the character step that follows still reports Enter.
    if (g.Options().testFlag(goEditing) && !g.IsEditable(k.realCol, row))
        return KeyOutcome::Consumed;
    if (k.Key == VK_RETURN && !g.IsEditable(k.realCol, row))
        return KeyOutcome::Consumed;
    return KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::space(TExtStringGrid& g, KeyDownContext& k)
{
    const int row = g.Row();
    // A cell button is pressed by Enter as well as by Space, where the cell may be edited:
    // without this a keyboard user could not reach the button at all.
    if (GetCellType(g, k.realCol, row) == ctButton) {
        bool allow = g.Options().testFlag(goEditing) || g.MouseActions.RangeSelectAndEdit;
        g.QueryCellEditable(k.realCol, row, allow);
        if (allow)
            g.DoButtonClick(k.realCol, row);
        g.RepaintCell(g.Col(), row);
        return KeyOutcome::GoOn;
    }
    if (k.Key != VK_SPACE)
        return KeyOutcome::GoOn;
    if (g.graphicSpace())
        return KeyOutcome::Consumed;
    if (!g.HasCheckBox(k.realCol, row))
        return KeyOutcome::GoOn;
    bool allow = g.Options().testFlag(goEditing) || g.MouseActions.RangeSelectAndEdit;
    g.QueryCellEditable(k.realCol, row, allow);
    // CheckAlwaysActive makes a box that looks active act too, read-only cell or not; the
    // toggle then skips its own editability question.
    const bool always = g.ControlLook.CheckAlwaysActive;
    if ((allow || always) && g.ToggleCheckBoxEx(k.realCol, row, !always)) {
        if (g.ShowModified.Enabled)
            g.SetRowModified(row, true);
        bool state = false;
        const CellStore& s = g.store();
        g.GetCheckBoxState(k.realCol, s.NumHiddenRows() > 0 ? s.RealRowIndex(row) : row, state);
        g.DoCheckBoxClick(k.realCol, row, state);
    }
    g.RepaintCell(g.Col(), row);
    return KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::homeEnd(TExtStringGrid& g, KeyDownContext& k)
{
    bool consumed = false;
    g.keyHomeEnd(k.Key, k.Shift, consumed);
    if (consumed)
        reportKeyedSelection(g, k.Key);
    return consumed ? KeyOutcome::Consumed : KeyOutcome::GoOn;
}

// Right unfolds and Left folds a node row whose current cell is merged; the key then moves on.
KeyOutcome ExtGridKeyMap::nodeFold(TExtStringGrid& g, KeyDownContext& k)
{
    g.nodeKey(k.Key);
    return KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::rowSelectScroll(TExtStringGrid& g, KeyDownContext& k)
{
    bool goOn = true;
    return g.keyRowSelectScroll(k.Key, k.Shift, goOn) && !goOn ? KeyOutcome::Consumed
                                                               : KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::tab(TExtStringGrid& g, KeyDownContext& k)
{
    if (!g.Options().testFlag(goTabs))
        return KeyOutcome::GoOn;
    g.TabToNextCell(k.Shift.testFlag(ssShift));
    const TGridRect s = g.Selection();
    if (s != g.d->m_moveSelection)
        g.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    g.d->m_moveSelection = s;
    return KeyOutcome::Done;
}

KeyOutcome ExtGridKeyMap::skipFixed(TExtStringGrid& g, KeyDownContext& k)
{
    return g.Navigation.SkipFixedCells && g.keySkipFixed(k.Key) ? KeyOutcome::Consumed
                                                                : KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::moveRows(TExtStringGrid& g, KeyDownContext& k)
{
    return g.keyMoveRows(k.Key, k.Shift) ? KeyOutcome::Consumed : KeyOutcome::GoOn;
}

KeyOutcome ExtGridKeyMap::skipDisabled(TExtStringGrid& g, KeyDownContext& k)
{
    return g.keySkipDisabled(k.Key, k.Shift) ? KeyOutcome::Consumed : KeyOutcome::GoOn;
}

// With the search bar shown and the grid scrolled to its end, the keys that would leave the
// last row at its edges (down, or round to the other end) stay on it; the form still hears
// them.
bool ExtGridKeyMap::searchBarStopsKey(TExtStringGrid& g, int Key)
{
    const TSearchFooterPanel* bar = g.d->m_searchFooterPanel;
    if (!g.SearchFooter.Visible() || !bar || !bar->isVisible())
        return false;
    if (g.TopRow() < std::min(g.RowCount() - g.VisibleRowCount(), g.geometryModel().maxTopRow()))
        return false;
    const int lastRow = g.RowCount() - 1;
    if (g.Row() < lastRow)
        return false;
    return Key == VK_DOWN || (Key == VK_RIGHT && g.Col() == g.ColCount() - 1)
           || (Key == VK_LEFT && g.Col() == g.FixedCols());
}

// A key that moved the selection reports it. The arrow keys and Tab report at their key-up,
// which compares with the rectangle before the key (the disjunct cells need it there); every
// other key used to move the selection unheard (PgDn, PgUp, Home, End, an inserted row).
void ExtGridKeyMap::reportKeyedSelection(TExtStringGrid& g, int Key)
{
    if (isArrowKey(Key) || Key == VK_TAB)
        return;
    const TGridRect s = g.Selection();
    if (s != g.d->m_moveSelection)
        g.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

// The base movement and what follows it: the appended row, the kept horizontal scroll, the
// wrap at the edges, the disjunct selection, row insertion and deletion, the clipboard keys
// and Ctrl+A.
KeyOutcome ExtGridKeyMap::move(TExtStringGrid& g, KeyDownContext& k)
{
    const int Key = k.Key;
    const TShiftState Shift = k.Shift;
    const bool ctrl = Shift.testFlag(ssCtrl);
    const bool shift = Shift.testFlag(ssShift);
    if (Key == VK_DOWN && Shift == TShiftState() && g.Navigation.AppendOnArrowDown
        && g.Row() == g.RowCount() - g.FixedFooters - 1)
        g.AutoAddRow();
    if (searchBarStopsKey(g, Key))
        return KeyOutcome::Consumed;

    // In row-select mode the vertical keys may keep the columns scrolled as they are.
    const bool keepHoriz = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)
                           && g.Options().testFlag(goRowSelect) && g.LeftCol() != g.FixedCols()
                           && g.Navigation.KeepHorizScroll;
    const int leftCol = g.LeftCol();
    const TGridCoord before{g.Col(), g.Row()};
    int key = Key;
    // The base grid's key step: over merged areas and never onto a hidden last row.
    g.KeyDown(key, Shift);
    if (keepHoriz)
        g.SetLeftCol(leftCol);
    if (isArrowKey(key) && !ctrl && !shift)
        g.keyWrap(key, before);

    g.keyDisjunctRowsCols(key, Shift);
    const bool alt = Shift.testFlag(ssAlt);
    if (key == VK_INSERT && Shift == TShiftState() && g.Navigation.AllowInsertRow) {
        if (g.keyInsertRow())
            reportKeyedSelection(g, Key);
        return KeyOutcome::Done;
    }
    // Shift+Delete belongs to the clipboard keys when they are on.
    if (key == VK_DELETE && !alt && !(shift && g.Navigation.AllowClipboardShortCuts)
        && g.Navigation.AllowDeleteRow) {
        if (g.keyDeleteRow())
            reportKeyedSelection(g, Key);
        return KeyOutcome::Done;
    }

    // The clipboard keys act on the cells; an open editor takes them itself before this.
    if (g.clipboardKey(Key, Shift))
        return KeyOutcome::Done;
    if (ctrl && Key == 'A'
        && (g.Options().testFlag(goRowSelect) || g.Options().testFlag(goRangeSelect)))
        g.selectAllByKey();
    reportKeyedSelection(g, Key);
    return KeyOutcome::Done;
}

void TExtStringGrid::keyHomeEnd(int& Key, TShiftState Shift, bool& consumed)
{
    const bool ctrl = Shift.testFlag(ssCtrl);
    const bool shift = Shift.testFlag(ssShift);
    const bool home = Key == VK_HOME;
    const bool singleFixedRow = store().FixedRowAlways() && RowCount() == 1;
    // A target inside a merged area is reached at the area's base cell, the one that is
    // edited and selected; the covered cells are never current.
    const auto moveToBase = [this](int DCol, int ARow, bool moveAnchor) {
        const QPoint b = store().BaseCell(RealColIndex(DCol), ARow);
        MoveCurrentCell(DisplColIndex(b.x()), b.y(), moveAnchor, true);
    };
    switch (Navigation.HomeEndKey) {
    case THomeEndAction::heFirstLastCell:
        if (ctrl)
            return;
        moveToBase(home ? FixedCols() : ColCount() - 1, home ? FixedRows() : RowCount() - 1, true);
        consumed = true;
        return;
    case THomeEndAction::heFirstLastRow: {
        if (ctrl || singleFixedRow)
            return;
        const int fromRow = Row();
        const int leftCol = LeftCol();
        moveToBase(Col(), home ? FixedRows() : RowCount() - FixedFooters - 1, !shift);
        // Shift takes in whole rows, from the row the key started on to the one reached, as
        // the grid selects a whole row: from the first normal column (a range reaching into
        // the row headers would copy them as data). The cursor stays on the row reached; a
        // row-select grid widens the range to whole rows itself and keeps the column.
        if (shift) {
            const int col = Options().testFlag(goRowSelect) ? Col() : ColCount() - 1;
            SetSelection(TGridRect{FixedCols(), fromRow, col, Row()});
        }
        if (MouseActions.DisjunctRowSelect())
            SelectionToRowSelect(true);
        if (Navigation.KeepHorizScroll && Options().testFlag(goRowSelect))
            SetLeftCol(leftCol);
        consumed = true;
        return;
    }
    case THomeEndAction::heFirstLastColumn: break;
    }
    if (ctrl) {
        if (!home)
            return;
        // The first row, on the first column that takes the cursor there.
        if (!MoveCurrentCell(Col(), FixedRows(), true, true))
            return;
        const int c = FirstTabCol(Row());
        if (c >= 0)
            MoveCurrentCell(c, Row(), true, true);
        SetLeftCol(FirstNormalCol());
        consumed = true;
        return;
    }
    if (Options().testFlag(goRowSelect) || singleFixedRow)
        return;
    if (shift) {
        // The right fixed columns are never part of a keyed selection.
        const int to = home ? FixedCols() : ColCount() - FixedRightCols - 1;
        SetSelection(TGridRect{Col(), Row(), to, Row()});
        RepaintRow(Row());
        consumed = true;
        return;
    }
    if (home) {
        // Not FixedCols: the first column that takes the cursor, which skips cells the
        // is-fixed hook marks fixed.
        const int c = FirstTabCol(Row());
        if (c >= 0)
            MoveCurrentCell(c, Row(), true, false);
        SetLeftCol(FirstNormalCol());
    } else {
        moveToBase(ColCount() - 1, Row(), true);
    }
    consumed = true;
}

bool TExtStringGrid::keySkipFixed(int Key)
{
    const int col = Col();
    const int row = Row();
    auto fixedAt = [&](int c, int r) { return IsFixed(RealColIndex(c), r); };
    switch (Key) {
    case VK_LEFT: {
        if (col <= FixedCols() || !fixedAt(col - 1, row))
            return false;
        int c = col - 1;
        while (c >= FixedCols() && fixedAt(c, row))
            --c;
        if (c >= FixedCols())
            SetCol(c);
        return true;
    }
    case VK_RIGHT: {
        if (col + 1 >= ColCount() || !fixedAt(col + 1, row))
            return false;
        int c = col + 1;
        while (c < ColCount() && fixedAt(c, row))
            ++c;
        if (c < ColCount())
            SetCol(c);
        return true;
    }
    case VK_UP: {
        if (row <= FixedRows() || !fixedAt(col, row - 1))
            return false;
        int r = row - 1;
        while (!Options().testFlag(goRowSelect) && r >= FixedRows() && fixedAt(col, r))
            --r;
        if (r >= FixedRows())
            SetRow(r);
        return true;
    }
    case VK_DOWN: {
        const int last = RowCount() - FixedFooters;
        if (row + 1 >= last || !fixedAt(col, row + 1))
            return false;
        int r = row + 1;
        while (r < last && fixedAt(col, r))
            ++r;
        if (r < last)
            SetRow(r);
        return true;
    }
    default: return false;
    }
}

bool TExtStringGrid::keySkipDisabled(int Key, TShiftState Shift)
{
    if (!useEnabledRows() || !Navigation.SkipDisabledRows || Shift.testFlag(ssCtrl))
        return false;
    if (Key != VK_UP && Key != VK_DOWN)
        return false;
    const int dir = Key == VK_DOWN ? 1 : -1;
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters - 1;
    int r = Row() + dir;
    if (r < first || r > last || GetRowEnabled(r))
        return false;
    // A disabled row takes no cursor, so the key goes on to the next enabled row; without
    // one in that direction the cursor stays.
    while (r >= first && r <= last && !GetRowEnabled(r))
        r += dir;
    if (r >= first && r <= last)
        MoveCurrentCell(Col(), r, !Shift.testFlag(ssShift), true);
    return true;
}

void TExtStringGrid::selectAllByKey()
{
    // The right fixed columns are no part of the body: the cursor never rests on them.
    const TGridRect body{FirstNormalCol(), FixedRows(), ColCount() - FixedRightCols - 1,
                         RowCount() - FixedFooters - 1};
    if (body.Right < body.Left || body.Bottom < body.Top)
        return;
    if (MouseActions.DisjunctRowSelect())
        SelectRows(body.Top, body.Bottom - body.Top + 1);
    const TGridRect before = Selection();
    // The form sees a click on the last cell. It goes through the mouse operations, not the
    // press handler, so it toggles no check box; editing is held off meanwhile so that the
    // click on the current cell does not open the editor over the new selection.
    FocusCell(body.Right, body.Bottom);
    // Mended: the last cell became current where nobody saw it, and the next typed character
    // opened an editor there (the rest of the typing was lost). It is scrolled into view, as
    // a current cell always is; the click below then lands on it.
    const TGridCoord shown = geometryModel().scrollPositionFor(body.Right, body.Bottom);
    SetLeftCol(shown.X);
    SetTopRow(shown.Y);
    const TRect r = CellRect(body.Right, body.Bottom);
    const TGridOptions options = Options();
    SetOptions(options & ~TGridOptions(goEditing));
    d->m_mouseSelection = Selection();
    if (!r.isEmpty()) {
        MouseDown(mbLeft, TShiftState(), r.Left + 2, r.Top + 2);
        // The press selected the editable cell anew, which switches editing back on; the
        // release on the current cell would then open the editor after all.
        SetOptions(Options() & ~TGridOptions(goEditing));
        MouseUp(mbLeft, TShiftState(), r.Left + 2, r.Top + 2);
    }
    SetOptions(options);
    FocusCell(body.Right, body.Bottom);
    TGridRect all = body;
    BeforeSelectAll(all);
    SetSelection(all);
    Invalidate();
    if (all != before)
        DoSelectionChanged(all.Left, all.Top, all.Right, all.Bottom);
    d->m_moveSelection = all;
}

void TExtStringGrid::KeyPress(char16_t& Key)
{
    const int realCol = RealColIndex(Col());
    const bool startsEdit = (Key == 8 || Key >= 32) && Key != 127;
    if (!EditorMode())
        keyIncrementalSearch(Key);
    if (startsEdit && MouseActions.EditOnDblClickOnly() && !Options().testFlag(goEditing)
        && !EditorMode() && !cellHoldsControls(realCol, Row())) {
        bool allow = true;
        QueryCellEditable(realCol, Row(), allow);
        if (allow)
            SetOptions(Options() | goEditing);
    }
    // Selecting and editing at once: typing on an editable cell starts its editor with the
    // character, as a double click would, without editing being switched on beforehand.
    const bool rangeEdit = startsEdit && Key != 27 && MouseActions.RangeSelectAndEdit
                           && !EditorMode() && !HasCheckBox(realCol, Row())
                           && !cellHoldsControls(realCol, Row()) && IsEditable(realCol, Row());
    if (rangeEdit && !Options().testFlag(goEditing))
        SetOptions(Options() | goEditing);
    if (!startsEdit || !Options().testFlag(goEditing) || EditorMode()) {
        TStringGrid::KeyPress(Key);
        return;
    }
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // Backspace opens the editor too, and empties it: the cell is typed over from nothing.
    if (Key == 0 || (Key < 32 && Key != 8))
        return;
    if (HasCheckBox(realCol, Row()) || !IsEditable(realCol, Row())
        || cellHoldsControls(realCol, Row()))
        return;
    if (rangeEdit) {
        // The editor opens where the user sees it, on a range that has become the one cell
        // typed on, as a press on the cell would leave it.
        ScrollInView(Col(), Row());
        MoveCurrentCell(Col(), Row(), true, true);
    }
    // The character opens the editor and arrives in it: the text editor takes it through its
    // own filter and limit; a special editor gets it as its start character.
    es().FStartEditChar = Key;
    ShowEditor();
    if (TExtInplaceEdit* ed = NormalEdit(); ed && EditorMode())
        ed->StartWithChar(QChar(Key));
    es().FStartEditChar = 0;
}

void TExtStringGrid::KeyUp(int& Key, TShiftState Shift)
{
    // Moving on ends a search; Home does not, so that a search can start over from the top.
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || isArrowKey(Key) || Key == VK_INSERT
        || Key == VK_DELETE)
        d->m_search.clear();
    const TGridRect before = d->m_moveSelection;
    TStringGrid::KeyUp(Key, Shift);
    const bool tab = Key == VK_TAB && Options().testFlag(goTabs);
    if (Navigation.AlwaysEdit && (isArrowKey(Key) || tab)
        && !HasCheckBox(RealColIndex(Col()), Row()))
        ShowEditor();
    if (isArrowKey(Key) || tab) {
        const TGridRect s = Selection();
        if (s != d->m_moveSelection) {
            d->m_moveSelection = s;
            DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
        }
    }
    // The rectangle before the key, not after it: cells a Shift+arrow left behind go again.
    keyDisjunctCells(Key, Shift, before);
}

// Tab and Enter advance

bool TExtStringGrid::TabToNextCell(bool Backward)
{
    if (OnKeyDown) {
        // The form sees Tab first; changing the key keeps the cursor where it is.
        int k = VK_TAB;
        OnKeyDown(this, k, Backward ? TShiftState(ssShift) : TShiftState());
        if (k != VK_TAB)
            return true;
    }
    if (Col() == d->m_lastTabCol && Row() == d->m_lastTabRow)
        return true;
    const int lastRow = RowCount() - FixedFooters - 1;
    if (lastRow < FixedRows())
        return false;
    const int startCol = Col();
    const int startRow = Row();
    d->m_lastTabCol = startCol;
    d->m_lastTabRow = startRow;

    // Row-wise: along the row, then on to the next (previous) row, wrapping at the end of the
    // normal rows. Column-wise: down the column, then on to the next (previous) column. One
    // full pass at most: a grid with no cell that takes the cursor keeps it.
    const bool columnWise = Navigation.TabAdvanceDirection != TAdvanceDirection::adLeftRight;
    const int cols = ColCount();
    const int rows = lastRow - FixedRows() + 1;
    const int lastCol = cols - 1 - FixedRightCols;
    int c = startCol;
    int r = startRow;
    bool found = false;
    bool atEnd = false;
    for (int step = 0; step < cols * rows; ++step) {
        if (columnWise) {
            if (!Backward && ++r > lastRow) {
                r = FixedRows();
                if (c >= lastCol && Navigation.TabToNextAtEnd) {
                    atEnd = true;
                    break;
                }
                c = c >= lastCol ? FirstNormalCol() : c + 1;
            } else if (Backward && --r < FixedRows()) {
                r = lastRow;
                c = c <= FirstNormalCol() ? lastCol : c - 1;
            }
        } else if (!Backward) {
            if (++c >= cols && r >= lastRow
                && (Navigation.TabToNextAtEnd || Navigation.AdvanceInsert())) {
                atEnd = true;
                break;
            }
            if (c >= cols) {
                c = 0;
                r = r >= lastRow ? FixedRows() : r + 1;
            }
        } else {
            if (--c < FirstNormalCol()) {
                c = cols - 1;
                r = r <= FixedRows() ? lastRow : r - 1;
            }
        }
        if (c < FirstNormalCol() || !store().IsBaseCell(RealColIndex(c), r))
            continue;
        if (CanTabToCell(c, r)) {
            found = true;
            break;
        }
    }
    bool handOn = false;
    if (atEnd) {
        // Past the last cell: a new row (AdvanceInsert), or the first row again and, with
        // TabToNextAtEnd, the focus on to the next control of the window.
        r = FixedRows();
        if (!Navigation.TabToNextAtEnd && AutoAddRow())
            r = RowCount() - FixedFooters - 1;
        c = FirstTabCol(r);
        found = c >= 0;
        handOn = Navigation.TabToNextAtEnd;
    }
    if (found)
        MoveCurrentCell(c, r, true, true);
    d->m_lastTabCol = -1;
    d->m_lastTabRow = -1;
    if (handOn) {
        focusNextPrevChild(true);
        return false;
    }
    if (found && Navigation.AdvanceAutoEdit && Options().testFlag(goEditing)
        && !HasCheckBox(RealColIndex(Col()), Row()) && IsEditable(RealColIndex(Col()), Row()))
        ShowEditor();
    if (Navigation.AlwaysEdit)
        setFocus(Qt::TabFocusReason);
    return found;
}

namespace {

bool holdsFocus(const QWidget* w, const QWidget* focus)
{
    return w && focus && (w == focus || w->isAncestorOf(focus));
}

// The keyboard focus is in the grid's open cell editor (the text editor or a special editor's
// widget), not on the grid itself nor on another of its children (a search bar).
bool focusInCellEditor(const TExtStringGrid& g, const QWidget* focus)
{
    if (g.EditorMode() && holdsFocus(g.NormalEdit(), focus))
        return true;
    return g.editSession().isOpen() && holdsFocus(g.editSession().editor(), focus);
}

}  // namespace

bool TExtStringGrid::focusNextPrevChild(bool next)
{
    // Mended: the editors are made on first use as children of the viewport, and a new widget
    // joins the window's focus chain at its end. Tab from an open editor went to the window's
    // first control and Shift+Tab to its last one (a dialog's Cancel, where the next Return
    // dropped every unsaved change), past the controls around the grid. The key now ends the
    // edit and moves on from the grid, for every editor and every window.
    const QWidget* focus = window()->focusWidget();
    if (focus == this)
        return TBaseGrid::focusNextPrevChild(next);
    // The key is spent on ending the edit even where no other control takes the focus: the
    // closed editor must not go on to type it.
    if (focusInCellEditor(*this, focus)) {
        tabFromEditor(!next);
        return true;
    }
    // A header's editor likewise, once it has stored its text.
    if (holdsFocus(fixedCellEditor(), focus)) {
        QPointer<TExtStringGrid> self(this);
        if (!StopFixedCellEditor() || !self)
            return true;
        setFocus(Qt::OtherFocusReason);
    }
    return TBaseGrid::focusNextPrevChild(next);
}

bool TExtStringGrid::tabFromEditor(bool Backward)
{
    QPointer<TExtStringGrid> self(this);
    HideInplaceEdit();
    if (!self || es().EditMode || EditorMode())
        return false;
    if (Options().testFlag(goTabs)) {
        setFocus(Qt::OtherFocusReason);
        return TabToNextCell(Backward);
    }
    // The focus comes back to the grid first, so that the key moves on from the grid's place
    // in the chain; AlwaysEdit would open the edit just ended again on the way.
    const bool alwaysEdit = std::exchange(Navigation.AlwaysEdit, false);
    setFocus(Qt::OtherFocusReason);
    Navigation.AlwaysEdit = alwaysEdit;
    return TBaseGrid::focusNextPrevChild(!Backward);
}

bool TExtStringGrid::CursorWalkMove(int ACol, int ARow, bool Forward)
{
    const TAdvanceDirection direction = Navigation.AdvanceDirection();
    Navigation.SetAdvanceDirection(TAdvanceDirection::adLeftRight);
    const bool reopen = Navigation.CursorWalkAlwaysEdit;
    AdvanceToNextCell(ACol, ARow, true, reopen, Forward);
    Navigation.SetAdvanceDirection(direction);
    if (reopen && !es().EditMode && IsEditable(RealColIndex(Col()), Row()))
        ShowInplaceEdit();
    return reopen;
}

namespace {

// The editors in which the user types the cell's text.
bool isTypingEditor(TEditorType type)
{
    switch (type) {
    case TEditorType::edNormal:
    case TEditorType::edNumeric:
    case TEditorType::edPositiveNumeric:
    case TEditorType::edFloat:
    case TEditorType::edCapital:
    case TEditorType::edMixedCase:
    case TEditorType::edPassword:
    case TEditorType::edLowerCase:
    case TEditorType::edUpperCase:
    case TEditorType::edPositiveFloat: return true;
    default: return false;
    }
}

}  // namespace

void TExtStringGrid::AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward)
{
    if (!Navigation.AdvanceOnEnter && !Force)
        return;
    // Selecting and editing at once: the cell the advance reaches is one to edit.
    if (MouseActions.RangeSelectAndEdit && !Options().testFlag(goEditing))
        SetOptions(Options() | goEditing);
    int lastRow = RowCount() - FixedFooters - 1;
    // The right fixed columns take no cursor: the advance wraps before them.
    int lastCol = ColCount() - FixedRightCols - 1;
    const int first = FirstNormalCol();
    if (lastRow < FixedRows() || lastCol < first)
        return;
    // AdvanceInsert adds one row (column) at the end; a second end in the same advance stops
    // it, so that read-only new cells never make it add without end.
    bool added = false;
    const bool rowWise = Navigation.AdvanceDirection() == TAdvanceDirection::adLeftRight
                         || Navigation.AdvanceDirection() == TAdvanceDirection::adLeftRightInRow;
    const bool inLine = Navigation.AdvanceDirection() == TAdvanceDirection::adLeftRightInRow
                        || Navigation.AdvanceDirection() == TAdvanceDirection::adTopBottomInCol;

    // One step from (c, r); false when the advance stops at the end. Backward, only the two
    // plain directions move: the in-row and in-column ones stay on the cell. Looping applies
    // to a forward advance along the rows; down the columns and backward the advance always
    // goes on from the other end.
    auto step = [&](int& c, int& r) {
        if (!Forward && inLine)
            return false;
        if (rowWise) {
            if (Forward ? c < lastCol : c > first) {
                c += Forward ? 1 : -1;
                return true;
            }
            if (Forward && !inLine && r >= lastRow && Navigation.AdvanceInsert()) {
                if (std::exchange(added, true))
                    return false;
                // A refused row leaves the advance at the start of the last row.
                c = first;
                if (AutoAddRow()) {
                    lastRow = RowCount() - FixedFooters - 1;
                    r = lastRow;
                }
                return true;
            }
            if (Forward && !Navigation.AdvanceOnEnterLoop && (inLine || r >= lastRow))
                return false;
            c = Forward ? first : lastCol;
            if (!inLine)
                r = Forward ? (r >= lastRow ? FixedRows() : r + 1)
                            : (r <= FixedRows() ? lastRow : r - 1);
            return true;
        }
        if (Forward ? r < lastRow : r > FixedRows()) {
            r += Forward ? 1 : -1;
            return true;
        }
        if (Forward && !inLine && c >= lastCol && Navigation.AdvanceInsert()) {
            if (std::exchange(added, true))
                return false;
            AddColumn();
            lastCol = ColCount() - FixedRightCols - 1;
            c = lastCol;
            r = FixedRows();
            if (OnAutoInsertCol)
                OnAutoInsertCol(this, ColCount() - FixedRightCols - 1);
            Invalidate();
            return true;
        }
        r = Forward ? FixedRows() : lastRow;
        if (!inLine)
            c = Forward ? (c >= lastCol ? first : c + 1) : (c <= first ? lastCol : c - 1);
        return true;
    };

    // Skipping cells that may not be edited walks on until an editable one; after one full
    // pass without finding one the current cell stays (a grid without an editable cell would
    // otherwise never stop advancing).
    int c = ACol;
    int r = ARow;
    const int cells = (lastCol - first + 1) * (lastRow - FixedRows() + 1);
    bool found = false;
    bool editable = false;
    for (int n = 0; n < cells; ++n) {
        if (!step(c, r))
            break;
        // A cell covered by a merged area never becomes current: the advance goes over it,
        // so that a step from the area's base cell spans the whole area. (It stopped on the
        // covered cell, the cursor inside the area.)
        if (!store().IsBaseCell(RealColIndex(c), r))
            continue;
        editable = true;
        QueryCellEditable(RealColIndex(c), r, editable);
        if (editable || !Navigation.AdvanceSkipReadOnlyCells) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    if (editable) {
        bool allow = true;
        if (OnAutoAdvance)
            OnAutoAdvance(this, ARow, ACol, r, c, allow);
        // A redirect is the form's input: one outside the normal cells is refused rather
        // than handed to the cursor.
        if (allow && (c < FixedCols() || c >= ColCount() || r < FixedRows() || r > lastRow))
            allow = false;
        if (allow && OnCellChanging)
            OnCellChanging(this, ARow, ACol, r, c, allow);
        if (!allow) {
            SelectCell(ACol, ARow);
            return;
        }
    }
    // Onto an editable cell the advance has asked OnCellChanging itself: the move stays
    // silent. A cell that may not be edited is entered by a plain move, which asks the form
    // as any move does (it was entered without asking, and a form could not keep the cursor
    // off it).
    es().FDisableChange = editable;
    MoveCurrentCell(c, r, true, true);
    es().FDisableChange = false;
    // The row selection follows the cursor as it does for the arrow keys: an Enter into the
    // next row left the row started from selected and the one reached not.
    if (MouseActions.DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(Row()) : Row(), true);
    }
    if (!AutoEdit || !Navigation.AdvanceAutoEdit || Col() != c || Row() != r
        || HasCheckBox(RealColIndex(c), r) || !IsEditable(RealColIndex(c), r))
        return;
    // Only an advance out of a typing editor goes on typing: one that left a list, a box, a
    // button or a date picker with Enter stops on the cell reached, without an editor.
    TEditorType started = DefaultEditor;
    GetCellEditor(RealColIndex(ACol), ARow, started);
    if (isTypingEditor(started))
        ShowEditor();
}

}  // namespace zfw
