// The track-bar, memo and time-picker drop-downs keep what the user changed in the popup when
// another window becomes active (a click outside), stand-alone and as the grid's editors; only
// Esc discards it. Each row opens the popup, changes the value as a user would, activates a
// second top-level window (or presses Esc) and reads the value back.

#include "controls/ExtDropDownForm.h"
#include "controls/ExtMemoDropDown.h"
#include "controls/ExtTimePickerDropDown.h"
#include "controls/ExtTrackBarDropDown.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

struct Variant {
    TEditorType kind;
    // The control before the popup opens (a stand-alone one; the grid loads the cell).
    std::function<void(TExtCustomDropDown&)> prepare;
    QString cell;
    // What the user does in the open popup.
    std::function<void(TExtCustomDropDown&)> change;
    // The value the control holds, as text.
    std::function<QString(TExtCustomDropDown&)> value;
    QString before;
    QString after;
    // The cell after the edit, when it differs from `after` (the memo stores the cell's line
    // break: CR LF for a cell without one).
    QString cellAfter = {};
};

Variant trackBar()
{
    return {TEditorType::edTrackbarDropDown,
            [](TExtCustomDropDown& c) { static_cast<TExtTrackBarDropDown&>(c).SetPosition(3); },
            QStringLiteral("3"),
            [](TExtCustomDropDown& c) {
                auto* slider = c.dropDownForm()->findChild<QSlider*>();
                ASSERT_NE(slider, nullptr);
                slider->setValue(7);
            },
            [](TExtCustomDropDown& c) {
                return QString::number(static_cast<TExtTrackBarDropDown&>(c).Position());
            },
            QStringLiteral("3"),
            QStringLiteral("7")};
}

Variant memo()
{
    return {TEditorType::edMemoDropDown,
            [](TExtCustomDropDown& c) {
                static_cast<TExtMemoDropDown&>(c).SetMemoText({QStringLiteral("old")});
            },
            QStringLiteral("old"),
            [](TExtCustomDropDown& c) {
                QPlainTextEdit* m = static_cast<TExtMemoDropDown&>(c).Memo();
                m->setFocus(Qt::OtherFocusReason);
                m->selectAll();
                QTest::keyClicks(m, QStringLiteral("one"));
                QTest::keyClick(m, Qt::Key_Return);
                QTest::keyClicks(m, QStringLiteral("two"));
            },
            [](TExtCustomDropDown& c) {
                return static_cast<TExtMemoDropDown&>(c).MemoText().join(QLatin1Char('\n'));
            },
            QStringLiteral("old"),
            QStringLiteral("one\ntwo"),
            QStringLiteral("one\r\ntwo")};
}

Variant timePicker()
{
    return {TEditorType::edTimePickerDropDown,
            [](TExtCustomDropDown& c) {
                static_cast<TExtTimePickerDropDown&>(c).SetTime(QTime(10, 0, 0));
            },
            QStringLiteral("10:00:00"),
            // Page Up on the face steps the hour.
            [](TExtCustomDropDown& c) {
                TExtWatch* face = static_cast<TExtTimePickerDropDown&>(c).watch();
                ASSERT_NE(face, nullptr);
                // Without animation the hands, and so the time, move at once.
                face->SetAnimation(false);
                face->WatchKeyDown(Qt::Key_PageUp);
            },
            [](TExtCustomDropDown& c) {
                return static_cast<TExtTimePickerDropDown&>(c).Time().toString(
                    QStringLiteral("HH:mm:ss"));
            },
            QStringLiteral("10:00:00"), QStringLiteral("11:00:00")};
}

struct KeepCase {
    std::string name;
    std::function<Variant()> variant;
    bool inGrid;
};

const KeepCase kCases[] = {
    {"TrackBar", trackBar, false},     {"Memo", memo, false},
    {"TimePicker", timePicker, false}, {"GridTrackBar", trackBar, true},
    {"GridMemo", memo, true},          {"GridTimePicker", timePicker, true},
};

std::unique_ptr<TExtCustomDropDown> makeStandAlone(TEditorType kind, QWidget* parent)
{
    switch (kind) {
    case TEditorType::edTrackbarDropDown: return std::make_unique<TExtTrackBarDropDown>(parent);
    case TEditorType::edMemoDropDown: return std::make_unique<TExtMemoDropDown>(parent);
    default: return std::make_unique<TExtTimePickerDropDown>(parent);
    }
}

