// The control look's say over two graphic kinds, as recorded drawing calls: the platform's
// progress bar under ProgressXP (track and chunk, the value clamped), and the text colours of
// cell buttons in a flat grid drawn in colour tones, state by state.

#include "controls/Canvas.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/GridStylePresets.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

constexpr TRect kCell{0, 0, 104, 24};

CellGraphicState progressGraphic()
{
    CellGraphicState g;
    g.CellType = ctProgress;
    g.setCellBitmap(TColor(clRed));
    g.setCellIcon(TColor(clYellow));
    g.CellErrFrom = 0;
    g.CellErrLen = 100;
    return g;
}

struct ThemedProgressCase {
    const char* name;
    bool progressXP;
    TControlStyle style;
    const char* value;
    bool themed;
    int chunk;  // width of the chunk; 0: none
};

// The cell less the margins (2, 2 by default) is the track's frame; less 2 more, 96 wide.
const ThemedProgressCase kThemedProgress[] = {
    {"ThemeHalf", true, TControlStyle::csTheme, "50", true, 48},
    {"WinXPFull", true, TControlStyle::csWinXP, "100", true, 96},
    {"OverFillsTheTrack", true, TControlStyle::csTheme, "150", true, 96},
    {"UnderLeavesItEmpty", true, TControlStyle::csTheme, "-5", true, 0},
    // The controls: the switch off, or a style without the platform's bar.
    {"SwitchOffKeepsTheTextBar", false, TControlStyle::csTheme, "50", false, 0},
    {"ClassicStyleKeepsTheTextBar", true, TControlStyle::csClassic, "50", false, 0},
};

class ThemedProgress : public ::testing::TestWithParam<ThemedProgressCase> {};

TEST_P(ThemedProgress, TrackAndChunk)
{
    const ThemedProgressCase& c = GetParam();
    TControlLook look;
    look.SetProgressXP(c.progressXP);
    look.SetControlStyle(c.style);
    CellGraphicPaintContext ctx;
    ctx.cellRect = kCell;
    ctx.look = &look;
    ctx.cellText = QString::fromLatin1(c.value);
    RecordingCanvas canvas;
    PaintCellGraphic(canvas, progressGraphic(), ctx);
    int chunk = 0;
    bool ownColours = false;
    for (const CanvasOp& f : canvas.opsOfKind(CanvasOp::Fill)) {
        if (f.color == clHighlight)
            chunk = f.rect.Width();
        ownColours = ownColours || f.color == clRed || f.color == clYellow;
    }
    const TRect bar = kCell.inflated(-look.ProgressMarginX(), -look.ProgressMarginY());
    bool trackFrame = false;
    for (const CanvasOp& f : canvas.opsOfKind(CanvasOp::Frame))
        trackFrame = trackFrame || (f.rect == bar && f.color == clBtnShadow);
    EXPECT_EQ(trackFrame, c.themed);
    EXPECT_EQ(chunk, c.chunk);
    // The themed bar has no text and none of the graphic's colours; the other one has both.
    EXPECT_EQ(ownColours, !c.themed);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Text).empty(), c.themed);
}

INSTANTIATE_TEST_SUITE_P(Looks, ThemedProgress, ::testing::ValuesIn(kThemedProgress),
                         test::CaseName());

// Cell buttons in colour tones

TColorTones tones()
{
    TColorTones t;
    t.Background = {0xF0F0F0, 0x808080, 0x101010};
    t.Hover = {0xE0E0FF, 0x8080FF, 0x202080};
    t.Selected = {0xC0C0FF, 0x4040FF, 0x000080};
    t.Disabled = {0xE8E8E8, 0xC0C0C0, 0x909090};
    return t;
}

struct ToneButtonCase {
    const char* name;
    bool flat;
    bool toneBackground;  // the tones carry a background brush
    bool down;
    bool hovered;
    bool enabled;
    TColor text;
};

const ToneButtonCase kToneButtons[] = {
    {"Normal", true, true, false, false, true, 0x101010},
    {"Hot", true, true, false, true, true, 0x202080},
    {"Down", true, true, true, false, true, 0x000080},
    {"Disabled", true, true, false, false, false, 0x909090},
    // The controls: a grid that is not flat, or tones without a background, keep the
    // platform's button text.
    {"NotFlatKeepsButtonText", false, true, false, false, true, clBtnText},
    {"NoToneBackgroundKeepsButtonText", true, false, false, false, true, clBtnText},
    {"NotFlatDisabledKeepsGrayText", false, true, false, false, false, clGrayText},
};

class ToneButtons : public ::testing::TestWithParam<ToneButtonCase> {};

TEST_P(ToneButtons, TextInTheStatesTone)
{
    const ToneButtonCase& c = GetParam();
    TColorTones t = tones();
    if (!c.toneBackground)
        t.Background.BrushColor = clNone;
    TControlLook look;
    CellGraphicState g;
    g.CellType = ctButton;
    g.CellIndex = 60 | (18 << 16);
    g.CellText = QStringLiteral("Go");
    g.CellHAlign = haLeft;
    g.CellVAlign = vaTop;
    g.CellBoolean = c.down;
    CellGraphicPaintContext ctx;
    ctx.cellRect = kCell;
    ctx.look = &look;
    ctx.width = 60;
    ctx.height = 18;
    ctx.flat = c.flat;
    ctx.tones = &t;
    ctx.hovered = c.hovered;
    ctx.enabled = c.enabled;
    RecordingCanvas canvas;
    PaintCellGraphic(canvas, g, ctx);
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, c.text) << std::hex;
}

INSTANTIATE_TEST_SUITE_P(States, ToneButtons, ::testing::ValuesIn(kToneButtons), test::CaseName());

}  // namespace
}  // namespace zfw
