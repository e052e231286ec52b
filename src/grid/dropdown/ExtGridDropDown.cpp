#include "grid/dropdown/ExtGridDropDown.h"

#include "grid/core/CellStore.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/core/GridOps.h"
#include "grid/dropdown/GridModeLookup_p.h"
#include "grid/edit/EditSession.h"
#include "grid/paint/ImageList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <optional>
#include <utility>

namespace zfw {

namespace {

constexpr int kInitialListHeight = 180;
constexpr int kMinWordWrapRow = 24;
constexpr int kMaxColumnWidth = 100000;
constexpr std::uintptr_t kHeaderObject = std::uintptr_t(-1);

bool isMoveKey(int vk)
{
    return vk == VK_PRIOR || vk == VK_NEXT || vk == VK_END || vk == VK_HOME || vk == VK_UP
           || vk == VK_DOWN;
}

}  // namespace

namespace ExtCustomGridDropDown {

// Sees Enter reach a cell editor of the popup's grid, whichever kind the editor registry
// opened (a text field, a combo, a composite with inner widgets): it watches the grid, its
// viewport and every widget put into them, at any depth. The editor handles the key first
// (validation, storing the value, closing); the drop-down then takes the edited row.
class EditorEnterWatch final : public QObject {
public:
    explicit EditorEnterWatch(TExtColGrid& grid) : QObject(&grid), m_grid(grid)
    {
        watch(&grid);
        watch(grid.viewport());
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
                watch(w);
            return false;
        }
        if (e->type() == QEvent::Show && watched != &m_grid && watched != m_grid.viewport()) {
            // An editor's kind may filter its widget's keys itself, with a filter installed
            // after this one; put back in front when the editor shows, this one sees Enter
            // first and hands it on below.
            static_cast<QWidget*>(watched)->installEventFilter(this);
            return false;
        }
        if (e->type() != QEvent::KeyPress || m_passing || watched == &m_grid)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        TCustomExtGridDropDown* dd = m_grid.ExtDropDown();
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & Qt::ShiftModifier) || !dd || !dd->cellEditing())
            return false;
        const int row = m_grid.Row();
        const int col = m_grid.Col();
        QPointer<TExtColGrid> grid(&m_grid);
        m_passing = true;
        QCoreApplication::sendEvent(watched, e);
        if (!grid)
            return true;
        m_passing = false;
        // A refused value keeps the editor open on its cell: nothing is chosen then.
        if (!dd->cellEditing())
            dd->cellEditConfirmed(row, col);
        return true;
    }

private:
    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    TExtColGrid& m_grid;
    bool m_passing = false;
};

TExtColGrid::TExtColGrid(TCustomExtGridDropDown* dropDown, QWidget* parent)
    : TExtStringGrid(parent), FExtDropDown(dropDown)
{
    m_enterWatch = new EditorEnterWatch(*this);
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    TGridOptions o = Options();
    o &= ~TGridOptions(goRangeSelect);
    o |= goHorzLine | goRowSelect;
    SetOptions(o);
    setFrameShape(QFrame::NoFrame);
    // The string grid sorts on a header click; the drop-down hears of it around the sort.
    TExtStringGrid::OnCanSort = [this](QObject*, int, bool&) {
        if (OnCanSort)
            OnCanSort();
    };
    TExtStringGrid::OnClickSort = [this](QObject*, int) {
        if (OnClickSort)
            OnClickSort();
    };
}

void TExtColGrid::DoSelect()
{
    if (OnSelect)
        OnSelect();
}

void TExtColGrid::WMKeyDown(int Key, TShiftState Shift)
{
    // The popup's grid never hands the focus on by Tab.
    if (Key == VK_TAB)
        return;
    // Enter confirms the row: it never reaches the grid's own Enter steps.
    if (Key == VK_RETURN) {
        int k = Key;
        KeyDown(k, Shift);
        return;
    }
    TExtStringGrid::WMKeyDown(Key, Shift);
}

