// The popup's drop shadow: painted right of and below the popup where a compositing manager
// runs and the edit wants one, and nowhere else; the popup itself keeps its size and place.

#include "controls/ExtDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeCompositing.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

struct ShadowCase {
    std::string name;
    bool compositing;     // what the fake says
    bool dropDownShadow;  // the edit's setting
    bool shadow;          // a shadow is expected
};

const ShadowCase kShadowCases[] = {
    {"CompositingAndWanted", true, true, true},
    {"CompositingNotWanted", true, false, false},
    {"NoCompositing", false, true, false},
};

class ShadowFixture : public ::testing::Test {
protected:
    ShadowFixture()
    {
        window.resize(400, 300);
        edit = new TExtCustomDropDown(&window, &clip, &clock);
        edit->setGeometry(100, 50, 200, 21);
        edit->setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1024, 728); });
        edit->setCompositing(&compositing);
        edit->SetDropDownWidth(160);
        edit->SetDropDownHeight(100);
        edit->DropDownBorderColor = clBlack;
        clock.ms = 100000;
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    test::FakeCompositing compositing;
    QWidget window;
    TExtCustomDropDown* edit = nullptr;
};

class DropDownShadow : public ShadowFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(DropDownShadow, PaintedBesideThePopupOnlyWithACompositor)
{
    const ShadowCase& c = GetParam();
    compositing.on = c.compositing;
    edit->DropDownShadow = c.dropDownShadow;
    // The popup overlaps the edit's bottom line.
    const QPoint below = edit->mapToGlobal(QPoint(0, edit->height() - 1));
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->isVisible());
    // Asked only when the edit wants a shadow at all.
    EXPECT_EQ(compositing.asked, c.dropDownShadow ? 1 : 0);
    EXPECT_EQ(form->shadowShown(), c.shadow);
    EXPECT_EQ(form->testAttribute(Qt::WA_TranslucentBackground), c.shadow);

    // The popup keeps its size and place; the shadow only widens the window.
    const int margin = c.shadow ? TDropDownForm::kShadowSize : 0;
    EXPECT_EQ(form->popupRect().size(), QSize(160, 100));
    EXPECT_EQ(form->size(), QSize(160 + margin, 100 + margin));
    EXPECT_EQ(form->pos(), below);

    const QImage img = form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    img.save(QDir::temp().filePath(
        QStringLiteral("zfw_dropdown_shadow_%1.png").arg(QString::fromStdString(c.name))));
    // The popup: its black border and its inside, opaque.
    EXPECT_EQ(img.pixel(159, 50), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(img.pixel(80, 50)), 255);
    if (!c.shadow)
        return;
    // Right of and below the popup, a translucent black that fades outwards; the corners the
    // offset shadow leaves free stay fully transparent.
    const QRgb nearSide = img.pixel(160, 50);
    const QRgb farSide = img.pixel(164, 50);
    EXPECT_EQ(qRed(nearSide), 0);
    EXPECT_GT(qAlpha(nearSide), qAlpha(farSide));
    EXPECT_GT(qAlpha(farSide), 0);
    EXPECT_LT(qAlpha(nearSide), 128);
    EXPECT_GT(qAlpha(img.pixel(80, 100)), 0);
    EXPECT_EQ(qAlpha(img.pixel(162, 1)), 0);
    EXPECT_EQ(qAlpha(img.pixel(1, 102)), 0);
    edit->HideDropDown(false);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropDownShadow, ::testing::ValuesIn(kShadowCases),
                         test::CaseName{});

// The compositor can start or stop between two showings: the window follows, and the size
// the user gave the popup is the popup's, not the shadow's.
TEST_F(ShadowFixture, FollowsTheCompositorBetweenShowings)
{
    compositing.on = true;
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->shadowShown());
    // The user drags the popup 10 pixels larger each way.
    const QMargins m = form->shadowMargins();
    form->resize(170 + m.left() + m.right(), 110 + m.top() + m.bottom());
    edit->HideDropDown(false);
    EXPECT_EQ(edit->userDropDownSize(), QSize(170, 110));
    EXPECT_EQ(form->size(), QSize(170, 110));
    compositing.on = false;
    edit->ShowDropDown();
    EXPECT_FALSE(form->shadowShown());
    EXPECT_FALSE(form->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(form->size(), QSize(170, 110));
    EXPECT_EQ(form->grab().toImage().pixel(169, 50), qRgb(0, 0, 0));
    edit->HideDropDown(false);
}

// On the offscreen platform of the tests no X server is there to ask: no compositor.
TEST(X11Compositing, NoneWithoutAnXServer) { EXPECT_FALSE(X11Compositing().isCompositing()); }

}  // namespace
}  // namespace zfw
