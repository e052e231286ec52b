// The spin edit and the date/time pickers driven by keys and clicks: steps, beeps, leaving the
// edit, companion merging, AutoTab as a queued call, and painted frames.

#include "controls/EsgSpin.h"
#include "controls/ExtDateTimePicker.h"

#include "support/FakeBeeper.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

class SpinFixture : public ::testing::Test {
protected:
    SpinFixture()
    {
        spin = new TEsgSpinEdit(&window, &beeper, &clock);
        spin->setFixedLocale(LocaleFormats());
        clock.dateTime = QDateTime(QDate(2024, 2, 29), QTime(10, 0));
        window.show();
    }
    test::FakeBeeper beeper;
    test::FakeClock clock;
    QWidget window;
    TEsgSpinEdit* spin = nullptr;
};

TEST_F(SpinFixture, KeysAndArrowsStep)
{
    spin->SetValue(5);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("6"));
    QTest::keyClick(spin, Qt::Key_PageDown);
    EXPECT_EQ(spin->text(), QStringLiteral("5"));
    QTest::mouseClick(spin->Button()->upButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_EQ(spin->Button()->upButton()->autoRepeatDelay(), 400);
    EXPECT_EQ(spin->Button()->upButton()->autoRepeatInterval(), 100);
    spin->setReadOnly(true);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_EQ(beeper.beeps, 1);
}

TEST_F(SpinFixture, RefusedCharacterBeeps)
{
    spin->setText(QStringLiteral("5"));
    spin->setCursorPosition(1);
    QTest::keyClick(spin, Qt::Key_Minus);
    EXPECT_EQ(spin->text(), QStringLiteral("5"));
    QTest::keyClick(spin, Qt::Key_A);
    EXPECT_EQ(beeper.beeps, 2);
    spin->setCursorPosition(0);
    QTest::keyClick(spin, Qt::Key_Minus);
    EXPECT_EQ(spin->text(), QStringLiteral("-5"));
}

TEST_F(SpinFixture, LeavingClampsOutOfRangeOnly)
{
    auto leave = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &out);
    };
    spin->setText(QStringLiteral("250"));
    leave();
    EXPECT_EQ(spin->text(), QStringLiteral("100"));
    spin->setText(QStringLiteral("007"));
    leave();
    EXPECT_EQ(spin->text(), QStringLiteral("007"));
}

// An empty date reads as the clock's current time; leaving the edit must read it once, or a
// clock that moves between two readings makes the value look out of range and writes it.
class SteppingClock final : public IClock {
public:
    qint64 monotonicMs() const override { return m_ms += 1000; }
    QDateTime now() const override
    {
        return QDateTime(QDate(2024, 3, 1), QTime(9, 0)).addSecs(++m_readings);
    }
    mutable qint64 m_ms = 0;
    mutable int m_readings = 0;
};

TEST(EsgSpinDate, LeavingAnEmptyDateWritesNothingWhileTheClockMoves)
{
    test::FakeBeeper beeper;
    SteppingClock clock;
    QWidget window;
    auto* spin = new TEsgSpinEdit(&window, &beeper, &clock);
    spin->setFixedLocale(LocaleFormats());
    spin->SetSpinType(sptDate);
    window.show();
    for (const char* empty : {"", "0"}) {
        spin->setText(QString::fromLatin1(empty));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &out);
        EXPECT_EQ(spin->text(), QString::fromLatin1(empty)) << "text \"" << empty << '"';
    }
    EXPECT_GT(clock.m_readings, 0);
}

TEST_F(SpinFixture, EditAlignAndFlatOrTransparentArrows)
{
    for (auto [align, flag] : {std::pair{eaRight, Qt::AlignRight},
                               {eaCenter, Qt::AlignHCenter},
                               {eaLeft, Qt::AlignLeft}}) {
        spin->SetEditAlign(align);
        EXPECT_EQ(spin->alignment() & Qt::AlignHorizontal_Mask, flag) << align;
    }
    spin->resize(120, 26);
    QPalette pal = spin->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    spin->setPalette(pal);
    TExtTimerSpeedButton* up = spin->Button()->upButton();
    // A point of the arrow's rectangle away from its triangle, in the edit's coordinates.
    const QPoint corner = up->mapTo(spin, QPoint(1, 1));
    const QPoint far = up->mapTo(spin, QPoint(up->width() - 2, up->height() - 2));
    auto shot = [this] {
        const QImage img = spin->grab().toImage();
        const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
        if (!dir.isEmpty())
            img.save(dir
                     + QStringLiteral("/spin-arrows-%1%2.png")
                           .arg(spin->SpinFlat() ? "flat" : "raised",
                                spin->SpinTransparent() ? "-transparent" : ""));
        return img;
    };
    // Raised: the bevel's frame differs from its face.
    const QPoint edge = up->mapTo(spin, QPoint(0, up->height() / 2));
    QImage img = shot();
    EXPECT_NE(img.pixelColor(edge), img.pixelColor(corner));
    // Flat: no bevel away from the mouse, one face colour that is not the edit's.
    spin->SetSpinFlat(true);
    img = shot();
    EXPECT_EQ(img.pixelColor(edge), img.pixelColor(corner));
    EXPECT_EQ(img.pixelColor(corner), img.pixelColor(far));
    EXPECT_NE(img.pixelColor(corner), QColor(Qt::yellow));
    // Transparent: the edit shows through.
    spin->SetSpinTransparent(true);
    img = shot();
    EXPECT_EQ(img.pixelColor(corner), QColor(Qt::yellow));
}

