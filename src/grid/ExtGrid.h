#pragma once
// The program's string grid: the base grid with the settings every rule editor relies on, the
// settings objects it owns, and the steps it runs once its owner has set its properties.
// Painting, input, editing and data operations build on it in files of their own.

#include "grid/BaseGrid.h"
#include "grid/edit/ExtGridEditApi.h"
#include "grid/input/ExtGridDragDropApi.h"
#include "grid/input/ExtGridInputApi.h"
#include "grid/io/ExtGridClipboardApi.h"
#include "grid/io/ExtGridExchangeApi.h"
#include "grid/paint/ExtGridPaintApi.h"
#include "grid/paint/ExtStyleIF.h"
#include "grid/print/ExtGridPrintApi.h"
#include "grid/settings/ExtGridDataApi.h"
#include "grid/settings/GridDataSettings.h"
#include "grid/settings/GridLookSettings.h"
#include "grid/settings/GridOutputSettings.h"
#include "grid/settings/GridSettings.h"

#include <QFont>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QMenu;
class QMouseEvent;
class QDropEvent;
class QKeyEvent;
class QMimeData;
class QPixmap;
class QTimerEvent;

namespace zfw {

class THTMLHintWindow;
class TPictureContainer;
class IUrlOpener;
// Declared only: the grid's work objects, the facets' types and the choices its functions take.
// The files that use them include their headers, so a caller of the grid does not compile them.
class DropFileTypes;
class GridCalc;
class GridChecker;
class GridExchange;
class GridHighlighter;
class IClipboard;
class IClock;
class IPrinter;
class ITExtStringGridSelect;
class OfficeExchange;
class TBalloonSettings;
class TBalloonTip;
class TCellBorders;
class TControlList;
class TExtStringGridCheck;
class TGridChangeNotifier;
class TGridEditBtn;
class TGridProgressAppearance;
class TGridUnitEditBtn;
struct CellScrollBarGeometry;
struct CellTextSizeInput;
struct CheckTexts;
struct GridCalcSettings;
struct GridIOResult;
struct GridNumber;
struct GridSortKey;
struct PrintSetup;
struct ProportionalInfo;
struct TCellBorderPen;
struct TColorTones;
struct TControlItem;
enum TBalloonIcon : int;
enum TCellShape : std::uint8_t;
enum TExtGridStyle : int;
enum TScrollBarAlways : std::uint8_t;
enum TXPColorScheme : int;
enum class TGridExportState : std::uint8_t;
// The find options' flags, as GridFind.h declares them.
using TFindParams = std::uint16_t;
class GridFilterDropList;
class TFooterPanel;
class TSearchFooterPanel;

// What a left press at the pointer would select; the pointer shows it.
enum class TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
// The last operation that put cells on the clipboard.
enum class TClipOperation { coCut, coCopy };
enum class TGridImportState { isImportStart, isImportNewRow, isImportDone, isImportSelRow };

class TExtStringGrid;
class TScrollControl;
class TGridCombo;
class TExtInplaceEdit;
class TEditLink;
class EditSession;
struct ExtGridPrivate;
class GridDropHandler;
struct ExtGridDataState;
struct ExtGridCalcState;
struct EditState;
class GridEditorRegistry;
class IGridCellEditor;
class ImageList;
struct CellGraphicPaintContext;
struct THtmlDrawResult;
enum class ControlCellFate : std::uint8_t;

class TExtStringGrid : public TBaseGrid,
                       public ExtGridPrintApi,
                       public ExtGridExchangeApi,
                       public ExtGridDragDropApi,
                       public ExtGridPaintApi,
                       public ExtGridInputApi,
                       public ExtGridEditApi,
                       public ExtGridClipboardApi,
                       public ExtGridDataApi,
                       public IVKTStyle,
                       public IVKTTones {
    Q_OBJECT
    // The key map's steps and the mouse press's hit zones reach the grid's protected and
    // private parts as its friends (ExtGridKeys.cpp, ExtGridMouse.cpp).
    friend struct ExtGridKeyMap;
    friend struct ExtGridHitZones;
    // The cell painter's steps (ExtGridPaint.cpp).
    friend struct ExtGridCellPainter;
    // The drop side of drag and drop (grid/input/GridDropHandler.cpp).
    friend class GridDropHandler;
    // The tests' reader of the private state (tests/grid/ExtGridTestAccess.h).
    friend struct ExtGridTestAccess;
    // What the exchange asks the grid at each use (ExtGridIO.cpp).
    friend class ExtGridExchangeHost;

public:
    explicit TExtStringGrid(QWidget* parent = nullptr);
    ~TExtStringGrid() override;

private:
    // Every field that is not part of the grid's named settings; made first, so that every
    // step of construction finds it.
    std::unique_ptr<ExtGridPrivate> const d;
    static std::unique_ptr<EditSession> makeEditSession(TExtStringGrid& grid);
    static std::unique_ptr<GridEditorRegistry> makeEditorRegistry();
    // The edit state, for the grid's own steps (defined in ExtGrid_p.h).
    EditState& es() const;

public:
    // Owned settings objects, in the order the grid makes them
    TSearchPanel SearchPanel;
    TFocusHelper FocusHelper;
    TSearchFooter SearchFooter;
    TFloatingFooter FloatingFooter;
    TPrintSettings PrintSettings;
    THTMLSettings HTMLSettings;
    TSortSettings SortSettings;
    TDragDropSettings DragDropSettings;
    TControlLook ControlLook;
    TNavigation Navigation;
    TCellNode CellNode;
    TBands Bands;
    TMouseActions MouseActions;
    TGrouping Grouping;
    QFont FixedFont;
    QFont ActiveCellFont;
    // The colour of ActiveCellFont: the text colour of the current cell's headers while
    // ActiveCellShow is on (a cell's own font colour still wins).
    TColor ActiveCellFontColor = clWindowText;
    TSyncGrid SyncGrid;
    TFilter Filter;
    TShowModified ShowModified;
    TFilterDropDown FilterDropDown;

    // Footer rows at the bottom that count as fixed; written through SetFixedFooters.
    int FixedFooters = 0;
    void SetFixedFooters(int Value);
    // Columns at the right edge that count as fixed; written through SetFixedRightCols.
    int FixedRightCols = 0;
    void SetFixedRightCols(int Value);
    // Set by editing when a cell text changed.
    bool Modified = false;
    // Node rows; kept by the node operations.
    int FNumNodes = 0;

    int FilterLevel = 0;
    int GroupColumn = -1;

    // Header texts of row 0 and column 0; a write shows them at once.
    const QStringList& ColumnHeaders() const { return store().ColumnHeaders(); }
    void SetColumnHeaders(const QStringList& Value)
    {
        ops().setColumnHeaders(Value);
        UpdateColumnHeaders();
    }
    // Runs after every change of ColumnHeaders; nothing in the string grid.
    virtual void UpdateColumnHeaders() {}
    const QStringList& RowHeaders() const { return store().RowHeaders(); }
    void SetRowHeaders(const QStringList& Value) { ops().setRowHeaders(Value); }
    // Empty row 0 (every real column) or column 0 (every row); the lists stay.
    void ClearColumnHeaders() { ops().clearColumnHeaders(); }
    void ClearRowHeaders() { ops().clearRowHeaders(); }
    // Write the lists into row 0 or column 0 again (only while that row or column is fixed).
    void ShowColumnHeaders() { ops().showColumnHeaders(); }
    void ShowRowHeaders() { ops().showRowHeaders(); }

    // The button editors every grid makes at construction (children of the grid).
    TGridEditBtn* editBtn() const;
    TGridUnitEditBtn* unitEditBtn() const;

    // Lifecycle
    // Runs once the owner has set the properties: headers shown, columns auto-sized, the
    // loaded minimums recorded, goAlwaysShowEditor turned into Navigation.AlwaysEdit.
    void Loaded() override;
    bool isLoaded() const;
    // Sizes every column (the fixed ones only with DoFixedCols) to its widest text plus
    // Padding pixels.
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    // Writes AutoSize; switched on once loaded, the normal columns are sized to their texts
    // with 10 pixels to spare.
    void SetAutoSize(bool Value);
    // The platform click, then the current cell is remembered as the edit cycle's old cell.
    void Click() override;
    // Copies the settings, counts, sizes and options of another string grid, then its cells
    // (AssignCells). Nothing from any other object.
    void Assign(const QObject* Source);
    // Follows a size change of the grid's window: with SizeWithForm the grid grows or shrinks
    // by the window's change, never to 0 or less. The grid watches its window itself, so
    // several grids on one window each follow it and none replaces another's handling.
    void OwnerFormResize();

    // Cell access (real columns, display rows)
    // Cells with mini-HTML removed.
    QString GetStrippedCell(int ACol, int ARow) const;
    // By real row j (hidden rows included): a hidden row answers its saved text through the
    // display-text hook; a negative index answers "".
    QString GetCellsEx(int i, int j) const;
    // Writes by real row j: a hidden row's saved texts are padded up to entry i; a shown row
    // is written through SetCellEx. False when refused.
    bool SetCellsEx(int i, int j, const QString& Value);

    // An integer read from a cell: ok false with the message when the text is no integer.
    struct CellInt {
        bool ok = false;
        int value = 0;
        QString error;
    };
    // Mini-HTML stripped, spaces trimmed; "" and a lone "-" read as 0; strict 32-bit
    // conversion otherwise.
    CellInt GetInts(int ACol, int ARow) const;
    // Writes the decimal text.
    void SetInts(int ACol, int ARow, int Value);
    // By real row j: the text through GetCellsEx, mini-HTML kept.
    CellInt GetAllInts(int ACol, int j) const;
    bool SetAllInts(int ACol, int j, int Value);

    // A float read from a cell: ok false with the message when the text is no number.
    struct CellFloat {
        bool ok = false;
        double value = 0.0;
        QString error;
    };
    // Mini-HTML stripped, reduced to its numeric part (the widget's locale separators);
    // "" and "-" read as 0; "(3.5)" reads as -3.5.
    CellFloat GetFloats(int ACol, int ARow) const;
    // Writes the value in GetFloatFormat's pattern. False, and the cell untouched, when the
    // pattern holds no single float conversion.
    bool SetFloats(int ACol, int ARow, double Value);
    CellFloat GetAllFloats(int ACol, int j) const;
    // By real row j, in FloatFormat (never the per-column pattern).
    bool SetAllFloats(int ACol, int j, double Value);

    // Raw text by real row: no merge redirect, no display hooks.
    QString GetGridCellsEx(int i, int j) const;
    bool SetGridCellsEx(int i, int j, const QString& Value);
    // The user object by real row: a hidden row's from its saved properties. The writer
    // creates properties where needed; false when the cell lies outside the grid.
    std::uintptr_t GetObjectsEx(int i, int j) const;
    bool SetObjectsEx(int i, int j, std::uintptr_t Object);
    // The properties by real row (hidden rows from their saved entries); never creates.
    const TCellProperties* GetGridObjectEx(int c, int j) const;
    // Cells and GetCellsEx as wide strings (a packed text is unpacked).
    QString GetWideCells(int ACol, int ARow) const;
    void SetWideCells(int ACol, int ARow, const QString& Value);
    QString GetWideCellsEx(int i, int j) const;
    bool SetWideCellsEx(int i, int j, const QString& Value);
    // Lines of the cell's text (CR-separated).
    int GetLinesInCell(int ACol, int ARow) const;

    // The sort cross-reference: entry i is the row that stood at i before sorting.
    TIntList SortXRef;
    // The real row of sorted entry ARow (ARow itself past the list).
    int SortedRowIndex(int ARow) const;
    // The position of ARow in the list; ARow for an empty list, the count when not found.
    int UnSortedRowIndex(int ARow) const;
    QString GetUnSortedCell(int ACol, int ARow) const;
    void SetUnSortedCell(int ACol, int ARow, const QString& Value);

    // A control shown over a cell. The grid becomes its parent (so it goes with the grid)
    // and places it over the cell, one pixel wider and higher on the left and top. A control
    // deleted by its creator is forgotten by the grid. Null removes the cell's control from
    // the grid's list and hides it.
    QWidget* GetCellControls(int ACol, int ARow) const;
    void SetCellControls(int ACol, int ARow, QWidget* AControl);
    // One entry per placed control: real column (X), real row (Y).
    using ControlItem = TControlItem;
    // Keeps the placed controls over their cells: a control whose cell is in view is placed
    // over it, one out of view or in a hidden row or column is hidden; controls of fixed
    // cells are left alone. rebuildlist first collects the controls from the cells again
    // (hidden rows included). Runs after scrolling, sizing and hiding.
    void CellControlsUpdate(bool rebuildlist);
    void TopLeftChanged() override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    // Store changes that move cells: the controls follow them.
    void layoutChanged(int FirstRow) override;
    // The base grid's handling, then the control edit and the pressed BUTTON control follow
    // their cells.
    void gridChange(const GridChange& change) override;
    void colWidthChanged(int DCol) override;
    void rowHeightChanged(int ARow) override;

    // The grid font for a cell without properties, else the cell's font settings over it.
    QFont GetCellFont(int ACol, int ARow) const;
    // Takes name, size, style and colour from Font.
    void SetCellFont(int ACol, int ARow, const QFont& Font, TColor FontColor);

    // Per-cell properties
    // Readers answer the neutral value for a cell without properties and create nothing
    // (GetWordWraps excepted); writers create the properties and repaint the cell. A writer
    // given a cell outside the grid does nothing.
    TColor GetColors(int ACol, int ARow) const;
    void SetColors(int ACol, int ARow, TColor Value);
    TColor GetColorsTo(int ACol, int ARow) const;
    void SetColorsTo(int ACol, int ARow, TColor Value);
    TCellGradientDirection GetGradientDir(int ACol, int ARow) const;
    void SetGradientDir(int ACol, int ARow, TCellGradientDirection Value);
    bool GetReadOnly(int ACol, int ARow) const;
    void SetReadOnly(int ACol, int ARow, bool Value);
    bool GetWordWraps(int ACol, int ARow);
    void SetWordWraps(int ACol, int ARow, bool Value);
    TColor GetFontColors(int ACol, int ARow) const;
    void SetFontColors(int ACol, int ARow, TColor Value);
    int GetFontStyles(int ACol, int ARow) const;
    void SetFontStyles(int ACol, int ARow, int Value);
    QString GetFontNames(int ACol, int ARow) const;
    void SetFontNames(int ACol, int ARow, const QString& Value);
    int GetFontSizes(int ACol, int ARow) const;
    void SetFontSizes(int ACol, int ARow, int Value);
    TAlignment GetAlignments(int ACol, int ARow) const;
    void SetAlignments(int ACol, int ARow, TAlignment Value);

    // Row-wide colours over FixedCols .. AllColCount - 1 (hidden columns included). clNone
    // resets that one colour of the cells that have properties and leaves the rest of them.
    void SetRowColor(int ARow, TColor AColor);
    void SetRowColorTo(int ARow, TColor AColor);
    void SetRowFontColor(int ARow, TColor AColor);

    // The current cell (base cell of a merged area): raw text, text through the display
    // hooks, and a write through SetCellEx.
    virtual QString GetCurrentCell();
    virtual void SetCurrentCell(const QString& Value);
    virtual QString GetCurrentCellText();
    // Sets the framework's edit text of the current cell (base cell of a merged area).
    virtual void SetCurrentCellEditText(const QString& Value);
    // The pattern numbers of real column ACol are written in (SetFloats, the footer).
    virtual QString GetFloatFormat(int /*ACol*/) { return FloatFormat; }
    // The settings new properties of cell (ACol real, ARow) start from: a fixed cell, or any
    // cell while bands colour the rows, carries no background of its own.
    virtual void GetDefaultVisualProperties(int ACol, int ARow, TCellDefaults& Defaults);
    // The footer result of one real column (the edit path brings it up to date at once).
    virtual void UpdateFooterColumn(int ACol) { DoCalcFooter(ACol); }
    // DoCalcFooter; -1: every column.
    virtual void CalcFooter(int ACol) { DoCalcFooter(ACol); }
    // Repaints the footer panel.
    void UpdateFooter();
    // The canvas the floating footer strip is painting on (what OnFooterPaint draws on); null
    // outside the strip's paint, which is the only time it can be drawn on.
    ICanvas* FooterCanvas() const;
    // Recalculates the footer of every column.
    virtual void RecalcFooter();
    // Remembers the cell, its raw and displayed text and Modified as the edit cycle's old
    // state.
    virtual void RememberCellValue(int ACol, int ARow);
    int oldCol() const;
    int oldRow() const;
    const QString& oldCellText() const;
    const QString& oldWideCellText() const;
    bool oldModified() const;
    virtual void DoSearchFooterAction(const QString& Value, int ACol, int ARow,
                                      TSearchAction SearchAction);
    // The event, then row ARow takes the cell's expanded or collapsed height.
    virtual void DoExpandClick(int ACol, int ARow, bool Expanded);
    // Only with OnGetCellCursor: the event starts from the grid's cursor and its answer is
    // shown at once.
    virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y);
    // The event with a copy of R, then the footer of all columns.
    virtual void DoCellsChanged(const TCellRange& R);
    virtual void DoCanEditCell(int ACol, int ARow, bool& CanEdit);
    // The events asked before a row is added (AutoAddRow) or inserted (the Insert key), and
    // told a choice in the colour or image picker editor while it is open; a descendant may
    // answer or react itself.
    virtual void DoCanAddRow(bool& CanAdd);
    virtual void DoCanInsertRow(int ARow, bool& CanInsert);
    virtual void DoColorSelect();
    virtual void DoImageSelect();
    virtual void DoButtonClick(int ACol, int ARow);
    virtual void DoComboCloseUp(int ACol, int ARow);
    virtual void DoComboDropDown(int ACol, int ARow);
    // A non-empty wide hint replaces Hint in its packed form.
    virtual void DoGridHint(int ACol, int ARow, QString& Hint, QString& WideHint);
    // With ActiveCellShow, the headers of the current cell take the active-cell look; a cell
    // with properties brings its own brush (plain and picture kinds only) and font settings.
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TColor& ABrush,
                              QFont& AFont, TColor& AFontColor);
    virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TColor& ABrush,
                                   QFont& AFont, TColor& AFontColor);
    // Group header rows underlined, summary rows lined on top (from column 1 on); the
    // summary line wins.
    virtual void GetCellBorder(int ACol, int ARow, TCellBorderPen& APen, TCellBorders& Borders);
    virtual void GetCellPrintBorder(int ACol, int ARow, TCellBorderPen& APen,
                                    TCellBorders& Borders);
    virtual void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetCellFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix);
    virtual void GetAlwaysVisibleEditorType(int ACol, int ARow, TEditorType& AEditor);
    virtual void GetCellEditor(int ACol, int ARow, TEditorType& AEditor);
    // False without OnGetEditorType; otherwise whether it answers edNone for edNormal.
    virtual bool HasNoEditor(int ACol, int ARow);
    // The event is asked only for a cell that is not fixed already.
    virtual void IsFixedCell(int ACol, int ARow, bool& IsFixed);
    virtual void QueryCellEditable(int ACol, int ARow, bool& CanEdit);
    virtual void IsPasswordCell(int ACol, int ARow, bool& IsPassword);
    virtual void DoGetWordWrap(int ACol, int ARow, bool& WordWrap);
    virtual void GetCheckTrue(int ACol, int ARow, QString& Value);
    virtual void GetCheckFalse(int ACol, int ARow, QString& Value);
    // The event decides when assigned; else, with DropDownAlwaysVisible, whether the cell's
    // editor is a combo.
    virtual bool DoHasComboBox(int ACol, int ARow);
    // Never in fixed rows or columns; else the event, or with SpinButtonsAlwaysVisible
    // whether the always-visible editor is a spin kind.
    virtual bool DoHasSpinEdit(int ACol, int ARow);
    // Fills filterValues() for column ACol's filter drop-down; true when it has entries.
    virtual bool BuildColumnFilterList(int ACol);
    const QStringList& filterValues() const;
    // A derived grid's own entries, in the order given (no sorting).
    void setFilterValues(const QStringList& Values);

    // Display text and small hooks
    // The base display text (OnGetDisplText), then addresses shown as links (URLShowInText)
    // and the group count after a node row's column-1 text (Grouping.ShowGroupCount).
    void GetDisplText(int ACol, int ARow, QString& Value) override;
    // True for the sort glyph's cells: the row (the last of a merged area) is
    // SortSettings.Row, sorting is shown and there is more than one normal row.
    bool IsSortIndicatorCell(int ACol, int ARow) const;
    bool HasNodes() const override { return FNumNodes > 0; }
    // Node level of column 0's properties times CellNode.NodeIndent; 0 without nodes.
    int GetRowIndent(int ARow) const override;
    // Column-0 graphic of the row is a node or a summary.
    bool IsNode(int ARow) const;
    bool IsSummary(int ARow) const;
    // The modified mark lives in column 0.
    void ShowModifiedChanged();
    void BandsChanged() { Invalidate(); }
    void DoUnitChanged(const QString& NewUnit);

    // Version
    virtual int GetVersionNr() const { return 0x06020103; }
    // "major.minor.release.build Sep, 2012".
    virtual QString GetVersionString() const;
    // The four numbers alone; writing it changes nothing.
    QString Version() const;
    void SetVersion(const QString&) {}

