// The floating footer's strip under the cells: where it sits, what it paints per style, which
// column a click or a hint reports after the cells were scrolled sideways.

#include "grid/ExtGrid.h"
#include "grid/GridFooterPanel.h"
#include "grid/GridSearchFooter.h"
#include "grid/paint/ImageList.h"
#include "grid/pictures/HtmlPicture.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zfw {
namespace {

// One fixed column 40 wide, nine columns 50 wide, a header row, three data rows holding 1, 2
// and 3 in column 1, and the footer row last.
void shape(TExtStringGrid& g)
{
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(ssNone);
    g.SetColCount(10);
    g.SetRowCount(5);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetDefaultColWidth(50);
    g.SetColWidths(0, 40);
    g.SetDefaultRowHeight(22);
    g.resize(300, 200);
    for (int r = 1; r <= 3; ++r) {
        g.SetCellEx(1, r, QString::number(r));
        g.SetCellEx(2, r, QStringLiteral("r%1c2").arg(r));
    }
}

// Counts the paint events of the object it filters.
struct PaintCount : QObject {
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// Shows the shaped grid with its footer strip, settled, and counts the strip's paints from then.
bool showWithFooterCounted(TExtStringGrid& g, PaintCount& count)
{
    shape(g);
    g.FloatingFooter.SetVisible(true);
    g.show();
    if (!QTest::qWaitForWindowExposed(&g))
        return false;
    QApplication::processEvents();
    ExtGridTestAccess::footerPanel(g)->installEventFilter(&count);
    return true;
}

std::vector<QString> texts(const RecordingCanvas& canvas)
{
    std::vector<QString> out;
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Text))
        out.push_back(op.text);
    return out;
}

bool hasText(const RecordingCanvas& canvas, const QString& s)
{
    for (const QString& t : texts(canvas))
        if (t == s)
            return true;
    return false;
}

TEST(GridFooterPanel, SitsUnderTheCellsAndAboveTheSearchBar)
{
    TExtStringGrid g;
    shape(g);
    g.show();
    TFooterPanel* footer = ExtGridTestAccess::footerPanel(g);
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->isVisibleTo(&g));
    const int fullHeight = g.viewport()->height();
    int footersCreated = 0, barsCreated = 0;
    g.OnCreatedFloatingFooter = [&](QObject* sender) {
        EXPECT_EQ(sender, &g);
        ++footersCreated;
    };
    g.OnCreatedSearchFooter = [&](QObject*) { ++barsCreated; };
    g.FloatingFooter.SetVisible(true);
    EXPECT_EQ(footersCreated, 1);
    EXPECT_EQ(barsCreated, 0);
    EXPECT_TRUE(footer->isVisibleTo(&g));
    EXPECT_EQ(footer->height(), 21);
    EXPECT_EQ(g.viewport()->height(), fullHeight - 21);
    EXPECT_EQ(footer->y(), g.viewport()->geometry().bottom() + 1);
    g.SearchFooter.SetVisible(true);
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
    EXPECT_TRUE(bar->isVisibleTo(&g));
    EXPECT_EQ(bar->height(), TSearchFooterPanel::kHeight);
    EXPECT_EQ(bar->y(), footer->y() + footer->height());
    EXPECT_EQ(g.viewport()->height(), fullHeight - 21 - TSearchFooterPanel::kHeight);
    g.FloatingFooter.SetVisible(false);
    g.SearchFooter.SetVisible(false);
    EXPECT_FALSE(footer->isVisibleTo(&g));
    EXPECT_FALSE(bar->isVisibleTo(&g));
    EXPECT_EQ(g.viewport()->height(), fullHeight);
    // Made once: showing them again fires nothing.
    g.FloatingFooter.SetVisible(true);
    g.SearchFooter.SetVisible(true);
    EXPECT_EQ(footersCreated, 1);
    EXPECT_EQ(barsCreated, 1);
    // A new row height is the footer row's height too.
    g.SetDefaultRowHeight(30);
    EXPECT_EQ(g.FloatingFooter.Height(), 30);
    EXPECT_EQ(footer->height(), 29);
}

// The strips stay docked under the cells when the grid changes its size, also when a
// stretched column follows the new width.
TEST(GridFooterPanel, FollowsTheGridsNewSize)
{
    for (bool stretch : {false, true}) {
        TExtStringGrid g;
        shape(g);
        g.show();
        g.FloatingFooter.SetVisible(true);
        g.SearchFooter.SetVisible(true);
        g.ColumnSize.SetStretch(stretch);
        TFooterPanel* footer = ExtGridTestAccess::footerPanel(g);
        TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
        g.resize(400, 150);
        QApplication::processEvents();
        EXPECT_EQ(footer->y(), g.viewport()->geometry().bottom() + 1) << stretch;
        EXPECT_EQ(footer->width(), g.viewport()->width()) << stretch;
        EXPECT_EQ(bar->y() + bar->height(), g.height()) << stretch;
    }
}

