// The combo box's own painting, probed in its image as a user would see it: the borders of the
// flat face (default, hot and focused with FocusBorder, a focus border colour, a disabled box
// without DisabledBorder), the focus colour, the underline, the drop arrow under the pointer,
// and the caption label's focus and enabled looks. Control rows show the style's face where no
// setting asks for the box's own painting.
//
// Box: 150 x 24 in a window whose background is light grey; its own colour is white.

#include "grid/edit/EsgCombo.h"
#include "grid/paint/ExtStyleIF.h"

#include "support/CaseName.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kW = 150;
constexpr int kH = 24;
const QColor kParent(0xD0, 0xD0, 0xD0);

enum class State {
    Plain,
    Focused,
    Hot,
    ButtonHover,
    Disabled,
    DisabledThenEnabled,
    FocusedThenLeft
};

struct LookCase {
    const char* name;
    std::function<void(TEsgComboBox&)> setUp;
    State state;
    QPoint probe;  // in the box; negative coordinates count from the right or bottom
    // The colour expected there; an invalid colour: anything but `notExpected`.
    std::function<QColor(const TEsgComboBox&)> expected;
    std::function<QColor(const TEsgComboBox&)> notExpected = nullptr;
};

class LookBox {
public:
    LookBox()
    {
        window = std::make_unique<QWidget>();
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, kParent);
        window->setPalette(pal);
        window->resize(300, 100);
        box = new TEsgComboBox(window.get());
        box->setGeometry(100, 40, kW, kH);
        box->setItems({"Auto", "9600"});
        box->SetColor(clWhite);
    }
    void enter(State s)
    {
        switch (s) {
        case State::Plain: break;
        case State::Focused: focus(true); break;
        case State::FocusedThenLeft:
            focus(true);
            focus(false);
            break;
        case State::Hot: {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(box, &e);
            break;
        }
        case State::ButtonHover: {
            QEnterEvent e(QPointF(kW - 5, 5), QPointF(kW - 5, 5), QPointF(kW - 5, 5));
            QApplication::sendEvent(box, &e);
            QMouseEvent m(QEvent::MouseMove, QPointF(kW - 5, 12), QPointF(kW - 5, 12), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(box, &m);
            break;
        }
        case State::Disabled: box->setEnabled(false); break;
        case State::DisabledThenEnabled:
            box->setEnabled(false);
            box->setEnabled(true);
            break;
        }
    }
    void focus(bool in)
    {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &e);
    }
    QColor at(QPoint p) const
    {
        const QImage img = box->grab().toImage();
        const int x = p.x() < 0 ? img.width() + p.x() : p.x();
        const int y = p.y() < 0 ? img.height() + p.y() : p.y();
        // Compared at the image's 8 bits per channel.
        return QColor(img.pixelColor(x, y).rgb());
    }

    std::unique_ptr<QWidget> window;
    TEsgComboBox* box = nullptr;
};

QColor colour(TColor c) { return QColor(toQColor(c, QPalette()).rgb()); }

const QPoint kLeftEdge(0, kH / 2);
const QPoint kRightEdge(-1, kH / 2);

constexpr int kButtonWidth = 20;
// On the top row of the ring around the drop button, inside the button's own fill.
const QPoint kAroundTheButton(kW - kButtonWidth + 5, 3);

void setUpRedButton(TEsgComboBox& b)
{
    b.SetFlat(true);
    b.setButtonWidth(kButtonWidth);
    b.ButtonColor = clRed;
}

