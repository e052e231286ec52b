// Balloons: the texts they show, where they are attached, and the balloon over the cell under
// the mouse with OnCellBalloon's last word.

#include "grid/ExtGrid.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/BalloonTip.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zfw {
namespace {

// Three cleaning rules are checked here: tabs become spaces, leading line breaks and tabs are
// dropped, and over-long texts and titles are cut with "..." counted inside the limit.
TEST(BalloonTexts, CleanedAndCut)
{
    EXPECT_EQ(balloonText(QStringLiteral("a\tb")), QLatin1String("a b"));
    EXPECT_EQ(balloonText(QStringLiteral("\r\n\tx")), QLatin1String("x"));
    const QString longText(3000, u'z');
    const QString shown = balloonText(longText);
    // The 3000 z's come back as exactly 2048 characters, so the trailing "..." takes three of the
    // 2048 places, not three more.
    EXPECT_EQ(shown.size(), 2048);
    EXPECT_TRUE(shown.endsWith(QLatin1String("zzz...")));
    // At exactly the limit nothing is cut: 2048 characters stay 2048.
    EXPECT_EQ(balloonText(QString(2048, u'z')).size(), 2048);
    // Titles have their own, shorter limit: 150 characters come back as 100, again ending in the
    // dots.
    const QString title = balloonTitle(QString(150, u't'));
    EXPECT_EQ(title.size(), 100);
    EXPECT_TRUE(title.endsWith(QLatin1String("...")));
}

TEST(Balloons, AttachedWhereTheCellAllowsIt)
{
    TExtStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    QImage bmp(4, 4, QImage::Format_ARGB32);
    grid.AddBitmap(1, 1, bmp, false, haLeft, vaTop);
    // The add reports no error even though the bitmap cell gets no balloon, so an empty answer
    // alone does not prove the balloon was attached.
    EXPECT_EQ(grid.AddBalloon(1, 1, QStringLiteral("T"), QStringLiteral("x"), biInfo), QString());
    QString t, x;
    int icon = 0;
    EXPECT_FALSE(grid.IsBalloon(1, 1, t, x, icon)) << "a bitmap cell is left unchanged";

    grid.AddCheckBox(2, 1, true, false);
    grid.AddBalloon(2, 1, QStringLiteral("Title"), QStringLiteral("Text"), biError);
    EXPECT_TRUE(grid.HasCheckBox(2, 1));
    // On a check box cell the two reads disagree: HasBalloon answers false while IsBalloon still
    // returns the attached title, text and icon.
    EXPECT_FALSE(grid.HasBalloon(2, 1));
    ASSERT_TRUE(grid.IsBalloon(2, 1, t, x, icon));
    EXPECT_EQ(t, QLatin1String("Title"));
    EXPECT_EQ(x, QLatin1String("Text"));
    EXPECT_EQ(icon, biError);
    grid.RemoveBalloon(2, 1);
    // Removing the balloon takes only the balloon; the next line shows the check box stays.
    EXPECT_FALSE(grid.IsBalloon(2, 1, t, x, icon));
    EXPECT_TRUE(grid.HasCheckBox(2, 1));

    grid.AddBalloon(3, 2, QStringLiteral("A"), QStringLiteral("B"), biWarning);
    EXPECT_TRUE(grid.HasBalloon(3, 2));
    grid.RemoveBalloon(3, 2);
    // A balloon on an empty cell is that cell's whole graphic, so removing it takes the cell back
    // to ctEmpty.
    EXPECT_EQ(GetCellType(grid, 3, 2), ctEmpty);
    // A negative column is turned down with the error text rather than an empty answer.
    EXPECT_EQ(grid.AddBalloon(-1, 2, QString(), QString(), biNone), QLatin1String("Invalid cell"));
}

// One row per kind of cell text: name labels the case, cell is what SetCellEx stores, shown is the
// plain text the balloon must end up with.
struct ShownTextCase {
    const char* name;
    QString cell;
    QString shown;
};

class BalloonCellText : public ::testing::TestWithParam<ShownTextCase> {};

// The balloon shows what the cell reads as, never its markup, RTF source or packed bytes.
TEST_P(BalloonCellText, ShowsThePlainTextOfEachKindOfCell)
{
    TExtStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCellEx(1, 1, GetParam().cell);
    QString title, text, seen;
    int icon = -1;
    // The hook stores the text it is handed, so the check below can tell whether cleaning happens
    // before OnCellBalloon runs.
    grid.OnCellBalloon = [&](QObject*, int, int, QString&, QString& t, int&) { seen = t; };
    // With no balloon attached, balloonFor still builds one from the cell: the title is a single
    // blank and the icon is biInfo.
    ASSERT_TRUE(grid.balloonFor(1, 1, title, text, icon));
    EXPECT_EQ(text, GetParam().shown);
    EXPECT_EQ(seen, GetParam().shown) << "OnCellBalloon is given the cleaned text";
    EXPECT_EQ(title, QLatin1String(" "));
    EXPECT_EQ(icon, biInfo);
}

const ShownTextCase kShownTexts[] = {
    {"Plain", QStringLiteral("a\tb"), QStringLiteral("a b")},
    {"LeadingBreaks", QStringLiteral("\r\n\tx"), QStringLiteral("x")},
    {"MiniHtml", QStringLiteral("<B>bold</B> text"), QStringLiteral("bold text")},
    {"RichText", QStringLiteral("{\\rtf1\\ansi plain \\b rich\\b0}"), QStringLiteral("plain rich")},
    {"PackedWide", PackWideText(QStringLiteral("w\u00e9de \u0416")),
     QStringLiteral("w\u00e9de \u0416")},
};
INSTANTIATE_TEST_SUITE_P(Grid, BalloonCellText, ::testing::ValuesIn(kShownTexts), test::CaseName());

// The hook overrides the icon with each asked value; 7 and -1 both fall back to biNone, while 3
// and 2 pass through as biError and biWarning.
TEST(Balloons, AnIconTheBalloonDoesNotKnowShowsNone)
{
    TExtStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCellEx(1, 1, QStringLiteral("x"));
    int given = 0;
    grid.OnCellBalloon = [&](QObject*, int, int, QString&, QString&, int& icon) { icon = given; };
    for (const auto& [asked, shown] : {std::pair{7, biNone}, std::pair{-1, biNone},
                                       std::pair{3, biError}, std::pair{2, biWarning}}) {
        given = asked;
        QString title, text;
        // Starting at -5, a value none of the cases expect, shows that balloonFor writes the icon
        // every time.
        int icon = -5;
        ASSERT_TRUE(grid.balloonFor(1, 1, title, text, icon));
        EXPECT_EQ(icon, shown) << "asked for " << asked;
    }
}

// The balloon window exists only from Loaded on, never twice, and goes away and comes back with
// the Enable setting.
TEST(Balloons, EnableMakesAndDestroysTheWindowOnceLoaded)
{
    TExtStringGrid grid;
    grid.Balloon().SetEnable(true);
    EXPECT_EQ(grid.findChild<TBalloonTip*>(), nullptr) << "nothing is set up before loading";
    grid.Loaded();
    // A QPointer turns null when its widget is deleted; the test relies on this to see that
    // SetEnable(false) destroys the window.
    QPointer<TBalloonTip> first = grid.findChild<TBalloonTip*>();
    ASSERT_TRUE(first);
    grid.BalloonInit();
    EXPECT_EQ(grid.findChildren<TBalloonTip*>().size(), 1) << "made once";
    grid.Balloon().SetEnable(false);
    EXPECT_TRUE(first.isNull());
    grid.Balloon().SetEnable(true);
    EXPECT_NE(grid.findChild<TBalloonTip*>(), nullptr) << "a new window";
}

// The balloon window's steps as calls of the grid: made with the grid's area as its tool and
// the first title and icon, given its transparency, destroyed and made again.
TEST(Balloons, WindowStepsAreCallsOfTheGrid)
{
    // A transparency of 55 gives an opacity of (255 - 55) / 255, that is 200 / 255.
    TExtStringGrid grid;
    grid.Balloon().Transparency = 55;
    grid.BalloonInit();
    QPointer<TBalloonTip> tip = grid.findChild<TBalloonTip*>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->tool(), grid.viewport());
    // Before any tool text is added, the window starts with the title "ToolTipText" and the
    // biError icon.
    EXPECT_EQ(tip->title(), QLatin1String("ToolTipText"));
    EXPECT_EQ(tip->icon(), biError);
    EXPECT_NEAR(tip->windowOpacity(), 200 / 255.0, 0.005);

