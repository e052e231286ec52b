#include "controls/ExtWatch.h"

#include "controls/ExtDropDownDraw.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace zfw {
namespace {

class Watch : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.dateTime = QDateTime(QDate(2026, 1, 1), QTime(14, 20, 30));
        watch = std::make_unique<TExtWatch>(nullptr, &clock);
        watch->resize(180, 180);
        watch->OnChange = [this] { ++changes; };
    }

    QImage shot()
    {
        QImage img(watch->size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        watch->render(&img);
        return img;
    }

    // True when the pixel at `distance` along `degrees` from the centre is dark.
    static bool darkAt(const QImage& img, double degrees, double distance)
    {
        const QPointF p = PointAt(QPointF(90, 90), degrees, distance);
        return qGray(img.pixel(p.toPoint())) < 100;
    }

    test::FakeClock clock;
    std::unique_ptr<TExtWatch> watch;
    int changes = 0;
};

TEST_F(Watch, ClicksInsideAndOutsideTheFaceAnimateToTheirTarget)
{
    watch->SetTime(QTime(10, 45));
    EXPECT_EQ(changes, 0);
    // Outside the face, straight above the centre: minute 0, which carries the hour.
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, QPoint(90, 3));
    ASSERT_TRUE(watch->animating());
    watch->finishAnimation();
    EXPECT_EQ(watch->Time(), QTime(11, 0));
    EXPECT_EQ(changes, 1);
    // Inside, at 4 o'clock.
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, PointAt(QPointF(90, 90), 120, 50).toPoint());
    watch->finishAnimation();
    EXPECT_EQ(watch->Time(), QTime(4, 0));
    EXPECT_EQ(changes, 2);
    // The AM/PM box swaps the half of the day at once.
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, watch->GetAMPMRect().center());
    EXPECT_EQ(watch->Time(), QTime(16, 0));
    EXPECT_FALSE(watch->isAM());
    EXPECT_EQ(changes, 3);
}

// The label slides from "AM" to "PM" a pixel per timer tick after a click on the box; the
// time has changed at once, and nothing waits for the slide.
TEST_F(Watch, SwitchingTheHalfOfTheDaySlidesTheLabelByTimer)
{
    watch->SetTime(QTime(9, 0));
    ASSERT_FALSE(watch->ampmSliding());
    const QRect box = watch->GetAMPMRect();
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(watch->isAM());
    ASSERT_TRUE(watch->ampmSliding());
    EXPECT_EQ(watch->ampmSlideOffset(), 0);
    watch->finishAMPMSlide();
    EXPECT_FALSE(watch->ampmSliding());
    watch->finishAnimation();
    EXPECT_EQ(watch->Time(), QTime(21, 0));

    // Setting the time, or a watch without animation, shows the new half at once.
    watch->SetTime(QTime(8, 0));
    EXPECT_FALSE(watch->ampmSliding());
    watch->SetAnimation(false);
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(watch->isAM());
    EXPECT_FALSE(watch->ampmSliding());
}

// Only the box slides the label: a half of the day reached by changing the hour (keys, a
// minute carried past 12 o'clock) shows at once, and a second click on the box during a slide
// shows the half the time is in.
TEST_F(Watch, OnlyTheBoxSlidesTheLabel)
{
    const struct {
        QTime from;
        int key;
        QTime to;
    } cases[] = {
        {QTime(11, 0), Qt::Key_PageUp, QTime(12, 0)},
        {QTime(12, 0), Qt::Key_PageDown, QTime(11, 0)},
        {QTime(13, 0), Qt::Key_A, QTime(1, 0)},
        {QTime(10, 0), Qt::Key_P, QTime(22, 0)},
        {QTime(11, 45), Qt::Key_End, QTime(12, 0)},
        {QTime(11, 59), Qt::Key_Right, QTime(12, 0)},
    };
    for (const auto& c : cases) {
        watch->SetTime(c.from);
        watch->WatchKeyDown(c.key);
        watch->finishAnimation();
        EXPECT_EQ(watch->Time(), c.to) << c.from.toString().toStdString();
        EXPECT_EQ(watch->isAM(), c.to.hour() < 12);
        EXPECT_FALSE(watch->ampmSliding()) << c.from.toString().toStdString();
    }

    watch->SetTime(QTime(9, 0));
    const QPoint box = watch->GetAMPMRect().center();
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, box);
    ASSERT_TRUE(watch->ampmSliding());
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, box);
    EXPECT_EQ(watch->Time(), QTime(9, 0));
    EXPECT_FALSE(watch->ampmSliding());
    EXPECT_EQ(watch->ampmSlideOffset(), 0);  // "AM" shows
}