void TExtColGrid::KeyDown(int& Key, TShiftState Shift)
{
    FConfirmSelection = true;
    if (ForwardAltArrow(FExtDropDown, Key, Shift))
        return;
    if (Key == VK_RETURN) {
        int none = 0;
        TExtStringGrid::KeyDown(none, Shift);
        DoSelect();
        return;
    }
    if (FExtDropDown)
        FExtDropDown->ControlKeyDown(Key, Shift);
    if (Key != 0)
        TExtStringGrid::KeyDown(Key, Shift);
}

void TExtColGrid::KeyPress(char16_t& Key)
{
    // Enter is handled by the key-down; it goes no further.
    if (Key == 13)
        return;
    if (FExtDropDown && !Options().testFlag(goEditing)) {
        FExtDropDown->ControlKeyPress(Key);
        return;
    }
    if (FExtDropDown) {
        char16_t copy = Key;
        FExtDropDown->ControlKeyPress(copy);
    }
    TExtStringGrid::KeyPress(Key);
}

void TExtColGrid::KeyUp(int& Key, TShiftState Shift)
{
    if (FExtDropDown)
        FExtDropDown->ControlKeyUp(Key, Shift);
    TExtStringGrid::KeyUp(Key, Shift);
}

void TExtColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FConfirmSelection = true;
    FOldRow = Row();
    const TGridCoord c = MouseToCell(X, Y);
    FPressOnHeader = Button == mbLeft && c.Y >= 0 && c.Y < FixedRows() && c.X >= 0;
    TExtStringGrid::MouseDown(Button, Shift, X, Y);
}

void TExtColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool header = FPressOnHeader;
    FPressOnHeader = false;
    TExtStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    const TGridCoord c = MouseToCell(X, Y);
    // A header click sorted in the string grid's release handling; it selects nothing.
    if (header && c.Y >= 0 && c.Y < FixedRows() && c.X >= 0)
        return;
    if (c.Y >= FixedRows() && c.Y < RowCount() && c.X >= 0 && !HasCheckBox(RealColIndex(c.X), c.Y))
        DoSelect();
}

void TExtColGrid::WMMouseWheel(TShiftState Shift, int Notches, QPoint MousePos)
{
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    TExtStringGrid::WMMouseWheel(Shift, Notches, MousePos);
    FMouseWheelSelection = false;
}

}  // namespace ExtCustomGridDropDown

TCustomExtGridDropDown::TCustomExtGridDropDown(QWidget* parent, IClipboard* clipboard,
                                               IClock* clock)
    : TLookupDropDown(parent, clipboard, clock)
{
    FExtColGrid = new TExtColGrid(this, FDropDownForm);
    FExtColGrid->move(0, 0);
    FExtColGrid->resize(FExtColGrid->width(), kInitialListHeight);
    FExtColGrid->SetColor(DropDownColor);
    FExtColGrid->Navigation.HomeEndKey = THomeEndAction::heFirstLastRow;
    Navigation.HomeEndKey = THomeEndAction::heFirstLastRow;
    FExtColGrid->OnSelect = [this] { GridSelect(); };
    FExtColGrid->OnSelectCell = [this](QObject*, int, int ARow, bool&) { GridSelectCell(ARow); };
    FExtColGrid->OnCanSort = [this] { FTempItemIndex = FItemIndex; };
    FExtColGrid->OnClickSort = [this] {
        const int r = RowOfItem(FTempItemIndex);
        if (FTempItemIndex >= 0 && r >= FExtColGrid->FixedRows())
            FExtColGrid->SetRow(r);
    };
    FExtColGrid->hide();
}

TCustomExtGridDropDown::~TCustomExtGridDropDown() = default;

const ImageList* TCustomExtGridDropDown::GridImages() const { return FGridImages.data(); }

