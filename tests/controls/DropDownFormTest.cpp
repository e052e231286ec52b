// The drop-down edits' popup window: its background and border, its owner window, the sizing
// it reports to the edit, and the bare window without an edit.

#include "controls/ExtDropDown.h"
#include "controls/ExtDropDownForm.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QImage>
#include <QWindow>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Counts the sizings of the popup that reach the edit.
class SizingCountingDropDown : public TExtCustomDropDown {
public:
    using TExtCustomDropDown::TExtCustomDropDown;
    int sizings = 0;

protected:
    void DoDropDownSizing() override { ++sizings; }
};

class DropDownForm : public ::testing::Test {
protected:
    DropDownForm()
    {
        window.resize(400, 300);
        edit = new SizingCountingDropDown(&window, &clip, &clock);
        edit->setGeometry(10, 10, 200, 21);
        edit->setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1024, 768); });
        // The window alone: no bars over the background.
        edit->DropDownHeader().SetVisible(false);
        edit->DropDownFooter().SetVisible(false);
        edit->SetDropDownWidth(100);
        edit->SetDropDownHeight(80);
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget window;
    SizingCountingDropDown* edit = nullptr;
};

struct PaintCase {
    const char* name;
    int borderWidth;
    TColor color;
    TColor colorTo;
    TGradientDirection direction;
};

const PaintCase kPaintCases[] = {
    {"SolidWithoutBorder", 0, 0x0000FF, clNone, gdHorizontal},
    {"HorizontalGradientInsideABorder", 3, 0x0000FF, 0xFF0000, gdHorizontal},
    {"VerticalGradientInsideABorder", 4, 0x0000FF, 0xFF0000, gdVertical},
    {"NoColourNoFillEvenWithColorTo", 2, clNone, 0xFF0000, gdHorizontal},
};

class DropDownFormPaint : public DropDownForm, public ::testing::WithParamInterface<PaintCase> {};

// The border is an outline of its width along every edge; inside it the colour, or the
// gradient from DropDownColor to DropDownColorTo in its direction, fills the rest, and nothing
// is filled without DropDownColor.
TEST_P(DropDownFormPaint, BackgroundInsideTheBorder)
{
    const PaintCase& c = GetParam();
    edit->DropDownBorderWidth = c.borderWidth;
    edit->DropDownBorderColor = 0x00FF00;
    edit->DropDownColor = c.color;
    edit->DropDownColorTo = c.colorTo;
    edit->DropDownGradient = c.direction;
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->isVisible());
    const int bw = c.borderWidth;
    const QRect popup = form->popupRect();
    EXPECT_EQ(form->contentRect(), popup.adjusted(bw, bw, -bw, -bw));
    const QImage img = form->grab().toImage();
    const int w = popup.width(), h = popup.height(), midX = w / 2, midY = h / 2;
    const QColor green(0, 255, 0);
    for (int i = 0; i < bw; ++i) {
        EXPECT_EQ(img.pixelColor(i, midY), green) << "left " << i;
        EXPECT_EQ(img.pixelColor(w - 1 - i, midY), green) << "right " << i;
        EXPECT_EQ(img.pixelColor(midX, i), green) << "top " << i;
        EXPECT_EQ(img.pixelColor(midX, h - 1 - i), green) << "bottom " << i;
    }
    const QColor left = img.pixelColor(bw, midY), right = img.pixelColor(w - 1 - bw, midY);
    const QColor top = img.pixelColor(midX, bw), bottom = img.pixelColor(midX, h - 1 - bw);
    if (c.color == clNone) {
        const QColor window = form->palette().color(QPalette::Window);
        EXPECT_EQ(left, window);
        EXPECT_EQ(right, window);
    } else if (c.colorTo == clNone) {
        EXPECT_EQ(left, QColor(Qt::red));
        EXPECT_EQ(bottom, QColor(Qt::red));
    } else if (c.direction == gdHorizontal) {
        EXPECT_EQ(left, QColor(Qt::red));
        EXPECT_GT(right.blue(), 240);
        EXPECT_EQ(top, bottom);
    } else {
        EXPECT_EQ(top, QColor(Qt::red));
        EXPECT_GT(bottom.blue(), 240);
        EXPECT_EQ(left, right);
    }
    edit->HideDropDown(true);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropDownFormPaint, ::testing::ValuesIn(kPaintCases),
                         test::CaseName());

// The window of the edit's form owns the popup, so that the window system keeps the popup
// with that window.
TEST_F(DropDownForm, OwnedByTheEditsWindow)
{
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->isVisible());
    ASSERT_NE(form->windowHandle(), nullptr);
    EXPECT_EQ(form->windowHandle()->transientParent(), window.windowHandle());
    edit->HideDropDown(true);
}

// A size change of the shown popup reaches the edit's sizing step; the edit's own sizing of
// the hidden window before a showing does not.
TEST_F(DropDownForm, SizingOfTheShownPopupReachesTheEdit)
{
    TDropDownForm* form = edit->dropDownForm();
    form->resize(150, 120);
    edit->ShowDropDown();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(edit->sizings, 0);
    form->resize(form->width() + 20, form->height() + 10);
    EXPECT_EQ(edit->sizings, 1);
    edit->HideDropDown(false);
    form->resize(90, 60);
    EXPECT_EQ(edit->sizings, 1);
}

// Without an edit the window makes no bars and, when another window becomes active, simply
// hides, noting when.
TEST(DropDownFormWithoutEdit, MakesNoBarsAndHidesItself)
{
    TDropDownForm form(nullptr);
    form.InitializeAndUpdate();
    EXPECT_EQ(form.Header(), nullptr);
    EXPECT_EQ(form.Footer(), nullptr);
    EXPECT_EQ(form.contentRect(), form.popupRect());
    form.resize(100, 60);
    form.show();
    QWidget other;
    other.show();
    const qint64 before = form.DeActivateTime();
    form.activationMovedTo(other.windowHandle());
    EXPECT_FALSE(form.isVisible());
    EXPECT_GT(form.DeActivateTime(), before);
}

}  // namespace
}  // namespace zfw
