// The edCustom kind: the application's editor link set as the grid's EditLink opens, commits
// and cancels the edit (EditLink.h). Without a link the kind opens nothing.

#include "grid/ExtGrid.h"
#include "grid/edit/EditLink.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

namespace zfw {

namespace {

class EditLinkUnit final : public IGridCellEditor {
public:
    EditLinkUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}

    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        TEditLink* link = m_grid.EditLink;
        if (!link)
            return false;
        session.begin();
        m_open = link;
        if (!link->openOn(m_grid, DCol, ARow, startChar)) {
            m_open = nullptr;
            return false;
        }
        session.begin(link->GetEditControl());
        return true;
    }
    bool commit(EditSession& session) override
    {
        session.end();
        TEditLink* link = m_open;
        m_open = nullptr;
        // With the drop-down buttons always on show, the cell's editor kind is asked again as
        // their painting asks it: the answer is the kind whose edit is now ending.
        if (link && m_grid.ControlLook.DropDownAlwaysVisible()) {
            const QPoint cell = link->EditCell();
            m_grid.GetAlwaysVisibleEditorType(cell.x(), cell.y(), session.state().EditControl);
        }
        return link && link->commitEdit();
    }
    void cancel(EditSession& session) override
    {
        if (m_open)
            m_open->SetEditorValue(session.originalText());
    }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        if (const TEditLink* link = m_open ? m_open.data() : m_grid.EditLink.data()) {
            p.keepsTab = link->WantTabs;
            p.keepsLeftRight = link->WantKeyLeftRight;
            p.keepsUpDown = link->WantKeyUpDown;
            p.commitsOnEnter = !link->WantKeyReturn;
        }
        return p;
    }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    TExtStringGrid& m_grid;
    TEditorType m_kind;
    // The link whose edit is open; a link freed meanwhile has nothing left to commit.
    QPointer<TEditLink> m_open;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeEditLinkUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<EditLinkUnit>(grid, kind);
}

}  // namespace zfw
