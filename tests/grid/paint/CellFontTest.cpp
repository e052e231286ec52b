// A cell's font settings give the same font whichever step asks: the font reader, the colour
// hook and the painter's visual properties. A size of 0 or less is no size.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct FontCase {
    const char* name;
    int size;
    int style;
    const char* family;
    int expectedSize;  // -1: the grid's own
};

const FontCase kFontCases[] = {
    {"NoSettingsButAColour", 0, 0, "", -1},
    {"Size", 14, 0, "", 14},
    {"NegativeSizeIsNone", -3, 0, "", -1},
    {"StyleOnly", 0, fsBold | fsUnderline, "", -1},
    {"AllOfThem", 11, fsItalic | fsStrikeOut, "DejaVu Serif", 11},
};

class CellFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(CellFont, EveryStepReadsTheSameFont)
{
    const FontCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    // A colour makes the properties without touching the font.
    g.SetFontColors(2, 2, 0x0000FF);
    g.SetFontSizes(2, 2, c.size);
    g.SetFontStyles(2, 2, c.style);
    g.SetFontNames(2, 2, QString::fromLatin1(c.family));

    const QFont read = g.GetCellFont(2, 2);
    EXPECT_EQ(read.pointSize(), c.expectedSize < 0 ? g.font().pointSize() : c.expectedSize);
    EXPECT_EQ(read.bold(), bool(c.style & fsBold));
    EXPECT_EQ(read.italic(), bool(c.style & fsItalic));
    EXPECT_EQ(read.underline(), bool(c.style & fsUnderline));
    EXPECT_EQ(read.strikeOut(), bool(c.style & fsStrikeOut));
    if (*c.family) {
        EXPECT_EQ(read.family(), QString::fromLatin1(c.family));
    }

    TColor brush = clNone;
    TColor fontColor = clWindowText;
    QFont hooked = g.font();
    g.GetCellColor(2, 2, TGridDrawState(), brush, hooked, fontColor);
    EXPECT_EQ(hooked, read);
    EXPECT_EQ(fontColor, TColor(0x0000FF));

    TGridDrawState state;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    QFont painted = g.font();
    fontColor = clWindowText;
    g.GetVisualProperties(2, 2, state, false, false, false, brush, colorTo, mirror, mirrorTo,
                          painted, fontColor, ha, va, ww, gd);
    EXPECT_EQ(painted, read);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellFont, ::testing::ValuesIn(kFontCases), test::CaseName());

}  // namespace
}  // namespace zfw
