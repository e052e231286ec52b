/*
 * Turns the attribute names of a file descriptor into real columns and keeps each table's cells,
 * per-cell read-only flags and per-row objects in flat vectors, cells stored row after row (index
 * = row × columnCount + column). A RuleFile resolves its copy of the descriptor through
 * builtRuleFormat, then builds one RuleTable per resolved table format, and each table starts in
 * its opening state through clear. The key test drives ruleCount, writtenRowCount and
 * rowsBelowRuleList. The row moves keep texts, read-only flags and row objects together while
 * column 0 keeps its numbers.
 */
#include "ruleedit/core/URuleTable.h"

#include "common/TextUtil.h"

namespace zfw {

namespace {

// Resolves one attribute of a table; false with *error naming it when no column has it.
bool resolveName(const RuleTableFormat& t, const QString& attribute, const char* role, int& out,
                 QString* error)
{
    out = t.columnOf(attribute);
    // columnOf never returns 0, so a result of 1 or more is the only success; error must point at
    // a string because it is written without a null test.
    if (out >= 1)
        return true;
    *error = QStringLiteral(
                 "table \"%1\": the %2 names the attribute \"%3\", which no column "
                 "has")
                 .arg(t.element, QLatin1String(role), attribute);
    return false;
}

}  // namespace

int RuleTableFormat::columnOf(QStringView attribute) const
{
    // The loop starts at 1, so column 0's empty attribute is never matched; the first column
    // holding the name wins, which resolveRuleFormat relies on to find names given twice.
    for (int c = 1; c < columns.size(); ++c)
        if (columns[c].attribute == attribute)
            return c;
    return -1;
}

int RuleTableFormat::col(QStringView attribute) const
{
    const int c = columnOf(attribute);
    // With assertions compiled out this returns -1, and cell(-1, row) then reads as an empty text.
    Q_ASSERT_X(c >= 1, "RuleTableFormat::col", "the descriptor has no such attribute");
    return c;
}

QString resolveRuleFormat(RuleFileFormat& format)
{
    if (format.tables.isEmpty())
        return QStringLiteral("the descriptor has no table");
    QString error;
    for (RuleTableFormat& t : format.tables) {
        // An empty element puts the rows directly under the root, which only a file of one table
        // can have.
        if (t.element.isEmpty() && format.tables.size() > 1)
            return QStringLiteral("rows directly under the root need a file of one table");
        if (t.columns.isEmpty() || t.columns[0].kind != RuleColumnKind::Number)
            return QStringLiteral("table \"%1\": column 0 must be the row number").arg(t.element);
        // A maxRowCount of 0 means a fixed count; for example rowCount 11 with maxRowCount 5 is
        // refused.
        if (t.rowCount < 1 || (t.maxRowCount != 0 && t.maxRowCount < t.rowCount))
            return QStringLiteral("table \"%1\": the row counts do not fit").arg(t.element);
        for (int c = 1; c < t.columns.size(); ++c) {
            if (t.columns[c].attribute.isEmpty())
                return QStringLiteral("table \"%1\": column %2 has no attribute")
                    .arg(t.element)
                    .arg(c);
            // If the attribute stands in both column 2 and column 4, columnOf returns 2 while
            // checking column 4, so the descriptor is refused.
            if (t.columnOf(t.columns[c].attribute) != c)
                return QStringLiteral("table \"%1\": the attribute \"%2\" is named twice")
                    .arg(t.element, t.columns[c].attribute);
        }
        // Every resolved index is reset before it is resolved, so resolving a descriptor a second
        // time gives the same result.
        t.keyColumn = -1;
        if (t.keyTest != RuleKeyTest::None
            && !resolveName(t, t.keyAttribute, "key", t.keyColumn, &error))
            return error;
        t.enableColumn = -1;
        if (!t.enableAttribute.isEmpty()
            && !resolveName(t, t.enableAttribute, "Enable column", t.enableColumn, &error))
            return error;
        for (RuleCheck& check : t.checks) {
            check.column = check.onlyWhenYesColumn = check.portColumn = -1;
            // Only a Row check may leave its attribute empty. Any other kind must name a column,
            // and an empty name never resolves because a column without an attribute was already
            // refused.
            if (check.kind != RuleCheckKind::Row || !check.attribute.isEmpty())
                if (!resolveName(t, check.attribute, "check", check.column, &error))
                    return error;
            if (!check.onlyWhenYesIn.isEmpty()
                && !resolveName(t, check.onlyWhenYesIn, "check's condition",
                                check.onlyWhenYesColumn, &error))
                return error;
            if (check.kind == RuleCheckKind::Connection
                && !resolveName(t, check.portAttribute, "port of a check", check.portColumn,
                                &error))
                return error;
            if (check.kind == RuleCheckKind::Row && !check.rowCheck)
                return QStringLiteral("table \"%1\": a row check without its function")
                    .arg(t.element);
            // The uses names are only tested for existence here; no resolved index is kept.
            for (const QString& used : check.uses) {
                int ignored = -1;
                if (!resolveName(t, used, "row check", ignored, &error))
                    return error;
            }
        }
    }
    return {};
}

RuleFileFormat builtRuleFormat(RuleFileFormat format)
{
    // The asserted error is the only use of the result, so the variable is unused once assertions
    // are compiled out.
    [[maybe_unused]] const QString error = resolveRuleFormat(format);
    Q_ASSERT_X(error.isEmpty(), "builtRuleFormat", qPrintable(error));
    return format;
}

RuleTable::RuleTable(RuleTableFormat format) : m_format(std::move(format)) { clear(); }

QString RuleTable::cell(int ACol, int ARow) const
{
    // A cell outside the table, header row and column 0 aside, reads as empty rather than indexing
    // past the vector.
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount())
        return {};
    return m_cells[std::size_t(index(ACol, ARow))];
}

