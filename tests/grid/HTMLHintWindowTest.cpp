// The grid's hint window: where it is placed near the monitor's edges, how it is sized to a
// hint, how it paints its frame and text, that a caption change keeps its size, that a grid
// with HTMLHint shows its cell hints through it, and that SetHTMLHint makes it the hint window
// of the whole application.

#include "grid/ExtGrid.h"
#include "grid/HTMLHintWindow.h"
#include "grid/core/ExtUtil.h"
#include "platform/Colors.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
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

// The frame is light along the left and the top, dark along the bottom and the right (the
// corners they share dark), the rest is the hint colour, and the text keeps 4 pixels from the
// left and right edges and 2 from the top and bottom.
TEST(HTMLHintWindow, PaintsALightAndADarkFrameAroundTheText)
{
    THTMLHintWindow w;
    w.setColor(clYellow);
    w.ActivateHint(QRect(10, 10, 0, 0), QStringLiteral("<B>Hint</B> text"), QRect(0, 0, 800, 600));
    const QImage shot = w.grab().toImage();
    const int W = shot.width(), H = shot.height();
    ASSERT_GT(W, 20);
    ASSERT_GT(H, 8);
    const QColor light = toQColor(cl3DLight, w.palette());
    const QColor dark = toQColor(cl3DDkShadow, w.palette());
    const QColor back(Qt::yellow);
    ASSERT_NE(light, dark);
    // The window's pixels pass through the screen format: a shade may differ by one step.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
               && std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(near(shot.pixelColor(0, 0), light)) << "0, 0";
    EXPECT_TRUE(near(shot.pixelColor(0, H - 2), light)) << "0, H - 2";
    EXPECT_TRUE(near(shot.pixelColor(W / 2, 0), light)) << "W / 2, 0";
    EXPECT_TRUE(near(shot.pixelColor(W - 2, 0), light)) << "W - 2, 0";
    EXPECT_TRUE(near(shot.pixelColor(0, H - 1), dark)) << "0, H - 1";
    EXPECT_TRUE(near(shot.pixelColor(W / 2, H - 1), dark)) << "W / 2, H - 1";
    EXPECT_TRUE(near(shot.pixelColor(W - 1, H / 2), dark)) << "W - 1, H / 2";
    EXPECT_TRUE(near(shot.pixelColor(W - 1, 0), dark)) << "W - 1, 0";
    EXPECT_EQ(shot.pixelColor(1, 1), back);
    EXPECT_EQ(shot.pixelColor(W - 2, H - 2), back);
    QRect ink;
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (shot.pixelColor(x, y) != back)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 4);
    EXPECT_LE(ink.right(), W - 5);
    EXPECT_GE(ink.top(), 2);
    EXPECT_LE(ink.bottom(), H - 3);
}

// A long hint wraps at the widest hint; a link in it shows in the hint's link colour.
TEST(HTMLHintWindow, LongHintWrapsAtTheWidestHintAndLinksAreBlue)
{
    THTMLHintWindow w;
    const QString word = QStringLiteral("wording ");
    const QRect line = w.CalcHintRect(THTMLHintWindow::kMaxHintWidth, word);
    w.ActivateHint(QRect(0, 0, 0, 0), word.repeated(400), QRect(0, 0, 4000, 3000));
    EXPECT_LE(w.width(), THTMLHintWindow::kMaxHintWidth + 16);
    EXPECT_GT(w.width(), THTMLHintWindow::kMaxHintWidth * 3 / 4);
    EXPECT_GE(w.height(), 2 * line.height() + 4);
    // A caller's rectangle may narrow the layout but never widen it past the widest hint.
    w.ActivateHint(QRect(0, 0, 3000, 0), word.repeated(400), QRect(0, 0, 4000, 3000));
    EXPECT_LE(w.width(), THTMLHintWindow::kMaxHintWidth + 16);
    w.ActivateHint(QRect(0, 0, 300, 0), word.repeated(400), QRect(0, 0, 4000, 3000));
    EXPECT_LE(w.width(), 300 + 16);

    w.ActivateHint(QRect(0, 0, 0, 0), QStringLiteral("<A href=\"x\">link link link</A>"),
                   QRect(0, 0, 4000, 3000));
    const QImage shot = w.grab().toImage();
    int blue = 0;
    for (int y = 1; y < shot.height() - 1; ++y)
        for (int x = 1; x < shot.width() - 1; ++x) {
            const QColor c = shot.pixelColor(x, y);
            blue += c.blue() > 180 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(blue, 10);
}

// Packed wide text is one line in the family of the grid's font at the hint's own size, with a
// margin of 8 across instead of the markup's 16.
TEST(HTMLHintWindow, PackedWideTextIsOneLineInTheGridsFamily)
{
    THTMLHintWindow w;
    QFont gridFont(QStringLiteral("DejaVu Sans Mono"));
    gridFont.setPointSize(w.font().pointSize() + 9);
    w.setWideFont(gridFont);
    QFont expected = w.font();
    expected.setFamily(gridFont.family());
    const QFontMetrics fm(expected);
    const QString text = QStringLiteral("wide <B>text</B> \u0416");
    const QRect r = w.CalcHintRect(THTMLHintWindow::kMaxHintWidth, PackWideText(text));
    EXPECT_EQ(r, QRect(0, 0, fm.horizontalAdvance(text), fm.height()));
    const QRect twoLines = w.CalcHintRect(THTMLHintWindow::kMaxHintWidth,
                                          PackWideText(QStringLiteral("a\nb")));
    EXPECT_EQ(twoLines.height(), fm.height()) << "a single line";

    w.ActivateHint(QRect(10, 10, 0, 0), PackWideText(text), QRect(0, 0, 800, 600));
    EXPECT_EQ(w.size(), QSize(r.width() + 8, r.height() + 4));
}

// The window is frameless, stays on top and never takes the activation.
TEST(HTMLHintWindow, ShowsOnTopWithoutTakingTheActivation)
{
    QWidget owner;
    owner.resize(100, 100);
    ASSERT_TRUE(test::showActive(owner, owner));
    THTMLHintWindow w;
    w.ActivateHint(QRect(10, 10, 0, 0), QStringLiteral("abc"), QRect(0, 0, 800, 600));
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(QApplication::activeWindow(), &owner);
    w.hide();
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

// The cell hint hands the grid's font to the hint window: a packed wide cell text shows in its
// family.
TEST(HTMLHintWindow, WideCellHintShowsInTheGridsFamily)
{
    QWidget window;
    auto* grid = test::placeGrid<TExtStringGrid>(window);
    test::shapeSmallGrid(*grid, 5, 5, {360, 132});
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    grid->HintShowCells = true;
    grid->HTMLHint = true;
    const QString text = QStringLiteral("wide text");
    grid->SetCellEx(2, 2, PackWideText(text));
    const QPoint at = grid->CellRect(2, 2).toQRect().center();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    THTMLHintWindow* hint = grid->HintWindow();
    ASSERT_TRUE(hint->isVisible());
    QFont expected = hint->font();
    expected.setFamily(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(hint->width(), QFontMetrics(expected).horizontalAdvance(text) + 8);
    hint->hide();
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
