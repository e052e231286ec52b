/*
 * Checks a rule file table by table and turns the first fault it finds into a message.
 * Controllo_dati walks each table's rows from 1, stops at a row whose key ends the table unless
 * the format walks on, skips disabled rows, and runs the format's checks in order. The first
 * failure returns a RuleFault, and the file-wide checks run only when every row has passed.
 * Connection checks share one table of IP and port pairs for the whole walk, which Check_IP_Port
 * fills. ruleFaultMessage builds the text from the fault's form and its pieces.
 */
#include "ruleedit/core/URuleConnections.h"
#include "ruleedit/core/URuleTable.h"

#include "common/TextUtil.h"
#include "common/UComon.h"
#include "common/UComonValidators.h"

namespace zfw {

namespace {

bool hexInRange(const QString& raw, qint64 min, qint64 max)
{
    const QString text = trimBlanks(raw);
    // Fifteen hex digits at most, so the value always fits in a qint64 and cannot turn negative.
    if (text.isEmpty() || text.size() > 15)
        return false;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 16);
    // toLongLong takes a "0x" prefix and a sign; the cell holds digits only.
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    // For example, "1F" reads as 31 and passes for min 0 and max 255.
    return ok && v >= min && v <= max;
}

bool passes(const RuleTable& table, int row, const RuleCheck& check,
            std::vector<TIPPort>& connections, int connectionLimit)
{
    const QString text = table.cell(check.column, row);
    switch (check.kind) {
    case RuleCheckKind::IntRange: {
        const qint64 v = strToIntDef(text, -1);
        return v >= check.min && v <= check.max;
    }
    case RuleCheckKind::NotBlank: return !trimBlanks(text).isEmpty();
    case RuleCheckKind::IpAddress: {
        quint8 a = 0, b = 0, c = 0, d = 0;
        // The check passes only when IP_Str_To_Bytes returns false.
        return !IP_Str_To_Bytes(text, a, b, c, d);
    }
    case RuleCheckKind::Connection: {
        // With no connection slots there is no limit to keep, so every row passes.
        if (connectionLimit <= 0)
            return true;
        quint8 a = 0, b = 0, c = 0, d = 0;
        IP_Str_To_Bytes(text, a, b, c, d);
        const int port = strToIntDef(table.cell(check.portColumn, row), -1);
        // The slots are shared by every row of every table in one walk, so the limit counts
        // distinct pairs across the file. With a limit of 2, rows A:80, B:80, A:80 and C:80 take
        // slots 0 and 1, match slot 0, then fail on C:80.
        return Check_IP_Port(connections, a, b, c, d, port) != -1;
    }
    case RuleCheckKind::OneOf: return check.items.contains(text);
    case RuleCheckKind::HexRange: return hexInRange(text, check.min, check.max);
    case RuleCheckKind::Row: return true;  // run by the walk, which takes its fault
    }
    return false;
}

// The bound shown after the text is always the check's max, and only when boundFollows is set.
RuleFault faultOf(const RuleCheck& check, int table, int row)
{
    RuleFault f;
    f.table = table;
    f.row = row;
    f.text = check.text;
    f.hasBound = check.boundFollows;
    f.bound = check.max;
    f.afterText = check.afterText;
    f.form = check.form;
    return f;
}

}  // namespace

int Check_IP_Port(std::vector<TIPPort>& table, quint8 b1, quint8 b2, quint8 b3, quint8 b4, int p)
{
    const TIPPort wanted{b1, b2, b3, b4, p};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A slot whose IP1 is -1 counts as free. The first free slot takes the pair, so filled
        // slots stay packed from index 0, and a pair that was already stored is found before any
        // free slot.
        if (table[i].IP1 == -1) {
            table[i] = wanted;
            return int(i);
        }
        if (table[i] == wanted)
            return int(i);
    }
    // Every slot is filled and none holds this pair.
    return -1;
}

RuleFault Controllo_dati(const RuleFile& file)
{
    std::vector<TIPPort> connections;
    return Controllo_dati(file, connections);
}

RuleFault Controllo_dati(const RuleFile& file, const RuleColumnShown& shown)
{
    std::vector<TIPPort> connections;
    return Controllo_dati(file, connections, shown);
}

