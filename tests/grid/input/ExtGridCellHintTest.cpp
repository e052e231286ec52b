// Which hint a cell gets and where: a comment at the cell's top-right corner, an anchor's hint
// beside the pointer (its title, or the address, through OnAnchorHint), the cell's text at the
// cell's top, a cut text over the cell; anchors entered and left; markup hints in the grid's
// window in its hint colour; plain hints stay plain text in the platform tooltip.
//
// Fixture: a 5 x 4 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px, no frame and no scroll bars), the grid's own hint "grid".

#include "grid/ExtGrid.h"
#include "grid/HTMLHintWindow.h"
#include "grid/paint/CellGraphic.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

class CellHints : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 4, {300, 88});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        grid->setToolTip(QStringLiteral("grid"));
        grid->SetCellEx(2, 1, kLinked);
        grid->SetCellEx(3, 1, QStringLiteral("<A href=\"http://b\" title=\"Bee\">bee</A>"));
    }
    TRect cell(int c, int r) const { return grid->CellRect(c, r); }
    // A point on the first letters of a cell's anchor.
    QPoint onLink(int c, int r) const { return QPoint(cell(c, r).Left + 6, cell(c, r).Top + 8); }
    void moveTo(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, grid->viewport()->mapToGlobal(p), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
    }
    void askHint(QPoint p)
    {
        QHelpEvent help(QEvent::ToolTip, p, grid->viewport()->mapToGlobal(p));
        QApplication::sendEvent(grid->viewport(), &help);
    }

    const QString kLinked = QStringLiteral("<A href=\"http://a\">ay</A> and more");
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(CellHints, CommentShowsAtTheCellsTopRightCorner)
{
    CellGraphicState* g = CreateCellGraphic(*grid, 4, 2);
    ASSERT_NE(g, nullptr);
    g->CellType = ctComment;
    g->CellText = QStringLiteral("checked by hand");
    const QPoint p = cell(4, 2).toQRect().center();
    const TExtStringGrid::CellHintInfo h = grid->cellHintInfo(p);
    EXPECT_EQ(h.text, QStringLiteral("checked by hand"));
    EXPECT_EQ(h.pos, QPoint(cell(4, 2).Right, cell(4, 2).Top));
    EXPECT_EQ(ExtGridTestAccess::lastHintPos(*grid), QPoint(4, 2));

    const QPoint q = cell(4, 3).toQRect().center();
    const TExtStringGrid::CellHintInfo plain = grid->cellHintInfo(q);
    EXPECT_EQ(plain.text, QStringLiteral("grid"));
    EXPECT_EQ(plain.pos, QPoint(q.x(), cell(4, 3).Bottom + 6)) << "6 px below the cell";
}

TEST_F(CellHints, AnchorHintTellsTheAddressOrTitleThroughTheForm)
{
    ASSERT_EQ(ExtGridTestAccess::AnchorAt(*grid, onLink(2, 1)), QStringLiteral("http://a"));
    EXPECT_EQ(grid->cellHint(onLink(2, 1)), QStringLiteral("grid")) << "off by default";

    grid->AnchorHint = true;
    const TExtStringGrid::CellHintInfo h = grid->cellHintInfo(onLink(2, 1));
    EXPECT_EQ(h.text, QStringLiteral("http://a"));
    EXPECT_EQ(h.pos, onLink(2, 1) + QPoint(8, -16));
    EXPECT_EQ(grid->cellHint(onLink(3, 1)), QStringLiteral("Bee")) << "the title when given";

    std::vector<std::tuple<int, int, QString>> asked;
    grid->OnAnchorHint = [&](QObject*, int r, int c, QString& a) {
        asked.emplace_back(c, r, a);
        a = QStringLiteral("go to ") + a;
    };
    EXPECT_EQ(grid->cellHint(onLink(2, 1)), QStringLiteral("go to http://a"));
    EXPECT_EQ(asked, (std::vector<std::tuple<int, int, QString>>{{2, 1, "http://a"}}));
    const QPoint off(cell(2, 1).Right - 4, cell(2, 1).Top + 8);
    EXPECT_EQ(grid->cellHint(off), QStringLiteral("grid")) << "beside the anchor";

    // The cell's own text, when asked for, outranks the anchor.
    grid->HintShowCells = true;
    EXPECT_EQ(grid->cellHint(onLink(2, 1)), QStringLiteral("ay and more"));
}