void TCustomExtGridDropDown::SetGridImages(const ImageList* images)
{
    FGridImages = images;
    FExtColGrid->SetGridImages(images);
}

void TCustomExtGridDropDown::copyGridSettings()
{
    TExtColGrid& g = *FExtColGrid;
    g.SearchFooter.Assign(SearchFooter);
    g.MouseActions.Assign(MouseActions);
    g.Navigation.Assign(Navigation);
    g.Bands.Assign(Bands);
    g.SetGridImages(FGridImages.data());
}

void TCustomExtGridDropDown::changeFilters(const std::function<void()>& change)
{
    if (UseItems) {
        change();
        return;
    }
    const CellStore& s = FExtColGrid->store();
    const int fixed = FExtColGrid->FixedRows();
    // A shown index names its row now; -1 still names the row a narrowing hid, while that
    // row stays hidden (a program that took the filters away itself ended the choice).
    const auto realOf = [&](const TrackedRow& t, int shown) {
        if (shown >= 0)
            return s.RealRowIndex(shown + fixed);
        return t.shown < 0 && t.real >= 0 && s.IsHiddenRow(t.real) ? t.real : -1;
    };
    const int itemReal = realOf(m_itemRow, FItemIndex);
    const int oldReal = realOf(m_oldRow, FOldItemIndex);
    change();
    const auto follow = [&](TrackedRow& t, int real) {
        const bool exists = real >= fixed && real < s.TotalRowCount();
        t.real = exists ? real : -1;
        t.shown = exists && !s.IsHiddenRow(real) ? s.DisplRowIndex(real) - fixed : -1;
        return t.shown;
    };
    FItemIndex = follow(m_itemRow, itemReal);
    FOldItemIndex = follow(m_oldRow, oldReal);
}

void TCustomExtGridDropDown::SetStyle(TDropDownStyle style)
{
    FStyle = style;
    SetEditorEnabled(style == dsDropDown);
}

int TCustomExtGridDropDown::GetItemCount() const
{
    if (UseItems)
        return int(Items().size());
    return qMax(0, FExtColGrid->RowCount() - FExtColGrid->FixedRows());
}

QString TCustomExtGridDropDown::lookupCell(int row) const
{
    if (LookupColumn < 0 || LookupColumn >= FExtColGrid->ColCount())
        return {};
    return FExtColGrid->Cells(LookupColumn, row);
}

void TCustomExtGridDropDown::SetItemIndex(int index)
{
    if (UseItems) {
        TLookupDropDown::SetItemIndex(index);
        return;
    }
    // Counted in data rows: an index at the last row's number (the grid's RowCount less the
    // header) would name no row.
    const int value = qMax(-1, index);
    if (value == FItemIndex || index >= GetItemCount())
        return;
    FItemIndex = value;
    m_itemRow = {};
    SetText(value < 0 ? QString() : lookupCell(value + FExtColGrid->FixedRows()));
}

int TCustomExtGridDropDown::ItemOfRow(int Row) const
{
    if (Row < 0 || Row >= FExtColGrid->RowCount())
        return Row;
    const std::uintptr_t o = FExtColGrid->store().GetObjectEx(0, Row);
    return o == kHeaderObject ? -1 : int(o);
}

// A row that does not hold the item answers -1: answering the item index itself (as a row)
// would select an unrelated row, or a row beyond the filtered grid.
int TCustomExtGridDropDown::RowOfItem(int Index) const
{
    if (Index < 0)
        return -1;
    const TExtColGrid& g = *FExtColGrid;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        if (g.store().GetObjectEx(0, r) == std::uintptr_t(Index))
            return r;
    return -1;
}

