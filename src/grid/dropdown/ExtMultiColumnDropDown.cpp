#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "grid/core/FrameworkGridKeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

#include <utility>

namespace zfw {

namespace {

constexpr int kPageStep = 10;
constexpr int kInitialListHeight = 180;

// The Qt key of a list key code, for handing the key on to the edit.
int qtKeyOfVk(int vk)
{
    static constexpr int kKeys[] = {Qt::Key_Return,   Qt::Key_Escape, Qt::Key_Home,
                                    Qt::Key_End,      Qt::Key_Left,   Qt::Key_Right,
                                    Qt::Key_Up,       Qt::Key_Down,   Qt::Key_PageUp,
                                    Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace,
                                    Qt::Key_F4,       Qt::Key_Insert, Qt::Key_Tab};
    for (int k : kKeys)
        if (vkFromQtKey(k, Qt::NoModifier) == vk)
            return k;
    return 0;
}

Qt::KeyboardModifiers qtModifiers(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s.testFlag(ssShift))
        m |= Qt::ShiftModifier;
    if (s.testFlag(ssCtrl))
        m |= Qt::ControlModifier;
    if (s.testFlag(ssAlt))
        m |= Qt::AltModifier;
    return m;
}

bool staysInList(int vk, TShiftState shift)
{
    return !shift.testFlag(ssAlt)
           && (vk == VK_PRIOR || vk == VK_NEXT || vk == VK_UP || vk == VK_DOWN);
}

}  // namespace

TExtMultiColumnDropDown::TExtMultiColumnDropDown(QWidget* parent, IClipboard* clipboard,
                                                 IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    DropDownColor = clWhite;
    SetDropDownHeight(200);
    HeaderFont = font();
    SetEditorEnabled(true);
    FExtColGrid = new TExtColGrid(this, FDropDownForm);
    FExtColGrid->move(0, 0);
    FExtColGrid->resize(FExtColGrid->width(), kInitialListHeight);
    FExtColGrid->SetColor(DropDownColor);
    FExtColGrid->OnSelectCell = [this](QObject*, int, int ARow, bool&) { GridSelectCell(ARow); };
    FExtColGrid->OnSelect = [this] { GridSelect(); };
    FExtColGrid->hide();
    connect(FDropDownForm, &TDropDownForm::OnSizing, this, [this] {
        if (FDropDownForm->isVisible())
            DoDropDownSizing();
    });
    SetSelectionColorStyle(scOffice2007);
}

TExtMultiColumnDropDown::~TExtMultiColumnDropDown() = default;

void TExtMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
{
    if (style == scOffice2007) {
        LineColor = 0xF1EDEB;
        FixedLineColor = 0xD1BBA4;
    } else if (style == scWindowsVista || style == scWindows7) {
        LineColor = 0xECECF0;
        FixedLineColor = 0xD4D2D1;
    }
    TExtCustomDropDown::SetSelectionColorStyle(style);
}

void TExtMultiColumnDropDown::SetItemIndex(int index)
{
    if (index >= FItems.size())
        return;
    // Every negative value means "none": a stored -5 would make the next step land on -4.
    FItemIndex = qMax(-1, index);
    QString text;
    if (FItemIndex >= 0 && LookupColumn >= 0)
        text = FItems.at(FItemIndex).textAt(LookupColumn);
    SetText(text);
}

int TExtMultiColumnDropDown::GetItemIndex(const QString& value) const
{
    if (LookupColumn < 0)
        return -1;
    return FItems.IndexInColumn(LookupColumn, value);
}

void TExtMultiColumnDropDown::EndUpdate()
{
    FLookupItems = BuildLookupList(FItems, LookupColumn, FLookupItems);
    FLookupIndex = LookupIndex(FLookupItems, false);
    FLookupIndexExact = LookupIndex(FLookupItems, true);
}