// Right to left a cell's markup is laid out from the right: its anchor is found there, where
// it is drawn, and no longer at the cell's left.
TEST_F(CellHints, RightToLeftAnchorIsFoundWhereItIsDrawn)
{
    grid->setLayoutDirection(Qt::RightToLeft);
    const TRect c = cell(3, 1);
    EXPECT_EQ(ExtGridTestAccess::AnchorAt(*grid, QPoint(c.Right - 6, c.Top + 8)),
              QStringLiteral("http://b"));
    EXPECT_TRUE(ExtGridTestAccess::AnchorAt(*grid, QPoint(c.Left + 6, c.Top + 8)).isEmpty());
}

TEST_F(CellHints, AnchorsAreEnteredAndLeftOnce)
{
    std::vector<QString> events;
    grid->OnAnchorEnter = [&](QObject*, int r, int c, const QString& a) {
        events.push_back(QStringLiteral("enter %1,%2 %3").arg(c).arg(r).arg(a));
    };
    grid->OnAnchorExit = [&](QObject*, int r, int c, const QString& a) {
        events.push_back(QStringLiteral("exit %1,%2 %3").arg(c).arg(r).arg(a));
    };
    moveTo(onLink(2, 1));
    moveTo(onLink(2, 1) + QPoint(1, 0));
    moveTo(onLink(3, 1));
    moveTo(cell(4, 2).toQRect().center());
    EXPECT_EQ(events, (std::vector<QString>{"enter 2,1 http://a", "exit 2,1 http://a",
                                            "enter 3,1 http://b", "exit 3,1 http://b"}));
}

// An anchor's hint stays while the pointer moves on the anchor, and off the anchors within the
// cell; it closes when the pointer reaches another anchor of the cell that hints something else
// (no change of cell closes it there), and stays over one that hints the same text.
TEST_F(CellHints, AnchorHintClosesOnlyOverAnotherAnchorWithAnotherHint)
{
    struct Case {
        const char* second;  // the second anchor's title attribute, if any
        bool offTheAnchors;  // the pointer goes to the cell's plain text instead
        bool staysOpen;
    };
    const Case cases[] = {
        {"", false, false},
        {" title=\"Same\"", false, true},
        {" title=\"Other\"", false, false},
        {"", true, true},
    };
    grid->SetColWidths(2, 200);
    grid->AnchorHint = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.second) + (c.offTheAnchors ? " off" : ""));
        const QString first = QString::fromLatin1(c.second).isEmpty()
                                  ? QString()
                                  : QStringLiteral(" title=\"Same\"");
        grid->SetCellEx(2, 1,
                        QStringLiteral("<A href=\"http://a\"%1>aaaa</A> <A href=\"http://b\"%2>"
                                       "bbbb</A> plain")
                            .arg(first, QString::fromLatin1(c.second)));
        const QPoint a = onLink(2, 1);
        QPoint b, plain;
        for (int x = a.x(); x < cell(2, 1).Right && plain.isNull(); ++x) {
            const QString at = ExtGridTestAccess::AnchorAt(*grid, QPoint(x, a.y()));
            if (b.isNull() && at == QStringLiteral("http://b"))
                b = QPoint(x + 2, a.y());
            else if (!b.isNull() && at.isEmpty())
                plain = QPoint(x + 8, a.y());
        }
        ASSERT_FALSE(b.isNull());
        ASSERT_FALSE(plain.isNull());
        moveTo(cell(3, 2).toQRect().center());
        moveTo(a);
        askHint(a);
        THTMLHintWindow* w = grid->HintWindow();
        ASSERT_TRUE(w->isVisible());
        moveTo(a + QPoint(1, 0));
        EXPECT_TRUE(w->isVisible()) << "on the same anchor";
        moveTo(c.offTheAnchors ? plain : b);
        EXPECT_EQ(w->isVisible(), c.staysOpen);
        w->hide();
    }
}

