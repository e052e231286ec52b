// The keypad standing alone and hosted: its appearance reports colour writes and a standing
// keypad repaints on them, the button and collection calls, and the hot mark under the mouse.

#include "controls/ButtonPanel.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(ButtonAppearance, ColourWritersReportTheirChanges)
{
    TButtonAppearance a;
    int changes = 0;
    a.OnChange = [&changes] { ++changes; };
    const std::pair<std::function<void()>, int> writes[] = {
        {[&] { a.SetColor(0x00FF00); }, 1},
        {[&] { a.SetColor(0x00FF00); }, 0},
        {[&] { a.SetBorderColorHot(0x0000FF); }, 1},
        {[&] { a.SetSpecialTextColor(0x00FF00); }, 1},
        {[&] { a.SetColorCheckedTo(0x00FF00); }, 1},
        {[&] { a.SetColorDisabledTo(0x00FF00); }, 1},
        {[&] { a.SetBorderColorChecked(0x00FF00); }, 1},
        {[&] { a.SetShineColor(0x00FF00); }, 0},
        {[&] { a.SetGlowColorHot(0x00FF00); }, 0},
        {[&] { a.SetFont(QFont()); }, 0},
        // Assigning goes through the writers: one report per colour that differs, none for the
        // silent values, which are copied all the same.
        {[&] {
             TButtonAppearance twoColours = a;
             twoColours.SetColor(0x010203);
             twoColours.SetTextColor(0x0000FF);
             a = twoColours;
         },
         2},
        {[&] {
             TButtonAppearance quietOnly = a;
             quietOnly.SetShineColor(0x123456);
             quietOnly.SetGlowColorDown(0x654321);
             quietOnly.SetFont(QFont(QStringLiteral("Serif"), 20));
             a.Assign(quietOnly);
         },
         0},
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        changes = 0;
        writes[i].first();
        EXPECT_EQ(changes, writes[i].second) << "write " << i;
    }
    EXPECT_EQ(a.ShineColor(), TColor(0x123456));
    EXPECT_EQ(a.GlowColorDown(), TColor(0x654321));
    EXPECT_EQ(a.Font().pointSize(), 20);
    TButtonAppearance copy = a;
    EXPECT_FALSE(copy.OnChange);
    EXPECT_EQ(copy.Color(), TColor(0x010203));
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A keypad in the classic look (its faces in the appearance's colours) with one button.
class StandingPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.setThemeTraits(ThemeTraits{false, false});
        panel.SetButtonPanelType(plCustom);
        panel.resize(100, 60);
        TButtonItem b;
        b.rect = QRect(10, 10, 80, 40);
        panel.Buttons() = {b};
        panel.show();
        QApplication::processEvents();
    }
    int paintsAfter(const std::function<void()>& write)
    {
        PaintCounter counter;
        panel.installEventFilter(&counter);
        write();
        QApplication::processEvents();
        panel.removeEventFilter(&counter);
        return counter.paints;
    }

    TCustomButtonPanel panel;
};

TEST_F(StandingPanel, ColourWritesRepaintUnlessADropDownHostsIt)
{
    EXPECT_EQ(paintsAfter([&] { panel.ButtonAppearance().SetColor(0x00FF00); }), 1);
    EXPECT_EQ(paintsAfter([&] { panel.ButtonAppearance().SetColorTo(0x00FF00); }), 1);
    EXPECT_EQ(paintsAfter([&] { panel.ButtonAppearance().SetColorTo(0x00FF00); }), 0);
    QImage shot = panel.grab().toImage();
    shot.save(QStringLiteral("/tmp/zfw_button_panel_standing.png"));
    EXPECT_EQ(shot.pixel(50, 30), qRgb(0, 255, 0));
    // The standing keypad's black frame.
    EXPECT_EQ(shot.pixel(0, 30), qRgb(0, 0, 0));

    QWidget host;
    panel.SetExtDropDown(&host);
    EXPECT_EQ(paintsAfter([&] {
                  panel.ButtonAppearance().SetColor(0x0000FF);
                  panel.ButtonAppearance().SetColorTo(0x0000FF);
              }),
              0);
    shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixel(50, 30), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(0, 30), qRgb(0, 0, 0));
}

