// The settings objects of the string grid: their defaults as one golden table, the writers
// that do more than store, and what Assign leaves out.

#include "grid/settings/GridSettings.h"

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Booleans go into the table as the words true and false.
QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
template <class E>
QString e(E v)
{
    // Enums go in as their number after the int cast, so the golden file holds numbers rather than
    // enumerator names.
    return QString::number(int(v));
}
// Colors go in as eight upper-case hex digits, zero-padded on the left; a color value 0xFF is
// written 000000FF.
QString col(TColor c) { return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

// Holds one fresh settings object of each kind the tests use; each test builds its own, so no
// state passes between tests.
struct AllSix {
    TNavigation nav;
    TMouseActions mouse;
    TSearchFooter footer;
    // Built with true, unlike footer; the dump takes only its caption and hint fields.
    TSearchFooter footerDesignNew{true};
    TSyncGrid sync;
    TBands bands;
    TFocusHelper focus;
};

// One setting as a line of the golden file: its name (a font is listed by whether it is the
// default one) and its value.
std::pair<QString, QString> line(const QString& prefix, const char* name, bool v)
{
    return {prefix + QLatin1String(name), b(v)};
}
std::pair<QString, QString> line(const QString& prefix, const char* name, int v)
{
    return {prefix + QLatin1String(name), QString::number(v)};
}
std::pair<QString, QString> line(const QString& prefix, const char* name, TColor v)
{
    return {prefix + QLatin1String(name), col(v)};
}
std::pair<QString, QString> line(const QString& prefix, const char* name, const QString& v)
{
    return {prefix + QLatin1String(name), v};
}
std::pair<QString, QString> line(const QString& prefix, const char* name, const QStringList& v)
{
    return {prefix + QLatin1String(name), v.join(u'|')};
}
// A font is reduced to whether it equals a default-constructed QFont, so no family or size enters
// the table.
std::pair<QString, QString> line(const QString& prefix, const char* name, const QFont& v)
{
    return {prefix + QLatin1String(name) + QLatin1String("IsDefault"), b(v == QFont())};
}
std::pair<QString, QString> line(const QString& prefix, const char* name, TExtStringGrid* v)
{
    // A grid pointer is reduced to set or null, so no address enters the table.
    return {prefix + QLatin1String(name), v ? QStringLiteral("set") : QStringLiteral("null")};
}
// The constraint keeps this overload to enum types; every other field type needs one of the exact
// overloads above.
template <class E>
requires std::is_enum_v<E> std::pair<QString, QString> line(const QString& prefix, const char* name,
                                                            E v)
{
    return {prefix + QLatin1String(name), e(v)};
}

using Rows = std::vector<std::pair<QString, QString>>;

// Every row of the object's field table; after(name) may add derived rows behind one.
template <class C>
void addFields(Rows& rows, const char* prefix, const C& object,
               const std::function<void(const char*)>& after = {})
{
    // The prefix gets a dot, so Bands plus SecondaryLength makes the row name
    // Bands.SecondaryLength.
    const QString p = QLatin1String(prefix) + u'.';
    // forEachField hands over each field with its name; the line overload is chosen by the field's
    // static type.
    forEachField(object, [&](const char* name, const auto& value) {
        rows.push_back(line(p, name, value));
        // after runs once the field's own row is in, so a derived row sits directly behind the
        // field it comes from.
        if (after)
            after(name);
    });
}

// Name = value lines in the order of the golden file.
QString dump(const AllSix& s)
{
    Rows rows;
    addFields(rows, "Navigation", s.nav);
    addFields(rows, "MouseActions", s.mouse);
    addFields(rows, "SearchFooter", s.footer);
    // A footer new in a designer differs by its captions and hints only.
    const QString designNew = QStringLiteral("SearchFooterDesignNew.");
    // Only fields whose name ends in Caption or starts with Hint give rows here, under the
    // SearchFooterDesignNew prefix; the rest would repeat the footer rows above.
    forEachField(s.footerDesignNew, [&](const char* name, const auto& value) {
        const QLatin1String n(name);
        if (n.endsWith(QLatin1String("Caption")) || n.startsWith(QLatin1String("Hint")))
            rows.push_back(line(designNew, name, value));
    });
    addFields(rows, "SyncGrid", s.sync);
    // TotalLength is computed rather than a field, so it is added as its own row right after
    // SecondaryLength.
    addFields(rows, "Bands", s.bands, [&](const char* name) {
        if (QLatin1String(name) == QLatin1String("SecondaryLength"))
            rows.emplace_back(QStringLiteral("Bands.TotalLength"),
                              QString::number(s.bands.TotalLength()));
    });
    addFields(rows, "FocusHelper", s.focus);
    QString out;
    // Every row ends in a newline, so the text splits back into exactly one entry per row.
    for (const auto& [name, value] : rows)
        out += name + u'=' + value + u'\n';
    return out;
}

TEST(GridSettings, DefaultsMatchTheGoldenTable)
{
    // The data directory macro and the path are joined as adjacent string literals at compile
    // time.
    QFile file(QStringLiteral(ZFW_TEST_DATA_DIR "/grid/settings-defaults.txt"));
    // A missing file stops the test here, before any comparison.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(file.readAll());
    AllSix s;
    // Empty parts are dropped, so a trailing newline or blank line in the file does not count as a
    // row.
    const QStringList want = expected.split(u'\n', Qt::SkipEmptyParts);
    const QStringList got = dump(s).split(u'\n', Qt::SkipEmptyParts);
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString());
}

