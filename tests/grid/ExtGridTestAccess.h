#pragma once

// The tests' one way into the string grid's private state: the grid declares this struct its
// friend, so that no public member exists only for a test to read.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/GridOverlays.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace zfw {

struct ExtGridTestAccess {
    using Grid = TExtStringGrid;

    // Controls placed through cell properties, and one entry per placed control.
    static int numCellControls(const Grid& g) { return g.d->m_numCellControls; }

    // The grid's own pointer and page state.
    static QPoint& hoverFixedCell(Grid& g) { return g.d->m_hoverFixedCell; }
    static QPoint lastHintPos(const Grid& g) { return g.d->m_lastHintPos; }
    static int mouseSelectStart(const Grid& g) { return g.d->m_mouseSelectStart; }
    static TOfficeTheme& officeThemeSeen(Grid& g) { return g.d->m_officeThemeSeen; }
    static int printPageFrom(const Grid& g) { return g.d->m_printPageFrom; }
    static int printPageTo(const Grid& g) { return g.d->m_printPageTo; }
    static int printPageNum(const Grid& g) { return g.d->m_printPageNum; }
    static const TControlList& controlList(const Grid& g) { return g.d->m_controls; }
    static bool controlEditing(const Grid& g) { return g.d->m_ctrlEdit.FCtrlEditing; }

    static bool selHidden(const Grid& g) { return g.d->m_selHidden; }
    static bool editChange(const Grid& g) { return g.d->m_editChange; }
    static void setEditChange(Grid& g, bool on) { g.d->m_editChange = on; }

    // Entry p: the original column now at real position p; empty until recorded.
    static const std::vector<int>& ColumnOrder(const Grid& g) { return g.d->m_columnOrder; }

    // Mouse state: sizing, press mode, panning, header buttons, column and row moves.
    static bool sizingFixedCol(const Grid& g) { return g.d->m_sizingFixed == Qt::Horizontal; }
    static std::optional<int> colSizingLine(const Grid& g) { return g.d->m_colSizingLine; }
    static TMouseSelectMode mouseSelectMode(const Grid& g) { return g.d->m_mouseSelectMode; }
    static QPoint panOrigin(const Grid& g) { return g.d->m_panOrigin; }
    static QPoint pushedFixedCell(const Grid& g) { return g.d->m_pushedFixed; }
    static int movingIndex(const Grid& g) { return g.d->m_move.from; }
    static int moveTarget(const Grid& g) { return g.d->m_move.from >= 0 ? g.d->m_move.target : -1; }

    static int timerTicks(const Grid& g) { return g.d->m_timerTicks; }
    // The drag scroll timer's interval while it runs; 0 when it does not.
    static int dragScrollInterval(const Grid& g) { return g.d->m_dragInterval; }
    static int zoomFactor(const Grid& g) { return g.d->m_zoomFactor; }

    // The overlays: focus frame, and the drop-position arrow of direction dir (arrUp ..
    // arrRight); null while never shown.
    static QWidget* focusFrameWindow(const Grid& g) { return g.d->m_focusFrame.data(); }
    static QWidget* moveArrowWindow(const Grid& g, int dir)
    {
        return dir >= arrUp && dir <= arrRight ? g.d->m_arrows[dir].data() : nullptr;
    }
    // The arrows marking where a drag over the grid would drop; kind None while none shows.
    static DropMarker DropMarkerShown(const Grid& g) { return g.d->m_drop.marker(); }

    // The floating footer's strip and the search bar under the cells.
    static TFooterPanel* footerPanel(const Grid& g) { return g.d->m_footerPanel; }
    static TSearchFooterPanel* searchFooterPanel(const Grid& g) { return g.d->m_searchFooterPanel; }

    // Steps that only the tests drive.
    static bool SetCellImages(Grid& g, int ACol, int ARow, const QList<int>& Images)
    {
        return g.SetCellImages(ACol, ARow, Images);
    }
    static QString AnchorAt(Grid& g, QPoint pos) { return g.AnchorAt(pos); }
    static QWidget* fixedCellEditor(const Grid& g) { return g.fixedCellEditor(); }
    static bool ScrollCellBar(Grid& g, int ACol, int ARow, Grid::TCellScrollCode Code,
                              int ThumbPos = 0)
    {
        return g.ScrollCellBar(ACol, ARow, Code, ThumbPos);
    }
    static const QList<int>& MergedColumns(const Grid& g) { return g.MergedColumns(); }
    static void SetMergedColumns(Grid& g, const QList<int>& Value) { g.SetMergedColumns(Value); }
};

}  // namespace zfw
