/*
 * Implements the shared base of the multi-column drop-downs: their item list and chosen index, the
 * closed-list moves, style colours, and the edit's type-ahead completion. Completion runs through
 * two indexes built by EndUpdate from the lookup column, one ignoring case and one exact, and
 * MatchCase picks between them. The open list's search uses a separate cached index from
 * listTexts, keyed on the items' revision, the lookup column and CaseSensitive. keyPressEvent
 * first calls the descendant hooks (keyFirst, keyBeforeBase), then the closed-list moves, then the
 * base edit, and finally Change and charTyped. Change and keyReleaseEvent share FItemChange so
 * that a completion that leaves the text unchanged is finished on key release.
 */
#include "grid/dropdown/LookupDropDown.h"

#include "grid/FrameworkGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/dropdown/DropDownListStyles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <utility>

namespace zfw {

namespace {

// How many items PageUp and PageDown move in the closed list.
constexpr int kPageStep = 10;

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

}  // namespace

// Maps function keys by their offset from F1, so VK_F1+3 gives Qt::Key_F4. Keys beyond F24 fall
// through to the table below.
int qtKeyOfVk(int vk)
{
    // Function keys type nothing in the list: they are the edit's, down and up, as the
    // caret and popup keys below are.
    if (vk >= VK_F1 && vk <= VK_F1 + (Qt::Key_F24 - Qt::Key_F1))
        return Qt::Key_F1 + (vk - VK_F1);
    static constexpr int kKeys[] = {Qt::Key_Return,   Qt::Key_Escape, Qt::Key_Home,
                                    Qt::Key_End,      Qt::Key_Left,   Qt::Key_Right,
                                    Qt::Key_Up,       Qt::Key_Down,   Qt::Key_PageUp,
                                    Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace,
                                    Qt::Key_F4,       Qt::Key_Insert, Qt::Key_Tab};
    // Each key is matched through vkFromQtKey, so the mapping always agrees with the grid's key
    // map in the other direction.
    for (int k : kKeys)
        if (vkFromQtKey(k, Qt::NoModifier) == vk)
            return k;
    return 0;
}

TLookupDropDown::TLookupDropDown(QWidget* parent, IClipboard* clipboard, IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock), FColumns(this)
{
    DropDownColor = clWhite;
    SetDropDownHeight(200);
    HeaderFont = font();
    SetEditorEnabled(true);
    SetSelectionColorStyle(scOffice2007);
}

TLookupDropDown::~TLookupDropDown() = default;

// Only the three named styles change the line colours; any other style keeps the current ones.
void TLookupDropDown::SetSelectionColorStyle(TSelectionColorStyle style)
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

void TLookupDropDown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    const std::optional<ListStyleColors> row = listStyleColors(style);
    if (!row || !takesListStyle(style))
        return;
    HeaderColor = row->headerColor;
    HeaderColorTo = row->headerColorTo;
    if (row->headerFontColor)
        HeaderFontColor = *row->headerFontColor;
    // This call overwrites the line colours, which is why the row's own colours are assigned after
    // it.
    SetSelectionColorStyle(row->selectionStyle);
    // The selection style sets the line colours of its own; the row's come after it.
    LineColor = row->lineColor;
    FixedLineColor = row->fixedLineColor;
    SelectionTextColor = row->selectionTextColor;
    if (row->selectionColor) {
        SelectionColor = *row->selectionColor;
        SelectionColorTo = *row->selectionColor;
    }
}

TDropDownItems& TLookupDropDown::Items()
{
    // The items are made on first use so that a descendant's CreateItems override is the one
    // called.
    if (!m_items) {
        m_items = CreateItems();
        m_items->setOwner(this);
    }
    return *m_items;
}

std::unique_ptr<TDropDownItems> TLookupDropDown::CreateItems() const
{
    return std::make_unique<TDropDownItems>();
}

void TLookupDropDown::SetItemIndex(int index)
{
    // An index past the end changes nothing, neither the index nor the text.
    if (index >= Items().size())
        return;
    FItemIndex = qMax(-1, index);
    QString text;
    // With no item or no lookup column, an empty text is written, so SetItemIndex(-1) clears the
    // edit.
    if (FItemIndex >= 0 && LookupColumn >= 0)
        text = Items().at(FItemIndex).textAt(LookupColumn);
    SetText(text);
}

int TLookupDropDown::GetItemIndex(const QString& value) const
{
    return LookupColumn < 0 ? -1 : Items().IndexInColumn(LookupColumn, value);
}

void TLookupDropDown::EndUpdate()
{
    // Both indexes are rebuilt together so the MatchCase choice in Change always sees the same
    // texts.
    FLookupItems = BuildLookupList(Items(), LookupColumn, FLookupItems);
    FLookupIndex = LookupIndex(FLookupItems, false);
    FLookupIndexExact = LookupIndex(FLookupItems, true);
}

