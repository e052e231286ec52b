/*
 * Holds the option objects the grid owns (sort, filter, filter drop-down, cell node, grouping,
 * floating footer and search panel) and reports their changes through optional callbacks, each
 * called only when set. Some setters call back only on a real change, others on every call.
 * TFilter owns its conditions through unique_ptr, so an item pointer it hands out lives until that
 * item is deleted or the list is reassigned. Free functions read a row's kind and node data from
 * the cell graphic in column 0. TFloatingFooter derives a FloatingFooterLayout from visibility,
 * style and height and hands it to OnLayout.
 */
#include "grid/settings/GridDataSettings.h"

#include "grid/core/GridSort.h"

#include <algorithm>

namespace zfw {

// Calls OnInvalidate on every call, even when the value is unchanged.
void TSortSettings::SetShow(bool Value)
{
    FShow = Value;
    if (OnInvalidate)
        OnInvalidate(this);
}

// Returns an empty string on success and the error text otherwise. With two fixed rows, rows 0 and
// 1 are taken and row 2 is refused; without OnFixedRows any value is stored.
QString TSortSettings::SetRow(int Value)
{
    // Any value used to be taken: a normal row named here took header clicks as sort clicks.
    if (OnFixedRows && Value >= OnFixedRows(this))
        return QString::fromLatin1(kSortRowTooLarge);
    FRow = Value;
    return {};
}

// Shared by the four header colour setters: an equal value returns without calling OnHeaderChange.
void TSortSettings::setHeader(TColor& field, TColor Value)
{
    if (field == Value)
        return;
    field = Value;
    if (OnHeaderChange)
        OnHeaderChange(this);
}

void TSortSettings::SetHeaderColor(TColor Value) { setHeader(FHeaderColor, Value); }
void TSortSettings::SetHeaderColorTo(TColor Value) { setHeader(FHeaderColorTo, Value); }
void TSortSettings::SetHeaderMirrorColor(TColor Value) { setHeader(FHeaderMirrorColor, Value); }
void TSortSettings::SetHeaderMirrorColorTo(TColor Value) { setHeader(FHeaderMirrorColorTo, Value); }

// Any direction other than ascending becomes ascending.
void TSortSettings::ToggleDirection()
{
    Direction = Direction == sdAscending ? sdDescending : sdAscending;
}

void TSortSettings::Remove()
{
    // Column is cleared before OnRemove runs, so the handler already sees no sort column.
    Column = -1;
    if (OnRemove)
        OnRemove(this);
}

void TSortSettings::Assign(const TSortSettings& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

void TFilterData::Assign(const TFilterData& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

TFilterData* TFilter::Items(int Index)
{
    // Null for any index outside 0 to Count() - 1, e.g. -1 or Count().
    return Index >= 0 && Index < Count() ? m_items[size_t(Index)].get() : nullptr;
}

const TFilterData* TFilter::Items(int Index) const
{
    return Index >= 0 && Index < Count() ? m_items[size_t(Index)].get() : nullptr;
}

bool TFilter::SetItem(int Index, const TFilterData& Value)
{
    TFilterData* item = Items(Index);
    if (!item)
        return false;
    // Copies into the existing item, so pointers held to it stay valid; out of range returns
    // false.
    item->Assign(Value);
    return true;
}

TFilterData* TFilter::Add()
{
    m_items.push_back(std::make_unique<TFilterData>());
    TFilterData* item = m_items.back().get();
    // The first condition has nothing to join to and gets foNONE; each later one is joined with
    // foAND.
    item->Operation = m_items.size() == 1 ? TFilterOperation::foNONE : TFilterOperation::foAND;
    return item;
}

TFilterData* TFilter::Insert(int Index)
{
    // The conditions are joined left to right, so their order is their meaning: the old
    // collection appended whatever index it was given, which changed the result of a filter
    // that a condition was inserted into. The item goes where it was asked for.
    const int at = std::clamp(Index, 0, Count());
    auto it = m_items.insert(m_items.begin() + at, std::make_unique<TFilterData>());
    return it->get();
}

bool TFilter::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return false;
    // The item is destroyed here, so pointers obtained for it earlier must not be used afterwards.
    m_items.erase(m_items.begin() + Index);
    return true;
}

TFilterData* TFilter::GetColFilter(int Col)
{
    // Returns the first condition on the column; otherwise appends one through Add, which also
    // sets its Operation.
    for (const auto& item : m_items)
        if (item->Column == Col)
            return item.get();
    TFilterData* item = Add();
    item->Column = Col;
    return item;
}

bool TFilter::HasFilter(int Col) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [Col](const auto& item) { return item->Column == Col; });
}

void TFilter::RemoveColumnFilter(int Col)
{
    // Removes every condition on the column; OnRepaintHeader is called even when none matched.
    std::erase_if(m_items, [Col](const auto& item) { return item->Column == Col; });
    if (OnRepaintHeader)
        OnRepaintHeader(this, Col);
}

void TFilter::Assign(const TFilter& Source)
{
    if (&Source == this)
        return;
    // Builds new items rather than reusing old ones, so pointers into the previous list are no
    // longer valid.
    m_items.clear();
    for (const auto& src : Source.m_items) {
        m_items.push_back(std::make_unique<TFilterData>());
        m_items.back()->Assign(*src);
    }
}

