#include "controls/ExtDropDownForm.h"
#include "controls/ExtTrackBarDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class TrackBarDropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 200);
        track = new TExtTrackBarDropDown(&host, &clip);
        track->setGeometry(10, 10, 150, 21);
        host.show();
    }
    void drag(std::initializer_list<int> xs)
    {
        auto it = xs.begin();
        QTest::mousePress(track, Qt::LeftButton, {}, QPoint(*it, 10));
        for (++it; it != xs.end(); ++it) {
            QMouseEvent e(QEvent::MouseMove, QPointF(*it, 10),
                          QPointF(track->mapToGlobal(QPoint(*it, 10))), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(track, &e);
        }
        QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(*std::prev(xs.end()), 10));
    }

    test::FakeClipboard clip;
    QWidget host;
    TExtTrackBarDropDown* track = nullptr;
};

TEST_F(TrackBarDropDown, PositionIsClampedAndShown)
{
    int changes = 0;
    track->OnTrackChange = [&] { ++changes; };
    track->SetPosition(15);
    EXPECT_EQ(track->Position(), 10);
    EXPECT_EQ(track->text(), QStringLiteral("10"));
    EXPECT_EQ(changes, 1);
    track->SetMin(20);
    EXPECT_EQ(track->Min(), 0);
    track->SetMax(-5);
    EXPECT_EQ(track->Max(), 10);
    track->SetMax(4);
    EXPECT_EQ(track->Position(), 4);
    EXPECT_EQ(track->text(), QStringLiteral("4"));
}

TEST_F(TrackBarDropDown, UpAndDownStepWithoutPassingTheLimits)
{
    track->SetFrequency(2);
    track->SetPosition(9);
    QTest::keyClick(track, Qt::Key_Down);
    EXPECT_EQ(track->Position(), 9);
    QTest::keyClick(track, Qt::Key_Up);
    EXPECT_EQ(track->Position(), 7);
    EXPECT_EQ(track->text(), QStringLiteral("7"));
    track->SetEditorEnabled(true);
    QTest::keyClick(track, Qt::Key_Up);
    EXPECT_EQ(track->Position(), 7);
}

TEST_F(TrackBarDropDown, DragStepsByPageSize)
{
    track->SetPageSize(2);
    drag({20, 27});
    EXPECT_EQ(track->Position(), 3);
    // One pixel per move is lost each time.
    drag({20, 21, 22, 23});
    EXPECT_EQ(track->Position(), 3);
    drag({40, 30});
    EXPECT_EQ(track->Position(), 0);
    // A page size below 1 counts as 1.
    track->SetPageSize(0);
    drag({20, 24});
    EXPECT_EQ(track->Position(), 4);
    track->SetPageSize(-3);
    drag({20, 21});
    EXPECT_EQ(track->Position(), 5);
}

TEST_F(TrackBarDropDown, UnparsableTextKeepsThePosition)
{
    track->SetPosition(6);
    track->SetEditText(QStringLiteral("abc"));
    EXPECT_EQ(track->Position(), 6);
    track->SetEditText(QStringLiteral("3"));
    EXPECT_EQ(track->Position(), 3);
    track->SetEditText(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(track->Position(), 3);
}

TEST_F(TrackBarDropDown, PopupTrackBarMovesThePosition)
{
    track->ShowDropDown();
    ASSERT_TRUE(track->dropDownForm()->isVisible());
    // As wide as the edit: the track bar fills the popup inside its border.
    EXPECT_EQ(track->dropDownForm()->width(), track->width());
    track->trackBar()->setValue(8);
    EXPECT_EQ(track->Position(), 8);
    EXPECT_EQ(track->text(), QStringLiteral("8"));
    track->HideDropDown(false);
    EXPECT_EQ(track->Position(), 8);
}

// The popup's track bar steps itself with the arrows: the edit, which steps by Frequency on
// Up and Down, does not step a second time. Esc typed there still reaches the edit.
TEST_F(TrackBarDropDown, ArrowsInThePopupStepTheTrackBarOnce)
{
    track->SetFrequency(3);
    track->SetPosition(5);
    track->ShowDropDown();
    QSlider* bar = track->trackBar();
    bar->setFocus();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) {
        QSlider alone(Qt::Horizontal);
        alone.setRange(bar->minimum(), bar->maximum());
        alone.setValue(bar->value());
        QTest::keyClick(&alone, key);
        QTest::keyClick(bar, key);
        EXPECT_EQ(track->Position(), alone.value()) << QKeySequence(key).toString().toStdString();
    }
    QTest::keyClick(bar, Qt::Key_Right);
    ASSERT_EQ(track->Position(), 6);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(track->dropDownForm()->isVisible());
    EXPECT_EQ(track->Position(), 5);
}

// The track bar is moved with the mouse, so the popup closes when the user clicks elsewhere;
// that click keeps the value (the family's default would throw it away). Esc still cancels.
TEST_F(TrackBarDropDown, ClickingElsewhereKeepsTheMovedPosition)
{
    track->SetPosition(2);
    track->ShowDropDown();
    track->trackBar()->setValue(7);
    track->dropDownForm()->activationMovedTo(host.windowHandle());
    EXPECT_FALSE(track->dropDownForm()->isVisible());
    EXPECT_EQ(track->Position(), 7);
    EXPECT_EQ(track->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace zfw