private:
    // Runs `change` on the cell's properties (created when needed) and repaints the cell.
    template <class F>
    void changeProperties(int ACol, int ARow, F change);
    void resetRowCell(int ACol, int ARow, const std::function<void(TCellProperties&)>& reset);
    void forgetControl(QObject* control);
    void placeControls();
    // A press on a control of a mini-HTML cell (display cell, viewport point); true when the
    // press was the control's.
    bool controlPress(int ACol, int ARow, int X, int Y);
    // Enter and F2 on a cell whose text holds controls open its first control; true when the
    // key was taken.
    bool controlKey(int Key);
    // Controls of the cell may be edited: edit mode, not read-only, OnCanEditCell agrees.
    bool controlEditAllowed(int ACol, int ARow);
    // The cell (real column) shows mini-HTML that holds CONTROL tags.
    bool cellHoldsControls(int ACol, int ARow) const;
    // Hit-tests the mini-HTML of display cell (DCol, ARow) as it is painted: at viewport
    // point `at`, or for the control named ControlID when that is not empty. False when no
    // control was met.
    bool controlHitTest(int DCol, int ARow, const QString& ControlID, QPoint at,
                        THtmlDrawResult& Result);
    // The BUTTON control held down follows the pointer (viewport point): it draws pressed
    // while the pointer is over it. A move without the left button down releases it.
    void controlButtonMove(bool leftDown, int X, int Y);
    // The left button is up: the BUTTON control held down is released and repainted.
    void controlButtonRelease();
    void repaintControlButton();
    // The open control edit and the BUTTON held down follow their cells through a change of
    // the grid's rows or columns; where a cell cannot be followed they end (see the .cpp).
    void followControlCells(const GridChange& change);
    // The same for a change of cell texts: the edit's cell rewritten along with others ends it.
    void followControlText(const GridChange& change);
    // Ends the open control edit after its cell was hidden or lost, without writing into a
    // cell that now stands at the edit's old place.
    void abandonControlEdit(ControlCellFate fate);
    void watchWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The last fixed row, where the sort glyphs and header colours show.
    void repaintLastFixedRow();

    // Row and column structure, cell ranges, text insets (ExtGridRows*.cpp)
    // Display rows and columns unless said otherwise. Hidden columns travel with their rows.
public:
    // Parks the selection outside the grid (remembering it), and brings it back.
    void HideSelection();
    void UnHideSelection();
    // A grid of fixed rows only whose selection is hidden (FixedRowAlways) shows it again
    // once the count changes, so that the rows added are selectable.
    void SetRowCount(int n) override;
    // The floating footer row takes the new height with the other rows.
    void SetDefaultRowHeight(int h) override;
    // With SyncGrid.SelectionColumn the partner grid's current column follows.
    void SetCol(int c);
    // With SyncGrid.SelectionRow the partner grid's current row follows.
    void SetRow(int r);
    // Asks SelectCell again for the current cell (editor shown or not).
    void UpdateEditMode();
    // Makes the cell visible, centring it when it lies out of view.
    void ScrollInView(int ColIndex, int RowIndex);
    // Count empty rows before RowIndex (0..RowCount); the rows below keep their cells,
    // properties, check boxes, heights and controls.
    virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
    // Removes RCount rows from RowIndex, freeing their cells; nothing for an index outside
    // the rows or a count below 1, and the count is clipped to the rows there are.
    virtual void RemoveRows(int RowIndex, int RCount);
    // Removes RCount rows from RowIndex by moving the cells below up; the row heights stay
    // where they are, and so do the rows' modified and enabled flags. Nothing for an index
    // outside the rows or a count below 1; the count is clipped.
    virtual void RemoveRowsEx(int RowIndex, int RCount);
    // Hides the real rows FromRow..ToRow as HideRows does, and announces their removal as
    // RemoveRows does (OnCellsChanged from the first display row on). Nothing when FromRow is
    // hidden already.
    void HideRowsEx(int FromRow, int ToRow);
    // One empty row at the end.
    void AddRow();
    // The row the keys append (AppendOnArrowDown, AdvanceInsert): AddRow, the floating footer
    // row staying last; a descendant may append its own way.
    virtual void AppendRow();
    // CCount empty columns of the default width before ColIndex (0..ColCount).
    virtual void InsertCols(int ColIndex, int CCount);
    // Removes the columns ColIndex..ColIndex+CCount-1 (clipped), freeing their cells.
    virtual void RemoveCols(int ColIndex, int CCount);
    void AddColumn() { InsertCols(ColCount(), 1); }
    // Moves one row or column, with its cells, properties, controls and size, to ToIndex.
    void MoveRow(int FromIndex, int ToIndex);
    // Through ColumnMoved, so that a derived grid moves what belongs to the column as well,
    // whoever asks for the move.
    void MoveColumn(int FromIndex, int ToIndex);
    // A column has moved from display position FromIndex to ToIndex: its cells, properties,
    // controls and width follow.
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    // Moves Count rows from FromIndex to stand before row ToIndex of the grid as it was; a
    // target inside the moved block places them at ToIndex. Nothing for equal indexes, a
    // count below 1 or rows outside the grid.
    void MoveRows(int FromIndex, int ToIndex, int Count);

    // Column order (real columns)
    // The present order becomes the original one: 0..TotalColCount-1.
    void SetColumnOrder();
    // Shows every hidden column and moves the columns back into their original order. A list
    // that no longer describes the columns (columns added or removed since) cannot be applied:
    // the present order then becomes the original one.
    void ResetColumnOrder();
    // The position of original column ACol (ACol itself when unknown), one less right of a
    // grouped column.
    int ColumnPosition(int ACol) const;
    // The original column at position ACol (recording the order first when empty), one more
    // for entries right of a grouped column.
    int ColumnAtPosition(int ACol);
    // The first real column whose row-0 text is exactly AValue; -1 when none.
    int ColumnByHeader(const QString& AValue) const;
    // The cell of the column created at position ACol, wherever it stands now.
    QString GetOriginalCells(int ACol, int ARow) const;
    void SetOriginalCells(int ACol, int ARow, const QString& Value);

    // Column layouts kept between runs (ColumnSize names the place)
    // Count, widths, order and hidden columns as one line of text.
    QString ColumnStatesToString() const;
    // Applies a line of ColumnStatesToString. Answers why the text was refused, naming
    // `source`; empty when applied. A refused text leaves the grid as it was.
    QString StringToColumnStates(const QString& Value,
                                 const QString& source = QStringLiteral("column states"));
    // The widths ("Col" entries) and the order ("Pos" entries) in the place ColumnSize names.
    // Each answers its refusal or failure, naming the file; empty when done or when there is
    // nothing to do (no Key or Section, nothing stored). A refused load changes nothing.
    QString SaveColSizes() const;
    QString LoadColSizes();
    virtual QString SaveColPositions() const;
    virtual QString LoadColPositions();
    // The settings file ColumnSize names: Key itself for an ini file; for the per-user place a
    // file named after Key in the user's configuration folder. Empty without a Key.
    QString columnSizeFile() const;

    // Empties the cells of the rectangle (display columns; with SaveHiddenCells each is taken
    // through RealColIndex) and frees their properties.
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearRows(int RowIndex, int RCount);
    void ClearCols(int ColIndex, int CCount);
    // Every cell, hidden columns included.
    void Clear();
    // The stored text is a packed wide text.
    bool IsWideCell(int ACol, int ARow) const;

    int TotalXOffset() const { return XYOffsetTopLeftOnly ? XYOffset.x() : 2 * XYOffset.x(); }
    int TotalYOffset() const { return XYOffsetTopLeftOnly ? XYOffset.y() : 2 * XYOffset.y(); }
    // Lines of the tallest text of the row over its visible columns; 1 without Multilinecells.
    int MaxRowLineCount(int ARow) const;

private:
    void cellsChanged(int Left, int Top, int Right, int Bottom);
    void rebuildControls();
    // Hides the placed controls `gone` picks and takes them out of the list.
    void dropControls(const std::function<bool(const ControlItem&)>& gone);

    // Window, notification and locale helpers (ExtGridWindow.cpp)
public:
    // Repaints the grid, except right after an edit change, which only clears
    // the flag: the editor repaints its own cell.
    void Invalidate() override;
    // OnResize, then the scroll bars that stay shown. A resize that stretched the stretch
    // column with no bar kept shown fires OnGridResize instead and stops there.
    void Resize() override;
    std::function<void(QObject* Sender)> OnGridResize;
    // Places the grid; with IntegralHeight (and no update lock) the height is cut to whole
    // default rows, keeping room for the horizontal bar when not every column fits and for a
    // frame.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    bool IntegralHeight() const;
    void SetIntegralHeight(bool Value);
    // Bars shown (disabled) even when everything fits.
    TScrollBarAlways ScrollBarAlways() const;
    void SetScrollBarAlways(TScrollBarAlways Value);

    // The one selection listener; registering replaces the previous one, unregistering
    // clears it whatever is passed. Not owned.
    void RegisterSelListener(ITExtStringGridSelect* AListener);
    void UnRegisterSelListener(ITExtStringGridSelect*);
    ITExtStringGridSelect* selListener() const;
    // Objects told about cell changes; each is kept once. Not owned: a notifier destroyed
    // while registered drops out of the list by itself.
    void RegisterNotifier(TGridChangeNotifier* Item);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    // The registered notifiers still alive, in registration order.
    QList<TGridChangeNotifier*> notifiers() const;
    // Tells every registered notifier that the cells of R (real columns, display rows)
    // changed.
    void NotifyCellsChanged(const TRect& R);

    // Check-box cells (ExtGridCheckBox.cpp); columns real, rows display
    // Size of a painted check box in pixels.
    static constexpr int kCheckSize = 15;
    // Adds a plain (Data false) or data check box, flat, before the text, placed vertically
    // after VAlignment. A data box keeps a cell text that is either check text and otherwise
    // writes the check text for State. Answers "" or the error ("Invalid cell" for a cell
    // outside the stored columns and rows, and for a row at or past RowCount while rows are
    // hidden: those are no display rows); the cell is then unchanged.
    QString AddCheckBox(int ACol, int ARow, bool State, bool Data);
    // A box in every row from FixedRows (row 0 with MouseActions.CheckAllCheck) to
    // RowCount - 1; answers "" or the first row's error (the rows before keep their boxes).
    QString AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox);
    // Removes a plain, data or three-state box and repaints; other graphics stay.
    bool RemoveCheckBox(int ACol, int ARow);
    void RemoveCheckBoxColumn(int ACol);
    bool HasCheckBox(int ACol, int ARow) const;
    bool HasDataCheckBox(int ACol, int ARow) const;
    // The cell (a merged area answers for its base cell) shows a clickable graphic: a check
    // box of any kind, a radio button or group, a cell button. False for negative indexes.
    bool HasCheckBoxOrRadioButton(int ACol, int ARow) const;
    // The cell's graphic keeps its state in the cell's data: a data, virtual or row check box,
    // or a data image.
    bool IsDataCellGraphic(int ACol, int ARow) const;
    // Whether (XPos, YPos), a client point inside the cell, is on its check box or radio
    // button. Without PreciseCheckBoxCheck every point of the cell counts; with it only the box
    // where it is painted (mirrored right to left). False for a cell without one; with
    // PreciseCheckBoxCheck also for a cell out of view.
    bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
    // False (State untouched) without a readable box. While rows are hidden, ARow is a real
    // row (a hidden one is read from the hidden-row store).
    bool GetCheckBoxState(int ACol, int ARow, bool& State);
    bool IsChecked(int ACol, int ARow);
    // Writes the state without the event; false without such a box. ARow as for the readers.
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked)
    {
        return bChecked ? cbChecked : cbUnchecked;
    }
    // Writes the state (ARow a display row) and fires DoCheckBoxChange only when it really
    // changed; false without a plain, data or row check box.
    bool ChangeCheckBoxState(int ACol, int ARow, bool State);
    // ChangeCheckBoxState with true (false) for every row from FixedRows on.
    void CheckAll(int ACol) { setAllCheckBoxes(ACol, true); }
    void UnCheckAll(int ACol) { setAllCheckBoxes(ACol, false); }
    // The user's toggle: with CheckEditable the cell must be editable (QueryCellEditable);
    // repaints and fires DoCheckBoxChange. False when nothing was toggled.
    bool ToggleCheckBox(int ACol, int ARow) { return ToggleCheckBoxEx(ACol, ARow, false); }
    virtual bool ToggleCheckBoxEx(int ACol, int ARow, bool CheckEditable);
    virtual void DoCheckBoxChange(int ACol, int ARow, bool State);
    // The content hook of the base painter: runs the string grid's cell painter.
    void DrawCellContent(ICanvas& canvas, int ACol, int ARow, const TRect& content,
                         bool selected) override;
    // Where the box of a check-box cell is painted in the content rectangle.
    TRect checkBoxRect(int ACol, int ARow, const TRect& content);
    // CellGraphicHost: with HotmailRowSelect, column 0 shows one shared box per row holding
    // the row's pick (rows are display rows); the header's box stands for every normal row.
    const CellGraphicState* sharedGraphic(int c, int r) const override;
    const CellPictureStore* cellPictures() const override;
    bool rowSelect(int r) const override;
    void setRowSelect(int r, bool selected) override;