// One case of the writer table: act runs on a fresh AllSix, the six counts are the expected calls
// of each handler, and check, if set, inspects the result afterwards.
struct WriterCase {
    const char* name;
    std::function<void(AllSix&)> act;
    int navChanges, mouseChanges, mouseInvalidates, mouseDisableEdits, footerChanges, bandsChanges;
    std::function<void(const AllSix&)> check;
};

class Writers : public ::testing::TestWithParam<WriterCase> {};

TEST_P(Writers, NotifyAndSwitch)
{
    AllSix s;
    int nav = 0, mouse = 0, inval = 0, disable = 0, footer = 0, bands = 0;
    // Besides counting, the navigation handler checks that it is passed the object itself as
    // sender.
    s.nav.OnChange = [&](TNavigation* sender) {
        EXPECT_EQ(sender, &s.nav);
        ++nav;
    };
    s.mouse.OnChange = [&](TMouseActions*) { ++mouse; };
    s.mouse.OnInvalidate = [&](TMouseActions*) { ++inval; };
    s.mouse.OnDisableEdit = [&](TMouseActions*) { ++disable; };
    s.footer.OnChange = [&](TSearchFooter*) { ++footer; };
    s.bands.OnChange = [&](TBands*) { ++bands; };
    const WriterCase& w = GetParam();
    w.act(s);
    EXPECT_EQ(nav, w.navChanges);
    EXPECT_EQ(mouse, w.mouseChanges);
    EXPECT_EQ(inval, w.mouseInvalidates);
    EXPECT_EQ(disable, w.mouseDisableEdits);
    EXPECT_EQ(footer, w.footerChanges);
    EXPECT_EQ(bands, w.bandsChanges);
    if (w.check)
        w.check(s);
}