bool TCustomExtGridDropDown::LookupText(const QString& Text, QString& Found, int& Row)
{
    Row = -1;
    if (LookupColumn < 0)
        return false;
    if (UseItems) {
        // Every text starts with the empty text: the first item.
        const int i = Text.isEmpty() ? (Items().isEmpty() ? -1 : 0)
                                     : listIndex().firstStartingWith(Text);
        if (i < 0)
            return false;
        Found = listTexts().at(i);
        Row = i;
        return true;
    }
    if (!m_gridLookup)
        m_gridLookup = std::make_unique<GridLookup>(*FExtColGrid);
    const TExtColGrid& g = *FExtColGrid;
    const int r = !Text.isEmpty()
                      ? m_gridLookup->firstRowStartingWith(Text, LookupColumn, CaseSensitive)
                  : g.RowCount() > g.FixedRows() && LookupColumn < g.ColCount() ? g.FixedRows()
                                                                                : -1;
    if (r < 0)
        return false;
    Found = lookupCell(r);
    Row = r;
    return true;
}

void TCustomExtGridDropDown::Loaded()
{
    TLookupDropDown::Loaded();
    fillFromItems();
}

// The popup

void TCustomExtGridDropDown::PlaceDropDownControl()
{
    SetControl(FExtColGrid);
    TExtCustomDropDown::PlaceDropDownControl();
}

void TCustomExtGridDropDown::fillFromItems()
{
    TExtColGrid& g = *FExtColGrid;
    const TDropDownItems& items = std::as_const(*this).Items();
    if (FColumns.size() != g.ColCount() && !FColumns.isEmpty())
        g.SetColCount(int(FColumns.size()));
    if (!items.isEmpty())
        g.SetRowCount(g.FixedRows() + int(items.size()));
    const int cols = g.ColCount();
    std::vector<CellText> texts;
    texts.reserve(size_t(cols) * (items.size() + 1));
    for (int c = 0; c < cols; ++c)
        texts.push_back({c, 0, c < FColumns.size() ? FColumns.at(c).Header : QString()});
    for (int i = 0; i < items.size(); ++i)
        for (int c = 0; c < cols; ++c)
            texts.push_back({c, i + 1, items.at(i).textAt(c)});
    g.SetCellTexts(texts);
    g.SetObjectEx(0, 0, kHeaderObject);
    for (int i = 0; i < items.size(); ++i)
        g.SetObjectEx(0, i + 1, std::uintptr_t(i));
}

void TCustomExtGridDropDown::autoSizeItemColumns()
{
    TExtColGrid& g = *FExtColGrid;
    const TDropDownItems& items = std::as_const(*this).Items();
    for (int c = 0; c < FColumns.size() && c < g.ColCount(); ++c) {
        const TDropDownColumn& col = FColumns.at(c);
        if (!col.AutoSize)
            continue;
        const QFontMetrics fm(col.Font);
        int widest = 0;
        for (const TDropDownItem& it : items) {
            if (c >= it.Text.size())
                continue;
            int w = 0;
            if (col.ColumnType == ctImage && it.ImageIndex >= 0)
                if (const QImage img = imageAt(it.ImageIndex); !img.isNull())
                    w += img.width() + 4;
            const QString t = it.Text.at(c).left(4096);
            if (!t.isEmpty())
                w += fm.horizontalAdvance(t) + 6;
            widest = qMax(widest, w);
        }
        g.SetColWidths(c, qMin(widest, kMaxColumnWidth));
    }
}