// Pictures of the stacked arrows: a strip of frames (up, disabled, pressed) counts its frames
// and shows the one of the arrow's state; an empty picture brings the built-in arrow back.
TEST_F(SpinFixture, ArrowPicturesShowTheFrameOfTheState)
{
    TEsgSpinButton* pair = spin->Button();
    EXPECT_EQ(pair->UpGlyph().size(), QSize(9, 6));
    EXPECT_EQ(pair->UpNumGlyphs(), 1);
    spin->resize(120, 30);
    QImage strip(24, 8, QImage::Format_ARGB32);
    const QColor frames[] = {Qt::red, Qt::green, Qt::blue};
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                strip.setPixelColor(f * 8 + x, y, frames[f]);
    pair->SetUpGlyph(strip);
    EXPECT_EQ(pair->UpNumGlyphs(), 3);
    QImage down(8, 8, QImage::Format_ARGB32);
    down.fill(Qt::magenta);
    pair->SetDownGlyph(down);
    EXPECT_EQ(pair->DownNumGlyphs(), 1);

    TExtTimerSpeedButton* up = pair->upButton();
    const QPoint upCentre = up->mapTo(spin, up->rect().center());
    TExtTimerSpeedButton* dn = pair->downButton();
    const QPoint downCentre = dn->mapTo(spin, dn->rect().center());
    QImage img = spin->grab().toImage();
    EXPECT_EQ(img.pixelColor(upCentre), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(downCentre), QColor(Qt::magenta));
    up->setDown(true);
    EXPECT_EQ(spin->grab().toImage().pixelColor(upCentre), QColor(Qt::blue));
    up->setDown(false);
    up->setEnabled(false);
    EXPECT_EQ(spin->grab().toImage().pixelColor(upCentre), QColor(Qt::green));
    up->setEnabled(true);
    // Two frames counted: a pressed arrow has no frame of its own and shows the first.
    pair->SetUpNumGlyphs(2);
    up->setDown(true);
    EXPECT_EQ(spin->grab().toImage().pixelColor(upCentre), QColor(Qt::red));
    up->setDown(false);

    // A picture without an alpha channel shows the arrow through its bottom-left colour.
    QImage opaque(8, 8, QImage::Format_RGB32);
    opaque.fill(Qt::magenta);
    opaque.setPixelColor(4, 4, Qt::blue);
    pair->SetUpGlyph(opaque);
    const QImage keyed = spin->grab().toImage();
    const QPoint ground = up->mapTo(spin, QPoint((up->width() - 8) / 2, (up->height() - 8) / 2));
    EXPECT_NE(keyed.pixelColor(ground + QPoint(1, 1)), QColor(Qt::magenta));
    EXPECT_EQ(keyed.pixelColor(ground + QPoint(4, 4)), QColor(Qt::blue));

    pair->SetUpGlyph(QImage());
    EXPECT_EQ(pair->UpGlyph().size(), QSize(9, 6));
    EXPECT_EQ(pair->UpNumGlyphs(), 1);
    EXPECT_NE(spin->grab().toImage().pixelColor(upCentre), QColor(Qt::red));
}

// Hover and press as the user makes them happen: the pointer entering and leaving an arrow,
// the arrow held down.
struct ArrowStates {
    explicit ArrowStates(TExtTimerSpeedButton* a) : arrow(a) {}
    QImage shot(bool hot, bool pressed) const
    {
        if (hot) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(arrow, &enter);
        }
        arrow->setDown(pressed);
        QImage img = arrow->grab().toImage();
        arrow->setDown(false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(arrow, &leave);
        return img;
    }
    TExtTimerSpeedButton* arrow;
};

struct ArrowFillCase {
    const char* name;
    TColor hot, down;
    bool pointerOver, pressed;
    TColor expected;
};

// With a button colour the arrow is a plain fill: the pressed colour while held, else the hot
// colour under the pointer; a state colour left unset shows the button colour.
const ArrowFillCase kArrowFills[] = {
    {"Normal", 0xFF0000, 0x0000FF, false, false, 0x00FF00},
    {"Hot", 0xFF0000, 0x0000FF, true, false, 0xFF0000},
    {"Pressed", 0xFF0000, 0x0000FF, false, true, 0x0000FF},
    {"PressedWinsOverHot", 0xFF0000, 0x0000FF, true, true, 0x0000FF},
    {"HotUnset", clNone, clNone, true, false, 0x00FF00},
    {"PressedUnset", clNone, clNone, false, true, 0x00FF00},
};

class ArrowFill : public ::testing::TestWithParam<ArrowFillCase> {};

TEST_P(ArrowFill, FillsTheStatesColour)
{
    const ArrowFillCase& c = GetParam();
    test::FakeBeeper beeper;
    test::FakeClock clock;
    QWidget window;
    auto* spin = new TEsgSpinEdit(&window, &beeper, &clock);
    spin->resize(120, 30);
    window.show();
    TEsgSpinButton* pair = spin->Button();
    pair->ButtonColor = 0x00FF00;
    pair->ButtonColorHot = c.hot;
    pair->ButtonColorDown = c.down;
    const QImage img = ArrowStates(pair->upButton()).shot(c.pointerOver, c.pressed);
    EXPECT_EQ(img.pixelColor(1, 1), toQColor(c.expected, QPalette()));
    // The black triangle of the up arrow stays visible on every fill.
    EXPECT_EQ(img.pixelColor(6, 3), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(SpinArrow, ArrowFill, ::testing::ValuesIn(kArrowFills),
                         [](const auto& info) { return std::string(info.param.name); });

// Themed arrows show the style's normal, hot and pressed faces. Classic stacked arrows are
// speed buttons showing the built-in 9 x 6 arrow picture, one pixel down and right while
// pressed; classic side-by-side ones are framed scroll arrows.
TEST_F(SpinFixture, ThemedAndClassicArrowsShowTheirStates)
{
    spin->resize(120, 30);
    TEsgSpinButton* pair = spin->Button();
    TExtTimerSpeedButton* up = pair->upButton();
    // A new edit's arrows are classic until the host asks for the themed look.
    EXPECT_FALSE(spin->IsWinXP());
    spin->SetIsWinXP(true);
    const ArrowStates states(up);
    const QImage themed[] = {states.shot(false, false), states.shot(true, false),
                             states.shot(false, true)};
    EXPECT_NE(themed[0], themed[1]);
    EXPECT_NE(themed[0], themed[2]);
    EXPECT_NE(themed[1], themed[2]);

    spin->SetIsWinXP(false);
    EXPECT_FALSE(pair->IsWinXP());
    const QImage classic = states.shot(false, false);
    EXPECT_NE(classic, themed[0]);
    // The picture's top row (one pixel) and bottom row (seven) at its centred place.
    const QPoint at((up->width() - 9) / 2, (up->height() - 6) / 2);
    EXPECT_EQ(classic.pixelColor(at + QPoint(4, 1)), QColor(Qt::black));
    EXPECT_NE(classic.pixelColor(at + QPoint(3, 1)), QColor(Qt::black));
    EXPECT_EQ(classic.pixelColor(at + QPoint(1, 4)), QColor(Qt::black));
    EXPECT_EQ(classic.pixelColor(at + QPoint(7, 4)), QColor(Qt::black));
    const QImage pressed = states.shot(false, true);
    EXPECT_EQ(pressed.pixelColor(at + QPoint(5, 2)), QColor(Qt::black));
    EXPECT_NE(pressed.pixelColor(at + QPoint(4, 1)), QColor(Qt::black));

    spin->SetDirection(spHorizontal);
    TExtTimerSpeedButton* right = pair->upButton();
    const ArrowStates sideways(right);
    const QImage raised = sideways.shot(false, false);
    EXPECT_NE(raised, sideways.shot(false, true));
    // Flat, a scroll arrow keeps a frame: its edge differs from its face.
    spin->SetSpinFlat(true);
    const QImage flat = sideways.shot(false, false);
    EXPECT_NE(flat, raised);
    EXPECT_NE(flat.pixelColor(0, right->height() / 2), flat.pixelColor(2, 2));
}

TEST_F(SpinFixture, KindChangeReformatsWithTheFallback)
{
    spin->setText(QStringLiteral("31/02/2024"));
    spin->SetSpinType(sptDate);
    EXPECT_EQ(spin->text(), QStringLiteral("30/12/1899"));  // the date reader's MinDateValue
    spin->setText(QStringLiteral("29/02/2024"));
    spin->setCursorPosition(8);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("28/02/2025"));
    spin->SetSpinType(sptTime);
    EXPECT_EQ(spin->text(), QStringLiteral("00:00:00"));
    for (const char* bad : {"", "0", "Error", "1e999", "NaN", "-"}) {
        for (TEsgSpinType t : {sptNormal, sptFloat, sptDate, sptTime}) {
            spin->settings().type = t;
            spin->setText(QString::fromLatin1(bad));
            spin->setCursorPosition(0);
            QTest::keyClick(spin, Qt::Key_Down);
            EXPECT_FALSE(spin->text().isEmpty()) << bad << " kind " << t;
        }
    }
}

// Settings read from storage arrive in any order: while loading, the date and time writers only
// keep their value (the text is not yet of their kind), and Loaded shows it in the loaded kind.
TEST_F(SpinFixture, LoadingKeepsTheDateAndTimeUntilLoaded)
{
    const TDateTime leapDay = 45351.0;          // 29/02/2024
    const TDateTime halfPast = 0.5 + 1.0 / 48;  // 12:30:00
    struct Case {
        TEsgSpinType type;
        std::function<void()> write;
        const char* text;
    };
    const Case cases[] = {
        {sptDate, [&] { spin->SetDateValue(leapDay); }, "29/02/2024"},
        {sptTime, [&] { spin->SetTimeValue(halfPast); }, "12:30:00"},
        {sptNormal, [&] { spin->SetValue(42); }, "42"},
    };
    for (const Case& c : cases) {
        spin->settings().type = sptNormal;
        spin->setText(QStringLiteral("7"));
        spin->BeginLoad();
        c.write();
        if (c.type != sptNormal) {
            EXPECT_EQ(spin->text(), QStringLiteral("7")) << c.type;
        }
        spin->SetSpinType(c.type);
        spin->Loaded();
        EXPECT_FALSE(spin->isLoading());
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.text)) << c.type;
    }
    // Out of loading the writers write at once.
    spin->SetSpinType(sptDate);
    spin->SetDateValue(leapDay + 1);
    EXPECT_EQ(spin->text(), QStringLiteral("01/03/2024"));
}

