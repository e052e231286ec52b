// Database tables and queries of .mdb files, read-only through mdbtools.

#include "grid/io/office/OfficeExchange.h"

#include <QFile>

#include <algorithm>

#include <mdbsql.h>

namespace zfw {

namespace {

GridIOResult failOn(const QString& file, const QString& why)
{
    return GridIOResult::fail(QStringLiteral("%1: %2").arg(file, why));
}

// Access databases name their engine in the first page's header.
bool looksLikeAccessFile(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 4096)
        return false;
    const QByteArray head = f.read(32);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

}  // namespace

QString OfficeExchange::tableQuery(const QString& Table)
{
    // The table's name used to be appended to the query as it was: a name with a blank broke
    // the query and a name holding SQL ran it. It is quoted as an identifier now, and a name
    // the brackets cannot enclose is refused.
    if (Table.isEmpty() || Table.contains(u']') || Table.contains(QChar(0)))
        return {};
    return QStringLiteral("SELECT * FROM [%1]").arg(Table);
}

GridIOResult OfficeExchange::LoadFromMDBTable(const QString& Filename, const QString& Table)
{
    const QString query = tableQuery(Table);
    if (query.isEmpty())
        return failOn(Filename, QStringLiteral("table name \"%1\" cannot be quoted").arg(Table));
    return LoadFromMDBSQL(Filename, query);
}

GridIOResult OfficeExchange::LoadFromMDBSQL(const QString& Filename, const QString& SQL)
{
    if (!looksLikeAccessFile(Filename))
        return failOn(Filename, QStringLiteral("not an Access database"));
    MdbSQL* sql = mdb_sql_init();
    if (!sql)
        return failOn(Filename, QStringLiteral("the database reader could not start"));
    struct Exit {
        MdbSQL* sql;
        ~Exit() { mdb_sql_exit(sql); }
    } exit{sql};
    QByteArray path = QFile::encodeName(Filename);
    if (!mdb_sql_open(sql, path.data()))
        return failOn(Filename, QStringLiteral("the database cannot be opened"));
    const QByteArray query = SQL.toUtf8();
    mdb_sql_run_query(sql, query.constData());
    if (mdb_sql_has_error(sql))
        return failOn(Filename, QString::fromUtf8(mdb_sql_last_error(sql)));
    if (!sql->cur_table || !sql->columns || !sql->bound_values)
        return failOn(Filename, QStringLiteral("the query gave no table"));
    QStringList names;
    for (int i = 0; i < int(sql->num_columns); ++i) {
        const auto* col = static_cast<MdbSQLColumn*>(g_ptr_array_index(sql->columns, i));
        names << QString::fromUtf8(col && col->name ? col->name : "");
    }
    return loadQueryResult(Filename, names, [sql](QStringList& values) {
        // The reader does not know the record count in advance: the grid grows as records
        // come.
        if (!mdb_sql_fetch_row(sql, sql->cur_table))
            return false;
        values.clear();
        for (int i = 0; i < int(sql->num_columns) && i < int(sql->bound_values->len); ++i) {
            const auto* v = static_cast<const char*>(g_ptr_array_index(sql->bound_values, i));
            values << (v && *v ? QString::fromUtf8(v) : QString());
        }
        return true;
    });
}

GridIOResult OfficeExchange::loadQueryResult(const QString& Filename, const QStringList& fields,
                                             const RecordSource& next)
{
    const int count = int(fields.size());
    const int fixedCols = store().FixedCols();
    const int fixedRows = store().FixedRows();
    const auto tooMany = [&] {
        return failOn(Filename, QStringLiteral("more than %1 cells").arg(m_settings.MaxCells));
    };
    if (!withinLimit(qint64(count) + fixedCols + store().NumHiddenColumns(),
                     std::max(fixedRows + 1, store().RowCount())))
        return tooMany();
    m_ops.beginStep();
    m_ops.setColCount(count + fixedCols);
    if (fixedRows > 0)
        for (int i = 0; i < count; ++i)
            loadText(fixedCols + i, fixedRows - 1, fields[i]);
    int row = fixedRows;
    GridIOResult result;
    QStringList values;
    while (next(values)) {
        if (row >= store().RowCount()) {
            if (!withinLimit(qint64(count) + fixedCols + store().NumHiddenColumns(), row + 1)) {
                result = tooMany();
                break;
            }
            m_ops.setRowCount(row + 1);
        }
        for (int i = 0; i < count && i < int(values.size()); ++i)
            loadText(fixedCols + i, row, values[i]);
        ++row;
    }
    // The grid ends at the last record, as it does when the database tells the count in
    // advance: the grid's own rows below it used to stay, shown as records of the result.
    // Without any record one empty row stays below the field names.
    if (result.ok()) {
        const int read = row - fixedRows;
        if (store().RowCount() > fixedRows + std::max(1, read))
            m_ops.setRowCount(fixedRows + std::max(1, read));
        if (read == 0 && fixedRows < store().RowCount())
            for (int i = 0; i < count; ++i)
                loadText(fixedCols + i, fixedRows, QString());
    }
    m_ops.endStep();
    cellsChanged();
    return result;
}

}  // namespace zfw