// The face has no menu of its own: every button picks.
TEST_F(Watch, EveryButtonPicks)
{
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        watch->SetTime(QTime(10, 45));
        QTest::mouseClick(watch.get(), b, {}, QPoint(90, 3));
        watch->finishAnimation();
        EXPECT_EQ(watch->Time(), QTime(11, 0)) << b;
    }
}

// Two colours fill the face in 80 bands of the stepped gradient, down the face, or across it
// for the radial direction.
TEST_F(Watch, FaceGradientIsPaintedInBands)
{
    TWatchAppearance& a = watch->Appearance();
    a.SetTickMarks(tmNone);
    a.SetBorderColor(clNone);
    a.SetBackgroundColor(0x0000FF);
    a.SetBackgroundColorTo(0xFF0000);
    watch->SetShowAMPM(false);
    const TRect face = TRect::fromQRect(watch->geometryNow().face);
    for (TWatchGradient direction : {wgVertical, wgRadial}) {
        a.SetBackgroundGradient(direction);
        const bool across = direction == wgRadial;
        const auto bands = gradientStepBands(0x0000FF, 0xFF0000, across, face, 80);
        const QImage img = shot();
        for (int i = 20; i < 160; ++i) {
            const QPoint at = across ? QPoint(i, 120) : QPoint(60, i);  // clear of the hands
            // Neighbouring bands share a pixel; the later one is painted over it.
            TColor expected = clNone;
            for (const GradientStepBand& band : bands)
                if (band.rect.contains(at.x(), at.y()))
                    expected = band.color;
            ASSERT_EQ(img.pixel(at), toQColor(expected).rgb()) << direction << " at " << i;
        }
    }
}

// A watch in the tab order keeps the arrows, Enter and Esc from its form; out of it, Enter and
// Esc press the form's default and cancel buttons.
TEST_F(Watch, InTheTabOrderItKeepsEnterEscAndArrows)
{
    QDialog form;
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    watch->setParent(&form);
    form.show();
    watch->setFocus();
    for (Qt::FocusPolicy policy : {Qt::StrongFocus, Qt::NoFocus}) {
        watch->setFocusPolicy(policy);
        const bool kept = policy == Qt::StrongFocus;
        for (int key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape}) {
            form.setResult(-1);
            form.show();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(watch.get(), &press);
            const bool formActed = form.result() != -1;
            EXPECT_EQ(press.isAccepted() && !formActed, kept) << policy << " key " << key;
        }
    }
    EXPECT_EQ(changes, 0);
    watch->setParent(nullptr);
}

// The settings report a changed value; a copy takes the values, not the event; assigning
// takes the second flag and the offset quietly and reports only a changed mode.
TEST(WatchSettings, WritersReportTheirChanges)
{
    TWatchSettings s;
    EXPECT_FALSE(s.Auto());
    EXPECT_TRUE(s.Second());
    EXPECT_EQ(s.TimeOffset(), 0);
    int changes = 0;
    s.OnChange = [&changes] { ++changes; };
    const std::pair<std::function<void()>, int> writes[] = {
        {[&] { s.SetAuto(true); }, 1},
        {[&] { s.SetAuto(true); }, 0},
        {[&] { s.SetSecond(false); }, 1},
        {[&] { s.SetTimeOffset(-30); }, 1},
        {[&] { s.SetTimeOffset(-30); }, 0},
        {[&] { s = TWatchSettings(true, true, 5); }, 0},
        {[&] { s = TWatchSettings(false, true, 5); }, 1},
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        changes = 0;
        writes[i].first();
        EXPECT_EQ(changes, writes[i].second) << "write " << i;
    }
    EXPECT_EQ(s.TimeOffset(), 5);
    EXPECT_TRUE(s.Second());
    const TWatchSettings copy = s;
    EXPECT_FALSE(copy.OnChange);
}

// Writing the watch's settings in place switches between the running clock and the time set.
TEST_F(Watch, WritingTheSettingsSwitchesTheMode)
{
    watch->SetTime(QTime(3, 0));
    watch->Settings().SetTimeOffset(60);
    watch->Settings().SetAuto(true);
    EXPECT_EQ(watch->GetDisplayTime(), QTime(15, 20, 30));
    EXPECT_FALSE(watch->isAM());
    watch->WatchKeyDown(Qt::Key_Home);
    EXPECT_EQ(changes, 0);
    watch->Settings().SetAuto(false);
    EXPECT_EQ(watch->GetDisplayTime(), QTime(14, 20, 30));  // the clock's time was taken over
    watch->WatchKeyDown(Qt::Key_Home);
    EXPECT_EQ(watch->Time(), QTime(12, 20, 30));
    EXPECT_EQ(changes, 1);
}

