// The mouse in a tree with header columns: the elements of a cell in the main column and in
// the others, clicks that select by cell, the rubber band over the main column's texts and the
// hot column.

#include "support/CaseName.h"

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Four columns of 150 pixels; node i shows "r<i>c<column>" unless overridden.
struct ColumnMouseTree {
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    TLazyTreeColumns& columns = tree->Header().Columns();
    std::map<std::pair<int, int>, QString> overrides;

    ColumnMouseTree()
    {
        tree->setFrameStyle(QFrame::NoFrame);
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetAnimationDuration(0);
        tree->resize(620, 300);
        tree->OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex column,
                                 TVSTTextType type, QString& text) {
            if (type != ttNormal)
                return;
            auto it = overrides.find({int(n->Index), column});
            text = it != overrides.end() ? it->second
                                         : QStringLiteral("r%1c%2").arg(n->Index).arg(column);
        };
        for (int i = 0; i < 4; ++i)
            columns.Add().SetWidth(150);
        tree->SetRootNodeCount(5);
        tree->show();
        QApplication::processEvents();
        tree->setFocus();
    }
    PLazyNode node(int row)
    {
        PLazyNode n = tree->GetFirst();
        for (int i = 0; i < row && n; ++i)
            n = tree->GetNextSibling(n);
        return n;
    }
    // A point dx pixels into the cell of the row and column, at mid-height.
    QPoint at(int row, TColumnIndex column, int dx)
    {
        const QRect r = tree->GetDisplayRect(node(row), column, false);
        return QPoint(r.left() + dx, r.top() + r.height() / 2);
    }
    // Into the text of the main column's cell of the row.
    QPoint label(int row)
    {
        const QRect r = tree->GetDisplayRect(node(row), tree->Header().MainColumn(), true);
        return QPoint(r.left() + 5, r.top() + r.height() / 2);
    }
    QWidget* view() { return tree->viewport(); }
    void move(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseMove, p, view()->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(view(), &e);
    }
    void band(QPoint from, QPoint to)
    {
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        move(to);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    }
    std::string selection()
    {
        std::string s;
        for (PLazyNode n = tree->GetFirstSelected(); n; n = tree->GetNextSelected(n))
            s += (s.empty() ? "" : " ") + std::to_string(n->Index);
        return s;
    }
};

struct ColumnHitCase {
    std::string name;
    TLTMiscOptions misc;
    TColumnIndex column;
    int dx;
    THitPositions expected;
};

class TreeColumnHits : public ::testing::TestWithParam<ColumnHitCase> {};

TEST_P(TreeColumnHits, ElementsOfTheCellUnderThePoint)
{
    ColumnMouseTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + GetParam().misc);
    const QPoint p = f.at(1, GetParam().column, GetParam().dx);
    THitInfo hit;
    f.tree->GetHitTestInfoAt(p.x(), p.y(), true, hit);
    EXPECT_EQ(hit.HitColumn, GetParam().column);
    EXPECT_EQ(hit.HitPositions.bits(), GetParam().expected.bits());
}

const std::vector<ColumnHitCase> kColumnHitCases = {
    {"MainColumnMarginIsIndentation", {}, 0, 1, {hiOnItem, hiOnItemIndent}},
    // Another column has no indentation: its margin goes with the text that follows.
    {"OtherColumnMarginIsTheText", {}, 2, 1, {hiOnItem, hiOnItemLabel}},
    {"OtherColumnPastTheText", {}, 2, 120, {hiOnItem, hiOnItemRight}},
    {"ReportCellsOfOtherColumnsHaveNoElements", {toReportMode}, 2, 10, {hiOnItem}},
    {"ReportMainColumnKeepsItsText", {toReportMode}, 0, 25, {hiOnItem, hiOnItemLabel}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeColumnHits, ::testing::ValuesIn(kColumnHitCases), CaseName());

TEST(TreeColumnClicks, GridExtensionsMakeTheWholeCellSelect)
{
    ColumnMouseTree f;
    // Right of the text of another column, a click selects nothing without the option ...
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.at(1, 2, 120));
    EXPECT_EQ(f.tree->FocusedNode(), nullptr);
    EXPECT_EQ(f.selection(), "");
    // ... and focuses and selects the node with it, the focus staying in the main column.
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.at(1, 2, 120));
    EXPECT_EQ(f.tree->FocusedNode(), f.node(1));
    EXPECT_EQ(f.tree->FocusedColumn(), 0);
    EXPECT_EQ(f.selection(), "1");
    // With extended focus the focus goes to the clicked column.
    f.tree->SetSelectionOptions({toExtendedFocus});
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.at(3, 2, 120));
    EXPECT_EQ(f.tree->FocusedNode(), f.node(3));
    EXPECT_EQ(f.tree->FocusedColumn(), 2);
}