// A second top-level window becomes the active one, as a click outside the popup makes it. The
// offscreen platform does not always hand the activation on while the popup is shown; the popup
// then hears of it as the window system's focus change tells it.
void activateOther(QWidget& other, TExtCustomDropDown& control)
{
    other.resize(120, 80);
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    if (control.DroppedDown())
        control.dropDownForm()->activationMovedTo(other.windowHandle());
    QApplication::processEvents();
}

class DropDownKeepOnDeactivate : public ::testing::TestWithParam<KeepCase> {};

TEST_P(DropDownKeepOnDeactivate, ChangeInThePopupSurvivesAnotherWindowBecomingActive)
{
    const KeepCase& c = GetParam();
    const Variant v = c.variant();
    QWidget other;
    if (!c.inGrid) {
        QWidget window;
        window.resize(300, 120);
        auto control = makeStandAlone(v.kind, &window);
        control->setGeometry(10, 10, 150, 22);
        ASSERT_TRUE(test::showActive(window, *control));
        v.prepare(*control);
        control->ShowDropDown();
        ASSERT_TRUE(control->dropDownForm()->isVisible());
        v.change(*control);
        activateOther(other, *control);
        EXPECT_FALSE(control->DroppedDown());
        EXPECT_EQ(v.value(*control), v.after);
        return;
    }
    test::EditorGrid g(v.kind);
    ASSERT_TRUE(g.shown);
    g.open(1, v.cell);
    auto* control = dynamic_cast<TExtCustomDropDown*>(g.grid->editSession().editor());
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(v.value(*control), v.before);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(control->DroppedDown());
    v.change(*control);
    activateOther(other, *control);
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_EQ(v.value(*control), v.after);
    // Back in the grid, the edit (still open or ended by the focus loss) gives the cell the
    // kept value.
    ASSERT_TRUE(test::showActive(*g.window, *g.grid));
    if (g.grid->editSession().isOpen())
        g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(1), v.cellAfter.isNull() ? v.after : v.cellAfter);
}

INSTANTIATE_TEST_SUITE_P(Controls, DropDownKeepOnDeactivate, ::testing::ValuesIn(kCases),
                         CaseName{});

// Esc in the open popup puts back the value the control had when the popup opened: the value
// set by code before, not the text of some earlier SetText (the track bar writes its text
// past SetText, and its Esc used to put back "0"). As the grid's editor, Esc leaves the cell
// as it was.
class DropDownEscOnPopup : public ::testing::TestWithParam<KeepCase> {};

TEST_P(DropDownEscOnPopup, EscPutsBackTheValueAtOpening)
{
    const KeepCase& c = GetParam();
    const Variant v = c.variant();
    if (!c.inGrid) {
        QWidget window;
        window.resize(300, 120);
        auto control = makeStandAlone(v.kind, &window);
        control->setGeometry(10, 10, 150, 22);
        ASSERT_TRUE(test::showActive(window, *control));
        v.prepare(*control);
        control->ShowDropDown();
        ASSERT_TRUE(control->dropDownForm()->isVisible());
        v.change(*control);
        QTest::keyClick(control.get(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(control->DroppedDown());
        EXPECT_EQ(v.value(*control), v.before);
        return;
    }
    test::EditorGrid g(v.kind);
    ASSERT_TRUE(g.shown);
    g.open(1, v.cell);
    auto* control = dynamic_cast<TExtCustomDropDown*>(g.grid->editSession().editor());
    ASSERT_NE(control, nullptr);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(control->DroppedDown());
    v.change(*control);
    g.key(Qt::Key_Escape);
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_FALSE(g.grid->editSession().isOpen());
    EXPECT_EQ(v.value(*control), v.before);
    EXPECT_EQ(g.cell(1), v.cell);
}

const KeepCase kEscCases[] = {
    {"TrackBar", trackBar, false},
    {"Memo", memo, false},
    {"TimePicker", timePicker, false},
    {"GridTrackBar", trackBar, true},
};

INSTANTIATE_TEST_SUITE_P(Controls, DropDownEscOnPopup, ::testing::ValuesIn(kEscCases), CaseName{});

}  // namespace
}  // namespace zfw
