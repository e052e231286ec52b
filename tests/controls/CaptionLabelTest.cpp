// The caption label's settings, alike on the drop-down edits and the date picker: its font,
// its background, its enabled state beside a disabled edit, and its clicks; the date picker's
// bold label while it has the focus.

#include "controls/ExtDateTimePicker.h"
#include "controls/ExtDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zfw {
namespace {

// One host of a label: the widget and its label calls.
struct LabelHost {
    // Created with the window as its Qt parent, so the window deletes it; the test never deletes
    // it.
    QWidget* widget = nullptr;
    std::function<void(const QString&)> caption;
    std::function<QLabel*()> label;
    std::function<void(const QFont&)> font;
    std::function<void(bool)> transparent;
    std::function<void(bool)> alwaysEnabled;
    // Takes the click handler first and the double-click handler second, and stores both on the
    // widget.
    std::function<void(std::function<void()>, std::function<void()>)> events;
};

struct HostCase {
    std::string name;
    // Builds the widget under the given parent; a host that needs no clipboard ignores the
    // argument.
    std::function<LabelHost(QWidget* parent, test::FakeClipboard& clip)> make;
};

LabelHost dropDownHost(QWidget* parent, test::FakeClipboard& clip)
{
    // The drop-down keeps the clipboard's address, so the clipboard must outlive it.
    auto* e = new TExtCustomDropDown(parent, &clip);
    return {e,
            [e](const QString& c) { e->SetLabelCaption(c); },
            [e] { return e->label(); },
            [e](const QFont& f) { e->SetLabelFont(f); },
            [e](bool on) { e->SetLabelTransparent(on); },
            [e](bool on) { e->SetLabelAlwaysEnabled(on); },
            [e](std::function<void()> click, std::function<void()> dbl) {
                e->OnLabelClick = std::move(click);
                e->OnLabelDblClick = std::move(dbl);
            }};
}

LabelHost pickerHost(QWidget* parent, test::FakeClipboard&)
{
    auto* p = new TExtDateTimePicker(parent);
    return {p,
            [p](const QString& c) { p->SetLabelCaption(c); },
            [p] { return p->PickerLabel(); },
            [p](const QFont& f) { p->SetLabelFont(f); },
            [p](bool on) { p->SetLabelTransparent(on); },
            [p](bool on) { p->SetLabelAlwaysEnabled(on); },
            [p](std::function<void()> click, std::function<void()> dbl) {
                p->OnLabelClick = std::move(click);
                p->OnLabelDblClick = std::move(dbl);
            }};
}

// Each entry runs every CaptionLabel test once, against that host.
const HostCase kHosts[] = {
    {"DropDown", dropDownHost},
    {"DateTimePicker", pickerHost},
};

class CaptionLabel : public ::testing::TestWithParam<HostCase> {
protected:
    // The window is shown before the caption is set; a null label fails here as a fatal assertion,
    // so no test body dereferences it.
    void SetUp() override
    {
        window.resize(400, 200);
        host = GetParam().make(&window, clip);
        host.widget->setGeometry(120, 60, 160, 24);
        window.show();
        host.caption(QStringLiteral("Start"));
        ASSERT_NE(host.label(), nullptr);
    }

    // Members are destroyed in reverse order: host, then the window with its child widget, then
    // the clipboard, so the drop-down never outlives the clipboard it points to.
    test::FakeClipboard clip;
    QWidget window;
    LabelHost host;
};

TEST_P(CaptionLabel, FontBackgroundAndEnabledStateFollowTheSettings)
{
    QLabel* label = host.label();
    // Not transparent by default: the label hides what lies behind it.
    EXPECT_TRUE(label->autoFillBackground());
    QFont big(QStringLiteral("DejaVu Serif"), 20);
    host.font(big);
    EXPECT_EQ(label->font().pointSize(), 20);
    // The label is placed by its new size: left of the edit, its right edge near the margin.
    EXPECT_LE(label->geometry().right(), host.widget->x());
    // Taller than the 24-pixel edit it sits beside, which shows the label was resized for the new
    // font.
    EXPECT_GT(label->height(), 24);

    host.transparent(true);
    EXPECT_FALSE(label->autoFillBackground());
    host.transparent(false);
    EXPECT_TRUE(label->autoFillBackground());

    host.widget->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    host.alwaysEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    // Enabling and then disabling again shows that the always-enabled setting lasts through later
    // state changes, not only the first one.
    host.widget->setEnabled(true);
    host.widget->setEnabled(false);
    EXPECT_TRUE(label->isEnabled());
    host.alwaysEnabled(false);
    EXPECT_FALSE(label->isEnabled());
}

TEST_P(CaptionLabel, ClicksReachTheLabelEvents)
{
    int clicks = 0;
    int doubles = 0;
    // The handlers capture the local counters by reference; they are only called while this test
    // body runs.
    host.events([&] { ++clicks; }, [&] { ++doubles; });
    QLabel* label = host.label();
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(clicks, 1);
    // Only the double-click counter is checked here, because a double click may also report single
    // clicks.
    QTest::mouseDClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(doubles, 1);
    // The baseline is taken after the double click, so the right-click check does not depend on
    // how many clicks it added.
    const int before = clicks;
    QTest::mouseClick(label, Qt::RightButton, {}, label->rect().center());
    EXPECT_EQ(clicks, before);  // a right click is no click
}

INSTANTIATE_TEST_SUITE_P(Hosts, CaptionLabel, ::testing::ValuesIn(kHosts), test::CaseName{});

TEST(DateTimePickerLabel, FocusLabelIsBoldWhileThePickerHasTheFocus)
{
    QWidget window;
    window.resize(400, 200);
    auto* picker = new TExtDateTimePicker(&window);
    picker->SetKind(dkDate);
    picker->setGeometry(120, 60, 160, 24);
    auto* other = new QLineEdit(&window);
    other->setGeometry(120, 120, 100, 24);
    window.show();
    // Focus changes only reach a widget in the active window, so the test waits for activation
    // before moving the focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    picker->SetLabelCaption(QStringLiteral("Start"));
    picker->FocusLabel = true;
    // The focus starts on the other edit, so the first check shows the label is not bold when the
    // picker has no focus.
    other->setFocus(Qt::TabFocusReason);
    // Delivers the pending focus events before the font is read.
    QApplication::processEvents();
    EXPECT_FALSE(picker->PickerLabel()->font().bold());
    picker->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(picker->PickerLabel()->font().bold());
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(picker->PickerLabel()->font().bold());
}

}  // namespace
}  // namespace zfw
