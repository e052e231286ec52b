#pragma once
// The header editors: a borderless edit box and a combo box laid over a fixed cell. They end
// their own edit when they lose the focus: the grid's validation may refuse the text, which
// keeps the editor open; an accepted text is stored in the fixed cell. Enter does not end it.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace zfw {

class TExtStringGrid;

// What both editors share: the cell they edit (real column) and the end of the edit.
class TransEditCore {
public:
    explicit TransEditCore(TExtStringGrid* grid) : FGrid(grid) {}
    int FCol = -1;  // real column
    int FRow = -1;
    TExtStringGrid* grid() const { return FGrid; }
    void gridDestroying() { FGrid = nullptr; }

protected:
    // `self` is hidden when the text is accepted (or without a grid); answers whether it is.
    bool stopEdit(QWidget* self, const QString& text);
    // The focus left for another widget of the application: the edit ends.
    bool endsOnFocusOut(QFocusEvent* e) const;
    // The text changed: the grid hears it with the fixed cell it edits and this editor's text.
    void noteTextChange(const QString& text);

private:
    QPointer<TExtStringGrid> FGrid;
};

class TGridTransEdit : public QLineEdit, public TransEditCore {
    Q_OBJECT
public:
    explicit TGridTransEdit(TExtStringGrid* grid);
    // True when the editor closed, false when the value was refused and it stays open.
    bool StopEdit();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class TGridTransCombo : public QComboBox, public TransEditCore {
    Q_OBJECT
public:
    explicit TGridTransCombo(TExtStringGrid* grid);
    bool StopEdit();
    // The text the edit started from: a list-style combo whose text is none of its items shows
    // nothing, and leaving it untouched must not empty the cell.
    QString FStartText;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString currentValue() const;
};

}  // namespace zfw
