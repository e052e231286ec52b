// The combo kinds: the grid's one combo editor, opened, committed and cancelled through the
// grid's combo steps (which a derived grid may replace).

#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

namespace zfw {

namespace {

class ComboEditorUnit final : public IGridCellEditor {
public:
    ComboEditorUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}
    bool open(EditSession&, int DCol, int ARow, char16_t startChar) override
    {
        return m_grid.ShowComboEditor(m_kind, DCol, ARow, startChar);
    }
    bool commit(EditSession&) override { return m_grid.HideComboEditor(); }
    void cancel(EditSession&) override { m_grid.CancelComboEditor(); }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.EditorWantsTab();
        // Up and Down move through the items.
        p.keepsUpDown = true;
        return p;
    }
    bool hasButton() const override { return true; }
    bool hasDropDown() const override { return true; }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    TExtStringGrid& m_grid;
    TEditorType m_kind;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeComboEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<ComboEditorUnit>(grid, kind);
}

}  // namespace zfw
