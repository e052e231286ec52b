// The control look, the modified mark and the progress look as settings, cell alignment, text
// measuring and the window border.

#include "controls/Canvas.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/ProgressAppearance.h"

#include "support/CaseName.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <functional>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

TEST(GridControlLook, StartsWithTheDocumentedLook)
{
    TControlLook l;
    EXPECT_EQ(l.CheckSize(), 15);
    EXPECT_EQ(l.RadioSize(), 10);
    EXPECT_EQ(l.DropDownCount, 8);
    EXPECT_EQ(l.ProgressMarginX(), 2);
    EXPECT_EQ(l.ProgressMarginY(), 2);
    EXPECT_EQ(l.ControlStyle(), TControlStyle::csTheme);
    EXPECT_EQ(l.Color(), clBlack);
    EXPECT_EQ(l.CommentColor(), clRed);
    EXPECT_EQ(l.ProgressBorderColor, clGray);
    EXPECT_EQ(l.HintMaxWidth, 0);
    EXPECT_TRUE(l.CheckedGlyph().isNull());
    // Index i is cast straight to TFixedGradient(i), so this table must follow the enum's order:
    // four entries for From, To and the two mirrors, then five hover entries, then five down
    // entries, fourteen in all. Only the hover and down roles start with colours; the four plain
    // roles start at clNone.
    const TColor want[kFixedGradientCount] = {
        clNone,   clNone, clNone, clNone,            // From, To, mirrors
        clWhite,  clGray, clNone, clNone, clSilver,  // hover
        clSilver, clGray, clNone, clNone, clGray,    // down
    };
    for (int i = 0; i < kFixedGradientCount; ++i)
        EXPECT_EQ(l.FixedGradient(TFixedGradient(i)), want[i]) << "role " << i;
}

// Each case runs one gradient setter through write, and forwarded lists every OnFixedGradient call
// it must cause, in order. An empty list means the grid is not told at all.
struct GradientCase {
    const char* name;
    std::function<void(TControlLook&)> write;
    std::vector<std::pair<TFixedGradient, TColor>> forwarded;
};

class GradientForwarding : public ::testing::TestWithParam<GradientCase> {};

// Writing a gradient colour never fires OnRepaint; it only forwards the role and colour to
// OnFixedGradient. The cases show the split: setting To or HoverBorder to clNone forwards nothing,
// while setting MirrorTo or DownMirrorFrom to clNone forwards clNone, so a mirror can be cleared
// in the grid.
TEST_P(GradientForwarding, ReachesTheGridUnlessNone)
{
    TControlLook l;
    std::vector<std::pair<TFixedGradient, TColor>> got;
    int repaints = 0;
    l.OnFixedGradient = [&](TControlLook*, TFixedGradient role, TColor c) {
        got.emplace_back(role, c);
    };
    l.OnRepaint = [&](TControlLook*) { ++repaints; };
    GetParam().write(l);
    EXPECT_EQ(got, GetParam().forwarded);
    EXPECT_EQ(repaints, 0);
}

const GradientCase kGradients[] = {
    {"ToNoneLeavesTheGrid", [](TControlLook& l) { l.SetFixedGradientTo(clNone); }, {}},
    {"ToColourForwarded",
     [](TControlLook& l) { l.SetFixedGradientTo(clRed); },
     {{TFixedGradient::To, clRed}}},
    {"MirrorNoneClearsTheGrid",
     [](TControlLook& l) { l.SetFixedGradientMirrorTo(clNone); },
     {{TFixedGradient::MirrorTo, clNone}}},
    {"HoverBorderNoneLeaves", [](TControlLook& l) { l.SetFixedGradientHoverBorder(clNone); }, {}},
    {"DownMirrorFromNoneClears",
     [](TControlLook& l) { l.SetFixedGradientDownMirrorFrom(clNone); },
     {{TFixedGradient::DownMirrorFrom, clNone}}},
};
INSTANTIATE_TEST_SUITE_P(Grid, GradientForwarding, ::testing::ValuesIn(kGradients), CaseName());