void TExtMultiColumnDropDown::SelectFirst()
{
    if (!FItems.isEmpty())
        SetItemIndex(0);
}

void TExtMultiColumnDropDown::SelectLast()
{
    if (!FItems.isEmpty())
        SetItemIndex(int(FItems.size()) - 1);
}

void TExtMultiColumnDropDown::SelectNext()
{
    if (const int i = StepItemIndex(FItemIndex, int(FItems.size()), 1); i != -2)
        SetItemIndex(i);
}

void TExtMultiColumnDropDown::SelectPrevious()
{
    if (const int i = StepItemIndex(FItemIndex, int(FItems.size()), -1); i != -2)
        SetItemIndex(i);
}

void TExtMultiColumnDropDown::SelectNextPage()
{
    if (const int i = StepItemIndex(FItemIndex, int(FItems.size()), kPageStep); i != -2)
        SetItemIndex(i);
}

void TExtMultiColumnDropDown::SelectPreviousPage()
{
    if (const int i = StepItemIndex(FItemIndex, int(FItems.size()), -kPageStep); i != -2)
        SetItemIndex(i);
}

void TExtMultiColumnDropDown::SelectNextItem() { SelectNext(); }

void TExtMultiColumnDropDown::SelectPreviousItem() { SelectPrevious(); }

void TExtMultiColumnDropDown::DoDropDownSizing() { SizeColumnsToDropDown(); }

const QStringList& TExtMultiColumnDropDown::listTexts()
{
    const TDropDownItems& items = std::as_const(FItems);
    if (items.constData() != m_listItemsSeen.constData() || items.size() != m_listItemsSeen.size()
        || m_listColumnSeen != LookupColumn || m_listCaseSeen != CaseSensitive) {
        m_listItemsSeen = items;
        m_listColumnSeen = LookupColumn;
        m_listCaseSeen = CaseSensitive;
        m_listTexts = LookupColumn >= 0 ? BuildLookupList(items, LookupColumn, {}) : QStringList();
        m_listIndex = LookupIndex(m_listTexts, CaseSensitive);
    }
    return m_listTexts;
}

const LookupIndex& TExtMultiColumnDropDown::listIndex()
{
    listTexts();
    return m_listIndex;
}

// ----- the edit --------------------------------------------------------------------------

void TExtMultiColumnDropDown::Change()
{
    FItemChange = false;
    if (!workmode || LookupColumn < 0)
        return;
    const QString text = QLineEdit::text();
    const CompletionStep step = CompleteText(text, cursorPosition(), FLookupItems,
                                             MatchCase ? FLookupIndexExact : FLookupIndex);
    if (step.typedLength == 0)
        return;
    if (step.matched) {
        FItemIndex = step.itemIndex;
        FItemIdx = step.itemIndex;
        FItemSel = step.typedLength;
        // Writing a different text starts another change, which finds the caret at the start
        // and drops the flag: only a completion equal to the shown text reaches the key-up.
        FItemChange = !step.changed;
    }
    if (step.changed)
        SetEditText(step.text);
    const int len = int(QLineEdit::text().size());
    if (step.matched && step.selStart < len)
        setSelection(len, step.selStart - len);
    else
        setCursorPosition(qMin(step.selStart, len));
}

void TExtMultiColumnDropDown::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool alt = e->modifiers() & Qt::AltModifier;
    const bool open = FDropDownForm && FDropDownForm->isVisible();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (lookupActive()) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Delete) {
            workmode = false;
        } else if (enter) {
            const int found = FLookupIndex.firstEqual(QLineEdit::text());
            if (found >= 0 && found < FLookupItems.size()) {
                SetEditText(FLookupItems.at(found));
                FItemIndex = found;
            }
        } else {
            workmode = true;
        }
    }
    if (!open && isEnabled() && !alt) {
        switch (key) {
        case Qt::Key_PageUp: SelectPreviousPage(); return;
        case Qt::Key_PageDown: SelectNextPage(); return;
        case Qt::Key_Up: SelectPrevious(); return;
        case Qt::Key_Down: SelectNext(); return;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!EditorEnabled()) {
                key == Qt::Key_Home ? SelectFirst() : SelectLast();
                return;
            }
            break;
        default: break;
        }
    }
    const QString before = QLineEdit::text();
    TExtCustomDropDown::keyPressEvent(e);
    if (QLineEdit::text() != before && !enter)
        Change();
    if (key == Qt::Key_Escape && lookupActive())
        SetItemIndex(FLookupIndex.firstEqual(QLineEdit::text()));
}