    for (const auto& [asked, given] :
         {std::pair{9, biNone}, std::pair{-1, biNone}, std::pair{2, biWarning}}) {
        // Each added tool gets a 300-character title, which is cut to 255; icons 9 and -1 become
        // biNone, and 2 stays biWarning.
        grid.AddToolTipTool(asked, QString(300, u't'));
        EXPECT_EQ(tip->icon(), given) << asked;
        EXPECT_EQ(tip->title().size(), 255);
    }
    for (const auto& [alpha, shown] :
         {std::pair{128, 128 / 255.0}, std::pair{400, 1.0}, std::pair{-3, 0.0}}) {
        // The alpha is held within 0 to 255: 128 gives 128 / 255, 400 gives full opacity and -3
        // gives none.
        TExtStringGrid::SetWindowAlphaBlend(tip, 0, alpha, TRect{0, 0, 100, 100});
        EXPECT_NEAR(tip->windowOpacity(), shown, 0.005) << alpha;
    }
    // A null window is passed in; the test only needs the call to return.
    TExtStringGrid::SetWindowAlphaBlend(nullptr, 0, 10, TRect{});

    grid.DestroyToolTipWindow();
    EXPECT_TRUE(tip.isNull());
    // With the window destroyed, adding a tool does not make a new one.
    grid.AddToolTipTool(biInfo, QStringLiteral("none"));
    EXPECT_EQ(grid.findChild<TBalloonTip*>(), nullptr) << "no window, nothing registered";
    // A second create while a window exists leaves the single window in place.
    grid.CreateToolTipWindow();
    grid.CreateToolTipWindow();
    EXPECT_EQ(grid.findChildren<TBalloonTip*>().size(), 1) << "one window at a time";
}

