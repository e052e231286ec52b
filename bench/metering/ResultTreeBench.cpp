// The wired scan result of 250 slaves x 100 records (about 325,000 nodes with the detail
// lines) in the lazy string tree set up as the scan window does, beside a QTreeView over a
// QStandardItemModel holding the same texts and ticks: shown, expanded, unticked.

#include "editors/metering/core/MBusDecoder.h"
#include "editors/metering/core/MBusScanTexts.h"
#include "tree/LazyTreesString.h"

#include "BenchApp.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zfw;

// With 12 detail lines per record this gives 250 + 25,000 + 300,000 = 325,250 nodes.
constexpr int kSlaves = 250;
constexpr int kRecords = 100;

const TSlaveMBusList& slaves()
{
    // Built once and kept for the run. The init callbacks index into it by node position, so it
    // must outlive every tree.
    static const TSlaveMBusList list = [] {
        TSlaveMBusList l;
        for (int s = 0; s < kSlaves; ++s) {
            auto slave = std::make_shared<TSlave_MBus>();
            slave->Primary_Addresss = s;
            // The secondary address is padded to eight digits, e.g. slave 7 gives 00000007.
            slave->Secondary_Addresss = QStringLiteral("%1").arg(s, 8, 10, QLatin1Char('0'));
            for (int r = 0; r < kRecords; ++r) {
                TVariable_MBus v;
                v.ValueStr = QString::number(r * 10);
                slave->List_Var.push_back(v);
            }
            l.push_back(slave);
        }
        return l;
    }();
    return list;
}

// Lives in each node's data area. It is built there by placement new in OnInitNode and destroyed
// explicitly in OnFreeNode.
struct TNodeText {
    QString text;
};

// The scan window's tree: texts made at initialisation in a typed record, tri-state ticks.
std::unique_ptr<TLazyStringTree> lazyTree(const TImageList& images)
{
    auto tree = std::make_unique<TLazyStringTree>();
    tree->resize(600, 400);
    tree->SetAnimationDuration(0);
    // The node data size must hold a TNodeText, or the placement new below writes past it.
    tree->SetNodeDataSize(int(sizeof(TNodeText)));
    // Sorting is turned off so nodes keep the order of the slave and record lists; check boxes are
    // turned on.
    tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
    tree->SetSelectionOptions(TLTSelectionOptions{toMultiSelect});
    tree->SetImages(&images);
    tree->OnInitNode = [](LazyTreeModel& t, PLazyNode parent, PLazyNode node,
                          TLazyNodeInitStates& states) {
        // Level 0 nodes are slaves, level 1 records, level 2 detail lines.
        const std::uint32_t level = t.GetNodeLevel(node);
        QString text;
        if (level == 0) {
            text = slaveNodeText(*slaves()[node->Index]);
            states.include(ivsHasChildren);
        } else if (level == 1) {
            text = recordNodeText(slaves()[parent->Index]->List_Var[node->Index]);
            states.include(ivsHasChildren);
        } else {
            // A detail node's parent is its record and the record's parent its slave. The index
            // runs 0 to 11 from the count in OnInitChildren, so recordDetailTexts must give at
            // least twelve texts.
            text = recordDetailTexts(
                slaves()[parent->Parent->Index]->List_Var[parent->Index])[node->Index];
        }
        // Constructs the text in place in raw node memory; without OnFreeNode's destructor call
        // the string would leak.
        new (t.GetNodeData(node)) TNodeText{std::move(text)};
        // Only slaves and records get tri-state boxes, all starting ticked; detail lines have
        // none.
        if (level < 2) {
            static_cast<TLazyStringTree&>(t).SetCheckType(node, ctTriStateCheckBox);
            node->CheckState = csCheckedNormal;
        }
    };
    tree->OnInitChildren = [](LazyTreeModel& t, PLazyNode node, std::uint32_t& count) {
        // Level 0 asks for 100 records, level 1 for 12 detail lines; level 2 is never asked
        // because it is not marked as having children.
        count = t.GetNodeLevel(node) == 0 ? kRecords : 12;
    };
    tree->OnFreeNode = [](LazyTreeModel& t, PLazyNode node) {
        t.nodeData<TNodeText>(node)->~TNodeText();
    };
    tree->OnGetText = [](TBaseLazyTree& t, PLazyNode node, TColumnIndex, TVSTTextType type,
                         QString& text) {
        if (type == ttNormal)
            text = t.nodeData<TNodeText>(node)->text;
    };
    // The image index is the node level, picking one of the three squares from levelImages. The
    // captured list is a static that outlives every tree.
    tree->OnGetImageIndexEx = [&images](TBaseLazyTree& t, PLazyNode node, TLTImageKind kind,
                                        TColumnIndex, bool&, int& index, const TImageList*& list) {
        if (kind == ikNormal || kind == ikSelected) {
            index = int(t.GetNodeLevel(node));
            list = &images;
        }
    };
    return tree;
}