void TExtMultiColumnDropDown::keyReleaseEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!(enter && ReturnIsTab))
        TExtCustomDropDown::keyReleaseEvent(e);
    if (FItemChange) {
        FItemChange = false;
        SetItemIndex(FItemIdx);
        const int len = int(QLineEdit::text().size());
        const int from = qMin(FItemSel, len);
        setSelection(len, from - len);
    }
}

// ----- the popup -------------------------------------------------------------------------

void TExtMultiColumnDropDown::PlaceDropDownControl()
{
    SetControl(FExtColGrid);
    TExtCustomDropDown::PlaceDropDownControl();
}

void TExtMultiColumnDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;
    FShowing = true;
    FExtColGrid->SetExtDropDown(this);
    FExtColGrid->BuildFromDropDown();
    FExtColGrid->SetOptions(FExtColGrid->Options() | goThumbTracking);
    FExtColGrid->SetColor(DropDownColor);
    if (FExtColGrid->RowCount() > 1)
        FExtColGrid->SetRow(FItemIndex + 1 < FExtColGrid->FixedRows()
                                ? 1
                                : qMin(FItemIndex + 1, FExtColGrid->RowCount() - 1));
    FExtColGrid->SetConfirmSelection(false);
    FLookupEntry.clear();
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::UpdateDropDownSize()
{
    TExtCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth)
        return;
    int room = FDropDownForm->height() - 2 * DropDownBorderWidth;
    if (DropDownHeader().Visible())
        room -= DropDownHeader().Height;
    if (DropDownFooter().Visible())
        room -= DropDownFooter().Height;
    const int w = FExtColGrid->ColumnWidthTotal(qMax(0, room));
    FDropDownForm->resize(qMax(1, w + 2 * DropDownBorderWidth), FDropDownForm->height());
}

void TExtMultiColumnDropDown::AdjustDropDownSize(int& height)
{
    int bars = 0;
    if (DropDownHeader().Visible())
        bars += DropDownHeader().Height;
    if (DropDownFooter().Visible())
        bars += DropDownFooter().Height;
    // A proposal taller than the screen would give a popup whose last rows no one can reach.
    if (const QScreen* s = screen())
        height = qMin(height, s->availableGeometry().height());
    height = WholeRowsPopupHeight(height, bars, HeaderHeight, DropDownRowHeight, 2);
}

void TExtMultiColumnDropDown::DoShowDropDown()
{
    TExtCustomDropDown::DoShowDropDown();
    if (!FDropDownForm->isVisible()) {
        FShowing = false;
        return;
    }
    TExtColGrid& g = *FExtColGrid;
    if (g.RowCount() > 1) {
        // From the top: the list may have scrolled while it was still small.
        g.SetTopRow(g.FixedRows());
        g.SetRow(FItemIndex >= 0 ? qMin(FItemIndex + 1, g.RowCount() - 1) : 1);
        const int visible = qMax(1, g.VisibleRowCount());
        if (g.Row() < g.TopRow() || g.Row() >= g.TopRow() + visible)
            g.SetTopRow(qMax(g.FixedRows(), g.Row() - visible + 1));
    }
    SizeColumnsToDropDown();
    FShowing = false;
}