protected:
    bool keepsScrollBar(Qt::Orientation o) const override;
    int thumbValue(Qt::Orientation o, int plain) const override;
    void scrollBarsUpdated() override;
    // An automatic-range cell bar takes the cell's text height as its range.
    void UpdateCellScrollBar(int ACol, int ARow) override;
    // HideInplaceEdit.
    void CloseEditorBeforeColumnChange() override;

private:
    CheckTexts cellCheckTexts(int ACol, int ARow);
    void setAllCheckBoxes(int ACol, bool State);
    // The display row whose row check box shows the pick of row `pickRow` (a real row with
    // RowSelectPersistent); -1 when no box shows it.
    int rowCheckRow(int pickRow) const;

    // Cell graphics by kind, radio buttons (paint/ExtGridGraphics*.cpp); columns real,
    // rows display
public:
    // The grid's image list (not owned; null: none). Image-list, data-image and multi-image
    // calls do nothing without one.
    void SetGridImages(const ImageList* Value);
    const ImageList* GridImages() const;
    virtual const ImageList* GetCellImageList(int ACol, int ARow) const;
    // The look of XP-progress cells; a change repaints the grid.
    TGridProgressAppearance& ProgressAppearance();
    // Every Add replaces the cell's graphic and answers "" or "Invalid cell" (a negative cell
    // or one outside the stored columns and rows; the cell is then unchanged). A Create answers
    // the picture kept for the new graphic (or the file or captions the graphic holds), for
    // the caller to fill, or null for an invalid cell. A picture goes with its cell's graphic.
    // A Remove removes only its own kind. Calls marked (base) look at the base cell of a
    // merged area, the others at the cell given.
    QString AddBitmap(int ACol, int ARow, const QImage& ABmp, bool Transparent, TCellHAlign hal,
                      TCellVAlign val);
    QImage* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    const QImage* GetBitmap(int ACol, int ARow) const;
    bool HasBitmap(int ACol, int ARow) const { return GetBitmap(ACol, ARow) != nullptr; }
    bool RemoveBitmap(int ACol, int ARow);
    QString AddPicture(int ACol, int ARow, const QImage& APicture, bool Transparent,
                       TStretchMode StretchMode, int padding, TCellHAlign hal, TCellVAlign val);
    QImage* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                          int padding, TCellHAlign hal, TCellVAlign val);
    const QImage* GetPicture(int ACol, int ARow) const;
    bool HasPicture(int ACol, int ARow) const { return GetPicture(ACol, ARow) != nullptr; }
    bool RemovePicture(int ACol, int ARow);
    QString AddFilePicture(int ACol, int ARow, const FilePictureRef& APicture, bool Transparent,
                           TStretchMode StretchMode, int padding, TCellHAlign hal, TCellVAlign val);
    FilePictureRef* CreateFilePicture(int ACol, int ARow, bool Transparent,
                                      TStretchMode StretchMode, int padding, TCellHAlign hal,
                                      TCellVAlign val);
    const FilePictureRef* GetFilePicture(int ACol, int ARow) const;
    bool RemoveFilePicture(int ACol, int ARow);
    QString AddIcon(int ACol, int ARow, const QIcon& AIcon, TCellHAlign hal, TCellVAlign val);
    QIcon* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
    bool RemoveIcon(int ACol, int ARow);
    // The object is never owned by the grid.
    QString AddInterfacedCell(int ACol, int ARow, ICellInterface* AObject);
    ICellInterface* GetInterfacedCell(int ACol, int ARow) const;
    bool RemoveInterfacedCell(int ACol, int ARow);
    // Does nothing (answers "") without GridImages.
    QString AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int ACol, int ARow, int& idx) const;
    // No repaint.
    void SetImageIdx(int ACol, int ARow, int Idx);
    bool RemoveImageIdx(int ACol, int ARow);
    // The cell's integer value selects the image; an empty cell gets Aidx as its value.
    QString AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(int ACol, int ARow) const;  // (base)
    // Removes a data image and then clears the cell's text; any other cell keeps its text.
    bool RemoveDataImage(int ACol, int ARow);
    // Dir 0: the images run horizontally.
    QString AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
    bool RemoveMultiImage(int ACol, int ARow);
    const QList<int>* GetCellImages(int ACol, int ARow) const;
    // Replaces the image indexes of a multi-image cell and repaints it; false for any other
    // cell.
    bool SetCellImages(int ACol, int ARow, const QList<int>& Images);
    QString AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
    QString AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                          TColor BKTextColor);
    QString AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                 TColor BKColor, TColor BKTextColor, const QString& Fmt, int Min,
                                 int Max);
    bool HasProgress(int ACol, int ARow) const;
    bool RemoveProgress(int ACol, int ARow);
    QString AddExtProgress(int ACol, int ARow, int Min, int Max);
    bool RemoveExtProgress(int ACol, int ARow);
    QString AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    // Changes only a pie, and repaints it.
    void SetProgressPie(int ACol, int ARow, int Value);
    bool RemoveProgressPie(int ACol, int ARow);
    QString AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                              bool ShowValue);
    bool RemoveRangeIndicator(int ACol, int ARow);
    QString AddComment(int ACol, int ARow, const QString& Comment);
    QString AddColorComment(int ACol, int ARow, const QString& Comment, TColor Color);
    QString GetComment(int ACol, int ARow) const;
    // Adds a comment to a cell without graphic, replaces a comment's text; a cell holding
    // another kind is left alone.
    void SetComment(int ACol, int ARow, const QString& Value);
    bool IsComment(int ACol, int ARow, QString& comment) const;
    bool RemoveComment(int ACol, int ARow);
    void RemoveAllComments();
    QString AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                     TCellHAlign hal, TCellVAlign val);
    // Changes only a shape's fill; no repaint.
    void SetShapeColor(int ACol, int ARow, TColor FillColor);
    // 0x1FFFFFFF (none) when the cell holds no shape.
    TColor GetShapeColor(int ACol, int ARow) const;
    bool RemoveShape(int ACol, int ARow);
    QString AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    bool HasRating(int ACol, int ARow) const;
    bool RemoveRating(int ACol, int ARow);
    QString AddScrollBar(int ACol, int ARow, bool AutoRange);
    bool HasScrollBar(int ACol, int ARow) const;
    bool HasAutoRangeScrollBar(int ACol, int ARow) const;  // (base)
    // (base); -1 without a scroll bar. The setter repaints.
    void SetScrollPosition(int ACol, int ARow, int Position);
    int GetScrollPosition(int ACol, int ARow) const;
    struct TScrollProp {
        int PageSize = -1;
        int Range = -1;
        bool operator==(const TScrollProp&) const = default;
    };
    // (base); -1, -1 without a scroll bar. The setter does not repaint.
    void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
    TScrollProp GetScrollProp(int ACol, int ARow) const;
    bool RemoveScrollBar(int ACol, int ARow);
    // Marks a text range (an error) and keeps the cell's graphic; a cell without one gets an
    // empty-kind graphic.
    QString AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) const;
    void RemoveMarker(int ACol, int ARow);
    void RemoveAllMarkers();
    QString AddButton(int ACol, int ARow, int bw, int bh, const QString& Caption, TCellHAlign hal,
                      TCellVAlign val);
    QString AddBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                         const QImage& Glyph, TCellHAlign hal, TCellVAlign val);
    QImage* CreateBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                            TCellHAlign hal, TCellVAlign val);
    // These three take a display column.
    void SetButtonText(int ACol, int ARow, const QString& Caption);
    QString GetButtonText(int ACol, int ARow) const;
    void PushButton(int ACol, int ARow, bool push);
    bool HasButton(int ACol, int ARow) const;
    // Either button kind.
    bool RemoveButton(int ACol, int ARow);
    bool RemoveBitButton(int ACol, int ARow);
    void RemoveAllButtons();
    QString AddExpand(int ACol, int ARow, int ExpandedHeight);
    bool HasExpand(int ACol, int ARow) const;
    // (base) Inverts and answers the expanded flag; false without an expand graphic.
    bool ToggleExpand(int ACol, int ARow);
    bool GetExpandState(int ACol, int ARow) const;                 // (base)
    int GetExpandHeight(int ACol, int ARow, bool Expanded) const;  // (base)
    bool RemoveExpand(int ACol, int ARow);
    // Also writes s as the cell's text.
    QString AddRotated(int ACol, int ARow, int AAngle, const QString& s);
    // Turns the cell's graphic, whatever its kind, into rotated text (or creates one).
    void SetRotated(int ACol, int ARow, int AAngle);
    bool IsRotated(int ACol, int ARow, int& aAngle) const;
    bool RemoveRotated(int ACol, int ARow);
    // Radio groups: the items, horizontal when DirRadio is not 0, the selected index (-1 none).
    QString AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, const QStringList& sl);
    QStringList* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    bool GetRadioIdx(int ACol, int ARow, int& IdxRadio) const;
    // Writes the index of any graphic of the cell; -1 also clears the text. Repaints.
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
    QStringList GetRadioStrings(int ACol, int ARow) const;  // (base)
    bool IsRadio(int ACol, int ARow) const;
    bool RemoveRadio(int ACol, int ARow);
    // Space on a radio group: the next item (wrapping), written into the cell text.
    void AdvanceRadioSelection(int ACol, int ARow, bool CheckEditable);
    // A click on the radio group of cell (ACol real, ARow) at (DX, DY) pixels from the cell's
    // top left corner: the cell becomes current (unless fixed), the option there is chosen and
    // OnRadioClick fires. A point beside every option chooses nothing. Editability is the
    // caller's question.
    void RadioGroupClick(int ACol, int ARow, int DX, int DY);
    // Radio-button cells: one button per cell; a column's buttons exclude each other.
    QString AddRadioButton(int ACol, int ARow, bool State);
    QString AddRadioButtonColumn(int ACol);
    bool RemoveRadioButton(int ACol, int ARow);
    void RemoveRadioButtonColumn(int ACol);
    bool HasRadioButton(int ACol, int ARow) const;
    bool IsRadioButtonChecked(int ACol, int ARow) const;
    // Other buttons of the column are not touched.
    bool SetRadioButtonState(int ACol, int ARow, bool State);
    void SetRadioButtonColumnIndex(int ACol, int Index);
    // The first row from FixedRows whose button is checked; -1 for none.
    int GetRadioButtonColumnIndex(int ACol) const;
    // The user's click: checks the button and clears the column's others; fires no event.
    virtual bool ToggleRadioButton(int ACol, int ARow, bool CheckEditable);
    // Three-state boxes.
    QString AddCheckBox(int ACol, int ARow, TCheckBoxState State);
    QString AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State);
    // Only for a three-state box; repaints.
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
    // Balloons: shown over the cell under the mouse while Balloon().Enable() is on, with the
    // cell's text, or the title, text and icon attached to the cell; OnCellBalloon has the
    // last word. A check box or radio button keeps its graphic and carries the balloon; a
    // cell with any other graphic is left unchanged.
    TBalloonSettings& Balloon();
    const TBalloonSettings& Balloon() const;
    QString AddBalloon(int ACol, int ARow, const QString& Title, const QString& Text,
                       TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool HasBalloon(int ACol, int ARow) const;
    bool IsBalloon(int ACol, int ARow, QString& Title, QString& Text, int& Icon) const;
    // Makes the balloon window once; BalloonDone destroys it. Enable calls them through
    // BalloonEnableChanged once the grid is loaded; before that the window is made when a
    // balloon is first shown.
    void BalloonInit();
    void BalloonDone();
    void BalloonEnableChanged();
    // The balloon window's steps, as BalloonInit and BalloonDone take them. CreateToolTipWindow
    // makes the grid's balloon window (a frameless tip over other windows that never takes the
    // focus); AddToolTipTool gives it the grid's client area as the area it serves and the
    // default title and icon (an icon outside biNone..biError becomes biNone, the title is
    // cut to 255 characters); nothing without a window. DestroyToolTipWindow destroys it.
    void CreateToolTipWindow();
    void AddToolTipTool(int Icon, const QString& Title);
    void DestroyToolTipWindow();
    // Gives Window the opacity Alpha (0 clear .. 255 opaque; out of range clamped). ColorKey
    // and Rect are taken for callers that pass them; only the alpha takes effect. A null
    // window is ignored.
    static void SetWindowAlphaBlend(QWidget* Window, TColor ColorKey, int Alpha, const TRect& Rect);
    // The balloon window (made on first use).
    TBalloonTip* balloonTip();
    // What the balloon of display cell (DCol, ARow) shows: the cell's plain text (mini-HTML,
    // rich and packed wide text as their plain text), or the attached balloon, after
    // OnCellBalloon; an icon outside biNone..biError becomes biNone. False for no cell.
    bool balloonFor(int DCol, int ARow, QString& Title, QString& Text, int& Icon);
    virtual bool DoRatingChange(int ACol, int ARow, double& NewRate);
    // The rectangle of the expand button of a ctExpand base cell; empty otherwise.
    TRect GetExpandButtonRect(int ACol, int ARow);
    // The rectangle of the button of display cell (ACol, ARow); empty without a button.
    TRect GetCellButtonRect(int ACol, int ARow);
    // Size of the cell's graphic for printing at Scale in the available area.
    virtual QSize GetPrintGraphicSize(int ACol, int ARow, double Scale, int AvailWidth,
                                      int AvailHeight);
    // Size of the graphic of cell (ACol real, ARow) for layout and auto sizing; a picture fits
    // the cell less the grid's offsets and ExtraHeight more pixels of height. (0, 0) for a
    // cell without a graphic.
    virtual QSize CalcCellGraphicSize(int ACol, int ARow, int ExtraHeight) const;
    // CalcCellGraphicSize with no extra margin.
    virtual QSize GetCellGraphicSize(int ACol, int ARow) const;

private:
    struct CellGraphicExtent;
    // The in-cell scroll bars and the mouse: a press on a bar of display cell (DCol, ARow)
    // (thumb: the drag begins; beside it: a page), a move (the thumb dragged, or the bar under
    // the pointer lit), the release ending a drag. True when the bar took the event.
    bool cellBarPress(int DCol, int ARow, int X, int Y);
    bool cellBarMove(int X, int Y);
    bool cellBarRelease();
    // A graphic of the asked kind at (ACol, ARow) or at the base cell; null otherwise.
    const CellGraphicState* graphicOf(int ACol, int ARow, TCellType kind, bool base = false) const;
    // Changes that graphic as one operation (heard by the listeners, its cell repainted);
    // false when the cell holds none of the kind.
    bool changeGraphicOf(int ACol, int ARow, TCellType kind, bool base,
                         const std::function<void(CellGraphicState&)>& change);
    // Whether (ACol, ARow) may take a new graphic; false (and the error) for an invalid cell.
    bool takesNewGraphic(int ACol, int ARow, QString* error) const;
    // Stores a graphic made beforehand in place of the cell's one, as one operation, so that
    // listeners hear the finished graphic; false (and the error) for an invalid cell.
    bool putGraphic(int ACol, int ARow, CellGraphicState graphic, QString* error = nullptr);
    // The graphic `made`, stored in place of the cell's one, for the Create calls that hand
    // their caller an object the graphic itself holds (a picture file, radio captions) to
    // fill; null for an invalid cell.
    CellGraphicState* newGraphic(int ACol, int ARow, CellGraphicState made);
    // What the painter needs about display cell (DCol, ARow) and its graphic g.
    CellGraphicPaintContext graphicContext(int RCol, int ARow, const TRect& rect,
                                           const CellGraphicState& g,
                                           const CellGraphicExtent& extent);
    // The press on a graphic that reacts to the mouse (radio button, radio group, rating,
    // button, expand); true when the press was taken.
    bool graphicMouseDown(int DCol, int ARow, int X, int Y);
    // The release of a pushed cell button.
    void graphicMouseUp(int X, int Y);
    // The cell button under the mouse lights up.
    void graphicMouseMove(int X, int Y);
    // Space on a radio button or radio group; true when taken.
    bool graphicSpace();
    // Size of a graphic other than a check box for the cell's layout.
    QSize graphicLayoutSize(int RCol, int ARow, const CellGraphicState& g) const;
    // Paints a graphic other than a check box.
    void paintGraphic(ICanvas& canvas, int RCol, int ARow, const TRect& rect,
                      const CellGraphicExtent& extent);
    // Node rows' column 0 (GridNodePaint.cpp): the room before the text, the glyph, and the
    // tree lines drawn before the cell's graphic.
    int nodeTextIndent(int ARow) const;
    void paintNodeGlyph(ICanvas& canvas, int ARow, const TRect& rect) const;
    void paintNodeTreeLines(ICanvas& canvas, int RCol, int ARow, const TRect& rect) const;

private:
    // Selection, keys, mouse, focus, scrolling and hints (ExtGridSelect.cpp,
    // ExtGridKeys.cpp, ExtGridMouse.cpp, ExtGridHint.cpp); columns display unless said
public:
    // A fixed row is being sized by the mouse (MouseActions.SizeFixedRow).
    bool sizingFixedRow() const;

    // The grid's hint window, made on first use.
    THTMLHintWindow* HintWindow();
    // Stores HTMLHint and makes the grid's hint window the one of every widget of the
    // application (SetApplicationHTMLHints), or gives their hints back to the platform.
    void SetHTMLHint(bool Value);

    // Opens the web and mail anchors a click follows and the files SaveToHTML shows; not
    // owned; null: none is opened. A new grid uses the platform's opener.
    void setUrlOpener(IUrlOpener* opener);
    // The named pictures of the cells' "<IMG>" tags; not owned, null for none. Cell texts
    // never reach files or resources: only these pictures show.
    TPictureContainer* PictureContainer() const;
    void SetPictureContainer(TPictureContainer* Value);
    // A click on an anchor of display cell (ACol, ARow): OnAnchorClick, then a "CELL://RnCm"
    // jump, or a valid http, https or mailto address opened; anything else is ignored.
    void AnchorClick(int ACol, int ARow, const QString& Anchor);

    // The CONTROL tags of mini-HTML cells (ExtGridControls.cpp)
    // Columns are real and rows display rows unless named otherwise.
    // VALUE of the control with that ID in the cell; empty when the cell has no such control.
    QString GetCtrlVal(int ACol, int ARow, const QString& ID) const;
    // Rewrites that control's VALUE; the cell is written only when it holds the control.
    void SetCtrlVal(int ACol, int ARow, const QString& ID, const QString& Value);
    // Opens the editor of the first control after ControlID (the first of all for an empty
    // ControlID) that takes typing, in display cell (ACol, ARow); with none the grid takes
    // the focus.
    void NextCellControl(int ACol, int ARow, const QString& ControlID);
    // Opens the editor of one control of type EDIT, PASSWORD, MASK or COMBO of Text over its
    // box R (viewport pixels). ACol is the display column, RealCol the column whose text
    // holds the control. False, with nothing opened and the text as it was, for another type,
    // an ID the text does not hold, or a MASK the mask engine refuses or that would cut the
    // value. A control without VALUE opens empty.
    bool StartControlEdit(const QString& Text, const QString& CtrlType, const QString& CtrlID,
                          const QString& Value, const TRect& R, int ACol, int RealCol, int ARow);
    // Ends an open control edit: the typed value goes into the tag's VALUE (one cell write),
    // the editor hides, OnControlEditDone fires. Nothing when no control edit is open.
    void ControlEditExit();
    // The open COMBO editor's choice: OnControlComboSelect.
    void ControlComboSelect();
    // The cell of the open (or last) control edit: real column, display row; and its ID.
    QPoint controlEditCell() const;
    QString controlEditID() const;
    // The open control editor's widget; null when none is open.
    QWidget* controlEditor() const;

    // Hover
    // HoverRow and its colours are the base grid's; HoverRowCells alone paints nothing.
    // The row under the mouse while HoverRow is on; -1 when none.
    int hoverRowIdx() const { return FHoverRowIdx; }
    // A cell of the fixed columns (fixed rows) the HoverFixedCells mode lets light up.
    bool IsHoverFixedCell(int ACol, int ARow) const;
    // Forgets the fixed sizing zones and the lit fixed cell (repainting it).
    void ResetFixedCellHighlight();
    // The mouse left the grid: press mode, sizing zones, lit fixed cell and hover row reset.
    void MouseLeave();

    // Selection rectangle
    // Highlights rows RowIndex .. RowIndex + RCount - 1 (cut at the last row): the selection
    // rectangle over the normal columns, or the disjunct row selection. A request that starts
    // outside the normal rows, or counts no row, is ignored.
    void SelectRows(int RowIndex, int RCount);
    // Only with the disjunct row selection.
    void UnSelectRows(int RowIndex, int RCount);
    void SelectCols(int ColIndex, int CCount);
    void UnSelectCols(int ColIndex, int CCount);
    // Current cell (ToCol, ToRow), selection the rectangle.
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    // The selection becomes the one cell (no cell-selection check).
    void FocusCell(int ACol, int ARow);
    // Row first, then column, each through the cell-selection check.
    void GotoCell(int ACol, int ARow);
    // Focuses the grid, goes to the cell and opens the editor.
    void EditCell(int ACol, int ARow);
    // Moves the current cell with its anchor and scrolls it into view.
    void MoveToCell(int ACol, int ARow);
    // Runs the cell-selection check for the current cell.
    bool Select();

    // Disjunct row, column and cell selection
    // False for a row outside the grid (a negative one even with RowSelectPersistent);
    // reading never grows the list.
    bool GetRowSelect(int ARow) const;
    // Ignored, with a warning, for a row outside the grid. OnRowDisjunctSelect may refuse.
    void SetRowSelect(int ARow, bool Value);
    bool GetColSelect(int ACol) const;
    void SetColSelect(int ACol, bool Value);
    void ClearRowSelect();
    void ClearColSelect();
    // Selection back to the first normal cell, the disjunct cells forgotten.
    void ClearSelectedCells();
    int RowSelectCount() const;
    int ColSelectCount() const;
    // Rows selected (disjunct, in selection order) or of the selection rectangle.
    int SelectedRowCount() const;
    // -1 beyond the end.
    int SelectedRow(int i) const;
    // False in fixed rows and columns; the rectangle's corners in either order.
    bool IsSelected(int ACol, int ARow) const;
    bool GetSelectedCells(int i, int j) const;
    void SetSelectedCells(int i, int j, bool Value);
    // With the disjunct cell selection the listed cells; otherwise the list is rebuilt from
    // the selection rectangle first.
    int SelectedCellsCount();
    // (-1, -1) beyond the end.
    TGridCoord SelectedCell(int i) const;
    // Columns of the selection: the disjunct column flags kept (set or not), else the
    // rectangle's width with a merged area at its left or right edge counted whole.
    int SelectedColCount() const;
    // The columns FixedCols..ColCount-1 flagged as the rectangle's columns (All: the others
    // cleared too).
    void SelectionToColSelect(bool All);
    // Exchanges the texts and cell objects of two cells (real columns); nothing for a cell
    // outside the grid.
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    // The selection as text: cells by TAB, rows by CR LF (none after the last). With the
    // disjunct row selection the selected rows of the rectangle's columns; rich text as its
    // plain text.
    QString SelectedText() const;

    // Row flags
    bool GetRowModified(int ARow) const;
    void SetRowModified(int ARow, bool Value);
    int ModifiedRowCount() const;
    void ClearModifiedRows();
    bool GetRowEnabled(int ARow) const;
    // A current row that is (re)set moves first to the first other enabled row.
    void SetRowEnabled(int ARow, bool Value);
    bool useEnabledRows() const;

    // Repaint requests (nothing is drawn at once)
    // Takes a real column; the base's repaintCell takes a display column, so this is a
    // different request, not an override of it.
    void RepaintCell(int ACol, int ARow);  // NOLINT(bugprone-virtual-near-miss)
    void RepaintRow(int ARow);
    void RepaintCol(int ACol);
    // Nothing for a negative corner; the whole grid when a corner is out of view.
    void RepaintRect(const TGridRect& r);
    void RepaintCellRange(const TGridRect& r);
    // The header cells (last fixed row, last fixed column) of both cells, so that header
    // highlights follow a moving current cell.
    void RepaintHeaderCells(int ACol1, int ARow1, int ACol2, int ARow2);

    // Fires OnSelectionChanged; the styled looks (Vista, Windows 7, Office 2007) repaint the
    // selection first, whose face they draw as one rectangle.
    virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    // The filter picked from a header's list has run: fires OnFilterDone.
    virtual void DoFilterDone();
    // The cell text the filter compares (ACol real).
    virtual void GetFilterCellText(int ACol, int ARow, QString& text);

    // Keys
    // Tab (goTabs): one step row-wise; false when nothing took the cursor.
    bool TabToNextCell(bool Backward);
    // Tab (Backward: Shift+Tab) from an open cell editor, after the editor's own steps (a
    // validation): the edit ends keeping its value, as leaving the cell any other way does;
    // then with goTabs the cursor steps as TabToNextCell does, and otherwise the focus goes
    // where the same key sends it from the grid. False when nothing moved: the edit stayed
    // open, or no cell or other control took the cursor or the focus.
    bool tabFromEditor(bool Backward);
    // Enter advance from (ACol, ARow); Force advances without AdvanceOnEnter. Cells that may
    // not be edited are stepped over; after one full pass without an editable cell the
    // current cell stays where it was. An editable target is offered to OnAutoAdvance, then
    // OnCellChanging; a refusal (or a redirect outside the normal cells) keeps the cell and
    // runs the cell-selection check of the start cell again.
    void AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward);
    // The move of an editor's cursor walk from (ACol, ARow): to the cell left or right, on to
    // the next (previous) row at the edges; with CursorWalkAlwaysEdit the editor opens there,
    // and the answer is whether it does.
    bool CursorWalkMove(int ACol, int ARow, bool Forward);
    // With goEditing the cell must be editable, else not fixed; OnSelectCell has the last word.
    bool CanTabToCell(int ACol, int ARow);
    // -1 when no column of the row takes the cursor.
    int FirstTabCol(int ARow);
    int LastTabCol(int ARow);
    int FirstNormalCol() const;
    // A left press and release 2 pixels inside the cell, without OnMouseDown/OnMouseUp.
    void ClickCell(int ACol, int ARow);
    // goEditing (or RangeSelectAndEdit) and the editable hooks (ACol real).
    bool IsEditable(int ACol, int ARow);
    // Fixed by position or by the is-fixed hook (ACol real).
    bool IsFixed(int ACol, int ARow);
    // The Home/End and Ctrl+A key steps and the key veto rules, then the base movement.
    void WMKeyDown(int Key, TShiftState Shift) override;
    // With ExcelStyleDecimalSeparator the keypad's decimal key types the locale's separator,
    // also when it is the key that opens the editor.
    void WMChar(char16_t Ch, int KeyData) override;
    // A typed character opens the editor on an editable cell without check box.
    void KeyPress(char16_t& Key) override;
    // After Tab or an arrow: the selection change is reported; AlwaysEdit reopens the editor.
    void KeyUp(int& Key, TShiftState Shift) override;

    // Optional keys (input/ExtGridKeyOptions.cpp)