// Enter is refused as any character unless ReturnIsTab turns it into a move to the next
// control.
TEST_F(SpinFixture, EnterBeepsOrMovesOnWithReturnIsTab)
{
    auto* next = new QLineEdit(&window);
    next->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(spin->hasFocus());
    spin->ReturnIsTab = true;
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(next->hasFocus());
}

// With the Excel-style switch the keypad's decimal key types the locale's separator; the main
// keyboard's "." stays itself and is judged as typed (here the thousand separator, refused).
TEST_F(SpinFixture, KeypadDecimalTypesTheLocaleSeparator)
{
    LocaleFormats european;
    european.decimal = u',';
    european.thousand = u'.';
    spin->setFixedLocale(european);
    spin->settings().type = sptFloat;
    spin->setText(QStringLiteral("12"));
    spin->setCursorPosition(2);
    QTest::keyClick(spin, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(spin->text(), QStringLiteral("12"));
    EXPECT_EQ(beeper.beeps, 1);
    spin->ExcelStyleDecimalSeparator = true;
    QTest::keyClick(spin, Qt::Key_Period);
    EXPECT_EQ(spin->text(), QStringLiteral("12"));
    EXPECT_EQ(beeper.beeps, 2);
    QTest::keyClick(spin, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(spin->text(), QStringLiteral("12,"));
    EXPECT_EQ(beeper.beeps, 2);
}

// Without the editor switch keys and the clipboard leave the text alone; the arrows still
// step, and a written value comes selected.
TEST_F(SpinFixture, EditorDisabledKeepsTheTextFromKeysAndClipboard)
{
    QApplication::clipboard()->setText(QStringLiteral("77"));
    spin->settings().editorEnabled = false;
    spin->SetValue(42);
    EXPECT_EQ(spin->selectedText(), QStringLiteral("42"));
    spin->setCursorPosition(1);
    QTest::keyClick(spin, Qt::Key_7);
    QTest::keyClick(spin, Qt::Key_Backspace);
    EXPECT_EQ(beeper.beeps, 2);
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(spin->text(), QStringLiteral("42"));
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("43"));
    // Enabled again, the same keys reach the text.
    spin->settings().editorEnabled = true;
    spin->setCursorPosition(2);
    QTest::keyClick(spin, Qt::Key_Backspace);
    EXPECT_EQ(spin->text(), QStringLiteral("4"));
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin->text(), QStringLiteral("477"));
}

// The context menu's paste and cut, and a drop, follow the same rule as the keys.
TEST_F(SpinFixture, EditorDisabledKeepsTheTextFromMenuAndDrops)
{
    QApplication::clipboard()->setText(QStringLiteral("77"));
    spin->SetValue(42);
    // The standard menu's action by its text (this Qt leaves the actions unnamed).
    auto menuAction = [this](const QString& text) {
        QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5),
                             spin->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(spin, &ev);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        bool enabled = false;
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == text)
                enabled = a->isEnabled();
        if (menu)
            menu->close();
        return enabled;
    };
    const QString paste = QLineEdit::tr("&Paste"), cut = QLineEdit::tr("Cu&t");
    auto drop = [this] {
        QMimeData data;
        data.setText(QStringLiteral("9"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &move);
        QDropEvent ev(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &ev);
    };
    drop();
    EXPECT_EQ(spin->text(), QStringLiteral("942"));
    spin->selectAll();
    EXPECT_TRUE(menuAction(paste));
    EXPECT_TRUE(menuAction(cut));
    spin->settings().editorEnabled = false;
    spin->selectAll();
    EXPECT_FALSE(menuAction(paste));
    EXPECT_FALSE(menuAction(cut));
    drop();
    EXPECT_EQ(spin->text(), QStringLiteral("942"));
}

// AutoSelect off: the focus arriving by Tab leaves the caret where it was.
TEST_F(SpinFixture, AutoSelectOffKeepsTheCaretOnEntry)
{
    spin->setText(QStringLiteral("123"));
    spin->setCursorPosition(1);
    spin->AutoSelect = false;
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &tab);
    EXPECT_FALSE(spin->hasSelectedText());
    EXPECT_EQ(spin->cursorPosition(), 1);
    spin->AutoSelect = true;
    QApplication::sendEvent(spin, &tab);
    EXPECT_EQ(spin->selectedText(), QStringLiteral("123"));
}

