// The grid's hint window: where it is placed near the monitor's edges, how it is sized to a
// hint, that a caption change keeps its size, that a grid with HTMLHint shows its cell hints
// through it, and that SetHTMLHint makes it the hint window of the whole application.

#include "grid/ExtGrid.h"
#include "grid/HTMLHintWindow.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

struct PlaceCase {
    const char* name;
    QRect hint;
    QRect expected;
};

class HintPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HintPlacement, StaysTwoPixelsInsideTheMonitorKeepingItsSize)
{
    const QRect monitor(0, 0, 800, 600);
    EXPECT_EQ(THTMLHintWindow::PlaceHintRect(GetParam().hint, monitor), GetParam().expected);
}

const PlaceCase kPlaceCases[] = {
    {"Inside", QRect(100, 100, 50, 20), QRect(100, 100, 50, 20)},
    {"PastTheRightEdge", QRect(780, 100, 50, 20), QRect(748, 100, 50, 20)},
    {"PastTheBottom", QRect(100, 590, 50, 20), QRect(100, 578, 50, 20)},
    {"PastTheCorner", QRect(790, 595, 50, 20), QRect(748, 578, 50, 20)},
    {"EndingOnTheEdge", QRect(750, 100, 50, 20), QRect(750, 100, 50, 20)},
};

INSTANTIATE_TEST_SUITE_P(Rects, HintPlacement, ::testing::ValuesIn(kPlaceCases), test::CaseName{});

// A hint asked for beside the screen (next to a maximised grid's right edge or bottom) comes
// back onto the nearest screen, 2 pixels inside its edge.
TEST(HTMLHintWindow, HintOutsideEveryScreenShowsOnTheNearestOne)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect g = screen->geometry();
    THTMLHintWindow w;
    w.ActivateHint(QRect(g.left() + g.width() + 40, g.top() + 10, 0, 0), QStringLiteral("abc"));
    EXPECT_EQ(w.geometry().left() + w.width(), g.left() + g.width() - 2);
    EXPECT_EQ(w.geometry().top(), g.top() + 10);
    w.ActivateHint(QRect(g.left() + 10, g.top() + g.height() + 40, 0, 0), QStringLiteral("abc"));
    EXPECT_EQ(w.geometry().left(), g.left() + 10);
    EXPECT_EQ(w.geometry().top() + w.height(), g.top() + g.height() - 2);
}

TEST(HTMLHintWindow, PlainTextIsSizedByTheMarkupEngineAndACaptionChangeKeepsTheSize)
{
    THTMLHintWindow w;
    const QRect text = w.CalcHintRect(THTMLHintWindow::kMaxHintWidth, QStringLiteral("abc"));
    EXPECT_GT(text.width(), 0);
    EXPECT_GT(text.height(), 0);
    // Tags take no room: a bold tag pair measures as its text in bold, never as the tags.
    const QRect tagged = w.CalcHintRect(THTMLHintWindow::kMaxHintWidth,
                                        QStringLiteral("<B></B>abc"));
    EXPECT_EQ(tagged.width(), text.width());

    w.ActivateHint(QRect(10, 10, 0, 0), QStringLiteral("abc"), QRect(0, 0, 800, 600));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(text.width() + 16, text.height() + 4));
    const QSize shown = w.size();
    w.setCaption(QStringLiteral("a much longer caption than before"));
    EXPECT_EQ(w.size(), shown);
    EXPECT_EQ(w.caption(), QStringLiteral("a much longer caption than before"));
}

TEST(HTMLHintWindow, GridWithHtmlHintsShowsTheCellHintInItsWindowUntilThePointerLeaves)
{
    QWidget window;
    auto* grid = test::placeGrid<TExtStringGrid>(window);
    test::shapeSmallGrid(*grid, 5, 5, {360, 132});
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->HintShowCells = true;
    grid->HTMLHint = true;
    grid->SetCellEx(2, 2, QStringLiteral("<B>bold</B>"));
    const QRect cell = grid->CellRect(2, 2).toQRect();

    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    THTMLHintWindow* hint = grid->HintWindow();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->caption(), QStringLiteral("<B>bold</B>"));

    const QPoint inside = cell.center() + QPoint(1, 0);
    QMouseEvent stay(QEvent::MouseMove, inside, grid->viewport()->mapToGlobal(inside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &stay);
    EXPECT_TRUE(hint->isVisible());
    const QPoint outside = grid->CellRect(3, 3).toQRect().center();
    QMouseEvent away(QEvent::MouseMove, outside, grid->viewport()->mapToGlobal(outside),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &away);
    EXPECT_FALSE(hint->isVisible());
}

// Every widget's tooltip shows in the hint window, read as mini-HTML, while a grid has HTML
// hints on; the grid's own cell hints keep their window; switching off gives the tooltips back
// to the platform.
TEST(HTMLHintWindow, HtmlHintIsTheHintWindowOfTheWholeApplication)
{
    QWidget window;
    auto* grid = test::placeGrid<TExtStringGrid>(window);
    test::shapeSmallGrid(*grid, 5, 5, {360, 132});
    auto* label = new QLabel(QStringLiteral("label"), &window);
    label->setGeometry(0, 140, 80, 20);
    label->setToolTip(QStringLiteral("<B>bold</B> tip"));
    ASSERT_TRUE(test::showActive(window, *grid));
    const auto askHint = [](QWidget* w, QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
    };
    ASSERT_FALSE(ApplicationHTMLHints());
    EXPECT_EQ(ApplicationHintWindow(), nullptr);

    grid->SetHTMLHint(true);
    EXPECT_TRUE(grid->HTMLHint);
    ASSERT_TRUE(ApplicationHTMLHints());
    askHint(label, QPoint(5, 5));
    THTMLHintWindow* app = ApplicationHintWindow();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(app->caption(), QStringLiteral("<B>bold</B> tip"));
    EXPECT_FALSE(QToolTip::isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(app->isVisible());

    grid->HintShowCells = true;
    grid->SetCellEx(2, 2, QStringLiteral("<I>cell</I>"));
    askHint(grid->viewport(), grid->CellRect(2, 2).toQRect().center());
    EXPECT_TRUE(grid->HintWindow()->isVisible());
    EXPECT_EQ(grid->HintWindow()->caption(), QStringLiteral("<I>cell</I>"));
    EXPECT_FALSE(app->isVisible()) << "the grid answers for its cells itself";

    grid->SetHTMLHint(true);
    EXPECT_EQ(ApplicationHintWindow(), app) << "switched on once for the application";
    grid->SetHTMLHint(false);
    EXPECT_FALSE(grid->HTMLHint);
    EXPECT_FALSE(ApplicationHTMLHints());
    askHint(label, QPoint(5, 5));
    EXPECT_TRUE(QToolTip::isVisible()) << "the platform tooltip is back";
    QToolTip::hideText();
}

}  // namespace
}  // namespace zfw
