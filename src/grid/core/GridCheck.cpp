/*
 * Runs a checker supplied by the application over cells, and reads cell texts as strict numbers.
 * CheckCell strips the error tags from the stored text and passes the text through Correct and
 * then MarkError, as the checker's flags ask. It writes the result back through GridOps and
 * compares it with the stripped text. CheckCells wraps a range of such checks in StartCheck and
 * StopCheck, one GridOpsStep and a restore of the current cell; CheckCol, CheckRow and CheckGrid
 * only choose the range. CellToReal extracts a cell's numeric part, and ReadNumberPosition accepts
 * it only as a whole.
 */
#include "grid/core/GridCheck.h"

#include "grid/core/ExtUtil.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zfw {

namespace {

QString withoutErrorTags(const QString& text)
{
    // Both tags are removed wherever they appear and in any letter case, so "<E>x</e>" becomes
    // "x".
    QString s = text;
    s.remove(QStringLiteral("<e>"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("</e>"), Qt::CaseInsensitive);
    return s;
}

}  // namespace

GridChecker::GridChecker(GridOps& ops, const GridShape& shape, TExtStringGridCheck* checker,
                         GridCheckFocus focus)
    : m_ops(ops), m_shape(shape), m_checker(checker), m_focus(std::move(focus))
{
}

bool GridChecker::CheckCell(int Col, int Row)
{
    if (!m_checker)
        return true;
    const QString before = withoutErrorTags(m_ops.store().GetCellEx(Col, Row));
    if (m_checker->GotoCell && m_focus.moveTo)
        m_focus.moveTo(Col, Row);
    QString result = before;
    if (m_checker->UseCorrect)
        result = m_checker->Correct(Col, Row, result);
    // MarkError marks the corrected text: handing it the text from before the check and
    // keeping its answer threw the correction away.
    if (m_checker->UseMarkError)
        result = m_checker->MarkError(Col, Row, result);
    // The result is written even when nothing changed, so a cell that held error tags comes back
    // without them.
    m_ops.setText(Col, Row, result);
    // Tags added by MarkError make this false: "teh" marked as "<e>teh</e>" fails.
    return result == before;
}

bool GridChecker::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (!m_checker)
        return true;
    m_checker->StartCheck();
    const QPoint current = m_focus.current ? m_focus.current() : QPoint(-1, -1);
    bool passed = true;
    {
        GridOpsStep step(m_ops);
        for (int r = FromRow; r <= ToRow; ++r)
            for (int c = FromCol; c <= ToCol; ++c)
                passed = CheckCell(c, r) && passed;
    }
    m_checker->StopCheck();
    // Without a current callback the remembered cell is (-1, -1), and nothing is restored.
    if (m_checker->GotoCell && m_focus.moveTo && current.x() >= 0)
        m_focus.moveTo(current.x(), current.y());
    return passed;
}

bool GridChecker::CheckCol(bool DoFixed, int Col)
{
    const CellStore& s = m_ops.store();
    if (DoFixed)
        return CheckCells(Col, 0, Col, s.RowCount() - 1);
    return CheckCells(Col, s.FixedRows(), Col, s.RowCount() - m_shape.fixedFooters - 1);
}

bool GridChecker::CheckRow(bool DoFixed, int Row)
{
    const CellStore& s = m_ops.store();
    if (DoFixed)
        return CheckCells(0, Row, s.ColCount() - 1, Row);
    return CheckCells(s.FixedCols(), Row, s.ColCount() - m_shape.fixedRightCols - 1, Row);
}

bool GridChecker::CheckGrid(bool DoFixed)
{
    const CellStore& s = m_ops.store();
    if (DoFixed)
        return CheckCells(0, 0, s.ColCount() - 1, s.RowCount() - 1);
    return CheckCells(s.FixedCols(), s.FixedRows(), s.ColCount() - m_shape.fixedRightCols - 1,
                      s.RowCount() - m_shape.fixedFooters - 1);
}

int ReadNumberPosition(const QString& text, double& value)
{
    value = 0.0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    // Turns a 0-based index into a 1-based position, capped so that the + 1 cannot overflow int.
    auto failAt = [](qsizetype k) { return int(std::min<qsizetype>(k, INT_MAX - 1) + 1); };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    // A sign or point without a digit fails at the next character: "-" and "." give 2, and ""
    // gives 1.
    if (digits == 0)
        return failAt(i);
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        if (!digit(i))
            return failAt(i);
        while (digit(i))
            ++i;
    }
    // Trailing text fails where it starts: "12a" gives 3.
    if (i < n)
        return failAt(i);
    // The locale-free reader: the process locale may use another decimal separator.
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // Text that fits the pattern but lies beyond a double, such as "1e999", is reported at
    // position 1.
    if (!ok || !std::isfinite(v))
        return 1;
    value = v;
    return 0;
}

GridNumber CellToReal(const CellStore& store, int ACol, int ARow, const GridLocaleSettings& locale)
{
    const QString text = store.GetCellEx(ACol, ARow);
    // An empty cell is 0 without reaching the reader.
    if (text.isEmpty())
        return {};
    const QString number = ExtractNumberText(text, locale.thousandSeparator,
                                             locale.decimalSeparator);
    double value = 0.0;
    // The position counts within the extracted number part, not within the cell's full text.
    const int position = ReadNumberPosition(number, value);
    if (position != 0)
        return {false, 0.0,
                QStringLiteral("Error at position: %1 in Cell [%2, %3].")
                    .arg(position)
                    .arg(ACol)
                    .arg(ARow)};
    return {true, value, {}};
}

}  // namespace zfw