// A derived edit hears the arrows through UpClick and DownClick.
TEST(EsgSpinDerived, ArrowClicksReachTheOverriddenSlots)
{
    struct Counting : TEsgSpinEdit {
        using TEsgSpinEdit::TEsgSpinEdit;
        void UpClick() override { ++ups; }
        void DownClick() override { ++downs; }
        int ups = 0, downs = 0;
    };
    test::FakeBeeper beeper;
    test::FakeClock clock;
    QWidget window;
    auto* spin = new Counting(&window, &beeper, &clock);
    window.show();
    QTest::mouseClick(spin->Button()->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->Button()->downButton(), Qt::LeftButton);
    QTest::mouseClick(spin->Button()->downButton(), Qt::LeftButton);
    EXPECT_EQ(spin->ups, 1);
    EXPECT_EQ(spin->downs, 2);
    EXPECT_EQ(spin->text(), QStringLiteral("0"));
}

// Side by side the arrows share the pair's width, the down arrow on the left; the pair stays
// inside the edit's right edge in either direction.
TEST_F(SpinFixture, DirectionLaysTheArrowsOutAgain)
{
    spin->resize(120, 26);
    TEsgSpinButton* pair = spin->Button();
    EXPECT_EQ(spin->Direction(), spVertical);
    EXPECT_EQ(pair->width(), 15);
    EXPECT_EQ(pair->upButton()->geometry(), QRect(0, 0, 15, pair->height() / 2));
    // Narrower bounds are widened to what the arrows need: 15 stacked, 20 side by side.
    pair->resize(9, pair->height());
    EXPECT_EQ(pair->width(), 15);
    spin->SetDirection(spHorizontal);
    EXPECT_EQ(pair->width(), 20);
    EXPECT_LE(pair->geometry().right(), spin->width() - 1);
    EXPECT_EQ(pair->downButton()->geometry(), QRect(0, 0, 10, pair->height()));
    EXPECT_EQ(pair->upButton()->geometry(), QRect(11, 0, 10, pair->height()));
    pair->resize(12, pair->height());
    EXPECT_EQ(pair->width(), 20);
    EXPECT_EQ(pair->upButton()->direction(), bdRight);
    EXPECT_EQ(pair->downButton()->direction(), bdLeft);
    QTest::mouseClick(pair->downButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 0);
    spin->SetValue(5);
    QTest::mouseClick(pair->upButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 6);
    spin->SetDirection(spVertical);
    EXPECT_EQ(pair->width(), 15);
    // One pixel clear of the frame's inner edges (the frame is two pixels wide).
    EXPECT_EQ(pair->geometry(), QRect(spin->width() - 15 - 3, 2, 15, spin->height() - 5));
}

// A framed edit lower than its font needs is raised; the frameless one the grid puts in a cell
// keeps the height it is given.
TEST_F(SpinFixture, TooLowAFramedEditIsRaised)
{
    const int minimum = spin->GetMinHeight();
    ASSERT_GT(minimum, 10);
    spin->resize(120, 8);
    EXPECT_EQ(spin->height(), minimum);
    EXPECT_EQ(spin->Button()->height(), minimum - 5);
    spin->setFrame(false);
    EXPECT_LT(spin->GetMinHeight(), minimum);
    spin->resize(120, 8);
    EXPECT_EQ(spin->height(), 8);
    // Without a frame the arrows take the height but the bottom row.
    EXPECT_EQ(spin->Button()->geometry(), QRect(120 - 15 - 1, 0, 15, 7));
}

// Pressing an arrow brings the focus to the edit; a pair that takes the focus itself steps
// with Space, Up and Down, Space clicking the arrow pressed or stepped last.
TEST_F(SpinFixture, ArrowPressFocusesTheEditAndAFocusedPairTakesKeys)
{
    auto* other = new QLineEdit(&window);
    other->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    spin->SetValue(5);
    QTest::mouseClick(spin->Button()->upButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_TRUE(spin->hasFocus());

    TEsgSpinButton* pair = spin->Button();
    QTest::keyClick(pair, Qt::Key_Space);
    EXPECT_EQ(spin->Value(), 7);
    QTest::keyClick(pair, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_EQ(pair->focusedButton(), pair->downButton());
    QTest::keyClick(pair, Qt::Key_Space);
    EXPECT_EQ(spin->Value(), 5);
    QTest::keyClick(pair, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_EQ(pair->focusedButton(), pair->upButton());
}

TEST(ExtDateTimePicker, CompanionMergesTheTime)
{
    TExtDateTimePicker picker;
    picker.setFixedLocale(LocaleFormats());
    picker.SetKind(dkDate);
    EXPECT_EQ(picker.timePicker(), nullptr);
    picker.SetKind(dkDateTime);
    ASSERT_NE(picker.timePicker(), nullptr);
    picker.SetDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 999)));
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)));
    picker.timePicker()->setTime(QTime(8, 5, 0));
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 5, 0)));
    picker.SetDate(QDate(2025, 1, 1));
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2025, 1, 1), QTime(8, 5, 0)));
    picker.SetKind(dkTime);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker.timePicker(), nullptr);
    // Every kind holds the whole value: switching keeps the time of day the picker showed.
    for (const TExtDateTimeKind kind : {dkDateTime, dkDate, dkDateTime, dkTime, dkDate}) {
        picker.SetKind(kind);
        EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2025, 1, 1), QTime(8, 5, 0))) << kind;
    }
}

// A left click on the picker's text or on any part of its companion is one click of the picker.
TEST(ExtDateTimePicker, CompanionClicksAreThePickersClicks)
{
    QWidget window;
    window.resize(400, 100);
    auto* picker = new TExtDateTimePicker(&window);
    picker->setGeometry(10, 10, 250, 24);
    window.show();
    int clicks = 0;
    picker->OnClick = [&clicks] { ++clicks; };
    TCustomDateTimePicker* companion = picker->timePicker();
    ASSERT_NE(companion, nullptr);
    QWidget* companionText = companion->findChild<QLineEdit*>();
    ASSERT_NE(companionText, nullptr);
    const std::pair<QWidget*, Qt::MouseButton> presses[] = {
        {picker->findChild<QLineEdit*>(), Qt::LeftButton},
        {companionText, Qt::LeftButton},
        {companion, Qt::LeftButton},
        {companionText, Qt::RightButton},
    };
    for (const auto& [target, button] : presses) {
        clicks = 0;
        QTest::mouseClick(target, button, {}, QPoint(3, 3));
        EXPECT_EQ(clicks, button == Qt::LeftButton ? 1 : 0) << target->metaObject()->className();
    }
}

