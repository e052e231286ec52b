// The list colours a component style gives the two drop-downs with a multi-column list.

#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

// One style's expected list colours for the multi-column drop-down, plus whether the grid
// drop-down takes the header colour from that style.
struct StyleCase {
    std::string name;
    TVKTStyle style;
    TColor header, headerTo, headerFont, line, fixedLine, selectionText, selection;
    bool gridTakesIt;
};

class ListStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(ListStyles, MultiColumnAndGridDropDown)
{
    const StyleCase& c = GetParam();
    TExtMultiColumnDropDown mc;
    mc.SetComponentStyle(c.style);
    EXPECT_EQ(mc.HeaderColor, c.header);
    EXPECT_EQ(mc.HeaderColorTo, c.headerTo);
    EXPECT_EQ(mc.HeaderFontColor, c.headerFont);
    EXPECT_EQ(mc.LineColor, c.line);
    EXPECT_EQ(mc.FixedLineColor, c.fixedLine);
    EXPECT_EQ(mc.SelectionTextColor, c.selectionText);
    // A row with clNone in selection skips the SelectionColor check entirely. Those styles are not
    // expected to set a particular selection colour.
    if (c.selection != clNone) {
        EXPECT_EQ(mc.SelectionColor, c.selection);
    }
    TCustomExtGridDropDown gd;
    // The header colour is read before the style is applied. This lets a style the grid drop-down
    // ignores be told apart from one it applies.
    const TColor before = gd.HeaderColor;
    gd.SetComponentStyle(c.style);
    EXPECT_EQ(gd.HeaderColor, c.gridTakesIt ? c.header : before);
}

// Rows with gridTakesIt false (Office2010Black and Custom) expect the grid drop-down's header to
// keep the value it had before SetComponentStyle.
const StyleCase kStyles[] = {
    {"Office2003Blue", tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, 0x962D00, 0x962D00, clBlack,
     clNone, true},
    {"Office2003Silver", tsOffice2003Silver, 0xBDA4A5, 0x957475, clBlack, 0x947C7C, 0x947C7C,
     clBlack, clNone, true},
    {"WindowsXP", tsWindowsXP, clBtnFace, clBtnFace, clBlack, 0xC0C0C0, clBlack, clHighlightText,
     clHighlight, true},
    // The selection style of Vista sets line colours of its own; the style's row wins.
    {"WindowsVista", tsWindowsVista, 0xFFFDF9, 0xFFFAF0, clBlack, 0xFCF2DA, 0xFCF2DA, clBlack,
     clNone, true},
    {"Office2010Black", tsOffice2010Black, 0x828282, clNone, 0xD7D7D6, 0xEEDDCF, 0xEEDDCF, clBlack,
     0x6CD0FF, false},
    // Custom changes nothing of the constructor's look.
    {"Custom", tsCustom, 0xFFFFFF, 0x808080, clBlack, 0xF1EDEB, 0xD1BBA4, clBlack, clNone, false},
};

// Each case is named by its name field, so those names must be unique and made of characters gtest
// accepts in test names.
INSTANTIATE_TEST_SUITE_P(Styles, ListStyles, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zfw