// The setters that change how controls are drawn fire OnRepaint on every call. They do so even
// when the value is unchanged: SetCheckSize(15) writes the default size and still counts. The
// public fields CheckAlwaysActive and DropDownCount are plain stores and fire nothing.
TEST(GridControlLook, DrawingWritersRepaintPlainStoresDoNot)
{
    TControlLook l;
    int repaints = 0;
    l.OnRepaint = [&](TControlLook*) { ++repaints; };
    l.SetCheckSize(15);
    l.SetControlStyle(TControlStyle::csWinXP);
    l.SetNoDisabledCheckRadioLook(true);
    l.SetCheckedGlyph(QImage(2, 2, QImage::Format_RGB32));
    // Four setter calls give exactly four repaints, one each, so these setters do not compare old
    // and new values.
    EXPECT_EQ(repaints, 4);
    l.CheckAlwaysActive = true;
    l.DropDownCount = 3;
    EXPECT_EQ(repaints, 4);
}

// Assign copies the sizes, style, the four glyphs, margins, colours, the always-visible and
// always-active flags, the gradients, DropDownCount and HintMaxWidth. It leaves FlatButton,
// ProgressXP, the two NoDisabled looks and FixedDropDownButton at their defaults in dst, and it
// fires no OnRepaint on the target.
TEST(GridControlLook, AssignCopiesTheListAndLeavesTheRest)
{
    TControlLook src;
    src.SetCheckSize(20);
    src.SetRadioSize(12);
    src.SetControlStyle(TControlStyle::csWinXP);
    src.SetCheckedGlyph(QImage(2, 2, QImage::Format_RGB32));
    src.SetUnCheckedGlyph(QImage(3, 3, QImage::Format_RGB32));
    src.SetRadioOnGlyph(QImage(4, 4, QImage::Format_RGB32));
    src.SetRadioOffGlyph(QImage(5, 5, QImage::Format_RGB32));
    src.SetProgressMarginX(6);
    src.SetProgressMarginY(5);
    src.SetColor(clGreen);
    src.ProgressBorderColor = clMaroon;
    src.RadioAlwaysActive = true;
    src.SetDropDownAlwaysVisible(true);
    src.SetCommentColor(clBlue);
    src.CheckAlwaysActive = true;
    src.SetFixedGradientHoverFrom(clAqua);
    src.SetFixedGradientMirrorFrom(clRed);
    src.SetSpinButtonsAlwaysVisible(true);
    src.DropDownCount = 4;
    src.HintMaxWidth = 300;
    src.SetFlatButton(true);
    src.SetProgressXP(true);
    src.SetNoDisabledCheckRadioLook(true);
    src.SetNoDisabledButtonLook(true);
    src.FixedDropDownButton = true;

    TControlLook dst;
    int repaints = 0;
    std::vector<TFixedGradient> forwarded;
    dst.OnRepaint = [&](TControlLook*) { ++repaints; };
    dst.OnFixedGradient = [&](TControlLook*, TFixedGradient role, TColor) {
        forwarded.push_back(role);
    };
    dst.Assign(src);

    EXPECT_EQ(dst.CheckSize(), 20);
    EXPECT_EQ(dst.RadioSize(), 12);
    EXPECT_EQ(dst.ControlStyle(), TControlStyle::csWinXP);
    EXPECT_EQ(dst.CheckedGlyph().width(), 2);
    EXPECT_EQ(dst.UnCheckedGlyph().width(), 3);
    EXPECT_EQ(dst.RadioOnGlyph().width(), 4);
    EXPECT_EQ(dst.RadioOffGlyph().width(), 5);
    EXPECT_EQ(dst.ProgressMarginX(), 6);
    EXPECT_EQ(dst.ProgressMarginY(), 5);
    EXPECT_EQ(dst.Color(), clGreen);
    EXPECT_EQ(dst.ProgressBorderColor, clMaroon);
    EXPECT_TRUE(dst.RadioAlwaysActive);
    EXPECT_TRUE(dst.DropDownAlwaysVisible());
    EXPECT_EQ(dst.CommentColor(), clBlue);
    EXPECT_TRUE(dst.CheckAlwaysActive);
    EXPECT_EQ(dst.FixedGradientHoverFrom(), clAqua);
    EXPECT_EQ(dst.FixedGradientMirrorFrom(), clRed);
    EXPECT_TRUE(dst.SpinButtonsAlwaysVisible());
    EXPECT_EQ(dst.DropDownCount, 4);
    EXPECT_EQ(dst.HintMaxWidth, 300);
    EXPECT_FALSE(dst.FlatButton());
    EXPECT_FALSE(dst.ProgressXP());
    EXPECT_FALSE(dst.NoDisabledCheckRadioLook());
    EXPECT_FALSE(dst.NoDisabledButtonLook());
    EXPECT_FALSE(dst.FixedDropDownButton);
    EXPECT_EQ(repaints, 0);
    // The grid's copies follow: every colour set, and every mirror (none included).
    EXPECT_EQ(forwarded.size(), 12u);
    EXPECT_EQ(std::count(forwarded.begin(), forwarded.end(), TFixedGradient::From), 0);
    EXPECT_EQ(std::count(forwarded.begin(), forwarded.end(), TFixedGradient::HoverFrom), 1);
}

