#pragma once
// The framework grid's text editor.

#include "grid/edit/GridEditField.h"

class QKeyEvent;

namespace zfw {

class TStringGrid;

// The grid's text editor: a child of the viewport, placed over the current cell. Its keys
// are split like the grid's: the grid's key hooks see navigation keys and every character
// first, and may consume them.
class TInplaceEdit : public TGridEditField {
    Q_OBJECT
public:
    explicit TInplaceEdit(TStringGrid* grid);
    TStringGrid* Grid() const { return m_grid; }
    // Loads the current cell: text, limit.
    virtual void UpdateContents();
    // Re-places the editor after the grid set its geometry.
    virtual void BoundsChanged() {}

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    TStringGrid* m_grid;
};

}  // namespace zfw
