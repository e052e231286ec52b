#pragma once
// The grid's exchange with files, streams and other programs, without any widget: its own
// text and binary formats, CSV, fixed-width and ASCII text, HTML, XHTML and XML. Every reader
// changes the grid through GridOps and reads it through the store's read-only view; the grid
// widget forwards its save and load methods here with its settings and hooks.
//
// Readers treat their input as hostile: counts are checked against the cell limit before the
// grid changes, and a fault gives a message naming the file (or the stream) and the place.

#include "grid/core/CellStore.h"
#include "grid/core/GridOps.h"
#include "grid/core/GridSettingsEnums.h"
#include "grid/core/HTMLTableSettings.h"
#include "grid/io/GridExchangeFields.h"

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zfw {

enum class TGridExportState : std::uint8_t {
    esExportStart,
    esExportNewRow,
    esExportDone,
    esExportSelRow,
    esExportFail,
    esExportNextRow,
};

// What the exchange asks of the grid beyond the facet's own fields: values the grid derives
// from its other state (its counts, locale, editing options and navigation settings). Asked at
// each use, so the exchange always sees the grid as it stands.
class GridIOHost {
public:
    virtual ~GridIOHost() = default;

    // Off: readers keep only the first line of a multi-line text.
    virtual bool multilineCells() const = 0;
    // Grid counts the store does not keep.
    virtual int fixedRightCols() const = 0;
    virtual int fixedFooters() const = 0;
    // The floating footer is shown: the grid's last row is its row and stays the last row.
    virtual bool floatingFooterVisible() const = 0;
    // Names this grid in its binary streams ("same grid?"): unique in the process.
    virtual qint32 gridId() const = 0;
    // Off: a text paste changes nothing unless allowClipboardAlways (the grid allows no
    // editing).
    virtual bool editingAllowed() const = 0;
    // Dates and times of the series fills and of spreadsheets: read and written in this
    // locale's forms.
    virtual QLocale locale() const = 0;

    // Clipboard
    virtual bool allowFmtClipboard() const = 0;
    virtual bool allowClipboardAlways() const = 0;
    virtual bool allowClipboardRowGrow() const = 0;
    virtual bool allowClipboardColGrow() const = 0;
    virtual TClipboardPasteAction clipboardPasteAction() const = 0;
    virtual bool copyHTMLTagsToClipboard() const = 0;
    virtual bool excelClipboardFormat() const = 0;
};

// The settings of an exchange without a grid (tests, fuzzers, the office reader on its own),
// with the grid's defaults; it answers the host's questions from its own fields. On a grid
// the facet's fields and the host are the grid's, and only the options below that no grid
// sets (the code pages, the limit) are read from here.
struct GridIOSettings : GridExchangeFields, GridIOHost {
    bool Multilinecells = false;
    int FixedRightCols = 0;
    int FixedFooters = 0;
    bool FloatingFooterVisible = false;

    // The code page of text without a byte-order mark ("ANSI"), and the one of OemConvert;
    // names as the system's iconv knows them.
    QByteArray AnsiCodePage = QByteArrayLiteral("WINDOWS-1252");
    QByteArray OemCodePage = QByteArrayLiteral("IBM850");

    // A reader refuses, before changing the grid, input that would make the grid hold more
    // cells than this (columns times rows).
    qint64 MaxCells = 10'000'000;

    qint32 GridId = 0;

    // Clipboard
    bool AllowFmtClipboard = false;
    bool AllowSmartClipboard = false;
    bool AllowClipboardAlways = false;
    bool AllowClipboardRowGrow = true;
    bool AllowClipboardColGrow = true;
    TClipboardPasteAction ClipboardPasteAction = TClipboardPasteAction::paReplace;
    bool CopyHTMLTagsToClipboard = true;
    bool ExcelClipboardFormat = false;
    bool EditingAllowed = true;
    QLocale Locale = QLocale::c();

    bool multilineCells() const override { return Multilinecells; }
    int fixedRightCols() const override { return FixedRightCols; }
    int fixedFooters() const override { return FixedFooters; }
    bool floatingFooterVisible() const override { return FloatingFooterVisible; }
    qint32 gridId() const override { return GridId; }
    bool editingAllowed() const override { return EditingAllowed; }
    QLocale locale() const override { return Locale; }
    bool allowFmtClipboard() const override { return AllowFmtClipboard; }
    bool allowClipboardAlways() const override { return AllowClipboardAlways; }
    bool allowClipboardRowGrow() const override { return AllowClipboardRowGrow; }
    bool allowClipboardColGrow() const override { return AllowClipboardColGrow; }
    TClipboardPasteAction clipboardPasteAction() const override { return ClipboardPasteAction; }
    bool copyHTMLTagsToClipboard() const override { return CopyHTMLTagsToClipboard; }
    bool excelClipboardFormat() const override { return ExcelClipboardFormat; }
};

// The grid's hooks around the exchange. Every member may be left empty.
struct GridIOHooks {
    // DoSaveCell: the text of a cell on its way out (real column). Empty: the store's
    // GetCellEx.
    std::function<QString(int ACol, int ARow)> saveCell;
    // OnSaveCell alone, over the text as the grid shows it: the binary cell stream, which
    // carries check boxes, mini-HTML and rich text as they are, takes no other conversion.
    std::function<void(int ACol, int ARow, QString& Value)> saveCellEvent;
    // DoLoadCell: stores a text read (real column), after its event may have changed it.
    // Empty: the text through GridOps.
    std::function<void(int ACol, int ARow, QString& Value)> loadCell;
    std::function<void(TGridExportState AState, int ARow)> exportNotification;
    std::function<void(int progress)> fileProgress;
    // DoCellsChanged followed by RecalcFooter.
    std::function<void(const TCellRange& range)> cellsChanged;
    // The horizontal alignment the grid would paint a cell with (ASCII writer).
    std::function<TAlignment(int ACol, int ARow)> cellAlignment;
    // Opens a written file in the program registered for it (the URL-opener service); a
    // failure to open never fails the export.
    std::function<bool(const QString& FileName)> openFile;
    // Whether a paste or a cut may change the cell (real column); empty: every cell.
    std::function<bool(int ACol, int ARow)> cellEditable;
    // OnClipboardBeforePasteCell / OnClipboardAfterPasteCell (real column).
    std::function<void(int ACol, int ARow, QString& Value, bool& Allow)> beforePasteCell;
    std::function<void(int ACol, int ARow, const QString& Value)> afterPasteCell;
    // The same for a packed wide text, which these receive unpacked.
    std::function<void(int ACol, int ARow, QString& Value, bool& Allow)> beforePasteWideCell;
    std::function<void(int ACol, int ARow, const QString& Value)> afterPasteWideCell;
    // ImportNotification for each line of a text paste, with the row it goes to.
    std::function<void(int ARow)> importRow;
    // PasteCellValue: stores one pasted value (a check-box cell sets its state). Empty: the
    // text through GridOps.
    std::function<void(int ACol, int ARow, const QString& Value)> pasteCellValue;
    // MarkRowModified: after values were pasted into Target (display columns); FromThisGrid
    // when they came from this grid (a cell block carrying its id, or any text).
    std::function<void(const TCellRange& Target, bool FromThisGrid)> pasted;
    // The value a fill repeats from a cell (real column); empty: its text. A check-box cell
    // answers its state's text.
    std::function<QString(int ACol, int ARow)> fillValue;
    // The text of a value of a fill's decimal series (the grid's FloatFormat). Empty, or an
    // empty answer: the locale's shortest form.
    std::function<QString(double Value)> fillFloat;
};

// How a cell looks, for the HTML writer: colours resolved to RGB (clNone: none).
struct CellLook {
    TColor background = clNone;
    TColor fontColor = clNone;
    int fontSize = 0;  // 0: not set
    bool italic = false;
    bool bold = false;
    QString fontName;
    TAlignment align = taLeftJustify;
    TVAlignment valign = TVAlignment::vtaTop;
    bool wordWrap = true;
};

// The HTML settings the writer reads: the grid's HTMLSettings and the grid settings beside.
struct HTMLExportSettings : HTMLTableSettings {
    bool URLShow = false;
    bool URLFull = false;
    // The background of fixed cells, as RGB.
    TColor FixedColor = 0xF0F0F0;
    // The look of a cell (header: a cell of the header row). Empty: from its properties.
    std::function<CellLook(int ACol, int ARow, bool header)> cellLook;
};

// The outcome of a save or a load: empty message when it went well. A failed load may have
// changed the grid up to the place named (cells read before the fault stay).
struct GridIOResult {
    QString message;
    qint64 line = -1;    // 1-based line of a text input, -1 when not known
    qint64 offset = -1;  // byte offset of a binary input, -1 when not known

    bool ok() const { return message.isEmpty(); }
    static GridIOResult fail(QString message, qint64 line = -1, qint64 offset = -1)
    {
        return {std::move(message), line, offset};
    }
};

// The rows and columns every exporter writes.
struct SaveRange {
    int StartCol = 0;
    int EndCol = -1;
    int StartRow = 0;
    int EndRow = -1;
    int ColCount() const { return EndCol - StartCol + 1; }
    int RowCount() const { return EndRow - StartRow + 1; }
};

SaveRange saveRange(const CellStore& store, const GridExchangeFields& s, const GridIOHost& host);

// The smallest rectangle holding every non-empty cell (merged cells answer their base cell's
// text); (0, 0, 0, 0) when no cell holds text.
TCellRange UsedCells(const CellStore& store);

// Percentages that fire only when they change, never dividing by zero.
class ProgressTicker {
public:
    explicit ProgressTicker(const std::function<void(int)>& fire) : m_fire(fire) {}
    // Fires round-half-even(done / max(1, total) * 100) when it differs from the last figure.
    void update(qint64 done, qint64 total);

private:
    const std::function<void(int)>& m_fire;
    int m_last = -1;
};

// The shared plumbing of the exchange: settings, hooks, the text of a cell on its way out and
// in, and the grid writes every reader uses.
class GridIOBase {
public:
    // Without a grid: the exchange reads its own settings value.
    GridIOBase(GridOps& ops, GridIOSettings settings = {}, GridIOHooks hooks = {})
        : m_ops(ops), m_settings(std::move(settings)), m_hooks(std::move(hooks))
    {
    }
    // On a grid: the facet's fields are read in place and the host is asked at each use; both
    // must outlive the exchange.
    GridIOBase(GridOps& ops, const GridExchangeFields& fields, const GridIOHost& host,
               GridIOHooks hooks = {})
        : m_ops(ops), m_fields(&fields), m_host(&host), m_hooks(std::move(hooks))
    {
    }

    const CellStore& store() const { return m_ops.store(); }
    GridOps& ops() { return m_ops; }
    // The own settings value: everything without a grid; on a grid, the options no grid sets.
    GridIOSettings& settings() { return m_settings; }
    const GridIOSettings& settings() const { return m_settings; }
    const GridExchangeFields& fields() const { return m_fields ? *m_fields : m_settings; }
    const GridIOHost& host() const { return m_host ? *m_host : m_settings; }
    // Reads these fields from now on (a copy of the grid's with one setting changed, say);
    // they must outlive the exchange's use of them.
    void readFields(const GridExchangeFields& fields) { m_fields = &fields; }
    GridIOHooks& hooks() { return m_hooks; }
    const GridIOHooks& hooks() const { return m_hooks; }

    SaveRange range() const { return saveRange(store(), fields(), host()); }
    // Hidden columns a writer adds (SaveHiddenCells), else 0.
    int hiddenExtra() const { return fields().SaveHiddenCells ? store().NumHiddenColumns() : 0; }
    // The real column of export column c: c itself with SaveHiddenCells, else the real column
    // of display column c.
    int exportCol(int c) const;

protected:
    QString saveText(int ACol, int ARow) const;
    // The text the binary cell stream carries: GetCellEx through saveCellEvent.
    QString saveShownText(int ACol, int ARow) const;
    // DoLoadCell: the hook, else the store (through GridOps).
    void loadText(int ACol, int ARow, QString text);
    void notifyExport(TGridExportState state, int row) const;
    void cellsChanged();
    // True when cols x rows stays within MaxCells (and neither is negative).
    bool withinLimit(qint64 cols, qint64 rows) const;
    // Grows the grid's visible counts to at least cols x rows (never shrinks), through
    // GridOps; false when the limit refuses it.
    bool growTo(int cols, int rows);

    GridOps& m_ops;
    GridIOSettings m_settings;
    // Null: m_settings answers.
    const GridExchangeFields* m_fields = nullptr;
    const GridIOHost* m_host = nullptr;
    GridIOHooks m_hooks;
};

}  // namespace zfw
