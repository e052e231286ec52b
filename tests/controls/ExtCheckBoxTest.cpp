// The self-painted check box by mouse, Space and accelerator, read-only, and its looks.

#include "controls/ExtCheckBox.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

class ExtCheckBoxFixture : public ::testing::Test {
protected:
    ExtCheckBoxFixture()
    {
        window.resize(200, 80);
        box = new TExtCheckBox(&window);
        box->move(10, 10);
        box->SetCaption(QStringLiteral("Match &case"));
        box->OnClick = [this] { events.push_back(box->Checked() ? "click on" : "click off"); };
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    QWidget window;
    TExtCheckBox* box = nullptr;
    std::vector<std::string> events;
};

TEST_F(ExtCheckBoxFixture, ReleaseOnTheBoxTogglesAndClicksOutsideNothing)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->hasFocus());
    // Released off the box: no toggle, no click.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->Down());
    QTest::mouseMove(box, QPoint(box->width() + 5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 5, 5));
    EXPECT_TRUE(box->Checked());
    EXPECT_FALSE(box->Down());
    // The right and bottom edges still count as on the box.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width(), box->height()));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(events, (std::vector<std::string>{"click on", "click off"}));
}

TEST_F(ExtCheckBoxFixture, SpaceTogglesOnReleaseAndAGrayedBoxBecomesChecked)
{
    box->SetState(Qt::PartiallyChecked);
    box->setFocus();
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_TRUE(box->Down());
    EXPECT_EQ(box->State(), Qt::PartiallyChecked);
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_FALSE(box->Down());
    EXPECT_EQ(box->State(), Qt::Checked);
    EXPECT_EQ(events, std::vector<std::string>{"click on"});
}

TEST_F(ExtCheckBoxFixture, ReadOnlyKeepsItsStateButStillReportsTheClick)
{
    box->ReadOnly = true;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(events, (std::vector<std::string>{"click off", "click off"}));
}

TEST_F(ExtCheckBoxFixture, TheAcceleratorTogglesWithoutAClick)
{
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(events.empty());
    // Not a focus stop: the accelerator leaves the focus where it was.
    EXPECT_FALSE(box->hasFocus());
    box->SetTabStop(true);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->hasFocus());
}

// The regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(ExtCheckBoxFixture, AStateChangeRepaintsTheBoxStripOnlyAndNoChangeNothing)
{
    QApplication::processEvents();
    PaintRecorder rec(box);
    for (const bool right : {false, true}) {
        box->SetAlignment(right ? taRightJustify : taLeftJustify);
        QApplication::processEvents();
        rec.painted = QRegion();
        box->SetState(Qt::Unchecked);
        QApplication::processEvents();
        EXPECT_TRUE(rec.painted.isEmpty()) << "the same state repaints nothing";
        box->SetState(Qt::PartiallyChecked);
        QApplication::processEvents();
        EXPECT_EQ(rec.painted, QRegion(ExtCheckBoxStrip(box->size(), right)));
        box->SetState(Qt::Unchecked);
        QApplication::processEvents();
    }
    rec.painted = QRegion();
    box->SetChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(rec.painted, QRegion(box->rect())) << "Checked repaints the whole box";
}

TEST_F(ExtCheckBoxFixture, ReturnMovesOnLikeTabWhenAsked)
{
    auto* next = new QWidget(&window);
    next->setFocusPolicy(Qt::StrongFocus);
    next->show();
    box->SetTabStop(true);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->hasFocus()) << "Return is no Tab by default";
    box->ReturnIsTab = true;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
}

TEST(ExtCheckBoxLook, ClassicBoxAndCaptionPaintWhereTheLayoutSays)
{
    QWidget host;
    host.resize(230, 30);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xF0, 0xE0));
    host.setPalette(pal);
    TExtCheckBox plain(&host);
    plain.traits.themed = false;
    plain.SetCaption(QStringLiteral("Checked"));
    plain.SetChecked(true);
    TExtCheckBox right(&host);
    right.traits.themed = false;
    right.move(110, 0);
    right.SetCaption(QStringLiteral("Disabled, right"));
    right.SetAlignment(taRightJustify);
    right.SetTransparent(true);
    right.setEnabled(false);
    const QImage shot = host.grab().toImage();
    shot.save(QStringLiteral("/tmp/zfw_ext_checkbox.png"));
    const ExtCheckBoxPlaces at = plain.places();
    // The well is white where the check mark does not cross it; the mark is black.
    EXPECT_EQ(shot.pixelColor(at.box.left() + 2, at.box.bottom() - 2), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(at.box.left() + 5, at.box.top() + 9), QColor(Qt::black));
    // The disabled box's well is grey; the transparent box shows the host's colour.
    const ExtCheckBoxPlaces r = right.places();
    EXPECT_EQ(shot.pixelColor(110 + r.box.left() + 2, r.box.top() + 2), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shot.pixelColor(110 + 2, 1), QColor(0xE0, 0xF0, 0xE0));
}

}  // namespace
}  // namespace zfw
