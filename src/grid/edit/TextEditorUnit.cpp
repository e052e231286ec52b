// The text kinds: the framework grid shows the in-place text editor itself, so opening,
// committing and cancelling are that editor's own steps; the unit answers the kind's keys and
// characters.

#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

namespace zfw {

namespace {

class TextEditorUnit final : public IGridCellEditor {
public:
    TextEditorUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}
    bool usesTextEditor() const override { return true; }
    bool open(EditSession&, int, int, char16_t) override { return false; }
    bool commit(EditSession&) override { return false; }
    void cancel(EditSession&) override { m_grid.RestoreCellCache(); }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.EditorWantsTab();
        p.typesLineBreakOnEnter = holdsLines();
        return p;
    }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    // Free text may hold several lines; a number and a password are one line.
    bool holdsLines() const
    {
        switch (chars().typed) {
        case TypedCharRule::Integer:
        case TypedCharRule::PositiveInteger:
        case TypedCharRule::Float:
        case TypedCharRule::PositiveFloat: return false;
        default: return m_kind != TEditorType::edPassword;
        }
    }

    TExtStringGrid& m_grid;
    TEditorType m_kind;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeTextEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<TextEditorUnit>(grid, kind);
}

}  // namespace zfw
