// Traces of the fuzz decoder from fixed seeds, run on a 30 x 6 grid and checked step by step
// against a plain list of rows: the same rows in the same order after each sort, the rows a
// filter or NarrowDown leaves shown, Unsort back to the order of the last reset, and every row
// back once all filters are removed (rows hidden on their own too: they are of the lowest
// level). The header row stays on top and fixed whatever a filter hides. The fuzz target's own
// checks run after each step as well.

#include "GridOpsTrace.h"
#include "GridOpsTraceCases.h"

#include "grid/core/FilterMatch.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::TraceOp;
using test::TraceStep;

struct ModelRow {
    QStringList texts;  // every column, the id last
    int hiddenBy = -1;  // -1 shown, -2 hidden on its own, else the filter level
};

class Model {
public:
    explicit Model(const test::GridTrace& trace) { syncFrom(trace); }

    // Real order, the fixed row first.
    std::vector<ModelRow> rows;
    int levels = 0;
    QString lastNarrow;
    std::vector<std::function<bool(const ModelRow&)>> narrowLevels;

    QStringList shownIds() const
    {
        QStringList ids;
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].hiddenBy == -1)
                ids << rows[r].texts.back();
        return ids;
    }
    // The newest level comes back; the lowest one with the rows hidden on their own.
    void removeLastLevel()
    {
        if (levels == 0)
            return;
        --levels;
        for (ModelRow& row : rows)
            if (row.hiddenBy == levels || (levels == 0 && row.hiddenBy == -2))
                row.hiddenBy = -1;
    }
    void removeAllLevels()
    {
        while (levels > 0)
            removeLastLevel();
    }
    std::vector<std::size_t> shownPlaces() const
    {
        std::vector<std::size_t> places;
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].hiddenBy == -1)
                places.push_back(r);
        return places;
    }

    void syncFrom(const test::GridTrace& trace)
    {
        const CellStore& s = trace.store;
        std::vector<ModelRow> fresh;
        for (int real = 0; real < s.TotalRowCount(); ++real) {
            ModelRow row;
            const bool hidden = s.IsHiddenRow(real);
            const std::vector<QString> texts = s.hiddenRowTexts(real);
            for (int c = 0; c < s.TotalColCount(); ++c)
                row.texts << (hidden ? (c < int(texts.size()) ? texts[std::size_t(c)] : QString())
                                     : s.GetGridCell(c, s.DisplRowIndex(real)));
            // A row hidden before keeps what hid it; a newly seen hidden row was hidden on
            // its own.
            row.hiddenBy = hidden ? -2 : -1;
            for (const ModelRow& old : rows)
                if (hidden && old.hiddenBy != -1 && old.texts.back() == row.texts.back())
                    row.hiddenBy = old.hiddenBy;
            fresh.push_back(row);
        }
        rows = std::move(fresh);
    }
};

