// The string grid's small readers and writers of its private state.

#include "grid/ControlList.h"
#include "grid/ExtGridWindow.h"
#include "grid/ExtGrid_p.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/Clipboard.h"

namespace zfw {

auto TExtStringGrid::editBtn() const -> TGridEditBtn* { return d->m_editBtn; }

auto TExtStringGrid::unitEditBtn() const -> TGridUnitEditBtn* { return d->m_unitEditBtn; }

auto TExtStringGrid::isLoaded() const -> bool { return d->m_loaded; }

auto TExtStringGrid::oldCol() const -> int { return d->m_oldCol; }

auto TExtStringGrid::oldRow() const -> int { return d->m_oldRow; }

auto TExtStringGrid::oldCellText() const -> const QString& { return d->m_oldCellText; }

auto TExtStringGrid::oldWideCellText() const -> const QString& { return d->m_oldWideCellText; }

auto TExtStringGrid::oldModified() const -> bool { return d->m_oldModified; }

auto TExtStringGrid::filterValues() const -> const QStringList& { return d->m_filterValues; }

auto TExtStringGrid::setFilterValues(const QStringList& Values) -> void
{
    d->m_filterValues = Values;
}

auto TExtStringGrid::IntegralHeight() const -> bool { return d->m_integralHeight; }

auto TExtStringGrid::SetIntegralHeight(bool Value) -> void
{
    d->m_integralHeight = Value;
    // The bounds again, so that a grid switched on shows whole rows at once.
    SetBounds(x(), y(), width(), height());
}

auto TExtStringGrid::ScrollBarAlways() const -> TScrollBarAlways { return d->m_scrollBarAlways; }

// Only one listener is held, so registering a second one replaces the first.
auto TExtStringGrid::RegisterSelListener(ITExtStringGridSelect* AListener) -> void
{
    d->m_selListener = AListener;
}

// The argument is not compared with the held listener: whichever listener is registered is
// cleared.
auto TExtStringGrid::UnRegisterSelListener(ITExtStringGridSelect*) -> void
{
    d->m_selListener = nullptr;
}

auto TExtStringGrid::selListener() const -> ITExtStringGridSelect* { return d->m_selListener; }

// True only when m_sizingFixed equals Qt::Vertical; any other value gives false.
auto TExtStringGrid::sizingFixedRow() const -> bool { return d->m_sizingFixed == Qt::Vertical; }

auto TExtStringGrid::useEnabledRows() const -> bool { return d->m_useEnabledRows; }

// Dereferences the held pointer without a check, so the session must exist before this is called.
auto TExtStringGrid::editSession() const -> EditSession& { return *d->m_session; }

// Same rule as editSession(): the registry pointer must be set before any call.
auto TExtStringGrid::editorRegistry() const -> GridEditorRegistry& { return *d->m_editors; }

// Falls back to the system clipboard whenever no clipboard has been set.
auto TExtStringGrid::clipboard() const -> IClipboard&
{
    return d->m_clipboard ? *d->m_clipboard : systemClipboard();
}

// Passing nullptr makes clipboard() return the system clipboard again.
auto TExtStringGrid::setClipboard(IClipboard* clipboard) -> void { d->m_clipboard = clipboard; }

// Stores the index as given, with no range check against the combo's items.
auto TExtStringGrid::SetComboSelection(int idx) -> void { d->FComboIdx = idx; }

auto TExtStringGrid::Look() const -> TGridLook { return d->m_look; }

auto TExtStringGrid::componentStyle() const -> TVKTStyle { return d->m_style; }

auto TExtStringGrid::BackGround() const -> const TBackGround& { return d->m_backGround; }

auto TExtStringGrid::FVAlign() const -> int { return d->m_fvAlign; }

auto TExtStringGrid::rowSizingLine() const -> std::optional<int> { return d->m_rowSizingLine; }

void TExtStringGrid::placeControls()
{
    // With zero cell controls nothing is placed, so grids without controls skip the update
    // entirely.
    if (d->m_numCellControls > 0)
        CellControlsUpdate(false);
}

}  // namespace zfw
