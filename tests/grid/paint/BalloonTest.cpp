// Balloons: the texts they show, where they are attached, and the balloon over the cell under
// the mouse with OnCellBalloon's last word.

#include "grid/ExtGrid.h"
#include "grid/paint/BalloonTip.h"

#include "GridWindowTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

TEST(BalloonTexts, CleanedAndCut)
{
    EXPECT_EQ(balloonText(QStringLiteral("a\tb")), QLatin1String("a b"));
    EXPECT_EQ(balloonText(QStringLiteral("\r\n\tx")), QLatin1String("x"));
    const QString longText(3000, u'z');
    const QString shown = balloonText(longText);
    EXPECT_EQ(shown.size(), 2048);
    EXPECT_TRUE(shown.endsWith(QLatin1String("zzz...")));
    EXPECT_EQ(balloonText(QString(2048, u'z')).size(), 2048);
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
    EXPECT_EQ(grid.AddBalloon(1, 1, QStringLiteral("T"), QStringLiteral("x"), biInfo), QString());
    QString t, x;
    int icon = 0;
    EXPECT_FALSE(grid.IsBalloon(1, 1, t, x, icon)) << "a bitmap cell is left unchanged";

    grid.AddCheckBox(2, 1, true, false);
    grid.AddBalloon(2, 1, QStringLiteral("Title"), QStringLiteral("Text"), biError);
    EXPECT_TRUE(grid.HasCheckBox(2, 1));
    EXPECT_FALSE(grid.HasBalloon(2, 1));
    ASSERT_TRUE(grid.IsBalloon(2, 1, t, x, icon));
    EXPECT_EQ(t, QLatin1String("Title"));
    EXPECT_EQ(x, QLatin1String("Text"));
    EXPECT_EQ(icon, biError);
    grid.RemoveBalloon(2, 1);
    EXPECT_FALSE(grid.IsBalloon(2, 1, t, x, icon));
    EXPECT_TRUE(grid.HasCheckBox(2, 1));

    grid.AddBalloon(3, 2, QStringLiteral("A"), QStringLiteral("B"), biWarning);
    EXPECT_TRUE(grid.HasBalloon(3, 2));
    grid.RemoveBalloon(3, 2);
    EXPECT_EQ(GetCellType(grid, 3, 2), ctEmpty);
    EXPECT_EQ(grid.AddBalloon(-1, 2, QString(), QString(), biNone), QLatin1String("Invalid cell"));
}

TEST(Balloons, ShownOverTheCellUnderTheMouse)
{
    QWidget window;
    auto* grid = test::addSmallGrid<TExtStringGrid>(window, 4, 4, {240, 88});
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->SetCellEx(1, 1, QStringLiteral("plain\ttext"));
    grid->AddBalloon(2, 1, QStringLiteral("Own"), QStringLiteral("attached"), biWarning);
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
    EXPECT_EQ(asked, expected);
    grid->Balloon().SetEnable(false);
    EXPECT_FALSE(tip->isVisible());
}

}  // namespace
}  // namespace zfw