public:
    // The clock of the incremental search's pause (not owned; null: the system's).
    void SetClock(IClock* clock);
    // The text typed so far for the incremental search (Navigation AutoGotoWhenSorted).
    QString SearchInc() const;

protected:
    // Inserts one empty row at display row ARow.
    virtual void InsertRowAt(int ARow);
    // Removes RCount rows from display row RowIndex for the removals chosen by the selection
    // and by repeated texts (called once per run of adjacent rows, the lowest run first).
    virtual void RemoveRowsAt(int RowIndex, int RCount);
    // Deletes display row ARow (the only normal row is emptied instead unless FixedRowAlways),
    // then fires OnAutoDeleteRow.
    virtual void DoAutoDeleteRow(int ARow);

private:
    // The per-row flags (picked rows; with RowState the modified and enabled flags too) follow
    // the rows removed: Keys are the removed rows' keys of the picked rows, ascending.
    void followRemovedRows(int RowIndex, int RCount, const std::vector<int>& Keys, bool RowState);
    // Removes the rows, a run of adjacent rows at a time from the bottom, through RemoveRowsAt.
    void removeRowRuns(const std::vector<int>& Rows);
    // A column moved from real position From to To: its order entry goes with it.
    void moveColumnOrderEntry(int From, int To);
    // The order list turned round: the position of each original column.
    void applyColumnOrder(const std::vector<int>& order);
    // The row steps of WMKeyDown: Insert and Delete; false when refused or not theirs.
    bool keyInsertRow();
    bool keyDeleteRow();
    // Down on the last normal row (AppendOnArrowDown), Tab or Enter at the end (AdvanceInsert):
    // one row appended when OnCanAddRow agrees; false when refused.
    bool AutoAddRow();
    // Ctrl+Up/Down with CursorMoveRows: the selected rows move one place; true when consumed.
    bool keyMoveRows(int Key, TShiftState Shift);
    // Left/Right scrolling of a row-select grid (LeftRightRowSelect); true when consumed.
    bool keyRowSelectScroll(int Key, TShiftState Shift, bool& goOn);
    // After the base movement: the wrap at the edges (CursorAdvance).
    void keyWrap(int Key, TGridCoord before);
    // A typed character searched for (AutoGotoWhenSorted); true when taken.
    bool keyIncrementalSearch(char16_t Key);
    // Real column; -1 for none.
    int searchColumn() const;
    // The disjunct row and column selection by the navigation keys and Space, after the base
    // movement.
    void keyDisjunctRowsCols(int Key, TShiftState Shift);
    // The disjunct cell selection after a key: Shift widens it by the rectangle, Space (Ctrl:
    // toggles) picks the current cell. `before`: the rectangle before the key.
    void keyDisjunctCells(int Key, TShiftState Shift, const TGridRect& before);

