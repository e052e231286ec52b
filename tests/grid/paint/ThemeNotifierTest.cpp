// The office theme notifier: one for the program, living as long as its owner, and without a
// watcher where no office theme can be read.

#include "grid/paint/ThemeNotifier.h"

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

TEST(ThemeNotifier, OneForTheProgramUntilItsOwnerGoesThenANewOne)
{
    delete GetThemeNotifier(nullptr);  // whatever an earlier test left behind

    auto first = std::make_unique<QObject>();
    QObject second;
    TThemeNotifier* n = GetThemeNotifier(first.get());
    EXPECT_EQ(n->parent(), first.get());
    EXPECT_EQ(GetThemeNotifier(&second), n) << "the first owner keeps it";

    first.reset();
    TThemeNotifier* again = GetThemeNotifier(&second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parent(), &second) << "made anew, not the one freed with its owner";

    // No office theme to watch: registering is accepted and changes nothing.
    QWidget window;
    EXPECT_FALSE(again->hasWatcher());
    again->RegisterWindow(&window);
    again->RegisterWindow(&window);
    again->UnRegisterWindow(&window);
    EXPECT_FALSE(BindUxThemeEntryPoints()) << "no theme library is ever bound";
}

}  // namespace
}  // namespace zfw