// SetColor fires OnChange even when it writes the colour already held (clYellow is the default),
// while the public Enabled field fires nothing. Assign copies both without notifying the target.
TEST(GridShowModified, ColourAlwaysRepaintsEnabledNever)
{
    TShowModified m;
    int changes = 0;
    m.OnChange = [&](TShowModified*) { ++changes; };
    EXPECT_FALSE(m.Enabled);
    EXPECT_EQ(m.Color(), clYellow);
    m.SetColor(clYellow);
    EXPECT_EQ(changes, 1);
    m.Enabled = true;
    EXPECT_EQ(changes, 1);
    TShowModified src;
    src.Enabled = true;
    src.SetColor(clRed);
    TShowModified dst;
    dst.OnChange = [&](TShowModified*) { ++changes; };
    dst.Assign(src);
    EXPECT_TRUE(dst.Enabled);
    EXPECT_EQ(dst.Color(), clRed);
    // The count is still 1 after dst.Assign, and dst shares the same counter, so Assign on dst
    // fired no OnChange.
    EXPECT_EQ(changes, 1);
}

// A repaint per real change: writing the value already held costs none, an Assign of the whole
// look costs exactly one.
TEST(GridProgressAppearance, ChangesOnlyOnANewValueAndOnceForAnAssign)
{
    // Unlike TControlLook, TGridProgressAppearance compares before notifying: a setter fires
    // OnChange only when the value really changes.
    TGridProgressAppearance p;
    int changes = 0;
    p.OnChange = [&](TGridProgressAppearance*) { ++changes; };
    EXPECT_EQ(p.Steps(), 11);
    EXPECT_EQ(p.UnCompleteColor(), clNone);
    EXPECT_EQ(p.Style(), TProgressStyle::psXP);
    // Both writes repeat defaults, since 11 steps and ShowPercentage true are where a new object
    // starts, so no change fires.
    p.SetSteps(11);
    p.SetShowPercentage(true);
    EXPECT_EQ(changes, 0);
    p.SetSteps(5);
    EXPECT_EQ(changes, 1);

    TGridProgressAppearance src;
    src.SetSteps(7);
    src.SetLevel2Perc(95);
    src.SetStyle(TProgressStyle::psClassic);
    // src differs from p in three settings, yet Assign raises the count by exactly one, from 1 to
    // 2.
    p.Assign(src);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(p.Steps(), 7);
    EXPECT_EQ(p.Level2Perc(), 95);
    EXPECT_EQ(p.Style(), TProgressStyle::psClassic);
}

// Every setting of the progress look: its default, no change for the value it holds, one change
// for another, and an Assign that carries them all with one change.
struct ProgressSettingCase {
    // Getter and setter go through qint64 so one table can hold colours, ints, bools and the style
    // enum alike. initial is the expected default, and other is any value that differs from it.
    const char* name;
    std::function<qint64(const TGridProgressAppearance&)> get;
    std::function<void(TGridProgressAppearance&, qint64)> set;
    qint64 initial;
    qint64 other;
};

