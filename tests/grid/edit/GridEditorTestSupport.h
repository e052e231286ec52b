#pragma once
// A grid in a shown window whose column 2 takes the editor kind under test, opened with F2 as
// a user would, and keys sent to the open editor (or to the grid once it has closed).
//
// Grid: a column grid of 6 columns, 6 rows (or as many as asked, with the scroll bars asked),
// one fixed row and column; column 2 is 140 px wide so that a date fits.

#include "grid/ColumnGrid.h"
#include "grid/edit/EditSession.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace zfw::test {

class EditorGrid {
public:
    static constexpr int kCol = 2;

    explicit EditorGrid(TEditorType kind, int cols = 6, int rows = 6, TScrollStyle bars = ssNone)
    {
        window = std::make_unique<QWidget>();
        grid = addSmallGrid<TExtColumnGrid>(*window, cols, rows, QSize(480, 160));
        grid->SetScrollBars(bars);
        grid->Columns()[kCol]->SetEditor(kind);
        grid->SetColWidths(kCol, 140);
        grid->Loaded();
        shown = showActive(*window, *grid);
    }
    // Puts `text` in (kCol, row), makes it current and presses F2.
    void open(int row, const QString& text)
    {
        grid->SetCells(kCol, row, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    // The open editor's widget as W; null when none is open or it is no W.
    template <class W = QWidget>
    W* editor() const
    {
        if (!grid->editSession().isOpen())
            return nullptr;
        return qobject_cast<W*>(grid->editSession().editor());
    }
    // The key goes where the keyboard focus is: the open editor, else the grid.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = editor() ? editor() : static_cast<QWidget*>(grid);
        QTest::keyClick(target, k, m);
        QApplication::processEvents();
    }
    QString cell(int row) const { return grid->Cells(kCol, row); }

    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
    bool shown = false;
};

}  // namespace zfw::test