void TCustomExtGridDropDown::sizeWordWrapRows()
{
    TExtColGrid& g = *FExtColGrid;
    bool any = false;
    for (const TDropDownColumn& c : std::as_const(FColumns))
        any = any || c.Wordwrap;
    if (!any)
        return;
    const TDropDownItems& items = std::as_const(*this).Items();
    for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
        // The row's own texts: in item mode its item's (wherever a sort put the row), in grid
        // mode the program's cells.
        const int item = UseItems ? ItemOfRow(r) : -1;
        const TDropDownItem* it = item >= 0 && item < items.size() ? &items.at(item) : nullptr;
        int h = kMinWordWrapRow;
        for (int c = 0; c < FColumns.size() && c < g.ColCount(); ++c) {
            const TDropDownColumn& col = FColumns.at(c);
            if (!col.Wordwrap)
                continue;
            int b = 0;
            if (it && col.ColumnType == ctImage && c < it->Text.size() && it->ImageIndex >= 0)
                if (const QImage img = imageAt(it->ImageIndex); !img.isNull())
                    b = img.height() + 6;
            const QString t = g.Cells(c, r).left(4096);
            if (!t.isEmpty()) {
                const QFontMetrics fm(col.Font);
                const QRect br = fm.boundingRect(QRect(0, 0, qMax(1, g.ColWidths(c)), 500),
                                                 Qt::TextWordWrap | Qt::TextExpandTabs, t);
                b = qMax(b, br.height() + 6);
            }
            h = qMax(h, b);
        }
        g.SetRowHeights(r, h);
    }
}

void TCustomExtGridDropDown::DoBeforeDropDown()
{
    TExtColGrid& g = *FExtColGrid;
    FDropDownForm->CancelOnDeActivate = false;
    g.SetExtDropDown(this);
    g.SetColumns(FColumns);
    if (g.ColCount() < FColumns.size())
        g.SetColCount(int(FColumns.size()));
    if (UseItems) {
        // The rows are written again from the items: a narrowing of the last opening would
        // hide rows of other items now.
        g.RemoveAllFilters();
        g.SetRowCount(int(Items().size()) + 1);
    }
    for (int i = 0; i < FColumns.size() && i < g.ColCount(); ++i)
        g.SetColWidths(i, qBound(0, FColumns.at(i).Width, kMaxColumnWidth));
    g.LineColor = LineColor;
    g.FixedLineColor = FixedLineColor;
    g.HeaderColor = HeaderColor;
    g.HeaderColorTo = HeaderColorTo;
    g.HeaderHeight = HeaderHeight;
    g.HeaderFont = HeaderFont;
    g.Images = Images;
    g.HoverRow = HoverRow;
    g.HoverRowColor = HoverRowColor;
    g.HoverRowColorTo = HoverRowColorTo;
    g.SetDefaultRowHeight(qBound(1, DropDownRowHeight, 10000));
    g.SetRowHeights(0, qBound(1, HeaderHeight, 10000));
    TGridOptions o = g.Options();
    o.setFlag(goColSizing, ColumnSizing);
    o.setFlag(goColMoving, ColumnMoving);
    o.setFlag(goRowSizing, RowSizing);
    o.setFlag(goRowMoving, RowMoving);
    o |= goThumbTracking;
    o.setFlag(goRowSelect, RowSelect);
    o.setFlag(goEditing, GridEditable);
    g.SetOptions(o);
    g.SetColor(DropDownColor);
    g.SortSettings.SetShow(Sorting != gsNone);
    g.SortSettings.IndexShow = Sorting == gsMultiColumn;
    hookGridEvents();
    copyGridSettings();
    g.SetComponentStyle(GetComponentStyle());
    // The list sits in the popup's own frame: the border a look brings is not wanted here.
    g.setFrameShape(QFrame::NoFrame);

    if (UseItems) {
        TExtCustomDropDown::DoBeforeDropDown();
        g.SetRowCount(int(Items().size()) + 1);
        g.SetFixedRows(1);
        fillFromItems();
        if (AutoSizeColumns)
            autoSizeItemColumns();
    } else if (AutoSizeColumns) {
        g.AutoSizeColumns(true, 4);
    }
    if (g.SortSettings.Column >= 0 && g.SortSettings.Show())
        g.QSort();
    // After the sort: each row measured by its own texts.
    sizeWordWrapRows();
    if (UseItems) {
        const int r = RowOfItem(FItemIndex);
        if (r >= g.FixedRows() && r < g.RowCount())
            g.MoveCurrentCell(g.FixedCols(), r, true, false);
    } else {
        QString found;
        int row = -1;
        g.MoveCurrentCell(g.FixedCols(), LookupText(GetText(), found, row) ? row : g.FixedRows(),
                          true, false);
    }
    g.SetConfirmSelection(false);
    FLookupEntry.clear();
    FOldItemIndex = FItemIndex;
    m_oldRow = m_itemRow;
    if (!UseItems)
        TExtCustomDropDown::DoBeforeDropDown();
}

