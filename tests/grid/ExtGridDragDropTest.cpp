// Drops on the grid driven by synthetic drag and drop events on its viewport: text overwriting
// or inserting rows, a move of rows within the grid, cell blocks, a column reordered, files
// sent by suffix, and the drop effect of the keys.
//
// Grid: 4 x 6 (one fixed row and column), 60 x 22 pixel cells, texts "r<row>c<col>".

#include "grid/ExtGrid.h"
#include "grid/io/DragPayload.h"

#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace zfw {
namespace {

class GridDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 6, {240, 132});
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                grid->SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        // Drops paste as a paste does: into editable cells.
        grid->SetOptions(grid->Options() | goEditing);
        grid->DragDropSettings.SetOleDropTarget(true);
        window->show();
    }

    // The centre of display cell (c, r) in viewport pixels.
    QPoint at(int c, int r) const { return test::cellCentre(*grid, c, r); }

    // Enter, move and drop at pos; answers whether the drop was accepted and its action.
    bool drop(QPoint pos, const QMimeData& data, Qt::KeyboardModifiers keys = Qt::NoModifier,
              Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction,
              Qt::DropAction* action = nullptr)
    {
        QWidget* vp = grid->viewport();
        QDragEnterEvent enter(pos, allowed, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(vp, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(pos, allowed, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(vp, &move);
        QDropEvent dropped(QPointF(pos), allowed, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(vp, &dropped);
        if (action)
            *action = dropped.dropAction();
        return dropped.isAccepted();
    }

    QString cell(int c, int r) const { return grid->GetCellEx(c, r); }
    // The text shown in display column c.
    QString shown(int c, int r) const { return grid->GetCellEx(grid->RealColIndex(c), r); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(GridDrop, TextOverwritesAtTheDropCell)
{
    QMimeData m;
    m.setText(QStringLiteral("a\tb\nc\td"));
    TGridRect dropped{-1, -1, -1, -1};
    grid->OnOleDropped = [&](QObject*, const TGridRect& r) { dropped = r; };
    ASSERT_TRUE(drop(at(1, 2), m));
    EXPECT_EQ(cell(1, 2), QStringLiteral("a"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("d"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("r4c1"));
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(dropped, (TGridRect{1, 2, 2, 3}));
}

TEST_F(GridDrop, InsertRowsMovesTheRowsBelowDown)
{
    grid->DragDropSettings.OleInsertRows = true;
    QMimeData m;
    m.setText(QStringLiteral("a\nb"));
    ASSERT_TRUE(drop(at(1, 2), m));
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(cell(1, 2), QStringLiteral("a"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("b"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("r2c1"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("r5c1"));
}

// A drop below the last row with OleEntireRows and OleAppendRows goes into new rows at the
// end, where the mark shows it, with OleInsertRows or without.
TEST_F(GridDrop, AppendingAddsRowsBelowTheLast)
{
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        SetUp();
        grid->SetRowCount(4);
        grid->DragDropSettings.OleEntireRows = true;
        grid->DragDropSettings.OleAppendRows = true;
        grid->DragDropSettings.OleInsertRows = insert;
        QMimeData m;
        m.setText(QStringLiteral("a\nb"));
        ASSERT_TRUE(drop(QPoint(at(2, 3).x(), grid->CellRect(2, 3).Bottom + 6), m));
        ASSERT_EQ(grid->RowCount(), 6);
        EXPECT_EQ(cell(1, 3), QStringLiteral("r3c1"));
        EXPECT_EQ(cell(1, 4), QStringLiteral("a"));
        EXPECT_EQ(cell(1, 5), QStringLiteral("b"));
    }
}

// A drop the grid does not take (refused by the event, or text on a grid that allows no
// editing) is answered with no effect, so a source that moves its data keeps it.
TEST_F(GridDrop, RefusedByTheEventChangesNothing)
{
    grid->OnOleDrop = [](QObject*, int, int, const QString&, bool& allow) { allow = false; };
    QMimeData m;
    m.setText(QStringLiteral("x"));
    Qt::DropAction action = Qt::MoveAction;
    EXPECT_FALSE(drop(at(1, 2), m, Qt::NoModifier, Qt::MoveAction, &action));
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_EQ(cell(1, 2), QStringLiteral("r2c1"));
}

TEST_F(GridDrop, TextOnAGridThatAllowsNoEditingIsNotTaken)
{
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    QMimeData m;
    m.setText(QStringLiteral("x"));
    Qt::DropAction action = Qt::MoveAction;
    EXPECT_FALSE(drop(at(1, 2), m, Qt::NoModifier, Qt::MoveAction, &action));
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_EQ(cell(1, 2), QStringLiteral("r2c1"));
    // The same grid's own text drag, moved onto it, keeps its cells.
    grid->SetSelection({1, 1, 1, 1});
    const auto data = grid->OleDragData(1, 1);
    EXPECT_FALSE(drop(at(2, 4), *data, Qt::NoModifier, Qt::MoveAction, &action));
    grid->OleDragFinished(action);
    EXPECT_EQ(cell(1, 1), QStringLiteral("r1c1"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("r4c2"));
}

TEST_F(GridDrop, NotADropTargetTakesNothing)
{
    grid->DragDropSettings.SetOleDropTarget(false);
    QMimeData m;
    m.setText(QStringLiteral("x"));
    EXPECT_FALSE(drop(at(1, 2), m));
    EXPECT_EQ(cell(1, 2), QStringLiteral("r2c1"));
}

TEST_F(GridDrop, MoveOfRowsWithinTheGridRemovesTheSource)
{
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->DragDropSettings.OleRemoveRows = true;
    grid->DragDropSettings.OleInsertRows = true;
    grid->SetSelection({1, 4, 3, 4});
    const auto data = grid->OleDragData(1, 4);
    ASSERT_TRUE(data->hasText());
    Qt::DropAction action = Qt::IgnoreAction;
    ASSERT_TRUE(drop(at(1, 1), *data, Qt::NoModifier, Qt::CopyAction | Qt::MoveAction, &action));
    EXPECT_EQ(action, Qt::MoveAction);
    grid->OleDragFinished(action);
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(cell(1, 1), QStringLiteral("r4c1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("r1c1"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("r3c1"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("r5c1"));
}

// Without inserted rows the drop overwrites the rows it lands on and the dragged rows stay
// where they were: the move removes those, not the rows after them.
TEST_F(GridDrop, MoveOfRowsOverOthersRemovesTheDraggedRows)
{
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->DragDropSettings.OleRemoveRows = true;
    grid->SetSelection({1, 4, 3, 4});
    const auto data = grid->OleDragData(1, 4);
    Qt::DropAction action = Qt::IgnoreAction;
    ASSERT_TRUE(drop(at(1, 1), *data, Qt::NoModifier, Qt::CopyAction | Qt::MoveAction, &action));
    ASSERT_EQ(action, Qt::MoveAction);
    grid->OleDragFinished(action);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(cell(1, 1), QStringLiteral("r4c1"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("r3c1"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("r5c1"));
}

// With the disjunct row selection the picked rows are what a drag takes: its text holds them,
// and a move removes them (OleRemoveRows) or clears them; the row of the current cell, which
// is the selection rectangle, stays. It used to be the one removed or cleared.
TEST_F(GridDrop, MoveOfPickedRowsTakesThePickedRows)
{
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        SetUp();
        grid->SetOptions(grid->Options() | goRowSelect);
        grid->MouseActions.SetDisjunctRowSelect(true);
        grid->DragDropSettings.OleRemoveRows = remove;
        grid->SetSelection({1, 1, 3, 1});
        grid->SetRowSelect(2, true);
        grid->SetRowSelect(4, true);
        const auto data = grid->OleDragData(1, 2);
        EXPECT_EQ(data->text(), QStringLiteral("r2c1\tr2c2\tr2c3\r\nr4c1\tr4c2\tr4c3\r\n"));
        grid->OleDragFinished(Qt::MoveAction);
        std::vector<QString> column;
        for (int r = 1; r < grid->RowCount(); ++r)
            column.push_back(cell(1, r));
        if (remove) {
            EXPECT_EQ(column, (std::vector<QString>{"r1c1", "r3c1", "r5c1"}));
        } else {
            EXPECT_EQ(column, (std::vector<QString>{"r1c1", "", "r3c1", "", "r5c1"}));
        }
    }
}

// In row-select mode with OleEntireRows a drag carries whole rows, the fixed column too, as a
// drop with OleEntireRows places them from column 0.
TEST_F(GridDrop, EntireRowsDragCarriesTheWholeRows)
{
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->DragDropSettings.OleEntireRows = true;
    grid->SetSelection({1, 2, 3, 2});
    EXPECT_EQ(grid->OleDragData(1, 2)->text(), QStringLiteral("r2c0\tr2c1\tr2c2\tr2c3"));
    grid->DragDropSettings.OleEntireRows = false;
    EXPECT_EQ(grid->OleDragData(1, 2)->text(), QStringLiteral("r2c1\tr2c2\tr2c3"));
}

// The offscreen platform has no drop target: the drag ends as cancelled, and what it carried
// is the drag's data.
TEST_F(GridDrop, TextDragCarriesItsFormatsAndAnswersCancelledWithoutATarget)
{
    for (const bool rtfOn : {true, false}) {
        grid->DragDropSettings.SetOleDropRTF(rtfOn);
        const QByteArray cells("cell block");
        const Qt::DropAction effect = grid->StartTextDragDrop(QStringLiteral("a\tb"),
                                                              QStringLiteral("{\\rtf1 a}"),
                                                              Qt::CopyAction, &cells);
        EXPECT_EQ(effect, Qt::IgnoreAction);
        auto* drag = grid->findChild<QDrag*>();
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
        const QMimeData* m = drag->mimeData();
        EXPECT_EQ(m->text(), QStringLiteral("a\tb"));
        EXPECT_EQ(m->hasFormat(dnd::rtfFormat()), rtfOn);
        EXPECT_EQ(decodeCells(m->data(dnd::cellsFormat())), std::optional<QByteArray>(cells));
        delete drag;
    }
}

// Rich text is one switch for the whole application: any grid's OleDropRTF turns it on or off
// for every grid, while Assign copies the value without touching the switch.
TEST_F(GridDrop, RichTextIsSwitchedForEveryGridByAnyOfThem)
{
    QMimeData rtfOnly;
    rtfOnly.setData(dnd::rtfFormat(), QByteArrayLiteral("{\\rtf1 x}"));
    grid->SetCells(1, 1, QStringLiteral("{\\rtf1 y}"));
    grid->SetSelection({1, 1, 1, 1});
    const auto offersRtf = [&] { return grid->OleDragData(1, 1)->hasFormat(dnd::rtfFormat()); };
    EXPECT_FALSE(drop(at(1, 2), rtfOnly));
    EXPECT_FALSE(offersRtf());

    TExtStringGrid other;
    other.DragDropSettings.SetOleDropRTF(true);
    EXPECT_FALSE(grid->DragDropSettings.OleDropRTF());
    EXPECT_TRUE(drop(at(1, 2), rtfOnly));
    EXPECT_TRUE(offersRtf());

    // This grid switching it off switches it off for the other one too.
    grid->DragDropSettings.SetOleDropRTF(false);
    EXPECT_TRUE(other.DragDropSettings.OleDropRTF());
    EXPECT_FALSE(drop(at(1, 2), rtfOnly));
    EXPECT_FALSE(offersRtf());

    grid->DragDropSettings.Assign(other.DragDropSettings);
    EXPECT_TRUE(grid->DragDropSettings.OleDropRTF());
    EXPECT_FALSE(offersRtf()) << "Assign runs no writer";
}

// The stop hook hears a drag that ended with an effect; a cancelled one, which moved and
// cleared nothing, stays silent and leaves the source as it was.
TEST_F(GridDrop, StopHookHearsEndedDragsButNotCancelledOnes)
{
    std::vector<Qt::DropAction> heard;
    grid->OnOleDragStop = [&heard](QObject*, Qt::DropAction e) { heard.push_back(e); };
    grid->SetSelection({1, 1, 1, 1});
    for (const Qt::DropAction e : {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction}) {
        const auto data = grid->OleDragData(1, 1);
        ASSERT_TRUE(data->hasText());
        grid->OleDragFinished(e);
    }
    EXPECT_EQ(heard, (std::vector<Qt::DropAction>{Qt::CopyAction, Qt::MoveAction}));
}

TEST_F(GridDrop, CtrlCopiesAndACopyKeepsTheSource)
{
    grid->SetSelection({1, 1, 1, 1});
    const auto data = grid->OleDragData(1, 1);
    Qt::DropAction action = Qt::IgnoreAction;
    ASSERT_TRUE(
        drop(at(2, 3), *data, Qt::ControlModifier, Qt::CopyAction | Qt::MoveAction, &action));
    EXPECT_EQ(action, Qt::CopyAction);
    grid->OleDragFinished(action);
    EXPECT_EQ(cell(2, 3), QStringLiteral("r1c1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("r1c1"));
    // Only copy allowed: a copy whatever the keys.
    ASSERT_TRUE(drop(at(2, 4), *data, Qt::NoModifier, Qt::CopyAction, &action));
    EXPECT_EQ(action, Qt::CopyAction);
}

TEST_F(GridDrop, CellBlockLandsAtTheDropCell)
{
    grid->Navigation.AllowFmtClipboard = true;
    grid->SetSelection({1, 1, 2, 1});
    const auto data = grid->OleDragData(1, 1);
    ASSERT_TRUE(data->hasFormat(dnd::cellsFormat()));
    QMimeData cellsOnly;
    cellsOnly.setData(dnd::cellsFormat(), data->data(dnd::cellsFormat()));
    ASSERT_TRUE(drop(at(2, 4), cellsOnly));
    EXPECT_EQ(cell(2, 4), QStringLiteral("r1c1"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("r1c2"));
}

TEST_F(GridDrop, ColumnReorderedOnlyWhenColumnDragsAreOn)
{
    QMimeData m;
    m.setData(dnd::columnFormat(), encodeColumn(1));
    // Off: a column is nothing the grid takes.
    EXPECT_FALSE(drop(at(3, 0), m));
    grid->DragDropSettings.OleColumnReorder = true;
    int dropCol = -1;
    grid->OnOleDropCol = [&](QObject*, int, int, int col) { dropCol = col; };
    ASSERT_TRUE(drop(at(3, 0), m));
    EXPECT_EQ(dropCol, 1);
    EXPECT_EQ(shown(3, 2), QStringLiteral("r2c1"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("r2c2"));
}

TEST_F(GridDrop, HiddenColumnFromAListIsShownAtTheDrop)
{
    grid->DragDropSettings.OleColumnDragDrop = true;
    grid->HideColumn(2);
    ASSERT_EQ(grid->ColCount(), 3);
    bool removed = false;
    grid->OleColumnDragStart(2, [&] { removed = true; });
    QMimeData m;
    m.setData(dnd::columnFormat(), encodeColumn(2));
    ASSERT_TRUE(drop(at(1, 0), m));
    EXPECT_TRUE(removed);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(shown(1, 2), QStringLiteral("r2c2"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("r2c1"));
}

TEST_F(GridDrop, FilesGoToTheReaderOfTheirSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("REPORT.CSV"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x;y\n1;2\n");
    }
    QStringList sheets;
    grid->dropFileTypes().add(QStringLiteral("xlsx"), [&](const QString& p) {
        sheets << p;
        return true;
    });
    QMimeData m;
    m.setUrls({QUrl::fromLocalFile(csv)});
    ASSERT_TRUE(drop(at(1, 1), m));
    EXPECT_EQ(cell(0, 0), QStringLiteral("x"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("2"));

    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(book), QUrl::fromLocalFile(csv)});
    drop(at(1, 1), two);
    EXPECT_TRUE(sheets.isEmpty());  // two files at once: ignored
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(book)});
    ASSERT_TRUE(drop(at(1, 1), one));
    EXPECT_EQ(sheets, QStringList{book});
}

TEST_F(GridDrop, AWorkbookDropLoadsItsActiveSheet)
{
    // The grid's own workbook reader, not a stand-in: upper-case suffix, first sheet's texts.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("VALUES.XLSX"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZFW_TEST_DATA_DIR "/grid/io/office/values.xlsx"), book));
    QMimeData m;
    m.setUrls({QUrl::fromLocalFile(book)});
    ASSERT_TRUE(drop(at(1, 1), m));
    EXPECT_EQ(cell(0, 0), QStringLiteral("shared"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("rich runs"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("True"));
}

TEST_F(GridDrop, UrlIntoTheCellUnlessRefused)
{
    QMimeData m;
    m.setUrls({QUrl(QStringLiteral("http://example.invalid/a"))});
    ASSERT_TRUE(drop(at(2, 2), m));
    EXPECT_EQ(cell(2, 2), QStringLiteral("http://example.invalid/a"));
    grid->DragDropSettings.OleAcceptURLs = false;
    m.setUrls({QUrl(QStringLiteral("http://example.invalid/b"))});
    EXPECT_FALSE(drop(at(2, 3), m));
    EXPECT_EQ(cell(2, 3), QStringLiteral("r3c2"));
}

TEST_F(GridDrop, DragImageIsTranslucent)
{
    const QPixmap pix = grid->SelectionToPixmap({1, 1, 2, 2});
    ASSERT_FALSE(pix.isNull());
    EXPECT_EQ(pix.size(), QSize(120, 44));
    EXPECT_EQ(qAlpha(pix.toImage().pixel(5, 5)), 192);
}

// The picture a drag from the grid carries sits below and right of the pointer (the hot spot
// outside it); a column dragged without its cells' picture shows its header button with the
// bottom-left corner at the pointer; a cell drag without it shows nothing of its own.
TEST_F(GridDrop, DragPictureSitsAtThePointer)
{
    struct Case {
        bool showCells;
        bool column;
        QSize size;  // empty: no picture
        QPoint hot;
    };
    const Case cases[] = {
        {true, false, {60, 22}, {-4, -4}},  // the selected cell
        {true, true, {60, 110}, {-4, -4}},  // the column's visible rows
        {false, true, {60, 22}, {0, 21}},   // the header button
        {false, false, {}, {}},
    };
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->EnhRowColMove = false;
    grid->DragDropSettings.OleDropSource = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showCells << c.column);
        grid->DragDropSettings.ShowCells = c.showCells;
        grid->DragDropSettings.OleColumnDragDrop = c.column;
        grid->SetSelection({1, 1, 1, 1});
        const QPoint from = at(1, c.column ? 0 : 1);
        test::sendMouse(grid->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton,
                        Qt::LeftButton);
        test::sendMouse(grid->viewport(), QEvent::MouseMove, from + QPoint(8, 8), Qt::NoButton,
                        Qt::LeftButton);
        std::unique_ptr<QDrag> drag(grid->findChild<QDrag*>());
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->pixmap().size(), c.size.isEmpty() ? QSize(0, 0) : c.size);
        if (!c.size.isEmpty()) {
            EXPECT_EQ(drag->hotSpot(), c.hot);
        }
    }
}

// A block that starts in the fixed cells gets their outer line back at its left (top) edge,
// each only while the grid draws that line.
TEST_F(GridDrop, DragImageOfFixedCellsKeepsTheirOuterLines)
{
    grid->SetGridFixedLineColor(clRed);
    const auto edges = [this](TGridRect r) {
        const QImage img = grid->SelectionToPixmap(r).toImage().convertToFormat(
            QImage::Format_ARGB32);
        const auto red = [](QRgb p) {
            return qRed(p) == 255 && qGreen(p) == 0 && qAlpha(p) == 192;
        };
        return std::pair(red(img.pixel(0, img.height() / 2)), red(img.pixel(img.width() / 2, 0)));
    };
    EXPECT_EQ(edges({0, 0, 2, 2}), std::pair(true, true));
    EXPECT_EQ(edges({1, 1, 2, 2}), std::pair(false, false));
    grid->SetOptions(grid->Options() & ~TGridOptions(goFixedHorzLine));
    EXPECT_EQ(edges({0, 0, 2, 2}), std::pair(true, false));
}

}  // namespace
}  // namespace zfw