// The strip fills in the grid's colour where the footer's own does not reach: a new grid
// colour repaints it.
TEST(GridFooterPanel, RepaintedWhenTheGridsColourChanges)
{
    PaintCount count;
    TExtStringGrid g;
    ASSERT_TRUE(showWithFooterCounted(g, count));
    g.SetColor(0x00FF00);
    QApplication::processEvents();
    EXPECT_GT(count.paints, 0);
}

// The strip draws from the grid's columns and last row, so each change of those repaints it;
// a wider column or an explicit UpdateFooter used to leave the strip with the old widths.
TEST(GridFooterPanel, RepaintedByTheChangesItDrawsFrom)
{
    PaintCount count;
    TExtStringGrid g;
    ASSERT_TRUE(showWithFooterCounted(g, count));
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"row count", [&] { g.SetRowCount(6); }},
        {"column count", [&] { g.SetColCount(11); }},
        {"left column", [&] { g.SetLeftCol(3); }},
        {"column width", [&] { g.SetColWidths(4, 80); }},
        {"look", [&] { g.SetLook(TGridLook::glVista); }},
        {"footer row text", [&] { g.SetCellEx(2, g.RowCount() - 1, QStringLiteral("x")); }},
        {"UpdateFooter", [&] { g.UpdateFooter(); }},
        {"footer Invalidate", [&] { g.FloatingFooter.Invalidate(); }},
    };
    for (const auto& c : changes) {
        QApplication::processEvents();
        count.paints = 0;
        c.change();
        // The strip follows the cells' own repaint: one pass paints the cells, the next it.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_GT(count.paints, 0) << c.name;
    }
}

TEST(GridFooterPanel, PaintsTheFooterRowInsteadOfTheGrid)
{
    TExtStringGrid g;
    shape(g);
    g.FloatingFooter.SetVisible(true);
    EXPECT_TRUE(g.store().FHideLastRow());
    g.SetColumnCalc(1, TColumnCalcType::acSUM);
    g.SetColumnCalc(2, TColumnCalcType::acCOUNT);
    g.SetCellEx(0, 4, QStringLiteral("Total"));
    g.CalcFooter(-1);
    RecordingCanvas canvas;
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    EXPECT_TRUE(hasText(canvas, QStringLiteral("6.00")));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("3")));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("Total")));
    // The strip is the footer's colour as far as there are columns; the sum lies in column
    // 1's span (40..90).
    const std::vector<CanvasOp> fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().color, g.FloatingFooter.Color());
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Text))
        if (op.text == QLatin1String("6.00")) {
            EXPECT_GE(op.rect.Left, 40);
            EXPECT_LE(op.rect.Right, 90);
        }

    // Scrolled sideways the strip follows: column 1 is gone, the fixed column stays.
    g.SetLeftCol(3);
    canvas.clear();
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    EXPECT_FALSE(hasText(canvas, QStringLiteral("6.00")));
    EXPECT_TRUE(hasText(canvas, QStringLiteral("Total")));
}

TEST(GridFooterPanel, CustomPaintAndBorder)
{
    TExtStringGrid g;
    shape(g);
    g.FloatingFooter.SetVisible(true);
    std::vector<int> painted;
    // The footer is no selection: the handler sees no selection text colour, which comes
    // back after the strip.
    g.SelectionTextColor = clRed;
    g.OnFooterPaint = [&](QObject* sender, int col, ICanvas&, const TRect&) {
        EXPECT_EQ(sender, ExtGridTestAccess::footerPanel(g));
        EXPECT_EQ(g.SelectionTextColor, TColor(0));
        painted.push_back(col);
    };
    g.FloatingFooter.SetBorderColor(clRed);
    g.SetLeftCol(5);
    RecordingCanvas canvas;
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    // The fixed column goes to the cell painter, the scrolled columns to the event.
    EXPECT_EQ(painted, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(g.SelectionTextColor, clRed);
    const std::vector<CanvasOp> lines = canvas.opsOfKind(CanvasOp::Line);
    ASSERT_FALSE(lines.empty());
    const CanvasOp& border = lines.back();
    EXPECT_EQ(border.color, clRed);
    EXPECT_EQ(border.x1, 0);
    EXPECT_EQ(border.x2, 40 + 5 * 50);
}

// The strip's canvas is there for the grid's callers only while the strip paints, through a
// direct paint and through the widget's own paint event alike.
TEST(GridFooterPanel, FooterCanvasOnlyWhilePainting)
{
    TExtStringGrid g;
    EXPECT_EQ(g.FooterCanvas(), nullptr);
    shape(g);
    g.FloatingFooter.SetVisible(true);
    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsCustomPaint);
    std::vector<ICanvas*> seen;
    g.OnFooterPaint = [&](QObject*, int, ICanvas& canvas, const TRect&) {
        EXPECT_EQ(g.FooterCanvas(), &canvas);
        seen.push_back(g.FooterCanvas());
    };
    RecordingCanvas canvas;
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0], &canvas);
    EXPECT_EQ(g.FooterCanvas(), nullptr);

    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    seen.clear();
    ExtGridTestAccess::footerPanel(g)->grab();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(g.FooterCanvas(), nullptr);
}