public:
    // The grid timer: one tick every 500 ms while the grid exists, for the incremental
    // search's pause, Hovering, blinking text and animated cell pictures
    static constexpr int kGridTimerMs = 500;
    // One tick, in this order: the search text forgotten after its pause, the cell under the
    // pointer made current (Hovering), the blink phase turned and the blinking cells
    // repainted (EnableBlink), the cell pictures' animations stepped.
    void gridTimerTick();
    // The blink phase the painting reads: true shows the blinking parts.
    bool gridBlink() const;
    // The Hovering step for a pointer at `pos` (viewport): a body cell under it becomes the
    // current one. `overGrid` false (another window lies under the pointer) changes nothing.
    void hoverAt(QPoint pos, bool overGrid);

    // Middle-button panning
    static constexpr int kPanTimerMs = 10;
    bool panning() const;
    // One panning step for the pointer at `pos` (viewport): what the running pan timer does.
    void panStep(QPoint pos);
    // Ends the panning; false when none ran.
    bool endPanning();

    // Scrolling by itself while something is dragged near an edge (its settings and event:
    // ExtGridDragDropApi).
    // A drag entering, moving over or leaving the grid at (X, Y) (viewport).
    void DragOver(int X, int Y, DragAutoScroll::Event State);
    // The drag scroll timer's tick: one row and one column at most towards the direction.
    void DragScrollTimer();

    // The selection resizer (SelectionResizer with SelectionRectangle)
    // The handle: the 6 x 6 square at the bottom-right corner of the selection's last cell
    // (viewport); empty when the resizer is off.
    QRect selectionResizerHandle() const;

    // The drop-down button of fixed cells (ControlLook.FixedDropDownButton)
    // The menu a press on the button pops up below it; not owned. Its "Tag" property is set
    // to the column first.
    QPointer<QMenu> FixedDropDownMenu;
    virtual bool DoCanShowFixedDropDown(int ACol);
    // The button of a fixed cell (viewport): the cell's rightmost 16 pixels, its leftmost
    // right to left; empty when the cell shows none.
    QRect fixedDropDownButton(int ACol, int ARow);

    // Header editors: fixed cells typed in place (edit/FixedCellEdit.cpp)
    // Opens the header editor over fixed cell (ACol display, ARow): an open one is stopped
    // first (a refused value keeps it open and opens nothing), OnCanEditCell may refuse, then
    // DoFixedEdit may change the kind (MouseActions.FixedColsEditor for column 0, else
    // FixedRowsEditor) and the combo's items (MouseActions.FixedComboValues). The editor gets
    // the cell's raw text and the focus. False when nothing opened.
    bool ShowFixedCellEditor(int ACol, int ARow);
    // Ends the open header editor through OnCellValidate (real column): accepted, OnEditingDone
    // fires, the text is stored and the editor hides; refused, the editor stays open with the
    // focus. True when no header editor is open any more.
    bool StopFixedCellEditor();
    // The fixed cell last opened for editing (display column, row); -1 before the first.
    int FixedColEdit() const;
    int FixedRowEdit() const;
    virtual void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor,
                             QStringList& Values);
    // The text editor's caret: after each key-up with the caret past the start (text, the
    // viewport position of the character before the caret, caret index), and when the editor
    // loses the focus (text, (-1, -1), -1). Does nothing here; a derived grid may follow it.
    virtual void DoEditorCaretMoved(const QString& Text, QPoint CaretPos, int SelStart);
    // Every key that goes down in the text editor, before the editor handles it (Esc and the
    // keys it consumes itself included). Does nothing here; a derived grid may watch it.
    virtual void DoEditorKeyMessage(const QKeyEvent& Msg);
    // A key the text editor's own steps let through, just before the grid's key handling and
    // the edit field get it. Does nothing here; a derived grid may watch it.
    virtual void DoEditorKeyDown(int Key, TShiftState Shift);

    // Header buttons (FixedAsButtons) and the row indicator
    // Drawn at the left of real column 0 in the current row while FixedCols > 0; a null
    // pixmap shows none.
    void SetRowIndicator(const QPixmap& Value);
    QPixmap rowIndicator() const;

    // A cell's own scroll bar
    enum class TCellScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scThumbTrack };
    virtual void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax);

    virtual void DoStartBlockFocus();
    virtual void DoEndBlockFocus();
    // The password hook's answer for a cell (IsPasswordCell), starting false.
    bool IsCellPassword(int ACol, int ARow);
    // The kind of the in-place editor that is open; edNone when none is.
    TEditorType GetCurrentEditor() const;
    // A column, not a row, is being dragged.
    bool movingColumn() const;

    // Mouse
    void WMLButtonDown(TShiftState Shift, int X, int Y) override;
    void WMLButtonDblClk(TShiftState Shift, int X, int Y) override;
    void WMRButtonDown(TShiftState Shift, int X, int Y) override;
    // Starts the panning (IntelliPan) or ends one that runs.
    void WMMButtonDown(TShiftState Shift, int X, int Y) override;
    // A range dragged by the mouse reports each change of the selection.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    // A column (row) size released beyond the client area is cancelled. A selection that
    // differs from the one before the press is reported.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The framework's border finding, then the application's OnColumnSize / OnRowSize veto.
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs) override;
    // Ctrl+wheel zooms (IntelliZoom); otherwise WheelIncrement rows, or the system's wheel
    // lines, per notch, within the normal rows.
    void WMMouseWheel(TShiftState Shift, int Notches, QPoint MousePos) override;
    // Adds x pixels to every positive column width and row height that stays positive;
    // nothing when the accumulated steps would leave -10..10.
    void Zoom(int x);
    // Sizes display column ACol to its content as painted (FitColumnToContent with
    // SizeGrowOnly), then adds Padding, within MinColWidth/MaxColWidth.
    void AutoSizeCol(int ACol, int Padding);
    // The widest cell of display column ACol (graphic and text) plus the text insets, the
    // lines and 2 pixels; with GrowOnly a wider column stays. The auto-size hook may change
    // the width before it is clamped and set.
    void FitColumnToContent(int ACol, bool GrowOnly);
    // Columns from the first (0 with DoFixedCells, else FixedCols) take the width of their
    // widest cell and rows grow to their highest cell, content plus padding plus the text
    // offset, within the limits; with SizeGrowOnly no column narrows. One repaint at the end.
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    // The row to the tallest cell of its visible columns as painted (text wrapped with the
    // grid's WordWrap, graphics), within MinRowHeight/MaxRowHeight; with GrowOnly a taller
    // row stays. Padding is kept free of the cell width when graphics are measured.
    void FitRowToContent(int ARow, bool GrowOnly, int Padding);
    // FitRowToContent with SizeGrowOnly, then Padding added within the limits.
    void AutoSizeRow(int ARow, int Padding);
    // The row high enough for `Lines` lines of the grid's font plus Padding.
    void SetRowLineHeight(int ARow, int Lines, int Padding);
    // The text of real column ACol, row ARow as the cell would paint it, in pixels: mini-HTML
    // as the engine lays it out, rich text as its document, a rotated text's turned box. VS:
    // the height wrapped to the cell's width; SB: 17 pixels at the right kept for a scroll bar.
    // (0, 0) for an empty text, a hidden column or a cell outside the grid.
    QSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
    // How the text of real column ACol, row ARow is aligned (horizontal, vertical), as the
    // painter aligns it: the grid's alignment, a number right-justified under AutoNumAlign (a
    // formula judged by the value the grid shows for it), the cell's own horizontal alignment,
    // then the alignment hook (OnGetAlignment) with the last word.
    std::pair<TAlignment, TVAlignment> CalcCellAlignment(int ACol, int ARow);
    // Every row from the first (0 with DoFixedRows, else FixedRows) to its content: with word
    // wrap through AutoSizeRow plus Padding, without it to its line count.
    void AutoSizeRows(bool DoFixedRows, int Padding);
    // Scales the columns (all with DoFixedCells, else the normal ones) to fill the grid's width.
    void AutoFitColumns(bool DoFixedCells);
    // Column `index` (-1: the last) fills the client width the others leave, while
    // ColumnSize.Stretch is on. False, and nothing changed, for an index past the columns.
    bool StretchColumn(int index);
    void StretchRightColumn() { StretchColumn(ColCount() - 1); }
    // The grid's client area to the sum of the column widths, of the row heights, or both
    // (without scroll bars meanwhile).
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    // Records the visible columns' widths and the grid's width: a later resize with
    // ColumnSize.SynchWithGrid scales the columns from these.
    void InitOrigColSizes();
    TSizeWhileTyping SizeWhileTyping;
    TColumnSize ColumnSize;
    virtual void DoUpdateColumnSize(int ACol, int& AWidth);
    virtual void DoUpdateAutoColumnSize(int ACol, int& AWidth);
    // The cell under a screen point; (-1, -1) outside the cells.
    TGridCoord ScreenToCell(QPoint pt) const;
    // Over a column or row border that a press would size.
    bool IsOnSizingEdge(int X, int Y);

    // Scrolling
    // While a scroll bar's thumb is dragged: a hint with the row ("Row : n") or column
    // ("Col : n") it would bring to the top (left), and with ScrollSynch the grid follows.
    // The thumb of the bar of orientation o dragged to Pos (0..127), and released.
    void ThumbTrack(Qt::Orientation o, int Pos);
    void ThumbEnd(Qt::Orientation o);
    // A request of the horizontal bar. Without fixed columns, one that brings the current
    // column (or a column right of it) to the left edge ends the edit first.
    void WMHScroll(int Code, int Pos) override;
    // Thumbs as long as the share of the rows' (columns') pixel extent in view, on the 0..127
    // scale; the bars' position then follows the pixels scrolled, not the rows.
    bool ScrollProportional() const;
    void SetScrollProportional(bool Value);
    // Recompute the bars' proportional page and position; nothing while ScrollProportional is
    // off, sizes change in bulk, or everything fits.
    void UpdateVScrollProportional();
    void UpdateHScrollProportional();
    // The proportional range, page and position of the bar of orientation o as they stand;
    // nothing while the bar is not proportional.
    std::optional<ProportionalInfo> proportionalInfo(Qt::Orientation o) const;
    // The in-cell bar of a cell (real column) as painted: track and thumb in viewport pixels;
    // nothing when the cell has no bar or its text fits.
    std::optional<CellScrollBarGeometry> cellScrollBarGeometry(int ACol, int ARow) const;
    // The steps after the top row or left column changed: the selection rectangle repainted,
    // the synchronised grid follows, the editor closed over a check-box cell.
    void ScrolledTopLeft();

    // OnEnter; the current cell is checked again while editing is on, and remembered as the
    // edit cycle's old cell.
    void DoEnter() override;
    // A mouse selection still to be copied into the row selection is copied; then OnExit.
    void DoExit() override;
    // With AlwaysEdit the editor opens on the current cell when the grid gains the focus,
    // but not when the focus only comes back from the grid's own editor.
    void WMSetFocus() override;
    // Nothing while an editor's closing blocks it; a merged current cell and a held BUTTON
    // control are repainted.
    void WMKillFocus() override;
    // GridEditDone fires OnEditCellDone; with EditOnDblClickOnly editing ends with it.
    bool WndProc(QEvent* e) override;
    void DoDropDownHeaderButtonClick(int ButtonIndex);
    void DoDropDownFooterButtonClick(int ButtonIndex);
    // The memo drop-down's text becomes the current cell's edit text.
    void MemoDropDownChange(const QString& Text);
    // Rows of the selection rectangle into the row selection: rows inside are selected, the
    // others (with All) unselected.
    void SelectionToRowSelect(bool All);

    // Closes the open drop-down list of every combo box in the grid (in-place editor or cell
    // control): the list would otherwise stay where the cell was before scrolling.
    void CloseDropDowns();

    // Hints
    // The text the hint shows for the cell under client point pos; empty for none.
    QString cellHint(QPoint pos);
    // The hint for client point pos: its text, where its top-left corner goes and the cell
    // (client pixels) it belongs to, empty outside the cells.
    struct CellHintInfo {
        QString text;
        QPoint pos;
        QRect area;
    };
    CellHintInfo cellHintInfo(QPoint pos);
    // The window the scroll hints show in, made on first use.
    THTMLHintWindow* ScrollHintWindow();

private:
    // The hand cursor over an anchor; a left press on one follows it.
    void followAnchor(QMouseEvent* e);
    // The anchor, its title and its index under client point pos, hit-tested in the cell's
    // text as the cell painter lays it out; false over no anchor.
    bool anchorHitAt(QPoint pos, QString& anchor, QString& title, int& index);
    // Hides the cell hint, in whichever window it shows.
    void hideHints();

public:
protected:
    bool viewportEvent(QEvent* e) override;
    // With SyncGrid.SelectionRow (SelectionColumn), a key or mouse action that moved the
    // current row (column) moves the partner grid's row (column) too.
    bool event(QEvent* e) override;
    // Tab from an open cell editor leaves it as Tab leaves the grid (tabFromEditor).
    bool focusNextPrevChild(bool next) override;
    void followRow(int oldRow);
    void followCol(int oldCol);

private:
    // After a width change: the user-sized column within its limits, and no editor left open
    // over a check box.
    void colWidthsChangedSteps();
    // The text and graphic of display cell (ACol, ARow) as painted. With wrapped the text is
    // measured wrapped to the cell's width where the grid and the cell wrap; graphicPaddingX
    // is kept free of the cell's width when the graphic is measured.
    struct CellContentSize {
        QSize text{0, 0};
        const CellGraphicState* graphic = nullptr;
        QSize graphicSize{0, 0};
    };
    CellContentSize measureCellContent(int ACol, int ARow, bool wrapped = false,
                                       int graphicPaddingX = 0);
    // What the text measure needs of display cell (DCol, ARow); cellWordWrap: the cell's own.
    CellTextSizeInput cellTextSizeInput(int DCol, int ARow, bool& cellWordWrap);
    bool wheelStep(bool down, TShiftState Shift, QPoint MousePos);
    void trackHover(const TGridCoord& cell);
    void dragFixedSelection(int X, int Y, const TGridCoord& cell);
    TMouseSelectMode pressModeAt(int X, int Y, const TGridCoord& cell);
    void showMouseSelectCursor();
    void reportSizing();
    void reportSize(bool cols, int index, int size);
    // The fixed column (row) whose right (bottom) border lies under the pointer and may be
    // dragged; -1 for none.
    int fixedSizingBorder(Qt::Orientation o, int X, int Y) const;
    bool pressFixedSizing(int X, int Y);
    // The application's answer to a column (row) sizing near (X, Y): true when the place is
    // none the events are asked for, or no handler refuses.
    bool sizingAllowed(Qt::Orientation o, int X, int Y);
    void dragFixedSizing(int X, int Y);
    bool releaseFixedSizing(int X, int Y);
    // The constructor's second step: the scroll bars' drags reach the grid.
    void wireScrolling();
    void selectAllByKey();
    void keyHomeEnd(int& Key, TShiftState Shift, bool& consumed);
    bool keySkipFixed(int Key);
    bool keySkipDisabled(int Key, TShiftState Shift);

    // The edit cycle: editability, opening and closing editors, validation and the end
    // of an edit (ExtGridEdit.cpp, ExtGridValidate.cpp)
    // Columns: SelectCell, the editor openers and GetEditText/SetEditText take display
    // columns (the framework grid calls them); IsCellEditable, DoEditingDone,
    // SetEditedCellText and every event of an edit take real columns.
