#pragma once
// The one path of every change to the grid's cell model. Each operation checks its input
// first: a refused one (an index outside the grid, a bad range) changes nothing and tells
// nobody. An operation that changes something sends one notice to every listener: what kind
// of change, the range it touched (real columns, display rows) and, for a text, the old and
// the new text. The grid widget turns notices into repaints; an undo list can listen too.

#include "grid/core/CellStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zfw {

// Nesting update lock: while held, writers skip their repaints and drawing is switched off
// where a window exists; the last release repaints everything once.
class GridUpdateLock {
public:
    struct Target {
        std::function<bool()> windowExists;
        std::function<void(bool on)> setRedraw;
        std::function<void()> invalidateAll;
    };
    explicit GridUpdateLock(Target target) : m_target(std::move(target)) {}

    // Counts up and switches drawing off.
    void BeginUpdate();
    // Counts up; drawing is left alone.
    void StartUpdate();
    // Counts down (never below 0); at 0 drawing is switched on again and all is repainted.
    void EndUpdate();
    // Drops every level at once.
    void ResetUpdate();
    bool LockUpdate() const { return m_count != 0; }
    void SetLockUpdate(bool Value) { Value ? BeginUpdate() : EndUpdate(); }
    int updateCount() const { return m_count; }
    bool redrawOff() const { return m_redrawOff; }
    // Cleared when the lock ends.
    bool selectionChanged = false;

private:
    void release();

    Target m_target;
    int m_count = 0;
    bool m_redrawOff = false;
};

enum class GridChangeKind : std::uint8_t {
    Text,         // one cell's text (old and new text in the notice)
    Texts,        // several cells' texts at once
    Properties,   // one cell's properties or object
    Counts,       // row or column count
    Fixed,        // fixed counts, their "always" flags, the default word wrap
    ColWidth,     // one display column's width (range: that display column)
    RowHeight,    // one row's height
    DefaultSize,  // the default width or height (every column or row)
    Merge,
    Split,
    HideRows,
    ShowRows,
    HideCols,
    ShowCols,
    InsertRows,
    DeleteRows,
    InsertCols,
    DeleteCols,
    MoveRows,
    MoveCol,
    RowCells,  // cells of a column range moved between rows (a table's row tools)
    Headers,   // the header texts of row 0 or column 0
    Hidden,    // a text, properties or width kept for a hidden row or column (real indexes)
    Cleared,   // one cell's text and user object emptied (old text in the notice)
    Hooks,     // the display-text or default-look hook (whole grid)
    Graphic,   // one cell's graphic changed in place (a check state, an index, a value, a text)
    // The state of check boxes the grid keeps outside their graphics (a row check box shows
    // its row's pick) moved; the range names the cells showing them.
    CheckState,
};

struct GridChange {
    GridChangeKind kind = GridChangeKind::Text;
    TCellRange range;
    QString oldText;
    QString newText;
    friend bool operator==(const GridChange&, const GridChange&) = default;
};

class GridChangeListener {
public:
    virtual ~GridChangeListener() = default;
    virtual void gridChange(const GridChange& change) = 0;
    // The outermost GridOps::beginStep and endStep: the changes heard in between are one step
    // for the user (one paste, one cut, one fill), e.g. one undo entry.
    virtual void gridStepBegin() {}
    virtual void gridStepEnd() {}
};

struct CellText {
    int ACol = 0;
    int ARow = 0;
    QString text;
};

// One cell of a multi-cell write, as a listener may need it to put the write back.
struct CellTextEdit {
    int ACol = 0;
    int ARow = 0;
    QString oldText;
    QString newText;
};

class GridOps {
public:
    explicit GridOps(CellStore& store) : m_store(store) {}
    GridOps(const GridOps&) = delete;
    GridOps& operator=(const GridOps&) = delete;

    const CellStore& store() const { return m_store; }
    void addListener(GridChangeListener* listener);
    void removeListener(GridChangeListener* listener);
    // The widget that shows the store: it hears every accepted operation before the listeners,
    // a text write even when the text stayed (it repaints what was written), and it gets the
    // old and new texts only when a listener hears too (a plain write stays as cheap as the
    // store's). Null for none.
    void setOwner(GridChangeListener* owner) { m_owner = owner; }