void RuleTable::setCell(int ACol, int ARow, const QString& text)
{
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount())
        return;
    m_cells[std::size_t(index(ACol, ARow))] = text;
}

bool RuleTable::readOnly(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount())
        return false;
    return m_readOnly[std::size_t(index(ACol, ARow))];
}

void RuleTable::setReadOnly(int ACol, int ARow, bool value)
{
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount())
        return;
    m_readOnly[std::size_t(index(ACol, ARow))] = value;
}

void RuleTable::setRowReadOnly(int ARow, bool value)
{
    for (int c = 1; c < columnCount(); ++c)
        setReadOnly(c, ARow, value);
}

QVariant RuleTable::rowObject(int ARow) const
{
    if (ARow < 1 || ARow >= rowCount())
        return {};
    return m_objects[std::size_t(ARow)];
}

void RuleTable::setRowObject(int ARow, QVariant object)
{
    if (ARow >= 1 && ARow < rowCount())
        m_objects[std::size_t(ARow)] = std::move(object);
}

int RuleTable::setRowCount(int rows)
{
    if (!m_format.grows())
        return m_rowCount;
    // grows() guarantees maxRowCount > rowCount. With rowCount 11 and maxRowCount 21, asking for
    // 30 gives 21 and asking for 5 gives 11, which drops any grown rows.
    const int wanted = qBound(m_format.rowCount, rows, m_format.maxRowCount);
    const int old = m_rowCount;
    m_rowCount = wanted;
    // Rows are laid out one after another with a fixed column count, so resizing only adds or cuts
    // whole rows at the end and keeps every existing cell in place.
    m_cells.resize(std::size_t(m_rowCount) * std::size_t(qMax(0, columnCount())));
    m_readOnly.resize(m_cells.size(), false);
    m_objects.resize(std::size_t(m_rowCount));
    // Only the added rows are set up. With firstNumber 1, a new row 12 shows "12" in column 0, and
    // its data cells take the opening texts.
    for (int r = old; r < m_rowCount; ++r) {
        emptyRow(r);
        setCell(0, r, QString::number(r - 1 + m_format.firstNumber));
        for (int c = 1; c < columnCount(); ++c)
            setCell(c, r, m_format.columns[c].openingText);
    }
    return m_rowCount;
}

void RuleTable::clear()
{
    // Starting from the format's row count makes a grown table shrink back to its first size.
    m_rowCount = qMax(0, m_format.rowCount);
    m_cells.assign(std::size_t(m_rowCount) * std::size_t(qMax(0, columnCount())), QString());
    m_readOnly.assign(m_cells.size(), false);
    m_objects.assign(std::size_t(m_rowCount), QVariant());
    // Row 0, the header, keeps empty texts; only rows 1 onward get numbers and opening texts.
    for (int r = 1; r < rowCount(); ++r) {
        setCell(0, r, QString::number(r - 1 + m_format.firstNumber));
        for (int c = 1; c < columnCount(); ++c)
            setCell(c, r, m_format.columns[c].openingText);
    }
}

bool RuleTable::keyEnds(int ARow) const
{
    switch (m_format.keyTest) {
    case RuleKeyTest::Trimmed: return trimBlanks(cell(m_format.keyColumn, ARow)).isEmpty();
    case RuleKeyTest::AsItStands: return cell(m_format.keyColumn, ARow).isEmpty();
    case RuleKeyTest::None: break;
    }
    return false;
}

