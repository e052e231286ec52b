// A drop-down edit whose popup window was deleted by someone else: the edit and each variant
// keep working without it.

#include "controls/ExtCalculatorDropDown.h"
#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/ExtMemoDropDown.h"
#include "controls/ExtTimePickerDropDown.h"
#include "controls/ExtTrackBarDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Counts the popup-gone notices a variant receives.
class HookedDropDown : public TExtCustomDropDown {
public:
    using TExtCustomDropDown::TExtCustomDropDown;
    int formDestroyed = 0;

protected:
    void DoDropDownFormDestroy() override { ++formDestroyed; }
};

TEST(DropDownPopupGone, EditForgetsThePopupAndKeepsItsControl)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    clock.ms = 100000;
    QWidget window;
    window.resize(300, 200);
    auto* edit = new HookedDropDown(&window, &clip, &clock);
    QPointer<QWidget> hosted = new QWidget;
    hosted->resize(100, 60);
    edit->SetControl(hosted);
    window.show();
    edit->ShowDropDown();
    ASSERT_TRUE(edit->DroppedDown());

    delete edit->dropDownForm();
    EXPECT_EQ(edit->formDestroyed, 1);
    EXPECT_EQ(edit->dropDownForm(), nullptr);
    EXPECT_FALSE(edit->DroppedDown());
    // The hosted control belongs to the edit's owner: it outlives the popup, hidden.
    ASSERT_FALSE(hosted.isNull());
    EXPECT_TRUE(hosted->isHidden());
    EXPECT_EQ(hosted->parentWidget(), edit);

    // Opening again, by call, key and click, does nothing.
    clock.ms += 1000;
    edit->ShowDropDown();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->dropDownForm(), nullptr);

    // The edit's own destruction deletes nothing twice and sends no notice.
    delete edit;
    EXPECT_TRUE(hosted.isNull());
}

struct VariantCase {
    const char* name;
    std::function<TExtCustomDropDown*(QWidget*, IClipboard*, IClock*)> make;
};

template <class T>
VariantCase variant(const char* name)
{
    return {name, [](QWidget* parent, IClipboard* clip, IClock* clock) {
                return new T(parent, clip, clock);
            }};
}

VariantCase colourPicker(const char* name, TColorSelectionStyle style)
{
    return {name, [style](QWidget* parent, IClipboard* clip, IClock* clock) {
                auto* picker = new TExtColorPickerDropDown(parent, clip, clock);
                picker->AddDefaultColors();
                picker->SetColorSelectionStyle(style);
                return picker;
            }};
}

const VariantCase kVariants[] = {
    variant<TExtCalculatorDropdown>("calculator"),
    variant<TExtDetailDropDown>("detail"),
    variant<TExtImagePickerDropDown>("image_picker"),
    variant<TExtMemoDropDown>("memo"),
    variant<TExtTimePickerDropDown>("time_picker"),
    variant<TExtTrackBarDropDown>("track_bar"),
    colourPicker("colour_list", csList),
    colourPicker("colour_palette", csDiscrete),
    colourPicker("colour_cube", csColorCube),
    colourPicker("colour_spectrum", csSpectrum),
};

class DropDownPopupGoneVariant : public ::testing::TestWithParam<VariantCase> {};

// Each variant had placed its content on the popup after the first opening; it used that
// content afterwards as if it still existed.
TEST_P(DropDownPopupGoneVariant, KeepsWorkingWithoutThePopup)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    clock.ms = 100000;
    QWidget window;
    window.resize(300, 200);
    TExtCustomDropDown* edit = GetParam().make(&window, &clip, &clock);
    edit->setGeometry(10, 10, 150, 21);
    window.show();
    edit->ShowDropDown();
    QCoreApplication::processEvents();
    edit->HideDropDown(false);

    delete edit->dropDownForm();
    EXPECT_EQ(edit->dropDownForm(), nullptr);
    const auto visibleWindows = [] {
        int n = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    const int windows = visibleWindows();
    edit->SetText(QStringLiteral("1"));
    QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit, &wheel);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_FALSE(edit->DroppedDown());
    // Content made for the keys without a popup is no window of its own.
    EXPECT_EQ(visibleWindows(), windows);
    EXPECT_FALSE(edit->grab().isNull());
    delete edit;
}

INSTANTIATE_TEST_SUITE_P(Variants, DropDownPopupGoneVariant, ::testing::ValuesIn(kVariants),
                         test::CaseName{});

}  // namespace
}  // namespace zfw