    // Compound steps
    // Brackets several operations into one step for the user: listeners hear gridStepBegin at
    // the outermost begin and gridStepEnd at the matching end; nested brackets are counted, an
    // end without a begin is ignored. A feature that writes many cells for one user action (a
    // paste, a cut, a fill) brackets its writes so that one undo reverts them all; GridOpsStep
    // does it for a scope.
    void beginStep();
    void endStep();
    int stepDepth() const { return m_stepDepth; }

    // Texts and properties (real columns)
    // The base cell of a merged area takes the text (the store's SetCellEx).
    bool setText(int ACol, int ARow, const QString& Value);
    // The raw slot's text, no merge redirect (the store's SetGridCell).
    bool setRawText(int ACol, int ARow, const QString& Value);
    // Every cell or none: refused as a whole when one cell lies outside the grid; when a
    // write throws half-way, the texts already written are put back before it goes on.
    bool setTexts(const std::vector<CellText>& texts);
    // While listeners hear the Texts notice of setTexts: each cell written, in the order of
    // writing, with its text before and after (filled only when a listener exists).
    const std::vector<CellTextEdit>& textsWritten() const { return m_textsWritten; }
    // While the owner and listeners hear a DeleteRows or MoveRows notice, the rows it is about
    // (display rows as they stood before): for DeleteRows the removed rows in ascending order
    // (the notice's range of a list removal runs to the last row and names no removed row);
    // for MoveRows the row now at range.Top + k stood at rowsChanged()[k]. Empty otherwise.
    const std::vector<int>& rowsChanged() const;
    // Creates the cell's properties when needed and hands them to `change`.
    bool changeProperties(int ACol, int ARow, const std::function<void(TCellProperties&)>& change);
    bool setProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value);
    bool setObject(int ACol, int ARow, std::uintptr_t Value);
    // Hands the cell's own graphic state to `change`; refused (nothing told) when the cell has
    // none. The notice (Graphic) names that cell: the owner repaints it alone. The pictures
    // are out of reach here (the state names them by key): a change in place is state only.
    bool changeGraphic(int ACol, int ARow, const std::function<void(CellGraphicState&)>& change);
    // A check box whose state lives outside the store (the row check box shows its row's
    // pick, kept by the grid): `apply` makes the change and answers whether a state moved.
    // Refused (apply not run, nobody told) when the range is empty or reaches outside the
    // grid; one notice (CheckState) naming the range when a state moved.
    bool changeCheckState(const TCellRange& cells, const std::function<bool()>& apply);
    bool freeObjects(int ACol1, int ARow1, int ACol2, int ARow2);
    // The store's ClearCellEx: text and user object emptied, properties kept.
    bool clearCell(int ACol, int ARow);
    // Bookkeeping after the whole grid was cleared: nothing shown changes, nobody is told.
    void forgetCellProperties() { m_store.clearHasCellProps(); }
    // The display-text and default-look hooks of the store.
    void setDisplTextHook(std::function<void(int ACol, int ARow, QString& Value)> hook);
    void setDefaultsHook(std::function<void(int ACol, int ARow, TCellDefaults& Defaults)> hook);

    // Headers (row 0, column 0)
    bool setColumnHeaders(const QStringList& Value);
    bool setRowHeaders(const QStringList& Value);
    // Writes the stored headers into their cells again.
    bool showColumnHeaders();
    bool showRowHeaders();
    // Empties row 0 of every real column, or column 0 of every row.
    bool clearColumnHeaders();
    bool clearRowHeaders();

    // Hidden rows and columns' own data (real indexes)
    // Refused where the store refuses (row not hidden, column outside the largest grid).
    bool setHiddenRowText(int RealRow, int ACol, const QString& Value);
    bool changeHiddenRowProperties(int RealRow, int ACol,
                                   const std::function<void(TCellProperties&)>& change);

    // Counts and sizes
    bool setColCount(int Value);
    bool setRowCount(int Value);
    bool setFixedCols(int Value);
    bool setFixedRows(int Value);
    bool setFixedRowAlways(bool Value);
    bool setFixedColAlways(bool Value);
    bool setWordWrap(bool Value);
    bool setDefaultColWidth(int Value);
    bool setDefaultRowHeight(int Value);
    bool setFixedRowHeight(int Value);
    bool setColWidth(int DCol, int Width);
    bool setRowHeight(int ARow, int Height);
    // Every fixed column (the store's SetFixedColWidth).
    bool setFixedColWidth(int Value);
    // A hidden column's saved width, else its display column's width.
    bool setAllColWidths(int ACol, int Width);

    // Merged areas, hidden rows and columns
    bool merge(int ACol, int ARow, int SpanX, int SpanY);
    bool split(int ACol, int ARow);
    bool hideRows(int FromRow, int ToRow);
    bool showRows(int FromRow, int ToRow);
    // keepHidden: hidden real rows that stay hidden (see CellStore::UnHideRowList).
    bool showAllRows(const std::function<bool(int RealRow)>& keepHidden = {});
    bool hideRowList(const std::vector<int>& rows);
    bool showRowList(const std::function<bool(int RealRow)>& keepHidden = {});
    bool hideCols(int FromCol, int ToCol);
    bool showCols(int FromCol, int ToCol);

    // Structure
    bool insertRows(int ARow, int Count);
    // At the place of real row RealRow (the store's InsertRowsAtReal); the notice names the
    // display rows the new rows take.
    bool insertRowsAtReal(int RealRow, int Count);
    bool deleteRows(int ARow, int Count);
    // The listed display rows removed in one step (the store's DeleteRowListAt).
    bool deleteRowList(const std::vector<int>& rows);
    bool insertCols(int DCol, int Count);
    bool deleteCols(int DCol, int Count);
    bool moveRows(int FromRow, int ToRow, int Count);
    bool moveCol(int FromCol, int ToCol);
    // The store's SwapColsAt; the notice is a column move over the columns between.
    bool swapCols(int DCol1, int DCol2);
    // Reorders rows First..First+order.size()-1 in one step (the store's PermuteRowsAt): the
    // row landing at First + k is the one that stood at order[k]. One notice (MoveRows).
    bool permuteRows(int First, const std::vector<int>& order);
    // A table's row tools over the real columns FirstCol..LastCol, rows ARow..LastRow:
    // deleteRowCells moves the rows below ARow up by one and the cells of ARow, texts emptied
    // and properties (check boxes, read-only flags) kept, become the last row; insertRowCells
    // moves ARow..LastRow - 1 down by one and the cells of LastRow, texts set to `texts` (one
    // per column, missing ones empty), become row ARow.
    bool deleteRowCells(int ARow, int LastRow, int FirstCol, int LastCol);
    bool insertRowCells(int ARow, int LastRow, int FirstCol, int LastCol,
                        const QStringList& texts = {});