const LookCase kLooks[] = {
    {"FocusBorderColorFramesTheFocusedBox", [](TEsgComboBox& b) { b.FocusBorderColor = clRed; },
     State::Focused, kLeftEdge, [](const TEsgComboBox&) { return colour(clRed); }},
    {"FocusBorderColorDrawsNothingUnfocused", [](TEsgComboBox& b) { b.FocusBorderColor = clRed; },
     State::Plain, kLeftEdge, nullptr, [](const TEsgComboBox&) { return colour(clRed); }},
    {"BorderColorGivesWayToTheFocusBorderColor",
     [](TEsgComboBox& b) {
         b.SetBorderColor(clBlue);
         b.FocusBorderColor = clRed;
     },
     State::Focused, kLeftEdge, [](const TEsgComboBox&) { return colour(clRed); }},
    {"BorderColorUnfocused",
     [](TEsgComboBox& b) {
         b.SetBorderColor(clBlue);
         b.FocusBorderColor = clRed;
     },
     State::Plain, kLeftEdge, [](const TEsgComboBox&) { return colour(clBlue); }},
    {"DisabledWithoutDisabledBorderHasTheDisabledFrame",
     [](TEsgComboBox& b) { b.DisabledBorder = false; }, State::Disabled, kLeftEdge,
     [](const TEsgComboBox&) { return colour(TColor(0xB99D7F)); }},
    {"ControlDisabledWithDisabledBorderIsTheStyles", [](TEsgComboBox&) {}, State::Disabled,
     kLeftEdge, nullptr, [](const TEsgComboBox&) { return colour(TColor(0xB99D7F)); }},
    {"FlatDefaultBorderIsTheParentsColour", [](TEsgComboBox& b) { b.SetFlat(true); }, State::Plain,
     kLeftEdge, [](const TEsgComboBox&) { return kParent; }},
    {"FlatTakesTheParentsColourInside", [](TEsgComboBox& b) { b.SetFlat(true); }, State::Plain,
     QPoint(2, kH / 2), [](const TEsgComboBox&) { return kParent; }},
    {"FlatWithoutParentColourKeepsItsOwn",
     [](TEsgComboBox& b) {
         b.SetFlatParentColor(false);
         b.SetFlat(true);
     },
     State::Plain, QPoint(2, kH / 2), [](const TEsgComboBox&) { return QColor(Qt::white); }},
    // Disabled, a flat box shows its parent's colour whatever FlatParentColor says; enabled
    // again it has its own colour and setting back.
    {"FlatWithoutParentColourDisabledTakesTheParents",
     [](TEsgComboBox& b) {
         b.SetFlatParentColor(false);
         b.SetFlat(true);
     },
     State::Disabled, QPoint(2, kH / 2), [](const TEsgComboBox&) { return kParent; }},
    {"FlatWithoutParentColourEnabledAgainHasItsOwn",
     [](TEsgComboBox& b) {
         b.SetFlatParentColor(false);
         b.SetFlat(true);
     },
     State::DisabledThenEnabled, QPoint(2, kH / 2),
     [](const TEsgComboBox& b) {
         EXPECT_FALSE(b.FlatParentColor());
         return QColor(Qt::white);
     }},
    // A box painting its own button has its own border whenever it is disabled, flat or not.
    {"DisabledWithAButtonColourHasTheDefaultBorder",
     [](TEsgComboBox& b) { b.ButtonColor = clSilver; }, State::Disabled, kLeftEdge,
     [](const TEsgComboBox&) { return kParent; }},
    {"NotFlatDisabledKeepsItsOwn", [](TEsgComboBox& b) { b.SetFlatParentColor(false); },
     State::Disabled, QPoint(2, kH / 2), nullptr, [](const TEsgComboBox&) { return kParent; }},
    {"FlatHotWithFocusBorderHasASunkenEdge",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.FocusBorder = true;
     },
     State::Hot, kLeftEdge,
     [](const TEsgComboBox& b) { return QColor(toQColor(clBtnShadow, b.palette()).rgb()); }},
    {"FlatHotWithFocusBorderLightBottomRight",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.FocusBorder = true;
     },
     State::Hot, kRightEdge,
     [](const TEsgComboBox& b) { return QColor(toQColor(clBtnHighlight, b.palette()).rgb()); }},
    {"FlatFocusedWithFocusBorderHasASunkenEdge",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.FocusBorder = true;
     },
     State::Focused, kLeftEdge,
     [](const TEsgComboBox& b) { return QColor(toQColor(clBtnShadow, b.palette()).rgb()); }},
    {"FlatHotWithoutFocusBorderStaysFlat", [](TEsgComboBox& b) { b.SetFlat(true); }, State::Hot,
     kLeftEdge, [](const TEsgComboBox&) { return kParent; }},
    {"FlatLineColorUnderlinesTheBox",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.SetFlatLineColor(clRed);
     },
     State::Plain, QPoint(10, -1), [](const TEsgComboBox&) { return colour(clRed); }},
    {"FocusColorWhileFocused", [](TEsgComboBox& b) { b.FocusColor = clYellow; }, State::Focused,
     QPoint(10, kH / 2 - 6), [](const TEsgComboBox&) { return colour(clYellow); }},
    {"FocusColorGoneAfterTheFocus", [](TEsgComboBox& b) { b.FocusColor = clYellow; },
     State::FocusedThenLeft, QPoint(10, kH / 2 - 6),
     [](const TEsgComboBox&) { return QColor(Qt::white); }},
    {"ButtonTextColorHotUnderThePointer",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.ButtonColor = clSilver;
         b.ButtonTextColor = clBlack;
         b.ButtonTextColorHot = clRed;
     },
     State::ButtonHover, QPoint(-1, -1), nullptr},
    {"ControlButtonTextColorAwayFromTheButton",
     [](TEsgComboBox& b) {
         b.SetFlat(true);
         b.ButtonColor = clSilver;
         b.ButtonTextColor = clBlack;
         b.ButtonTextColorHot = clRed;
     },
     State::Hot, QPoint(-1, -1), nullptr},
    // A box at rest frames its coloured drop button in the button face; hot, or where the
    // owner says the desktop's button fills its place, the button's own colour shows there.
    {"ButtonFaceAroundTheButtonAtRest", setUpRedButton, State::Plain, kAroundTheButton,
     [](const TEsgComboBox& b) { return QColor(toQColor(clBtnFace, b.palette()).rgb()); }},
    {"NoButtonFaceAroundTheButtonWhenHot", setUpRedButton, State::Hot, kAroundTheButton,
     [](const TEsgComboBox&) { return colour(clRed); }},
    {"NoButtonFaceAroundTheButtonWithIsWinXP",
     [](TEsgComboBox& b) {
         setUpRedButton(b);
         b.IsWinXP = true;
     },
     State::Plain, kAroundTheButton, [](const TEsgComboBox&) { return colour(clRed); }},
};

class ComboLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ComboLook, PixelShowsTheSetting)
{
    const LookCase& c = GetParam();
    LookBox t;
    c.setUp(*t.box);
    t.window->show();
    t.enter(c.state);
    QPoint probe = c.probe;
    if (probe == QPoint(-1, -1)) {
        // Inside the arrow, which stands at a fixed place from the button's corner.
        probe = t.box->flatButtonRect().topLeft() + QPoint(7, 8);
        const bool hover = c.state == State::ButtonHover;
        EXPECT_EQ(t.box->isButtonHover(), hover);
        EXPECT_EQ(t.at(probe), colour(hover ? clRed : clBlack));
        return;
    }
    if (c.expected) {
        EXPECT_EQ(t.at(probe), c.expected(*t.box));
    }
    if (c.notExpected) {
        EXPECT_NE(t.at(probe), c.notExpected(*t.box));
    }
}

INSTANTIATE_TEST_SUITE_P(Combo, ComboLook, ::testing::ValuesIn(kLooks), CaseName());

// A colour set while the focus colour shows keeps the focus colour until the exit, and is the
// one the exit returns to.
TEST(ComboLookChange, ColourSetWhileFocusedShowsAfterTheExit)
{
    LookBox t;
    t.box->FocusColor = clYellow;
    t.window->show();
    const QPoint inside(10, kH / 2 - 6);
    t.focus(true);
    t.box->SetColor(clLime);
    EXPECT_EQ(t.at(inside), colour(clYellow));
    t.focus(false);
    EXPECT_EQ(t.at(inside), colour(clLime));
    EXPECT_EQ(t.box->Color(), TColor(clLime));
}

// A flat box takes its parent's colour as it becomes flat, but a colour given to it afterwards
// shows; disabled it blends into the parent whatever it shows, and once enabled it shows that
// colour again (or one given while it was disabled).
TEST(ComboLookChange, ColourGivenToAFlatBoxShowsAndADisabledOneBlendsIn)
{
    LookBox t;
    t.box->SetFlat(true);
    t.window->show();
    const QPoint inside(10, kH / 2 - 6);
    EXPECT_EQ(t.at(inside), kParent);
    t.box->SetColor(clAqua);
    EXPECT_EQ(t.at(inside), colour(clAqua));
    t.box->setEnabled(false);
    EXPECT_EQ(t.box->palette().color(QPalette::Base), kParent);
    t.box->setEnabled(true);
    EXPECT_EQ(t.at(inside), colour(clAqua));
    t.box->setEnabled(false);
    t.box->SetColor(clFuchsia);
    EXPECT_EQ(t.box->palette().color(QPalette::Base), kParent);
    t.box->setEnabled(true);
    EXPECT_EQ(t.at(inside), colour(clFuchsia));
}

