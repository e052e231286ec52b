#pragma once
// The grid's clipboard formats over the clipboard interface: tab-separated text for any
// program, the top-left cell's rich text as "text/rtf", the grid's HTML as "text/html", and
// cell blocks (the binary cell stream) under the grid's own format. What goes in and comes out
// is built by the widget-free exchange; this class only moves it.

#include "grid/io/GridExchange.h"

#include <QString>

namespace zfw {

class IClipboard;

class GridClipboard {
public:
    GridClipboard(GridExchange& io, IClipboard& clipboard) : m_io(io), m_clipboard(clipboard) {}

    // The cell-block format: the binary cell stream of the copied rectangle.
    static QString cellsFormat() { return QStringLiteral("application/x-extstringgrid-cells"); }
    static QString rtfFormat() { return QStringLiteral("text/rtf"); }
    static QString htmlFormat() { return QStringLiteral("text/html"); }

    bool AllowRTFClipboard = false;

    // The rectangle (display columns) as text, with the cell block (AllowFmtClipboard) and the
    // top-left cell's rich text (AllowRTFClipboard, a text holding "{\") beside it, as one copy.
    // filter: the rows and columns of a disjunct selection (the text only).
    void CopyRectToClipboard(const TCellRange& Rect,
                             const GridExchange::TextRectFilter& filter = {});
    // The grid's HTML as "text/html" (plain UTF-8 HTML) and the same source as text. The
    // text flavour used to carry the Windows clipboard header; it is the HTML alone.
    void CopyToClipBoardAsHTML();
    // Pastes the clipboard at (DCol, ARow): a cell block when AllowFmtClipboard and the
    // clipboard holds one, else the rich text (AllowRTFClipboard, into an editable cell), else
    // the text. Answers the number of values; a damaged block answers 0 and *error names
    // "clipboard".
    int PasteClipboardAt(int DCol, int ARow, int& rows, int& columns,
                         GridIOResult* error = nullptr);

private:
    GridExchange& m_io;
    IClipboard& m_clipboard;
};

}  // namespace zfw