private:
    void notify(const GridChange& change);
    void notify(GridChangeKind kind, TCellRange range) { notify(GridChange{kind, range, {}, {}}); }
    // The notice with rowsChanged() set to `rows` while it is heard.
    void notifyRows(GridChangeKind kind, TCellRange range, const std::vector<int>& rows);
    TCellRange wholeGrid() const;
    TCellRange headerRow() const;
    TCellRange headerCol() const;
    // The notice of a text write: to everyone when the text changed, else to the owner only.
    void textWritten(const TCellRange& cell, const QString& old, const QString& now);
    bool rowCellsRange(int ARow, int LastRow, int FirstCol, int LastCol) const;

    CellStore& m_store;
    GridChangeListener* m_owner = nullptr;
    std::vector<GridChangeListener*> m_listeners;
    std::vector<CellTextEdit> m_textsWritten;
    // The rows of the notice being heard (the caller's, not copied); null outside one.
    const std::vector<int>* m_rowsChanged = nullptr;
    int m_stepDepth = 0;
};

// beginStep at construction, endStep when the scope ends (an exception included).
class GridOpsStep {
public:
    explicit GridOpsStep(GridOps& ops) : m_ops(ops) { m_ops.beginStep(); }
    ~GridOpsStep() { m_ops.endStep(); }
    GridOpsStep(const GridOpsStep&) = delete;
    GridOpsStep& operator=(const GridOpsStep&) = delete;

private:
    GridOps& m_ops;
};

}  // namespace zfw
