// Anchors of mini-HTML cells: a click jumps to a "CELL://" cell, opens only checked web and mail
// addresses through the opener it was given, and the form may take the click over; the pointer
// turns into a hand over an anchor.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"
#include "support/FakeServices.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

class AnchorGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::placeGrid<TExtStringGrid>(*window);
        test::shapeSmallGrid(*grid, 6, 6, {420, 160});
        grid->SetDefaultColWidth(100);
        grid->setUrlOpener(&opener);
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }

    // A point on the first letters of the text of display cell (col, row).
    QPoint onText(int col, int row) const
    {
        const QRect r = grid->CellRect(col, row).toQRect();
        return r.topLeft() + QPoint(grid->XYOffset.x() + 3, grid->XYOffset.y() + 5);
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    test::FakeUrlOpener opener;
};

struct ClickCase {
    const char* name;
    QString anchor;
    QString opened;  // empty: nothing opened
    QPoint current;  // the current cell after the click
};

class AnchorClickCases : public AnchorGrid, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AnchorClickCases, FollowsOnlyCellJumpsAndCheckedAddresses)
{
    grid->MoveCurrentCell(1, 1, true, false);
    grid->AnchorClick(1, 1, GetParam().anchor);
    if (GetParam().opened.isEmpty()) {
        EXPECT_TRUE(opener.opened.empty());
    } else {
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened.front().toString(), GetParam().opened);
    }
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), GetParam().current);
}

const ClickCase kClickCases[] = {
    {"CellJump", QStringLiteral("CELL://R3C2"), {}, QPoint(2, 3)},
    {"CellJumpAnyCase", QStringLiteral("cell://r4c5"), {}, QPoint(5, 4)},
    {"CellJumpOutsideTheGrid", QStringLiteral("CELL://R30C2"), {}, QPoint(1, 1)},
    {"CellJumpIntoAFixedCell", QStringLiteral("CELL://R0C2"), {}, QPoint(1, 1)},
    {"CellJumpUnreadable", QStringLiteral("CELL://B3"), {}, QPoint(1, 1)},
    {"Web", QStringLiteral("https://example.org/page"), QStringLiteral("https://example.org/page"),
     QPoint(1, 1)},
    {"Mail", QStringLiteral("mailto:someone@example.org"),
     QStringLiteral("mailto:someone@example.org"), QPoint(1, 1)},
    {"LocalFile", QStringLiteral("file:///etc/passwd"), {}, QPoint(1, 1)},
    {"Program", QStringLiteral("/usr/bin/xterm"), {}, QPoint(1, 1)},
    {"OtherScheme", QStringLiteral("javascript:alert(1)"), {}, QPoint(1, 1)},
};

INSTANTIATE_TEST_SUITE_P(Anchors, AnchorClickCases, ::testing::ValuesIn(kClickCases),
                         test::CaseName{});

TEST_F(AnchorGrid, TheFormCanTakeTheClickOver)
{
    QString seen;
    grid->OnAnchorClick = [&seen](QObject*, int, int, const QString& a, bool& autoHandle) {
        seen = a;
        autoHandle = false;
    };
    grid->AnchorClick(1, 1, QStringLiteral("https://example.org/"));
    EXPECT_EQ(seen, QStringLiteral("https://example.org/"));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(AnchorGrid, ClickOnALinkInACellJumpsAndTheHandShowsOverIt)
{
    grid->SetCellEx(1, 1, QStringLiteral("<A href=\"CELL://R4C3\">go</A>"));
    grid->SetCellEx(2, 1, QStringLiteral("no link here"));
    QWidget* vp = grid->viewport();

    QTest::mouseMove(vp, onText(2, 1));
    EXPECT_NE(vp->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(vp, onText(1, 1));
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, onText(1, 1));
    QApplication::processEvents();
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(3, 4));
}

// With URLShow a plain text holding an address is a link too: the hand shows anywhere over
// the cell, and goes again over a cell without one. Without URLShow it is plain text.
TEST_F(AnchorGrid, HandShowsOverAPlainAddressOnlyWithURLShow)
{
    grid->SetCellEx(1, 1, QStringLiteral("see http://example.org"));
    grid->SetCellEx(2, 1, QStringLiteral("mailto:someone@example.org"));
    grid->SetCellEx(3, 1, QStringLiteral("no link here"));
    QWidget* vp = grid->viewport();
    grid->SetURLShow(false);
    QTest::mouseMove(vp, onText(1, 1));
    EXPECT_NE(vp->cursor().shape(), Qt::PointingHandCursor);

    grid->SetURLShow(true);
    for (int col : {1, 2}) {
        QTest::mouseMove(vp, onText(3, 1));
        EXPECT_NE(vp->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(vp, onText(col, 1));
        EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor) << "column " << col;
    }
    QTest::mouseMove(vp, onText(3, 1));
    EXPECT_NE(vp->cursor().shape(), Qt::PointingHandCursor);
}

// A press the form refuses does nothing at all: its link is not followed either.
TEST_F(AnchorGrid, RefusedPressFollowsNoLink)
{
    grid->SetCellEx(1, 1, QStringLiteral("<A href=\"https://example.org/\">go</A>"));
    grid->OnCanClickCell = [](QObject*, int, int, bool& allow) { allow = false; };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onText(1, 1));
    EXPECT_TRUE(opener.opened.empty());
    grid->OnCanClickCell = nullptr;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onText(1, 1));
    EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
}  // namespace zfw
