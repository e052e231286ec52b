#pragma once
// One editor kind of the string grid as a unit of its own, and the grid's registry of units by
// kind. A kind with no unit has no editor: the grid opens nothing for it. Adding a kind is a
// unit file and one line in registerBuiltInEditors.

#include "grid/core/InplaceEditFilter.h"

#include <array>
#include <memory>

namespace zfw {

class EditSession;
class TExtStringGrid;

// The keys an open editor keeps for itself; the others end the edit and go to the grid.
struct EditorKeyPolicy {
    bool keepsTab = false;
    // Left and Right move the caret (a cursor walk at the text's ends is the grid's).
    bool keepsLeftRight = true;
    bool keepsUpDown = false;
    // Enter commits the value before the grid moves on.
    bool commitsOnEnter = true;
    // Where the grid asks Enter to type a line break (LineFeedOnEnter), the kind takes one;
    // otherwise Enter commits there too.
    bool typesLineBreakOnEnter = false;
};

class IGridCellEditor {
public:
    virtual ~IGridCellEditor() = default;
    // The grid's in-place text editor serves the kind: the framework grid shows it, and open,
    // commit and cancel are the text editor's own steps.
    virtual bool usesTextEditor() const { return false; }
    // Makes or reuses the widget, loads display cell (DCol, ARow) into it and shows it there;
    // startChar is the typed character that opened it (0: none). False: nothing opened.
    virtual bool open(EditSession& session, int DCol, int ARow, char16_t startChar) = 0;
    // Stores the value in the cell the editor opened on and hides it; false when none was open.
    virtual bool commit(EditSession& session) = 0;
    // Esc: the editor shows the cell's text again, and the commit that follows changes nothing.
    virtual void cancel(EditSession& session) = 0;
    virtual EditorKeyPolicy keyPolicy(const EditSession& session) const = 0;
    // The cell shows a button (drop-down or ellipsis) beside the editor.
    virtual bool hasButton() const { return false; }
    // That button drops a list down: the grid may show it on every such cell, not only on
    // the edited one. Spin buttons and an ellipsis button are no drop-down.
    virtual bool hasDropDown() const { return false; }
    // The characters the kind accepts when typed or pasted.
    virtual const EditCharRule& chars() const = 0;
};

// Makes the unit of `kind` for `grid` (the same unit may serve several kinds).
using GridCellEditorFactory = std::unique_ptr<IGridCellEditor> (*)(TExtStringGrid& grid,
                                                                   TEditorType kind);

class GridEditorRegistry {
public:
    // Replaces an earlier registration of the kind; a unit already made is dropped.
    void registerEditor(TEditorType kind, GridCellEditorFactory make);
    bool isRegistered(TEditorType kind) const;
    // The kind's unit for `grid`, made on first use and reused after; null for a kind without
    // a unit, or a value outside the kinds.
    IGridCellEditor* editor(TEditorType kind, TExtStringGrid& grid);
    // The kind's unit drops a list down from its cell; false for a kind without a unit.
    bool hasDropDown(TEditorType kind, TExtStringGrid& grid);

private:
    static constexpr std::size_t kKinds = std::size(kEditCharRules);
    std::array<GridCellEditorFactory, kKinds> m_factories{};
    std::array<std::unique_ptr<IGridCellEditor>, kKinds> m_units;
};

// The units built so far: the text, combo, check-box, rich-text, spin, date, button-edit,
// drop-down and editor-link kinds.
void registerBuiltInEditors(GridEditorRegistry& registry);

}  // namespace zfw