const WriterCase kWriters[] = {
    {"AdvanceDirectionOnlyOnChange",
     [](AllSix& s) {
         s.nav.SetAdvanceDirection(TAdvanceDirection::adLeftRight);
         // Two writes but only one expected change: a write of the value already held stays
         // silent.
         s.nav.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
     },
     1, 0, 0, 0, 0, 0, nullptr},
    {"AdvanceInsertOnlyOnChange",
     [](AllSix& s) {
         s.nav.SetAdvanceInsert(false);
         s.nav.SetAdvanceInsert(true);
     },
     1, 0, 0, 0, 0, 0, nullptr},
    {"AdvanceAutoSwitchesAdvanceOnEnterOnOnly",
     [](AllSix& s) {
         // Switching the automatic mode on turns AdvanceOnEnter on, and switching it off leaves
         // AdvanceOnEnter on; neither write notifies.
         s.nav.SetAdvanceAuto(true);
         s.nav.SetAdvanceAuto(false);
     },
     0, 0, 0, 0, 0, 0,
     [](const AllSix& s) {
         EXPECT_TRUE(s.nav.AdvanceOnEnter);
         EXPECT_FALSE(s.nav.AdvanceAuto());
     }},
    {"HotmailLeavesDisjunctAndCheckAllOn",
     [](AllSix& s) {
         // Each of these writes invalidates without a change notification, and turning hotmail off
         // keeps the two flags it turned on.
         s.mouse.SetHotmailRowSelect(true);
         s.mouse.SetHotmailRowSelect(false);
     },
     0, 0, 2, 0, 0, 0,
     [](const AllSix& s) {
         EXPECT_TRUE(s.mouse.DisjunctRowSelect());
         EXPECT_TRUE(s.mouse.CheckAllCheck);
         EXPECT_FALSE(s.mouse.HotmailRowSelect());
     }},
    {"EditOnDblClickOnlyDisablesEdit",
     [](AllSix& s) {
         // Of the two writes only one is expected to disable editing.
         s.mouse.SetEditOnDblClickOnly(true);
         s.mouse.SetEditOnDblClickOnly(false);
     },
     0, 0, 0, 1, 0, 0, nullptr},
    {"WheelActionOnlyOnChange",
     [](AllSix& s) {
         s.mouse.SetWheelAction(TWheelAction::waMoveSelection);
         s.mouse.SetWheelAction(TWheelAction::waScroll);
     },
     0, 1, 0, 0, 0, 0, nullptr},
    {"DisjunctIndependentAtRunTime",
     [](AllSix& s) {
         // With no OnIsDesigning handler, two disjunct selection modes can be on together.
         s.mouse.SetDisjunctRowSelect(true);
         s.mouse.SetDisjunctColSelect(true);
     },
     0, 0, 0, 0, 0, 0,
     [](const AllSix& s) {
         EXPECT_TRUE(s.mouse.DisjunctRowSelect());
         EXPECT_TRUE(s.mouse.DisjunctColSelect());
     }},
    {"DisjunctExclusiveInDesign",
     [](AllSix& s) {
         // Once the handler reports design mode, switching cell selection on turns row selection
         // off.
         s.mouse.OnIsDesigning = [](TMouseActions*, bool& d) { d = true; };
         s.mouse.SetDisjunctRowSelect(true);
         s.mouse.SetDisjunctCellSelect(true);
     },
     0, 0, 0, 0, 0, 0,
     [](const AllSix& s) {
         EXPECT_FALSE(s.mouse.DisjunctRowSelect());
         EXPECT_TRUE(s.mouse.DisjunctCellSelect());
     }},
    {"FooterVisibleSameValueSilent", [](AllSix& s) { s.footer.SetVisible(false); }, 0, 0, 0, 0, 0,
     0, nullptr},
    {"FooterColorSameValueNotifies", [](AllSix& s) { s.footer.SetColor(s.footer.Color()); }, 0, 0,
     0, 0, 1, 0, nullptr},
    {"FooterShowCloseAlwaysNotifies",
     [](AllSix& s) {
         // One change across both writes: the ShowFindNext write adds none.
         s.footer.SetShowClose(true);
         s.footer.SetShowFindNext(true);
     },
     0, 0, 0, 0, 1, 0, nullptr},
    {"BandsSilentWhileInactive",
     [](AllSix& s) {
         // While bands are inactive, writers store values without notifying. The expected totals
         // here and in the Assign test (4 with one length set to 3) fit TotalLength being the sum
         // of two lengths that default to 1.
         s.bands.SetPrimaryColor(clRed);
         s.bands.SetSecondaryLength(3);
     },
     0, 0, 0, 0, 0, 0, [](const AllSix& s) { EXPECT_EQ(s.bands.TotalLength(), 4); }},
    {"BandsActiveOnceThenChanges",
     [](AllSix& s) {
         // Two changes: the first activation and the first length write. The repeats hold the same
         // value and stay silent.
         s.bands.SetActive(true);
         s.bands.SetActive(true);
         s.bands.SetPrimaryLength(2);
         s.bands.SetPrimaryLength(2);
     },
     0, 0, 0, 0, 0, 2, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Grid, Writers, ::testing::ValuesIn(kWriters), CaseName());

TEST(GridSettings, SyncGridIgnoresItsOwner)
{
    // Real grids: the partner is watched, so that a deleted one is dropped.
    TExtStringGrid ownerGrid;
    // Both grids are declared before the sync objects, so they are destroyed after them.
    TExtStringGrid otherGrid;
    TExtStringGrid* owner = &ownerGrid;
    TExtStringGrid* other = &otherGrid;
    TSyncGrid sync(owner);
    sync.SetGrid(other);
    // Setting the owner as partner is ignored, so the earlier partner stays.
    sync.SetGrid(owner);
    EXPECT_EQ(sync.Grid(), other);
    TSyncGrid mirror(other);
    // The source's grid is the mirror's own owner, so Assign drops it and the mirror ends with
    // none.
    mirror.Assign(sync);
    EXPECT_EQ(mirror.Grid(), nullptr) << "the copied grid is the mirror's owner: ignored";
}

TEST(GridSettings, AssignCopiesAllButTheExclusionsAndStaysSilent)
{
    AllSix src;
    src.nav.AllowInsertRow = true;
    src.nav.KeepScrollOnSort = true;
    src.nav.SetAdvanceDirection(TAdvanceDirection::adTopBottomInCol);
    src.nav.SetAdvanceAuto(true);
    src.mouse.AllSelect = true;
    src.mouse.SizeFixedRow = true;
    src.mouse.SizeFixedCol = true;
    // These writers touch fields that Assign is expected to leave out.
    src.mouse.SetEditOnDblClickOnly(true);
    src.mouse.SetHotmailRowSelect(true);
    src.mouse.SetFixedComboValues({QStringLiteral("a")});
    src.mouse.SetWheelAction(TWheelAction::waScroll);
    src.footer.SetVisible(true);
    src.footer.AutoSearch = false;
    src.footer.SearchFixedCells = true;
    src.footer.SearchColumn = 4;
    src.footer.SetAutoThemeAdapt(true);
    src.footer.LastSearch = QStringLiteral("x");
    src.footer.SetHintClose(QStringLiteral("bye"));
    src.bands.SetPrimaryLength(3);
    src.bands.SetActive(true);
    src.focus.Enabled = true;

    AllSix dst;
    int events = 0;
    // Every handler on the destination adds to one counter, so any notification during Assign
    // shows up as a nonzero count.
    dst.nav.OnChange = [&](TNavigation*) { ++events; };
    dst.mouse.OnChange = [&](TMouseActions*) { ++events; };
    dst.mouse.OnInvalidate = [&](TMouseActions*) { ++events; };
    dst.footer.OnChange = [&](TSearchFooter*) { ++events; };
    dst.bands.OnChange = [&](TBands*) { ++events; };
    dst.nav.Assign(src.nav);
    dst.mouse.Assign(src.mouse);
    dst.footer.Assign(src.footer);
    dst.bands.Assign(src.bands);
    dst.focus.Assign(src.focus);
    EXPECT_EQ(events, 0);

    EXPECT_TRUE(dst.nav.AllowInsertRow);
    EXPECT_EQ(dst.nav.AdvanceDirection(), TAdvanceDirection::adTopBottomInCol);
    EXPECT_TRUE(dst.nav.AdvanceAuto());
    // KeepScrollOnSort, set in the source, is not copied.
    EXPECT_FALSE(dst.nav.KeepScrollOnSort);
    EXPECT_TRUE(dst.mouse.AllSelect);
    EXPECT_TRUE(dst.mouse.SizeFixedCol);
    EXPECT_EQ(dst.mouse.WheelAction(), TWheelAction::waScroll);
    // DisjunctRowSelect is copied as a plain value, though the hotmail flag that switched it on is
    // not.
    EXPECT_TRUE(dst.mouse.DisjunctRowSelect()) << "switched on by the source's hotmail writer";
    EXPECT_FALSE(dst.mouse.SizeFixedRow);
    EXPECT_FALSE(dst.mouse.EditOnDblClickOnly());
    EXPECT_FALSE(dst.mouse.HotmailRowSelect());
    EXPECT_TRUE(dst.mouse.FixedComboValues().isEmpty());
    EXPECT_TRUE(dst.footer.Visible());
    EXPECT_EQ(dst.footer.SearchColumn, 4);
    EXPECT_EQ(dst.footer.HintClose(), QStringLiteral("bye"));
    // These footer fields keep the destination's defaults even though the source changed them.
    EXPECT_TRUE(dst.footer.AutoSearch);
    EXPECT_FALSE(dst.footer.SearchFixedCells);
    EXPECT_FALSE(dst.footer.AutoThemeAdapt());
    EXPECT_TRUE(dst.footer.LastSearch.isEmpty());
    EXPECT_TRUE(dst.bands.Active());
    // 4 follows from PrimaryLength 3 plus the other length's default.
    EXPECT_EQ(dst.bands.TotalLength(), 4);
    EXPECT_TRUE(dst.focus.Enabled);

    // The copied notifications stay the destination's own.
    dst.nav.SetAdvanceInsert(true);
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace zfw
