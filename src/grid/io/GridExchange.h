#pragma once
// The grid's exchange formats on one grid: its own text format (file and stream), the binary
// cell stream, CSV, fixed-width and ASCII text, HTML, XHTML and XML. File methods take a path
// and write atomically (a temporary file renamed over the old one; an append reads the old
// file, adds and replaces it); stream methods work at the device's position.
//
// The *Bytes variants do the same work on memory, for the clipboard and for fuzzing; a file
// name given to them only names the input in messages.

#include "grid/core/IntList.h"
#include "grid/io/GridIO.h"
#include "markup/ExtUtilText.h"

#include <QIODevice>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zfw {

// Reads a whole file; a file larger than maxBytes is refused before it is read.
GridIOResult readWholeFile(const QString& FileName, QByteArray& bytes, qint64 maxBytes);
// Writes bytes through a temporary file renamed over FileName.
GridIOResult writeWholeFile(const QString& FileName, const QByteArray& bytes);

// The number at the start of s, read leniently: blanks skipped, optional sign, "$" or "0x"
// for hexadecimal, digits up to the first character that cannot continue the number; 0
// without digits; clamped to int.
int lenientInt(QStringView s);

class GridExchange : public GridIOBase {
public:
    using GridIOBase::GridIOBase;

    // Larger files are refused before they are read.
    qint64 maxFileBytes = qint64(1) << 30;

    // The grid's text format
    // Unicode: UTF-16LE with its mark; else the ANSI code page.
    GridIOResult SaveToFile(const QString& FileName, bool Unicode);
    QByteArray saveFileBytes(bool Unicode);
    // The grid is not cleared: cells the file does not name keep their text.
    GridIOResult LoadFromFile(const QString& FileName);
    GridIOResult loadFileBytes(const QByteArray& bytes, const QString& FileName);
    // UTF-16LE without a mark; positions relative to the save range.
    void SaveToStream(QIODevice& Stream);
    // Leaves a random-access device at the first line that does not belong to the format.
    GridIOResult LoadFromStream(QIODevice& Stream);

    // CSV
    // Unicode: UTF-8 with its mark; else the ANSI (or, with OemConvert, the OEM) code page.
    GridIOResult SaveToCSV(const QString& FileName, bool Unicode);
    GridIOResult AppendToCSV(const QString& FileName, bool Unicode);
    QString csvText();
    // The same text as UTF-8 (after its mark with withMark), written without a UTF-16 copy.
    QByteArray csvUtf8(bool withMark = false);
    // A file of 0 bytes leaves the grid as it is. MaxRows <= 0 reads every line.
    GridIOResult LoadFromCSV(const QString& FileName, int MaxRows = 0);
    // Adds the lines after the grid's last row.
    GridIOResult InsertFromCSV(const QString& FileName, int MaxRows = 0);
    GridIOResult LoadFromCSVStream(QIODevice& AStream, int MaxRows = 0);
    GridIOResult loadCSVBytes(const QByteArray& bytes, const QString& name, int MaxRows,
                              bool insert);
    // The delimiter found in the first two lines of text; null when none separates fields.
    static QChar detectDelimiter(QStringView firstLine, QStringView secondLine);

    // ASCII listing and fixed-width text
    // Unicode: UTF-16LE with its mark; else the ANSI code page.
    GridIOResult SaveToASCII(const QString& FileName, bool Unicode);
    GridIOResult AppendToASCII(const QString& FileName, bool Unicode);
    QString asciiText();
    // Characters of the longest line of real column ACol over every row, as saved.
    int MaxColumnLineLength(int ACol);
    // positions: field widths, one per saved column; missing ones are added to the list.
    GridIOResult SaveToFixed(const QString& FileName, TIntList& positions);
    QString fixedText(TIntList& positions);
    // positions: 1-based start of every field and, last, the position after the last field;
    // sorted in place. MaxRows -1 reads every line, any other value at least one.
    GridIOResult LoadFromFixed(const QString& FileName, TIntList& positions, bool DoTrim,
                               int MaxRows = -1);
    GridIOResult loadFixedText(const QString& text, const QString& name, TIntList& positions,
                               bool DoTrim, int MaxRows);

