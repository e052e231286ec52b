#include "controls/core/ColorText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QRect>

#include <set>

namespace zfw {
namespace {

TEST(WebColors, OneNamePerValueAndTheKnownNames)
{
    std::set<TColor> values;
    std::set<QByteArray> names;
    for (const WebColor& w : kWebColors) {
        EXPECT_TRUE(QByteArray(w.name).startsWith("clWeb")) << w.name;
        EXPECT_EQ(w.color & 0xFF000000u, 0u) << w.name;
        values.insert(w.color);
        names.insert(w.name);
    }
    EXPECT_EQ(values.size(), kWebColors.size());
    EXPECT_EQ(names.size(), kWebColors.size());
    EXPECT_EQ(WebColorName(clRed), QStringLiteral("clWebRed"));
    EXPECT_EQ(WebColorName(clLime), QStringLiteral("clWebLime"));
    EXPECT_EQ(WebColorName(0xFFFF00), QStringLiteral("clWebCyan"));
    EXPECT_EQ(WebColorName(0xFF00FF), QStringLiteral("clWebMagenta"));
    // Letter case kept as named, blue byte high in the stored value.
    EXPECT_EQ(WebColorName(0x00D7FF), QStringLiteral("clWebGold"));
    EXPECT_EQ(WebColorName(0xD3D3D3), QStringLiteral("clWebLightgrey"));
    EXPECT_EQ(WebColorName(0x123456), QString());
}

struct TextCase {
    std::string name;
    TColor stored;
    TColor resolved;
    TColorValueText format;
    QString text;
};

const TextCase kTextCases[] = {
    {"RedHex", clRed, clRed, cvtHex, "0000FF"},
    {"RedWeb", clRed, clRed, cvtWebName, "clWebRed"},
    {"RedRgb", clRed, clRed, cvtRGB, "Red:255,Green:0,Blue:0"},
    {"RedHtml", clRed, clRed, cvtHTML, "#FF0000"},
    {"RedNone", clRed, clRed, cvtNone, ""},
    {"UnnamedWebFallsBackToHtml", 0x123456, 0x123456, cvtWebName, "#563412"},
    {"BlueHexKeepsStoredOrder", clBlue, clBlue, cvtHex, "FF0000"},
    {"SmallValueHasSixDigits", 0x000001, 0x000001, cvtHex, "000001"},
    // A system colour: hex shows the stored value, the others its resolved RGB.
    {"SystemHex", clWindow, clWhite, cvtHex, "FF000005"},
    {"SystemWeb", clWindow, clWhite, cvtWebName, "clWebWhite"},
    {"SystemRgb", clWindow, 0x102030, cvtRGB, "Red:48,Green:32,Blue:16"},
    // An unresolved flag byte never shows.
    {"UnresolvedFlagMasked", clWindow, clWindow, cvtHTML, "#050000"},
    // No colour, no text.
    {"NoneHex", clNone, clNone, cvtHex, ""},
    {"NoneWeb", clNone, clNone, cvtWebName, ""},
};

class ColorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ColorTexts, Text)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(ColorValueText(c.stored, c.resolved, c.format), c.text);
}

INSTANTIATE_TEST_SUITE_P(Formats, ColorTexts, ::testing::ValuesIn(kTextCases), test::CaseName{});

TEST(ColorCube, CellsFormAHexagonOfRows)
{
    // Row 1 starts at (55, 20) with 7 cells; row 7 holds 13 cells, white in its middle.
    EXPECT_EQ(CubeCellCentre(1), QPoint(55, 20));
    EXPECT_EQ(CubeCellCentre(7), QPoint(127, 20));
    EXPECT_EQ(CubeCellCentre(58), QPoint(19, 80));
    EXPECT_EQ(CubeCellColor(64), clWhite);
    EXPECT_EQ(CubeCellCentre(64), QPoint(91, 80));
    EXPECT_EQ(CubeCellCentre(127), QPoint(127, 140));
    EXPECT_EQ(CubeCellCentre(121), QPoint(55, 140));
    EXPECT_EQ(CubeCellColor(0), clNone);
    EXPECT_EQ(CubeCellColor(128), clNone);
    // Every centre lies inside the 182 x 160 panel with room for its hexagon.
    for (int k = 1; k <= kCubeCellCount; ++k)
        for (const QPoint& p : CubeHexagon(CubeCellCentre(k)))
            EXPECT_TRUE(QRect(0, 0, 182, 160).contains(p)) << k;
}

TEST(ColorCube, HitTestAndColourLookup)
{
    EXPECT_EQ(CubeCellAtPos(QPoint(91, 80)), 64);
    EXPECT_EQ(CubeCellAtPos(QPoint(95, 84)), 64);
    // Six pixels from two centres: the lower number wins.
    EXPECT_EQ(CubeCellAtPos(QPoint(61, 20)), 1);
    // Between cells, more than six pixels from every centre.
    EXPECT_EQ(CubeCellAtPos(QPoint(61, 14)), -1);
    EXPECT_EQ(CubeCellAtPos(QPoint(0, 0)), -1);
    EXPECT_EQ(CubeCellAtPos(QPoint(-2147483647, 2147483647)), -1);
    EXPECT_EQ(CubeCellOfColor(0xFF0000), 13);
    EXPECT_EQ(CubeCellOfColor(0x123456), -1);
    EXPECT_EQ(CubeRgbHint(0x0080FF), QStringLiteral("Red: 255,  Green: 128,  Blue: 0"));
}

}  // namespace
}  // namespace zfw
