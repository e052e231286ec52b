/*
 * Keeps the drop-down's item collection and its change counter, builds the lookup texts of one
 * column, and indexes them so prefix and equality queries return the earliest match in list order.
 * Edit completion and open-list type-ahead turn a typed text into a match and a selection. The
 * list's position checks guard both against an index built from another list, so rebuild the index
 * whenever the list changes. Column widths, popup height and keyboard moves of the chosen item are
 * plain arithmetic here.
 */
#include "grid/dropdown/MultiColumnModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace zfw {

namespace {

// No edit holds a longer text, so longer lookup texts need no longer keys; this bounds the
// copies made for huge texts.
constexpr qsizetype kMaxKeyLength = 32767;
// Caps how many characters a completion adds after the typed head.
constexpr qsizetype kMaxCompletion = 255;

}  // namespace

void TDropDownItem::Assign(const TDropDownItem& Source)
{
    ImageIndex = Source.ImageIndex;
    Text = Source.Text;
}

std::unique_ptr<TDropDownItem> TDropDownItems::NewItem() const
{
    return std::make_unique<TDropDownItem>();
}

// The new store is filled with items from this collection's NewItem, each assigned from the
// source's item, and only then swapped in, so the items keep this collection's kind. The revision
// grows once per assignment, but not for self-assignment.
TDropDownItems& TDropDownItems::operator=(const TDropDownItems& Source)
{
    if (&Source == this)
        return *this;
    Store items;
    items.reserve(Source.m_items.size());
    for (const auto& it : Source.m_items) {
        items.push_back(NewItem());
        items.back()->Assign(*it);
    }
    m_items = std::move(items);
    ++m_revision;
    return *this;
}

TDropDownItem& TDropDownItems::Add()
{
    ++m_revision;
    m_items.push_back(NewItem());
    return *m_items.back();
}

TDropDownItem& TDropDownItems::Insert(int index)
{
    ++m_revision;
    // Out-of-range indexes land at an end: with 3 items, index 10 inserts at 3 and -1 at 0.
    const auto at = m_items.begin() + qBound(0, index, int(m_items.size()));
    return **m_items.insert(at, NewItem());
}

void TDropDownItems::clear()
{
    ++m_revision;
    m_items.clear();
}

int TDropDownItems::IndexInColumn(int column, const QString& value) const
{
    if (column < 0)
        return -1;
    for (int i = 0; i < size(); ++i) {
        const QStringList& t = at(i).Text;
        if (column < t.size() && t.at(column) == value)
            return i;
    }
    return -1;
}

QStringList BuildLookupList(const TDropDownItems& items, int lookupColumn,
                            const QStringList& previous)
{
    if (lookupColumn < 0 || items.isEmpty())
        return previous;
    QStringList list;
    list.reserve(items.size());
    for (const TDropDownItem& it : items)
        list.append(it.textAt(lookupColumn));
    return list;
}

LookupIndex::LookupIndex(const QStringList& list, bool caseSensitive)
    : m_caseSensitive(caseSensitive)
{
    const int n = int(list.size());
    std::vector<QString> keys(n);
    for (int i = 0; i < n; ++i)
        keys[i] = normalized(list.at(i));
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // order[i] becomes the list position of the i-th sorted key. The stable sort keeps equal keys
    // in list order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    m_keys.reserve(n);
    for (int i : order)
        m_keys.push_back(std::move(keys[i]));
    m_order = std::move(order);
    if (n == 0)
        return;
    // Level L of the table holds, for each sorted place i, the smallest list position among places
    // i..i+2^L-1. For n = 5 the levels have 5, 4 and 2 entries, and the loop stops at span 4
    // because 8 > 5.
    m_sparse.push_back(m_order);
    for (int span = 1; 2 * span <= n; span *= 2) {
        const std::vector<int>& prev = m_sparse.back();
        std::vector<int> next(n - 2 * span + 1);
        for (int i = 0; i + 2 * span <= n; ++i)
            next[i] = std::min(prev[i], prev[i + span]);
        m_sparse.push_back(std::move(next));
    }
}

QString LookupIndex::normalized(const QString& s) const
{
    // The text is cut before it is upper-cased, so the case change never copies more than
    // kMaxKeyLength characters.
    const QString head = s.size() > kMaxKeyLength ? s.left(kMaxKeyLength) : s;
    return m_caseSensitive ? head : head.toUpper();
}

int LookupIndex::minPosition(int lo, int hi) const
{
    if (lo >= hi)
        return -1;
    int level = 0;
    // This picks the largest power of two not above the range length. Two windows of that size,
    // from each end, cover the range. For lo = 1 and hi = 6 the level is 2 and the windows start
    // at 1 and 2.
    while ((2 << level) <= hi - lo)
        ++level;
    const std::vector<int>& row = m_sparse[level];
    return std::min(row[lo], row[hi - (1 << level)]);
}

int LookupIndex::firstStartingWith(const QString& key) const
{
    if (key.isEmpty() || m_keys.empty())
        return -1;
    const QString k = normalized(key);
    // Every key with the prefix sorts at or after k. Within the tail from lo, those keys come
    // first, so the predicate holds on a leading run, as partition_point requires.
    const auto lo = std::lower_bound(m_keys.begin(), m_keys.end(), k);
    auto hi = lo;
    // The run of keys with the prefix: binary search on "starts with" over the sorted tail.
    hi = std::partition_point(lo, m_keys.end(), [&](const QString& s) { return s.startsWith(k); });
    return minPosition(int(lo - m_keys.begin()), int(hi - m_keys.begin()));
}

