#include "grid/core/GridHighlight.h"

#include "markup/EsgHTMLE.h"

#include <QStringView>

#include <algorithm>
#include <functional>

namespace zfw {

namespace {

const QString kHi = QString::fromUtf16(kHighlightTag);
const QString kErr = QString::fromUtf16(kErrorTag);

}  // namespace

QString HilightText(bool DoCase, const QString& S, const QString& Text)
{
    return HighlightInHtml(S, Text, kHi, DoCase);
}

QString MarkText(bool DoCase, const QString& S, const QString& Text)
{
    return HighlightInHtml(S, Text, kErr, DoCase);
}

QString UnHilightText(const QString& S) { return UnHighlightInHtml(S, kHi); }

QString UnMarkText(const QString& S) { return UnHighlightInHtml(S, kErr); }

namespace {

// Whether HtmlEncodeEntities would change the text.
bool hasEntityCharacters(QStringView text)
{
    for (const QChar c : text)
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
            return true;
    return false;
}

// HtmlEncodeEntities of part (without the table), appended: no text made for each piece.
void appendEncoded(QString& out, QStringView part)
{
    for (const QChar c : part) {
        switch (c.unicode()) {
        case u'<': out += QLatin1StringView("&lt;"); break;
        case u'>': out += QLatin1StringView("&gt;"); break;
        case u'&': out += QLatin1StringView("&amp;"); break;
        case u'"': out += QLatin1StringView("&quot;"); break;
        default: out += c; break;
        }
    }
}

// The opening and closing tag, made once for a whole range.
struct TagPair {
    explicit TagPair(const QString& tag)
        : open(u'<' + tag + u'>'), close(QStringLiteral("</") + tag + u'>')
    {
    }
    QString open;
    QString close;
};

QString tagWith(const QString& text, const QString& search, const TagPair& tags, bool matchCase)
{
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Most cells hold neither the search text nor a character to encode: they come back as
    // they are, shared rather than rebuilt, so that a keystroke over a large grid costs a
    // search per cell.
    if ((search.isEmpty() || !text.contains(search, cs)) && !hasEntityCharacters(text))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 4);
    if (search.isEmpty()) {
        appendEncoded(out, text);
        return out;
    }
    // Searching the text itself rather than its encoded form: there a search for "t" found
    // the "t" of "&lt;" and split the entity. The case-blind search folds each character on
    // its own, so the match keeps the length of the search text.
    const QStringView view(text);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, cs);
        if (at < 0)
            break;
        appendEncoded(out, view.mid(from, at - from));
        out += tags.open;
        appendEncoded(out, view.mid(at, search.size()));
        out += tags.close;
        from = at + search.size();
        // Resuming one character past the match, as the engine's highlighting does: of two
        // touching occurrences only the first is tagged.
        if (from < text.size()) {
            appendEncoded(out, view.mid(from, 1));
            ++from;
        }
    }
    appendEncoded(out, view.mid(from));
    return out;
}

QString untagWith(const QString& text, const TagPair& tags)
{
    // Without a tag or an entity there is nothing to take out or decode.
    if (!text.contains(u'<') && !text.contains(u'&'))
        return text;
    QString s = text;
    s.remove(tags.open, Qt::CaseInsensitive);
    s.remove(tags.close, Qt::CaseInsensitive);
    return HtmlDecodeEntities(s, false);
}

}  // namespace

QString TagCellText(const QString& text, const QString& search, const QString& tag, bool matchCase)
{
    return tagWith(text, search, TagPair(tag), matchCase);
}

QString UntagCellText(const QString& text, const QString& tag)
{
    return untagWith(text, TagPair(tag));
}

GridHighlighter::GridHighlighter(GridOps& ops, const GridShape& shape) : m_ops(ops), m_shape(shape)
{
}

TCellRange GridHighlighter::colRange(bool DoFixed, int Col) const
{
    const CellStore& s = m_ops.store();
    if (DoFixed)
        return {Col, 0, Col, s.RowCount() - 1};
    return {Col, s.FixedRows(), Col, s.RowCount() - m_shape.fixedFooters - 1};
}

TCellRange GridHighlighter::rowRange(bool DoFixed, int Row, bool withHidden) const
{
    const CellStore& s = m_ops.store();
    const int hidden = withHidden ? s.NumHiddenColumns() : 0;
    if (DoFixed)
        return {0, Row, s.ColCount() - 1 + hidden, Row};
    return {s.FixedCols(), Row, s.ColCount() - m_shape.fixedRightCols - 1 + hidden, Row};
}