// A picker of class P on a window (not yet shown), reading and writing the fixed formats.
template <class P>
P* pickerOnWindow(QWidget& window)
{
    window.resize(400, 100);
    auto* picker = new P(&window);
    picker->setFixedLocale(LocaleFormats());
    picker->setGeometry(10, 10, 250, 24);
    return picker;
}

// A derived picker hooks the companion's changes, the clicks and the value writes.
class HookingPicker : public TExtDateTimePicker {
public:
    using TExtDateTimePicker::TExtDateTimePicker;
    QStringList heard;

    void SetDateTime(const QDateTime& value) override
    {
        heard << QStringLiteral("set");
        TExtDateTimePicker::SetDateTime(value);
    }

protected:
    void DoChange() override
    {
        heard << QStringLiteral("change");
        TExtDateTimePicker::DoChange();
    }
    void DoClick() override { heard << QStringLiteral("click"); }
};

TEST(ExtDateTimePicker, DerivedPickerHearsChangesClicksAndValueWrites)
{
    QWidget window;
    auto* picker = pickerOnWindow<HookingPicker>(window);
    window.show();
    picker->OnTimeChange = [picker] { picker->heard << QStringLiteral("time"); };
    picker->OnClick = [picker] { picker->heard << QStringLiteral("OnClick"); };
    TCustomDateTimePicker* companion = picker->timePicker();
    ASSERT_NE(companion, nullptr);
    companion->setTime(QTime(7, 0, 0));
    EXPECT_EQ(picker->heard, (QStringList{QStringLiteral("change"), QStringLiteral("time")}));
    picker->heard.clear();
    QTest::mouseClick(companion->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(picker->heard, QStringList{QStringLiteral("click")});  // in place of OnClick
    picker->heard.clear();
    picker->SetDate(QDate(2025, 1, 1));
    ASSERT_FALSE(picker->heard.isEmpty());
    EXPECT_EQ(picker->heard.first(), QStringLiteral("set"));
    EXPECT_EQ(picker->DateTime(), QDateTime(QDate(2025, 1, 1), QTime(7, 0, 0)));
}

TEST(ExtDateTimePicker, LabelInThirteenPositionsAndCheckBox)
{
    QWidget host;
    auto* picker = new TExtDateTimePicker(&host);
    picker->setGeometry(100, 50, 200, 21);
    EXPECT_EQ(picker->PickerLabel(), nullptr);  // created by the first caption only
    picker->SetLabelCaption(QStringLiteral("When"));
    picker->SetLabelPosition(lpTopCenter);
    QLabel* label = picker->PickerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), 100 + (200 - label->width()) / 2);
    picker->SetLabelPosition(lpTopRight);  // not one of the picker's: the first
    EXPECT_EQ(picker->LabelPosition(), lpLeftTop);
    EXPECT_EQ(label->x(), 100 - QFontMetrics(label->font()).horizontalAdvance(label->text()) - 4);
    picker->SetShowCheckbox(true);
    picker->checkBox()->setChecked(false);
    EXPECT_FALSE(picker->timePicker()->isEnabled());
    picker->checkBox()->setChecked(true);
    EXPECT_TRUE(picker->timePicker()->isEnabled());
}

TEST(ExtDateTimePicker, AutoTabMovesOnAfterTheDigit)
{
    QWidget host;
    auto* picker = new TExtDateTimePicker(&host);
    picker->setFixedLocale(LocaleFormats());
    picker->SetKind(dkDate);
    picker->SetKind(dkDateTime);
    picker->SetAutoTab(true);
    picker->SetDateTime(QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    host.show();
    host.activateWindow();
    QCoreApplication::processEvents();
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker, Qt::Key_2);
    QTest::keyClick(picker, Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->date().day(), 25);
    EXPECT_EQ(picker->currentSectionIndex(), 1);  // moved once, not twice
    // The year completes the date: the companion takes over once the queued check runs.
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker, QStringLiteral("2025"));
    EXPECT_FALSE(picker->timePicker()->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->date().year(), 2025);
    EXPECT_TRUE(picker->timePicker()->hasFocus());
}

// The companion sits in the picker's right part, left of the drop button of the look in use.
TEST(ExtDateTimePicker, CompanionBoundsFollowTheLook)
{
    struct Row {
        bool themed, metro;
        int gap, top, height;
    };
    for (const Row& r :
         {Row{true, false, 34, 1, 22}, Row{true, true, 21, 1, 22}, Row{false, false, 21, 2, 20}}) {
        QWidget host;
        auto& picker = *new TExtDateTimePicker(&host);
        picker.setFixedLocale(LocaleFormats());
        picker.traits.themed = r.themed;
        picker.SetMetroStyle(r.metro);
        picker.resize(300, 24);
        host.show();  // a hidden widget hears of its size only when shown
        TCustomDateTimePicker* tp = picker.timePicker();
        const int a = QFontMetrics(picker.font()).horizontalAdvance(tp->text()) + 31;
        EXPECT_EQ(tp->geometry(), QRect(300 - a - r.gap, r.top, a, r.height))
            << r.themed << r.metro;
    }
}