// progressSetting wraps a getter and setter member pointer into those qint64 lambdas. T is deduced
// from the getter, the setter, initial and other together, so all four must agree on one type;
// that is why colour literals are written as TColor(...).
template <class T>
ProgressSettingCase progressSetting(const char* name, T (TGridProgressAppearance::*get)() const,
                                    void (TGridProgressAppearance::*set)(T), T initial, T other)
{
    return {name,
            [get](const TGridProgressAppearance& p) { return static_cast<qint64>((p.*get)()); },
            [set](TGridProgressAppearance& p, qint64 v) { (p.*set)(static_cast<T>(v)); },
            static_cast<qint64>(initial), static_cast<qint64>(other)};
}

using PA = TGridProgressAppearance;
// One row per setting, named after its getter. The initial column doubles as the documented
// default that the test below checks first.
const ProgressSettingCase kProgressSettings[] = {
    progressSetting("CompleteColor", &PA::CompleteColor, &PA::SetCompleteColor, TColor(0x0000FF),
                    clGreen),
    progressSetting("CompleteFontColor", &PA::CompleteFontColor, &PA::SetCompleteFontColor,
                    TColor(0xFF0000), clGreen),
    progressSetting("UnCompleteColor", &PA::UnCompleteColor, &PA::SetUnCompleteColor, clNone,
                    clGreen),
    progressSetting("UnCompleteFontColor", &PA::UnCompleteFontColor, &PA::SetUnCompleteFontColor,
                    clWindowText, clGreen),
    progressSetting("Level0Color", &PA::Level0Color, &PA::SetLevel0Color, TColor(0x00FF00),
                    clGreen),
    progressSetting("Level0ColorTo", &PA::Level0ColorTo, &PA::SetLevel0ColorTo, TColor(0xE1FFE1),
                    clGreen),
    progressSetting("Level1Color", &PA::Level1Color, &PA::SetLevel1Color, TColor(0x00FFFF),
                    clGreen),
    progressSetting("Level1ColorTo", &PA::Level1ColorTo, &PA::SetLevel1ColorTo, TColor(0xCAFFFF),
                    clGreen),
    progressSetting("Level2Color", &PA::Level2Color, &PA::SetLevel2Color, TColor(0x53A9FF),
                    clGreen),
    progressSetting("Level2ColorTo", &PA::Level2ColorTo, &PA::SetLevel2ColorTo, TColor(0xA8D3FF),
                    clGreen),
    progressSetting("Level3Color", &PA::Level3Color, &PA::SetLevel3Color, TColor(0x0000FF),
                    clGreen),
    progressSetting("Level3ColorTo", &PA::Level3ColorTo, &PA::SetLevel3ColorTo, TColor(0xCACAFF),
                    clGreen),
    progressSetting("Level1Perc", &PA::Level1Perc, &PA::SetLevel1Perc, 70, 50),
    progressSetting("Level2Perc", &PA::Level2Perc, &PA::SetLevel2Perc, 90, 60),
    progressSetting("BorderColor", &PA::BorderColor, &PA::SetBorderColor, TColor(0x000000),
                    clGreen),
    progressSetting("ShowBorder", &PA::ShowBorder, &PA::SetShowBorder, false, true),
    progressSetting("Stacked", &PA::Stacked, &PA::SetStacked, false, true),
    progressSetting("ShowPercentage", &PA::ShowPercentage, &PA::SetShowPercentage, true, false),
    progressSetting("CompletionSmooth", &PA::CompletionSmooth, &PA::SetCompletionSmooth, true,
                    false),
    progressSetting("ShowGradient", &PA::ShowGradient, &PA::SetShowGradient, true, false),
    progressSetting("Steps", &PA::Steps, &PA::SetSteps, 11, 4),
    progressSetting("Style", &PA::Style, &PA::SetStyle, TProgressStyle::psXP,
                    TProgressStyle::psClassic),
};

class ProgressSetting : public ::testing::TestWithParam<ProgressSettingCase> {};

