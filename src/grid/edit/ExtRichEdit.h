#pragma once
// The rich-text editor of rich-text cells, and the conversion between a cell's stored RTF and
// the content of a rich edit control.

#include <QPoint>
#include <QSizeF>
#include <QTextEdit>

namespace zfw {

class TExtStringGrid;

class TExtRichEdit : public QTextEdit {
    Q_OBJECT
public:
    TExtRichEdit(TExtStringGrid& grid, QWidget* parent);

    // The baseline offset of the selection: normal, subscript, superscript.
    void SelNormal();
    void SelSubscript();
    void SelSuperscript();
    bool IsSelNormal() const;
    bool IsSelSubscript() const;
    bool IsSelSuperscript() const;
    // While locked, loading the editor is no edit of the user's.
    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool isLocked() const { return m_locked; }
    // The room the content asks for (its laid-out width and height at the control's width):
    // what measuring a rich-text cell through the grid's hidden RichEdit reads. Laid out on
    // asking, as a hidden control lays out nothing by itself.
    int ReqWidth() const;
    int ReqHeight() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The document asks for h pixels: with SizeWhileTyping.Height the current row makes room.
    void requestHeight(int h);
    QSizeF contentSize() const;
    void setSelOffset(int valign);
    int selOffset() const;

    TExtStringGrid& m_grid;
    bool m_locked = false;
    // The selection (anchor, caret) last reported.
    QPoint m_selection{0, 0};
};

// Loads the cell (real column Col, Row) into the editor. A cell text that is no RTF is loaded
// as plain text with every character kept.
void CellToRich(const TExtStringGrid& grid, int Col, int Row, QTextEdit& Richeditor);
// The cell's storage form of the editor's content: RTF, also for an empty document.
QString RichToString(const QTextEdit& Richeditor);
// Cells [Col, Row] := the storage form of the editor's content.
void RichToCell(TExtStringGrid& grid, int Col, int Row, const QTextEdit& Richeditor);

}  // namespace zfw
