// Column items and their collection: defaults, the effects of writing a setting, copying
// between items, and how the collection keeps the grid's column count and headers in step.

#include "grid/ColumnGrid.h"
#include "grid/paint/CellBorders.h"

#include <QMenu>

#include <algorithm>
#include <numeric>

namespace zfw {

// TGridColumnItem

TGridColumnItem::TGridColumnItem(TGridColumnCollection* Collection) : FCollection(Collection)
{
    // Fonts and colour start from the grid's, so a new column looks like the rest of the grid
    // until it is set otherwise; an item without a grid keeps its member defaults.
    if (TExtColumnGrid* g = Grid()) {
        FFont = g->font();
        FHeaderFont = g->font();
        FPrintFont = g->font();
        FColor = g->Color();
    }
}

TGridColumnItem::~TGridColumnItem() = default;

TExtColumnGrid* TGridColumnItem::Grid() const
{
    // An item without a collection has no grid, and every grid-backed accessor below then falls
    // back to an empty or default value.
    return FCollection ? FCollection->GetOwner() : nullptr;
}

// The position is found by a linear search on each call, so it follows moves in the collection; it
// is -1 when there is no collection or the item is not in it.
int TGridColumnItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

QString TGridColumnItem::GetDisplayName() const
{
    const int i = Index();
    // For example, the item at index 2 named Qty shows "Col 2: Qty", and an unnamed one shows
    // "Column 2".
    if (!FName.isEmpty())
        return QStringLiteral("Col %1: %2").arg(i).arg(FName);
    return QStringLiteral("Column %1").arg(i);
}

int TGridColumnItem::Width() const
{
    const TExtColumnGrid* g = Grid();
    const int i = Index();
    if (!g || i < 0)
        return 0;
    // The width is read from the grid's store, not from FWidth; FWidth only serves an item that
    // has no column to ask.
    return g->store().AllColWidths(i);
}

void TGridColumnItem::SetWidth(int Value)
{
    // The value is cached first, so an item without a grid still keeps the width it was given.
    FWidth = Value;
    TExtColumnGrid* g = Grid();
    const int i = Index();
    if (g && i >= 0)
        g->SetAllColWidths(i, Value);
}

void TGridColumnItem::SetHeader(const QString& Value)
{
    FColumnHeader = Value;
    TExtColumnGrid* g = Grid();
    if (!g)
        return;
    // Row 0 is written only when the grid has a fixed row and colMoving() is false; notify() then
    // runs the collection's update.
    if (g->FixedRows() > 0 && !g->colMoving()) {
        g->SetCellEx(Index(), 0, Value);
        notify();
    }
    // The grid's header list is rebuilt from every item in collection order, so it stays in step
    // even when only this header changed.
    QStringList headers;
    const TGridColumnCollection& items = g->Columns();
    headers.reserve(items.Count());
    for (int i = 0; i < items.Count(); ++i)
        headers << items[i]->Header();
    g->SetColumnHeaders(headers);
}

void TGridColumnItem::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    // repaint() only invalidates the grid; the setters that call notify() also go through the
    // collection's Update, which may change the column count and rebuild headers.
    repaint();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value)
{
    FHeaderAlignment = Value;
    repaint();
}

void TGridColumnItem::SetColor(TColor Value)
{
    FColor = Value;
    notify();
}

void TGridColumnItem::SetFont(const QFont& Value)
{
    FFont = Value;
    notify();
}

void TGridColumnItem::SetHeaderFont(const QFont& Value)
{
    FHeaderFont = Value;
    repaint();
}

void TGridColumnItem::SetEditor(TEditorType Value)
{
    // Writing the same editor does nothing, and a repaint happens only when the check-box editor
    // is set or left, since only that change is repainted here.
    if (Value == FEditorType)
        return;
    const TEditorType old = FEditorType;
    FEditorType = Value;
    if (old == TEditorType::edDataCheckBox || Value == TEditorType::edDataCheckBox)
        repaint();
}

void TGridColumnItem::SetFixed(bool Value)
{
    FFixed = Value;
    notify();
}