void TLookupDropDown::SelectFirst()
{
    if (GetItemCount() > 0)
        SetItemIndex(0);
}

void TLookupDropDown::SelectLast()
{
    if (const int n = GetItemCount(); n > 0)
        SetItemIndex(n - 1);
}

void TLookupDropDown::SelectNext()
{
    // StepItemIndex answers -2 for "no move", which leaves the index and the text untouched.
    if (const int i = StepItemIndex(FItemIndex, GetItemCount(), 1); i != -2)
        SetItemIndex(i);
}

void TLookupDropDown::SelectPrevious()
{
    if (const int i = StepItemIndex(FItemIndex, GetItemCount(), -1); i != -2)
        SetItemIndex(i);
}

void TLookupDropDown::SelectNextPage()
{
    if (const int i = StepItemIndex(FItemIndex, GetItemCount(), kPageStep); i != -2)
        SetItemIndex(i);
}

void TLookupDropDown::SelectPreviousPage()
{
    if (const int i = StepItemIndex(FItemIndex, GetItemCount(), -kPageStep); i != -2)
        SetItemIndex(i);
}

const QStringList& TLookupDropDown::listTexts()
{
    const TDropDownItems& items = std::as_const(*this).Items();
    // The texts are rebuilt only when the items' revision, the lookup column or CaseSensitive
    // differs from the last build; m_listBuilt forces the first build.
    if (!m_listBuilt || items.revision() != m_listItemsSeen || m_listColumnSeen != LookupColumn
        || m_listCaseSeen != CaseSensitive) {
        m_listBuilt = true;
        m_listItemsSeen = items.revision();
        m_listColumnSeen = LookupColumn;
        m_listCaseSeen = CaseSensitive;
        m_listTexts = LookupColumn >= 0 ? BuildLookupList(items, LookupColumn, {}) : QStringList();
        m_listIndex = LookupIndex(m_listTexts, CaseSensitive);
    }
    return m_listTexts;
}

const LookupIndex& TLookupDropDown::listIndex()
{
    listTexts();
    return m_listIndex;
}

int TLookupDropDown::barsHeight() const
{
    // The bar accessors are not const, hence the cast; this only reads them.
    auto& self = const_cast<TLookupDropDown&>(*this);
    int bars = 0;
    if (self.DropDownHeader().Visible())
        bars += self.DropDownHeader().Height;
    if (self.DropDownFooter().Visible())
        bars += self.DropDownFooter().Height;
    return bars;
}

void TLookupDropDown::showTextSelectedFrom(const QString& text, int from)
{
    SetEditText(text);
    // The edit may hold less than the text (its length limit).
    const int len = int(QLineEdit::text().size());
    // The selection starts at the end with a negative length, so the caret lands at `from`. For
    // example, "Alpha" with from 2 gives setSelection(5, -3): "pha" is selected and the caret sits
    // at 2.
    setSelection(len, qBound(0, from, len) - len);
}

void TLookupDropDown::forwardKey(int vk, TShiftState shift, bool release)
{
    const int qtKey = qtKeyOfVk(vk);
    // Keys with no Qt counterpart are dropped and never reach the edit.
    if (!qtKey)
        return;
    QKeyEvent e(release ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, qtModifiers(shift));
    QApplication::sendEvent(this, &e);
}

void TLookupDropDown::sizeColumnsOf(TStringGrid& g, const TDropDownColumns& cols)
{
    if (!ColumnSizeWithDropDown)
        return;
    g.SetScrollBars(ssVertical);
    if (cols.isEmpty())
        return;
    std::vector<int> widths;
    widths.reserve(cols.size());
    for (const TDropDownColumn& c : cols)
        widths.push_back(c.Width);
    // The popup's room inside its border: the border is no room for the columns.
    int w = FDropDownForm->contentRect().width();
    // A scroll bar is taken off the room when the list is scrolled down or cannot show every data
    // row.
    if (g.TopRow() > g.FixedRows() || g.VisibleRowCount() < g.RowCount() - g.FixedRows())
        w -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::vector<int> sized = ProportionalColumnWidths(widths, w);
    for (int i = 0; i < int(sized.size()) && i < g.ColCount(); ++i)
        g.SetColWidths(i, sized[i]);
    // The list scrolls back to its first non-fixed column, because the resized columns may no
    // longer need a horizontal offset.
    g.SetLeftCol(g.FixedCols());
}

void TLookupDropDown::autoWidth(int columnTotal)
{
    // The width is the columns plus a border on each side, at least 1: columns of 240 with a
    // border of 1 give 242.
    FDropDownForm->resize(qMax(1, columnTotal + 2 * DropDownBorderWidth), FDropDownForm->height());
}

// The edit