TEST_F(StandingPanel, HotMarkFollowsThePointerOverEnabledButtons)
{
    TButtonAppearance& a = panel.ButtonAppearance();
    a.SetColor(0x00FF00);
    a.SetColorTo(0x00FF00);
    a.SetColorHot(0x0000FF);
    a.SetColorHotTo(0x0000FF);
    QTest::mouseMove(&panel, QPoint(50, 30));
    EXPECT_EQ(panel.buttonHot(), 0);
    EXPECT_EQ(panel.grab().toImage().pixel(50, 30), qRgb(255, 0, 0));
    QTest::mouseMove(&panel, QPoint(5, 5));
    EXPECT_EQ(panel.buttonHot(), -1);
    QTest::mouseMove(&panel, QPoint(50, 30));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(panel.buttonHot(), -1);
    // A disabled button takes no hot mark and keeps the normal face.
    panel.Buttons()[0].Enabled = false;
    QTest::mouseMove(&panel, QPoint(51, 30));
    EXPECT_EQ(panel.buttonHot(), -1);
    EXPECT_EQ(panel.grab().toImage().pixel(50, 30), qRgb(0, 255, 0));
}

// A disabled keypad draws every key in the disabled face, the one pressed and hot before it
// was disabled included.
TEST(ButtonPanel, DisabledPanelShowsNoPressedOrHotKey)
{
    TCustomButtonPanel marked;
    TCustomButtonPanel plain;
    for (TCustomButtonPanel* p : {&marked, &plain}) {
        p->resize(230, 150);
        p->CreateButtons();
    }
    marked.show();
    const QPoint seven = marked.GetButtonRect(11).center();
    QTest::mouseMove(&marked, seven);
    QTest::mousePress(&marked, Qt::LeftButton, {}, seven);
    ASSERT_EQ(marked.buttonDown(), 11);
    ASSERT_EQ(marked.buttonHot(), 11);
    marked.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(marked.grab().toImage(), plain.grab().toImage());
    // Let go of the mouse off the keys, so that no press outlives the test.
    marked.setEnabled(true);
    QTest::mouseRelease(&marked, Qt::LeftButton, {}, QPoint(1, 1));
}