void TExtMultiColumnDropDown::SizeColumnsToDropDown()
{
    if (!ColumnSizeWithDropDown)
        return;
    TExtColGrid& g = *FExtColGrid;
    g.SetScrollBars(ssVertical);
    const TDropDownColumns& cols = g.Columns();
    if (cols.isEmpty())
        return;
    std::vector<int> widths;
    widths.reserve(cols.size());
    for (const TDropDownColumn& c : cols)
        widths.push_back(c.Width);
    // The popup's room inside its border: its border is no room for the columns.
    int w = FDropDownForm->contentRect().width();
    if (g.TopRow() > g.FixedRows() || g.VisibleRowCount() < g.RowCount() - g.FixedRows())
        w -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::vector<int> sized = ProportionalColumnWidths(widths, w);
    for (int i = 0; i < int(sized.size()) && i < g.ColCount(); ++i)
        g.SetColWidths(i, sized[i]);
    g.SetLeftCol(0);
}

void TExtMultiColumnDropDown::DoHideDropDown(bool cancelled)
{
    if (!FDropDownForm || !FDropDownForm->isVisible()) {
        TExtCustomDropDown::DoHideDropDown(cancelled);
        return;
    }
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (cancelled)
        SetItemIndex(FOldItemIndex);
    else if (FExtColGrid->ConfirmSelection())
        SetItemIndex(FExtColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::GridSelectCell(int ARow)
{
    if (FExtColGrid->MouseWheelSelection() || FShowing)
        return;
    SetItemIndex(ARow - 1);
}

void TExtMultiColumnDropDown::GridSelect()
{
    if (FExtColGrid->ConfirmSelection())
        SetItemIndex(FExtColGrid->Row() - 1);
    DoHideDropDown(false);
    if (OnSelect)
        OnSelect();
}

void TExtMultiColumnDropDown::ControlKeyDown(int& Key, TShiftState Shift)
{
    if (staysInList(Key, Shift))
        return;
    const int qtKey = qtKeyOfVk(Key);
    if (!qtKey)
        return;
    const bool enter = Key == VK_RETURN;
    QKeyEvent press(QEvent::KeyPress, qtKey, qtModifiers(Shift));
    QApplication::sendEvent(this, &press);
    // The edit had the key; Enter still confirms the list's row afterwards.
    if (!enter)
        Key = 0;
}

void TExtMultiColumnDropDown::ControlKeyUp(int& Key, TShiftState Shift)
{
    if (staysInList(Key, Shift))
        return;
    if (const int qtKey = qtKeyOfVk(Key)) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, qtModifiers(Shift));
        QApplication::sendEvent(this, &release);
    }
}

void TExtMultiColumnDropDown::ControlKeyPress(char16_t& Key)
{
    const QChar ch(Key);
    Key = 0;
    if (ClearsLookupEntry(ch) || FExtColGrid->Options().testFlag(goEditing)) {
        FLookupEntry.clear();
        return;
    }
    LookupKey(ch);
}

void TExtMultiColumnDropDown::LookupKey(QChar ch)
{
    if (LookupColumn < 0)
        return;
    const QStringList& texts = listTexts();
    const ListLookupStep step = ListLookupKey(FLookupEntry, ch, QLineEdit::text(), selectionStart(),
                                              int(selectedText().size()), texts, m_listIndex);
    FLookupEntry = step.entry;
    if (step.found >= 0) {
        TExtColGrid& g = *FExtColGrid;
        const int r = step.found + g.FixedRows();
        if (r < g.RowCount()) {
            if (r > g.TopRow() + g.VisibleRowCount() || r < g.TopRow())
                g.SetTopRow(r);
            g.MoveCurrentCell(0, r, true, true);
        }
        FItemIndex = step.found;
    }
    if (step.setText) {
        SetEditText(step.text);
        const int len = int(QLineEdit::text().size());
        setSelection(len, qMin(step.selStart, len) - len);
    }
}

}  // namespace zfw