int RuleTable::writtenRowCount() const
{
    if (!m_format.writeThroughLastKey)
        return ruleCount();
    // The scan goes upward from the bottom. If the keys of rows 3 and 4 end the list but row 5
    // holds a key, the result is 5. Without any key test, keyEnds is always false, so every row
    // below the header is written.
    for (int r = rowCount() - 1; r >= 1; --r)
        if (!keyEnds(r))
            return r;
    return 0;
}

int RuleTable::ruleCount() const
{
    // The first ending key at row r leaves r - 1 rules; a blank key in row 4 gives 3.
    for (int r = 1; r < rowCount(); ++r)
        if (keyEnds(r))
            return r - 1;
    return qMax(0, rowCount() - 1);
}

bool RuleTable::isYes(int ACol, int ARow) const
{
    const QString raw = cell(ACol, ARow);
    switch (m_format.enableRule) {
    case RuleEnableRule::Exact: return raw == QLatin1String("Y");
    case RuleEnableRule::TrimmedY: return trimBlanks(raw) == QLatin1String("Y");
    case RuleEnableRule::TrimmedAnyCaseY: {
        const QString text = trimBlanks(raw);
        return text == QLatin1String("Y") || text == QLatin1String("y");
    }
    // Untrimmed text is compared, so " Y" is not read as yes.
    case RuleEnableRule::UpperCasedY: return raw == QLatin1String("Y") || raw == QLatin1String("y");
    }
    return false;
}

bool RuleTable::isEnabled(int ARow) const
{
    // A table without an Enable column treats every row as enabled.
    return m_format.enableColumn < 0 || isYes(m_format.enableColumn, ARow);
}

bool RuleTable::rowInUse(int ARow) const
{
    for (int c = 1; c < columnCount(); ++c) {
        const RuleColumn& column = m_format.columns[c];
        // Check-box and window-only columns are skipped, so a row holding only "Y" or "N" boxes
        // does not count as in use.
        if (column.kind == RuleColumnKind::CheckBox || !column.stored)
            continue;
        if (!trimBlanks(cell(c, ARow)).isEmpty())
            return true;
    }
    return false;
}

int RuleTable::rowsBelowRuleList() const
{
    int count = 0;
    // Only rows past the written ones are counted: exactly those that a save would drop.
    for (int r = writtenRowCount() + 1; r < rowCount(); ++r)
        if (rowInUse(r))
            ++count;
    return count;
}

void RuleTable::moveRowsUp(int from)
{
    if (from < 1 || from >= rowCount())
        return;
    const int last = rowCount() - 1;
    // Rows are copied top down, so each row is read before it is overwritten. Column 0 is not
    // moved, so the row numbers stay in place.
    for (int i = from; i < last; ++i) {
        for (int c = 1; c < columnCount(); ++c) {
            setCell(c, i, cell(c, i + 1));
            setReadOnly(c, i, readOnly(c, i + 1));
        }
        m_objects[std::size_t(i)] = m_objects[std::size_t(i) + 1];
    }
    emptyRow(last);
}

void RuleTable::moveRowsDown(int from)
{
    if (from < 1 || from >= rowCount())
        return;
    // Copying bottom up from the next-to-last row overwrites the last row, so its contents are
    // lost.
    for (int i = rowCount() - 2; i >= from; --i) {
        for (int c = 1; c < columnCount(); ++c) {
            setCell(c, i + 1, cell(c, i));
            setReadOnly(c, i + 1, readOnly(c, i));
        }
        m_objects[std::size_t(i) + 1] = m_objects[std::size_t(i)];
    }
    // The opened row gets empty cells, editable flags and no object; any Enable "Y" is set
    // afterwards by the caller.
    emptyRow(from);
}

void RuleTable::emptyRow(int ARow)
{
    if (ARow < 1 || ARow >= rowCount())
        return;
    for (int c = 1; c < columnCount(); ++c) {
        setCell(c, ARow, QString());
        setReadOnly(c, ARow, false);
    }
    m_objects[std::size_t(ARow)] = QVariant();
}

// The tables are built from the resolved copy held in format, not from the argument, so each table
// receives its resolved key and Enable columns.
RuleFile::RuleFile(const RuleFileFormat& s) : format(builtRuleFormat(s))
{
    tables.reserve(std::size_t(format.tables.size()));
    for (const RuleTableFormat& t : format.tables)
        tables.emplace_back(t);
}

void RuleFile::clear()
{
    for (RuleTable& t : tables)
        t.clear();
}

}  // namespace zfw
