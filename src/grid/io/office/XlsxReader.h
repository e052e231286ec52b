#pragma once
// Reader of .xlsx workbooks: sheet names in order, the active sheet, and a sheet's values as
// the grid shows them. The file is hostile: the zip limits of ZipReader, no document type
// declarations, nesting at most 64 deep, a cell count limit, and every index and reference
// checked. Messages do not name the file; the caller adds it.

#include "grid/io/office/CellAddress.h"
#include "grid/io/office/ZipArchive.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace zfw {

struct SheetCell {
    CellRef ref;
    QString text;
    // An error value (#DIV/0! ...): the grid cell keeps its text.
    bool error = false;
    // What the workbook stores, for a rewrite that keeps the types: a number (number holds
    // it), a boolean, or else a text.
    bool isNumber = false;
    bool isBoolean = false;
    double number = 0;
};

struct SheetValues {
    // The used range; only meaningful when !empty.
    CellArea used;
    bool empty = true;
    // In file order; cells of the used range not listed are empty.
    std::vector<SheetCell> cells;
};

// The texts the grid shows for a workbook's values: numbers as the shortest text that reads
// back to the same value, with the locale's decimal separator, without an exponent from 1e-5
// to 1e15.
QString SheetNumberText(double value, const QLocale& locale);
// The text of a date and time: the locale's short date, then the time with its seconds unless
// it is midnight; with timeOnly the time alone. Booleans read "True" and "False". Both kinds
// of workbook (.xlsx and legacy .xls) give their values these texts.
QString SheetDateTimeText(QDate date, QTime time, bool timeOnly, const QLocale& locale);
QString SheetBooleanText(bool value);
// The number a text stands for when it is exactly SheetNumberText of that number (so "007" or
// "1.50" stay texts); false otherwise.
bool SheetNumberOfText(const QString& text, const QLocale& locale, double& value);
// The text of a serial date value (days since the workbook's epoch, 1900 or 1904 system) in a
// cell of format kind (see below): a date-only format still shows a time of day the value
// holds, a time-only one the time alone, both in whole seconds (a part of a second is cut).
// Kind 0 and serials outside 0 .. 31 Dec 9999 give the number's text. Both kinds of workbook
// read their numbers through this one rule.
QString SheetSerialText(double value, int kind, bool date1904, const QLocale& locale);
// The value of a text SheetBooleanText gives.
bool SheetBooleanOfText(const QString& text, bool& value);
// The serial (in the workbook's date system) of a text SheetSerialText gives for a date, a time
// or a date and time, and the kind of format it was given for (1 date, 2 time, 3 date and
// time); false for any other text.
bool SheetSerialOfText(const QString& text, bool date1904, const QLocale& locale, double& serial,
                       int& kind);

// What a text written into a cell becomes so that the reader gives the same text back: a
// boolean, a number the cell's style (of format kind styleKind) shows as that text, a date or
// time serial that needs a style of formatKind to show so, or else the text itself.
struct SheetTypedValue {
    enum Type { Text, Number, Boolean, Serial } type = Text;
    double number = 0;
    int formatKind = 0;
};
SheetTypedValue SheetValueOfText(const QString& text, int styleKind, bool date1904,
                                 const QLocale& locale);

// Sets out.used and out.empty from the bounds of a sheet's cells, formatted empty ones included
// (null: no cell, an empty sheet). False when they hold more than maxCells.
bool SheetUsedRange(const CellArea* cells, qint64 maxCells, SheetValues& out);

// How a number shows in a cell of a number format: 0 as a number, 1 as a date, 2 as a time,
// 3 as a date and time; of a built-in format by its index, of a workbook's own by its code.
int SheetBuiltinFormatKind(int id);
int SheetFormatKind(QStringView code);

class XlsxReader {
public:
    explicit XlsxReader(const QLocale& locale = QLocale::c(), ZipLimits limits = {});

    bool open(const QByteArray& bytes, QString* error);
    // The worksheets' names in workbook order; chart sheets are not among them.
    const QStringList& sheetNames() const { return m_names; }
    const QStringList& chartSheetNames() const { return m_chartNames; }
    // Index into sheetNames() of the sheet the workbook shows first; the first worksheet when
    // a chart sheet is shown first; -1 when there is no worksheet.
    int activeSheet() const { return m_active; }
    // The used range runs from the first cell present to the last, styled empty ones
    // included; the declared dimension adds nothing (SheetUsedRange). More cells than maxCells
    // present is an error. With only, the cells outside it are passed over unread and the used
    // range is that of the cells kept.
    bool readSheet(int index, qint64 maxCells, SheetValues& out, QString* error,
                   const CellArea* only = nullptr);

private:
    bool readStrings(QString* error);
    bool readStyles(QString* error);
    // Sets cell's text and type from a value of the given type and style; false when the
    // value does not read.
    bool valueText(const QString& type, int style, const QString& raw, SheetCell& cell) const;

    QLocale m_locale;
    ZipReader m_zip;
    QStringList m_names;
    QStringList m_chartNames;
    QStringList m_parts;
    int m_active = 0;
    bool m_date1904 = false;
    bool m_stringsRead = false;
    QStringList m_strings;
    // Per cell style: 0 no date, 1 date, 2 time only, 3 date and time.
    std::vector<std::uint8_t> m_styleKind;
};

}  // namespace zfw