void TFilterDropDown::changed()
{
    if (OnChange)
        OnChange(this);
}

void TFilterDropDown::SetGlyph(const QImage& Value)
{
    FGlyph = Value;
    changed();
}

void TFilterDropDown::SetGlyphActive(const QImage& Value)
{
    FGlyphActive = Value;
    changed();
}

void TFilterDropDown::Assign(const TFilterDropDown& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
    // Calls OnChange after the copy, unlike the other Assign methods here.
    changed();
}

void TCellNode::changed()
{
    if (OnChange)
        OnChange(this);
}

void TCellNode::SetNodeType(TNodeType Value)
{
    // This and the following node setters call OnChange only when the value really changes.
    if (FNodeType == Value)
        return;
    FNodeType = Value;
    changed();
}

void TCellNode::SetNodeIndent(int Value)
{
    if (FNodeIndent == Value)
        return;
    FNodeIndent = Value;
    changed();
}

void TCellNode::SetShowTree(bool Value)
{
    if (FShowTree == Value)
        return;
    FShowTree = Value;
    changed();
}

void TCellNode::SetShowTreeFull(bool Value)
{
    if (FShowTreeFull == Value)
        return;
    FShowTreeFull = Value;
    changed();
}

void TCellNode::SetTreeColor(TColor Value)
{
    if (FTreeColor == Value)
        return;
    FTreeColor = Value;
    changed();
}

void TCellNode::Assign(const TCellNode& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

namespace {

const CellGraphicState* column0Graphic(const CellGraphicHost& host, int ARow, TCellType kind)
{
    // Checks the row range and that at least one column exists before GetCellGraphic; a graphic of
    // another type counts as none.
    if (ARow < 0 || ARow >= host.rowCount() || host.totalColCount() < 1)
        return nullptr;
    const CellGraphicState* g = GetCellGraphic(host, 0, ARow);
    return g && g->CellType == kind ? g : nullptr;
}

}  // namespace

bool IsNode(const CellGraphicHost& host, int ARow)
{
    return column0Graphic(host, ARow, ctNode) != nullptr;
}

bool IsSummary(const CellGraphicHost& host, int ARow)
{
    return column0Graphic(host, ARow, ctSummary) != nullptr;
}

bool GetNodeState(const CellGraphicHost& host, int ARow)
{
    const CellGraphicState* g = column0Graphic(host, ARow, ctNode);
    return g && g->CellBoolean;
}

int GetNodeSpan(const CellGraphicHost& host, int ARow)
{
    const CellGraphicState* g = column0Graphic(host, ARow, ctNode);
    // -1 when the row is not a node; GetSubNodeCount gives 0 and GetNodeState false in that case.
    return g ? g->CellIndex : -1;
}

int GetSubNodeCount(const CellGraphicHost& host, int ARow)
{
    const CellGraphicState* g = column0Graphic(host, ARow, ctNode);
    return g ? g->CellErrFrom : 0;
}

void TGrouping::Assign(const TGrouping& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

void TFloatingFooter::panelChanged()
{
    if (OnPanelChange)
        OnPanelChange(this);
}

// Hands OnLayout a freshly computed layout, while panelChanged passes only the footer.
void TFloatingFooter::layoutChanged()
{
    if (OnLayout)
        OnLayout(this, layout());
}

void TFloatingFooter::SetBorderColor(TColor Value)
{
    // An equal border colour returns early; SetColor, SetColumn and SetCustomTemplate notify on
    // every call.
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    panelChanged();
}

void TFloatingFooter::SetColor(TColor Value)
{
    FColor = Value;
    panelChanged();
}

void TFloatingFooter::SetColumn(int Value)
{
    FColumn = Value;
    panelChanged();
}

void TFloatingFooter::SetCustomTemplate(const QString& Value)
{
    FCustomTemplate = Value;
    panelChanged();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
    // The old writer left the fixed-footer count alone: a visible footer switched away from
    // the last-row style kept counting the grid's last row as a footer that nothing painted
    // as one. The layout follows the style in every writer.
    FFooterStyle = Value;
    layoutChanged();
}

void TFloatingFooter::SetVisible(bool Value)
{
    FVisible = Value;
    layoutChanged();
}

void TFloatingFooter::SetHeight(int Value)
{
    FHeight = Value;
    // The height is always stored, but the layout is recomputed only for a positive height.
    if (Value > 0)
        layoutChanged();
}

FloatingFooterLayout TFloatingFooter::layout() const
{
    FloatingFooterLayout l;
    const bool lastRow = FVisible && FFooterStyle == TFooterStyle::fsFixedLastRow;
    // A height not set yet must not give the panel a negative height.
    l.panelHeight = FVisible ? std::max(0, FHeight - 1) : 0;
    l.fixedFooters = lastRow ? 1 : 0;
    l.hideLastRow = lastRow;
    return l;
}

void TFloatingFooter::Assign(const TFloatingFooter& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
    // SetVisible after the field copy makes the copied state produce a layout notification.
    SetVisible(Source.FVisible);
}

void TSearchPanel::SetColorTo(TColor Value)
{
    FColorTo = Value;
    // Calls OnInvalidate on every call, changed or not.
    if (OnInvalidate)
        OnInvalidate(this);
}

}  // namespace zfw
