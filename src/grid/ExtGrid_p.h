#pragma once
// The string grid's private state. Included only by the grid's own source files and its tests:
// a change here recompiles the grid, not the windows that use it.

#include "grid/ControlList.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/HTMLHintWindow.h"
#include "grid/core/GridFilter.h"
#include "grid/core/GridFind.h"
#include "grid/core/GridFooterCalc.h"
#include "grid/core/GridKeyOptions.h"
#include "grid/core/GridSearchBar.h"
#include "grid/core/GridSort.h"
#include "grid/edit/ControlTagEdit.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/input/GridDropHandler.h"
#include "grid/io/DragPayload.h"
#include "grid/io/GridExchange.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/paint/ProgressAppearance.h"
#include "grid/paint/ScrollControl.h"
#include "grid/pictures/CellPictureStore.h"
#include "grid/pictures/HtmlPicture.h"
#include "grid/print/GridPrinter.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zfw {

class TArrowWindow;
class TGridFocusWindow;
class GridFilterDropList;
class TFooterPanel;
class TSearchFooterPanel;

// Sorting, filtering and finding over the grid's cells, through the grid's data host.
struct ExtGridDataState {
    explicit ExtGridDataState(std::unique_ptr<GridDataHost> h)
        : ownHost(std::move(h)), host(*ownHost)
    {
    }
    std::unique_ptr<GridDataHost> ownHost;
    GridDataHost& host;
    GridSortState sort;
    GridFilterState filter;
    GridFindState find;
    bool filterActive = false;
};

// The footer results and grouping. The calculator listens to every cell change, so it is made
// only once a footer can show results.
struct ExtGridCalcState {
    std::unique_ptr<GridFooterCalc> footer;
    // What Group took away from the grouped column, for UnGroup.
    int groupWidth = 0;
    QString groupCaption;
    QString groupFooter;
    bool isGrouping = false;
};

// The grid's data host: the cell texts and kinds as the grid shows them.
std::unique_ptr<GridDataHost> makeExtGridDataHost(TExtStringGrid& grid);

struct ExtGridPrivate {
    explicit ExtGridPrivate(TExtStringGrid& grid)
        : m_printer(grid, grid, {m_printPageFrom, m_printPageTo, m_printPageNum}), m_drop(grid),
          m_data(makeExtGridDataHost(grid))
    {
    }

