#pragma once
// The small grids the interaction and painting tests drive, alone or in a real (offscreen)
// window: the window holds only the grid, which has no frame and no scroll bars so that cell
// rectangles are exact, one fixed row and one fixed column, columns of 60 px and rows of 22 px
// unless a test asks for others.

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPoint>
#include <QSize>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace zfw::test {

template <class Grid>
void shapeSmallGrid(Grid& g, int cols, int rows, QSize size, int colWidth = 60, int rowHeight = 22)
{
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(ssNone);
    g.SetColCount(cols);
    g.SetRowCount(rows);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetDefaultColWidth(colWidth);
    g.SetDefaultRowHeight(rowHeight);
    g.setFixedSize(size);
}

// The middle of display cell (DCol, ARow), in viewport pixels.
template <class Grid>
QPoint cellCentre(const Grid& g, int DCol, int ARow)
{
    const auto r = g.CellRect(DCol, ARow);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A new grid filling `window`.
template <class Grid>
Grid* placeGrid(QWidget& window)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new Grid(&window);
    layout->addWidget(grid);
    return grid;
}

template <class Grid>
Grid* addSmallGrid(QWidget& window, int cols, int rows, QSize size)
{
    Grid* grid = placeGrid<Grid>(window);
    shapeSmallGrid(*grid, cols, rows, size);
    return grid;
}

// Shows the window, waits until it is the active one and gives `focus` the keyboard; false
// when the platform never activated it.
inline bool showActive(QWidget& window, QWidget& focus)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    focus.setFocus(Qt::OtherFocusReason);
    return true;
}

// Another control of the window takes the focus, as a user's click on it would; the events
// of the focus change have been handled when it returns. The field belongs to the window.
inline QLineEdit* focusNewFieldBeside(QWidget& window)
{
    auto* other = new QLineEdit(&window);
    if (window.layout())
        window.layout()->addWidget(other);
    other->show();
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return other;
}

}  // namespace zfw::test