public:
    // The running edit as its editors see it (open, commit, refuse, cancel, the cell and the
    // text it started from).
    EditSession& editSession() const;
    // The grid's editor units by kind; a form or a derived grid may register its own.
    GridEditorRegistry& editorRegistry() const;
    // The unit of an editor kind; null for a kind without one (it opens no editor).
    IGridCellEditor* cellEditor(TEditorType kind);
    // The application's editor of edCustom cells (not owned: the application makes and frees
    // it; a link freed meanwhile counts as none, and edCustom then opens nothing).
    QPointer<TEditLink> EditLink;
    // An editor link's pop-up window lost the activation to another window: the focus change
    // that follows is the link's, not the user's.
    bool InvokedFocusChange = false;

    // ValidChars, or the characters of ValidCharSet when ValidChars is empty.
    QString AcceptedValidChars() const;
    // The grid's word wrap; the text editor wraps with it.
    bool WordWrap() const { return store().WordWrap(); }
    void SetWordWrap(bool Value);
    // The first entry of LookupItems that starts with prefix; a null text when none does.
    QString LookupEntry(const QString& prefix) const;

    virtual void DoGetEditorProp(int ACol, int ARow, QObject* AEditLink);
    // The clipboard that copy, cut and paste use: the system's unless one was set (not owned;
    // null puts the system's back).
    IClipboard& clipboard() const;
    void setClipboard(IClipboard* clipboard);

    // The cell's own editability (ACol real): the can-edit and is-fixed hooks on the base
    // cell of its merged area.
    bool IsCellEditable(int ACol, int ARow);
    // Decides the editability of the new cell (switching goEditing on and off), validates a
    // running special edit, fires the cell-changing events, then asks the framework grid.
    bool SelectCell(int ACol, int ARow) override;
    // With ActiveCellShow the headers of the old and new selection lose or take the active look.
    void SelectionWritten(const TGridRect& oldSelection) override;
    // Opens special editors itself (and answers false); answers whether the text editor may
    // show.
    bool CanEditShow() override;
    TInplaceEdit* CreateEditor() override;
    // The text editor's text: mini-HTML removed unless EditWithTags.
    QString GetEditText(int DCol, int ARow) override;
    void SetEditText(int DCol, int ARow, const QString& Value) override;
    QString GetEditMask(int DCol, int ARow) override;
    // MaxEditLength; a column grid answers the column's limit.
    int GetEditLimit() override { return MaxEditLength; }
    // Stores the limit; an open editor takes it at once.
    void SetMaxEditLength(int Value);
    // The text editor, null before it is first needed.
    TExtInplaceEdit* NormalEdit() const;

    void ShowInplaceEdit();
    // Closes and commits the open editor; nothing when none is open.
    void HideInplaceEdit();
    // Opens the editor as F2 would.
    void ShowCellEdit();
    void HideCellEdit();
    // A special editor's key ended the edit: close, then navigate as the key says.
    void DoneInplaceEdit(int Key, TShiftState Shift);
    // The soft frame around the edited cell (FocusHelper.Enabled), an overlay child of the
    // viewport rather than a window of its own (ExtGridOverlays.cpp). cellRect in viewport
    // pixels; an empty rectangle hides it. Move puts it at the current cell again.
    void ShowFocusFrame(const TRect& cellRect);
    void MoveFocusFrame();
    void HideFocusFrame();
    virtual void ShowSpecialEditor(int ACol, int ARow);
    virtual void HideSpecialEditor(int ACol, int ARow);
    // The combo kinds' editor (edComboEdit, edComboList), in ExtGridCombo.cpp. Opens the
    // combo over display cell (DCol, ARow); false when it did not open.
    virtual bool ShowComboEditor(TEditorType kind, int DCol, int ARow, char16_t startChar);
    // Commits the open combo into the cell it was opened on and hides it; false when none
    // was open.
    virtual bool HideComboEditor();
    // Esc: the combo shows the cell's text again, and the commit that follows changes nothing.
    virtual void CancelComboEditor();

    // Validates the value of the running edit and stores it; true when accepted, also when
    // no edit is running. A refusal puts the old (or corrected) text back and reopens the
    // editor on the edited cell.
    virtual bool ValidateCell(const QString& NewValue);
    // ValidateCell for a cell of packed wide text: compared with the cell's characters,
    // reported through OnCellValidateWide after the column's footer is brought up to date.
    virtual bool ValidateCellWide(const QString& NewValue);
    // OnEditingDone now; OnEditCellDone (ACol real) once the current handler has returned.
    virtual void DoEditingDone(int ACol, int ARow);
    // A committed value: through SetEditText (display column), then into the cell.
    virtual void SetEditedCellText(int ACol, int ARow, const QString& Value);
    // Esc: the current cell gets its text from before the edit back.
    virtual void RestoreCellCache();
    // goTabs, or a validation event is assigned: the editors keep Tab for themselves.
    bool EditorWantsTab() const;
    virtual void DoCellChanging(int NewCol, int NewRow, bool& Allow);
    virtual void DoCheckBoxClick(int ACol, int ARow, bool State);

    // Combo cells (ExtGridCombo.cpp)
    // The grid's one combo editor, made on first use (a hidden child of the viewport).
    TGridCombo* EditCombo();
    // The combo editor's item list; one list per grid, whatever was loaded last.
    void ClearComboString();
    void AddComboString(const QString& s);
    // AObject is not owned.
    void AddComboStringObject(const QString& s, QObject* AObject);
    // False when no item equals s.
    bool RemoveComboString(const QString& s);
    // The item the opening selects when the cell's text matches none; false (and no change)
    // when no item equals s.
    bool SetComboSelectionString(const QString& s);
    void SetComboSelection(int idx);
    int GetComboCount();
    // The list loaded for the cell (ACol real) by its editor hook and OnGetEditorProp, then the
    // index of the item equal to the cell's text (case ignored); -1 when none.
    int GetComboIndex(int ACol, int ARow);
    // The list loaded as for GetComboIndex, then item Value into the cell; false, and the cell
    // unchanged, for an index outside.
    bool SetComboIndex(int ACol, int ARow, int Value);
    // The combo is open over a cell for an edit.
    bool comboEditing() const;
    // What a commit of the open combo stores: its text, the selected item's text for a list,
    // or the cell's own text while the list shows a fallback item the user has not chosen.
    QString comboValue() const;
    // Notifications of the combo editor.
    // A key that takes the list's shown item (Enter, or a step through the items that left
    // it where it was): the preselection of a blank cell becomes the user's choice, reported
    // once by OnComboChange.
    void comboShownItemTaken();
    void comboSelectionChanged();
    void comboEditChanged();
    void comboClosedUp();
    void comboDroppedDown();
    // OnComboChange then OnComboObjectChange for item idx (the combo's text when -1).
    void fireComboChange(int idx);
    // Keeps the open combo over its cell after a size change.
    void placeComboEditor();

private:
    void showValidationBalloon();
    bool validateEdit(const QString& NewValue, bool wide);

    // Painting: the cell pipeline, visual properties, text and looks (ExtGridPaint*.cpp)
public:
    // The fixed-cell look; SetLook resets the look's colours (glXP is the default).
    TGridLook Look() const;
    void SetLook(TGridLook Value);
    // The library-wide colour style: stored, then applied as the grid style of the same
    // ordinal; a style other than tsCustom leaves the drawn scroll bars for the normal ones.
    void SetComponentStyle(TVKTStyle AStyle) override;
    TVKTStyle componentStyle() const;
    // A colour style's palette (GridStylePresets): after a reset of the selection and sort
    // header colours and of the control look, the style's look, then its colours.
    virtual void SetStyle(TExtGridStyle AStyle);
    // A flat appearance from five colour triples: classic look, flat, drawn scroll bars.
    void SetColorTones(const TColorTones& ATones) override;
    const TColorTones& ColorTones() const;
    // One of the XP colour schemes of the fixed cells, search footer and active cell; no
    // repaint.
    void SetTheme(TXPColorScheme Scheme);
    // Follows the office colour theme: applied when switched on and whenever the desktop
    // announces a theme or palette change.
    bool AutoThemeAdapt() const;
    void SetAutoThemeAdapt(bool Value);
    // Applies the style of the office theme when it differs from the one last seen.
    void ThemeAdapt();
    // The line colours are the look settings' fields; the base grid's copies follow the
    // writers.
    using ExtGridPaintApi::GridFixedLineColor;
    using ExtGridPaintApi::GridLineColor;
    void SetGridLineColor(TColor Value) override;
    void SetGridFixedLineColor(TColor Value) override;

    // The background picture or gradient: outside the cells and, by Cells, inside them.
    enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
    enum TBackGroundCells { bcNormal, bcFixed, bcAll };
    struct TBackGround {
        int Top = 0;
        int Left = 0;
        TBackGroundDisplay Display = bdTile;
        TBackGroundCells Cells = bcNormal;
        TColor Color = clWindow;
        TColor ColorTo = clBtnFace;
        QImage Bitmap;
        bool operator==(const TBackGround&) const = default;
    };
    const TBackGround& BackGround() const;
    void SetBackGround(const TBackGround& Value);

    // Writers of the look settings (ExtGridPaintApi): each stores and repaints as its setting
    // needs.
    void SetSelectionColor(TColor Value);
    void SetSelectionColorTo(TColor Value);
    void SetSelectionMirrorColor(TColor Value);
    void SetSelectionMirrorColorTo(TColor Value);
    void SetSelectionTextColor(TColor Value);
    void SetSelectionColorMixer(bool Value);
    // Kept within 0..100.
    void SetSelectionColorMixerFactor(int Value);
    void SetSelectionRectangle(bool Value);
    void SetSelectionResizer(bool Value);
    void SetShowSelection(bool Value);
    void SetURLColor(TColor Value);
    void SetURLShow(bool Value);
    void SetURLShowInText(bool Value);
    void SetShowDesignHelper(bool Value);
    void SetDefaultAlignment(TAlignment Value);
    void SetURLFull(bool Value);
    void SetHighlightColor(TColor Value);
    void SetHighlightTextColor(TColor Value);
    void SetActiveCellShow(bool Value);
    void SetActiveCellColor(TColor Value);
    void SetActiveCellColorTo(TColor Value);
    void SetActiveCellFont(const QFont& Value);
    void SetFixedFont(const QFont& Value);
    // Repaints the control border when the colour changes.
    void SetBorderColor(TColor Value);
    // Store the colour as RGB (a system colour resolved against the grid's palette) and
    // repaint.
    void SetVKTGradientFrom(TColor Value);
    void SetVKTGradientTo(TColor Value);
    void SetVKTGradientMirrorFrom(TColor Value);
    void SetVKTGradientMirrorTo(TColor Value);
    void SetXYOffset(QPoint Value);
    // Stores without repainting.
    void UpdateXYOffset(int X, int Y) { XYOffset = QPoint(X, Y); }
    void SetVAlignment(TVAlignment Value);
    void SetFlat(bool Value);
    // True switches on the selection rectangle and resizer, smart clipboard, range selection,
    // editing and range-select-and-edit; false leaves them as they are.
    void SetSpreadSheet(bool Value);
    bool SpreadSheet() const;
    // ssMetro swaps the window's scroll bars for thin ones the grid draws; ssFlat and
    // ssEncarta give the window's bars a flat face in ScrollColor, ScrollWidth thick.
    void SetScrollType(TScrollType Value);
    void SetScrollColor(TColor Value);
    void SetScrollWidth(int Value);
    // The drawn bar of a direction while ScrollType is ssMetro; null otherwise.
    TScrollControl* drawnScrollBar(Qt::Orientation o) const;

    // The paint pass
    // The base pass, the editor's cell outline, then OnPainted. Nothing while the update lock
    // is held: the lock's end repaints once.
    void Paint(QPainter& painter, const QRect& updateRect) override;
    // Everything of a cell after the base background and lines, in a fixed order: look
    // gradient of fixed cells, modified mark, text, borders, look edges, graphic, focus.
    virtual void DrawGridCell(ICanvas& canvas, int DCol, int ARow, TRect ARect,
                              TGridDrawState AState);
    // Colours, font, alignment, word wrap and gradient direction of a cell in a fixed order;
    // Remap: ACol is a display column; Select: the selection may recolour the cell.
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print,
                                     bool Select, bool Remap, TColor& ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, QFont& AFont,
                                     TColor& AFontColor, TAlignment& HA, TVAlignment& VA, bool& WW,
                                     TCellGradientDirection& GD);
    // The font, font colour and brush of a cell alone, as the measure and the painter take
    // them: the fixed or normal font, the cell's own font settings, the fixed look of a fixed
    // cell, then GetCellColor. ACol display, RCol real; Remap: RCol is found from ACol. AState
    // gains gdFixed for a fixed cell. No zoom and no active-cell bold.
    virtual void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState,
                                   QFont& AFont, TColor& AFontColor, TColor& ABrush, bool Remap);
    // Per channel Percent % of A and the rest of B, rounded; 100 or more: A; below 1 or A
    // clNone: B; B clNone: A. System colours resolved against the grid's palette.
    TColor MixColors(TColor A, TColor B, int Percent) const;
    TColor MixColorsIf(TColor A, TColor B, bool Mix, int Percent) const
    {
        return Mix ? MixColors(A, B, Percent) : A;
    }
    // The cell text as painted (display hooks applied); a number in the pattern that
    // OnGetFloatFormat chooses, when that event is assigned.
    virtual QString GetFormattedCell(int ACol, int ARow);
    // The rich text of cell (ACol real, ARow) drawn into Rect of any canvas, XYOffset kept free
    // on every side. A cell shown selected takes SelectionTextColor over all of its colours on
    // the screen, unless SelectionRTFKeep; on paper it keeps them. Nothing for other texts.
    void DrawRichTextCell(int ACol, int ARow, ICanvas& Canvas, const TRect& Rect);
    // The DrawText vertical flag of VAlignment: 0 top, 4 centre, 8 bottom.
    int FVAlign() const;
    // The dotted line shown while a column or row is sized; a second call with the same
    // position removes it (as the old XOR line did).
    void DrawColSizingLine(int X);
    void DrawRowSizingLine(int Y);
    std::optional<int> rowSizingLine() const;

protected:
    // A theme or palette change of the desktop (see isThemeChangeEvent).
    void changeEvent(QEvent* e) override;
    CellVisual paintVisual(int ACol, int ARow, TGridDrawState& AState) override;
    CellPaintGrid cellPaintGrid() const override;
    // OnDrawCell runs after the graphic, with the real column and the cell's inner rectangle.
    bool firesDrawCellEvent() const override { return true; }

public:
    // Exchange formats (ExtGridIO.cpp): this grid's settings over GridExchange; its
    // settings and events: ExtGridExchangeApi
    // The exchange over this grid's cells, made at the first use and kept: it reads the grid's
    // exchange fields and HTML settings in place and asks the grid for the rest at each use.
    GridExchange& exchange();
    // The rows and columns every exporter writes, from the counts at each read: the fixed
    // ones only with SaveFixedCells (or SaveFixedCols, SaveFixedRows); without them, the
    // right fixed columns and the footer rows are left out too.
    int SaveStartCol();
    int SaveEndCol();
    int SaveColCount();
    int SaveStartRow();
    int SaveEndRow();
    int SaveRowCount();
    // The smallest rectangle holding every non-empty cell, fixed cells included (a merged
    // area answers with its base cell's text); (0, 0, 0, 0) when no cell holds text.
    virtual TGridRect UsedCells() const;
    // The text of a cell (real column) on its way into a file or the clipboard: formatted or
    // stored (SaveVirtCells), an empty check box as its check text, mini-HTML and rich text
    // reduced as SaveWithHTML and SaveWithRTF say; then OnSaveCell.
    virtual void DoSaveCell(int ACol, int ARow, QString& Value);
    // OnLoadCell, then Value stored as the raw text (no display hooks).
    virtual void DoLoadCell(int ACol, int ARow, QString Value);
    GridIOResult SaveToFile(const QString& FileName, bool Unicode = true);
    GridIOResult LoadFromFile(const QString& FileName);
    void SaveToStream(QIODevice& Stream);
    GridIOResult LoadFromStream(QIODevice& Stream);
    GridIOResult SaveToCSV(const QString& FileName, bool Unicode = true);
    GridIOResult AppendToCSV(const QString& FileName, bool Unicode = true);
    GridIOResult LoadFromCSV(const QString& FileName, int MaxRows = 0);
    GridIOResult InsertFromCSV(const QString& FileName, int MaxRows = 0);
    GridIOResult LoadFromCSVStream(QIODevice& AStream, int MaxRows = 0);
    GridIOResult SaveToASCII(const QString& FileName, bool Unicode = true);
    GridIOResult AppendToASCII(const QString& FileName, bool Unicode = true);
    // Characters of the longest line of real column ACol over every row, as a listing saves it.
    int MaxColumnLineLength(int ACol);
    GridIOResult SaveToFixed(const QString& FileName, TIntList& positions);
    GridIOResult LoadFromFixed(const QString& FileName, TIntList& positions, bool DoTrim = true,
                               int MaxRows = -1);
    void SaveRectToBinStream(const TGridRect& Rect, QIODevice& Stream);
    void SaveToBinStream(QIODevice& Stream);
    GridIOResult LoadAtPointFromBinStream(QPoint Point, QIODevice& Stream);
    GridIOResult LoadFromBinStream(QIODevice& Stream);
    GridIOResult SaveToBinFile(const QString& FileName);
    GridIOResult LoadFromBinFile(const QString& FileName);
    // Show (or HTMLSettings.AutoPreview) opens the written file through the URL opener.
    GridIOResult SaveToHTML(const QString& FileName, bool Show = false, bool Unicode = true);
    GridIOResult AppendToHTML(const QString& FileName, bool Show = false, bool Unicode = true);
    // dir: the folder pictures go under, "/" separators, ending in "/".
    QString SaveToHTMLString(const QString& dir);
    // Every cell of another string grid, with its properties and graphics, through the
    // binary cell stream; nothing from any other object.
    virtual void AssignCells(const QObject* Source);

private:
    // FNumNodes from the node cells of column 0 after a binary load.
    void recountNodes();