    // What every graphic-size question of the grid starts from: the look's box sizes, the
    // picture store and the measures of `font`. The caller adds the cell's own inputs.
    GraphicSizeContext graphicSizes(const TControlLook& look, const QFont& font,
                                    bool cellHasText) const
    {
        GraphicSizeContext ctx;
        ctx.cellHasText = cellHasText;
        ctx.checkSize = look.CheckSize();
        ctx.radioSize = look.RadioSize();
        ctx.pictures = &m_cellPictures;
        const QFontMetrics fm(font);
        ctx.textWidth = [fm](const QString& s) { return fm.horizontalAdvance(s); };
        ctx.textHeightGh = fm.height();
        return ctx;
    }
    // While the grid fits a cell to its content, what the graphic measure takes from the fitting
    // rather than from the cell (the widths in the cell's own font, the padding kept free of
    // its width); `m_fittingCell` is the real cell it is for. Null outside a fit.
    const GraphicSizeContext* m_fittingGraphicSizes = nullptr;
    QPoint m_fittingCell{-1, -1};
    // The pages a preview shows (SetPreviewPage) and the page being printed; the printer
    // reads them in place.
    int m_printPageFrom = 1;
    int m_printPageTo = 1;
    int m_printPageNum = 0;
    // The fixed cell lit under the mouse; (-1, -1) for none.
    QPoint m_hoverFixedCell{-1, -1};
    // The list-view look's cell under the mouse, fixed or not; (-1, -1) for none. Its header
    // face is chosen from the pointer when painted, so the cells it moves between repaint.
    QPoint m_hotFixedCell{-1, -1};
    // The cell whose hint was shown last.
    QPoint m_lastHintPos{-1, -1};
    // The row or column a press in the fixed cells started a drag selection from; -1: none.
    int m_mouseSelectStart = -1;
    // The office theme whose style was last applied (ThemeAdapt).
    TOfficeTheme m_officeThemeSeen = otUnknown;
    std::unique_ptr<EditSession> m_session;
    std::unique_ptr<GridEditorRegistry> m_editors;
    bool m_loaded = false;
    // The grid has been shown once: its window exists (saved widths are loaded then).
    bool m_windowShown = false;
    TGridEditBtn* m_editBtn = nullptr;
    TGridUnitEditBtn* m_unitEditBtn = nullptr;
    QPointer<QWidget> m_watchedWindow;
    QPointer<THTMLHintWindow> m_hintWindow;
    // The cell (viewport pixels) the hint window's hint belongs to: leaving it hides the hint.
    QRect m_hintArea;
    // A grid opens links, anchors and its saved HTML pages through the platform's opener
    // until setUrlOpener gives it another; each grid owns its own, so nothing process-wide
    // is needed.
    QtUrlOpener m_platformUrlOpener;
    IUrlOpener* m_urlOpener = &m_platformUrlOpener;
    // The hand over an anchor was set by the anchor step.
    bool m_anchorCursor = false;
    // The anchor under the pointer (empty for none), its cell, and the last anchor hint shown.
    QString m_anchor;
    QPoint m_anchorCell{-1, -1};
    int m_anchorIndex = -1;
    QString m_lastAnchorHint;
    QPointer<THTMLHintWindow> m_scrollHintWindow;
    // Pictures of the cells' markup: the form's container, and the pictures named by an
    // address (which never load from a network, a file or a resource for cell data).
    // The bitmaps, glyphs, pictures and icons the cells' graphics name by key. The cells
    // outlive it when the grid goes; their keys then find it gone and free nothing.
    CellPictureStore m_cellPictures;
    THTMLPictureCache m_pictureCache;
    HtmlPictureSource m_pictures{nullptr, &m_pictureCache};
    QSize m_prevFormSize;
    TControlList m_controls;
    // The edit of a cell's CONTROL tag that is open, if any.
    ControlTagEdit m_ctrlEdit;
    // The BUTTON control of a cell held down by the left button, if any.
    ControlButtonPress m_ctrlPress;
    int m_numCellControls = 0;
    QStringList m_filterValues;
    int m_oldCol = -1;
    int m_oldRow = -1;
    QString m_oldCellText;
    QString m_oldWideCellText;
    bool m_oldModified = false;
    bool m_selHidden = false;
    TGridRect m_oldSelection;
    bool m_editChange = false;
    bool m_integralHeight = false;
    TScrollBarAlways m_scrollBarAlways = saNone;
    ITExtStringGridSelect* m_selListener = nullptr;
    QList<QPointer<TGridChangeNotifier>> m_notifiers;
    // The display column a mouse drag has just sized, for the width-change steps; -1 else.
    int m_colSized = -1;
    // Its width when the press began, and the same for a row sized by the user.
    int m_colSizedFrom = 0;
    int m_rowSized = -1;
    int m_rowSizedFrom = 0;
    // The grid width and column widths InitOrigColSizes recorded; 0 and empty before.
    int m_origSize = 0;
    std::vector<int> m_origColSizes;
    bool m_scrollProportional = false;
    // The metrics of the font last measured with: sizing measures cell after cell in the same
    // font, and making metrics anew for each costs a font look-up.
    QFont m_measureFont;
    std::optional<QFontMetrics> m_measureMetrics;
    // Sizes change in bulk (zoom): the proportional bars wait for the end.
    bool m_scrollLock = false;
    // The in-cell bar under the pointer, and the one whose thumb is dragged (real column,
    // row; -1 none), with the pointer and position where the drag began.
    QPoint m_cellBarHover{-1, -1};
    QPoint m_cellBarDrag{-1, -1};
    int m_cellBarDownY = 0;
    int m_cellBarDownPos = 0;
    std::optional<Qt::Orientation> m_sizingFixed;
    int m_sizingFixedIndex = -1;
    bool m_sizingHintShown = false;
    bool m_scrollHintShown = false;
    bool m_syncingScroll = false;
    TMouseSelectMode m_mouseSelectMode = TMouseSelectMode::msNormal;
    // The kind of selection a press in the fixed cells drags (from m_mouseSelectStart);
    // msNormal when no such drag runs.
    TMouseSelectMode m_fixedDragMode = TMouseSelectMode::msNormal;
    std::vector<bool> m_rowSelect;
    // The row check box handed out for column 0, filled from the picks when asked for: a
    // value derived from m_rowSelect, never a state of its own.
    CellGraphicState m_rowCheckGraphic;
    QList<int> m_selectedRows;
    std::vector<bool> m_colSelect;
    // The disjunct cells in selection order, each once.
    QList<TGridCoord> m_selectedCells;
    std::vector<bool> m_modifiedRows;
    std::vector<bool> m_disabledRows;
    bool m_useEnabledRows = false;
    bool m_selChange = false;
    int m_lastTabCol = -1;
    int m_lastTabRow = -1;
    int m_zoomFactor = 0;
    TGridRect m_moveSelection;
    // The selection before the press, or as last reported while the mouse drags.
    TGridRect m_mouseSelection;
    // The row of the last left press on the grid, until its release; kNoPress when the
    // release comes without one (a click made by code).
    static constexpr int kNoPress = -2;
    int m_leftPressRow = kNoPress;
    // OnCanClickCell refused the last left press: nothing of that press may act, its anchor
    // neither.
    bool m_pressRefused = false;
    // A left press was allowed; its release tells the form of a click on a fixed cell.
    bool m_doOnClick = false;
    // A left press that starts a fresh disjunct row or column pick is held down: while it is,
    // the painter shows the range being dragged and the pressed row or column as they will
    // be. A Ctrl press on a picked row or column (which its release takes out) leaves it off.
    bool m_disjunctPressDown = false;
    // The row (real row with RowSelectPersistent) that a Ctrl press found picked: its release
    // takes it out of the row pick; -1 when the press picked afresh.
    int m_deselectRow = -1;
    // The column that a Ctrl press found picked: its release takes it out of the column pick;
    // -1 when the press picked afresh.
    int m_deselectCol = -1;
    // Where a drag source's press was taken, until a move turns it into a drag or a range
    // selection, or its release ends it; (-1, -1) when no such press is down.
    QPoint m_dragSourcePress{-1, -1};
    // The left column at the last left press, while its button is down (-1 when none):
    // KeepHorizScroll holds the columns there while the mouse selects.
    int m_keepLeftCol = -1;
    // While on, a left press on a normal cell picks it for the editor's formula
    // (CellSelectorClick) instead of moving to it.
    bool m_cellSelectorMode = false;
    // Real columns whose runs of equal texts stay merged; the first is the main merge.
    QList<int> m_mergedColumns;
    TGridCombo* m_editCombo = nullptr;
    int FComboIdx = -1;
    // The cell (real column, row) the combo was opened on.
    int m_comboCol = -1;
    int m_comboRow = -1;
    // A pick list opened on a text that is in none of its items, or on a blank cell, shows a
    // fallback item; the cell keeps its text unless the user chooses an item.
    bool m_comboKeepText = false;
    bool m_comboPicked = false;
    // The fallback item is the preselection of a blank cell: Enter on it chooses it.
    bool m_comboBlankShown = false;
    QString m_comboCellText;
    // Set by a refused validation; a SelectCell that saw one refuses its move.
    bool m_validationRefused = false;
    int m_lastReportedRow = -1;
    // The focus entered with AlwaysEdit: the editor opens after the enter handling, which
    // closes any editor while it checks the current cell again.
    bool m_openOnEnter = false;
    TGridLook m_look = TGridLook::glXP;
    TVKTStyle m_style = tsCustom;
    TColorTones m_tones;
    bool m_autoThemeAdapt = false;
    // A stretch is running: the width changes it makes do not stretch again.
    bool m_stretching = false;
    QPointer<TScrollControl> m_drawnVBar;
    QPointer<TScrollControl> m_drawnHBar;
    TExtStringGrid::TBackGround m_backGround;
    int m_fvAlign = 0;
    // What SpreadSheet was last given.
    bool m_spreadSheet = false;
    std::optional<int> m_colSizingLine;
    std::optional<int> m_rowSizingLine;
    IClipboard* m_clipboard = nullptr;
    // The incremental search and its clock.
    IncrementalSearchText m_search;
    IClock* m_clock = nullptr;
    std::unique_ptr<IClock> m_ownClock;
    // The top-left cell of the last copy as text, and whether the last copy was a cut.
    QPoint m_clipTopLeft{-1, -1};
    TClipOperation m_clipLastOp = TClipOperation::coCopy;
    // A paste of the save range runs (not one of the selection).
    bool m_pasteAll = false;
    // Cell graphics: the image list (not owned), the look of XP-progress cells, the cell
    // button under the mouse and the one pressed (display column, row; -1 none).
    QPointer<const ImageList> m_gridImages;
    TGridProgressAppearance m_progressAppearance;
    QPoint m_hoverButton{-1, -1};
    QPoint m_pushedButton{-1, -1};
    TBalloonSettings m_balloonSettings;
    QPointer<TBalloonTip> m_balloon;
    QPoint m_lastBalloonPos{-1, -1};
    // The original column at each real position (see ColumnOrder); empty until recorded.
    std::vector<int> m_columnOrder;
    // A column or row dragged by its header: its display index (-1 none), the drop position
    // under the pointer (-1 none or refused), and whether the pointer has left the press.
    struct MoveDrag {
        Qt::Orientation kind = Qt::Horizontal;
        int from = -1;
        int target = -1;
        bool started = false;
        QPoint press;
        // With DragDropSettings.ShowCells: the picture of the dragged cells, made when the
        // drag starts.
        QPixmap image;
        // Where the press fell inside the moved header cell: the floating header keeps it
        // under the pointer.
        QPoint grab;
        // Without ShowCells: the floating header's face, the look of fixed cell (0, 0), made
        // when the drag starts.
        QPixmap face;
        // EnhRowColMove as it was when the drag started: the focus block it opened is closed
        // even if the property changes before the release.
        bool enhanced = false;
    } m_move;
    // The grid timer and its ticks; the blink phase.
    QBasicTimer m_gridTimer;
    int m_timerTicks = 0;
    bool m_blink = true;
    // Middle-button panning: its timer, origin and whether it runs.
    QBasicTimer m_panTimer;
    QPoint m_panOrigin;
    bool m_panning = false;
    // Scrolling while something is dragged near an edge.
    QBasicTimer m_dragTimer;
    int m_dragInterval = 0;
    DragAutoScroll m_dragScroll;
    // The selection resizer: a grab runs, the selection grabbed, and the copy of its cells,
    // which stays off the system clipboard.
    bool m_mouseResize = false;
    TGridRect m_dropSelection;
    std::unique_ptr<IClipboard> m_resizeBuffer;
    // The pointer over a mini-HTML cell that holds inline controls (viewport pixels) and that
    // cell (display column, row; -1 none): its BUTTON and COMBO controls draw hot under it.
    QPoint m_htmlPointer{-1, -1};
    QPoint m_htmlPointerCell{-1, -1};
    // A fixed cell's drop-down button is held down.
    bool m_dropDownDown = false;
    // The fixed cell last opened in a header editor (display column, row).
    int m_fixedColEdit = -1;
    int m_fixedRowEdit = -1;
    // The header cell held down as a button (display column, row).
    QPoint m_pushedFixed{-1, -1};
    QPixmap m_rowIndicator;
    // Overlays over the viewport, made on first use: the drop-position arrows (by direction)
    // and the focus frame.
    QPointer<TArrowWindow> m_arrows[4];
    QPointer<TGridFocusWindow> m_focusFrame;
    GridPrinter m_printer;
    GridDropHandler m_drop;
    ExtGridDataState m_data;
    ExtGridCalcState m_calc;
    // The header filter list, the real column whose list is open, and the fixed row the list
    // opens under.
    QPointer<GridFilterDropList> m_filterList;
    int m_filterListColumn = -1;
    int m_filterDropDownRow = 0;
    // The footer and search panels under the cells, and the search bar's steps (host first:
    // the bar holds it).
    TFooterPanel* m_footerPanel = nullptr;
    TSearchFooterPanel* m_searchFooterPanel = nullptr;
    std::unique_ptr<SearchBarHost> m_searchHost;
    std::unique_ptr<GridSearchBar> m_searchBar;
    // The exchange facet, made at the first save, load, copy or paste (host first: the
    // exchange asks it).
    std::unique_ptr<GridIOHost> m_exchangeHost;
    std::unique_ptr<GridExchange> m_exchange;
};

inline EditState& TExtStringGrid::es() const { return d->m_session->state(); }

}  // namespace zfw