    // The binary cell stream
    // Every cell of the rectangle (display columns Left..Right, each taken at its real
    // column, rows Top..Bottom): hidden columns are left out. withFoldedRows (files, streams
    // and whole-grid copies; not a copy of the selection): the hidden rows of contracted
    // nodes go after their node row as rows of the rectangle.
    QByteArray binBytes(const TCellRange& Rect, bool withFoldedRows = false);
    void SaveRectToBinStream(const TCellRange& Rect, QIODevice& Stream);
    void SaveToBinStream(QIODevice& Stream);
    GridIOResult SaveToBinFile(const QString& FileName);
    // Places the rectangle's top-left cell at Point; a full-grid stream resizes the grid and
    // places cells where they were. Cells beyond the grid are dropped. A fault keeps the
    // cells read before it.
    GridIOResult LoadAtPointFromBinStream(QPoint Point, QIODevice& Stream);
    // asFile: a full-grid stream clears and sizes the grid (a file or stream load); off, every
    // stream is placed at Point (a paste).
    GridIOResult loadBinBytes(QPoint Point, const QByteArray& bytes, const QString& name,
                              bool asFile = true);
    GridIOResult LoadFromBinStream(QIODevice& Stream);
    GridIOResult LoadFromBinFile(const QString& FileName);
    // Appends the records of the cell's graphic (real column) and answers true; false when
    // the cell has none to write. Without a handler no graphic is written.
    std::function<bool(int ACol, int ARow, QByteArray& out)> graphicSaving;
    // The real rows hidden inside contracted nodes, as ascending [first, end) ranges, which a
    // whole-grid write keeps; without a handler no hidden row is written.
    std::function<std::vector<std::pair<int, int>>()> foldedRows;
    // graphicSaving for a cell of such a hidden row (real column, real row).
    std::function<bool(int ACol, int RealRow, QByteArray& out)> foldedGraphicSaving;
    // For such a write: the node levels and spans its rows (real rows, ascending) carry, so
    // that the copy's nodes cover what the grid's do although rows hidden on their own are
    // left out; without a handler levels and spans are written as they are.
    std::function<std::vector<struct WrittenNodeRow>(const std::vector<int>& realRows)>
        writtenNodes;
    // The column-0 node graphic of a real row, shown or hidden, written with another span.
    std::function<bool(int RealRow, int Span, QByteArray& out)> nodeGraphicSaving;
    // A cell graphic and its content record as read (content null when the kind has none);
    // the grid widget, which owns the graphic classes, builds the graphic from them. Without
    // a handler graphics are read and dropped.
    std::function<void(int ACol, int ARow, const struct BinRecord& graphic,
                       const struct BinRecord* content)>
        graphicLoaded;
    // The name a cell's placed control is written by; empty (or no handler) writes no
    // reference.
    std::function<QString(const QWidget* control)> controlName;
    // A control name read for the cell (display row); without a handler the name is dropped.
    std::function<void(int ACol, int ARow, const QString& name)> controlLoaded;

