#pragma once
// The string grid's button editors: the in-place edit with an ellipsis button and the
// value-with-unit edit. The numeric and float kinds of both take typed and pasted characters
// by the rules of the grid's numeric and float text kinds.

#include "controls/ESGEdit.h"

namespace zfw {

class TExtStringGrid;

// The grid's in-place edit with an ellipsis button. Made with the grid, hidden and disabled;
// the editing code shows it over a cell.
class TGridEditBtn : public TEsgEditBtn {
    Q_OBJECT
public:
    explicit TGridEditBtn(TExtStringGrid* Grid);
    TExtStringGrid* grid() const { return FGrid; }
    // A press of the button stores the text it gives and ends the edit.
    bool StopEditAfterClick = false;

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool CharMessage(QChar ch) override;
    void DoPaste() override;

private:
    TExtStringGrid* FGrid;
    // Ctrl was held when the key went down: its character is a command, not text.
    bool FCtrlDown = false;
};

// The grid's in-place value-with-unit edit; a unit chosen from its menu reaches the grid's
// DoUnitChanged.
class TGridUnitEditBtn : public TEsgUnitEditBtn {
    Q_OBJECT
public:
    explicit TGridUnitEditBtn(TExtStringGrid* Grid);
    TExtStringGrid* grid() const { return FGrid; }

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool CharMessage(QChar ch) override;
    void DoPaste() override;

private:
    TExtStringGrid* FGrid;
    // Ctrl was held when the key went down: its character is a command, not text.
    bool FCtrlDown = false;
};

}  // namespace zfw