// Special keys take the special text colour, the others the text colour.
TEST(ButtonPanel, CaptionsInTheirTextColours)
{
    TCustomButtonPanel panel;
    panel.setThemeTraits(ThemeTraits{false, false});
    panel.ButtonAppearance().SetSpecialTextColor(0x0000FF);
    panel.ButtonAppearance().SetTextColor(0x00FF00);
    panel.resize(230, 150);
    panel.CreateButtons();
    const QImage shot = panel.grab().toImage();
    const auto count = [&](int index, QRgb colour) {
        int n = 0;
        const QRect r = panel.GetButtonRect(index);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += shot.pixel(x, y) == colour;
        return n;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    // "C" is special, "7" is not.
    EXPECT_GT(count(3, red), 0);
    EXPECT_EQ(count(3, green), 0);
    EXPECT_GT(count(11, green), 0);
    EXPECT_EQ(count(11, red), 0);
}

TEST(ButtonPanel, ItemsAndCollectionCalls)
{
    TButtonItem from;
    from.Caption = QStringLiteral("7");
    from.Name = QStringLiteral("BTN_7");
    from.Tag = 7;
    from.CaptionColor = 0x000080;
    from.ImageIndex = 2;
    from.Enabled = false;
    from.Special = true;
    from.rect = QRect(1, 2, 3, 4);
    TButtonItem to;
    to.rect = QRect(10, 20, 30, 40);
    to.Assign(from);
    EXPECT_EQ(to.Caption, from.Caption);
    EXPECT_EQ(to.Name, from.Name);
    EXPECT_EQ(to.Tag, 7);
    EXPECT_EQ(to.CaptionColor, TColor(0x000080));
    EXPECT_EQ(to.ImageIndex, 2);
    EXPECT_FALSE(to.Enabled);
    EXPECT_FALSE(to.Special);
    EXPECT_EQ(to.GetItemRect(), QRect(10, 20, 30, 40));

    TCustomButtonPanel panel;
    EXPECT_EQ(panel.ItemColorStyle(), scCustom);
    EXPECT_EQ(panel.ButtonPanelType(), plCalculator);
    panel.resize(230, 150);
    panel.CreateButtons();
    panel.Buttons()[11].Caption = QStringLiteral("seven");
    panel.CreateButtons();  // a filled collection is kept
    EXPECT_EQ(panel.Buttons()[11].Caption, QStringLiteral("seven"));
    panel.ResetButtons();
    ASSERT_EQ(panel.Buttons().size(), 28);
    EXPECT_EQ(panel.Buttons()[11].Caption, QStringLiteral("7"));
    EXPECT_EQ(panel.Buttons()[3].CaptionColor, TColor(0x000080));
    EXPECT_EQ(panel.Buttons()[8].CaptionColor, clWhite);

    // A custom panel keeps its buttons where the caller put them; back to the calculator
    // type the keys are arranged again.
    panel.SetButtonPanelType(plCustom);
    panel.Buttons()[11].rect = QRect(0, 0, 5, 5);
    panel.resize(300, 200);
    EXPECT_EQ(panel.GetButtonRect(11), QRect(0, 0, 5, 5));
    panel.SetButtonPanelType(plCalculator);
    EXPECT_NE(panel.GetButtonRect(11), QRect(0, 0, 5, 5));
    panel.ClearButtons();
    EXPECT_TRUE(panel.Buttons().isEmpty());

    auto edit = std::make_unique<QWidget>();
    panel.SetEdit(edit.get());
    EXPECT_EQ(panel.Edit(), edit.get());
    edit.reset();
    EXPECT_EQ(panel.Edit(), nullptr);
}

TEST(ButtonPanel, LoadedCreatesTheKeysUnlessADropDownHostsIt)
{
    TCustomButtonPanel standing;
    standing.resize(230, 150);
    standing.Loaded();
    ASSERT_EQ(standing.Buttons().size(), 28);
    EXPECT_EQ(standing.GetButtonRect(11), QRect(46, 38, 34, 26));

    QWidget host;
    TCustomButtonPanel hosted;
    hosted.SetExtDropDown(&host);
    hosted.Loaded();
    EXPECT_TRUE(hosted.Buttons().isEmpty());
}

// A descendant moves the key area and draws the buttons itself; the hot one comes last.
TEST(ButtonPanel, DescendantsPlaceAndDrawTheKeys)
{
    struct Shaped : TCustomButtonPanel {
        QVector<int> drawn;
        QRect GetButtonArea() const override { return rect().adjusted(20, 30, -20, -30); }
        void DrawButton(int index, QPainter* canvas) override
        {
            drawn.append(index);
            TCustomButtonPanel::DrawButton(index, canvas);
        }
    } panel;
    panel.resize(230, 150);
    panel.CreateButtons();
    // Area 190 x 90: unit 30 x 17.
    EXPECT_EQ(panel.GetButtonRect(0), QRect(20, 30, 30, 17));
    panel.show();
    QTest::mouseMove(&panel, panel.GetButtonRect(12).center());
    ASSERT_EQ(panel.buttonHot(), 12);
    panel.drawn.clear();
    panel.repaint();
    ASSERT_EQ(panel.drawn.size(), 28);
    EXPECT_EQ(panel.drawn.last(), 12);
    EXPECT_EQ(panel.drawn.count(12), 1);
}

}  // namespace
}  // namespace zfw
