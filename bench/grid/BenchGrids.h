#pragma once
// The grids the widget benchmarks compare: the string grid and a table view over a standard
// item model, both filled with the same texts and given the same section sizes.

#include "grid/ExtGrid.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <memory>

namespace zfw::bench {

struct GridShape {
    int rows = 0;
    int cols = 10;
    int colWidth = 64;
    int rowHeight = 21;
    int width = 800;
    int height = 600;
};

using CellTextFn = std::function<QString(int row, int col)>;

inline std::unique_ptr<TExtStringGrid> makeStringGrid(const GridShape& s, const CellTextFn& text)
{
    auto g = std::make_unique<TExtStringGrid>();
    g->SetScrollBars(ssBoth);
    g->SetColCount(s.cols);
    g->SetRowCount(s.rows);
    g->SetDefaultColWidth(s.colWidth);
    g->SetDefaultRowHeight(s.rowHeight);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c)
            g->SetCellEx(c, r, text(r, c));
    g->resize(s.width, s.height);
    return g;
}

// Fills the model and sets the view up over it; the view keeps its fixed-height rows.
inline void fillTableView(QStandardItemModel& model, QTableView& view, const GridShape& s,
                          const CellTextFn& text)
{
    model.setRowCount(s.rows);
    model.setColumnCount(s.cols);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c)
            model.setData(model.index(r, c), text(r, c));
    view.setModel(&model);
    view.horizontalHeader()->setDefaultSectionSize(s.colWidth);
    view.verticalHeader()->setDefaultSectionSize(s.rowHeight);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(s.width, s.height);
}

}  // namespace zfw::bench
