// The data check-box kind shows no widget: the box is toggled where the user acts on it (Space, a
// click), by the grid's toggle, and that toggle is its own commit. Opening leaves nothing open,
// so a cell of such a kind without a box has no editor, as any kind without one.

#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

namespace zfw {

namespace {

class CheckBoxToggleUnit final : public IGridCellEditor {
public:
    explicit CheckBoxToggleUnit(TEditorType kind) : m_kind(kind) {}
    bool open(EditSession&, int, int, char16_t) override { return false; }
    bool commit(EditSession&) override { return false; }
    void cancel(EditSession&) override {}
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsLeftRight = false;
        p.commitsOnEnter = false;
        return p;
    }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    TEditorType m_kind;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeCheckBoxToggleUnit(TExtStringGrid&, TEditorType kind)
{
    return std::make_unique<CheckBoxToggleUnit>(kind);
}

}  // namespace zfw
