// Node rows folded by a user: a click and a double click on the glyph, Right and Left on a
// merged header, the fixed row's glyph that folds all, the events before and after each fold
// with a refusal kept, and a grid grouped with ExpandOne opened group by group.
//
// Fixture: a window with a grid of 5 columns, one fixed row and column; column 1 holds the
// groups A A A B B C C, column 2 the texts t1 .. t7, grouped on column 1: headers A (row 1),
// B (row 5) and C (row 8), each over its rows.

#include "grid/ExtGrid.h"
#include "grid/paint/GridNodePaint.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

std::string str(int v) { return std::to_string(v); }

class NodeWindow {
public:
    explicit NodeWindow(bool expandOne = false, bool mergeHeader = false)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 8, {300, 264});
        const char* const groups[] = {"A", "A", "A", "B", "B", "C", "C"};
        for (int r = 1; r < 8; ++r) {
            grid->SetCellEx(1, r, groups[r - 1]);
            grid->SetCellEx(2, r, QStringLiteral("t%1").arg(r));
        }
        grid->CellNode.ExpandOne = expandOne;
        grid->Grouping.MergeHeader = mergeHeader;
        grid->Group(1);
        grid->OnBeforeExpandNode = [this](QObject*, int r, int real, bool& allow) {
            events.push_back("before expand " + str(r) + " " + str(real));
            EXPECT_TRUE(grid->GetNodeState(r)) << "asked before the node opens";
            allow = !refuse;
        };
        grid->OnBeforeContractNode = [this](QObject*, int r, int real, bool& allow) {
            events.push_back("before contract " + str(r) + " " + str(real));
            EXPECT_FALSE(grid->GetNodeState(r)) << "asked before the node folds";
            allow = !refuse;
        };
        grid->OnExpandNode = [this](QObject*, int r, int real) {
            events.push_back("expand " + str(r) + " " + str(real));
            // ExpandOne may fold a group above: the node is found by its real row.
            EXPECT_FALSE(grid->GetNodeState(grid->store().DisplRowIndex(real)))
                << "told once the node is open";
        };
        grid->OnContractNode = [this](QObject*, int r, int real) {
            events.push_back("contract " + str(r) + " " + str(real));
            EXPECT_TRUE(grid->GetNodeState(grid->store().DisplRowIndex(real)))
                << "told once the node is folded";
        };
    }
    bool show() { return test::showActive(*window, *grid); }
    QWidget* vp() const { return grid->viewport(); }
    // The middle of row ARow's glyph.
    QPoint glyph(int ARow) const
    {
        const TRect r = grid->CellRect(0, ARow);
        const int level = std::max(1, grid->store().GetGridObject(0, ARow)->NodeLevel);
        return {NodeLineX(r.Left, level, grid->CellNode.NodeIndent()), r.Top + r.Height() / 2};
    }
    void click(QPoint at) { QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at); }
    // A user's double click as the widget hears it: press, release, double click, release.
    void doubleClick(QPoint at)
    {
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(vp(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Column 2's texts of the rows shown.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> t;
        for (int r = 1; r < grid->RowCount(); ++r)
            t.push_back(grid->Cells(1, r).toStdString());
        return t;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<std::string> events;
    bool refuse = false;
};

using Events = std::vector<std::string>;

TEST(NodeGlyphClick, FoldsAndUnfoldsWithTheEventsInOrder)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    ASSERT_EQ(w.grid->RowCount(), 11);
    w.click(w.glyph(5));
    EXPECT_TRUE(w.grid->GetNodeState(5));
    EXPECT_EQ(w.grid->RowCount(), 9);
    w.click(w.glyph(5));
    EXPECT_FALSE(w.grid->GetNodeState(5));
    EXPECT_EQ(w.grid->RowCount(), 11);
    EXPECT_EQ(w.events,
              (Events{"before contract 5 5", "contract 5 5", "before expand 5 5", "expand 5 5"}));
}

TEST(NodeGlyphClick, RealRowIsReportedBelowAFoldedGroup)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.grid->ContractNode(1);  // rows 2-4 hidden: B's header shows at row 2, real row 5
    w.click(w.glyph(2));
    EXPECT_EQ(w.events, (Events{"before contract 2 5", "contract 2 5"}));
}

TEST(NodeGlyphClick, ARefusalKeepsTheNodeAsItWas)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.refuse = true;
    w.click(w.glyph(1));
    EXPECT_FALSE(w.grid->GetNodeState(1));
    EXPECT_EQ(w.grid->RowCount(), 11);
    w.refuse = false;
    w.grid->ContractNode(1);
    w.refuse = true;
    w.click(w.glyph(1));
    EXPECT_TRUE(w.grid->GetNodeState(1));
    EXPECT_EQ(w.events, (Events{"before contract 1 1", "before expand 1 1"}));
}