TCellRange GridHighlighter::gridRange(bool DoFixed, bool withHidden) const
{
    const CellStore& s = m_ops.store();
    const int hidden = withHidden ? s.NumHiddenColumns() : 0;
    if (DoFixed)
        return {0, 0, s.ColCount() - 1 + hidden, s.RowCount() - 1};
    return {s.FixedCols(), s.FixedRows(), s.ColCount() - m_shape.fixedRightCols - 1 + hidden,
            s.RowCount() - m_shape.fixedFooters - 1};
}

namespace {

// Every base cell of the range inside the store, rewritten by `change`, as one step. A cell
// whose text stays as it is stored is not written: rewriting it changed nothing but cost a
// notice and a repaint per cell.
void rewriteRange(GridOps& ops, const TCellRange& range,
                  const std::function<QString(const QString&)>& change)
{
    const CellStore& s = ops.store();
    const int right = std::min(range.Right, s.TotalColCount() - 1);
    const int bottom = std::min(range.Bottom, s.RowCount() - 1);
    GridOpsStep step(ops);
    for (int r = std::max(range.Top, 0); r <= bottom; ++r)
        for (int c = std::max(range.Left, 0); c <= right; ++c) {
            if (s.IsMergedNonBaseCell(c, r))
                continue;
            QString text = change(s.GetCellEx(c, r));
            if (text != s.GetGridCell(c, r))
                ops.setText(c, r, text);
        }
}

}  // namespace

void GridHighlighter::tagRange(const TCellRange& range, const QString& search, const QString& tag,
                               bool matchCase)
{
    const TagPair tags(tag);
    rewriteRange(m_ops, range,
                 [&](const QString& text) { return tagWith(text, search, tags, matchCase); });
}

void GridHighlighter::untagRange(const TCellRange& range, const QString& tag)
{
    const TagPair tags(tag);
    rewriteRange(m_ops, range, [&](const QString& text) { return untagWith(text, tags); });
}

void GridHighlighter::HilightInCell(bool DoCase, int Col, int Row, const QString& HiText)
{
    tagRange({Col, Row, Col, Row}, HiText, kHi, DoCase);
}

void GridHighlighter::MarkInCell(bool DoCase, int Col, int Row, const QString& HiText)
{
    tagRange({Col, Row, Col, Row}, HiText, kErr, DoCase);
}

void GridHighlighter::HilightInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText)
{
    tagRange(colRange(DoFixed, Col), HiText, kHi, DoCase);
}

void GridHighlighter::MarkInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText)
{
    tagRange(colRange(DoFixed, Col), HiText, kErr, DoCase);
}

void GridHighlighter::HilightInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText)
{
    tagRange(rowRange(DoFixed, Row, false), HiText, kHi, DoCase);
}

void GridHighlighter::MarkInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText)
{
    tagRange(rowRange(DoFixed, Row, false), HiText, kErr, DoCase);
}

void GridHighlighter::HilightInGrid(bool DoFixed, bool DoCase, const QString& HiText)
{
    tagRange(gridRange(DoFixed, !DoFixed), HiText, kHi, DoCase);
}

void GridHighlighter::MarkInGrid(bool DoFixed, bool DoCase, const QString& HiText)
{
    tagRange(gridRange(DoFixed, false), HiText, kErr, DoCase);
}

void GridHighlighter::UnHilightInCell(int Col, int Row) { untagRange({Col, Row, Col, Row}, kHi); }

void GridHighlighter::UnMarkInCell(int Col, int Row) { untagRange({Col, Row, Col, Row}, kErr); }

void GridHighlighter::UnHilightInCol(bool DoFixed, int Col)
{
    untagRange(colRange(DoFixed, Col), kHi);
}

void GridHighlighter::UnMarkInCol(bool DoFixed, int Col)
{
    untagRange(colRange(DoFixed, Col), kErr);
}

void GridHighlighter::UnHilightInRow(bool DoFixed, int Row)
{
    untagRange(rowRange(DoFixed, Row, true), kHi);
}

void GridHighlighter::UnMarkInRow(bool DoFixed, int Row)
{
    untagRange(rowRange(DoFixed, Row, true), kErr);
}

void GridHighlighter::UnHilightInGrid(bool DoFixed) { untagRange(gridRange(DoFixed, true), kHi); }

void GridHighlighter::UnMarkInGrid(bool DoFixed) { untagRange(gridRange(DoFixed, true), kErr); }

}  // namespace zfw