TEST_F(Watch, TheSlidingLabelMovesAPixelPerTick)
{
    watch->SetTime(QTime(15, 0));
    const QRect box = watch->GetAMPMRect();
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, box.center());
    ASSERT_TRUE(watch->isAM());
    ASSERT_TRUE(watch->ampmSliding());
    // Toward "AM" the strip moves up from where "PM" shows.
    const int start = watch->ampmSlideOffset();
    EXPECT_EQ(start, box.height() - 2);
    watch->AMPMSlideStep();
    watch->AMPMSlideStep();
    EXPECT_EQ(watch->ampmSlideOffset(), start - 2);
    if (const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR"); !dir.isEmpty())
        shot().save(dir + QStringLiteral("/watch-ampm-slide.png"));
    for (int i = 0; i < start; ++i)
        watch->AMPMSlideStep();
    EXPECT_FALSE(watch->ampmSliding());
}

TEST_F(Watch, KeysAndOutOfRangeValues)
{
    watch->SetAnimation(false);
    watch->SetTime(QTime(5, 0));
    watch->WatchKeyDown(Qt::Key_Left);
    EXPECT_EQ(watch->Time(), QTime(4, 59));
    watch->SetTime(QTime(23, 0));
    watch->WatchKeyDown(Qt::Key_PageUp);
    EXPECT_EQ(watch->Time(), QTime(0, 0));
    watch->WatchKeyDown(Qt::Key_X);  // not a watch key
    for (auto set :
         {+[](TExtWatch& w) { w.SetHour(24); }, +[](TExtWatch& w) { w.SetMinute(60); },
          +[](TExtWatch& w) { w.SetHour(-1); }, +[](TExtWatch& w) { w.SetMinute(-1); }}) {
        try {
            set(*watch);
            ADD_FAILURE() << "an out-of-range value was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid time");
        }
    }
    EXPECT_EQ(watch->Time(), QTime(0, 0));
    EXPECT_EQ(changes, 2);
    watch->SetAnimationFactor(0);
    EXPECT_EQ(watch->AnimationFactor(), 1);
}

TEST_F(Watch, RenderedHandsPointAtTheTime)
{
    watch->Appearance().SetHourPointerShadow(clNone);
    watch->Appearance().SetMinutePointerShadow(clNone);
    watch->SetShowAMPM(false);
    watch->SetTime(QTime(3, 0));
    QImage img = shot();
    const double r = 80;
    EXPECT_TRUE(darkAt(img, 90, 0.4 * r));    // hour hand at 3
    EXPECT_TRUE(darkAt(img, 0, 0.6 * r));     // minute hand at 12
    EXPECT_FALSE(darkAt(img, 180, 0.4 * r));  // nothing at 6
    watch->SetTime(QTime(9, 30));
    img = shot();
    EXPECT_TRUE(darkAt(img, 285, 0.4 * r));  // between 9 and 10
    EXPECT_TRUE(darkAt(img, 180, 0.6 * r));
    EXPECT_FALSE(darkAt(img, 0, 0.6 * r));
}

