// The office theme notifier: one for each window, living as long as that window, and without a
// watcher where no office theme can be read.

#include "grid/paint/ThemeNotifier.h"

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

TEST(ThemeNotifier, OneForEachWindowUntilTheWindowGoesThenANewOne)
{
    auto window = std::make_unique<QWidget>();
    auto* gridA = new QWidget(window.get());
    auto* gridB = new QWidget(gridA);
    const qsizetype childrenBefore = window->children().size();
    TThemeNotifier* n = GetThemeNotifier(gridB);
    EXPECT_EQ(window->children().size(), childrenBefore + 1)
        << "made anew, not another child of the window taken for it";
    EXPECT_EQ(n->parent(), window.get()) << "kept by the window, not by the asking grid";
    EXPECT_EQ(GetThemeNotifier(gridA), n) << "every grid of the window shares it";

    QWidget other;
    TThemeNotifier* ofOther = GetThemeNotifier(&other);
    EXPECT_NE(ofOther, n);
    EXPECT_EQ(ofOther->parent(), &other);

    window.reset();
    QWidget again;
    TThemeNotifier* fresh = GetThemeNotifier(&again);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), &again) << "made anew, not the one freed with its window";

    // A plain object tree keeps it at its root; no owner at all: the caller owns a new one.
    QObject root;
    auto* leaf = new QObject(new QObject(&root));
    EXPECT_EQ(GetThemeNotifier(leaf)->parent(), &root);
    std::unique_ptr<TThemeNotifier> unowned(GetThemeNotifier(nullptr));
    EXPECT_EQ(unowned->parent(), nullptr);

    // No office theme to watch: registering is accepted and changes nothing.
    EXPECT_FALSE(fresh->hasWatcher());
    fresh->RegisterWindow(&again);
    fresh->RegisterWindow(&again);
    fresh->UnRegisterWindow(&again);
    EXPECT_FALSE(BindUxThemeEntryPoints()) << "no theme library is ever bound";
}

}  // namespace
}  // namespace zfw