// The order matters. The default is checked first. Rewriting it must fire nothing. A new value
// fires once and reads back. Repeating that new value fires nothing again.
TEST_P(ProgressSetting, DefaultThenOneChangePerNewValue)
{
    const ProgressSettingCase& c = GetParam();
    TGridProgressAppearance p;
    int changes = 0;
    // The sender passed to OnChange must be the object that changed, not a copy of it.
    p.OnChange = [&](TGridProgressAppearance* sender) {
        EXPECT_EQ(sender, &p);
        ++changes;
    };
    EXPECT_EQ(c.get(p), c.initial);
    c.set(p, c.initial);
    EXPECT_EQ(changes, 0);
    c.set(p, c.other);
    EXPECT_EQ(c.get(p), c.other);
    EXPECT_EQ(changes, 1);
    c.set(p, c.other);
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Grid, ProgressSetting, ::testing::ValuesIn(kProgressSettings), CaseName());

// src gets every row's other value, so dst must differ in all of them before the Assign. A single
// OnChange must then cover the whole copy.
TEST(GridProgressAppearance, AssignCarriesEverySettingWithOneChange)
{
    TGridProgressAppearance src;
    for (const ProgressSettingCase& c : kProgressSettings)
        c.set(src, c.other);
    TGridProgressAppearance dst;
    int changes = 0;
    dst.OnChange = [&](TGridProgressAppearance*) { ++changes; };
    dst.Assign(src);
    EXPECT_EQ(changes, 1);
    for (const ProgressSettingCase& c : kProgressSettings)
        EXPECT_EQ(c.get(dst), c.other) << c.name;
}

