#pragma once
// Showing a search text inside cell texts, and marking errors there: occurrences wrapped in
// the mini-HTML tags "hi" (highlight) or "e" (error mark), over one text, one cell, a column,
// a row or the whole grid, and the tags taken out again. Cells change through GridOps.

#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <QString>

namespace zfw {

inline constexpr char16_t kHighlightTag[] = u"hi";
inline constexpr char16_t kErrorTag[] = u"e";

// One text, as it is: the occurrences of Text tagged (case-sensitive with DoCase), tags in S
// left alone. When the occurrence is there and S holds a "<" or ">" outside its tags, S is
// first reduced to its text with those written as entities, so a tag cannot be cut.
QString HilightText(bool DoCase, const QString& S, const QString& Text);
QString MarkText(bool DoCase, const QString& S, const QString& Text);
// Every "hi" (or "e") tag of S removed, any case; "&lt;" and "&gt;" written back as characters.
QString UnHilightText(const QString& S);
QString UnMarkText(const QString& S);

// A cell's text as the range operations store it: every character that mini-HTML reads
// specially written as an entity, and the occurrences of search (found in the text as the user
// sees it, so a match never cuts an entity) wrapped in the tag.
QString TagCellText(const QString& text, const QString& search, const QString& tag, bool matchCase);
// The inverse of TagCellText: the tag removed (any case), then exactly one level of entities
// decoded. Decoding until no "&amp;" was left turned a literal "&amp;" into "&", so a highlight
// and its removal changed the cell; one level gives the text back.
QString UntagCellText(const QString& text, const QString& tag);

// The range operations. Columns are real columns; only base cells of merged areas are
// touched, and every one of the range is rewritten.
class GridHighlighter {
public:
    GridHighlighter(GridOps& ops, const GridShape& shape);

    void HilightInCell(bool DoCase, int Col, int Row, const QString& HiText);
    void MarkInCell(bool DoCase, int Col, int Row, const QString& HiText);
    // DoFixed: every row; else FixedRows .. RowCount - FixedFooters - 1.
    void HilightInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText);
    // DoFixed: columns 0 .. ColCount - 1; else FixedCols .. ColCount - FixedRightCols - 1.
    void HilightInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText);
    // Without DoFixed the hilight reaches the hidden columns' real indexes, the mark does not.
    void HilightInGrid(bool DoFixed, bool DoCase, const QString& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const QString& HiText);

    void UnHilightInCell(int Col, int Row);
    void UnMarkInCell(int Col, int Row);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnMarkInCol(bool DoFixed, int Col);
    // The columns of HilightInRow, extended by the number of hidden columns.
    void UnHilightInRow(bool DoFixed, int Row);
    void UnMarkInRow(bool DoFixed, int Row);
    // The cells of HilightInGrid, hidden columns included in both cases.
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInGrid(bool DoFixed);

private:
    TCellRange colRange(bool DoFixed, int Col) const;
    TCellRange rowRange(bool DoFixed, int Row, bool withHidden) const;
    TCellRange gridRange(bool DoFixed, bool withHidden) const;
    void tagRange(const TCellRange& range, const QString& search, const QString& tag,
                  bool matchCase);
    void untagRange(const TCellRange& range, const QString& tag);

    GridOps& m_ops;
    GridShape m_shape;
};

}  // namespace zfw
