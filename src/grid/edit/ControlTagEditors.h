#pragma once
// The two editors a grid opens over the CONTROL tags of a mini-HTML cell: a borderless line
// edit for EDIT, PASSWORD and MASK controls and a combo box for COMBO controls. Enter ends the
// edit, gives the grid the focus and goes on to the window's default button; Tab ends it and
// moves on (the next cell with AdvanceAuto, else the cell's next control); leaving the editor
// ends the edit too.

#include "grid/edit/EsgCombo.h"

#include <QLineEdit>

class QKeyEvent;

namespace zfw {

class TExtStringGrid;

class TControlEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TControlEdit(TExtStringGrid& grid);
    // The grid is going: no key or focus change reaches it any more.
    void detach() { m_grid = nullptr; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TExtStringGrid* m_grid;
};

class TControlCombo : public TEsgComboBox {
    Q_OBJECT
public:
    explicit TControlCombo(TExtStringGrid& grid);
    void detach() { m_grid = nullptr; }

protected:
    bool event(QEvent* e) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void Select() override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TExtStringGrid* m_grid;
};

// Tab in a control editor: the edit ends, then the grid moves on. Shared by both editors.
void controlEditorTab(TExtStringGrid& grid);
// Enter in a control editor: the edit ends, the grid takes the focus, and the key goes on to
// the window (its default button).
void controlEditorEnter(TExtStringGrid& grid, const QKeyEvent& enter);

}  // namespace zfw