TEST(TreeColumnClicks, AnAltClickSelectsTheNodeAloneOnlyInTheMainColumn)
{
    ColumnMouseTree f;
    f.tree->SetSelectionOptions({toMultiSelect});
    f.tree->SelectNodes(f.node(0), f.node(2), false);
    QTest::mouseClick(f.view(), Qt::LeftButton, Qt::AltModifier, f.label(1));
    EXPECT_EQ(f.selection(), "1");
    f.tree->SelectNodes(f.node(0), f.node(2), false);
    QTest::mouseClick(f.view(), Qt::LeftButton, Qt::AltModifier, f.at(1, 2, 10));
    EXPECT_EQ(f.selection(), "");
}

TEST(TreeColumnBand, SelectsByTheMainColumnsTextsAndMovesTheFocusThere)
{
    ColumnMouseTree f;
    f.tree->Header().SetMainColumn(1);
    f.tree->SetSelectionOptions({toMultiSelect, toExtendedFocus});
    f.tree->SetFocusedColumn(2);
    // From the empty end of the first row's main cell to the text of the third row.
    f.band(f.at(0, 1, 140), f.at(2, 1, 30));
    EXPECT_EQ(f.selection(), "0 1 2");
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    // The same band over the first column touches no text.
    f.tree->ClearSelection();
    f.band(f.at(0, 0, 140), f.at(2, 0, 30));
    EXPECT_EQ(f.selection(), "");
}

TEST(TreeColumnBand, AutoSpanLetsALongTextReachOverTheEmptyCellsAfterIt)
{
    ColumnMouseTree f;
    f.tree->SetSelectionOptions({toMultiSelect});
    for (int row = 0; row < 3; ++row) {
        f.overrides[{row, 0}] = QString(40, QChar('m'));
        f.overrides[{row, 1}] = QString();
        f.tree->ReinitNode(f.node(row), false);
    }
    // A band inside the second column, from a row of short texts: the first column's long
    // texts end at its edge ...
    f.band(f.at(4, 1, 100), f.at(1, 1, 20));
    EXPECT_EQ(f.selection(), "");
    // ... unless they run on over the empty cells.
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    f.band(f.at(4, 1, 100), f.at(1, 1, 20));
    EXPECT_EQ(f.selection(), "1 2");
}

TEST(TreeColumnHot, MovingToAnotherColumnIsAHotChangeEvenWithoutAHotNode)
{
    ColumnMouseTree f;
    std::vector<std::string> log;
    f.tree->OnHotChange = [&](TBaseLazyTree&, PLazyNode from, PLazyNode to) {
        log.push_back((from ? std::to_string(from->Index) : "nil") + ">"
                      + (to ? std::to_string(to->Index) : "nil"));
    };
    f.move(f.label(1), Qt::NoButton);
    f.move(f.at(1, 0, 140), Qt::NoButton);
    f.move(f.at(1, 0, 130), Qt::NoButton);
    f.move(f.at(1, 2, 140), Qt::NoButton);
    EXPECT_EQ(log, (std::vector<std::string>{"nil>1", "1>nil", "nil>nil"}));
}

}  // namespace
}  // namespace zfw::test