// -1, 0, +1 as ordinal text or as number (a text that is no number after the numbers, the
// empty text 0), blanks first or last whatever the direction.
int modelCompare(const QString& x, const QString& y, bool numeric, const TraceStep& s)
{
    const bool ignoreBlanks = s.c & 1;
    const bool blanksLast = s.c & 2;
    const bool descending = s.c & 8;
    if (ignoreBlanks && x.isEmpty() != y.isEmpty())
        return x.isEmpty() ? (blanksLast ? 1 : -1) : (blanksLast ? -1 : 1);
    int r = 0;
    if (numeric) {
        bool okx = false, oky = false;
        const double vx = x.isEmpty() ? 0 : x.toDouble(&okx);
        const double vy = y.isEmpty() ? 0 : y.toDouble(&oky);
        okx = okx || x.isEmpty();
        oky = oky || y.isEmpty();
        if (okx != oky)
            r = okx ? -1 : 1;
        else if (okx)
            r = vx < vy ? -1 : (vx > vy ? 1 : 0);
    } else {
        const int c = x.compare(y);
        r = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return descending ? -r : r;
}

TraceStep randomStep(std::mt19937& rng)
{
    // The operations the model follows, with arguments it can predict.
    static const TraceOp ops[] = {TraceOp::Sort,
                                  TraceOp::Sort,
                                  TraceOp::Unsort,
                                  TraceOp::Filter,
                                  TraceOp::RemoveLastFilter,
                                  TraceOp::RemoveAllFilters,
                                  TraceOp::NarrowDown,
                                  TraceOp::NarrowDown,
                                  TraceOp::NarrowDown,
                                  TraceOp::HideRows};
    // "zz" matches no row: the filter hides every normal row.
    static const char* conditions[] = {"a*", "*b*", "!a*", ">5", "<b", "ab|10", "x y", "zz"};
    static const char* typed[] = {"a", "ab", "abc", "b", "x y", "1"};
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    TraceStep s;
    s.op = ops[pick(int(std::size(ops)))];
    s.a = pick(256);
    s.b = pick(256);
    s.c = pick(256);
    switch (s.op) {
    case TraceOp::Sort:
        s.b = 1 + pick(2);  // ordinal or numeric
        s.c &= ~4;          // ties always go right, down to the unique id
        break;
    case TraceOp::Filter:
        s.b = 2 + pick(2);  // fcNormal, either case rule
        s.c = 1;            // foNONE
        s.text = QString::fromUtf8(conditions[pick(int(std::size(conditions)))]);
        break;
    case TraceOp::NarrowDown: {
        const QString word = QString::fromUtf8(typed[pick(int(std::size(typed)))]);
        s.text = word;
        s.b = int(word.size()) + 4 * pick(8);  // the whole word after "% 4" unless longer
        break;
    }
    case TraceOp::HideRows:
        s.a = 1 + pick(25);  // never the fixed row
        break;
    default: break;
    }
    return s;
}

// The ids of the display rows under the header row. (While every normal row is hidden the
// grid keeps no fixed row, so FixedRows cannot tell where they start.)
QStringList rowIdsBelowHeader(const test::GridTrace& trace)
{
    QStringList ids;
    for (int r = 1; r < trace.store.RowCount(); ++r)
        ids << trace.store.GetGridCell(trace.idColumn(), r);
    return ids;
}

class GridOpsModel : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(GridOpsModel, TracesFollowTheListOfRows)
{
    const int cols = 6;
    test::GridTrace trace(cols, 30, GetParam());
    Model model(trace);
    std::mt19937 rng(GetParam());
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // The order the sorter resets to when the row count changed since its last reset; whether
    // the model still knows that order (a filter in between leaves it unknown).
    QStringList resetIds;
    int resetSize = -1;
    bool resetValid = false;
    for (int n = 0; n < 200; ++n) {
        TraceStep s = randomStep(rng);
        if (s.op == TraceOp::NarrowDown)
            s.text = s.text.left(s.b % 4);
        const int column = s.a % cols;
        const QStringList before = trace.shownIds();
        trace.apply(s);
        switch (s.op) {
        case TraceOp::Sort: {
            if (resetSize != before.size() + 1) {
                resetIds = before;
                resetSize = int(before.size()) + 1;
                resetValid = true;
            }
            const bool numeric = s.b % 20 == int(TSortStyle::ssNumeric);
            const std::vector<std::size_t> places = model.shownPlaces();
            std::vector<ModelRow> shown;
            for (std::size_t place : places)
                shown.push_back(model.rows[place]);
            std::stable_sort(shown.begin(), shown.end(), [&](const ModelRow& x, const ModelRow& y) {
                for (int c = column; c < x.texts.size(); ++c) {
                    const int r = modelCompare(x.texts[c], y.texts[c], numeric, s);
                    if (r != 0)
                        return r < 0;
                }
                return false;
            });
            for (std::size_t k = 0; k < places.size(); ++k)
                model.rows[places[k]] = shown[k];
            break;
        }
        case TraceOp::Unsort:
            if (resetValid && resetSize == before.size() + 1) {
                ASSERT_EQ(trace.shownIds().join(u' ').toStdString(),
                          resetIds.join(u' ').toStdString())
                    << "step " << n;
            }
            model.syncFrom(trace);
            break;
        case TraceOp::Filter:
            resetValid = false;
            for (std::size_t place : model.shownPlaces()) {
                const QString text = model.rows[place].texts[column].trimmed();
                if (!MatchFilterCondition(s.text, text, s.b & 1, locale))
                    model.rows[place].hiddenBy = model.levels;
            }
            ++model.levels;
            break;
        case TraceOp::RemoveLastFilter:
            resetValid = false;
            model.removeLastLevel();
            break;
        case TraceOp::RemoveAllFilters:
            resetValid = false;
            model.removeAllLevels();
            break;
        case TraceOp::NarrowDown: {
            resetValid = false;
            const int narrowColumn = s.a % (cols + 1) - 1;
            const QString typedText = s.text;
            const QString last = model.lastNarrow;
            auto matches = [narrowColumn, typedText, cols](const ModelRow& row) {
                const QString text = narrowColumn < 0 ? row.texts.mid(0, cols).join(u'\n')
                                                      : row.texts[narrowColumn].trimmed();
                return text.toUpper().contains(typedText.toUpper());
            };
            auto applyLevel = [&]() {
                for (std::size_t place : model.shownPlaces())
                    if (!matches(model.rows[place]))
                        model.rows[place].hiddenBy = model.levels;
                ++model.levels;
            };
            if (!last.isEmpty() && typedText.size() == last.size() + 1
                && typedText.startsWith(last)) {
                applyLevel();
            } else if (!typedText.isEmpty() && last.size() == typedText.size() + 1
                       && last.startsWith(typedText)) {
                model.removeLastLevel();
            } else {
                model.removeAllLevels();
                if (!typedText.isEmpty())
                    applyLevel();
            }
            // No typed text: every hidden row shows.
            if (typedText.isEmpty())
                for (ModelRow& row : model.rows)
                    row.hiddenBy = -1;
            model.lastNarrow = typedText;
            break;
        }
        case TraceOp::HideRows:
            resetValid = false;
            model.syncFrom(trace);
            break;
        default: break;
        }
        const QString why = trace.check();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString() << ", step " << n;
        ASSERT_EQ(rowIdsBelowHeader(trace).join(u' ').toStdString(),
                  model.shownIds().join(u' ').toStdString())
            << "step " << n << " op " << int(s.op);
        // The header row (no id) on top, and fixed whenever a normal row shows.
        ASSERT_TRUE(trace.store.GetGridCell(trace.idColumn(), 0).isEmpty()) << "step " << n;
        if (trace.store.RowCount() > 1) {
            ASSERT_EQ(trace.store.FixedRows(), 1) << "step " << n << " op " << int(s.op);
        }
        if (s.op == TraceOp::RemoveAllFilters) {
            ASSERT_EQ(model.levels, 0);
            for (const ModelRow& row : model.rows)
                ASSERT_LT(row.hiddenBy, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GridOpsModel, ::testing::Values(1u, 2u, 3u, 46u, 1000u));

// The fuzz decoder's own checks over longer random byte traces.
TEST(GridOpsTraces, RandomBytesKeepTheGridSound)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::uint8_t> bytes(600);
        for (std::uint8_t& b : bytes)
            b = std::uint8_t(rng());
        test::GridTrace trace(5, 12, seed);
        test::TraceReader reader(bytes.data(), bytes.size());
        TraceStep step;
        for (int n = 0; reader.next(step); ++n) {
            trace.apply(step);
            const QString why = trace.check();
            ASSERT_TRUE(why.isEmpty()) << why.toStdString() << ", seed " << seed << " step " << n
                                       << " op " << int(step.op);
        }
    }
}

// For every node, by the id of its row: the ids of the real rows its span covers, sorted.
std::map<std::string, std::string> nodeMembers(const test::GridTrace& trace)
{
    const CellStore& s = trace.store;
    const auto propsOf = [&s](int real) { return s.realRowProperties(real, 0); };
    const auto idOf = [&s, &trace](int real) {
        if (!s.IsHiddenRow(real))
            return s.GetGridCell(trace.idColumn(), s.DisplRowIndex(real));
        const std::vector<QString> texts = s.hiddenRowTexts(real);
        return trace.idColumn() < int(texts.size()) ? texts[std::size_t(trace.idColumn())]
                                                    : QString();
    };
    std::map<std::string, std::string> members;
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        const TCellProperties* p = propsOf(real);
        if (!trace.host.isNode(p))
            continue;
        int end = real + 1;
        const int span = trace.host.nodeRecord(*p).span;
        if (span > 0) {
            end = std::min(real + span, s.TotalRowCount());
        } else {
            while (end < s.TotalRowCount() && !trace.host.isNode(propsOf(end)))
                ++end;
        }
        QStringList ids;
        for (int r = real; r < end; ++r)
            ids << idOf(r);
        ids.sort();
        members[idOf(real).toStdString()] = ids.join(u' ').toStdString();
    }
    return members;
}

// The traces of GridOpsTraceCases.h. Besides the fuzz target's own checks after every step,
// every row's nesting level is the number of nodes over it, hidden and filtered-out rows
// included; an Unsort keeps every node over the same rows; and at the end folding and hiding
// are in step where the trace leaves no other hidden row.
class GridOpsTraceCases : public ::testing::TestWithParam<test::TraceCase> {};

TEST_P(GridOpsTraceCases, KeepTheGridSound)
{
    const std::vector<std::uint8_t>& bytes = GetParam().bytes;
    test::GridTrace trace(5, 12, std::uint32_t(bytes.size()));
    test::TraceReader reader(bytes.data(), bytes.size());
    TraceStep step;
    for (int n = 0; reader.next(step); ++n) {
        const std::map<std::string, std::string> before = nodeMembers(trace);
        trace.apply(step);
        const QString why = trace.check();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString() << ", step " << n;
        const QString levels = test::traceLevelFault(trace.store, trace.host);
        ASSERT_TRUE(levels.isEmpty()) << levels.toStdString() << ", step " << n;
        if (step.op == TraceOp::Unsort) {
            ASSERT_FALSE(before.empty()) << "the trace holds no node by its Unsort";
            EXPECT_EQ(nodeMembers(trace), before) << "step " << n;
        }
    }
    if (GetParam().plainEnd || GetParam().ownHidden) {
        const QString folds = test::traceFoldFault(trace.store, trace.host, GetParam().ownHidden);
        EXPECT_TRUE(folds.isEmpty()) << folds.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Traces, GridOpsTraceCases, ::testing::ValuesIn(test::traceCases()),
                         test::CaseName());

}  // namespace
}  // namespace zfw