TEST_F(CellHints, MarkupHintsShowInTheGridsWindowInTheHintColour)
{
    grid->HintShowCells = true;
    grid->HTMLHint = true;
    grid->HintColor = clYellow;
    askHint(cell(2, 1).toQRect().center());
    THTMLHintWindow* w = grid->HintWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->caption(), kLinked);
    EXPECT_EQ(w->color(), clYellow);
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 2), QColor(Qt::yellow)) << "filled in the colour";
}

// URLUnderlineOnHover: a link is underlined only while the pointer is over it; off, every
// link is underlined (the old pixels). The underline adds link-coloured pixels.
TEST_F(CellHints, LinksUnderlinedOnlyUnderThePointerWithTheSetting)
{
    grid->SetURLColor(0x0000E0);
    auto linkInk = [&] {
        QImage img(grid->viewport()->size(), QImage::Format_RGB32);
        grid->viewport()->render(&img);
        const TRect r = cell(2, 1);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    const int always = linkInk();
    grid->URLUnderlineOnHover = true;
    const int away = linkInk();
    moveTo(onLink(2, 1));
    QCoreApplication::processEvents();
    const int hovered = linkInk();
    if (!qEnvironmentVariableIsEmpty("ZFW_LOOK_PNG_DIR"))
        grid->grab().save(qEnvironmentVariable("ZFW_LOOK_PNG_DIR") + "/link-hover.png");
    moveTo(cell(4, 2).toQRect().center());
    QCoreApplication::processEvents();
    EXPECT_GT(always, away);
    EXPECT_EQ(hovered, always);
    EXPECT_EQ(linkInk(), away) << "the pointer left the link";
}

// A plain hint shows in the grid's own window in HintColor (not the platform tooltip in its
// colour), with its characters as typed: a text that looks like markup loads no picture.
TEST_F(CellHints, PlainHintsShowAsTypedInTheGridsWindowInTheHintColour)
{
    grid->EnableHTML = false;
    grid->HintShowCells = true;
    grid->HintColor = clYellow;
    const QString typed = QStringLiteral("<img src=\"/etc/passwd\">x<b>y</b> & z");
    grid->SetCellEx(4, 2, typed);
    askHint(cell(4, 2).toQRect().center());
    EXPECT_FALSE(QToolTip::isVisible());
    THTMLHintWindow* w = grid->HintWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->color(), clYellow);
    EXPECT_FALSE(w->caption().contains(QStringLiteral("<img")));
    EXPECT_EQ(w->caption(),
              QStringLiteral("&lt;img src=\"/etc/passwd\"&gt;x&lt;b&gt;y&lt;/b&gt; &amp; z"));
    EXPECT_EQ(grid->cellHint(cell(4, 2).toQRect().center()), typed) << "shown as typed";
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 2), QColor(Qt::yellow)) << "filled in the colour";
    w->hide();
}

// ControlLook.HintMaxWidth wraps a long hint at that width; 0 leaves it on one line.
TEST_F(CellHints, HintMaxWidthWrapsALongHint)
{
    grid->HintShowCells = true;
    grid->SetCellEx(4, 2, QStringLiteral("many words that make up a hint of some length"));
    THTMLHintWindow* w = grid->HintWindow();
    askHint(cell(4, 2).toQRect().center());
    ASSERT_TRUE(w->isVisible());
    const QSize wide = w->size();
    grid->ControlLook.HintMaxWidth = 80;
    askHint(cell(4, 2).toQRect().center());
    ASSERT_TRUE(w->isVisible());
    EXPECT_LE(w->width(), 80 + 16);
    EXPECT_LT(w->width(), wide.width());
    EXPECT_GT(w->height(), wide.height());
    w->hide();
}

// Line breaks of a plain hint become breaks; nothing else changes in a text without markup
// characters.
TEST(HintPlainCaption, BreaksAndEntities)
{
    EXPECT_EQ(THTMLHintWindow::PlainCaption(QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_EQ(THTMLHintWindow::PlainCaption(QStringLiteral("a\r\nb\nc")),
              QStringLiteral("a<BR>b<BR>c"));
    EXPECT_EQ(THTMLHintWindow::PlainCaption(QStringLiteral("1<2")), QStringLiteral("1&lt;2"));
}

}  // namespace
}  // namespace zfw