RuleFault Controllo_dati(const RuleFile& file, std::vector<TIPPort>& connections,
                         const RuleColumnShown& shown)
{
    // One slot per allowed connection, with a negative limit giving none. The table is cleared on
    // each call, so earlier walks never count.
    connections.assign(std::size_t(qMax(0, file.format.connectionLimit)), TIPPort{});
    for (std::size_t t = 0; t < file.tables.size(); ++t) {
        const RuleTable& table = file.tables[t];
        const RuleTableFormat& format = table.format();
        for (int row = 1; row < table.rowCount(); ++row) {
            // Tested before the key, so a disabled row with an empty key does not end the walk.
            if (format.skipDisabledBeforeKey && !table.isEnabled(row))
                continue;
            if (table.keyEnds(row)) {
                // A table saved through its last rule checks every rule it saves: a rule
                // below an empty key would otherwise be written unchecked.
                if (format.walkPastEmptyKey || format.writeThroughLastKey)
                    continue;
                break;
            }
            if (!table.isEnabled(row))
                continue;
            // Checks run in their listed order, so the first failing one decides which fault the
            // user sees.
            for (const RuleCheck& check : format.checks) {
                // A caller's shown callback overrides the column's own hidden flag. A check with
                // no column is never skipped here.
                if (check.onlyWhenShown && check.column >= 0
                    && (shown ? !shown(int(t), check.column) : format.columns[check.column].hidden))
                    continue;
                if (check.onlyWhenYesColumn >= 0 && !table.isYes(check.onlyWhenYesColumn, row))
                    continue;
                if (check.kind == RuleCheckKind::Row) {
                    if (std::optional<RuleFault> fault = check.rowCheck(table, row)) {
                        fault->table = int(t);
                        // A row check may leave its row at 0 to mean the row being checked.
                        if (fault->row == 0)
                            fault->row = row;
                        return *fault;
                    }
                    continue;
                }
                if (passes(table, row, check, connections, file.format.connectionLimit))
                    continue;
                return faultOf(check, int(t), row);
            }
        }
    }
    for (const RuleFileCheck& check : file.format.fileChecks) {
        if (std::optional<RuleFault> fault = check(file)) {
            // A file check that names no table is reported against the first table.
            if (fault->table < 0)
                fault->table = 0;
            return *fault;
        }
    }
    return {};
}

QString ruleFaultMessage(const RuleFault& fault, const RuleFileFormat& format,
                         const ProgramState& lang)
{
    if (fault.ok())
        return {};
    QString out;
    switch (fault.form) {
    case RuleMessageForm::RowPrefix: {
        // A table's own nonzero row text takes the place of the file's.
        int prefix = format.errorRowText;
        if (fault.table >= 0 && fault.table < format.tables.size()
            && format.tables[fault.table].errorRowText)
            prefix = format.tables[fault.table].errorRowText;
        out = lang.lang(prefix) + QString::number(fault.row) + lang.lang(fault.text);
        break;
    }
    case RuleMessageForm::NoRowPrefix: out = lang.lang(fault.text); break;
    case RuleMessageForm::Format: {
        // Each "%d" takes the next value; a text with more "%d" than values keeps the rest.
        const QString text = lang.lang(fault.text);
        qsizetype next = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('%') && i + 1 < text.size()
                && text[i + 1] == QLatin1Char('d') && next < fault.values.size()) {
                out += QString::number(fault.values[next++]);
                ++i;
                continue;
            }
            out += text[i];
        }
        // Returns at once, so the bound, the after text, the pieces and the after string never
        // join a formatted message. For example, "Row %d of %d" with values {3, 9} gives "Row 3 of
        // 9".
        return out;
    }
    }
    if (fault.hasBound)
        out += QString::number(fault.bound);
    if (fault.afterText)
        out += lang.lang(fault.afterText);
    // Each piece adds its number, then its text when it has one.
    for (const RuleFaultPiece& piece : fault.morePieces) {
        out += QString::number(piece.number);
        if (piece.text)
            out += lang.lang(piece.text);
    }
    out += fault.afterString;
    return out;
}

}  // namespace zfw
