#pragma once
// The cells of a legacy .xls sheet that hold a boolean or an error value, found by walking the
// workbook stream's records. The reading library that gives the cells' values hands out both
// kinds as plain numbers, so TRUE came in as "1" and #N/A as "42"; these cells are told apart
// here. Every record length is checked against the stream; a damaged stream is refused.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zfw {

struct XlsFlagCell {
    int row = 0;  // 0-based, as the workbook counts
    int col = 0;
    bool error = false;  // an error value; else a boolean
    bool value = false;  // the boolean
};

// A legacy workbook's container and global records, checked when opened; then the flagged
// cells of one sheet.
class XlsFlagReader {
public:
    // False with *error when the container or the workbook stream's global records are
    // damaged, or the workbook is encrypted. A record format older than BIFF5 opens with no
    // sheets.
    bool open(const QByteArray& bytes, QString* error);
    // The boolean and error cells (plain values and formula results) of the sheet named
    // sheetName; none when no sheet has that name. False with *error when its records are
    // damaged.
    bool flagCells(const QString& sheetName, std::vector<XlsFlagCell>& out, QString* error) const;
    // The sheets' names in workbook order, each one's records checked to start in the stream.
    QStringList sheetNames() const;

private:
    struct Sheet {
        QString name;
        quint32 offset = 0;
    };
    QByteArray m_book;
    std::vector<Sheet> m_sheets;
};

}  // namespace zfw