void TCustomExtGridDropDown::UpdateDropDownSize()
{
    TExtCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth)
        return;
    const TExtColGrid& g = *FExtColGrid;
    const int room = FDropDownForm->height() - 2 * DropDownBorderWidth - barsHeight();
    qint64 w = 0;
    for (int i = 0; i < g.ColCount(); ++i)
        w += g.ColWidths(i);
    qint64 h = 0;
    for (int r = 0; r < g.RowCount() && h <= room; ++r)
        h += g.RowHeights(r);
    if (h > room)
        w += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    autoWidth(int(qMin<qint64>(w, kMaxColumnWidth)));
}

void TCustomExtGridDropDown::AdjustDropDownSize(int& height)
{
    if (const QScreen* s = screen())
        height = qMin(height, s->availableGeometry().height());
    height = WholeRowsPopupHeight(height, barsHeight(), HeaderHeight, DropDownRowHeight, 6);
}

void TCustomExtGridDropDown::DoShowDropDown()
{
    TExtCustomDropDown::DoShowDropDown();
    if (!FDropDownForm->isVisible())
        return;
    TExtColGrid& g = *FExtColGrid;
    if (!UseItems)
        while (FColumns.size() < g.ColCount())
            FColumns.Add();
    DoDropDownSizing();
    // The chosen row comes to the top when it lies outside the rows shown: below them, or
    // above them, the list keeping its scroll position from the last opening.
    const int row = g.Row();
    if (g.VisibleRowCount() + g.FixedRows() < g.RowCount()) {
        if (row >= g.TopRow() + g.VisibleRowCount())
            g.SetTopRow(row);
        if (row < g.TopRow())
            g.SetTopRow(row);
    }
    // The row shown as chosen is the row Enter confirms: remembering the first data row here
    // made an Enter before any move take the first row instead of the chosen item.
    FSelRow = g.Row();
    g.setFocusPolicy(Qt::StrongFocus);
    g.setFocus(Qt::PopupFocusReason);
}

void TCustomExtGridDropDown::DoDropDownSizing() { sizeColumnsOf(*FExtColGrid, FColumns); }

void TCustomExtGridDropDown::DoHideDropDown(bool cancelled)
{
    std::optional<QString> openingText;
    if (FDropDownForm && FDropDownForm->isVisible()) {
        TExtColGrid& g = *FExtColGrid;
        if (cancelled && !UseItems && FOldItemIndex < 0 && m_oldRow.shown < 0
            && m_oldRow.real >= 0) {
            // The opening's row is hidden by this opening's narrowing: nothing shown is
            // chosen, the edit shows the row's text again, and the row is chosen again once
            // the narrowing is taken away.
            FItemIndex = -1;
            m_itemRow = m_oldRow;
            const std::vector<QString> texts = g.store().hiddenRowTexts(m_oldRow.real);
            const int col = LookupColumn >= 0 ? g.RealColIndex(LookupColumn) : -1;
            openingText = col >= 0 && col < int(texts.size()) ? texts[std::size_t(col)] : QString();
        } else if (cancelled) {
            SetItemIndex(FOldItemIndex);
        } else if (g.ConfirmSelection()) {
            SetItemIndex(UseItems ? ItemOfRow(FSelRow) : FSelRow - g.FixedRows());
        }
        FOldItemIndex = FItemIndex;
        g.SetConfirmSelection(false);
        if (g.EditorMode())
            g.HideInplaceEdit();
    }
    const QString shown = QLineEdit::text();
    TExtCustomDropDown::DoHideDropDown(cancelled);
    // The base puts back the text of the opening when cancelled; the item put back above
    // already shows its own.
    if (openingText)
        SetText(*openingText);
    else if (cancelled)
        SetEditText(shown);
}

