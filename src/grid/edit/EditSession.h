#pragma once
// The running edit of a string grid as its editors see it: an editor opens, commits, is
// refused or cancelled through the session, and reads the cell and the text it started from.
// The grid keeps the session's state; nothing else writes it.

#include "grid/ExtGrid.h"
#include "grid/core/GridSettingsEnums.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace zfw {

class IGridCellEditor;
class TExtStringGrid;
struct EditorKeyPolicy;

// A cell of the edited row as it stood when the editor opened: its text and what a window's
// handler may change of its look and editing.
struct EditRowCell {
    QString text;
    bool readOnly = false;
    TColor brushColor = clNone;
    TColor fontColor = clNone;
    int fontStyle = 0;
    // The cell's own check box, three-state box or radio button (ctNone: none) and its state.
    TCellType boxKind = ctNone;
    bool boxChecked = false;
    TCheckBoxState boxState = cbUnchecked;
    friend bool operator==(const EditRowCell&, const EditRowCell&) = default;
};

// The state of the edit cycle. Columns as the grid's edit steps take them.
struct EditState {
    // An editor (text or special) is open for the current cell. Not the framework's
    // EditorMode, which covers the text editor only.
    bool EditMode = false;
    TEditorType EditControl = TEditorType::edNormal;
    // The special editor now shown; null for the text editor.
    QPointer<QWidget> EditCtrl;
    // An edit is running whose value still has to be validated.
    bool FEditing = false;
    bool FValidating = false;
    bool FSpecialEditor = false;
    // The special editor was opened by the show step: its commit reports the end of the edit.
    bool FEditActive = false;
    bool FEntered = false;
    // SelectCell has switched editing off for the current cell.
    bool FEditDisable = false;
    bool FEditChange = false;
    // While set, text changes of the editor raise no OnEditChange.
    bool FNoEditChange = false;
    bool FShowEditProcess = false;
    // Set by a refused commit so that the grid does not advance.
    bool FNoAutoAdvance = false;
    // The editor was opened by a left click in the cell, at FLButPos (viewport pixels).
    bool LButFlg = false;
    QPoint FLButPos;
    bool FBlockFocus = false;
    bool FBlockKill = false;
    bool FLastValidation = true;
    // Set while an advance moves the current cell: the cell-changing events stay silent.
    bool FDisableChange = false;
    // The cell's text when it was selected or its editor opened; Esc puts it back.
    QString FCellCache;
    // Every cell of the edited row (real columns) when the editor opened, and that row; Esc
    // puts back each one that changed while the editor was open. Row -1: none kept.
    std::vector<EditRowCell> FRowCache;
    int FRowCacheRow = -1;
    QString FEditText;
    // The value as the last validation left it.
    QString FNewCellText;
    // The character typed to open the editor; 0 for none.
    char16_t FStartEditChar = 0;
};

class EditSession {
public:
    explicit EditSession(TExtStringGrid& grid) : m_grid(grid) {}
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    // What an editor reads
    // An editor is open for the current cell.
    bool isOpen() const { return m_state.EditMode; }
    TEditorType kind() const { return m_state.EditControl; }
    // The current cell: display column, row.
    QPoint currentCell() const;
    // The cell's text from before the edit; Esc puts it back.
    const QString& originalText() const { return m_state.FCellCache; }
    // The value as the last commit left it (a validation handler may have corrected it).
    const QString& committedText() const { return m_state.FNewCellText; }
    // The open special editor's widget; null for the text editor or none.
    QWidget* editor() const { return m_state.EditCtrl; }
    // The unit of the open kind; null when the kind has none.
    IGridCellEditor* unit() const;
    // The keys the open kind keeps (Tab as the grid's settings say).
    EditorKeyPolicy keyPolicy() const;
    // Text changes are loads by the grid, not the user's: they raise no change event.
    bool changesQuiet() const { return m_state.FNoEditChange; }
    // The editor was opened by a click at clickPos() (viewport pixels).
    bool openedByClick() const { return m_state.LButFlg; }
    QPoint clickPos() const { return m_state.FLButPos; }

    // What an editor does
    // The editor is open over the current cell (widget: a special editor's widget, or null).
    void begin(QWidget* widget = nullptr);
    // The editor is closed; its value was stored or dropped.
    void end();
    // Validates `value` and stores it when accepted; false when refused (committedText() is
    // then the value to show again). Nothing to validate is an acceptance.
    bool commit(const QString& value);
    // A refused commit keeps the current cell: the grid does not advance on this key.
    void refuse() { m_state.FNoAutoAdvance = true; }
    // The key that follows may advance again.
    void allowAdvance() { m_state.FNoAutoAdvance = false; }
    bool advanceAllowed() const { return !m_state.FNoAutoAdvance; }
    // Esc: the open special editor shows the cell's text again (its commit then changes
    // nothing); with the text editor the current cell gets its text from before the edit back.
    // The other cells of the row that changed while the editor was open come back too.
    void cancel();
    // The row of the editor that opens (its cells, real columns) is kept for restoreRow.
    void keepRow(int ARow);
    // Esc: every cell of the kept row that changed while the editor was open (its text, its
    // read-only flag, its colours and font style, its check box's state) gets back what it held when the editor
    // opened; cells nothing changed are left alone. Nothing when the current row is not the
    // kept one or the columns changed meanwhile.
    void restoreRow();
    void forgetRow();
    // Writes `value` into the current cell while the edit is still open (no validation).
    void storeUnvalidated(const QString& value);
    // The value needs no more validation (its commit happened or is given up).
    void settle() { m_state.FEditing = false; }
    void setChangesQuiet(bool on) { m_state.FNoEditChange = on; }
    void clearClick() { m_state.LButFlg = false; }
    void clearStartChar() { m_state.FStartEditChar = 0; }

    // The grid's own steps read and write the state directly.
    EditState& state() { return m_state; }
    const EditState& state() const { return m_state; }

private:
    EditRowCell rowCell(int ACol, int ARow) const;

    TExtStringGrid& m_grid;
    EditState m_state;
};

}  // namespace zfw
