#pragma once
// A grid's print laid out once and kept, so that a preview turns its pages without measuring
// the cells again. Made again after the cells or the print settings changed.

#include "grid/core/FrameworkGridTypes.h"

#include <QRect>
#include <QSize>

#include <memory>

class QPainter;

namespace zfw {

class TExtStringGrid;

class GridPrintPages {
public:
    // pageSize: the page in 0.1 mm.
    GridPrintPages(TExtStringGrid& grid, const TGridRect& range, bool selectedOnly, QSize pageSize);
    ~GridPrintPages();
    GridPrintPages(const GridPrintPages&) = delete;
    GridPrintPages& operator=(const GridPrintPages&) = delete;

    // The page a preview of the grid lays out: its preview page size, turned by the print
    // settings' orientation.
    static QSize previewPageSize(const TExtStringGrid& grid);

    int pageCount() const;
    QSize pageSize() const;
    // Page (from 1) scaled into target, keeping its proportions; nothing for a page outside.
    void paint(QPainter& painter, const QRect& target, int page) const;

private:
    struct Data;
    std::unique_ptr<Data> m;
};

}  // namespace zfw
