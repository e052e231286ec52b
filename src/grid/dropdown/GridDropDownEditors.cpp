/*
 * Serves the grid's editors for edGridDropDown and edExtGridDropDown as one templated unit, so the
 * two kinds differ only in the control type they make. The registry calls makeUnit for either
 * kind. controlOf finds the grid's editor of a kind, makes its control if there is none yet, and
 * returns it with its concrete type. GridDropDown, ExtGridDropDown and ExtGridDropDownGrid sit on
 * top of controlOf.
 */
#include "grid/dropdown/GridDropDownEditors.h"

#include "grid/ExtGrid.h"
#include "grid/edit/GridCellEditor.h"

namespace zfw {

namespace {

// One unit for both kinds: the control differs, the loading is the same. The item whose
// lookup text the cell holds is the one chosen; a text of no item is shown as it is.
template <class C>
class LookupListUnit final : public GridDropDownUnit {
public:
    LookupListUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{})
    {
    }

    TGridDropDownOf<C>* made() { return static_cast<TGridDropDownOf<C>*>(control()); }

protected:
    CellColours cellColours() const override { return CellColours::BeforeProps; }
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        return new TGridDropDownOf<C>(parent, *this);
    }
    // The index is cleared first so the cell's text is shown as it stands. An exact match in the
    // lookup column then selects the item. For example, a cell holding "Bolt" picks the item whose
    // lookup text is "Bolt", while "bol" leaves ItemIndex at -1 with "bol" shown.
    void load(int, int, const QString& fill) override
    {
        auto* c = made();
        c->SetItemIndex(-1);
        c->SetText(fill);
        c->SetEditorEnabled(true);
        if (const int i = c->GetItemIndex(fill); i >= 0)
            c->SetItemIndex(i);
    }
};

using MultiColumnUnit = LookupListUnit<TExtMultiColumnDropDown>;
using GridListUnit = LookupListUnit<TCustomExtGridDropDown>;

std::unique_ptr<IGridCellEditor> makeUnit(TExtStringGrid& grid, TEditorType kind)
{
    switch (kind) {
    case TEditorType::edGridDropDown: return std::make_unique<MultiColumnUnit>(grid, kind);
    case TEditorType::edExtGridDropDown: return std::make_unique<GridListUnit>(grid, kind);
    default: return nullptr;
    }
}

template <class Unit>
auto controlOf(TExtStringGrid& grid, TEditorType kind) -> decltype(std::declval<Unit&>().made())
{
    // The cast fails when the kind is not registered or is registered with some other editor, and
    // every accessor below then returns null.
    auto* unit = dynamic_cast<Unit*>(grid.cellEditor(kind));
    if (!unit)
        return nullptr;
    unit->ensureControl();
    return unit->made();
}

}  // namespace

void registerGridDropDownEditors(GridEditorRegistry& registry)
{
    registry.registerEditor(TEditorType::edGridDropDown, makeUnit);
    registry.registerEditor(TEditorType::edExtGridDropDown, makeUnit);
}

TGridGridDropDown* GridDropDown(TExtStringGrid& grid)
{
    return controlOf<MultiColumnUnit>(grid, TEditorType::edGridDropDown);
}

TGridExtGridDropDown* ExtGridDropDown(TExtStringGrid& grid)
{
    return controlOf<GridListUnit>(grid, TEditorType::edExtGridDropDown);
}

TExtStringGrid* ExtGridDropDownGrid(TExtStringGrid& grid)
{
    TGridExtGridDropDown* c = ExtGridDropDown(grid);
    return c ? c->GetGrid() : nullptr;
}

}  // namespace zfw