void TLookupDropDown::Change()
{
    // The flag is cleared on every change, so only the completion step below can set it for the
    // key release.
    FItemChange = false;
    // workmode is off after Backspace, Delete or Escape, so deleting text is never filled back in
    // by completion.
    if (!workmode)
        return;
    const QString text = QLineEdit::text();
    // A text emptied while completing (a cut of the whole text) leaves nothing to take over.
    SetIsModified(!text.isEmpty());
    if (LookupColumn < 0)
        return;
    const CompletionStep step = CompleteText(text, cursorPosition(), FLookupItems,
                                             MatchCase ? FLookupIndexExact : FLookupIndex);
    // A typedLength of 0 means there is nothing to complete.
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
    if (step.changed) {
        // Writing the completion is no edit of the user's: the edit stays as modified as the
        // typing left it (the line edit's own flag is cleared by any written text).
        const bool modified = GetIsModified();
        SetEditText(step.text);
        SetIsModified(modified);
    }
    const int len = int(QLineEdit::text().size());
    // A matched completion selects its added tail with the caret at the end of the typed part.
    // Otherwise the caret is only kept within the text.
    if (step.matched && step.selStart < len)
        setSelection(len, step.selStart - len);
    else
        setCursorPosition(qMin(step.selStart, len));
}

void TLookupDropDown::keyPressEvent(QKeyEvent* e)
{
    if (keyFirst(e))
        return;
    const int key = e->key();
    const bool alt = e->modifiers() & Qt::AltModifier;
    const bool open = FDropDownForm && FDropDownForm->isVisible();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (lookupActive()) {
        // These keys turn completion off until the next other key turns it back on.
        if (key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Delete) {
            workmode = false;
        } else if (enter) {
            // Enter matches ignoring case and writes the item's own text: typing "alpha" gives
            // "Alpha" and selects that item.
            const int found = FLookupIndex.firstEqual(QLineEdit::text());
            if (found >= 0 && found < FLookupItems.size()) {
                SetEditText(FLookupItems.at(found));
                FItemIndex = found;
                // The user's text, put in the item's letter case, is the user's edit.
                if (workmode)
                    SetIsModified(true);
            }
        } else {
            workmode = true;
        }
        keyBeforeBase(key);
    }
    // The closed list's moves reset the type-ahead entry and take the key, so the base edit never
    // sees it.
    if (!open && isEnabled() && !alt) {
        switch (key) {
        case Qt::Key_PageUp:
            FLookupEntry.clear();
            SelectPreviousPage();
            return;
        case Qt::Key_PageDown:
            FLookupEntry.clear();
            SelectNextPage();
            return;
        case Qt::Key_Up:
            FLookupEntry.clear();
            SelectPrevious();
            return;
        case Qt::Key_Down:
            FLookupEntry.clear();
            SelectNext();
            return;
        case Qt::Key_Home:
        case Qt::Key_End:
            FLookupEntry.clear();
            // Home and End select the first or last item only when the text cannot be edited and
            // Shift is up; otherwise they move the caret in the base edit.
            if (!EditorEnabled() && !(e->modifiers() & Qt::ShiftModifier)) {
                key == Qt::Key_Home ? SelectFirst() : SelectLast();
                return;
            }
            break;
        default: break;
        }
    }
    const QString before = QLineEdit::text();
    TExtCustomDropDown::keyPressEvent(e);
    // Completion runs only when the base changed the text. Enter is left out because its rewrite
    // above is not typing.
    if (QLineEdit::text() != before && !enter)
        Change();
    if (key == Qt::Key_Escape && lookupActive())
        SetItemIndex(FLookupIndex.firstEqual(QLineEdit::text()));
    const QString typed = e->text();
    // Only printable characters and backspace go to charTyped; DEL and Ctrl or Alt chords do not.
    if (typed.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && (typed.at(0).unicode() >= 32 || typed.at(0) == QChar(8)) && typed.at(0) != QChar(127))
        charTyped(typed.at(0));
}

void TLookupDropDown::keyReleaseEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // With ReturnIsTab, the Enter release is withheld from the base edit.
    if (!(enter && ReturnIsTab))
        TExtCustomDropDown::keyReleaseEvent(e);
    // Set by Change when the completion equalled the shown text. On release, that item is chosen
    // and its tail after the typed part is selected again.
    if (FItemChange) {
        FItemChange = false;
        SetItemIndex(FItemIdx);
        showTextSelectedFrom(QLineEdit::text(), FItemSel);
    }
}

bool ForwardAltArrow(QWidget* dropDown, int Key, TShiftState Shift)
{
    // True even when dropDown is null, so the caller treats Alt+Up and Alt+Down as handled either
    // way.
    if (!Shift.testFlag(ssAlt) || (Key != VK_UP && Key != VK_DOWN))
        return false;
    if (dropDown) {
        QKeyEvent press(QEvent::KeyPress, Key == VK_UP ? Qt::Key_Up : Qt::Key_Down,
                        Qt::AltModifier);
        QApplication::sendEvent(dropDown, &press);
    }
    return true;
}

}  // namespace zfw