public:
    GridIOResult SaveToXML(const QString& FileName, const QString& ListDescr,
                           const QString& RecordDescr, const QStringList& FieldDescr,
                           bool ExportEmptyCells);
    GridIOResult LoadFromXML(const QString& FileName, bool LevelToRow, bool LoadFieldDescr);
    // Spreadsheet, document and database files (ExtGridOffice.cpp)
    // The office files over this grid's cells with its settings and hooks. The files are
    // written and read directly: a running spreadsheet program is never attached to, so
    // SaveToXLS always starts a new workbook at row 1 and CreateNewSheet has no effect.
    OfficeExchange office();
    // Empty with *result failed when the file cannot be read.
    QStringList GetXLSSheets(const QString& FileName, GridIOResult* result = nullptr);
    GridIOResult LoadFromXLS(const QString& Filename);
    GridIOResult LoadFromXLSSheet(const QString& Filename, const QString& SheetName);
    GridIOResult SaveToXLS(const QString& Filename, bool CreateNewSheet = false);
    GridIOResult SaveToXLSSheet(const QString& Filename, const QString& SheetName);
    GridIOResult SaveToDOC(const QString& Filename, bool CreateNewDocument = true);
    GridIOResult AppendToDoc(const QString& Filename, const QString& Bookmark);
    GridIOResult LoadFromMDBSQL(const QString& Filename, const QString& SQL);
    GridIOResult LoadFromMDBTable(const QString& Filename, const QString& Table);
    // The grid's look as "key=value" lines; loading applies nothing unless every line of the
    // file is valid (the error names the line).
    GridIOResult SaveVisualProps(const QString& FileName) const;
    GridIOResult LoadVisualProps(const QString& FileName);
    // PrintSettings in section Section of the ini file Key; loading likewise all or nothing.
    GridIOResult SavePrintSettings(const QString& Key, const QString& Section) const;
    GridIOResult LoadPrintSettings(const QString& Key, const QString& Section);

    // Clipboard commands (ExtGridClipboard.cpp)
    // The selection (widened to whole merged areas), or the save range, through clipboard():
    // tab-separated text, with the top-left cell's rich text (Navigation.AllowRTFClipboard)
    // and the cell block (AllowFmtClipboard) beside it. A disjunct row or column selection
    // copies only its rows or columns. Cells change through the operations; one paste or cut
    // is one change step.
    void CopySelectionToClipboard();
    void CutSelectionToClipboard();
    void PasteSelectionFromClipboard();
    void CopyToClipBoard();
    void CutToClipboard();
    void PasteFromClipboard();
    // The grid's HTML as "text/html", its source as text.
    void CopyToClipBoardAsHTML();
    QString GetSelectionAsText();
    // Written raw from the selection's top-left cell: no events, no paste hooks.
    void SetSelectionAsText(const QString& Value);

protected:
    // Stores one pasted value (display column): a check-box cell takes the state the text
    // names, any other cell the text.
    virtual void PasteCellValue(int ACol, int ARow, const QString& Value);
    virtual void DoBeforePaste() {}
    virtual void DoAfterPaste() {}
    // After values were pasted into Target (display columns): with ShowModified.Enabled the
    // target rows are marked modified. Source: the top-left cell of this grid's last copy,
    // (-1, -1) for cells from another grid.
    virtual void MarkRowModified(QPoint Source, const TGridRect& Target, TClipOperation Op);
    virtual bool AllowFmtClipboard() const { return Navigation.AllowFmtClipboard; }
    virtual void ImportNotification(TGridImportState AState, int ARow) {}

private:
    // The clipboard keys (Navigation.AllowClipboardShortCuts), each behind its event; true
    // when the key was one of them.
    bool clipboardKey(int Key, TShiftState Shift);
    void ExtendSelectionToMerged();
    // The rectangle as text (and rich text and cell block) on the clipboard; selectedOnly
    // leaves out the rows and columns a disjunct selection does not hold.
    void CopyRectToClipboard(const TGridRect& Rect, bool selectedOnly);
    // Pastes at a cell: a cell block, the rich text or the text; answers the value count.
    int PasteClipboardAt(int ACol, int ARow, int& rows, int& columns);
    bool mayClipboardChange(int ACol, int ARow);

private:
    // The checks of opening the editor on a focus gain with AlwaysEdit.
    bool AlwaysEditCanOpen();
    void repaintMergedCurrent();
    struct CellGraphicExtent {
        const CellGraphicState* graphic = nullptr;
        int width = 0;
        int height = 0;
        bool textAllowed = true;
    };
    CellGraphicExtent GetCellGraphicExtent(int ACol, int ARow) const;
    // brush: the colour behind the text (what hidden blinking text and animation frames take).
    void DrawCellText(ICanvas& canvas, int RCol, int ARow, const TRect& rect, TGridDrawState AState,
                      TColor fontColor, TColor brush, TAlignment HA, TVAlignment VA, bool WW,
                      const CellGraphicExtent& extent, const QFont& font);
    void DrawCellBorders(ICanvas& canvas, int RCol, int ARow, TRect rect);
    void DrawCellGraphics(ICanvas& canvas, int RCol, int ARow, const TRect& rect,
                          const CellGraphicExtent& extent);
    void paintLooseOverlays(QPainter& painter);
    // The drop-down and spin buttons every such normal cell shows while ControlLook's
    // DropDownAlwaysVisible or SpinButtonsAlwaysVisible is on; r loses the buttons' width
    // (ExtGridEditButtons.cpp).
    void paintAlwaysVisibleButtons(ICanvas& canvas, int DCol, int ARow, TRect& r);
    // The arrows at the drop position of a column (row) being dragged.
    void paintMoveMarker(QPainter& painter);
    // Places the drop-position arrows (overlay children of the viewport) for the move under
    // way, or hides them when none runs or its target is refused (ExtGridOverlays.cpp).
    void placeMoveArrows();
    // The mark at the panning's origin.
    void paintPanIndicator(QPainter& painter);
    // The resizer's handle, and the drop-down button of the fixed cell under the pointer.
    void paintInputMarks(QPainter& painter);
    // A press on the resizer's handle grabs the selection; true when it did.
    bool resizerPress(int X, int Y);
    // The release after a grab fills the new selection from the grabbed one.
    bool resizerRelease(TShiftState Shift, int X, int Y);
    // A press on a fixed cell's drop-down button; true when it took the press.
    bool fixedDropDownPress(int X, int Y);
    // A click of the button (left or right) that MouseActions.FixedRowsEdit / FixedColsEdit
    // names for fixed cells opens the header editor there; a left press near a border that
    // sizes does not. True when an editor opened.
    bool fixedEditClick(TMouseButton Button, int X, int Y);
    // The double click's own part (fceDblClick).
    bool fixedEditDblClick(int X, int Y);
    // Header buttons (FixedAsButtons): a press pushes the fixed cell, the release over it
    // clicks (DoButtonClick); true when the press pushed one.
    bool headerButtonPress(int DCol, int ARow);
    void headerButtonRelease(int X, int Y);
    bool headerButtonsShown() const;
    // Paints the button face of a fixed cell, raised or pushed.
    void paintHeaderButton(ICanvas& canvas, int DCol, int ARow, const TRect& r);
    // Draws the row indicator in real column 0 of the current row; the pixels it takes at the
    // left of the content (0 when it draws nothing).
    int paintRowIndicator(ICanvas& canvas, int RCol, int ARow, const TRect& r, TVAlignment va);
    // Column 0 of the rows the indicator leaves and enters.
    void repaintRowIndicator(int OldRow, int NewRow);
    // The grid's own timers (grid, panning, drag scroll); the others go to the base grid.
    void timerEvent(QTimerEvent* e) override;
    // A press on a header that starts a column or row drag; true when it did.
    bool movePress(TShiftState Shift, int X, int Y);
    // The drag under way: the drop position follows the pointer; true while dragging.
    bool moveDrag(int X, int Y);
    // The release ends the drag, moving when the drop was allowed; true when a drag ended.
    bool moveRelease(TMouseButton Button, int X, int Y);
    void repaintIfChanged(bool changed)
    {
        if (changed)
            Invalidate();
    }

    // Sorting, filtering, find, node rows, row and range tools (ExtGridData.cpp)
    // The work runs in the widget-free core (grid/core: GridSort, GridFilter, GridFind,
    // GridNodes, GridRangeOps) over this grid's operations; these take the settings and events
    // in. Rows are display rows and columns real unless said otherwise.
public:
    // What the core asks of this grid: display texts, check boxes, images, node records in
    // the column-0 graphic, the format and compare events. Core users (footers, drop-downs)
    // build their own core objects from these three.
    GridDataHost& dataHost() const;
    GridShape dataShape() const;
    GridLocaleSettings dataLocale() const;

    // The sort index list (IndexShow): real columns with their directions.
    std::vector<GridSortKey> SortIndexes;
    // The normal rows by SortSettings.Column in its Direction; nothing for Column < 0.
    virtual void QSort();
    // By SortIndexes; answers "" or the error text (an empty list).
    virtual QString QSortIndexed();
    // The child rows of the deepest expanded node groups.
    virtual void QSortGroup();
    virtual QString QSortGroupIndexed();
    // Back to the order of the last InitSortXRef (or the reset a sort made).
    virtual void QUnSort();
    void Sort(int Column, TSortDirection Direction);
    void SortByColumn(int Col);
    void InitSortXRef();
    // Rows Left..Right by column Col in SortSettings.Direction (ties by the columns to its
    // right), or by SortIndexes: only the rows move, with no footer, current-row or scroll
    // handling. The cross-reference follows, so QUnSort still restores the order.
    void QuickSort(int Col, int Left, int Right);
    void QuickSortIndexed(int Left, int Right);
    // Compares rows ARow1 and ARow2 from column Col on (each tie passes to the next column);
    // when row 1 sorts after row 2 in the direction SortDir, exchanges them (SortSwapRows)
    // and answers true.
    bool SortLine(int Col, int ARow1, int ARow2);
    // Exchanges two display rows whole (the sort column's texts and objects alone with
    // SingleColumn), with their heights, modified and picked-row flags, their entries of the
    // cross-reference and SortRow.
    virtual void SortSwapRows(int ARow1, int ARow2);
    // Row comparisons made by the sorts and SortLine, one per column compared; exchanges made
    // by SortSwapRows. The sorts move their rows in one step, not by exchanges, so they count
    // no Swaps. Neither counter is reset by the grid.
    int Compares = 0;
    int Swaps = 0;
    // +1 after an ascending sort by one column, -1 after a descending one; SortLine's target.
    int SortDir = 1;
    // The current row's place, followed through the last sort and through SortSwapRows.
    int SortRow = -1;

    bool FilterActive() const;
    // On: ApplyFilter; off: the newest level comes back. TopRow goes to FixedRows.
    void SetFilterActive(bool Value);
    virtual bool RowMatchesFilter(int ARow);
    void ApplyFilter();
    void FilterRow(int ARow);
    bool RemoveLastFilter();
    void RemoveAllFilters();
    void NarrowDown(const QString& ACondition, int AColumn = -1);

    // Columns are display columns (real with fnIncludeHiddenColumns); (-1, -1) for none.
    QPoint Find(QPoint StartCell, const QString& s, TFindParams FindParams);
    // Find over the wide texts (GetWideCells); a found cell near the bottom edge is not
    // scrolled further up.
    QPoint FindWide(QPoint StartCell, const QString& s, TFindParams FindParams);
    QPoint FindFirst(const QString& s, TFindParams FindParams);
    QPoint FindNext();
    int Replace(const QString& OrigStr, const QString& NewStr, TFindParams FindParams);
    // The type-ahead row of s (upper-cased) in the sort column; -1 when none.
    int Search(const QString& s);

    // Node rows; ARow of these is a real row where the name says so in GridNodes.h.
    void AddNode(int ARow, int Span);
    void MarkSummaryRow(int ARow);
    void RemoveNode(int ARow);
    void RemoveAllNodes();
    bool GetNodeState(int ARow) const;
    void SetNodeState(int ARow, bool Value);
    int GetNodeLevel(int ARow) const;
    int GetNodeSpan(int ARow) const;
    // A node's span (rows it covers, itself included) and sub-node count as numbers: nothing
    // else moves, and a row that is no node is left alone.
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    int GetSubNodeCount(int ARow) const;
    void UpdateSubNodeCount(int ARow, int Delta);
    int GetNodeSpanType(int ARow) const;
    void ExpandNode(int ARow);
    void ContractNode(int ARow);
    void ExpandAll();
    void ContractAll();
    int GetParentRow(int ARow) const;
    // A row inside the group of real row ARow; spans of the enclosing nodes grow.
    void InsertChildRow(int ARow, int InsertAt);
    // Removes real row ARow from its group; the enclosing nodes shrink.
    void RemoveChildRow(int ARow);
    // One empty row at real row ARow's place (after the rows hidden before it), outside
    // any node handling; at the end for ARow at or past the last real row.
    void InsertNormalRow(int ARow);
    // Removes display row ARow as RemoveRows does.
    void RemoveNormalRow(int ARow);
    // X: a point of the cells' area; right to left the glyph is at the grid's right edge.
    bool IsInNodeGlyph(int ARow, int X) const;

private:
    // The user's side of node rows and grouping (ExtGridNodeInput.cpp, ExtGridGroup.cpp).
    // Folds or unfolds display row ARow with the events; false when refused or no node.
    bool userToggleNode(int ARow);
    // The node glyph's zone of a left press; a fixed row's glyph folds or unfolds all (and
    // lets the press go on). True when the press was the glyph's.
    bool nodeGlyphPress(int ACol, int ARow, int X, int Y, TShiftState Shift);
    // The second press of a double click on a glyph folds back, as two clicks would.
    bool nodeGlyphDoubleClick(int X, int Y);
    // Right unfolds and Left folds the node row of a merged current cell.
    void nodeKey(int Key);
    // AutoSelectGroup: a release on an open group's header selects the group's rows.
    void autoSelectGroup(const TGridCoord& cell);
    // AutoCheckGroup: a toggle on a node row carries its state to the group's rows; one on
    // a row of a group shows the group's common state in the header's three-state box.
    bool toggleGroupCheckBox(int ACol, int ARow);
    // AutoColumnMerge around a click sort: the real columns whose vertical merges were split,
    // then merged again (the first as the main merge).
    std::vector<int> splitMergedColumns();
    void remergeColumns(const std::vector<int>& cols);

public:
    // Row and range tools (display rows; the removals keep node spans right).
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
    void RemoveDuplicates(int ACol, bool DoCase);
    void SwapRows(int ARow1, int ARow2);
    void SwapColumns(int ACol1, int ACol2);
    void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void TrimColumn(int ACol);
    void TrimRow(int ARow);
    void TrimAll();
    // Empties the selected rows (disjunct row selection), else the selected columns (disjunct
    // column selection), else the selection rectangle.
    void ClearSelection();
    void TextFill(bool DoFixed, const QString& Txt);
    bool FormatFill(bool DoFixed, const QString& Fmt);
    void RandomFill(bool DoFixed, int Rnd);
    void LinearFill(bool DoFixed);
    void MergeColumnCells(int ColIndex, bool MainMerge);
    void MergeRowCells(int RowIndex, bool MainMerge);
    void SplitColumnCells(int ColIndex);
    void SplitRowCells(int RowIndex);
    void SplitAllCells();
    // Splits the merges of every column.
    void SplitAllColumnCells();
    // Merges every column of MergedColumns again, the first one as the main merge.
    void RemergeColumns();
    void MergeCols(int ColIndex1, int ColIndex2, const QString& Separator);
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    bool IsCell(const QString& SubStr, int& ACol, int& ARow) const;

    // Removal and hiding driven by the selection (the disjunct row or column selection when it
    // is on, else the selection rectangle); several rows go in one step.
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void HideSelectedRows();
    void HideUnSelectedRows();
    // Every cell, then the texts of the hidden rows.
    void ClearAll();
    // The normal part (fixed columns, fixed right columns, fixed rows and footers kept) of
    // these rows, of these columns, of the whole grid (nodes removed first without fixed
    // columns).
    void ClearNormalRows(int RowIndex, int RCount);
    void ClearNormalCols(int ColIndex, int CCount);
    void ClearNormalCells();
    // Typed cell values in the grid's locale: nothing when the text is no date (time).
    std::optional<double> Dates(int ACol, int ARow) const;
    std::optional<double> Times(int ACol, int ARow) const;
    // A date <= 0 is written as the empty text unless ShowNullDates.
    void SetDates(int ACol, int ARow, double Value);
    void SetTimes(int ACol, int ARow, double Value);

    // Milliseconds the last sort by a header click took.
    quint32 SortTime = 0;
    // The header click's sort on real column ACol; addKey: the index sort key was held. False
    // when the grid or the handler refused it.
    bool SortClick(int ACol, bool addKey);

    // The filter drop-down in the header cells of FilterDropDownRow.
    int FilterDropDownRow() const;
    // The filter drop-down lists the values of its column; the writer repaints, so the glyphs
    // show or go at once.
    bool FilterDropDownAuto() const { return FFilterDropDownAuto; }
    void SetFilterDropDownAuto(bool Value);
    // Only a row above FixedRows is taken.
    void SetFilterDropDownRow(int Value);
    // Opens the list of real column ACol under its header glyph; false when the column offers
    // no values.
    bool OpenFilterList(int ACol);
    void CloseFilterList();
    // The column whose list is open, -1 when none.
    int FilterListColumn() const;
    // The open list (null before the first opening); for its owner's tests.
    GridFilterDropList* filterDropList() const;
    // The single-choice list's choice: entry ItemIndex becomes the column's condition.
    virtual void DoFilterSelect(int ItemIndex);
    // The check list changed: the checked entries become the conditions, or-joined (the other
    // columns' conditions are dropped).
    virtual void DoFilterCheck(const std::vector<int>& Checked);