    // HTML, XHTML and XML
    // The table settings are HTMLSettings' own unless the exchange reads a grid's in place.
    HTMLExportSettings HTMLSettings;
    const HTMLTableSettings& htmlTable() const { return m_htmlTable ? *m_htmlTable : HTMLSettings; }
    // The table settings must outlive the exchange.
    void readHtmlTable(const HTMLTableSettings& table) { m_htmlTable = &table; }
    // dir: the folder pictures go under, "/" separators, ending in "/"; empty writes no
    // pictures (the clipboard's copy). encoding: what the XHTML declaration names. error: set
    // when a picture could not be saved.
    QString SaveToHTMLString(const QString& dir, const QString& encoding = QStringLiteral("utf-8"),
                             GridIOResult* error = nullptr);
    // Saves one picture (JPEG bytes) of the cell being written and answers its reference;
    // empty when it could not be saved.
    using HtmlPictureAdder = std::function<QString(const QByteArray& jpeg)>;
    // The content of a cell whose graphic shows pictures, built from the text as written and
    // the references of its pictures; nullopt leaves the text alone. Asked only with
    // ExportImages; the grid widget, which owns the graphics, answers.
    std::function<std::optional<QString>(int ACol, int ARow, const QString& text,
                                         const HtmlPictureAdder& addPicture)>
        htmlCellContent;
    // Unicode: UTF-16LE with its mark; else 7-bit ASCII with other characters as "&#N;".
    GridIOResult SaveToHTML(const QString& FileName, bool Show, bool Unicode);
    GridIOResult AppendToHTML(const QString& FileName, bool Show, bool Unicode);
    QByteArray xmlBytes(const QString& ListDescr, const QString& RecordDescr,
                        const QStringList& FieldDescr, bool ExportEmptyCells);
    GridIOResult SaveToXML(const QString& FileName, const QString& ListDescr,
                           const QString& RecordDescr, const QStringList& FieldDescr,
                           bool ExportEmptyCells);
    GridIOResult LoadFromXML(const QString& FileName, bool LevelToRow, bool LoadFieldDescr);
    GridIOResult loadXMLBytes(const QByteArray& bytes, bool LevelToRow, bool LoadFieldDescr);

    // Clipboard text and cell blocks (display columns, as the selection)
    // Which rows and display columns of a rectangle a copy takes (a disjunct selection);
    // an empty member takes them all.
    struct TextRectFilter {
        std::function<bool(int ARow)> row;
        std::function<bool(int DCol)> col;
    };
    // Tab-separated text of the rectangle: TAB between cells, CR LF after every row when
    // there is more than one row; a text holding CR is quoted with its CRs turned into LF.
    QString SelectionToText(const TCellRange& Rect, const TextRectFilter& filter = {});
    // Pastes tab-separated text with its top-left at (DCol, ARow), growing the grid as the
    // settings allow and dropping what still lies outside. rows: the lines, columns: the
    // fields of the last line; answers the number of fields.
    int PasteTextAt(int DCol, int ARow, int& rows, int& columns, const QString& text);
    // The widest line's field count and the lines after the first (empty ones between
    // others and a final line break not counted).
    static void GetTextBlockSize(const QString& text, int& columns, int& rows);
    // Writes the text raw from the rectangle's top-left cell, growing the grid to hold it.
    void SetSelectionAsText(const TCellRange& Selection, const QString& Value);
    // Pastes a cell block (the binary cell stream) at (DCol, ARow), growing or inserting as
    // the settings allow; cells beyond the grid are dropped. Answers the block's cell count,
    // 0 when it was refused (*error says why).
    int pasteCellsAt(int DCol, int ARow, const QByteArray& block, int& rows, int& columns,
                     GridIOResult* error = nullptr);
    // The fill after a paste of n values into the selection: one value repeats, two values of
    // a single row or column continue as a series of dates, times or numbers (a series of
    // month days stops at the first month without the day), anything else repeats the pasted
    // block. Answers whether anything was written.
    bool SmartFill(const TCellRange& Selection, int n);

private:
    const HTMLTableSettings* m_htmlTable = nullptr;

    template <class Sink>
    void writeCsv(Sink& out);
    bool mayPasteInto(int ACol, int ARow) const;
    void pasteValue(int ACol, int ARow, QString value, bool fireEvents);
    GridIOResult saveHTML(const QString& FileName, bool Show, bool Unicode, bool append);
    QByteArray encodeCsv(const QString& text, bool Unicode) const;
};

}  // namespace zfw