void TGridColumnItem::SetPassword(bool Value)
{
    FPassword = Value;
    notify();
}

void TGridColumnItem::SetShowBands(bool Value)
{
    FShowBands = Value;
    notify();
}

void TGridColumnItem::SetBorders(TCellBorders Value)
{
    FBorders = Value;
    notify();
}

void TGridColumnItem::SetBorderPen(TCellBorderPen Value)
{
    FBorderPen = Value;
    notify();
}

void TGridColumnItem::SetFloatFormat(const QString& Value)
{
    FFloatFormat = Value;
    repaint();
}

void TGridColumnItem::SetFilter(const QStringList& Value)
{
    FFilter = Value;
    repaint();
}

QString TGridColumnItem::GetRows(int ARow) const
{
    const TExtColumnGrid* g = Grid();
    // The row accessors pass the item's current Index as the column; without a grid they give an
    // empty string, a default cell value or nullopt.
    return g ? g->GetCellEx(Index(), ARow) : QString();
}

void TGridColumnItem::SetRows(int ARow, const QString& Value)
{
    if (TExtColumnGrid* g = Grid())
        g->SetCellEx(Index(), ARow, Value);
}

TExtStringGrid::CellInt TGridColumnItem::GetInts(int ARow) const
{
    const TExtColumnGrid* g = Grid();
    return g ? g->GetInts(Index(), ARow) : TExtStringGrid::CellInt{};
}

void TGridColumnItem::SetInts(int ARow, int Value)
{
    if (TExtColumnGrid* g = Grid())
        g->SetInts(Index(), ARow, Value);
}

TExtStringGrid::CellFloat TGridColumnItem::GetFloats(int ARow) const
{
    const TExtColumnGrid* g = Grid();
    return g ? g->GetFloats(Index(), ARow) : TExtStringGrid::CellFloat{};
}

bool TGridColumnItem::SetFloats(int ARow, double Value)
{
    TExtColumnGrid* g = Grid();
    // Without a grid this answers false and writes nothing.
    return g && g->SetFloats(Index(), ARow, Value);
}

std::optional<double> TGridColumnItem::GetDates(int ARow) const
{
    const TExtColumnGrid* g = Grid();
    return g ? g->Dates(Index(), ARow) : std::nullopt;
}

void TGridColumnItem::SetDates(int ARow, double Value)
{
    if (TExtColumnGrid* g = Grid())
        g->SetDates(Index(), ARow, Value);
}

std::optional<double> TGridColumnItem::GetTimes(int ARow) const
{
    const TExtColumnGrid* g = Grid();
    return g ? g->Times(Index(), ARow) : std::nullopt;
}

void TGridColumnItem::SetTimes(int ARow, double Value)
{
    if (TExtColumnGrid* g = Grid())
        g->SetTimes(Index(), ARow, Value);
}

void TGridColumnItem::notify()
{
    if (FCollection)
        FCollection->Update(this);
}

void TGridColumnItem::repaint()
{
    if (TExtColumnGrid* g = Grid())
        g->Invalidate();
}