// The drop button looks pressed while a mouse button is held over it, not for as long as the
// list is open: the list stays open after the release.
TEST(ComboLookChange, ButtonColorDownWhileAMouseButtonIsHeldOverTheButton)
{
    LookBox t;
    t.box->SetFlat(true);
    t.box->setButtonWidth(kButtonWidth);
    t.box->ButtonColor = clRed;
    t.box->ButtonColorHot = clLime;
    t.box->ButtonColorDown = clBlue;
    t.window->show();
    const QPoint face(kW - 5, 5);
    t.enter(State::ButtonHover);
    EXPECT_EQ(t.at(face), colour(clLime));
    // Held (pressed elsewhere in the window, so that no list opens) over the button.
    QTest::mousePress(t.window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(t.at(face), colour(clBlue));
    QTest::mouseRelease(t.window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    t.enter(State::ButtonHover);
    EXPECT_EQ(t.at(face), colour(clLime));
    t.box->setDroppedDown(true);
    EXPECT_NE(t.at(face), colour(clBlue)) << "an open list with no button held";
    t.box->setDroppedDown(false);
}

// The coloured drop button stands where the box's button is, not in a wider strip: its fill
// runs from width - ButtonWidth + 2 to three pixels before the right edge and two pixels in
// from the top and bottom, the rest of the strip shows the box's colour, and the arrow sits at
// a fixed place from the button's corner.
TEST(ComboLookChange, ColouredDropButtonFillsTheStatedStrip)
{
    LookBox t;
    t.box->SetFlat(true);
    t.box->setButtonWidth(kButtonWidth);
    t.box->ButtonColor = clRed;
    t.box->ButtonTextColor = clBlue;
    t.box->IsWinXP = true;  // no button-face ring over the fill
    t.window->show();
    const int left = kW - kButtonWidth + 2;
    const QColor red = colour(clRed);
    const QColor blue = colour(clBlue);
    const QColor box = t.box->palette().color(QPalette::Base);
    const struct {
        QPoint at;
        QColor colour;
    } pixels[] = {
        {{left, kH / 2}, red},     {{kW - 3, kH / 2}, red},   {{left + 2, 2}, red},
        {{left + 2, kH - 3}, red}, {{left - 1, kH / 2}, box}, {{kW - 2, kH / 2}, box},
        {{left + 2, 1}, box},      {{left + 2, kH - 2}, box}, {{left + 5, 8}, blue},
        {{left + 11, 8}, blue},    {{left + 8, 11}, blue},    {{left + 8, 9}, blue},
        {{left + 4, 8}, red},      {{left + 8, 12}, red},
    };
    for (const auto& px : pixels)
        EXPECT_EQ(t.at(px.at), px.colour) << px.at.x() << "," << px.at.y();
}

// Without a button colour the box draws the desktop's drop button in its four states: disabled,
// pressed (a mouse button held with the list open), hot (under the pointer, nothing held, the
// list closed) and normal otherwise.
TEST(ComboLookChange, DesktopDropButtonInItsFourStates)
{
    const auto expected = [](const TEsgComboBox& box, ThemePartState s) {
        QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(box.palette().color(QPalette::Base));
        QPainter p(&img);
        ThemePainter(&box).drawDropDownButton(p, box.flatButtonRect(), s);
        return img;
    };
    const auto sameButton = [](const QImage& shot, const QImage& want, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.pixel(x, y) != want.pixel(x, y))
                    return false;
        return true;
    };
    const ThemePartState states[] = {ThemePartState::Normal, ThemePartState::Hot,
                                     ThemePartState::Pressed, ThemePartState::Disabled};
    for (const ThemePartState s : states) {
        LookBox t;
        t.box->SetFlat(true);
        t.box->setButtonWidth(kButtonWidth);
        t.window->show();
        if (s == ThemePartState::Hot)
            t.enter(State::ButtonHover);
        if (s == ThemePartState::Disabled)
            t.enter(State::Disabled);
        if (s == ThemePartState::Pressed) {
            QTest::mousePress(t.window.get(), Qt::LeftButton, {}, QPoint(5, 5));
            t.box->setDroppedDown(true);
        }
        const QImage shot = t.box->grab().toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(t.box->flatButtonRect(),
                  QRect(QPoint(kW - kButtonWidth + 3, 1), QPoint(kW - 2, kH - 2)));
        // Inside the button-face ring a box at rest draws over the button's edges.
        const QRect b = t.box->flatButtonRect().adjusted(0, 3, -3, -3);
        EXPECT_TRUE(sameButton(shot, expected(*t.box, s), b)) << "state " << int(s);
        for (const ThemePartState other : states) {
            if (other != s && !sameButton(expected(*t.box, s), expected(*t.box, other), b)) {
                EXPECT_FALSE(sameButton(shot, expected(*t.box, other), b))
                    << int(s) << " drawn as " << int(other);
            }
        }
        if (s == ThemePartState::Pressed) {
            t.box->setDroppedDown(false);
            QTest::mouseRelease(t.window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
}

// A new border or underline colour shows at once on a shown box; the same colour again paints
// nothing.
TEST(ComboLookChange, NewBorderAndLineColoursRepaintTheShownBox)
{
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    const std::pair<const char*, std::function<void(TEsgComboBox&, TColor)>> writers[] = {
        {"BorderColor", [](TEsgComboBox& b, TColor c) { b.SetBorderColor(c); }},
        {"FlatLineColor", [](TEsgComboBox& b, TColor c) { b.SetFlatLineColor(c); }},
    };
    for (const auto& [name, write] : writers) {
        LookBox t;
        t.box->SetFlat(true);
        t.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window.get()));
        PaintCount spy;
        t.box->installEventFilter(&spy);
        write(*t.box, clRed);
        QApplication::processEvents();
        EXPECT_GE(spy.paints, 1) << name;
        spy.paints = 0;
        write(*t.box, clRed);
        QApplication::processEvents();
        EXPECT_EQ(spy.paints, 0) << name;
    }
    LookBox t;
    t.box->SetFlat(true);
    t.window->show();
    t.box->SetBorderColor(clBlue);
    EXPECT_EQ(t.at(kLeftEdge), colour(clBlue));
}

struct LabelLookCase {
    const char* name;
    std::function<void(TEsgComboBox&)> setUp;
    State state;
    bool bold;
    bool enabled;
    bool fills;
};

const LabelLookCase kLabelLooks[] = {
    {"FocusLabelIsBoldWhileFocused", [](TEsgComboBox& b) { b.FocusLabel = true; }, State::Focused,
     true, true, true},
    {"FocusLabelPlainAgainAfterTheFocus", [](TEsgComboBox& b) { b.FocusLabel = true; },
     State::FocusedThenLeft, false, true, true},
    {"ControlWithoutFocusLabelStaysPlain", [](TEsgComboBox&) {}, State::Focused, false, true, true},
    {"LabelAlwaysEnabledWithADisabledBox", [](TEsgComboBox& b) { b.SetLabelAlwaysEnabled(true); },
     State::Disabled, false, true, true},
    {"ControlLabelFollowsADisabledBox", [](TEsgComboBox&) {}, State::Disabled, false, false, true},
    {"LabelTransparentFillsNothing", [](TEsgComboBox& b) { b.SetLabelTransparent(true); },
     State::Plain, false, true, false},
    {"LabelFontIsTheLabels",
     [](TEsgComboBox& b) {
         QFont f = b.font();
         f.setItalic(true);
         b.SetLabelFont(f);
     },
     State::Plain, false, true, true},
};

class ComboLabelLook : public ::testing::TestWithParam<LabelLookCase> {};

TEST_P(ComboLabelLook, LabelShowsTheSetting)
{
    const LabelLookCase& c = GetParam();
    LookBox t;
    t.box->SetLabelCaption("Baud rate");
    c.setUp(*t.box);
    t.window->show();
    t.enter(c.state);
    QLabel* label = t.box->ComboLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().bold(), c.bold);
    EXPECT_EQ(label->isEnabled(), c.enabled);
    EXPECT_EQ(label->autoFillBackground(), c.fills);
    EXPECT_EQ(label->font().italic(), t.box->LabelFont().italic());
}

INSTANTIATE_TEST_SUITE_P(Combo, ComboLabelLook, ::testing::ValuesIn(kLabelLooks), CaseName());

}  // namespace
}  // namespace zfw
