// The self-painted check box by mouse, Space and accelerator, read-only, and its looks.

#include "controls/ExtCheckBox.h"

#include "support/CaseName.h"

#include <QApplication>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

// Each test gets a shown, active window holding one box at (10,10). The box is captioned "Match
// &case", and its OnClick appends "click on" or "click off". The text is chosen by Checked() at
// the moment the click fires, so events records both the order of the clicks and the state each
// one left behind.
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
        // Handling pending events here lets the show and activation take effect before any test
        // sends mouse or key input.
        QApplication::processEvents();
    }

    QWidget window;
    TExtCheckBox* box = nullptr;
    std::vector<std::string> events;
};

TEST_F(ExtCheckBoxFixture, ReleaseOnTheBoxTogglesAndClicksOutsideNothing)
{
    // The first click toggles the box from unchecked to checked and also gives it focus; the next
    // two rounds build on that checked state.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->hasFocus());
    // Released off the box: no toggle, no click.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->Down());
    // Moving the mouse past the right edge while the button is held keeps the press pending but
    // off the box.
    QTest::mouseMove(box, QPoint(box->width() + 5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 5, 5));
    EXPECT_TRUE(box->Checked());
    EXPECT_FALSE(box->Down());
    // The right and bottom edges still count as on the box.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The point (width, height) lies one pixel past the last pixel of rect(), yet a toggle is
    // expected, so the hit test counts that corner as inside.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width(), box->height()));
    EXPECT_FALSE(box->Checked());
    // There are only two entries because the release off the box fired no OnClick.
    EXPECT_EQ(events, (std::vector<std::string>{"click on", "click off"}));
}

TEST_F(ExtCheckBoxFixture, SpaceTogglesOnReleaseAndAGrayedBoxBecomesChecked)
{
    // Starting from the grayed state shows which way Space resolves it.
    box->SetState(Qt::PartiallyChecked);
    box->setFocus();
    QTest::keyPress(box, Qt::Key_Space);
    // Pressing Space only sets Down; the state is unchanged until the key is released.
    EXPECT_TRUE(box->Down());
    EXPECT_EQ(box->State(), Qt::PartiallyChecked);
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_FALSE(box->Down());
    // On release a grayed box goes to Checked, not Unchecked, and OnClick reports it as "click
    // on".
    EXPECT_EQ(box->State(), Qt::Checked);
    EXPECT_EQ(events, std::vector<std::string>{"click on"});
}

TEST_F(ExtCheckBoxFixture, ReadOnlyKeepsItsStateButStillReportsTheClick)
{
    // With ReadOnly set, the mouse click and the Space key each still fire OnClick, but the state
    // stays unchecked, giving two "click off" entries.
    box->ReadOnly = true;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    // The Alt+C accelerator neither toggles a read-only box nor adds an event, so the list stays
    // at two.
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(events, (std::vector<std::string>{"click off", "click off"}));
}

TEST_F(ExtCheckBoxFixture, TheAcceleratorTogglesWithoutAClick)
{
    // Alt+C reaches the box through the mnemonic in "Match &case".
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(events.empty());
    // Not a focus stop: the accelerator leaves the focus where it was.
    EXPECT_FALSE(box->hasFocus());
    box->SetTabStop(true);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // Once SetTabStop(true) is called, the same accelerator toggles the box back and also moves
    // focus onto it.
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->hasFocus());
}