int LookupIndex::firstEqual(const QString& key) const
{
    if (m_keys.empty())
        return -1;
    const QString k = normalized(key);
    const auto range = std::equal_range(m_keys.begin(), m_keys.end(), k);
    return minPosition(int(range.first - m_keys.begin()), int(range.second - m_keys.begin()));
}

CompletionStep CompleteText(const QString& text, int caret, const QStringList& list,
                            const LookupIndex& index)
{
    CompletionStep step;
    // Example: text "abcd" with the caret at 2 gives "ab". If the first case-insensitive match is
    // "Abacus", the text becomes "abacus": the user's own characters are kept and the entry's tail
    // is appended. The selection starts at 2.
    caret = qBound(0, caret, int(text.size()));
    const QString typed = text.left(caret);
    step.text = text;
    step.selStart = int(text.size());
    if (typed.isEmpty())
        return step;
    const int found = index.firstStartingWith(typed);
    if (found >= 0 && found < list.size()) {
        const QString& entry = list.at(found);
        step.matched = true;
        step.itemIndex = found;
        step.text = typed + entry.mid(typed.size(), kMaxCompletion);
        step.typedLength = int(typed.size());
        step.selStart = step.typedLength;
        step.changed = step.text != text;
        return step;
    }
    // With no match, only the head before the caret is kept, and the caret goes to its end.
    step.text = typed;
    step.selStart = int(typed.size());
    step.typedLength = int(typed.size());
    step.changed = typed != text;
    return step;
}

bool ClearsLookupEntry(QChar ch)
{
    switch (ch.unicode()) {
    case 13:
    case 27:
    case 33:
    case 34:
    case 35:
    case 36:
    case 38:
    case 40: return true;
    default: return false;
    }
}

ListLookupStep ListLookupKey(const QString& entry, QChar ch, const QString& editText,
                             int editSelStart, int editSelLength, const QStringList& list,
                             const LookupIndex& index)
{
    ListLookupStep step;
    step.entry = entry;
    // Backspace with a selection removes the edit's selected characters but leaves the entry as it
    // was.
    if (ch == QChar(8)) {
        step.setText = true;
        if (editSelLength <= 0) {
            step.entry.chop(1);
            step.text = step.entry;
        } else {
            const int start = qBound(0, editSelStart, int(editText.size()));
            step.text = editText;
            step.text.remove(start, editSelLength);
        }
        step.selStart = int(step.text.size());
        return step;
    }
    if (ch != QChar(9))
        step.entry.append(ch);
    step.search = true;
    const auto show = [&](int found, int keep) {
        step.found = found;
        step.setText = true;
        step.text = list.at(found);
        step.selStart = qMin(keep, int(step.text.size()));
    };
    int found = index.firstStartingWith(step.entry);
    if (found >= 0 && found < list.size()) {
        show(found, int(step.entry.size()));
        return step;
    }
    // Example: with entry "ab", typing 'x' misses on "abx" and then finds an item starting with
    // "x". The entry becomes "x", and selStart is the whole item text, so nothing is selected. Tab
    // never takes this second try.
    found = index.firstStartingWith(QString(ch));
    if (ch != QChar(9) && found >= 0 && found < list.size()) {
        step.entry = QString(ch);
        show(found, int(list.at(found).size()));
        return step;
    }
    // After both misses, search is still set, but found stays -1 and the edit's text is left
    // alone.
    step.entry.clear();
    return step;
}

int StepItemIndex(int current, int count, int delta)
{
    if (count <= 0)
        return -2;
    if (current < 0)
        return 0;
    // A current index past the end is first pulled back to the last item. The sum is 64-bit:
    // current 3, count 5, delta 10 gives 13, clamped to 4.
    const qint64 next = qint64(qMin(current, count - 1)) + delta;
    return int(std::clamp<qint64>(next, 0, count - 1));
}

std::vector<int> ProportionalColumnWidths(const std::vector<int>& widths, int available)
{
    std::vector<int> out;
    if (widths.empty())
        return out;
    // Starting the total at 1 keeps all-zero widths from dividing by zero. Negative widths count
    // as 0. With {50, 50} and 100 pixels, f is 100/101, each exact share is 49.505, and the output
    // is {50, 50}. Only an accumulated excess above one pixel adds a pixel.
    double total = 1;
    for (int w : widths)
        total += qMax(0, w);
    const double f = qMax(0, available) / total;
    double carried = 0;
    out.reserve(widths.size());
    for (int w : widths) {
        const double exact = f * qMax(0, w);
        // The rounding of the platform, halves to even.
        const double rounded = std::nearbyint(exact);
        carried += exact - rounded;
        int width = int(rounded);
        if (carried > 1) {
            carried -= 1;
            ++width;
        }
        out.push_back(width);
    }
    return out;
}

int WholeRowsPopupHeight(int proposed, int barsHeight, int headerHeight, int rowHeight, int extra)
{
    // Example: proposed 200, bars 0, header 20, row 18 and extra 4 give b = 178 and 9 whole rows
    // (162 pixels), so the height is 186. A negative b truncates toward zero, leaving no rows.
    const qint64 rows = qMax(1, rowHeight);
    const qint64 b = qint64(proposed) - barsHeight - headerHeight - 2;
    const qint64 h = qint64(barsHeight) + headerHeight + (b / rows) * rows + extra;
    return int(std::clamp<qint64>(h, 0, std::numeric_limits<int>::max()));
}

}  // namespace zfw
