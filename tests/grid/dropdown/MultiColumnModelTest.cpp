/*
 * These tests check the widget-free helpers behind the multi-column drop-down: text completion
 * from a caret, type-ahead keys in the open list, building the lookup column and searching it with
 * LookupIndex. They also cover clamped item steps, proportional column widths and a popup height
 * cut to whole rows. Most tests are parameterised tables whose rows trace one input to the
 * expected text, item and selection start. Each LookupIndex is built from the same list handed to
 * the helper, and one test checks it against a plain walk in list order over random strings.
 */
#include "grid/dropdown/MultiColumnModel.h"

#include <gtest/gtest.h>

#include <random>

namespace zfw {
namespace {

// List order matters here: Apple comes before apricot, so a case-insensitive "a" finds Apple while
// a case-sensitive "a" skips to apricot.
const QStringList kFruit = {QStringLiteral("Apple"), QStringLiteral("Banana"),
                            QStringLiteral("apricot")};

struct CompletionCase {
    const char* name;
    const char* text;
    int caret;
    bool matchCase;
    const char* expectText;
    int expectItem;  // -1: no match
    // Where the selected completion begins: the clamped caret when text was added, or the text's
    // length when the head is empty.
    int expectSelStart;
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, TextSelectionAndItem)
{
    const CompletionCase& c = GetParam();
    const LookupIndex index(kFruit, c.matchCase);
    const CompletionStep s = CompleteText(QString::fromUtf8(c.text), c.caret, kFruit, index);
    EXPECT_EQ(s.text, QString::fromUtf8(c.expectText));
    // itemIndex is compared only when matched is set, so a miss counts as -1 whatever itemIndex
    // holds.
    EXPECT_EQ(s.matched ? s.itemIndex : -1, c.expectItem);
    EXPECT_EQ(s.selStart, c.expectSelStart);
}

// In FirstInListOrder, the head "a" before caret 1 matches Apple first. The head is kept and
// "pple" appended, giving "apple" with the added letters selected from 1. CaretBeyondTextIsClamped
// treats caret 99 as 3.
const CompletionCase kCompletionCases[] = {
    // The typed head keeps its casing; the first entry in list order wins.
    {"FirstInListOrder", "a", 1, false, "apple", 0, 1},
    {"SecondLetterNarrows", "apr", 3, false, "apricot", 2, 3},
    {"MatchCaseSkipsOtherCasing", "a", 1, true, "apricot", 2, 1},
    {"UpperCaseHead", "B", 1, false, "Banana", 1, 1},
    // A miss drops what followed the caret.
    {"MissDropsTail", "bxnana", 2, false, "bx", -1, 2},
    {"EmptyHeadChangesNothing", "Banana", 0, false, "Banana", -1, 6},
    {"CaretBeyondTextIsClamped", "ban", 99, false, "banana", 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Fruit, Completion, ::testing::ValuesIn(kCompletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Completion, AddsAtMost255CharactersOfAHugeText)
{
    const QStringList list = {QStringLiteral("x") + QString(1 << 20, QChar(u'y'))};
    const CompletionStep s = CompleteText(QStringLiteral("x"), 1, list, LookupIndex(list, false));
    // The single entry is "x" followed by 2^20 more letters, but only 255 of them are appended
    // after the typed head.
    EXPECT_EQ(s.text.size(), 1 + 255);
}

struct ListKeyCase {
    const char* name;
    const char* entry;
    char16_t ch;
    const char* expectEntry;
    int expectFound;
    const char* expectText;
    int expectSelStart;
};

class ListKey : public ::testing::TestWithParam<ListKeyCase> {};

TEST_P(ListKey, EntryFoundAndText)
{
    const ListKeyCase& c = GetParam();
    const QStringList list = {QStringLiteral("Cherry"), QStringLiteral("Banana"),
                              QStringLiteral("Bacon"), QStringLiteral("Apple")};
    // The edit shows "Banana", and the arguments 2 and 4 place its selection over "nana". The
    // index ignores letter case.
    const ListLookupStep s = ListLookupKey(QString::fromUtf8(c.entry), QChar(c.ch),
                                           QStringLiteral("Banana"), 2, 4, list,
                                           LookupIndex(list, false));
    EXPECT_EQ(s.entry, QString::fromUtf8(c.expectEntry));
    EXPECT_EQ(s.found, c.expectFound);
    // Text and selStart are checked only when an item was found or the key is Backspace; a total
    // miss leaves them unchecked.
    if (c.expectFound >= 0 || c.ch == 8) {
        EXPECT_EQ(s.text, QString::fromUtf8(c.expectText));
        EXPECT_EQ(s.selStart, c.expectSelStart);
    }
}

// In MissRestartsFromTheLetter, "baa" matches nothing, so the entry restarts as "a" and finds
// Apple at 3. Its selStart of 5 is the text's end, so nothing is selected. In
// SecondMissEmptiesTheEntry, both "chz" and "z" miss, so the entry empties and found is -1.
const ListKeyCase kListKeyCases[] = {
    {"FirstLetter", "", u'b', "b", 1, "Banana", 1},
    {"SecondLetterKeepsFirstInListOrder", "b", u'a', "ba", 1, "Banana", 2},
    {"ThirdLetterMovesOn", "ba", u'c', "bac", 2, "Bacon", 3},
    // A letter continuing no match restarts from itself, without a selection.
    {"MissRestartsFromTheLetter", "ba", u'a', "a", 3, "Apple", 5},
    {"SecondMissEmptiesTheEntry", "ch", u'z', "", -1, "", 0},
    {"TabSearchesTheEntryAsItIs", "ch", u'\t', "ch", 0, "Cherry", 2},
    // Backspace removes the edit's selected characters ("nana" of "Banana" from 2).
    {"BackspaceRemovesTheSelection", "ba", u'\b', "ba", -1, "Ba", 2},
};

INSTANTIATE_TEST_SUITE_P(Keys, ListKey, ::testing::ValuesIn(kListKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListKey, BackspaceWithoutSelectionShortensTheEntry)
{
    const QStringList list = {QStringLiteral("Cherry")};
    // With a selection length of 0, Backspace drops the entry's last letter and the edit shows the
    // shortened entry. The step is expected to ask for no search.
    const ListLookupStep s = ListLookupKey(QStringLiteral("che"), QChar(8),
                                           QStringLiteral("Cherry"), 0, 0, list,
                                           LookupIndex(list, false));
    EXPECT_EQ(s.entry, QStringLiteral("ch"));
    EXPECT_EQ(s.text, QStringLiteral("ch"));
    EXPECT_FALSE(s.search);
}

TEST(ListKey, EntryClearingCharacters)
{
    // These are samples rather than the full set: Enter, Esc and some punctuation clear the entry,
    // while '%', the quote, ')', letters and space leave it.
    for (char16_t c : {u'\r', u'\x1b', u'!', u'"', u'#', u'$', u'&', u'('})
        EXPECT_TRUE(ClearsLookupEntry(QChar(c))) << int(c);
    for (char16_t c : {u'%', u'\'', u')', u'a', u' '})
        EXPECT_FALSE(ClearsLookupEntry(QChar(c))) << int(c);
}

TEST(LookupList, ShortItemsReadAsEmptyAndBadColumnsKeepTheList)
{
    TDropDownItems items;
    items.Add().Text = {QStringLiteral("a"), QStringLiteral("b")};
    items.Add().Text = {QStringLiteral("c")};
    items.Add();
    // Column 1 reads "b" from the first item and empty strings from the one-text item and the
    // empty item. Column 7 lies past every item, so every row reads empty.
    EXPECT_EQ(BuildLookupList(items, 1, {}),
              QStringList({QStringLiteral("b"), QString(), QString()}));
    EXPECT_EQ(BuildLookupList(items, 7, {}), QStringList({QString(), QString(), QString()}));
    const QStringList old = {QStringLiteral("kept")};
    // A negative column, or an empty item collection, returns the previous list unchanged.
    EXPECT_EQ(BuildLookupList(items, -1, old), old);
    EXPECT_EQ(BuildLookupList(TDropDownItems(), 0, old), old);
    // IndexInColumn does not treat a missing text as empty: searching column 1 for an empty string
    // finds nothing, although two items lack column 1.
    EXPECT_EQ(items.IndexInColumn(1, QString()), -1);  // short items are skipped
    EXPECT_EQ(items.IndexInColumn(1, QStringLiteral("b")), 0);
    EXPECT_EQ(items.IndexInColumn(-1, QStringLiteral("a")), -1);
}

// The index answers what a walk over the list in order would answer.
TEST(LookupIndex, AgreesWithAWalkInListOrder)
{
    // The fixed seed keeps the list the same on every run. Each string has 1 to 4 letters from
    // aAbB, and every 50th entry is empty, starting with index 0.
    std::mt19937 rng(7);
    const QString letters = QStringLiteral("aAbB");
    QStringList list;
    for (int i = 0; i < 300; ++i) {
        QString s;
        for (int n = int(rng() % 4); n >= 0; --n)
            s += letters.at(int(rng() % letters.size()));
        list.append(i % 50 == 0 ? QString() : s);
    }
    for (bool cs : {false, true}) {
        const LookupIndex index(list, cs);
        const auto norm = [&](const QString& s) { return cs ? s : s.toUpper(); };
        for (const QString& key : {QStringLiteral("a"), QStringLiteral("Ab"), QStringLiteral("bba"),
                                   QStringLiteral("BBBB"), QStringLiteral("abab"), QString()}) {
            int starts = -1;
            int equal = -1;
            for (int i = 0; i < list.size(); ++i) {
                // An empty key never counts as a prefix match, so firstStartingWith must return -1
                // for it. By contrast, firstEqual with an empty key finds the empty entry at 0.
                if (starts < 0 && !key.isEmpty() && norm(list[i]).startsWith(norm(key)))
                    starts = i;
                if (equal < 0 && norm(list[i]) == norm(key))
                    equal = i;
            }
            EXPECT_EQ(index.firstStartingWith(key), starts) << key.toStdString() << cs;
            EXPECT_EQ(index.firstEqual(key), equal) << key.toStdString() << cs;
        }
    }
    // A default-constructed index answers -1 to both queries.
    EXPECT_EQ(LookupIndex().firstStartingWith(QStringLiteral("a")), -1);
    EXPECT_EQ(LookupIndex().firstEqual(QString()), -1);
}

TEST(Moves, StepsFromNoneAndStopAtTheEnds)
{
    // From -1 (none), a step in either direction lands on 0.
    EXPECT_EQ(StepItemIndex(-1, 8, 10), 0);
    EXPECT_EQ(StepItemIndex(5, 8, 10), 7);
    EXPECT_EQ(StepItemIndex(5, 8, -10), 0);
    EXPECT_EQ(StepItemIndex(7, 8, 1), 7);
    EXPECT_EQ(StepItemIndex(0, 8, -1), 0);
    EXPECT_EQ(StepItemIndex(-1, 8, -1), 0);
    EXPECT_EQ(StepItemIndex(3, 0, 1), -2);
    // A current index far past the end is clamped to the last of 8 items, 7.
    EXPECT_EQ(StepItemIndex(1000000000, 8, 10), 7);
    // 2147483000 + 10000 does not fit in an int, yet the result is still count - 1.
    EXPECT_EQ(StepItemIndex(2147483000, 2147483647, 10000), 2147483646);
}

struct WidthsCase {
    const char* name;
    std::vector<int> widths;
    int available;
    std::vector<int> expect;
};

class Widths : public ::testing::TestWithParam<WidthsCase> {};

TEST_P(Widths, Proportional)
{
    EXPECT_EQ(ProportionalColumnWidths(GetParam().widths, GetParam().available), GetParam().expect);
}

// Negative widths count as zero. A huge column takes the whole 500 and leaves the 1-pixel column
// 0, and a negative room yields all zeros.
const WidthsCase kWidthsCases[] = {
    {"In300", {80, 100, 120}, 300, {80, 100, 120}},
    // The last column takes the carried pixel.
    {"In600", {80, 100, 120}, 600, {159, 199, 240}},
    {"NoColumns", {}, 300, {}},
    {"ZeroWidths", {0, 0}, 300, {0, 0}},
    {"NegativeWidthIsZero", {-50, 100}, 202, {0, 200}},
    {"HugeWidth", {100000, 1}, 500, {500, 0}},
    {"NoRoom", {80, 100}, -20, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Columns, Widths, ::testing::ValuesIn(kWidthsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PopupHeight, WholeRows)
{
    // 200 proposed, header 25, rows of 22: B = 173, 7 rows.
    EXPECT_EQ(WholeRowsPopupHeight(200, 0, 25, 22, 2), 181);
    // With a frame of 6, 200 - 25 - 6 = 169 still fits 7 rows of 22 (154), so the height is 25 +
    // 154 + 6 = 185.
    EXPECT_EQ(WholeRowsPopupHeight(200, 0, 25, 22, 6), 185);
    // Bars are counted in and taken off the room for rows.
    EXPECT_EQ(WholeRowsPopupHeight(200, 20, 25, 22, 2), 20 + 25 + 6 * 22 + 2);
    // A row height of 0 keeps the whole room: 25 + 173 + 2 = 200, the proposal itself.
    EXPECT_EQ(WholeRowsPopupHeight(200, 0, 25, 0, 2), 25 + 173 + 2);
    // A proposal smaller than header plus frame gives zero rows rather than a negative count: 25 +
    // 0 + 2 = 27.
    EXPECT_EQ(WholeRowsPopupHeight(10, 0, 25, 22, 2), 27);
    // With rows of 1 at INT_MAX, the room holds INT_MAX - 27 rows, so the sum comes back to
    // exactly INT_MAX.
    EXPECT_EQ(WholeRowsPopupHeight(2147483647, 0, 25, 1, 2), 2147483647);
}

}  // namespace
}  // namespace zfw