// A format the caller set decides the last part: here the day hands on to the companion.
TEST(ExtDateTimePicker, AutoTabFollowsTheFormatShown)
{
    QWidget host;
    auto* picker = new TExtDateTimePicker(&host);
    picker->setFixedLocale(LocaleFormats());
    picker->SetAutoTab(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->SetDateTime(QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    host.show();
    host.activateWindow();
    QCoreApplication::processEvents();
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(picker, QStringLiteral("25"));
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->date(), QDate(2024, 1, 25));
    EXPECT_TRUE(picker->timePicker()->hasFocus());
}

TEST(ExtDateTimePicker, FramePixels)
{
    QWidget host;
    auto* picker = new TEsgDateTimePicker(&host);
    picker->resize(150, 22);
    picker->SetMetroStyle(true);
    picker->SetBorderColor(clRed);
    host.show();
    auto edge = [&] { return picker->grab().toImage().pixel(0, 11) & 0xFFFFFF; };
    EXPECT_EQ(edge(), 0xFF0000u);
    picker->setEnabled(false);
    EXPECT_EQ(QColor(edge()), toQColor(TEsgDateTimePicker::kDisabledFrame));
}

// A picker without the raised border sits flat on its parent: its edge and the line inside it
// along the left and top take the parent's colour (without themes a whole second ring does);
// without a parent its edge takes the frame colour. The bordered picker keeps the style's
// border, and the metro look keeps its frame, with the style's button wiped out beside its own.
TEST(ExtDateTimePicker, FlatPickerOutline)
{
    const QRgb green = 0x008000;
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(green));
    host.setPalette(pal);
    host.resize(300, 100);
    auto* flat = new TCustomDateTimePicker(&host);
    flat->resize(150, 22);
    auto* bordered = new TExtDateTimePicker(&host);
    bordered->resize(250, 24);
    host.show();
    const auto at = [](QWidget* w, int x, int y) {
        return w->grab().toImage().pixel(x, y) & 0xFFFFFF;
    };
    struct Spot {
        int x, y;
        bool themedOnly;  // the parent's colour here only with themes off
    };
    for (const bool themed : {true, false}) {
        flat->traits.themed = themed;
        for (const Spot& s :
             {Spot{0, 11, false}, Spot{75, 0, false}, Spot{149, 11, false}, Spot{75, 21, false},
              Spot{1, 11, false}, Spot{75, 1, false}, Spot{148, 11, true}, Spot{75, 20, true}}) {
            if (!s.themedOnly || !themed)
                EXPECT_EQ(at(flat, s.x, s.y), green) << themed << " " << s.x << "," << s.y;
            else
                EXPECT_NE(at(flat, s.x, s.y), green) << s.x << "," << s.y;
        }
    }
    EXPECT_NE(at(bordered, 0, 12), green);

    TCustomDateTimePicker alone;
    alone.resize(150, 22);
    alone.traits.themed = false;
    EXPECT_EQ(at(&alone, 0, 11), 0u);  // the frame colour: black from construction
    alone.traits.themed = true;
    EXPECT_EQ(QColor(at(&alone, 0, 11)), toQColor(TEsgDateTimePicker::kDisabledFrame));

    flat->traits.themed = true;
    flat->SetMetroStyle(true);
    flat->ButtonColor = clRed;
    // A picker of this class is embedded: it keeps its flat edge and paints no metro look,
    // until a picker that paints the look (the picker with the companion, the grid's editor)
    // says it is not.
    EXPECT_EQ(at(flat, 0, 11), green);
    flat->embedded = false;
    EXPECT_EQ(at(flat, 0, 11), 0u);  // the metro frame in the border colour
    const int wipeFrom = 150 - flat->buttonWidth() - 4;
    EXPECT_EQ(QColor(at(flat, wipeFrom + 1, 11)), flat->palette().color(QPalette::Base));
}

// The picker with the companion keeps the black frame colour of the flat picker it builds on:
// its metro frame and, with the raised border off and no themes, its outline are black.
TEST(ExtDateTimePicker, FrameColourStartsBlack)
{
    QWidget host;
    host.resize(300, 100);
    auto* picker = new TExtDateTimePicker(&host);
    picker->resize(250, 24);
    host.show();
    EXPECT_EQ(picker->BorderColor(), clBlack);
    const auto edge = [picker] { return picker->grab().toImage().pixel(0, 12) & 0xFFFFFF; };
    picker->SetMetroStyle(true);
    EXPECT_EQ(edge(), 0u);
    picker->SetMetroStyle(false);
    picker->SetCtl3D(false);
    picker->traits.themed = false;
    EXPECT_EQ(edge(), 0u);
}

// In the metro look the drop button takes the button colours, the hot one under the pointer;
// a picker of the time alone has no calendar and shows no button.
TEST(ExtDateTimePicker, MetroDropButtonFollowsThePointerAndTheKind)
{
    QWidget host;
    auto* picker = new TEsgDateTimePicker(&host);
    picker->resize(150, 22);
    picker->SetMetroStyle(true);
    picker->ButtonColor = clRed;
    picker->ButtonColorHot = clLime;
    picker->ButtonColorDown = clBlue;
    host.show();
    const QPointF onButton(picker->width() - picker->buttonWidth() / 2.0 + 2, 16);
    auto face = [&] { return picker->grab().toImage().pixelColor(onButton.toPoint()); };
    EXPECT_EQ(face(), QColor(Qt::red));
    auto moveTo = [&](const QPointF& at) {
        QMouseEvent move(QEvent::MouseMove, at, picker->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(picker, &move);
    };
    moveTo(onButton);
    EXPECT_TRUE(picker->isButtonHover());
    EXPECT_EQ(face(), QColor(Qt::green));
    moveTo(QPointF(10, 11));
    EXPECT_EQ(face(), QColor(Qt::red));
    // A press on the button opens the calendar, which takes the pointer: the button shows
    // pressed while the button is held, hot once it is released.
    picker->ButtonTextColorDown = clYellow;
    QTest::mouseMove(picker, onButton.toPoint());
    moveTo(onButton);
    QTest::mousePress(picker, Qt::LeftButton, {}, onButton.toPoint());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(face(), QColor(Qt::blue));
    const QPoint arrow(picker->width() - picker->buttonWidth() + 1 + 8, 9);
    EXPECT_EQ(picker->grab().toImage().pixelColor(arrow), QColor(Qt::yellow));
    QTest::mouseRelease(QApplication::activePopupWidget(), Qt::LeftButton, {},
                        QApplication::activePopupWidget()->mapFromGlobal(
                            picker->mapToGlobal(onButton.toPoint())));
    EXPECT_EQ(face(), QColor(Qt::green));
    QApplication::activePopupWidget()->close();
    moveTo(QPointF(10, 11));
    EXPECT_EQ(face(), QColor(Qt::red));
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    const QColor timeFace = face();
    EXPECT_NE(timeFace, QColor(Qt::red));
    EXPECT_NE(timeFace, QColor(Qt::green));
}

// The flat outline of a picker without the raised border, with a border colour: a borderless
// picker blends its edge into the parent; one with a border, or without a parent, takes the
// themed edge colour or its border colour. The line inside along the left and top takes the
// parent's colour. The raised border, or no border colour, leaves the style's frame alone.
struct OutlineCase {
    const char* name;
    bool ctl3D;
    TColor border;
    TEsgDateTimePicker::TBorderStyle style;
    bool onParent;
    bool themed;
    QRgb edge;   // expected at the left edge; 0x1 for "the style's own"
    QRgb inner;  // expected one pixel in; 0x1 for "the style's own"
};

class FlatOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(FlatOutline, EdgeColours)
{
    const OutlineCase& c = GetParam();
    constexpr QRgb green = 0x008000, styles = 0x1;
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(green));
    host.setPalette(pal);
    host.resize(200, 60);
    TEsgDateTimePicker plain(&host);
    plain.resize(150, 22);
    TEsgDateTimePicker picker(c.onParent ? &host : nullptr);
    picker.resize(150, 22);
    picker.traits.themed = c.themed;
    picker.SetCtl3D(c.ctl3D);
    picker.SetBorderColor(c.border);
    picker.SetBorderStyle(c.style);
    if (c.onParent) {
        plain.traits.themed = c.themed;
        host.show();
    }
    const QImage own = plain.grab().toImage(), shot = picker.grab().toImage();
    const auto expectAt = [&](int x, int y, QRgb want) {
        const QRgb got = shot.pixel(x, y) & 0xFFFFFF;
        if (want == styles)
            EXPECT_EQ(got, own.pixel(x, y) & 0xFFFFFF) << x << "," << y;
        else
            EXPECT_EQ(got, want) << x << "," << y;
    };
    expectAt(0, 11, c.edge);
    expectAt(149, 11, c.edge);
    expectAt(1, 11, c.inner);
    expectAt(75, 1, c.inner);
}