// Hovering shows the cell's cleaned text with biInfo, then the attached balloon of the next cell
// with the hook's changes; the hook is asked once for each cell, in the order hovered.
TEST(Balloons, ShownOverTheCellUnderTheMouse)
{
    QWidget window;
    auto* grid = test::addSmallGrid<TExtStringGrid>(window, 4, 4, {240, 88});
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->SetCellEx(1, 1, QStringLiteral("plain\ttext"));
    grid->AddBalloon(2, 1, QStringLiteral("Own"), QStringLiteral("attached"), biWarning);
    // A zero initial delay lets the first balloon appear as soon as the mouse moves onto the cell.
    grid->Balloon().InitialDelay = 0;
    grid->Balloon().SetEnable(true);
    std::vector<int> asked;
    grid->OnCellBalloon = [&](QObject*, int c, int, QString& title, QString&, int&) {
        asked.push_back(c);
        if (c == 2)
            title += QStringLiteral("!");
    };
    QTest::mouseMove(grid->viewport(), grid->CellRect(1, 1).toQRect().center());
    TBalloonTip* tip = grid->balloonTip();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QLatin1String("plain text"));
    EXPECT_EQ(tip->icon(), biInfo);
    QTest::mouseMove(grid->viewport(), grid->CellRect(2, 1).toQRect().center());
    // The second balloon waits for the reshow delay.
    EXPECT_TRUE(tip->pending() || tip->title() == QLatin1String("Own!"));
    EXPECT_EQ(tip->title(), QLatin1String("Own!"));
    EXPECT_EQ(tip->text(), QLatin1String("attached"));
    EXPECT_EQ(tip->icon(), biWarning);
    const std::vector<int> expected = {1, 2};
    // Each hovered cell is asked about exactly once, first column 1 and then column 2.
    EXPECT_EQ(asked, expected);
    grid->Balloon().SetEnable(false);
    EXPECT_FALSE(tip->isVisible());
}

// Only a cell's own text is cleaned; an attached text keeps its tabs and line breaks. However
// long its words, the text stays within the tip's width.
TEST(Balloons, AttachedTextAsGivenAndLongWordsWrappedWithinTheTip)
{
    QWidget window;
    auto* grid = test::addSmallGrid<TExtStringGrid>(window, 4, 4, {240, 88});
    ASSERT_TRUE(test::showActive(window, *grid));
    // The attached text starts with a tab and contains another; both must stay in what the tip
    // shows.
    grid->AddBalloon(1, 1, QStringLiteral("T"), QStringLiteral("\tx\ty"), biError);
    // The cell holds a single 3000-letter word, which the cleaning cuts to 2048 characters and the
    // tip must wrap.
    grid->SetCellEx(2, 1, QString(3000, u'z'));
    grid->Balloon().InitialDelay = 0;
    // With a zero reshow delay, moving to the second cell swaps the text at once.
    grid->Balloon().ReshowDelay = 0;
    grid->Balloon().SetEnable(true);
    QTest::mouseMove(grid->viewport(), grid->CellRect(1, 1).toQRect().center());
    TBalloonTip* tip = grid->balloonTip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QLatin1String("\tx\ty"));
    QTest::mouseMove(grid->viewport(), grid->CellRect(2, 1).toQRect().center());
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text().size(), 2048);
    // The text and the margins on either side; a title of one blank adds nothing.
    EXPECT_LE(tip->width(), TBalloonTip::kMaxTextWidth + 16);
    // Ten font lines is a floor that a single unwrapped line could never reach.
    EXPECT_GT(tip->height(), 10 * tip->fontMetrics().height()) << "wrapped over many lines";
}

}  // namespace
}  // namespace zfw
