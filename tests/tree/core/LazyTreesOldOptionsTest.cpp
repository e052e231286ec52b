// The option set of the older stored form: which of the five sets each old name lands in, and
// that reading it replaces every set.

#include "support/CaseName.h"

#include "tree/core/LazyTreesOldOptions.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// A table row: the old names to read, the five sets they must give, and how many names
// ReadOldOptions reports as used.
struct OldOptionsCase {
    const char* name;
    QStringList names;
    TLazyTreeOptionSets want;
    int used;
};

// Default sets are not empty, so each of the five is cleared explicitly.
TLazyTreeOptionSets emptySets()
{
    TLazyTreeOptionSets s;
    s.AnimationOptions = {};
    s.AutoOptions = {};
    s.MiscOptions = {};
    s.PaintOptions = {};
    s.SelectionOptions = {};
    return s;
}

// Builds the expected sets from an empty start, so any set not named stays empty.
TLazyTreeOptionSets sets(TLTPaintOptions paint, TLTAutoOptions autoOptions,
                         TLTSelectionOptions selection, TLTMiscOptions misc,
                         TLTAnimationOptions animation)
{
    TLazyTreeOptionSets s = emptySets();
    s.PaintOptions = paint;
    s.AutoOptions = autoOptions;
    s.SelectionOptions = selection;
    s.MiscOptions = misc;
    s.AnimationOptions = animation;
    return s;
}

// Only names with the old prefix and exact case count: the unknown name, the current name and the
// upper-case name are skipped, so only voHotTrack is used.
const OldOptionsCase kOldOptionsCases[] = {
    {"MultiSelectAndShowRootOnly",
     {"voMultiSelect", "voShowRoot"},
     sets({toShowRoot}, {}, {toMultiSelect}, {}, {}),
     2},
    {"EachSetIsReached",
     {"voAnimatedToggle", "voAutoSpanColumns", "voGridExtensions", "voRightClickSelect",
      "voShowVertGridLines"},
     sets({toShowVertGridLines}, {toAutoSpanColumns}, {toRightClickSelect}, {toGridExtensions},
          {toAnimatedToggle}),
     5},
    {"UnknownAndCurrentNamesAreSkipped",
     {"voNoSuchOption", "toShowRoot", "voHotTrack", "VOHOTTRACK"},
     sets({toHotTrack}, {}, {}, {}, {}),
     1},
    {"AnEmptySetEmptiesEverySet", {}, emptySets(), 0},
};

class OldOptions : public ::testing::TestWithParam<OldOptionsCase> {};

TEST_P(OldOptions, ReplaceTheFiveSets)
{
    const OldOptionsCase& c = GetParam();
    TLazyTreeOptionSets got;  // the defaults, which reading must replace
    EXPECT_EQ(ReadOldOptions(c.names, got), c.used);
    // Comparing raw bits checks every flag of each set, not only the expected ones.
    EXPECT_EQ(got.PaintOptions.bits(), c.want.PaintOptions.bits());
    EXPECT_EQ(got.AutoOptions.bits(), c.want.AutoOptions.bits());
    EXPECT_EQ(got.SelectionOptions.bits(), c.want.SelectionOptions.bits());
    EXPECT_EQ(got.MiscOptions.bits(), c.want.MiscOptions.bits());
    EXPECT_EQ(got.AnimationOptions.bits(), c.want.AnimationOptions.bits());
}

INSTANTIATE_TEST_SUITE_P(Table, OldOptions, ::testing::ValuesIn(kOldOptionsCases), CaseName{});

// A tree given the sets read from the older form holds exactly those options.
TEST(OldOptions, ATreeTakesTheReadSets)
{
    LazyTreeModel tree;
    // Starts from the tree's current sets. Reading replaces all five, so only the two named
    // options remain.
    TLazyTreeOptionSets sets = tree.options();
    ASSERT_EQ(ReadOldOptions({QStringLiteral("voMultiSelect"), QStringLiteral("voShowRoot")}, sets),
              2);
    tree.SetTreeOptions(sets);
    EXPECT_EQ(tree.options().PaintOptions, TLTPaintOptions{toShowRoot});
    EXPECT_EQ(tree.options().SelectionOptions, TLTSelectionOptions{toMultiSelect});
    EXPECT_TRUE(tree.options().AutoOptions.empty());
    EXPECT_TRUE(tree.options().MiscOptions.empty());
    EXPECT_TRUE(tree.options().AnimationOptions.empty());
}

}  // namespace
}  // namespace zfw