// cellAlignment holds the cell's own alignment, and is empty when the cell has none. autoNumAlign
// lets numeric text choose its own alignment.
struct AlignCase {
    const char* name;
    const char16_t* text;
    bool autoNumAlign;
    std::optional<TAlignment> cellAlignment;
    const char16_t* formulaValue;  // null: no cell-text hook
    TAlignment want;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// The grid default is taCenter, so any case that falls back to it reads taCenter. The vertical
// alignment is not affected by any of the inputs and is always passed through as vtaBottom.
TEST_P(Alignment, Decides)
{
    const AlignCase& c = GetParam();
    CellAlignmentInput in;
    in.defaultAlignment = TAlignment::taCenter;
    in.vAlignment = TVAlignment::vtaBottom;
    in.autoNumAlign = c.autoNumAlign;
    in.text = QString::fromUtf16(c.text);
    in.cellAlignment = c.cellAlignment;
    if (c.formulaValue) {
        const QString v = QString::fromUtf16(c.formulaValue);
        // The hook stands for the grid's cell-text filter: CalcCellAlignment calls it to get a
        // formula's shown value.
        in.filterCellText = [v] { return v; };
    }
    const CellAlignment got = CalcCellAlignment(in);
    EXPECT_EQ(got.horizontal, c.want);
    EXPECT_EQ(got.vertical, TVAlignment::vtaBottom);
}

// With autoNumAlign on, text that parses as a number right-justifies: decimals, signs, surrounding
// spaces and exponents all count, but "12a" does not. A cell alignment beats a plain number. Text
// starting with '=' is judged by the hook's value instead. A numeric formula value right-justifies
// even over a cell alignment. A text value, or a formula with no hook, falls back to the default.
const AlignCase kAlign[] = {
    {"DefaultForText", u"abc", true, std::nullopt, nullptr, TAlignment::taCenter},
    {"DecimalRight", u"12.5", true, std::nullopt, nullptr, TAlignment::taRightJustify},
    {"NegativeRight", u"-3", true, std::nullopt, nullptr, TAlignment::taRightJustify},
    {"TrimmedNumberRight", u"  42 ", true, std::nullopt, nullptr, TAlignment::taRightJustify},
    {"ExponentRight", u"1e5", true, std::nullopt, nullptr, TAlignment::taRightJustify},
    {"NotANumberDefault", u"12a", true, std::nullopt, nullptr, TAlignment::taCenter},
    {"NumberWithoutAutoNumAlign", u"12", false, std::nullopt, nullptr, TAlignment::taCenter},
    {"CellAlignmentBeatsNumber", u"12", true, TAlignment::taLeftJustify, nullptr,
     TAlignment::taLeftJustify},
    {"FormulaByItsValue", u"=A1+1", true, std::nullopt, u"7", TAlignment::taRightJustify},
    {"FormulaKeepsNumberOverCell", u"=A1", true, TAlignment::taLeftJustify, u"7",
     TAlignment::taRightJustify},
    {"FormulaTextValue", u"=A1", true, std::nullopt, u"x", TAlignment::taCenter},
    {"FormulaWithoutHook", u"=A1", true, std::nullopt, nullptr, TAlignment::taCenter},
    {"CellAlignmentWithoutAutoNumAlign", u"=1", false, TAlignment::taRightJustify, nullptr,
     TAlignment::taRightJustify},
};
INSTANTIATE_TEST_SUITE_P(Grid, Alignment, ::testing::ValuesIn(kAlign), CaseName());

// Text packed with PackWideText is unpacked before the checks, so both the formula test and the
// number test still work on it. The "3.5" value beats the cell's taCenter just as in the unpacked
// case.
TEST(GridAlignment, PackedWideFormulaAndNumberAreRecognised)
{
    CellAlignmentInput in;
    in.autoNumAlign = true;
    in.text = PackWideText(QStringLiteral("=B2"));
    in.cellAlignment = TAlignment::taCenter;
    in.filterCellText = [] { return QStringLiteral("3.5"); };
    EXPECT_EQ(CalcCellAlignment(in).horizontal, TAlignment::taRightJustify);
    in.text = PackWideText(QStringLiteral("99"));
    in.cellAlignment.reset();
    EXPECT_EQ(CalcCellAlignment(in).horizontal, TAlignment::taRightJustify);
}

// Measuring, with the pinned font of the test main

QFont pinned()
{
    // Heights below are compared against QFontMetrics of this same font, so it must match the font
    // pinned by the test main.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

// The cell is 100 by 20 with multi-line text on. Cases change individual fields of the returned
// input.
CellTextSizeInput measureOf(const QString& text)
{
    CellTextSizeInput in;
    in.text = text;
    in.font = pinned();
    in.cellRect = {0, 0, 100, 20};
    in.multiLineCells = true;
    return in;
}

// Both "\r\n" and a lone "\r" break a line, so "a\r\nwide line\rb" is three lines, three times
// fm.height() tall. Its width is the width of "wide line". With multiLineCells off, the same
// breaks give a single line.
TEST(GridTextSize, LinesCountInHeightsOfGh)
{
    const QFontMetrics fm(pinned());
    const QSize one = CalcCellTextSize(measureOf(QStringLiteral("wide line")));
    const QSize three = CalcCellTextSize(measureOf(QStringLiteral("a\r\nwide line\rb")));
    EXPECT_EQ(one.height(), fm.height());
    EXPECT_EQ(three.height(), 3 * fm.height());
    EXPECT_EQ(three.width(), one.width()) << "the widest line decides";
    CellTextSizeInput single = measureOf(QStringLiteral("a\r\nb"));
    single.multiLineCells = false;
    EXPECT_EQ(CalcCellTextSize(single).height(), fm.height());
}

TEST(GridTextSize, UrlPrefixHiddenOnlyWhenNotShownInFull)
{
    CellTextSizeInput in = measureOf(QStringLiteral("http://host"));
    const int full = CalcCellTextSize(in).width();
    in.urlShow = true;
    const int shown = CalcCellTextSize(in).width();
    in.urlFull = true;
    EXPECT_LT(shown, full);
    EXPECT_EQ(CalcCellTextSize(in).width(), full);
}

// Mini-HTML is measured by its layout plus 2 pixels: "<b>bold</b>" is the bold-font width of
// "bold" plus 2. "a<BR>b" is twice the height of "a" plus 2. With enableHTML off the tags are
// measured as literal text, which is wider.
TEST(GridTextSize, MiniHtmlMeasuresAsTheEngineLaysItOut)
{
    // The engine draws the bold run in a bold font; the answer is its layout plus 2 each way.
    CellTextSizeInput html = measureOf(QStringLiteral("<b>bold</b>"));
    CellTextSizeInput bold = measureOf(QStringLiteral("bold"));
    bold.font.setBold(true);
    EXPECT_EQ(CalcCellTextSize(html).width(), CalcCellTextSize(bold).width() + 2);
    EXPECT_EQ(CalcCellTextSize(measureOf(QStringLiteral("a<BR>b"))).height(),
              2 * CalcCellTextSize(measureOf(QStringLiteral("a"))).height() + 2);
    html.enableHTML = false;
    EXPECT_GT(CalcCellTextSize(html).width(),
              CalcCellTextSize(measureOf(QStringLiteral("bold"))).width());
}

TEST(GridTextSize, WrappedHeightGrowsWhenAScrollBarTakesRoom)
{
    // Wide enough for the text in one cell, two lines once 17 pixels go to the scroll bar.
    const QString text = QStringLiteral("aaaa bbbb cccc");
    // natural is the one-line width of the text, used to size the cell below.
    const int natural = CalcCellTextSize(measureOf(text)).width();
    CellTextSizeInput in = measureOf(text);
    in.wrapped = true;
    // The cell is 12 pixels wider than the text, so the text fits on one line. Losing 17 pixels to
    // the scroll bar then forces a wrap.
    in.cellRect = {0, 0, natural + 2 * 2 + 2 * 2 + 4, 20};
    const QSize without = CalcCellTextSize(in);
    in.scrollBar = true;
    const QSize with = CalcCellTextSize(in);
    const QFontMetrics fm(pinned());
    EXPECT_EQ(without.height(), fm.height());
    EXPECT_GT(with.height(), without.height());
    // The reported width shrinks by exactly the 17 pixels given to the scroll bar.
    EXPECT_EQ(with.width(), without.width() - 17);
}

// A trailing "\r\n" adds a line only while this cell is being edited, so the caret has room on the
// empty line. When idle, the break adds no height.
TEST(GridTextSize, TrailingLineBreakCountsWhileEditing)
{
    CellTextSizeInput in = measureOf(QStringLiteral("abc\r\n"));
    in.wrapped = true;
    const int idle = CalcCellTextSize(in).height();
    in.editingThisCell = true;
    EXPECT_GT(CalcCellTextSize(in).height(), idle);
}

struct RotationCase {
    const char* name;
    int angle;
};

class RotatedSize : public ::testing::TestWithParam<RotationCase> {};

// The measured box must hold the unrotated w by h text turned by the angle, plus a 12-pixel
// margin. The allowed error is one pixel either way, for rounding. For example, at 90 degrees
// needW is h and needH is w.
TEST_P(RotatedSize, EnclosesTheTurnedText)
{
    const QString text = QStringLiteral("rotated text");
    const QSize flat = CalcCellTextSize(measureOf(text));
    CellTextSizeInput in = measureOf(text);
    in.rotation = GetParam().angle;
    const QSize got = CalcCellTextSize(in);
    // The text's corners, turned, must lie inside the measured box less its 12-pixel margin.
    const double a = GetParam().angle * 3.14159265358979 / 180.0;
    const double w = flat.width(), h = flat.height();
    const double needW = std::abs(w * std::cos(a)) + std::abs(h * std::sin(a));
    const double needH = std::abs(w * std::sin(a)) + std::abs(h * std::cos(a));
    EXPECT_GE(got.width() - 12, int(needW) - 1);
    EXPECT_GE(got.height() - 12, int(needH) - 1);
    EXPECT_LE(got.width() - 12, int(needW) + 1);
    EXPECT_LE(got.height() - 12, int(needH) + 1);
}

const RotationCase kRotations[] = {
    {"Zero", 0}, {"Right", 90}, {"Diagonal", 45}, {"Steep", 300}, {"Upside", 180},
};
INSTANTIATE_TEST_SUITE_P(Grid, RotatedSize, ::testing::ValuesIn(kRotations), CaseName());

// At exactly 90 degrees there is no rounding slack: the sides swap and each gains the 12-pixel
// margin.
TEST(GridTextSize, QuarterTurnSwapsTheSides)
{
    const QSize flat = CalcCellTextSize(measureOf(QStringLiteral("turned")));
    CellTextSizeInput in = measureOf(QStringLiteral("turned"));
    in.rotation = 90;
    EXPECT_EQ(CalcCellTextSize(in), QSize(flat.height() + 12, flat.width() + 12));
}

// The window border

struct BorderCase {
    // in describes the control being bordered. want lists the lines PaintControlBorder must draw.
    const char* name;
    ControlBorderInput in;
    // Every line drawn, in order: x1, y1, x2, y2, colour.
    std::vector<std::tuple<int, int, int, int, TColor>> want;
};

class Border : public ::testing::TestWithParam<BorderCase> {};

// The canvas records every drawing call. Any op other than a line fails the test, and the lines
// must match want in both content and order.
TEST_P(Border, DrawsTheOutline)
{
    RecordingCanvas canvas;
    PaintControlBorder(canvas, GetParam().in);
    std::vector<std::tuple<int, int, int, int, TColor>> got;
    for (const CanvasOp& op : canvas.ops()) {
        ASSERT_EQ(op.kind, CanvasOp::Line);
        got.emplace_back(op.x1, op.y1, op.x2, op.y2, op.color);
    }
    EXPECT_EQ(got, GetParam().want);
}

// The control is 50 by 30, so the outer edge runs from 0 to 49 across and 0 to 29 down. The parent
// colour is clGreen, so lines of the parent ring can be told apart from the border colour.
ControlBorderInput border(TGridLook look, TColor color, bool fit = false, bool parent = false,
                          bool flat = false, bool hasBorder = true)
{
    ControlBorderInput in;
    in.look = look;
    in.borderColor = color;
    in.fitCellsInGrid = fit;
    in.hasParent = parent;
    in.flat = flat;
    in.hasBorder = hasBorder;
    in.parentColor = clGreen;
    in.width = 50;
    in.height = 30;
    return in;
}

// An XP border draws four lines around the outer edge. The standard and classic looks, a clNone
// colour, a flat grid or no border style all draw nothing. With fitCellsInGrid the border moves
// one pixel in, and a parent adds a ring in the parent's colour on the outer edge, drawn after it.
const BorderCase kBorders[] = {
    {"XPFrame",
     border(TGridLook::glXP, clGray),
     {{0, 29, 0, 0, clGray},
      {0, 0, 49, 0, clGray},
      {49, 0, 49, 29, clGray},
      {49, 29, 0, 29, clGray}}},
    {"StandardNothing", border(TGridLook::glStandard, clGray), {}},
    {"ClassicNothing", border(TGridLook::glClassic, clGray), {}},
    {"NoneColourNothing", border(TGridLook::glXP, clNone), {}},
    {"FlatNothing", border(TGridLook::glXP, clGray, false, false, true), {}},
    {"NoBorderStyleNothing", border(TGridLook::glSoft, clGray, false, false, false, false), {}},
    {"FitInsideWithParentRing",
     border(TGridLook::glWin7, clBlue, true, true),
     {{1, 30, 1, 1, clBlue},
      {1, 1, 48, 1, clBlue},
      {48, 1, 48, 28, clBlue},
      {48, 28, 1, 28, clBlue},
      {0, 30, 0, 0, clGreen},
      {0, 0, 49, 0, clGreen},
      {49, 0, 49, 29, clGreen},
      {49, 29, 0, 29, clGreen}}},
    {"FitInsideWithoutParent",
     border(TGridLook::glVista, clBlue, true, false),
     {{1, 30, 1, 1, clBlue},
      {1, 1, 48, 1, clBlue},
      {48, 1, 48, 28, clBlue},
      {48, 28, 1, 28, clBlue}}},
};
INSTANTIATE_TEST_SUITE_P(Grid, Border, ::testing::ValuesIn(kBorders), CaseName());

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Assign also copies the drop-down header and footer settings, such as caption, height and size
// grip, and still fires no OnRepaint on the target.
TEST(ControlLookDropDown, AssignCopiesHeaderAndFooterWithoutRepaint)
{
    TControlLook src, dst;
    src.DropDownHeader().Caption = QStringLiteral("Pick");
    src.DropDownHeader().Height = 30;
    src.DropDownFooter().SizeGrip = false;
    int repaints = 0;
    dst.OnRepaint = [&](TControlLook*) { ++repaints; };
    dst.Assign(src);
    EXPECT_EQ(dst.DropDownHeader().Caption, QStringLiteral("Pick"));
    EXPECT_EQ(dst.DropDownHeader().Height, 30);
    EXPECT_FALSE(dst.DropDownFooter().SizeGrip);
    EXPECT_EQ(repaints, 0);
}

}  // namespace
}  // namespace zfw