TEST(ExtCheckBoxText, TheCaptionIsTheWindowTextAndTheBoxNoTabStopUnlessAsked)
{
    TExtCheckBox box;
    // Until SetCaption is called, the window title is the class name.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("TExtCheckBox"));
    box.SetCaption(QStringLiteral("Match &case"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Match &case"));
    EXPECT_FALSE(box.TabStop());
    box.SetTabStop(true);
    EXPECT_TRUE(box.TabStop());
}

// The regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    // Collects the union of every paint region the filtered widget receives. Returning false lets
    // the widget still paint normally.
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
    // Handling pending events first keeps paints left over from showing the window out of the
    // recording.
    QApplication::processEvents();
    PaintRecorder rec(box);
    for (const bool right : {false, true}) {
        box->SetAlignment(right ? taRightJustify : taLeftJustify);
        QApplication::processEvents();
        // The recording is cleared only after the repaint caused by the alignment change has been
        // handled.
        rec.painted = QRegion();
        box->SetState(Qt::Unchecked);
        QApplication::processEvents();
        EXPECT_TRUE(rec.painted.isEmpty()) << "the same state repaints nothing";
        box->SetState(Qt::PartiallyChecked);
        QApplication::processEvents();
        // For each alignment, going from unchecked to grayed repaints exactly the strip
        // ExtCheckBoxStrip gives for that size and side, not the whole box.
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
    // This is the next focusable widget after the box, so it is where a Tab-like move lands.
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

// The pixels where two pictures of the same size differ.
QRect changedArea(const QImage& a, const QImage& b)
{
    // Returns the bounding rectangle of every differing pixel, or an empty QRect when the pictures
    // match. b is read at a's coordinates, so it must be at least as large as a.
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(ExtCheckBoxFixture, TheFocusFrameFollowsTheCaptionWhateverFocusedIt)
{
    // Focused by a click: a style that waits for keyboard navigation showed no frame.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(box->hasFocus());
    // The only difference between the two grabs should be the focus frame.
    const QImage focused = box->grab().toImage();
    box->clearFocus();
    const QImage unfocused = box->grab().toImage();
    const ExtCheckBoxPlaces at = box->places();
    // TextShowMnemonic keeps the '&' out of the measured width, so the size matches the text as
    // drawn.
    const QSize text = box->fontMetrics()
                           .boundingRect(at.caption,
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                                         box->Caption())
                           .size();
    // From left - 2 to left + text width + 1, from top to top + text height + 1: outer edges.
    EXPECT_EQ(changedArea(focused, unfocused),
              QRect(QPoint(at.caption.left() - 2, at.caption.top()),
                    QPoint(at.caption.left() + text.width(), at.caption.top() + text.height())));
}

// Records the state of every check box indicator the box asks the style to draw.
class IndicatorStates : public QProxyStyle {
public:
    // Wrapping Fusion keeps the indicator actually drawn. drawPrimitive is const, which is why
    // states is declared mutable.
    IndicatorStates() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (pe == PE_IndicatorCheckBox)
            states.push_back(option->state);
        QProxyStyle::drawPrimitive(pe, option, painter, widget);
    }
    mutable std::vector<QStyle::State> states;
};

// The themed part's state number: 1..4 unchecked, 5..8 checked, 9..12 grayed, each normal,
// hot, pressed, disabled; 0 when the style is told more than one condition at once.
int themedStateNumber(QStyle::State s)
{
    // State_On is tested before State_NoChange, so a state carrying both counts as checked. For
    // example, checked and pressed gives 4 + 3 = 7, and grayed and disabled gives 8 + 4 = 12.
    const int base = s.testFlag(QStyle::State_On) ? 4 : s.testFlag(QStyle::State_NoChange) ? 8 : 0;
    const bool disabled = !s.testFlag(QStyle::State_Enabled);
    const bool pressed = s.testFlag(QStyle::State_Sunken);
    const bool hot = s.testFlag(QStyle::State_MouseOver);
    if (int(disabled) + int(pressed) + int(hot) > 1)
        return 0;
    return base + (disabled ? 4 : pressed ? 3 : hot ? 2 : 1);
}

struct ThemedCase {
    const char* name;
    Qt::CheckState state;
    bool enabled, down, hot;
    // The number themedStateNumber must return for the state the box hands to the style.
    int number;
};

// Rows that ask for more than one of disabled, down and hot expect the number of the single
// winning condition. Disabled beats pressed, and pressed beats hot. A result of 0 would mean the
// box passed several conditions to the style at once.
const ThemedCase kThemed[] = {
    {"UncheckedNormal", Qt::Unchecked, true, false, false, 1},
    {"UncheckedHot", Qt::Unchecked, true, false, true, 2},
    {"CheckedPressed", Qt::Checked, true, true, false, 7},
    {"CheckedPressedWinsOverHot", Qt::Checked, true, true, true, 7},
    {"CheckedDisabledWinsOverHot", Qt::Checked, false, false, true, 8},
    {"GrayedHot", Qt::PartiallyChecked, true, false, true, 10},
    {"GrayedDisabledWinsOverAll", Qt::PartiallyChecked, false, true, true, 12},
};

class ExtCheckBoxThemed : public ::testing::TestWithParam<ThemedCase> {};

TEST_P(ExtCheckBoxThemed, OneConditionPerState)
{
    const ThemedCase& c = GetParam();
    IndicatorStates style;
    TExtCheckBox box;
    box.setStyle(&style);
    box.SetState(c.state);
    if (c.hot) {
        // Hover is faked by sending an enter event straight to the unshown box rather than by
        // moving a real mouse.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(&box, &enter);
    }
    box.SetDown(c.down);
    box.setEnabled(c.enabled);
    // A single grab paints once, so exactly one indicator draw is expected.
    box.grab();
    // ASSERT stops the test before front() can be read on an empty vector.
    ASSERT_EQ(style.states.size(), 1U);
    EXPECT_EQ(themedStateNumber(style.states.front()), c.number);
}

INSTANTIATE_TEST_SUITE_P(ExtCheckBox, ExtCheckBoxThemed, ::testing::ValuesIn(kThemed),
                         test::CaseName{});

TEST(ExtCheckBoxLook, ClassicBoxAndCaptionPaintWhereTheLayoutSays)
{
    QWidget host;
    host.resize(230, 30);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xF0, 0xE0));
    host.setPalette(pal);
    TExtCheckBox plain(&host);
    // Turning off traits.themed selects the classic painting path that the pixel checks below
    // expect.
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
    // A colour of its own that a transparent box must not fill with.
    QPalette own = right.palette();
    own.setColor(QPalette::Window, Qt::red);
    right.setPalette(own);
    const QImage shot = host.grab().toImage();
    // The saved picture is only for looking at by hand; no check reads the file.
    shot.save(QStringLiteral("/tmp/zfw_ext_checkbox.png"));
    const ExtCheckBoxPlaces at = plain.places();
    // The well is white where the check mark does not cross it; the mark is black.
    EXPECT_EQ(shot.pixelColor(at.box.left() + 2, at.box.bottom() - 2), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(at.box.left() + 5, at.box.top() + 9), QColor(Qt::black));
    // The disabled box's well is grey; the transparent box shows the host's colour.
    const ExtCheckBoxPlaces r = right.places();
    // The right box sits at x = 110 in the host, so its own coordinates are shifted by 110.
    EXPECT_EQ(shot.pixelColor(110 + r.box.left() + 2, r.box.top() + 2), QColor(0xC0, 0xC0, 0xC0));
    // This pixel shows the host's green rather than the box's red palette, because a transparent
    // box does not fill its background.
    EXPECT_EQ(shot.pixelColor(110 + 2, 1), QColor(0xE0, 0xF0, 0xE0));
}

TEST(ExtCheckBoxLook, TheClassicMarkShowsOnlyWhenChecked)
{
    QWidget host;
    host.resize(230, 30);
    TExtCheckBox grayed(&host);
    grayed.traits.themed = false;
    grayed.SetState(Qt::PartiallyChecked);
    TExtCheckBox checkedOff(&host);
    checkedOff.traits.themed = false;
    checkedOff.move(110, 0);
    checkedOff.SetChecked(true);
    checkedOff.setEnabled(false);
    const QImage shot = host.grab().toImage();
    // The mark point from the grayed box is reused for the second box, shifted by 110, which
    // assumes both boxes have the same layout.
    const ExtCheckBoxPlaces at = grayed.places();
    const QPoint mark(at.box.left() + 5, at.box.top() + 9);
    // Both wells are grey; only the checked one carries the (grey) mark.
    EXPECT_EQ(shot.pixelColor(mark), QColor(0xC0, 0xC0, 0xC0));
    // A disabled checked box still draws the mark, but in 0x80 grey.
    EXPECT_EQ(shot.pixelColor(mark + QPoint(110, 0)), QColor(0x80, 0x80, 0x80));
}

}  // namespace
}  // namespace zfw