void TGridColumnItem::copyFrom(const TGridColumnItem& s, bool visualsOnly)
{
    FAlignment = s.FAlignment;
    FHeaderAlignment = s.FHeaderAlignment;
    FBorderPen = s.FBorderPen;
    FBorders = s.FBorders;
    FCheckFalse = s.FCheckFalse;
    FCheckTrue = s.FCheckTrue;
    FEditLength = s.FEditLength;
    FEditLink = s.FEditLink;
    FEditMask = s.FEditMask;
    FEditorType = s.FEditorType;
    FFixed = s.FFixed;
    FPassword = s.FPassword;
    FPrintBorderPen = s.FPrintBorderPen;
    FPrintBorders = s.FPrintBorders;
    FPrintColor = s.FPrintColor;
    FPrintFont = s.FPrintFont;
    FReadOnly = s.FReadOnly;
    FSortStyle = s.FSortStyle;
    FSortPrefix = s.FSortPrefix;
    FSortSuffix = s.FSortSuffix;
    FSpinMax = s.FSpinMax;
    FSpinMin = s.FSpinMin;
    FSpinStep = s.FSpinStep;
    FColumnPopup = s.FColumnPopup;
    FShowBands = s.FShowBands;
    FMinSize = s.FMinSize;
    FMaxSize = s.FMaxSize;
    FAutoMinSize = s.FAutoMinSize;
    FAutoMaxSize = s.FAutoMaxSize;
    FFilter = s.FFilter;
    FFilterCaseSensitive = s.FFilterCaseSensitive;
    FDefIdx = s.FDefIdx;
    FFloatFormat = s.FFloatFormat;
    // The spare item (no collection) has no column to ask: its cached width is the one.
    FWidth = s.FCollection ? s.Width() : s.FWidth;
    // With visualsOnly, the copy takes the source's settings but not its identity: colour and font
    // come from this item's grid (or keep their values without one), while combo items, header
    // font, header, name and tag stay this item's own.
    if (visualsOnly) {
        if (const TExtColumnGrid* g = Grid()) {
            FColor = g->Color();
            FFont = g->font();
        }
        return;
    }
    FColor = s.FColor;
    FFont = s.FFont;
    FComboItems = s.FComboItems;
    FDropDownCount = s.FDropDownCount;
    FHeaderFont = s.FHeaderFont;
    FColumnHeader = s.FColumnHeader;
    FName = s.FName;
    FTag = s.FTag;
}

void TGridColumnItem::Assign(const TGridColumnItem& Source)
{
    // Assigning an item to itself is skipped.
    if (&Source != this)
        copyFrom(Source, false);
}

void TGridColumnItem::AssignVisuals(const TGridColumnItem& Source)
{
    if (&Source != this)
        copyFrom(Source, true);
}

// TGridColumnCollection

TGridColumnCollection::TGridColumnCollection(TExtColumnGrid* Owner) : FOwner(Owner) {}

TGridColumnItem* TGridColumnCollection::GetItem(int Index) const
{
    // An index out of range gives null, so SetItem ignores it.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return m_items[std::size_t(Index)].get();
}

void TGridColumnCollection::SetItem(int Index, const TGridColumnItem& Value)
{
    if (TGridColumnItem* item = GetItem(Index))
        item->Assign(Value);
}

int TGridColumnCollection::IndexOf(const TGridColumnItem* Item) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == Item)
            return int(i);
    return -1;
}

std::unique_ptr<TGridColumnItem> TGridColumnCollection::NewItem()
{
    return std::make_unique<TGridColumnItem>(this);
}

TGridColumnItem* TGridColumnCollection::Add()
{
    m_items.push_back(NewItem());
    TGridColumnItem* item = m_items.back().get();
    // A new last column takes the previous last column's visual settings, and the first column
    // keeps the grid defaults; Update does nothing while updates are held.
    if (Count() > 1)
        item->AssignVisuals(*m_items[m_items.size() - 2]);
    Update(nullptr);
    return item;
}

TGridColumnItem* TGridColumnCollection::Insert(int Index)
{
    // The index is clamped: on 4 items Insert(-3) puts the item first and Insert(9) appends it.
    // Unlike Add, the new item copies no neighbour's settings.
    Index = std::clamp(Index, 0, Count());
    auto at = m_items.insert(m_items.begin() + Index, NewItem());
    TGridColumnItem* item = at->get();
    Update(nullptr);
    return item;
}

void TGridColumnCollection::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    m_items.erase(m_items.begin() + Index);
    Update(nullptr);
}

void TGridColumnCollection::Move(int FromIndex, int ToIndex)
{
    // Out-of-range or equal indexes are ignored. Erasing before inserting means ToIndex counts in
    // the shortened list: moving 0 to 2 in [A,B,C,D] gives [B,C,A,D].
    if (FromIndex < 0 || FromIndex >= Count() || ToIndex < 0 || ToIndex >= Count()
        || FromIndex == ToIndex)
        return;
    auto item = std::move(m_items[std::size_t(FromIndex)]);
    m_items.erase(m_items.begin() + FromIndex);
    m_items.insert(m_items.begin() + ToIndex, std::move(item));
    Update(nullptr);
}