TEST(NodeGlyphClick, BesideTheGlyphIsAnOrdinaryClick)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    const TRect r = w.grid->CellRect(0, 1);
    w.click(QPoint(r.Right - 3, r.Top + 5));
    w.click(w.grid->CellRect(2, 1).toQRect().center());
    EXPECT_FALSE(w.grid->GetNodeState(1));
    EXPECT_TRUE(w.events.empty());
}

// With RowSelect the row header shows the row selection pointer, but not over a glyph, whose
// press folds the node (mirrored right to left).
TEST(NodeGlyphPointer, NoRowSelectionPointerOverTheGlyph)
{
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::LeftToRight ? "left to right" : "right to left");
        NodeWindow w;
        w.grid->setLayoutDirection(dir);
        w.grid->MouseActions.RowSelect = true;
        ASSERT_TRUE(w.show());
        const TRect r = w.grid->CellRect(0, 5);
        const QPoint ltrGlyph = w.glyph(5);
        const QPoint glyph = dir == Qt::LeftToRight
                                 ? ltrGlyph
                                 : QPoint(r.Left + r.Right - 1 - ltrGlyph.x(), ltrGlyph.y());
        const QPoint beside(r.Left + r.Right - 1 - glyph.x(), glyph.y());
        auto pointerAt = [&](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, p, w.vp()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w.vp(), &e);
            return w.vp()->cursor().shape();
        };
        EXPECT_EQ(pointerAt(beside), Qt::BitmapCursor) << "the row selection pointer";
        EXPECT_NE(pointerAt(glyph), Qt::BitmapCursor);
        EXPECT_EQ(pointerAt(beside), Qt::BitmapCursor);
    }
}

// Right to left the glyph is drawn mirrored, at the cell's right, and is pressed there; the
// place it has left to right is beside it.
TEST(NodeGlyphClick, RightToLeftTheGlyphIsAtTheCellsRight)
{
    NodeWindow w;
    w.grid->setLayoutDirection(Qt::RightToLeft);
    ASSERT_TRUE(w.show());
    const TRect r = w.grid->CellRect(0, 5);
    const QPoint ltr = w.glyph(5);
    const int mirrored = r.Left + r.Right - 1 - ltr.x();
    // A caller asks with the same points of the cells' area as a click gives.
    EXPECT_FALSE(w.grid->IsInNodeGlyph(5, ltr.x()));
    EXPECT_TRUE(w.grid->IsInNodeGlyph(5, mirrored));
    w.click(ltr);
    EXPECT_FALSE(w.grid->GetNodeState(5));
    w.click(QPoint(mirrored, ltr.y()));
    EXPECT_TRUE(w.grid->GetNodeState(5));
    EXPECT_EQ(w.events, (Events{"before contract 5 5", "contract 5 5"}));
}

// Without fixed columns column 0 is a normal column, but in a node grid it holds the glyphs:
// a press beside a glyph is a click that moves nothing.
TEST(NodeGlyphClick, BesideTheGlyphInANormalColumn0MovesNothing)
{
    NodeWindow w;
    w.grid->SetFixedCols(0);
    w.grid->MouseActions.PreciseNodeClick = true;
    std::vector<std::string> clicks;
    w.grid->OnClickCell = [&](QObject*, int r, int c) { clicks.push_back(str(c) + " " + str(r)); };
    ASSERT_TRUE(w.show());
    w.grid->SetLeftCol(0);
    w.grid->MoveCurrentCell(2, 3, true, true);
    const TRect r = w.grid->CellRect(0, 2);
    ASSERT_FALSE(r.isEmpty());
    w.click(QPoint(r.Left + 40, r.Top + 5));
    EXPECT_EQ(clicks, std::vector<std::string>{"0 2"});
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.grid->Col(), 2);
    EXPECT_FALSE(w.grid->GetNodeState(1));
}

TEST(NodeGlyphClick, MoveRowOnNodeClickMakesTheRowCurrent)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.grid->SetRow(2);
    w.click(w.glyph(5));
    EXPECT_EQ(w.grid->Row(), 2);
    w.grid->MouseActions.MoveRowOnNodeClick = true;
    w.click(w.glyph(5));
    EXPECT_EQ(w.grid->Row(), 5);
}

