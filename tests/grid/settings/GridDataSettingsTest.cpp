// The settings objects of the grid's data operations and output: their defaults as one golden
// table, what Assign copies and what it leaves, the writers that notify, the filter list's
// order rules and the node predicates on a grid with and without nodes.

#include "grid/settings/GridDataSettings.h"
#include "grid/settings/GridOutputSettings.h"

#include "FakeGraphicHost.h"
#include "support/CaseName.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

namespace zfw {

// gtest prints a FloatingFooterLayout through this in failed EXPECT_EQ messages; it sits in
// namespace zfw with the type so argument-dependent lookup finds it.
void PrintTo(const FloatingFooterLayout& l, std::ostream* os)
{
    *os << "{panel " << l.panelHeight << ", footers " << l.fixedFooters << ", hide "
        << l.hideLastRow << "}";
}

namespace {

using test::CaseName;

QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
template <class E>
QString e(E v)
{
    // Enums are written as their underlying number.
    return QString::number(int(v));
}
QString n(int v) { return QString::number(v); }
// A colour is written as eight zero-padded upper-case hex digits, e.g. 0xFF gives "000000FF".
QString col(TColor c) { return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

// One default-built object of each settings type, with no owner grid; the search panel is listed
// by dump but has no part in assign.
struct AllData {
    TSortSettings sort;
    TFilterData filterData;
    TFilterDropDown dropDown;
    TCellNode node;
    TGrouping grouping;
    TFloatingFooter footer;
    TSearchPanel searchPanel;
    THTMLSettings html;
    TPrintSettings print;
    TDragDropSettings dnd;

    void assign(const AllData& s)
    {
        sort.Assign(s.sort);
        filterData.Assign(s.filterData);
        dropDown.Assign(s.dropDown);
        node.Assign(s.node);
        grouping.Assign(s.grouping);
        footer.Assign(s.footer);
        html.Assign(s.html);
        print.Assign(s.print);
        dnd.Assign(s.dnd);
    }
};

using Rows = std::vector<std::pair<QString, QString>>;

QString value(bool v) { return b(v); }
QString value(int v) { return n(v); }
QString value(TColor v) { return col(v); }
QString value(const QString& v) { return v; }
// Lists are written as their size only, so list contents never reach the golden table.
QString value(const QStringList& v) { return n(int(v.size())); }
QString value(const QList<int>& v) { return n(int(v.size())); }
// The requires clause limits this overload to enums, so a field type with no matching overload
// fails to compile instead of being written wrongly.
template <class E>
requires std::is_enum_v<E> QString value(E v) { return e(v); }

// Lists a settings object's field table as lines of the golden file. A run of fonts is one
// line, whether they are all the default font; a run of glyphs one line, whether all are empty.
class Lister {
public:
    // The prefix ends in '.', so each line reads "<object>.<field>".
    Lister(Rows& rows, const char* prefix) : m_rows(rows), m_prefix(QLatin1String(prefix) + u'.') {}
    // Flushes on destruction, so a run of fonts or glyphs at the end of the field table is not
    // lost.
    ~Lister() { flush(); }
    // Copying is deleted: a copy would flush the same pending run a second time when destroyed.
    Lister(const Lister&) = delete;
    Lister& operator=(const Lister&) = delete;

    // Fonts gather into a run; a pending glyph run is flushed first, so fonts and glyphs never
    // share one line.
    void operator()(const char* name, const QFont& v)
    {
        if (m_glyphs)
            flush();
        ++m_fonts;
        m_fontName = QLatin1String(name);
        // The run reports default only while every font in it equals QFont().
        m_fontsDefault = m_fontsDefault && v == QFont();
    }
    // Glyph names are not used, because a run of glyphs is written as one "GlyphsEmpty" line.
    void operator()(const char*, const QImage& v)
    {
        if (m_fonts)
            flush();
        ++m_glyphs;
        m_glyphsEmpty = m_glyphsEmpty && v.isNull();
    }
    // Any other field closes a pending font or glyph run before its own line, which keeps the
    // lines in field order.
    template <class V>
    void operator()(const char* name, const V& v)
    {
        flush();
        m_rows.emplace_back(m_prefix + QLatin1String(name), value(v));
    }
    void add(const char* name, const QString& v)
    {
        flush();
        m_rows.emplace_back(m_prefix + QLatin1String(name), v);
    }

private:
    // One font is written as "<field>IsDefault" and several as "FontsAreDefault", e.g. a run of
    // Font and HeaderFont, both default, gives "PrintSettings.FontsAreDefault=true".
    void flush()
    {
        if (m_fonts == 1)
            m_rows.emplace_back(m_prefix + m_fontName + QLatin1String("IsDefault"),
                                b(m_fontsDefault));
        else if (m_fonts > 1)
            m_rows.emplace_back(m_prefix + QLatin1String("FontsAreDefault"), b(m_fontsDefault));
        if (m_glyphs)
            m_rows.emplace_back(m_prefix + QLatin1String("GlyphsEmpty"), b(m_glyphsEmpty));
        // Resets the counts and flags so the next run starts empty and true.
        m_fonts = m_glyphs = 0;
        m_fontsDefault = m_glyphsEmpty = true;
    }

    Rows& m_rows;
    QString m_prefix;
    int m_fonts = 0, m_glyphs = 0;
    bool m_fontsDefault = true, m_glyphsEmpty = true;
    QString m_fontName;
};

template <class C>
void list(Rows& rows, const char* prefix, const C& object)
{
    // forEachField hands each field's name and value to the lister, whose destruction at the end
    // of this function writes any trailing run.
    Lister lister(rows, prefix);
    forEachField(object, lister);
}

QString dump(const AllData& s)
{
    Rows rows;
    list(rows, "SortSettings", s.sort);
    list(rows, "FilterData", s.filterData);
    list(rows, "FilterDropDown", s.dropDown);
    list(rows, "CellNode", s.node);
    list(rows, "Grouping", s.grouping);
    {
        Lister footer(rows, "FloatingFooter");
        forEachField(s.footer, footer);
        footer.add("PanelHeight", n(s.footer.layout().panelHeight));
        footer.add("FixedFooters", n(s.footer.layout().fixedFooters));
    }
    // The search panel is read through two getters only, not through a field table.
    rows.emplace_back(QStringLiteral("SearchPanel.Height"), n(s.searchPanel.Height()));
    rows.emplace_back(QStringLiteral("SearchPanel.ColorTo"), col(s.searchPanel.ColorTo()));
    list(rows, "HTMLSettings", s.html);
    list(rows, "PrintSettings", s.print);
    list(rows, "DragDropSettings", s.dnd);
    QString out;
    // Each row becomes "name=value", e.g. the name "SortSettings.Column" with the value "3" gives
    // "SortSettings.Column=3".
    for (const auto& [name, value] : rows)
        out += name + u'=' + value + u'\n';
    return out;
}

TEST(GridDataSettings, DefaultsMatchTheGoldenTable)
{
    // The path is joined at compile time from the ZFW_TEST_DATA_DIR macro and a literal.
    QFile file(QStringLiteral(ZFW_TEST_DATA_DIR "/grid/data-settings-defaults.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // SkipEmptyParts drops blank lines and the empty piece after the final newline, on both sides
    // of the comparison.
    const QStringList want = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    AllData s;
    const QStringList got = dump(s).split(u'\n', Qt::SkipEmptyParts);
    // Comparing the sizes first stops a missing or extra line before the line-by-line checks run
    // out of step.
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString());
}

// A non-null 4 x 4 image; the cases read its width, 4, which CopiesOrLeaves requires to differ
// from the default glyph.
QImage dot()
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    return img;
}

// Pixel size 31 is read back through pixelSize; CopiesOrLeaves requires it to differ from a
// default font's.
QFont bigFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(31);
    return font;
}

// One setting changed away from its default in the source; after Assign the destination has
// it (copied) or keeps its own (left out).
struct AssignCase {
    const char* name;
    std::function<void(AllData&)> change;
    std::function<QString(const AllData&)> read;
    // When true, the destination must match the source after Assign; when false, it must still
    // match a fresh default.
    bool copied;
};

class AssignTable : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignTable, CopiesOrLeaves)
{
    const AssignCase& c = GetParam();
    AllData src;
    AllData dst;
    c.change(src);
    // Without this guard, a change equal to the default would pass whether Assign copied it or
    // not.
    ASSERT_NE(c.read(src), c.read(dst)) << "the change must differ from the default";
    dst.assign(src);
    if (c.copied)
        EXPECT_EQ(c.read(dst), c.read(src));
    else
        EXPECT_EQ(c.read(dst), c.read(AllData()));
}

// Names ending in "Left" are the settings the table expects Assign to leave alone.
const AssignCase kAssign[] = {
    {"SortColumn", [](AllData& s) { s.sort.Column = 3; },
     [](const AllData& s) { return n(s.sort.Column); }, true},
    {"SortShow", [](AllData& s) { s.sort.SetShow(true); },
     [](const AllData& s) { return b(s.sort.Show()); }, true},
    {"SortUpGlyphByContent", [](AllData& s) { s.sort.UpGlyph = dot(); },
     [](const AllData& s) { return n(s.sort.UpGlyph.width()); }, true},
    {"SortHeaderMirrorColorTo", [](AllData& s) { s.sort.SetHeaderMirrorColorTo(clRed); },
     [](const AllData& s) { return col(s.sort.HeaderMirrorColorTo()); }, true},
    {"SortUndoSort", [](AllData& s) { s.sort.UndoSort = true; },
     [](const AllData& s) { return b(s.sort.UndoSort); }, true},
    {"SortIgnoreCaseLeft", [](AllData& s) { s.sort.IgnoreCase = true; },
     [](const AllData& s) { return b(s.sort.IgnoreCase); }, false},
    {"SortOnVirtualCellsLeft", [](AllData& s) { s.sort.SortOnVirtualCells = false; },
     [](const AllData& s) { return b(s.sort.SortOnVirtualCells); }, false},
    {"FilterCondition", [](AllData& s) { s.filterData.Condition = QStringLiteral(">3"); },
     [](const AllData& s) { return s.filterData.Condition; }, true},
    {"FilterOperation", [](AllData& s) { s.filterData.Operation = TFilterOperation::foOR; },
     [](const AllData& s) { return e(s.filterData.Operation); }, true},
    {"FilterMethodLeft", [](AllData& s) { s.filterData.Method = TFilterMethod::fmLiteral; },
     [](const AllData& s) { return e(s.filterData.Method); }, false},
    {"DropDownFont", [](AllData& s) { s.dropDown.Font = bigFont(); },
     [](const AllData& s) { return n(s.dropDown.Font.pixelSize()); }, true},
    {"DropDownGlyphActive", [](AllData& s) { s.dropDown.SetGlyphActive(dot()); },
     [](const AllData& s) { return n(s.dropDown.GlyphActive().width()); }, true},
    {"DropDownAutoSizeLeft", [](AllData& s) { s.dropDown.AutoSize = true; },
     [](const AllData& s) { return b(s.dropDown.AutoSize); }, false},
    {"NodeIndent", [](AllData& s) { s.node.SetNodeIndent(20); },
     [](const AllData& s) { return n(s.node.NodeIndent()); }, true},
    {"NodeExpandGlyph", [](AllData& s) { s.node.ExpandGlyph = dot(); },
     [](const AllData& s) { return n(s.node.ExpandGlyph.width()); }, true},
    {"NodeExpandOne", [](AllData& s) { s.node.ExpandOne = true; },
     [](const AllData& s) { return b(s.node.ExpandOne); }, true},
    {"GroupingHeaderUnderline", [](AllData& s) { s.grouping.HeaderUnderline = true; },
     [](const AllData& s) { return b(s.grouping.HeaderUnderline); }, true},
    {"GroupingAutoCheckGroup", [](AllData& s) { s.grouping.AutoCheckGroup = true; },
     [](const AllData& s) { return b(s.grouping.AutoCheckGroup); }, true},
    {"GroupingSummaryLeft", [](AllData& s) { s.grouping.Summary = true; },
     [](const AllData& s) { return b(s.grouping.Summary); }, false},
    {"GroupingHeaderLineColorLeft", [](AllData& s) { s.grouping.HeaderLineColor = clRed; },
     [](const AllData& s) { return col(s.grouping.HeaderLineColor); }, false},
    {"GroupingSummaryLineWidthLeft", [](AllData& s) { s.grouping.SummaryLineWidth = 5; },
     [](const AllData& s) { return n(s.grouping.SummaryLineWidth); }, false},
    {"FooterVisible", [](AllData& s) { s.footer.SetVisible(true); },
     [](const AllData& s) { return b(s.footer.Visible()); }, true},
    {"FooterCustomTemplate", [](AllData& s) { s.footer.SetCustomTemplate(QStringLiteral("t")); },
     [](const AllData& s) { return s.footer.CustomTemplate(); }, true},
    {"FooterBorderColorLeft", [](AllData& s) { s.footer.SetBorderColor(clRed); },
     [](const AllData& s) { return col(s.footer.BorderColor()); }, false},
    {"FooterEnableCalculationLeft", [](AllData& s) { s.footer.EnableCalculation = false; },
     [](const AllData& s) { return b(s.footer.EnableCalculation); }, false},
    {"HtmlTableStyle", [](AllData& s) { s.html.TableStyle = QStringLiteral("x=1"); },
     [](const AllData& s) { return s.html.TableStyle; }, true},
    {"HtmlExportImagesLeft", [](AllData& s) { s.html.ExportImages = false; },
     [](const AllData& s) { return b(s.html.ExportImages); }, false},
    {"HtmlColWidthsLeft",
     [](AllData& s) {
         s.html.ColWidths = {40, 50};
     },
     [](const AllData& s) { return n(int(s.html.ColWidths.size())); }, false},
    {"PrintTitleLinesByValue", [](AllData& s) { s.print.TitleLines = {QStringLiteral("a")}; },
     [](const AllData& s) { return s.print.TitleLines.join(u'|'); }, true},
    {"PrintHeaderFont", [](AllData& s) { s.print.HeaderFont = bigFont(); },
     [](const AllData& s) { return n(s.print.HeaderFont.pixelSize()); }, true},
    {"PrintFixedCellsAlways", [](AllData& s) { s.print.FixedCellsAlways = true; },
     [](const AllData& s) { return b(s.print.FixedCellsAlways); }, true},
    {"DragDropTarget", [](AllData& s) { s.dnd.SetOleDropTarget(true); },
     [](const AllData& s) { return b(s.dnd.OleDropTarget()); }, true},
    {"DragDropShowCells", [](AllData& s) { s.dnd.ShowCells = false; },
     [](const AllData& s) { return b(s.dnd.ShowCells); }, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, AssignTable, ::testing::ValuesIn(kAssign), CaseName());

TEST(GridDataSettings, AssignKeepsTheOwnersAndNotifiesOnlyWhereTheWritersWould)
{
    // The owner is an address made from a number; the test only compares it with what Grid()
    // returns.
    auto* owner = reinterpret_cast<TExtStringGrid*>(std::uintptr_t(0x1000));
    AllData src;
    src.sort.SetShow(true);
    src.sort.SetHeaderColor(clRed);
    src.node.SetTreeColor(clRed);
    src.dnd.SetOleDropTarget(true);
    src.footer.SetVisible(true);
    src.dropDown.SetGlyph(dot());

    TSortSettings sort(owner);
    TCellNode node(owner);
    TDragDropSettings dnd(owner);
    TPrintSettings print(owner);
    TFloatingFooter footer(owner);
    // The drop-down is built without an owner; its glyph change is counted separately.
    TFilterDropDown dropDown;
    int silent = 0, layouts = 0, glyphs = 0;
    // Any call to these four handlers is counted as a failure until the writer call at the end.
    sort.OnInvalidate = [&](TSortSettings*) { ++silent; };
    sort.OnHeaderChange = [&](TSortSettings*) { ++silent; };
    node.OnChange = [&](TCellNode*) { ++silent; };
    dnd.OnDropTargetChange = [&](TDragDropSettings*, bool) { ++silent; };
    footer.OnLayout = [&](TFloatingFooter*, const FloatingFooterLayout&) { ++layouts; };
    dropDown.OnChange = [&](TFilterDropDown*) { ++glyphs; };

    // Each Assign goes into an object that has an owner, from a source that has none, so the owner
    // must stay.
    sort.Assign(src.sort);
    node.Assign(src.node);
    dnd.Assign(src.dnd);
    print.Assign(src.print);
    footer.Assign(src.footer);
    dropDown.Assign(src.dropDown);

    EXPECT_EQ(silent, 0) << "copying a drop target flag registers nothing";
    EXPECT_EQ(layouts, 1) << "Visible goes through its writer";
    EXPECT_EQ(glyphs, 1);
    EXPECT_EQ(sort.Grid(), owner);
    EXPECT_EQ(dnd.Grid(), owner);
    EXPECT_EQ(print.Grid(), owner);
    EXPECT_EQ(footer.Grid(), owner);
    EXPECT_TRUE(dnd.OleDropTarget());
    // The copied objects still tell their own grid.
    dnd.SetOleDropTarget(false);
    EXPECT_EQ(silent, 1);
}

struct NotifyCase {
    const char* name;
    std::function<void(AllData&)> act;
    // The count of each notification one act is expected to raise.
    int sortInvalidates, sortHeaders, nodeChanges, footerPanel, footerLayouts;
};

class Notifications : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(Notifications, FireAsTheWritersSay)
{
    AllData s;
    int inval = 0, header = 0, node = 0, panel = 0, layout = 0;
    s.sort.OnInvalidate = [&](TSortSettings*) { ++inval; };
    s.sort.OnHeaderChange = [&](TSortSettings*) { ++header; };
    s.node.OnChange = [&](TCellNode*) { ++node; };
    s.footer.OnPanelChange = [&](TFloatingFooter*) { ++panel; };
    s.footer.OnLayout = [&](TFloatingFooter*, const FloatingFooterLayout&) { ++layout; };
    const NotifyCase& c = GetParam();
    c.act(s);
    EXPECT_EQ(inval, c.sortInvalidates);
    EXPECT_EQ(header, c.sortHeaders);
    EXPECT_EQ(node, c.nodeChanges);
    EXPECT_EQ(panel, c.footerPanel);
    EXPECT_EQ(layout, c.footerLayouts);
}

const NotifyCase kNotify[] = {
    {"SortShowAlwaysInvalidates", [](AllData& s) { s.sort.SetShow(false); }, 1, 0, 0, 0, 0},
    {"SortHeaderSameValueSilent",
     [](AllData& s) {
         // Of the three writes, one header change is expected; at least the repeated
         // SetHeaderColorTo(clRed) writes the current value and stays silent.
         s.sort.SetHeaderColor(clNone);
         s.sort.SetHeaderColorTo(clRed);
         s.sort.SetHeaderColorTo(clRed);
     },
     0, 1, 0, 0, 0},
    {"NodeWritersOnlyOnChange",
     [](AllData& s) {
         // Four node writers give two changes: only writers that change a value notify.
         s.node.SetShowTree(true);
         s.node.SetNodeIndent(12);
         s.node.SetNodeType(TNodeType::cnFlat);
         s.node.SetTreeColor(clRed);
     },
     0, 0, 2, 0, 0},
    {"FooterBorderOnlyOnChange",
     [](AllData& s) {
         s.footer.SetBorderColor(clNone);
         // Writing the colour the footer already has is silent, so the one panel change comes from
         // the border colour.
         s.footer.SetColor(s.footer.Color());
     },
     0, 0, 0, 1, 0},
    {"FooterZeroHeightNoLayout",
     [](AllData& s) {
         // The two height writes give one layout; the case name holds that height 0 sends none.
         s.footer.SetHeight(0);
         s.footer.SetHeight(21);
     },
     0, 0, 0, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Grid, Notifications, ::testing::ValuesIn(kNotify), CaseName());

struct FooterLayoutCase {
    const char* name;
    bool visible;
    TFooterStyle style;
    int height;
    FloatingFooterLayout want;
};

class FooterLayout : public ::testing::TestWithParam<FooterLayoutCase> {};

TEST_P(FooterLayout, FollowsVisibleStyleAndHeight)
{
    const FooterLayoutCase& c = GetParam();
    TFloatingFooter f;
    FloatingFooterLayout last;
    f.OnLayout = [&](TFloatingFooter*, const FloatingFooterLayout& l) { last = l; };
    // Writers run in the order height, style, visible; both the stored layout and the last event
    // must match.
    f.SetHeight(c.height);
    f.SetFooterStyle(c.style);
    f.SetVisible(c.visible);
    EXPECT_EQ(f.layout(), c.want);
    EXPECT_EQ(last, c.want);
}

// The panel is the height less one, so 22 gives 21; the fixed-last-row style also takes one fixed
// footer and hides the last row, preview takes neither, a hidden footer takes nothing, and height
// 0 gives 0 rather than -1.
const FooterLayoutCase kFooterLayout[] = {
    {"HiddenTakesNothing", false, TFooterStyle::fsFixedLastRow, 22, {0, 0, false}},
    {"LastRowIsAFixedFooter", true, TFooterStyle::fsFixedLastRow, 22, {21, 1, true}},
    {"PreviewLeavesTheLastRow", true, TFooterStyle::fsColumnPreview, 22, {21, 0, false}},
    {"NoHeightYetNoNegativePanel", true, TFooterStyle::fsCustomPaint, 0, {0, 0, false}},
};
INSTANTIATE_TEST_SUITE_P(Grid, FooterLayout, ::testing::ValuesIn(kFooterLayout), CaseName());

TEST(GridFloatingFooter, StyleChangedWhileVisibleReleasesTheLastRow)
{
    TFloatingFooter f;
    std::vector<FloatingFooterLayout> seen;
    f.OnLayout = [&](TFloatingFooter*, const FloatingFooterLayout& l) { seen.push_back(l); };
    f.SetHeight(22);
    f.SetVisible(true);
    f.SetFooterStyle(TFooterStyle::fsColumnPreview);
    f.SetFooterStyle(TFooterStyle::fsFixedLastRow);
    // Setting the height while hidden already sends an empty layout; showing it takes the last
    // row, and each style change while visible sends its own layout.
    const std::vector<FloatingFooterLayout> want = {{0, 0, false},
                                                    {21, 1, true},
                                                    {21, 0, false},
                                                    {21, 1, true}};
    EXPECT_EQ(seen, want);
}

TEST(GridFilter, AddJoinsWithAndAfterTheFirstCondition)
{
    TFilter filter;
    // The first condition has no joining operation and later ones join with AND; once both are
    // deleted, the next Add is first again.
    EXPECT_EQ(filter.Add()->Operation, TFilterOperation::foNONE);
    EXPECT_EQ(filter.Add()->Operation, TFilterOperation::foAND);
    filter.Delete(0);
    filter.Delete(0);
    EXPECT_EQ(filter.Add()->Operation, TFilterOperation::foNONE);
}

TEST(GridFilter, InsertPlacesTheConditionWhereAsked)
{
    TFilter filter;
    filter.Add()->Column = 1;
    filter.Add()->Column = 2;
    TFilterData* mid = filter.Insert(1);
    mid->Column = 9;
    // An inserted condition joins with foSHORT, unlike Add.
    EXPECT_EQ(mid->Operation, TFilterOperation::foSHORT);
    // Out-of-range indices clamp: -5 inserts at the front and 99 at the end, giving columns 7, 1,
    // 9, 2, 8.
    filter.Insert(-5)->Column = 7;
    filter.Insert(99)->Column = 8;
    std::vector<int> cols;
    for (int i = 0; i < filter.Count(); ++i)
        cols.push_back(filter.Items(i)->Column);
    EXPECT_EQ(cols, (std::vector<int>{7, 1, 9, 2, 8}));
    // Items outside 0 to 4 return nullptr, and Delete(5) on five items reports false.
    EXPECT_EQ(filter.Items(5), nullptr);
    EXPECT_EQ(filter.Items(-1), nullptr);
    EXPECT_FALSE(filter.Delete(5));
}

TEST(GridFilter, ColumnFiltersAreFoundAddedAndRemovedTogether)
{
    TFilter filter;
    std::vector<int> repainted;
    filter.OnRepaintHeader = [&](TFilter*, int col) { repainted.push_back(col); };
    filter.Add()->Column = 2;
    filter.Add()->Column = 3;
    filter.Add()->Column = 2;
    // The first condition for a column is returned, Items(0) rather than Items(2).
    EXPECT_EQ(filter.GetColFilter(2), filter.Items(0));
    EXPECT_FALSE(filter.HasFilter(4));
    TFilterData* added = filter.GetColFilter(4);
    EXPECT_EQ(added->Column, 4);
    // A missing column filter is added, joined with AND because the list is not empty.
    EXPECT_EQ(added->Operation, TFilterOperation::foAND);
    EXPECT_EQ(filter.Count(), 4);
    // Both column-2 conditions go, 4 to 2, with one header repaint for the column.
    filter.RemoveColumnFilter(2);
    EXPECT_EQ(filter.Count(), 2);
    EXPECT_FALSE(filter.HasFilter(2));
    EXPECT_EQ(repainted, std::vector<int>{2});
}

TEST(GridFilter, AssignCopiesTheConditionsButNotTheirMethod)
{
    TFilter src;
    TFilterData* d = src.Add();
    d->Condition = QStringLiteral("a*");
    d->Method = TFilterMethod::fmLiteral;
    src.Add()->Column = 5;
    TFilter dst;
    dst.Add();
    dst.Add();
    dst.Add();
    // Assign replaces the destination's three conditions with the source's two.
    dst.Assign(src);
    ASSERT_EQ(dst.Count(), 2);
    EXPECT_EQ(dst.Items(0)->Condition, QStringLiteral("a*"));
    // Method is not copied: the item keeps fmExpression even though the source has fmLiteral.
    EXPECT_EQ(dst.Items(0)->Method, TFilterMethod::fmExpression);
    EXPECT_EQ(dst.Items(1)->Column, 5);
    // The second copied item joins with AND, as Add would give it.
    EXPECT_EQ(dst.Items(1)->Operation, TFilterOperation::foAND);
    src.Items(0)->Condition = QStringLiteral("changed");
    EXPECT_EQ(dst.Items(0)->Condition, QStringLiteral("a*")) << "copies, not shared items";
}

TEST(GridSortSettings, ToggleAndRemove)
{
    TSortSettings s;
    int removed = 0;
    s.OnRemove = [&](TSortSettings*) { ++removed; };
    s.Column = 4;
    // The first toggle from the default gives descending, and the second gives ascending.
    s.ToggleDirection();
    EXPECT_EQ(s.Direction, sdDescending);
    s.ToggleDirection();
    EXPECT_EQ(s.Direction, sdAscending);
    // Remove clears the column to -1 and raises OnRemove once.
    s.Remove();
    EXPECT_EQ(s.Column, -1);
    EXPECT_EQ(removed, 1);
}

// Nodes live in the column-0 graphics: a 2 x 6 grid with a contracted node of span 3 at row 1,
// a summary row at row 4 and a check box in column 0 of row 5.
struct NodeRowCase {
    const char* name;
    int row;
    bool isNode, isSummary, contracted;
    int span, subNodes;
};

class NodePredicates : public ::testing::TestWithParam<NodeRowCase> {};

TEST_P(NodePredicates, ReadTheColumnZeroGraphic)
{
    test::FakeGraphicHost host(2, 6);
    auto node = std::make_unique<CellGraphicState>();
    node->CellType = ctNode;
    node->CellBoolean = true;
    // The case table reads CellIndex 3 as the node span, CellErrFrom 1 as the sub-node count and
    // CellBoolean true as contracted.
    node->CellIndex = 3;
    node->CellErrFrom = 1;
    host.setOwnGraphic(0, 1, std::move(node));
    auto summary = std::make_unique<CellGraphicState>();
    summary->CellType = ctSummary;
    host.setOwnGraphic(0, 4, std::move(summary));
    auto nodeInColumn1 = std::make_unique<CellGraphicState>();
    nodeInColumn1->CellType = ctNode;
    // A node graphic in column 1 must not make row 2 a node, since only column 0 is read.
    host.setOwnGraphic(1, 2, std::move(nodeInColumn1));
    auto box = std::make_unique<CellGraphicState>();
    // A check box in column 0 is a graphic of another type, so row 5 is no node.
    box->SetCheckBox(true, false, false, haLeft, vaTop);
    host.setOwnGraphic(0, 5, std::move(box));

    const NodeRowCase& c = GetParam();
    EXPECT_EQ(IsNode(host, c.row), c.isNode);
    EXPECT_EQ(IsSummary(host, c.row), c.isSummary);
    EXPECT_EQ(GetNodeState(host, c.row), c.contracted);
    EXPECT_EQ(GetNodeSpan(host, c.row), c.span);
    EXPECT_EQ(GetSubNodeCount(host, c.row), c.subNodes);
}

// Rows that are not nodes give span -1 and no sub-nodes; rows -1 and 6, outside 0 to 5, give the
// same.
const NodeRowCase kNodeRows[] = {
    {"ContractedNode", 1, true, false, true, 3, 1},
    {"PlainRow", 0, false, false, false, -1, 0},
    {"NodeGraphicOutsideColumnZero", 2, false, false, false, -1, 0},
    {"SummaryRow", 4, false, true, false, -1, 0},
    {"CheckBoxRow", 5, false, false, false, -1, 0},
    {"NegativeRow", -1, false, false, false, -1, 0},
    {"PastTheLastRow", 6, false, false, false, -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Grid, NodePredicates, ::testing::ValuesIn(kNodeRows), CaseName());

}  // namespace
}  // namespace zfw