void TGridColumnCollection::Clear()
{
    m_items.clear();
    Update(nullptr);
}

void TGridColumnCollection::EndUpdate()
{
    // An EndUpdate without a matching hold does nothing; only the call that brings the count back
    // to zero runs the update.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        Update(nullptr);
}

void TGridColumnCollection::Update(TGridColumnItem*)
{
    // The item argument is not used: every change resyncs the whole grid.
    if (m_updateCount > 0 || FNoRecursiveUpdate || !FOwner)
        return;
    // The target column count leaves out hidden columns; with 8 items, 2 hidden and 1 fixed
    // column, n is 6. A count not above FixedCols, such as 1 here, leaves the grid's count as it
    // is.
    const int n = Count() - FOwner->store().NumHiddenColumns();
    if (n != FOwner->ColCount() && n > FOwner->FixedCols())
        FOwner->SetColCount(n);
    FOwner->RebuildColumnHeaders();
    FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization()
{
    if (FOwner) {
        // SyncColumnItems runs with FNoRecursiveUpdate set, so Update calls made during it return
        // at once; the earlier value is restored so nested calls keep theirs.
        const bool keep = FNoRecursiveUpdate;
        FNoRecursiveUpdate = true;
        FOwner->SyncColumnItems();
        FNoRecursiveUpdate = keep;
    }
    // Each item records its current position as the order that ResetOrganization later restores.
    for (int i = 0; i < Count(); ++i)
        m_items[std::size_t(i)]->FDefIdx = i;
}

void TGridColumnCollection::ResetOrganization()
{
    if (!FOwner)
        return;
    // The passes below move column i to DefIdx until nothing moves. With DefIdx values that
    // are not a permutation of the item indexes (a repeated or out-of-range value) they never
    // end, or reach outside the columns; the old loop hung or crashed on such items. The
    // order is only restored from a consistent set of DefIdx values, otherwise left alone.
    const int n = Count();
    std::vector<bool> seen(std::size_t(n), false);
    // With n = 3 and DefIdx values {0, 2, 2}, the second 2 is already marked seen and the order is
    // left alone.
    for (const auto& item : m_items) {
        const int d = item->FDefIdx;
        if (d < 0 || d >= n || seen[std::size_t(d)])
            return;
        seen[std::size_t(d)] = true;
    }
    // A hidden column has no display position of its own: moving by display positions named
    // one column twice, nothing moved, the pass still counted as a move and the passes never
    // ended. The hidden columns are shown for the passes and hidden again wherever their
    // items end up.
    std::vector<const TGridColumnItem*> hidden;
    for (int i = 0; i < n; ++i)
        if (FOwner->IsHiddenColumn(i))
            hidden.push_back(m_items[std::size_t(i)].get());
    if (!hidden.empty())
        FOwner->UnHideColumnsAll();
    // A trace: items A, B, C with DefIdx 2, 0, 1. In pass one, B moves from 1 to 0, giving B, A,
    // C, and then C moves from 2 to 1, giving B, C, A. Pass two finds every DefIdx at or above its
    // index and stops.
    bool moved = true;
    while (moved) {
        moved = false;
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            const TGridColumnItem* item = m_items[std::size_t(i)].get();
            const int d = item->FDefIdx;
            if (d >= i)
                continue;
            FOwner->MoveColumn(FOwner->DisplColIndex(i), FOwner->DisplColIndex(d));
            // A move the grid refused would repeat forever: stop rather than spin.
            if (IndexOf(item) != d) {
                moved = false;
                break;
            }
            moved = true;
        }
    }
    // Each formerly hidden column is hidden again at the index its item holds after the
    // reordering.
    for (const TGridColumnItem* item : hidden)
        FOwner->HideColumn(IndexOf(item));
}

}  // namespace zfw