void TCustomExtGridDropDown::GridSelectCell(int ARow)
{
    FSelRow = ARow;
    if (FExtColGrid->MouseWheelSelection())
        return;
    if (UseItems) {
        SetItemIndex(ItemOfRow(ARow));
    } else {
        SetText(lookupCell(ARow));
        FItemIndex = ARow - FExtColGrid->FixedRows();
    }
}

void TCustomExtGridDropDown::GridSelect()
{
    TExtColGrid& g = *FExtColGrid;
    if (g.ConfirmSelection())
        SetItemIndex(UseItems ? ItemOfRow(g.Row()) : g.Row() - g.FixedRows());
    if (!GridEditable)
        DoHideDropDown(false);
    if (OnSelect)
        OnSelect();
}

// Keys

bool TCustomExtGridDropDown::cellEditing() const
{
    const TExtColGrid& g = *FExtColGrid;
    return g.Options().testFlag(goEditing) && (g.EditorMode() || g.editSession().isOpen());
}

bool TCustomExtGridDropDown::keyFirst(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_Backspace)
        m_backspaceOverSelection = hasSelectedText();
    if (enter)
        FExtColGrid->SetConfirmSelection(true);
    if (enter && !(e->modifiers() & Qt::ShiftModifier) && cellEditing()) {
        TExtColGrid& g = *FExtColGrid;
        const int row = g.Row();
        const int col = g.Col();
        g.HideInplaceEdit();
        cellEditConfirmed(row, col);
        return true;
    }
    return false;
}

void TCustomExtGridDropDown::cellEditConfirmed(int row, int col)
{
    TExtColGrid& g = *FExtColGrid;
    SetText(lookupCell(row));
    // In item mode the row's item, wherever a header sort put the row: the row counted from
    // the first data row named another item after a sort.
    FItemIndex = UseItems ? ItemOfRow(row) : row - g.FixedRows();
    FSelRow = row;
    if (col == LookupColumn && FDropDownForm->isVisible())
        DoHideDropDown(false);
}

void TCustomExtGridDropDown::keyBeforeBase(int key)
{
    if (key == Qt::Key_Escape || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_Up || key == Qt::Key_Down)
        FLookupEntry.clear();
}

void TCustomExtGridDropDown::charTyped(QChar ch)
{
    if (ch == QChar(8)) {
        // The edit has already taken the Backspace away from its text; the lookup's own
        // Backspace would take a second thing (the completion, then a typed letter as well).
        // The entry only follows what the edit removed.
        if (!m_backspaceOverSelection && LookupMethod != lmNone)
            FLookupEntry.chop(1);
    } else {
        LookupKey(ch);
    }
    if (AutoShowDropDown)
        ShowDropDown();
}

void TCustomExtGridDropDown::keyReleaseEvent(QKeyEvent* e) { TLookupDropDown::keyReleaseEvent(e); }

void TCustomExtGridDropDown::focusInEvent(QFocusEvent* e)
{
    TLookupDropDown::focusInEvent(e);
    // Coming back from the popup is no entering of the edit.
    if (FDropDownForm && FDropDownForm->isVisible())
        return;
    if (FExtColGrid->FilterActive() || FExtColGrid->FilterLevel > 0)
        changeFilters([this] { FExtColGrid->RemoveAllFilters(); });
    FLookupEntry.clear();
}

