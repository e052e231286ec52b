#pragma once
// One editor kind of the string grid as a unit of its own, and the grid's registry of units by
// kind. A kind with no unit has no editor: the grid opens nothing for it. Adding a kind is a
// unit file and one line in registerBuiltInEditors.

#include "grid/core/GridSettingsEnums.h"
#include "grid/core/InplaceEditFilter.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QWidget;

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

// A header editor: a borderless edit or combo box laid over a fixed cell. It ends itself when
// it loses the focus, through the grid's validation.
class IFixedCellEditor {
public:
    virtual ~IFixedCellEditor() = default;
    // Places the widget over `bounds` (viewport), loads `text` (and `items` for a combo) for
    // the cell (ACol real, ARow), shows it and gives it the focus.
    virtual void open(int ACol, int ARow, const QRect& bounds, const QString& text,
                      const QStringList& items) = 0;
    // Validates and stores the text; true when the editor closed (or was not shown), false
    // when the value was refused and the editor stays open.
    virtual bool stopEdit() = 0;
    virtual bool isShown() const = 0;
    virtual QWidget* widget() = 0;
    // The grid is being torn down: a focus loss from now on stores nothing.
    virtual void gridDestroying() = 0;
};

using FixedCellEditorFactory = std::unique_ptr<IFixedCellEditor> (*)(TExtStringGrid& grid,
                                                                     TGridFixedCellEditor kind);

// What the editor of one CONTROL tag of a mini-HTML cell opens on.
struct ControlEditRequest {
    QString Type;  // the tag's TYPE, upper case
    QString ID;
    QString Value;
    QString Prop;    // the edit mask of a MASK control
    int MaxLen = 0;  // 0: no limit
    QRect Box;       // the control's box as the cell lays it out, viewport pixels
    // COMBO: the items, typing allowed, and the rows the list shows.
    QStringList Items;
    bool Editable = true;
    int DropCount = 8;
    int DCol = -1;  // the cell: display column, real column, display row
    int RealCol = -1;
    int ARow = -1;
};

// An editor of the CONTROL tags of one TYPE. The grid keeps the tag and the cell; the unit
// only shows, reads and hides its widget.
class IGridControlEditor {
public:
    virtual ~IGridControlEditor() = default;
    // Shows the editor over the box with the value and gives it the focus. False, with
    // nothing shown, when the unit cannot take the request without losing characters of the
    // value (a mask it refuses, a value the mask would cut).
    virtual bool open(const ControlEditRequest& request) = 0;
    // The value as typed so far.
    virtual QString value() const = 0;
    // The item chosen in a list; -1 for none or a unit without a list.
    virtual int itemIndex() const { return -1; }
    // Hides the editor; the grid has read its value before.
    virtual void close() = 0;
    // Moves the open editor over the control's box (viewport pixels) where the cell now is.
    virtual void place(const QRect& box) = 0;
    virtual QWidget* widget() const = 0;
};

using GridControlEditorFactory = std::unique_ptr<IGridControlEditor> (*)(TExtStringGrid& grid);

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
    // Header editors by kind, made on first use like the cell editors.
    void registerFixedEditor(TGridFixedCellEditor kind, FixedCellEditorFactory make);
    IFixedCellEditor* fixedEditor(TGridFixedCellEditor kind, TExtStringGrid& grid);
    // The header editor units made so far (none shown or made: empty).
    std::vector<IFixedCellEditor*> fixedEditors() const;

    // The editors of CONTROL tags by TYPE (upper case); a later registration of a type
    // replaces an earlier one. A type without a unit opens no editor.
    void registerControlEditor(const QString& type, GridControlEditorFactory make);
    // The type's unit for `grid`, made on first use; null for a type without one.
    IGridControlEditor* controlEditor(const QString& type, TExtStringGrid& grid);

private:
    struct ControlKind {
        QString type;
        GridControlEditorFactory make = nullptr;
        std::unique_ptr<IGridControlEditor> unit;
    };
    std::vector<ControlKind> m_controlKinds;
    static constexpr std::size_t kKinds = std::size(kEditCharRules);
    std::array<GridCellEditorFactory, kKinds> m_factories{};
    std::array<std::unique_ptr<IGridCellEditor>, kKinds> m_units;
    static constexpr std::size_t kFixedKinds = 3;
    std::array<FixedCellEditorFactory, kFixedKinds> m_fixedFactories{};
    std::array<std::unique_ptr<IFixedCellEditor>, kFixedKinds> m_fixedUnits;
};

// The units built so far: the text, combo, check-box, rich-text, spin, date, button-edit,
// drop-down and editor-link kinds, the header editors (a transparent edit and a transparent
// combo), and the EDIT, PASSWORD, MASK and COMBO control tags.
void registerBuiltInEditors(GridEditorRegistry& registry);

}  // namespace zfw
