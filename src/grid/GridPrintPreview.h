#pragma once
// The print preview window of a grid: one page at a time, scaled to the window, with buttons
// to turn the pages. It lays the print out once (the same engine as printing) and turns pages
// without measuring the cells again; refresh() lays it out anew.

#include "grid/core/FrameworkGridTypes.h"

#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;

namespace zfw {

class TExtStringGrid;
class GridPrintPages;

class TGridPrintPreview : public QWidget {
    Q_OBJECT
public:
    // The whole grid, or the range given.
    explicit TGridPrintPreview(TExtStringGrid& grid, QWidget* parent = nullptr);
    TGridPrintPreview(TExtStringGrid& grid, const TGridRect& range, QWidget* parent = nullptr);
    ~TGridPrintPreview() override;

    int pageCount() const;
    int page() const { return m_page; }
    // Clamped to the pages there are.
    void setPage(int page);
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }
    void refresh();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The page's place in the window, below the buttons.
    QRect pageArea() const;
    void updateControls();

    TExtStringGrid& m_grid;
    TGridRect m_range;
    bool m_wholeGrid = false;
    std::unique_ptr<GridPrintPages> m_pages;
    int m_page = 1;
    QToolButton* m_first = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_bar = nullptr;
};

}  // namespace zfw
