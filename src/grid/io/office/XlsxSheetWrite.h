#pragma once
// Writing a block of texts into one worksheet of an existing .xlsx workbook, in place: the
// block's cells change, or the sheet is added, and nothing else does. Every part of the
// package but the worksheet written (and, for an added sheet, the workbook part, its
// relationships and the content types; for a formula written over, the calculation chain and
// its entries there) keeps its bytes, compressed as it was: other sheets, styles, number
// formats, formulas, merged cells, drawings, charts and defined names. Within the worksheet
// only the block's cells are replaced or inserted (a cell keeps its style) and the declared
// dimension widened; rows, other cells and the sheet's settings stay as written. Texts go in
// as inline strings, so the shared strings, and every other cell's text, stay as they are.
//
// The workbook is hostile input: the zip limits of ZipReader, no document type declarations,
// nesting at most 64 deep, start tags of at most 256 attributes, every reference checked. A
// workbook this cannot change without harming it is refused with a message that does not name
// the file (the caller adds it).

#include "grid/io/office/CellAddress.h"
#include "grid/io/office/XlsxReader.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <vector>

namespace zfw {

// A text as a workbook stores it: the characters XML cannot hold (control characters, U+FFFE,
// U+FFFF, half a surrogate pair) as "_xHHHH_", and a "_" the reader would take for the start
// of such an escape escaped itself ("_x005F_"), so that the reader gives the text back.
QString SheetEscapedText(const QString& text);

// Why name cannot be a sheet's (too long, a character the program refuses or XML cannot
// hold), or an empty text.
QString SheetNameFault(const QString& name);

// What to write: the area assigned (none when its last row or column lies before its first),
// and the texts of its cells that are not empty (a cell of the area without one becomes
// empty). Each text goes in as the value the reader gives that text for (SheetValueOfText): a
// number, a boolean, a date or a time in the workbook's date system, keeping the cell's style
// (a date or time in a cell whose style shows none gets a like style that does); a cell that
// already reads as its text stays as it is; anything else is an inline string.
struct SheetBlock {
    CellArea area;
    std::vector<SheetCell> cells;
};

// The workbook `bytes` with block written into its worksheet named sheetName (the last of that
// name), or into a new worksheet of that name added after the others. False with *error, and
// out empty, when the workbook cannot be read, the name cannot be a sheet's, or the block
// would cut through an array formula. A formula in the block is replaced by the text, and the
// calculation chain is then dropped (the spreadsheet program builds it again); a formula filled
// from a cell of the block into cells outside it goes on from the first of those. The results
// stored with the sheet's other formulas are dropped and the workbook asks for a full
// calculation when it is opened.
bool WriteSheetBlock(const QByteArray& bytes, const QString& sheetName, const SheetBlock& block,
                     const QLocale& locale, QByteArray& out, QString* error);

}  // namespace zfw