INSTANTIATE_TEST_SUITE_P(
    Picker, FlatOutline,
    ::testing::Values(OutlineCase{"RaisedBorder", true, clRed, TEsgDateTimePicker::bsNone, true,
                                  true, 0x1, 0x1},
                      OutlineCase{"NoBorderColour", false, clNone, TEsgDateTimePicker::bsNone, true,
                                  true, 0x1, 0x1},
                      OutlineCase{"Borderless", false, clRed, TEsgDateTimePicker::bsNone, true,
                                  true, 0x008000, 0x008000},
                      OutlineCase{"BorderThemed", false, clRed, TEsgDateTimePicker::bsSingle, true,
                                  true, 0x7F9DB9, 0x008000},
                      OutlineCase{"BorderClassic", false, clRed, TEsgDateTimePicker::bsSingle, true,
                                  false, 0xFF0000, 0x008000},
                      OutlineCase{"NoParentClassic", false, clRed, TEsgDateTimePicker::bsNone,
                                  false, false, 0xFF0000, 0x1}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

// In the classic look the metro picker frames its button area: in the button face while the
// pointer is elsewhere, raised while it is over the picker or the picker has the focus, the
// face drawn inside showing through. Themed, the button face stays whole. A disabled classic
// picker without a border colour rings itself in its parent's colour, the inner ring stopping
// short of the button, and then in the field's colour.
TEST(ExtDateTimePicker, ClassicMetroButtonAreaAndDisabledRings)
{
    constexpr QRgb green = 0x008000;
    QWidget host;
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(green));
    host.setPalette(pal);
    host.resize(200, 60);
    auto* picker = new TEsgDateTimePicker(&host);
    picker->resize(150, 22);
    picker->traits.themed = false;
    picker->SetMetroStyle(true);
    picker->SetBorderColor(clRed);
    picker->ButtonColor = clBlue;
    host.show();
    const int w = picker->width(), bw = picker->buttonWidth();
    const QPoint ring(w - bw + 2, 11);
    const auto at = [&](QPoint pt) { return picker->grab().toImage().pixelColor(pt); };
    const QColor face = picker->palette().color(QPalette::Button);
    EXPECT_EQ(at(ring), face);
    EXPECT_EQ(at(QPoint(w - bw + 1 + 8, 9)), QColor(Qt::black));  // the arrow is left alone

    const QPointF inside(10, 11);
    QEnterEvent enter(inside, picker->mapTo(&host, inside), picker->mapToGlobal(inside));
    QCoreApplication::sendEvent(picker, &enter);
    EXPECT_TRUE(picker->isMouseInControl());
    EXPECT_EQ(at(ring), QColor(Qt::blue));
    EXPECT_EQ(at(QPoint(w - bw, 11)), picker->palette().color(QPalette::Light));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(picker, &leave);
    EXPECT_FALSE(picker->isMouseInControl());
    EXPECT_EQ(at(ring), face);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(picker, &focusIn);
    EXPECT_EQ(at(ring), QColor(Qt::blue));
    // Flat while the calendar is open.
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(w - 8, 11));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(at(QPoint(w - bw, 11)).rgb(), picker->palette().color(QPalette::Dark).rgb());
    QTest::mouseRelease(QApplication::activePopupWidget(), Qt::LeftButton);
    QApplication::activePopupWidget()->close();
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(picker, &focusOut);
    EXPECT_EQ(at(ring), face);

    picker->traits.themed = true;
    EXPECT_EQ(at(ring), QColor(Qt::blue));
    // The style's wider button is wiped out left of the metro one, in the field's colour.
    EXPECT_EQ(at(QPoint(w - bw - 3, 11)), picker->palette().color(QPalette::Base));

    // Disabled: the pointer entering marks nothing.
    picker->traits.themed = false;
    picker->SetBorderColor(clNone);
    picker->setEnabled(false);
    QCoreApplication::sendEvent(picker, &enter);
    EXPECT_FALSE(picker->isMouseInControl());
    const QColor base = picker->palette().color(QPalette::Base);
    EXPECT_EQ(at(QPoint(0, 11)), QColor(green));
    EXPECT_EQ(at(QPoint(1, 11)), QColor(green));
    EXPECT_EQ(at(QPoint(2, 11)), base);
    EXPECT_EQ(at(QPoint(w - 2 - bw, 11)), QColor(green));
    EXPECT_EQ(at(QPoint(75, 1)), QColor(green));
    EXPECT_EQ(at(QPoint(75, 2)), base);
}

// The label follows the picker's state: created by the first caption only, enabled with the
// picker unless it is always enabled, bold while the picker has the focus; the companion takes
// the time and its changes are reported.
TEST(ExtDateTimePicker, LabelAndCompanionFollowThePicker)
{
    QWidget host;
    auto* picker = new TExtDateTimePicker(&host);
    picker->setFixedLocale(LocaleFormats());
    picker->setGeometry(100, 50, 200, 21);
    picker->SetLabelMargin(7);
    picker->SetLabelPosition(lpRightTop);
    picker->SetLabelAlwaysEnabled(true);
    EXPECT_EQ(picker->PickerLabel(), nullptr);  // settings before the caption only store
    picker->SetLabelCaption(QStringLiteral("When"));
    QLabel* label = picker->PickerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPoint(100 + 200 + 7, 50));
    EXPECT_EQ(picker->LabelMargin(), 7);
    picker->setEnabled(false);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_FALSE(picker->timePicker()->isEnabled());
    picker->SetLabelAlwaysEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    picker->setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(picker->timePicker()->isEnabled());

    picker->FocusLabel = true;
    host.show();
    host.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->isVisible());
    picker->move(10, 20);
    EXPECT_EQ(label->pos(), QPoint(10 + 200 + 7, 20));
    picker->clearFocus();
    picker->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->font().bold());
    picker->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(label->font().bold());
    picker->hide();
    EXPECT_FALSE(label->isVisible());

    int timeChanges = 0;
    picker->OnTimeChange = [&] { ++timeChanges; };
    picker->SetTime(QTime(9, 30, 15));
    EXPECT_EQ(picker->Time(), QTime(9, 30, 15));
    EXPECT_EQ(picker->timePicker()->time(), QTime(9, 30, 15));
    EXPECT_GE(timeChanges, 1);
    picker->SetKind(dkTime);
    picker->SetTimeFormat(QStringLiteral("hh:nn"));
    EXPECT_EQ(picker->TimeFormat(), QStringLiteral("hh:nn"));
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("hh:mm"));
    EXPECT_EQ(picker->Time(), QTime(9, 30, 15));
    EXPECT_STREQ(TExtDateTimePicker::Version, "1.2.0.0");
}