TEST(GridFooterPanel, PreviewStylesShowTheCurrentRow)
{
    TExtStringGrid g;
    shape(g);
    g.FloatingFooter.SetVisible(true);
    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsColumnPreview);
    g.FloatingFooter.SetColumn(2);
    g.MoveCurrentCell(1, 2, true, true);
    ASSERT_EQ(g.Row(), 2);
    RecordingCanvas canvas;
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    EXPECT_TRUE(hasText(canvas, QStringLiteral("r2c2")));

    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsCustomPreview);
    g.FloatingFooter.SetCustomTemplate(QStringLiteral("Row <#2> <#x>!"));
    canvas.clear();
    ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
    QString all;
    for (const QString& t : texts(canvas))
        all += t;
    EXPECT_EQ(all.simplified(), QStringLiteral("Row r2c2 !"));
}

// The template's pictures come from the grid's image list and picture container, as in cells.
TEST(GridFooterPanel, TemplatePicturesComeFromTheGridsImagesAndContainer)
{
    TExtStringGrid g;
    shape(g);
    g.FloatingFooter.SetVisible(true);
    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsCustomPreview);
    g.FloatingFooter.SetCustomTemplate(QStringLiteral("<IMG src=\"IDX:0\"><IMG src=\"dot\"> <#2>"));
    const auto images = [&g] {
        RecordingCanvas canvas;
        ExtGridTestAccess::footerPanel(g)->paintTo(canvas);
        std::vector<QSize> sizes;
        for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Image))
            sizes.push_back(op.rect.toQRect().size());
        return sizes;
    };
    EXPECT_TRUE(images().empty()) << "no list and no container yet";

    ImageList list(12, 12);
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_EQ(list.Add(red), 0);
    g.SetGridImages(&list);
    EXPECT_EQ(images(), (std::vector<QSize>{{12, 12}}));

    TPictureContainer container;
    QImage blue(7, 7, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");
    ASSERT_TRUE(container.Add(QStringLiteral("dot")).Picture.LoadFromBytes(png));
    g.SetPictureContainer(&container);
    EXPECT_EQ(images(), (std::vector<QSize>{{12, 12}, {7, 7}}));
    g.SetPictureContainer(nullptr);
    g.SetGridImages(nullptr);
}

struct ClickCase {
    std::string name;
    int leftCol;
    int x;
    int column;  // -1: only OnClick
};

class GridFooterPanelClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(GridFooterPanelClick, ReportsTheColumnUnderThePointer)
{
    const ClickCase& c = GetParam();
    TExtStringGrid g;
    shape(g);
    g.resize(310, 200);
    g.FloatingFooter.SetVisible(true);
    g.SetLeftCol(c.leftCol);
    ASSERT_EQ(g.LeftCol(), c.leftCol);
    int clicks = 0;
    std::vector<std::pair<int, int>> cells;
    g.OnClick = [&](QObject*) { ++clicks; };
    g.OnClickCell = [&](QObject*, int row, int col) { cells.emplace_back(row, col); };
    TFooterPanel* footer = ExtGridTestAccess::footerPanel(g);
    EXPECT_EQ(footer->columnAt(c.x), c.column);
    QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(c.x, 5));
    EXPECT_EQ(clicks, 1);
    if (c.column < 0)
        EXPECT_TRUE(cells.empty());
    else
        EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, c.column}}));
}

const ClickCase kClicks[] = {
    {"FixedColumnCell", 5, 10, 0},
    {"JustRightOfFixed", 5, 41, 5},
    {"SecondScrolled", 5, 95, 6},
    {"LastColumn", 5, 40 + 5 * 50 - 1, 9},
    {"PastLastColumn", 5, 40 + 5 * 50 + 10, -1},
    {"Unscrolled", 1, 41, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, GridFooterPanelClick, ::testing::ValuesIn(kClicks),
                         test::CaseName());

TEST(GridFooterPanel, HintsAskForTheFooterCell)
{
    TExtStringGrid g;
    shape(g);
    g.FloatingFooter.SetVisible(true);
    g.SetLeftCol(5);
    std::vector<std::pair<int, int>> asked;
    g.OnGridHint = [&](QObject*, int row, int col, QString& hint) {
        asked.emplace_back(row, col);
        hint = QStringLiteral("sum");
    };
    TFooterPanel* footer = ExtGridTestAccess::footerPanel(g);
    QHelpEvent help(QEvent::ToolTip, QPoint(60, 5), footer->mapToGlobal(QPoint(60, 5)));
    QCoreApplication::sendEvent(footer, &help);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4, 5}}));
    // Without ShowHint no hint is remembered as shown.
    EXPECT_EQ(footer->lastHintColumn(), -1);
    g.FloatingFooter.SetShowHint(true);
    QCoreApplication::sendEvent(footer, &help);
    EXPECT_EQ(footer->lastHintColumn(), 5);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(footer, &leave);
    EXPECT_EQ(footer->lastHintColumn(), -1);
}

}  // namespace
}  // namespace zfw