// A picture over the face lets the face show through wherever it has the colour of its
// bottom-left pixel; a picture with transparency of its own is drawn as it is.
TEST_F(Watch, PictureIsDrawnWithItsTransparentColour)
{
    watch->Appearance().SetBackgroundColor(0x00FF00);
    watch->SetShowAMPM(false);
    QImage picture(180, 180, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    for (int y = 110; y < 130; ++y)
        for (int x = 50; x < 70; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    watch->Appearance().SetPicture(picture);
    QImage img = shot();
    EXPECT_EQ(img.pixelColor(120, 90), QColor(Qt::green));  // the face through the picture
    EXPECT_EQ(img.pixelColor(60, 120), QColor(Qt::blue));   // the picture's own drawing

    QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixelColor(120, 90, QColor(255, 0, 255, 0));
    watch->Appearance().SetPicture(alpha);
    img = shot();
    EXPECT_EQ(img.pixelColor(120, 90), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(125, 90), QColor(Qt::magenta));
    EXPECT_EQ(img.pixelColor(60, 120), QColor(Qt::blue));
}

TEST_F(Watch, AutoModeShowsTheClockWithASecondHandAndIgnoresInput)
{
    watch->Appearance().SetHourPointerShadow(clNone);
    watch->Appearance().SetMinutePointerShadow(clNone);
    watch->Appearance().SetSecondPointer(0x0000FF);
    watch->SetShowAMPM(false);
    clock.dateTime = QDateTime(QDate(2026, 1, 1), QTime(14, 20, 45));
    watch->SetSettings(TWatchSettings{true, true, 10});
    EXPECT_EQ(watch->GetDisplayTime(), QTime(14, 30, 45));
    QTest::mouseClick(watch.get(), Qt::LeftButton, {}, QPoint(90, 3));
    watch->WatchKeyDown(Qt::Key_Home);
    EXPECT_EQ(changes, 0);
    const QImage img = shot();
    const QPointF p = PointAt(QPointF(90, 90), 270, 0.85 * 80);  // second hand at 45 s
    const QColor c = img.pixel(p.toPoint());
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 160);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// A writer fires OnChange when its value differs; the fonts and the picture always fire, the
// AM/PM box colours and SetDefaults never. A copy takes the values, not the event; assigning
// fires once, and only when a value differed.
TEST(WatchAppearance, WritersReportTheirChanges)
{
    TWatchAppearance a;
    int changes = 0;
    a.OnChange = [&changes] { ++changes; };
    const std::pair<std::function<void()>, int> writes[] = {
        {[&] { a.SetHourPointer(0x123456); }, 1},
        {[&] { a.SetHourPointer(0x123456); }, 0},
        {[&] { a.SetShape(wsRoundRect); }, 1},
        {[&] { a.SetTickMarks(tmHours); }, 1},
        {[&] { a.SetSize(120); }, 1},
        {[&] { a.SetHourFont(a.HourFont()); }, 1},
        {[&] { a.SetAMPMFont(a.AMPMFont()); }, 1},
        {[&] { a.SetPicture(QImage()); }, 1},
        {[&] { a.SetAMPMColor(0x00FF00); }, 0},
        {[&] { a.SetAMPMBorderColor(0x00FF00); }, 0},
        {[&] { a.SetDefaults(); }, 0},
        {[&] { a = TWatchAppearance(); }, 0},
        {[&] {
             TWatchAppearance other;
             other.SetMinuteColor(0x0000FF);
             a = other;
         },
         1},
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        changes = 0;
        writes[i].first();
        EXPECT_EQ(changes, writes[i].second) << "write " << i;
    }
    EXPECT_EQ(a.MinuteColor(), TColor(0x0000FF));
    TWatchAppearance copy = a;
    EXPECT_FALSE(copy.OnChange);
    changes = 0;
    copy.SetMinuteColor(0x00FF00);
    EXPECT_EQ(changes, 0);
}

// The watch repaints when a caller writes a value of its appearance in place.
TEST_F(Watch, WritingTheAppearanceRepaints)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    watch->show();
    QApplication::processEvents();
    watch->installEventFilter(&counter);
    watch->Appearance().SetBackgroundColor(0x00FF00);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    watch->Appearance().SetBackgroundColor(0x00FF00);  // the same value
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    watch->removeEventFilter(&counter);
    EXPECT_EQ(shot().pixel(120, 110), qRgb(0, 255, 0));
}

TEST(WatchStyles, PresetReplacesAppearanceOnlyWhenTheStyleChanges)
{
    TExtWatch w;
    w.resize(180, 180);
    w.Appearance().SetHourPointer(0x123456);
    w.SetStyle(wsClassic);  // the current style: nothing is reset
    EXPECT_EQ(w.Appearance().HourPointer(), TColor(0x123456));
    w.SetStyle(wsFluorescent);
    EXPECT_EQ(w.Appearance().HourPointer(), TColor(0xFF3E3E));
    EXPECT_EQ(w.Appearance().Shape(), wsRoundRect);
    EXPECT_EQ(w.Appearance().TickMarks(), tmHours);
    EXPECT_FALSE(w.ShowAMPM());
    EXPECT_FALSE(w.ShowNumbers());
    w.SetStyle(wsSports);  // sizes from the control: Round(180 / 3.6) = 50
    EXPECT_EQ(w.Appearance().CenterPointSize(), 50);
    EXPECT_EQ(w.Appearance().Shape(), wsCircle);  // the defaults came back first
    EXPECT_TRUE(w.ShowNumbers());
    w.resize(1200, 1200);
    w.SetStyle(wsSuperNova);  // 1200 / 4.5 = 267 keeps its low byte
    EXPECT_EQ(w.Appearance().HourMarkLength(), 267 & 0xFF);
}

TEST(WatchStyles, ComponentStyleRecoloursOnly)
{
    TExtWatch w;
    w.Appearance().SetShape(wsRect);
    w.Appearance().SetHourPointerSize(7);
    w.SetComponentStyle(tsCustom);
    EXPECT_EQ(w.Appearance().CenterPointOuterBorderColor(), TColor(0x000000));
    w.SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(w.Appearance().BorderColor(), TColor(0xF0DED0));
    EXPECT_EQ(w.Appearance().CenterPointColor(), TColor(0xFFEFE3));
    EXPECT_EQ(w.Appearance().HourPointer(), TColor(0x723708));
    EXPECT_EQ(w.Appearance().HourPointerShadow(), TColor(0xFFFFFF));
    w.SetComponentStyle(tsOffice2010Silver);
    EXPECT_EQ(w.Appearance().MinutePointerShadow(), TColor(0xC0C0C0));
    EXPECT_EQ(w.Appearance().Shape(), wsRect);
    EXPECT_EQ(w.Appearance().HourPointerSize(), 7);
}

}  // namespace
}  // namespace zfw