// The label and the check box live on the picker's parent: a picker moved to another parent
// takes them along, even while hidden, so that they outlive the parent it left; they go with
// the picker.
TEST(ExtDateTimePicker, LabelAndCheckBoxFollowANewParentAndGoWithThePicker)
{
    QWidget target;
    target.resize(400, 100);
    target.show();
    auto* first = new QWidget;
    first->show();
    auto* picker = new TExtDateTimePicker(first);
    picker->setGeometry(100, 50, 200, 21);
    picker->SetLabelCaption(QStringLiteral("When"));
    picker->SetShowCheckbox(true);
    picker->hide();
    picker->setParent(&target);
    EXPECT_EQ(picker->PickerLabel()->parentWidget(), &target);
    EXPECT_EQ(picker->checkBox()->parentWidget(), &target);
    delete first;
    ASSERT_NE(picker->PickerLabel(), nullptr);
    ASSERT_NE(picker->checkBox(), nullptr);
    picker->show();
    EXPECT_EQ(picker->LabelCaption(), QStringLiteral("When"));
    EXPECT_TRUE(picker->PickerLabel()->isVisible());
    EXPECT_TRUE(picker->checkBox()->isVisible());
    const QPointer<QLabel> label = picker->PickerLabel();
    const QPointer<QCheckBox> check = picker->checkBox();
    delete picker;
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(check.isNull());
}

// A derived editor that changes the characters typed into the companion: 7 becomes 9, 5 is
// dropped.
class CharFilteringPicker : public TExtDateTimePicker {
public:
    using TExtDateTimePicker::TExtDateTimePicker;

protected:
    void DoTimePickerKeyPress(QChar& key) override
    {
        if (key == u'7')
            key = u'9';
        else if (key == u'5')
            key = QChar();
    }
};

// The keys typed into the companion are the picker's keys too: heard once each, before the
// companion edits with them, and a key or character dropped there never reaches the time.
TEST(ExtDateTimePicker, CompanionKeysReachThePickersKeyHandling)
{
    QWidget window;
    auto* picker = pickerOnWindow<CharFilteringPicker>(window);
    picker->SetDateTime(QDateTime(QDate(2024, 1, 10), QTime(10, 20, 30)));
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    TCustomDateTimePicker* companion = picker->timePicker();
    companion->setFocus();
    companion->setSelectedSection(QDateTimeEdit::HourSection);
    QList<int> heard;
    picker->OnKeyDown = [&heard](int& key, Qt::KeyboardModifiers) {
        heard << key;
        if (key == Qt::Key_Up)
            key = 0;
    };
    // Through the window, as the keyboard delivers them: to the widget with the focus.
    auto type = [&window](Qt::Key key) { QTest::keyClick(window.windowHandle(), key); };
    type(Qt::Key_Up);
    EXPECT_EQ(companion->time(), QTime(10, 20, 30));  // dropped by the handler
    type(Qt::Key_Down);
    EXPECT_EQ(companion->time(), QTime(9, 20, 30));
    type(Qt::Key_Return);  // left by the companion, it goes on to the picker: heard once
    EXPECT_EQ(heard, (QList<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}));

    companion->setSelectedSection(QDateTimeEdit::HourSection);
    type(Qt::Key_1);
    type(Qt::Key_7);
    EXPECT_EQ(companion->time(), QTime(19, 20, 30));
    companion->setSelectedSection(QDateTimeEdit::MinuteSection);
    type(Qt::Key_5);
    EXPECT_EQ(companion->time(), QTime(19, 20, 30));
    EXPECT_EQ(picker->date(), QDate(2024, 1, 10));  // the picker's own field took none of them

    // The picker's own keys go through the same handler.
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    heard.clear();
    type(Qt::Key_Up);
    EXPECT_EQ(heard, QList<int>{Qt::Key_Up});
    EXPECT_EQ(picker->date(), QDate(2024, 1, 10));
}

// The label shows LabelFont until Loaded; a picker that takes its font from its parent then
// shows its label in that font, and the parent's later font reaches the label as well; a label
// font written then is not taken. A picker with a font of its own keeps the label in LabelFont.
TEST(ExtDateTimePicker, LabelFontFollowsThePickerAfterLoaded)
{
    QFont labelFont = QApplication::font();
    labelFont.setPointSize(15);
    for (const bool ownFont : {false, true}) {
        QWidget window;
        window.resize(400, 100);
        auto* picker = new TExtDateTimePicker(&window);
        picker->setGeometry(150, 10, 200, 24);
        if (ownFont) {
            QFont f = QApplication::font();
            f.setPointSize(11);
            picker->setFont(f);
        }
        picker->SetLabelCaption(QStringLiteral("Caption"));
        picker->SetLabelFont(labelFont);
        window.show();
        QLabel* label = picker->PickerLabel();
        EXPECT_EQ(label->font().pointSize(), 15) << ownFont;
        // Before Loaded a font the parent passes on leaves the label in LabelFont.
        QFont passed = window.font();
        passed.setPointSize(13);
        window.setFont(passed);
        EXPECT_EQ(label->font().pointSize(), 15) << ownFont;
        window.setFont(QFont());
        picker->Loaded();
        EXPECT_EQ(picker->ParentFont(), !ownFont);
        EXPECT_EQ(label->font().pointSize(), ownFont ? 15 : QApplication::font().pointSize())
            << ownFont;
        QFont big = window.font();
        big.setPointSize(22);
        window.setFont(big);
        EXPECT_EQ(label->font().pointSize(), ownFont ? 15 : 22) << ownFont;
        // Placed by the font it shows: left of the picker, its right edge at the margin.
        const int tw = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_EQ(label->x(), 150 - tw - 4) << ownFont;
        // A label font written now is not taken while the label shows the parent's font.
        QFont small = labelFont;
        small.setPointSize(9);
        picker->SetLabelFont(small);
        EXPECT_EQ(picker->LabelFont().pointSize(), ownFont ? 9 : 15) << ownFont;
        EXPECT_EQ(label->font().pointSize(), ownFont ? 9 : 22) << ownFont;
    }
}

}  // namespace
}  // namespace zfw