// The glyph stands in the fixed column that selects rows under RowSelect: a press on it folds
// the node and leaves the current row and the selection where they were.
TEST(NodeGlyphClick, WithRowSelectFoldsWithoutSelectingTheRow)
{
    NodeWindow w;
    w.grid->MouseActions.RowSelect = true;
    w.grid->SetOptions(w.grid->Options() | goRangeSelect);
    ASSERT_TRUE(w.show());
    w.grid->FocusCell(2, 2);
    QTest::mouseMove(w.vp(), w.glyph(5));
    w.click(w.glyph(5));
    EXPECT_TRUE(w.grid->GetNodeState(5));
    // The fold itself may move the cursor to the first normal column; the row stays.
    EXPECT_EQ(w.grid->Row(), 2);
    const int col = w.grid->Col();
    EXPECT_EQ(w.grid->Selection(), (TGridRect{col, 2, col, 2}));
}

TEST(NodeGlyphDoubleClick, IsTwoFolds)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    int dbl = 0;
    w.grid->OnDblClickCell = [&](QObject*, int, int) { ++dbl; };
    w.doubleClick(w.glyph(1));
    EXPECT_FALSE(w.grid->GetNodeState(1));
    EXPECT_EQ(w.grid->RowCount(), 11);
    EXPECT_EQ(w.events,
              (Events{"before contract 1 1", "contract 1 1", "before expand 1 1", "expand 1 1"}));
    EXPECT_EQ(dbl, 0) << "a double click on the glyph is no double click on the cell";
}

TEST(NodeKeys, RightAndLeftOnAMergedHeader)
{
    NodeWindow w(false, true);
    ASSERT_TRUE(w.show());
    w.grid->FocusCell(1, 5);
    QTest::keyClick(w.grid, Qt::Key_Left);
    EXPECT_TRUE(w.grid->GetNodeState(5));
    QTest::keyClick(w.grid, Qt::Key_Left);  // folded already: nothing more
    w.grid->FocusCell(1, 5);
    QTest::keyClick(w.grid, Qt::Key_Right);
    EXPECT_FALSE(w.grid->GetNodeState(5));
    w.refuse = true;
    w.grid->FocusCell(1, 5);
    QTest::keyClick(w.grid, Qt::Key_Left);
    EXPECT_FALSE(w.grid->GetNodeState(5));
    EXPECT_EQ(w.events, (Events{"before contract 5 5", "contract 5 5", "before expand 5 5",
                                "expand 5 5", "before contract 5 5"}));
}

TEST(NodeKeys, NoFoldOnACellThatIsNotMerged)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.grid->FocusCell(2, 5);
    QTest::keyClick(w.grid, Qt::Key_Left);
    EXPECT_FALSE(w.grid->GetNodeState(5));
    EXPECT_TRUE(w.events.empty());
}

TEST(NodeHeaderGlyph, FoldsAndUnfoldsAll)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.grid->AddNode(0, 1);
    w.grid->MouseActions.NodeAllExpandContract = true;
    w.click(w.glyph(0));
    EXPECT_TRUE(w.grid->GetNodeState(0));
    EXPECT_EQ(w.grid->RowCount(), 4);
    for (int r = 1; r < 4; ++r)
        EXPECT_TRUE(w.grid->GetNodeState(r)) << r;
    w.click(w.glyph(0));
    EXPECT_FALSE(w.grid->GetNodeState(0));
    EXPECT_EQ(w.grid->RowCount(), 11);
}

TEST(NodeHeaderGlyph, DoesNothingWithoutNodeAllExpandContract)
{
    NodeWindow w;
    ASSERT_TRUE(w.show());
    w.grid->AddNode(0, 1);
    w.click(w.glyph(0));
    EXPECT_EQ(w.grid->RowCount(), 11);
}

// ExpandOne leaves the first group open; the user opens the others one at a time, each
// closing the one open before.
TEST(ExpandOneGrouping, OpenedGroupByGroup)
{
    NodeWindow w(true);
    ASSERT_TRUE(w.show());
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"A", "t1", "t2", "t3", "B", "C"}));
    w.click(w.glyph(5));
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"A", "B", "t4", "t5", "C"}));
    w.click(w.glyph(5));
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"A", "B", "C", "t6", "t7"}));
    w.click(w.glyph(1));
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"A", "t1", "t2", "t3", "B", "C"}));
}

// The row made current is the clicked node's, where it stands once the group above folded.
TEST(ExpandOneGrouping, MoveRowOnNodeClickFollowsTheNode)
{
    NodeWindow w(true);
    ASSERT_TRUE(w.show());
    w.grid->MouseActions.MoveRowOnNodeClick = true;
    w.click(w.glyph(5));
    ASSERT_EQ(w.shown(), (std::vector<std::string>{"A", "B", "t4", "t5", "C"}));
    EXPECT_EQ(w.grid->Row(), 2);
}

}  // namespace
}  // namespace zfw