protected:
    // A picked filter entry is in the filter: with AutoFilterUpdate the filter runs again, the
    // first shown row becomes current and OnFilterDone fires; the grid repaints.
    void FilterPicked();

public:
    // Calculations, floating footer, grouping, highlighting, checking (ExtGridCalc.cpp,
    // ExtGridGroup.cpp)
    // Columns are real, rows display rows. Min, Max and StdDev answer the error text
    // "Cell does not contain a float value" where a start cell is no number.
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    GridNumber ColumnMin(int ACol, int FromRow, int ToRow);
    GridNumber ColumnMax(int ACol, int FromRow, int ToRow);
    GridNumber ColumnStdDev(int ACol, int FromRow, int ToRow);
    double ColumnDistinct(int ACol, int FromRow, int ToRow);
    // OnColumnCalc's result (Res preset 0); 0 without a handler.
    double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
    // The same through OnGroupCalc: a custom group result (GroupCustomCalc asks it per group).
    double DoGroupCalc(int ACol, int FromRow, int ToRow);
    double RowSum(int ARow, int FromCol, int ToCol);
    double RowAvg(int ARow, int FromCol, int ToCol);
    GridNumber RowMin(int ARow, int FromCol, int ToCol);
    GridNumber RowMax(int ARow, int FromCol, int ToCol);

    // The footer results (visible fsFixedLastRow footer with EnableCalculation only): each
    // column whose last-row cell names a calculation. Text changes afterwards recalculate only
    // the columns they touch.
    virtual void DoCalcFooter(int ACol);
    TColumnCalcType ColumnCalc(int ACol);
    void SetColumnCalc(int ACol, TColumnCalcType Value);
    // Footer results written since the grid was made (upkeep measures).
    long long FooterRecalculations() const;

    // Outline on the values of column Colindex (real, >= FixedCols, > 0): a node row before
    // each run of equal values, the column removed; UnGroup restores it exactly.
    virtual void Group(int Colindex);
    virtual void UnGroup();
    // A second level inside the groups on real column Colindex: a sub-header node (its node
    // value Colindex) before each run of equal display texts, the column's cells emptied;
    // SubUnGroup(Colindex) writes the values back and removes those sub-headers.
    virtual void SubGroup(int Colindex);
    virtual void SubUnGroup(int Colindex);
    // -1 ungroups, a positive column groups, 0 does nothing.
    void SetGroupColumn(int Value);
    // Per expanded group, into its header row (its summary row with Grouping.Summary):
    // 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 custom, 7 distinct, 8 deviation.
    void GroupCalc(int Colindex, int method);
    // The first five also give a visible footer that column's calculation.
    void GroupSum(int Colindex);
    void GroupAvg(int Colindex);
    void GroupMin(int Colindex);
    void GroupMax(int Colindex);
    void GroupCount(int Colindex);
    void GroupCustomCalc(int Colindex);
    void GroupDistinct(int Colindex);
    void GroupStdDev(int Colindex);

    // Search matches ("hi" tags) and error marks ("e" tags) in cell texts.
    static QString HilightText(bool DoCase, const QString& S, const QString& Text);
    static QString MarkText(bool DoCase, const QString& S, const QString& Text);
    static QString UnHilightText(const QString& S);
    static QString UnMarkText(const QString& S);
    void HilightInCell(bool DoCase, int Col, int Row, const QString& HiText);
    void MarkInCell(bool DoCase, int Col, int Row, const QString& HiText);
    void HilightInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText);
    void HilightInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText);
    void HilightInGrid(bool DoFixed, bool DoCase, const QString& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const QString& HiText);
    void UnHilightInCell(int Col, int Row);
    void UnMarkInCell(int Col, int Row);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnMarkInCol(bool DoFixed, int Col);
    void UnHilightInRow(bool DoFixed, int Row);
    void UnMarkInRow(bool DoFixed, int Row);
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInGrid(bool DoFixed);

    // The application's checker (not owned; null: every check passes). Deleting the checker
    // leaves the grid without one.
    QPointer<TExtStringGridCheck> CellChecker;
    bool CheckCell(int Col, int Row);
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool CheckCol(bool DoFixed, int Col);
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);
    // The cell as a number ("" 0, "(12.5)" -12.5) or "Error at position: ...".
    GridNumber CellToReal(int ACol, int ARow);
    // The extra fonts (FixedFont, ActiveCellFont) scaled by M / D, rounded.
    virtual void ChangeScale(int M, int D);

    GridCalcSettings calcSettings() const;

    // The preset column and row that fnFindInPresetCol and fnFindInPresetRow search.
    int FFindCol = 0;
    int FFindRow = 0;
    // The search bar's handlers: its edit changed, find next, find previous, the highlight
    // button toggled, the close button.
    void SearchEditChange();
    void SearchForwardClick();
    void SearchBackwardClick();
    void SearchHighlightClick();
    void SearchCloseClick();
    // Where the search bar's next step starts; (-1, -1) before the first match.
    QPoint SearchCell() const;
    // A write into the hidden last row: the footer panel shows it.
    void LastRowChanged() override;

private:
    // Makes the footer and search panels and wires the search footer's settings to them.
    void createBottomPanels();
    // Viewport margin and panel places after a size or visibility change.
    void layoutBottomPanels();

    using CalcState = ExtGridCalcState;
    // The footer calculator is made here, on first use.
    CalcState& calcState();
    GridCalc gridCalc();
    GridHighlighter highlighter();
    GridChecker gridChecker();
    // FixedFooters from the floating footer's settings.
    void applyFooterLayout(const FloatingFooterLayout& layout);

    using DataState = ExtGridDataState;
    DataState& dataState() const;
    // Find and FindWide; the walk is announced through ExportNotification.
    QPoint findCells(QPoint StartCell, const QString& s, TFindParams FindParams, bool Wide);
    // The header click that sorts or opens the filter list; true when it did.
    bool headerMouseUp(TShiftState Shift, int X, int Y, int PressRow);
    void releaseOnGraphic(const TGridCoord& cell);
    bool releaseDisjunctCell(TShiftState Shift, const TGridCoord& cell);
    void runSort(const std::function<void()>& sort, bool rowChangedNotice, bool keepRowAlways);
    // The flags kept by row number (modified marks, picked rows) after a reordering: before
    // and after are the cross-reference around it.
    void followSortedRows(const std::vector<int>& before, const std::vector<int>& after);
    // QuickSort's frame: the cross-reference, the update lock, the row flags and SortRow
    // follow the rows; nothing else.
    void sortRowRange(const std::function<void()>& sort);

    // The fixed cell under the mouse, in the kind HoverFixedCells lets light up, while the
    // mouse neither sizes nor moves anything. Display column.
    bool isHoveredFixedCell(int DCol, int ARow) const;
    // The constructor's first step: wires the control look and the mark to the grid and gives
    // the default look its colours.
    void wirePainting();

    // Printing and print preview (ExtGridPrint.cpp)
    // Over the page engine of grid/print: one layout per print gives both the page count and
    // the pages, so the count announced is the count printed. Ranges are display columns.
public:
    // Its settings and events: ExtGridPrintApi.
    // To the printer (or the PDF file) setup names; the setup's orientation follows
    // PrintSettings unless UseDefaultOrientation. Answers the pages output; an empty or
    // reversed range from OnPrintStart prints nothing and answers 0 without an error.
    // *error is set when the printer or the file failed.
    int Print(IPrinter& Printer, const PrintSetup& Setup, QString* error = nullptr);
    int PrintRect(IPrinter& Printer, const PrintSetup& Setup, const TGridRect& Gridrect,
                  QString* error = nullptr);
    int PrintSelection(IPrinter& Printer, const PrintSetup& Setup, QString* error = nullptr);
    int PrintSelectedRows(IPrinter& Printer, const PrintSetup& Setup, QString* error = nullptr);
    int PrintSelectedCols(IPrinter& Printer, const PrintSetup& Setup, QString* error = nullptr);
    // The pages of PrintPageFrom..PrintPageTo drawn into Displayrect (device pixels of the
    // painter), scaled to fit; a page of PreviewPageSize. Answers the page count.
    int PrintPreview(QPainter& Canvas, const QRect& Displayrect);
    int PrintPreviewRect(QPainter& Canvas, const QRect& Displayrect, const TGridRect& Gridrect);
    int PrintPreviewSelection(QPainter& Canvas, const QRect& Displayrect);
    int PrintPreviewSelectedRows(QPainter& Canvas, const QRect& Displayrect);
    int PrintPreviewSelectedCols(QPainter& Canvas, const QRect& Displayrect);
    // The grid once, as one page the size of DrawRect at the painter's resolution.
    void PrintDraw(QPainter& Canvas, const QRect& DrawRect);
    void PrintDrawRect(QPainter& Canvas, const QRect& DrawRect, const TGridRect& Gridrect);
    // The page the next preview draws.
    void SetPreviewPage(int Page);
    bool IsPrintPreview() const;
    // Printed width and left edge (0.1 mm) of display column ACol in the last print pass; 0
    // for a column outside it.
    int GetPrintColWidth(int ACol) const;
    int GetPrintColOffset(int ACol) const;
    int PrintPageWidth() const;
    // The font scale of the last pass applied: -Trunc(pointsize x 254 / 72 x scale).
    int MapFontHeight(int pointsize) const;
    static int MapFontSize(int Height);
    // A printed cell's content that is not plain text (graphics with PrintGraphics, rotated
    // text, mini-HTML, rich text), drawn by the screen painters on a canvas in screen pixels
    // into rect (display column). withContent false: only OnCustomCellDraw, which fires last
    // with Printing true when assigned.
    void printCellContent(ICanvas& canvas, int DCol, int ARow, const TRect& rect, const QFont& font,
                          TColor fontColor, TAlignment HA, TVAlignment VA, bool WW,
                          bool withContent);
    // Follows an export or a print row by row; empty here, for descendants.
    virtual void ExportNotification(TGridExportState AState, int ARow);
    // F2 on the grid, before the edit steps; empty here, for descendants.
    virtual void KeyF2Pressed();
    // The body rectangle a select-all by mouse is about to select; empty here, for
    // descendants.
    virtual void DoSelectAllCells(const TGridRect& Rect);
    // The selection a select-all (by mouse or Ctrl+A) is about to set; empty here, for
    // descendants, which may change it.
    virtual void BeforeSelectAll(TGridRect& Rect);
    // A change of MouseActions or of Navigation, after the grid repainted; empty here, for
    // descendants.
    virtual void MouseActionsChanged();
    virtual void NavigationChanged();
    // The text of an edit-with-button editor whose button was clicked: fires OnEllipsClick with
    // the current cell (real column) and answers the text the event left.
    virtual QString DoEllipsClick(const QString& Value);
    // After a sort by header click: fires OnClickSort.
    virtual void DoClickSort(int ACol);
    // The page number text of a page about to print: fires OnPrintGetPageNum.
    void DoPrintGetPageNum(int PageNum, int PageColNum, QString& S) override;
    // A left press on a normal cell (real column ACol, ARow) while the cell selector mode is
    // on; empty here, for descendants (a formula editor that takes the cell's reference).
    virtual void CellSelectorClick(int ACol, int ARow);
    // The text editor's key release: whether its text starts with "=" (a formula being
    // typed); empty here, for descendants, which switch the cell selector mode with it.
    virtual void CellSelectorEditing(bool Value);

protected:
    // The cell selector mode, switched by descendants from CellSelectorEditing.
    bool CellSelectorMode() const;
    // While on, the pointer is the cell selector and a left press on a normal cell goes to
    // CellSelectorClick instead of moving the cursor there.
    void SetCellSelectorMode(bool Value);

private:
    struct PrintJobArgs;
    int runPrint(const PrintJobArgs& args);

    // Drag and drop (ExtGridDragDrop.cpp)
public:
    // Its events: ExtGridDragDropApi.
    // The readers of dropped files by suffix; ".csv" reads through LoadFromCSV. Another
    // reader (a spreadsheet's) is added by whoever has it.
    DropFileTypes& dropFileTypes();
    // A hidden column dragged out of a list: a drop on the grid shows it again at the drop
    // column. ACol: the column's real index; Remove: takes the entry out of the list.
    void OleColumnDragStart(int ACol, std::function<void()> Remove);
    // Builds the data of a drag from the pressed cell: column drag from a fixed row with
    // OleColumnDragDrop, else the selection (text, rich text, cell block).
    std::unique_ptr<QMimeData> OleDragData(int ACol, int ARow);
    // After a drag this grid started ended with Effect: a move (without OleCopyAlways) removes
    // or clears the source; OnOleDragStop fires unless the drag was cancelled.
    void OleDragFinished(Qt::DropAction Effect);
    // Runs a drag of text (plain, rich text when srtf and stxt are not empty and OleDropRTF is on, and
    // the cell block stream ms when given) from this grid with the allowed effects, the
    // picture (when not null) following the pointer at hotSpot; answers the drop's effect,
    // Qt::IgnoreAction when the drag was cancelled or nobody took it.
    Qt::DropAction StartTextDragDrop(const QString& stxt, const QString& srtf,
                                     Qt::DropActions dwOKEffects, const QByteArray* ms,
                                     const QPixmap& picture = QPixmap(), QPoint hotSpot = QPoint());
    // The drag image: the cells of the rectangle as painted, alpha 192.
    QPixmap SelectionToPixmap(const TGridRect& ARect);
    // One step of the drop's own auto-scroll (the timer's tick while a drag rests near an
    // edge, without DragScrollOptions) at the last drag position: a row up or down, a column
    // left or right on every other step. False when there is nothing to scroll.
    bool dropScrollStep();
    // The edges (TDragScrollDirection bits) a drag at viewport point pos scrolls towards.
    int dropScrollEdges(QPoint pos) const;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // The drop arrows over the painted cells.
    void paintDropMarker(QPainter& painter);
    // Whether a left press on display cell `cell` at (X, Y) is a drag source's press: a cell
    // of the selection, or a header cell while neither the header move nor the fixed cells'
    // selection take header presses; never a cell with a check box or cell button, nor one
    // being edited.
    bool dragSourceCell(const TGridCoord& cell, int X, int Y) const;
    // Takes such a press: the grid keeps its selection for the drag, and the cell is clicked.
    // False when the press is no drag source's.
    bool dragSourcePress(TShiftState Shift, int X, int Y, const TGridCoord& cell);
    // A move of the pressed button more than 3 pixels away starts the drag, unless the
    // form refuses it: then the press goes on as a range selection from the pressed cell.
    // True when a drag ran (the move is spent).
    bool dragSourceMove(TShiftState Shift, int X, int Y);
    // The release of such a press that never became a drag. True when the release ends
    // there (a Ctrl release flipping a picked row).
    bool dragSourceRelease(TShiftState Shift, int X, int Y);
    // A right press selecting its cell on a grid picking rows one by one: Ctrl flips the
    // row's pick; otherwise the row becomes the only one picked, unless it is one of several
    // picked rows a context menu is about to act on.
    void rightPressPicksRow(TShiftState Shift, int ARow);

private:
    // Steps that only the tests drive, through ExtGridTestAccess.
    // The anchor of the mini-HTML text under viewport point pos; empty when there is none.
    QString AnchorAt(QPoint pos);
    // The shown header editor's widget; null when none is shown.
    QWidget* fixedCellEditor() const;
    // Moves the scroll bar of cell (ACol real, ARow): a line is 10, a page 100, the thumb goes
    // to ThumbPos; always within 0..the bar's range. A changed position is stored (the cell
    // repaints) and DoScrollCell told. False when the cell has no bar or nothing moved.
    bool ScrollCellBar(int ACol, int ARow, TCellScrollCode Code, int ThumbPos = 0);
    // The real columns whose runs of equal texts are merged (and merged again after a header
    // click sort with SortSettings.AutoColumnMerge). Setting the list splits every column's
    // merges and merges the listed columns.
    const QList<int>& MergedColumns() const;
    void SetMergedColumns(const QList<int>& Value);
};

}  // namespace zfw
