// The item selector's face presets: each style's row, read through the table.

#include "controls/core/ItemFacePresets.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

// One row of expected colours per style, one field for each ItemFaceColors member the test
// compares.
struct PresetCase {
    std::string name;
    TSelectionColorStyle style;
    TColor hot, mirrorHot, frame, edge, selectedTo, mirrorSelectedTo;
};

class ItemFacePresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(ItemFacePresets, RowOfTheStyle)
{
    const PresetCase& c = GetParam();
    const std::optional<ItemFaceColors> row = ItemFacePreset(c.style);
    // ASSERT stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ColorHot, c.hot);
    EXPECT_EQ(row->ColorMirrorHot, c.mirrorHot);
    EXPECT_EQ(row->BorderColor, c.frame);
    EXPECT_EQ(row->EdgeColor, c.edge);
    EXPECT_EQ(row->ColorSelectedTo, c.selectedTo);
    EXPECT_EQ(row->ColorMirrorSelectedTo, c.mirrorSelectedTo);
}

// Vista and Windows7 have no mirror colours: both mirror fields are clNone.
const PresetCase kPresets[] = {
    {"Office2007", scOffice2007, 0xD7FFFD, 0x58D4FC, 0x8DD7D3, 0xC3D9DF, 0x04B9F4, 0x68E3F9},
    {"Vista", scWindowsVista, 0xFDF8F1, clNone, 0xFDDE99, 0xFCEDCB, 0xFAE3B4, clNone},
    {"Windows7", scWindows7, 0xFCEBDC, clNone, 0xCEA27D, 0xE0C5AE, 0xFBCAA2, clNone},
};

INSTANTIATE_TEST_SUITE_P(Styles, ItemFacePresets, ::testing::ValuesIn(kPresets), test::CaseName{});

TEST(ItemFacePresetsCustom, CustomAndValuesOutsideTheStylesHaveNoRow)
{
    // scCustom and a value outside the enumeration, 42, both give an empty optional.
    EXPECT_FALSE(ItemFacePreset(scCustom).has_value());
    EXPECT_FALSE(ItemFacePreset(TSelectionColorStyle(42)).has_value());
}

}  // namespace
}  // namespace zfw
