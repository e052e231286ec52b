// The office theme notifier: one for the program, kept by the application object, living as
// long as the window that first asked for it, and without a watcher where no office theme can
// be read.

#include "grid/paint/ThemeNotifier.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

// A notifier another test left with a window still alive would be the one found: let it go.
void dropProgramNotifier() { delete GetThemeNotifier(nullptr); }

TEST(ThemeNotifier, OneForTheProgramUntilItsWindowGoesThenANewOne)
{
    dropProgramNotifier();
    auto window = std::make_unique<QWidget>();
    auto* gridA = new QWidget(window.get());
    auto* gridB = new QWidget(gridA);
    const qsizetype childrenBefore = window->children().size();
    TThemeNotifier* n = GetThemeNotifier(gridB);
    EXPECT_EQ(window->children().size(), childrenBefore + 1)
        << "made anew, not another child of the window taken for it";
    EXPECT_EQ(n->parent(), window.get()) << "kept by the window, not by the asking grid";
    EXPECT_EQ(GetThemeNotifier(gridA), n);

    QWidget other;
    EXPECT_EQ(GetThemeNotifier(&other), n) << "a grid of another window shares it";
    EXPECT_EQ(GetThemeNotifier(nullptr), n);

    window.reset();
    QWidget again;
    TThemeNotifier* fresh = GetThemeNotifier(&again);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), &again) << "made anew, not the one freed with its window";
    EXPECT_EQ(GetThemeNotifier(&other), fresh);

    // No office theme to watch: registering is accepted and changes nothing.
    EXPECT_FALSE(fresh->hasWatcher());
    fresh->RegisterWindow(&again);
    fresh->RegisterWindow(&again);
    fresh->UnRegisterWindow(&again);
    EXPECT_FALSE(BindUxThemeEntryPoints()) << "no theme library is ever bound";
}

TEST(ThemeNotifier, WithoutAnOwnerTheApplicationKeepsIt)
{
    // A plain object tree keeps it at its root while that lives.
    auto root = std::make_unique<QObject>();
    auto* leaf = new QObject(new QObject(root.get()));
    dropProgramNotifier();
    EXPECT_EQ(GetThemeNotifier(leaf)->parent(), root.get());
    root.reset();
    EXPECT_EQ(GetThemeNotifier(nullptr)->parent(), QCoreApplication::instance());
}

TEST(HandleList, KeepsTheOrderAndRefusesIndexesOutsideIt)
{
    THandleList list;
    EXPECT_EQ(list.Add(10), 0);
    EXPECT_EQ(list.Add(30), 1);
    EXPECT_TRUE(list.Insert(1, 20));
    EXPECT_TRUE(list.Insert(3, 10)) << "at Count: appended";
    EXPECT_FALSE(list.Insert(5, 99));
    EXPECT_FALSE(list.Insert(-1, 99));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetInteger(1), WId(20));
    EXPECT_EQ(list.GetInteger(4), WId(0));
    EXPECT_EQ(list.GetInteger(-1), WId(0));

    EXPECT_TRUE(list.SetInteger(2, 40));
    EXPECT_FALSE(list.SetInteger(4, 50));
    EXPECT_TRUE(list.HasValue(40));
    EXPECT_FALSE(list.HasValue(30));

    list.DeleteValue(10);  // the first of the two
    list.DeleteValue(77);  // absent: nothing
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetInteger(0), WId(20));
    EXPECT_EQ(list.GetInteger(2), WId(10));
    EXPECT_FALSE(list.Delete(3));
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetInteger(0), WId(40));
}

}  // namespace
}  // namespace zfw
