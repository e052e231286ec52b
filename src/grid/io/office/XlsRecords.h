#pragma once
// Reader of legacy .xls workbooks (BIFF5 and BIFF8 records in a compound file): sheet names in
// order, the active sheet, and a sheet's values as the grid shows them. The file is hostile:
// every record length, string length, CONTINUE chain, sheet offset and index is checked against
// the bytes present, and a damaged or inconsistent workbook is refused with the reason; the
// work and memory stay linear in the file's size. Messages do not name the file; the caller
// adds it.

#include "grid/io/office/XlsxReader.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zfw {

class XlsReader {
public:
    explicit XlsReader(const QLocale& locale = QLocale::c());

    // False with *error when the container or the workbook stream's global records (sheets,
    // shared strings, number formats, cell formats) are damaged, the workbook is encrypted,
    // or its records are older than BIFF5.
    bool open(const QByteArray& bytes, QString* error);
    // The worksheets' names in workbook order, each one's records checked to start in the
    // stream. Chart sheets, macro sheets and modules are not among them.
    QStringList sheetNames() const;
    QStringList chartSheetNames() const { return m_chartNames; }
    // Index into sheetNames() of the sheet the workbook shows first (its window's active tab);
    // the first worksheet when that tab is no worksheet; -1 when there is no worksheet.
    int activeSheet() const { return m_active; }
    // The values of worksheet index: the used range runs from the first cell the sheet holds
    // to the last, formatted empty ones (BLANK, MULBLANK) included; the declared dimension adds
    // nothing (SheetUsedRange). More than maxCells cells in it is an error. A formula whose
    // result cannot be read is an empty cell. False with *error when the sheet's records are
    // damaged.
    bool readSheet(int index, qint64 maxCells, SheetValues& out, QString* error) const;

private:
    struct Sheet {
        QString name;
        quint32 offset = 0;
    };
    class SheetWalk;

    // The workbook stream's global records up to their EOF: sheets, the active tab, the date
    // system, the code page, shared strings, number and cell formats.
    bool readGlobals(QString* error);
    // How a number in a cell of a format reads: 0 a number, 1 a date, 2 a time, 3 both.
    int formatKindOf(int xf) const;
    QString numberText(double value, int xf) const;

    QLocale m_locale;
    QByteArray m_book;
    bool m_biff8 = true;
    bool m_date1904 = false;
    int m_codePage = 0;
    int m_active = -1;
    std::vector<Sheet> m_sheets;
    QStringList m_chartNames;
    QStringList m_strings;
    std::vector<std::uint8_t> m_xfKind;
};

}  // namespace zfw