int TCustomExtGridDropDown::LookupKey(QChar ch)
{
    if (LookupMethod == lmNone)
        return -1;
    TExtColGrid& g = *FExtColGrid;
    if (ch == QChar(8)) {
        if (!hasSelectedText()) {
            FLookupEntry.chop(1);
            showTextSelectedFrom(FLookupEntry, int(FLookupEntry.size()));
        } else {
            QString t = QLineEdit::text();
            t.remove(selectionStart(), int(selectedText().size()));
            showTextSelectedFrom(t, int(t.size()));
        }
        return -1;
    }
    if (ch != QChar(9))
        FLookupEntry.append(ch);
    const QString e = FLookupEntry.trimmed();
    if (LookupMethod == lmNarrowDown) {
        if (!e.isEmpty()) {
            g.SetFixedRowAlways(true);
            changeFilters([&] { g.NarrowDown(e, LookupColumn); });
            if (FStyle == dsDropDown && g.RowCount() > g.FixedRows())
                showTextSelectedFrom(lookupCell(g.FixedRows()), int(FLookupEntry.size()));
        } else {
            changeFilters([&] { g.RemoveAllFilters(); });
        }
        return g.FixedRows() < g.RowCount() ? g.FixedRows() : -1;
    }
    QString found;
    int row = -1;
    if (LookupText(e, found, row)) {
        FItemIndex = UseItems ? row : row - g.FixedRows();
        showTextSelectedFrom(found,
                             FStyle == dsDropDown ? int(FLookupEntry.size()) : int(found.size()));
        return row;
    }
    if (FStyle == dsDropDown)
        return -1;
    if (ch != QChar(9) && LookupText(QString(ch), found, row)) {
        FItemIndex = UseItems ? row : row - g.FixedRows();
        showTextSelectedFrom(found, int(found.size()));
        FLookupEntry = QString(ch);
        return row;
    }
    FLookupEntry.clear();
    return -1;
}

void TCustomExtGridDropDown::ControlKeyDown(int& Key, TShiftState Shift)
{
    if (Key == VK_BACK) {
        // The character that follows edits the text through the lookup; the edit taking the
        // key as well would delete a second time.
        workmode = false;
        Key = 0;
    } else if (!(isMoveKey(Key) && !Shift.testFlag(ssAlt)) && qtKeyOfVk(Key)) {
        forwardKey(Key, Shift, false);
        Key = 0;
    }
    if (OnGridKeyDown)
        OnGridKeyDown(this, Key, Shift);
}

void TCustomExtGridDropDown::ControlKeyUp(int& Key, TShiftState Shift)
{
    if (isMoveKey(Key) && !Shift.testFlag(ssAlt))
        FLookupEntry.clear();
    else
        forwardKey(Key, Shift, true);
    if (OnGridKeyUp)
        OnGridKeyUp(this, Key, Shift);
}

void TCustomExtGridDropDown::ControlKeyPress(char16_t& Key)
{
    TExtColGrid& g = *FExtColGrid;
    const QChar ch(Key);
    if (ClearsLookupEntry(ch) || g.Options().testFlag(goEditing)) {
        FLookupEntry.clear();
    } else {
        int row = LookupKey(ch);
        // A found item is shown in its row, wherever a header sort put that row.
        if (row >= 0 && UseItems && LookupMethod == lmLookup)
            row = RowOfItem(row);
        if (row >= g.FixedRows() && row < g.RowCount()) {
            const QString shown = QLineEdit::text();
            const int selFrom = hasSelectedText() ? selectionStart() : int(shown.size());
            if (g.VisibleRowCount() + g.FixedRows() < g.RowCount())
                g.SetTopRow(row);
            g.MoveCurrentCell(g.FixedCols(), row, true, true);
            g.InvalidateGridRect({0, row, g.ColCount() - 1, row});
            // The row's choice writes the item's text; the typed part stays as it was shown.
            showTextSelectedFrom(shown, selFrom);
        } else if (ch != QChar(8)) {
            FLookupEntry.clear();
        }
        Key = 0;
    }
    if (OnGridKeyPress)
        OnGridKeyPress(this, Key);
}

}  // namespace zfw
