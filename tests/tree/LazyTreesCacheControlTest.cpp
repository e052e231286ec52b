// The position cache seen from the control: a finished rebuild arrives through the event loop.

#include "tree/LazyTreesControl.h"
#include "tree/core/LazyTreesWorker.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace zfw::test {
namespace {

using namespace std::chrono_literals;
constexpr auto kWait = 30s;

// The control: the take-over arrives through its event loop

std::unique_ptr<TBaseLazyTree> controlWithRows(const std::shared_ptr<TreeWorker>& worker,
                                               std::uint32_t rows)
{
    auto tree = std::make_unique<TBaseLazyTree>();
    tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree->SetTreeWorker(worker);
    tree->SetRootNodeCount(rows);
    return tree;
}

TEST(TreeCacheControl, TakesTheFinishedRebuildOverFromItsEventLoop)
{
    auto worker = std::make_shared<TreeWorker>();
    auto tree = controlWithRows(worker, 5'000);
    ASSERT_TRUE(worker->waitUntilIdle(kWait));
    QCoreApplication::processEvents();
    const TLazyTreeStates states = tree->TreeStates();
    EXPECT_TRUE(states.contains(tsUseCache));
    EXPECT_FALSE(states.contains(tsValidating));
    EXPECT_FALSE(states.contains(tsValidationNeeded));
    const PLazyNode last = tree->GetLastNoInit();
    EXPECT_EQ(tree->GetDisplayRect(last, NoColumn, false).top(),
              4'999 * tree->DefaultNodeHeight() + tree->OffsetY());
}

// The worker posts its notice to the control; a control destroyed before the notice is handled
// must not receive it.
TEST(TreeCacheControl, ADestroyedControlGetsNoPostedNotice)
{
    auto worker = std::make_shared<TreeWorker>();
    auto tree = controlWithRows(worker, 5'000);
    ASSERT_TRUE(worker->waitUntilIdle(kWait));
    tree.reset();
    QCoreApplication::processEvents();
    auto next = controlWithRows(worker, 3'000);
    ASSERT_TRUE(worker->waitUntilIdle(kWait));
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->TreeStates().contains(tsUseCache));
}

// With variable heights the rows are measured on the main thread once the worker has walked
// them, so the cached tops, the lookups and the scroll range all rest on measured heights.
TEST(TreeCacheControl, MeasuresEveryShownRowOnItsOwnThreadAfterARebuild)
{
    auto worker = std::make_shared<TreeWorker>();
    auto tree = std::make_unique<TBaseLazyTree>();
    tree->resize(200, 150);
    tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toVariableNodeHeight});
    const auto heightOf = [](std::uint32_t index) { return 10 + int(index % 4) * 5; };
    bool elsewhere = false;
    tree->OnMeasureItem = [&](TBaseLazyTree&, PLazyNode node, int& height) {
        elsewhere = elsewhere || QThread::currentThread() != QCoreApplication::instance()->thread();
        height = heightOf(node->Index);
    };
    tree->SetTreeWorker(worker);
    constexpr std::uint32_t rows = 5'000;
    tree->SetRootNodeCount(rows);
    std::int64_t total = 0;
    for (std::uint32_t i = 0; i + 1 < rows; ++i)
        total += heightOf(i);
    // The first rebuild walks guessed heights; measuring them starts a second one. The notice
    // of a finished rebuild is queued by the worker and may arrive just after it reports idle
    // (on a loaded machine), so the passes go on until the cache holds the measured tops or time
    // is up.
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    do {
        ASSERT_TRUE(worker->waitUntilIdle(kWait));
        QCoreApplication::processEvents();
    } while ((!tree->TreeStates().contains(tsUseCache)
              || tree->GetDisplayRect(tree->GetLastNoInit(), NoColumn, false).top()
                     != total + tree->OffsetY())
             && std::chrono::steady_clock::now() < deadline);
    EXPECT_FALSE(elsewhere);
    ASSERT_TRUE(tree->TreeStates().contains(tsUseCache));
    const PLazyNode last = tree->GetLastNoInit();
    EXPECT_EQ(tree->GetDisplayRect(last, NoColumn, false).top(), total + tree->OffsetY());
    EXPECT_EQ(tree->RangeY(), total + heightOf(rows - 1));
    int top = 0;
    EXPECT_EQ(tree->GetNodeAt(0, int(total), false, top), last);
}

// Nobody hands the trees a worker: they share the application's while any of them lives, the
// last one to go frees it, and a tree made afterwards starts a new one.
TEST(TreeCacheControl, TreesShareOneWorkerWhileAnyLives)
{
    auto first = std::make_unique<TBaseLazyTree>();
    auto second = std::make_unique<TBaseLazyTree>();
    std::shared_ptr<TreeWorker> shared = first->treeWorker();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->treeWorker(), shared);
    second->SetAutoOptions(second->options().AutoOptions - TLTAutoOptions{toAutoSort});
    second->SetRootNodeCount(5'000);
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    do {
        ASSERT_TRUE(shared->waitUntilIdle(kWait));
        QCoreApplication::processEvents();
    } while (!second->TreeStates().contains(tsUseCache)
             && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(second->TreeStates().contains(tsUseCache));

    const std::weak_ptr<TreeWorker> watch = shared;
    shared.reset();
    first.reset();
    EXPECT_FALSE(watch.expired());
    second.reset();
    EXPECT_TRUE(watch.expired());
    auto later = std::make_unique<TBaseLazyTree>();
    EXPECT_NE(later->treeWorker(), nullptr);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace zfw::test
