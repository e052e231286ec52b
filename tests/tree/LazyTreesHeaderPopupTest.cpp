// The header's column menu: its order, the last visible column kept, hidden items, showing and
// hiding columns and the resize item.

#include "HeaderFixture.h"
#include "support/CaseName.h"

#include "tree/LazyTreesHeaderPopup.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zfw::test {
namespace {

struct MenuFixture : HeaderFixture {
    std::unique_ptr<TLTHeaderPopupMenu> menu = std::make_unique<TLTHeaderPopupMenu>();
    MenuFixture() { menu->SetPopupComponent(tree.get()); }
    ~MenuFixture() { menu->close(); }
    // Opens the popup at a fixed point inside the tree; the tests call this before reading items()
    // or texts().
    void popup() { menu->Popup(QPoint(10, 10)); }
    // The column items (separator and resize item left out).
    std::vector<QAction*> items() const
    {
        // Keeps only the per-column items, in menu order. The order checks and the index-based
        // checks such as items()[1] therefore do not shift when poResizeToFitItem adds its two
        // leading actions.
        std::vector<QAction*> out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->objectName() != TLTHeaderPopupMenu::ResizeToFitItemName)
                out.push_back(a);
        return out;
    }
    QStringList texts() const
    {
        QStringList out;
        for (QAction* a : items())
            out << a->text();
        return out;
    }
    void hide(int column)
    {
        // Takes only coVisible out of the column's option set and keeps every other option, so the
        // column is hidden but its item still appears in the menu, unchecked.
        col(column).SetOptions(col(column).Options() - TLTColumnOptions{coVisible});
    }
};

struct OrderCase {
    const char* name;
    TLTHeaderPopupOptions options;
    QStringList expected;
};

// The columns are Alpha, Beta and Gamma by index, as the OriginalOrder row shows. With the
// position list {2, 0, 1}, Gamma is first on screen, so the default menu follows screen position
// and poOriginalOrder follows column index.
const OrderCase kOrderCases[] = {
    {"DisplayOrder", {}, {"Gamma", "Alpha", "Beta"}},
    {"OriginalOrder", {poOriginalOrder}, {"Alpha", "Beta", "Gamma"}},
};

class HeaderMenuOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HeaderMenuOrder, ListsColumnsByPositionOrByIndex)
{
    const OrderCase& c = GetParam();
    MenuFixture f;
    f.columns.setPositions({2, 0, 1});
    f.menu->SetOptions(c.options);
    f.popup();
    EXPECT_EQ(f.texts(), c.expected);
    // With all three columns visible, no item is the last visible one, so every item is checked
    // and none is disabled.
    for (QAction* a : f.items()) {
        EXPECT_TRUE(a->isCheckable());
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(a->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderMenuOrder, ::testing::ValuesIn(kOrderCases), CaseName());

struct LastVisibleCase {
    const char* name;
    TLTHeaderPopupOptions options;
    bool hideColumnOneItem;
    bool onlyVisibleEnabled;
};

const LastVisibleCase kLastVisibleCases[] = {
    {"LastVisibleCannotBeHidden", {}, false, false},
    {"AllowHideAllKeepsItEnabled", {poAllowHideAll}, false, true},
};

class HeaderMenuLastVisible : public ::testing::TestWithParam<LastVisibleCase> {};

// Hiding columns 0 and 2 leaves column 1 as the only visible one. Its item stays checked, but it
// is enabled only under poAllowHideAll. The hidden column's item is unchecked and enabled, so that
// column can be shown again.
TEST_P(HeaderMenuLastVisible, TheOnlyVisibleColumnsItem)
{
    const LastVisibleCase& c = GetParam();
    MenuFixture f;
    f.hide(0);
    f.hide(2);
    f.menu->SetOptions(c.options);
    f.popup();
    const std::vector<QAction*> items = f.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(items[1]->isEnabled(), c.onlyVisibleEnabled);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[0]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderMenuLastVisible, ::testing::ValuesIn(kLastVisibleCases),
                         CaseName());

TEST(TreeHeaderMenu, AHiddenItemStillCountsItsColumnAsVisible)
{
    MenuFixture f;
    f.hide(2);
    // apHidden removes column 1's item from the menu, so the texts skip Beta, but column 1 itself
    // stays visible.
    f.menu->OnAddHeaderPopupItem = [](TBaseLazyTree&, TColumnIndex column, TAddPopupItemType& cmd) {
        if (column == 1)
            cmd = apHidden;
    };
    f.popup();
    EXPECT_EQ(f.texts(), (QStringList{"Alpha", "Gamma"}));
    // Columns 0 and 1 are visible: column 0's item is not the last visible one.
    EXPECT_TRUE(f.items()[0]->isEnabled());
}

TEST(TreeHeaderMenu, ClickingAnItemShowsOrHidesItsColumnAndTellsTheTree)
{
    HeaderFixture f;
    // This uses the header's own menu, opened by a right click on the band. No rows are filled and
    // hoDblClickResize is not set here, so no resize item comes first, which makes actions()[0]
    // column 0's item.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoColumnPopupMenu});
    std::vector<std::pair<TColumnIndex, bool>> changes;
    f.tree->OnColumnVisibilityChanged = [&](TBaseLazyTree&, TColumnIndex column, bool visible) {
        changes.emplace_back(column, visible);
    };
    QTest::mouseClick(&f.band(), Qt::RightButton, {}, QPoint(50, 8));
    TLTHeaderPopupMenu* menu = f.header.columnPopupMenu();
    ASSERT_NE(menu, nullptr);
    // Each trigger flips column 0 and reports the new state once, so two triggers give exactly the
    // two recorded changes in order.
    menu->actions()[0]->trigger();
    EXPECT_FALSE(f.col(0).IsVisible());
    menu->actions()[0]->trigger();
    EXPECT_TRUE(f.col(0).IsVisible());
    EXPECT_EQ(changes, (std::vector<std::pair<TColumnIndex, bool>>{{0, false}, {0, true}}));
    menu->close();
}

TEST(TreeHeaderMenu, TheResizeItemFitsAllColumnsOnce)
{
    MenuFixture f;
    // The rows give the columns content to fit to.
    f.fillRows(3);
    int fits = 0;
    // One click must give one OnBeforeAutoFitColumns call in total and one OnAfterAutoFitColumn
    // call per column.
    f.tree->OnBeforeAutoFitColumns = [&](TLTHeader&, TSmartAutoFitType&) { ++fits; };
    std::vector<TColumnIndex> fitted;
    f.tree->OnAfterAutoFitColumn = [&](TLTHeader&, TColumnIndex column) {
        fitted.push_back(column);
    };
    f.menu->SetOptions({poResizeToFitItem});
    f.popup();
    const QList<QAction*> actions = f.menu->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[0]->objectName(), QLatin1String(TLTHeaderPopupMenu::ResizeToFitItemName));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Resize All Columns To Fit"));
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[0]->trigger();
    EXPECT_EQ(fits, 1);
    // Sorted because the order in which columns are fitted is not part of the contract.
    std::sort(fitted.begin(), fitted.end());
    EXPECT_EQ(fitted, (std::vector<TColumnIndex>{0, 1, 2}));
}

// The header's own menu offers the resize item only when double clicks resize columns and the
// tree has rows to fit them to.
struct AutoMenuCase {
    const char* name;
    bool dblClickResize;
    int rows;
    bool resizeItem;
};

const AutoMenuCase kAutoMenuCases[] = {
    {"NoDoubleClickResize", false, 2, false},
    {"NoRows", true, 0, false},
    {"DoubleClickResizeWithRows", true, 2, true},
};

class HeaderAutoMenu : public ::testing::TestWithParam<AutoMenuCase> {};

TEST_P(HeaderAutoMenu, OffersTheResizeItem)
{
    const AutoMenuCase& c = GetParam();
    HeaderFixture f;
    f.fillRows(c.rows);
    TLTHeaderOptions options = f.header.Options() + TLTHeaderOptions{hoAutoColumnPopupMenu};
    // Both branches set the flag explicitly, so the result does not depend on the fixture's
    // default options.
    if (c.dblClickResize)
        options.include(hoDblClickResize);
    else
        options.exclude(hoDblClickResize);
    f.header.SetOptions(options);
    QTest::mouseClick(&f.band(), Qt::RightButton, {}, QPoint(50, 8));
    TLTHeaderPopupMenu* menu = f.header.columnPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions()[0]->objectName() == TLTHeaderPopupMenu::ResizeToFitItemName,
              c.resizeItem);
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderAutoMenu, ::testing::ValuesIn(kAutoMenuCases), CaseName());

// Column 1's hint becomes its item's tooltip whether or not images show. Its image becomes an icon
// only once hoShowImages is on. Column 0 has no image index and gets no icon even then. The menu
// is closed before the second popup so the items are built again under the new options.
TEST(TreeHeaderMenu, ItemsShowTheColumnsImagesOnlyWhenTheHeaderDoes)
{
    MenuFixture f;
    TImageList images(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    f.header.SetImages(&images);
    f.col(1).SetImageIndex(0);
    f.col(1).SetHint(QStringLiteral("The second"));
    f.popup();
    EXPECT_TRUE(f.items()[1]->icon().isNull());
    EXPECT_EQ(f.items()[1]->toolTip(), QStringLiteral("The second"));
    f.menu->close();
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoShowImages});
    f.popup();
    EXPECT_FALSE(f.items()[1]->icon().isNull());
    EXPECT_TRUE(f.items()[0]->icon().isNull());
}

}  // namespace
}  // namespace zfw::test