const TImageList& levelImages()
{
    // Three solid 12x12 squares, in the order of levels 0, 1 and 2.
    static const TImageList images = [] {
        TImageList l(12, 12);
        for (QColor c : {QColor(0, 90, 170), QColor(0, 140, 60), QColor(140, 140, 140)}) {
            QImage img(12, 12, QImage::Format_ARGB32);
            img.fill(c);
            l.Add(img);
        }
        return l;
    }();
    return images;
}

// Creates every item, all 325,250, in the constructor, so its build time is part of what
// BM_ShowResultTree_Qt measures.
struct QtView {
    QStandardItemModel model;
    QTreeView view;
    QtView()
    {
        view.resize(600, 400);
        view.setHeaderHidden(true);
        view.setUniformRowHeights(true);
        QStandardItem* root = model.invisibleRootItem();
        for (const auto& slave : slaves()) {
            auto* top = new QStandardItem(slaveNodeText(*slave));
            top->setCheckable(true);
            top->setCheckState(Qt::Checked);
            for (const TVariable_MBus& r : slave->List_Var) {
                auto* record = new QStandardItem(recordNodeText(r));
                record->setCheckable(true);
                record->setCheckState(Qt::Checked);
                for (const QString& d : recordDetailTexts(r))
                    record->appendRow(new QStandardItem(d));
                top->appendRow(record);
            }
            root->appendRow(top);
        }
        // The view is attached only once the model is full, so it sees no row insertions during
        // the build.
        view.setModel(&model);
    }
};

void BM_ShowResultTree_Ours(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        auto tree = lazyTree(levelImages());
        tree->SetRootNodeCount(kSlaves);
        // The grab paints the viewport, so the time includes the first paint and not just the
        // setup.
        benchmark::DoNotOptimize(tree->viewport()->grab());
    }
}

void BM_ShowResultTree_Qt(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        QtView v;
        benchmark::DoNotOptimize(v.view.viewport()->grab());
    }
}

void BM_ExpandAll_Ours(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        // Building the tree is paused, so only the full expansion and its paint are timed.
        state.PauseTiming();
        auto tree = lazyTree(levelImages());
        tree->SetRootNodeCount(kSlaves);
        state.ResumeTiming();
        tree->FullExpand();
        benchmark::DoNotOptimize(tree->viewport()->grab());
        state.counters["nodes"] = tree->TotalNodeCount();
        state.PauseTiming();
        // Teardown, which runs OnFreeNode on every node, is kept out of the timing.
        tree.reset();
        state.ResumeTiming();
    }
}

void BM_ExpandAll_Qt(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<QtView>();
        state.ResumeTiming();
        v->view.expandAll();
        benchmark::DoNotOptimize(v->view.viewport()->grab());
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}

void BM_UntickAll_Ours(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = lazyTree(levelImages());
        tree->SetRootNodeCount(kSlaves);
        tree->FullExpand();
        state.ResumeTiming();
        // Only the 250 slave nodes are set here, whereas the Qt version below sets all 25,250
        // slaves and records one by one.
        for (PLazyNode s = tree->GetFirstChild(tree->RootNode()); s; s = tree->GetNextSibling(s))
            tree->SetCheckState(s, csUncheckedNormal);
        benchmark::DoNotOptimize(tree->viewport()->grab());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}

void BM_UntickAll_Qt(benchmark::State& state)
{
    bench::ensureApp();
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<QtView>();
        v->view.expandAll();
        state.ResumeTiming();
        // No propagation in the plain model: every slave and every record by hand.
        QStandardItem* root = v->model.invisibleRootItem();
        // 250 slave calls plus 25,000 record calls; the detail rows have no box.
        for (int s = 0; s < root->rowCount(); ++s) {
            QStandardItem* slave = root->child(s);
            slave->setCheckState(Qt::Unchecked);
            for (int r = 0; r < slave->rowCount(); ++r)
                slave->child(r)->setCheckState(Qt::Unchecked);
        }
        benchmark::DoNotOptimize(v->view.viewport()->grab());
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// Few fixed iterations, since each one builds a tree of over 300,000 nodes.
BENCHMARK(BM_ShowResultTree_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowResultTree_Qt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExpandAll_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExpandAll_Qt)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UntickAll_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UntickAll_Qt)->Unit(benchmark::kMillisecond)->Iterations(2);
