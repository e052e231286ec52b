// The rule-table model on a small table: the rule list, loading, writing and the row tools.

#include "ruleedit/core/URuleConnections.h"
#include "ruleedit/core/URuleFormatBuild.h"
#include "ruleedit/core/URuleRowTools.h"
#include "ruleedit/core/URuleTable.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include "common/UComon.h"
#include "common/ULanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Indexes into Language_Table, which fillLanguage fills with the two tab names. smallFormat gives
// them to its tables as tabText.
constexpr int kItemsTab = 6398;
constexpr int kOthersTab = 6399;

// The fixture's language table: the English defaults and the two tab names.
void fillLanguage(ProgramState& lang)
{
    // The defaults come first, so the two tab names set next replace whatever the defaults hold at
    // those indexes.
    Fill_Default_Language(lang);
    lang.Language_Table[kItemsTab] = QStringLiteral("Items");
    lang.Language_Table[kOthersTab] = QStringLiteral("Others");
}

// Six rows (five rules): Enable, a key, a number 0 to 9, a check box, a hidden text with a
// default.
RuleFileFormat smallFormat()
{
    RuleTableFormat t;
    t.element = QStringLiteral("Items");
    // Row 0 is the header row, so rowCount 6 leaves rules in rows 1 to 5.
    t.rowCount = 6;
    t.tabText = kItemsTab;
    t.keyAttribute = QStringLiteral("Key");
    // Unguarded columns are required when loading. In MissingValuesTakeDefaults a row lacking
    // Value is reported, while the guarded Flag and Hidden take their defaults silently.
    RuleColumn key = ruleformat::column(u"Key", 0);
    key.guarded = false;
    RuleColumn value = ruleformat::column(u"Value", 0);
    value.guarded = false;
    RuleColumn hidden = ruleformat::column(u"Hidden", 0);
    // The default "h" is used when a loaded row lacks the attribute. The opening state and rows
    // the file does not give keep Hidden empty.
    hidden.defaultText = QStringLiteral("h");
    hidden.hidden = true;
    // This order fixes the indexes the tests use with setCell and cell: 0 number, 1 Enable, 2 Key,
    // 3 Value, 4 Flag, 5 Hidden.
    t.columns = {ruleformat::numberColumn(0),
                 ruleformat::enableColumn(0),
                 key,
                 value,
                 ruleformat::column(u"Flag", 0, RuleColumnKind::CheckBox),
                 hidden};
    // Value must parse to a number from 0 to 9; a fault reports text 7001.
    t.checks = {ruleformat::range(u"Value", 7001, 0, 9)};

    // Others copies the whole format, checks included, with only two rule rows. So eight file rows
    // leave six of them not shown.
    RuleTableFormat other = t;
    other.element = QStringLiteral("Others");
    other.rowCount = 3;
    other.tabText = kOthersTab;

    RuleFileFormat f;
    f.rootElement = QStringLiteral("Root");
    // Written after the root element as the comment "SW_VERSION = 1.002".
    f.version = QStringLiteral("1.002");
    f.tables = {t, other};
    return f;
}

// cells[0] lands in column 1 (Enable), so the number column is never written here. A shorter list
// leaves the later columns as they were.
void setRow(RuleTable& t, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        t.setCell(c + 1, row, cells[c]);
}

// Messages as one text, one per line, so that a failure prints them.
std::string joined(const QStringList& messages)
{
    return messages.join(QLatin1Char('\n')).toStdString();
}

// Starts at column 1 so the row number stays out, giving Enable, Key, Value, Flag, Hidden in that
// order.
QStringList rowOf(const RuleTable& t, int row)
{
    QStringList out;
    for (int c = 1; c < t.columnCount(); ++c)
        out.append(t.cell(c, row));
    return out;
}

TEST(RuleTable, OpeningStateNumbersRowsAndEnablesThem)
{
    RuleFile f(smallFormat());
    const RuleTable& t = f.tables[0];
    for (int r = 1; r < t.rowCount(); ++r) {
        EXPECT_EQ(t.cell(0, r), QString::number(r));
        // Every row opens enabled with all other cells empty, the hidden column included.
        EXPECT_EQ(rowOf(t, r), QStringList({"Y", "", "", "", ""}));
    }
    EXPECT_EQ(t.ruleCount(), 0);
}

struct RuleListCase {
    const char* name;
    // Set in column 2 of rows 1 to 5. A blank or whitespace-only key ends the rule list.
    QStringList keys;  // key cells of rows 1..5
    int rules;
    // Counts the rows after the list's end whose key is not blank.
    int rowsBelow;  // rows in use from the first blank key down
};

// In GapLeavesTheRestOut the list ends at row 2, and rows 3 and 5 below it count, giving 2. A key
// of " \t" counts as blank, so "c" in row 3 is the only row below.
const RuleListCase kRuleListCases[] = {
    {"Empty", {"", "", "", "", ""}, 0, 0},
    {"TwoRules", {"a", "b", "", "", ""}, 2, 0},
    {"BlanksOnlyKeyEndsTheList", {"a", " \t", "c", "", ""}, 1, 1},
    {"FullTableRunsToTheLastRow", {"a", "b", "c", "d", "e"}, 5, 0},
    {"GapLeavesTheRestOut", {"a", "", "c", "", "e"}, 1, 2},
};

class RuleList : public ::testing::TestWithParam<RuleListCase> {};

TEST_P(RuleList, EndsAtTheFirstBlankKey)
{
    RuleFile f(smallFormat());
    RuleTable& t = f.tables[0];
    for (int r = 1; r <= 5; ++r)
        t.setCell(2, r, GetParam().keys[r - 1]);
    EXPECT_EQ(t.ruleCount(), GetParam().rules);
    EXPECT_EQ(t.rowsBelowRuleList(), GetParam().rowsBelow);
    // What is written is exactly the rule list.
    const QByteArray bytes = ruleFileDocument(f).toByteArray();
    // Each rule is one row element, so only the rule list reaches the document.
    EXPECT_EQ(bytes.count("<row "), GetParam().rules);
}

INSTANTIATE_TEST_SUITE_P(Keys, RuleList, ::testing::ValuesIn(kRuleListCases), test::CaseName());

struct EnableCheckCase {
    const char* name;
    RuleEnableRule rule;
    const char* enable;
    bool checked;
};

// TrimmedY trims blanks but keeps case, so " Y " counts and "y" does not. TrimmedAnyCaseY also
// takes " y ", but never a longer word like "YES".
const EnableCheckCase kEnableCheckCases[] = {
    {"Y", RuleEnableRule::TrimmedY, "Y", true},
    {"BlanksAroundY", RuleEnableRule::TrimmedY, " Y ", true},
    {"LowerY", RuleEnableRule::TrimmedY, "y", false},
    {"N", RuleEnableRule::TrimmedY, "N", false},
    {"Blank", RuleEnableRule::TrimmedY, "", false},
    {"AnyCaseLowerY", RuleEnableRule::TrimmedAnyCaseY, " y ", true},
    {"AnyCaseN", RuleEnableRule::TrimmedAnyCaseY, "n", false},
    {"AnyCaseYes", RuleEnableRule::TrimmedAnyCaseY, "YES", false},
};

class EnableCheck : public ::testing::TestWithParam<EnableCheckCase> {};

// Row 2 holds a Value that cannot parse. The range check reaches it only when its Enable text
// counts as enabled, and then the fault names row 2 with text 7001.
TEST_P(EnableCheck, DisabledRulesAreNeverChecked)
{
    RuleFileFormat format = smallFormat();
    format.tables[0].enableRule = GetParam().rule;
    RuleFile f(format);
    setRow(f.tables[0], 1, {"Y", "a", "1", "N", ""});
    setRow(f.tables[0], 2, {QString::fromUtf8(GetParam().enable), "b", "not a number", "N", ""});
    const RuleFault fault = Controllo_dati(f);
    EXPECT_EQ(!fault.ok(), GetParam().checked);
    if (!fault.ok()) {
        EXPECT_EQ(fault.row, 2);
        EXPECT_EQ(fault.text, 7001);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, EnableCheck, ::testing::ValuesIn(kEnableCheckCases),
                         test::CaseName());

struct IntTextCase {
    const char* name;
    const char* value;
    bool passes;
};

// These cases show what the integer parse accepts: leading blanks but not trailing ones, and the
// 0x and $ hex prefixes. Each result must also lie within 0 to 9.
const IntTextCase kIntTextCases[] = {
    {"Decimal", "7", true},       {"Hex0x", "0x9", true},         {"HexDollar", "$9", true},
    {"LeadingBlank", " 7", true}, {"TrailingBlank", "7 ", false}, {"Empty", "", false},
    {"Negative", "-1", false},    {"AboveMax", "10", false},      {"Huge", "99999999999", false},
};

class IntText : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntText, NumbersUseTheIntegerParse)
{
    RuleFile f(smallFormat());
    setRow(f.tables[0], 1, {"Y", "a", QString::fromUtf8(GetParam().value), "N", ""});
    EXPECT_EQ(Controllo_dati(f).ok(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntText, ::testing::ValuesIn(kIntTextCases), test::CaseName());

TEST(RuleTable, FirstFaultStopsTheCheckAcrossTables)
{
    RuleFile f(smallFormat());
    setRow(f.tables[0], 1, {"Y", "a", "1", "N", ""});
    // Row 2 of the first table has a blank key, so the list ends at row 1 and row 3's "x" is never
    // checked.
    setRow(f.tables[0], 3, {"Y", "c", "x", "N", ""});  // below the list: not checked
    setRow(f.tables[1], 1, {"Y", "a", "1", "N", ""});
    setRow(f.tables[1], 2, {"Y", "b", "11", "N", ""});
    setRow(f.tables[1], 3, {"Y", "c", "12", "N", ""});  // a later fault is never reached
    const RuleFault fault = Controllo_dati(f);
    // The first table passes, so the fault is row 2 of the second table, where 11 is above 9.
    EXPECT_EQ(fault.table, 1);
    EXPECT_EQ(fault.row, 2);
    EXPECT_FALSE(fault.hasBound);
    // A fault in the first table stops the check before the second is looked at.
    setRow(f.tables[0], 1, {"Y", "a", "13", "N", ""});
    const RuleFault first = Controllo_dati(f);
    EXPECT_EQ(first.table, 0);
    EXPECT_EQ(first.row, 1);
}

// A check that applies only while its column is shown follows the format's hidden columns,
// or the columns the caller says are shown when it asks (the grids as they stand at OK).
TEST(RuleTable, ShownOnlyChecksFollowTheShownColumns)
{
    RuleFileFormat format = smallFormat();
    RuleCheck onHidden = ruleformat::notBlank(u"Hidden", 7002);
    onHidden.onlyWhenShown = true;
    RuleCheck onValue = ruleformat::range(u"Value", 7001, 0, 9);
    onValue.onlyWhenShown = true;
    format.tables[0].checks = {onHidden, onValue};
    RuleFile f(format);
    setRow(f.tables[0], 1, {"Y", "a", "12", "N", ""});
    const int hiddenCol = f.tables[0].format().col(u"Hidden");
    const int valueCol = f.tables[0].format().col(u"Value");

    // Each shown function is asked with a table index and a column index.
    struct Case {
        const char* name;
        RuleColumnShown shown;
        int text;  // 0: passes
    };
    // Case 1 follows the format's hidden columns. Case 2: the Hidden check comes first and its
    // blank cell fails. Case 3: neither check runs. Case 4: only the Value check is skipped. Case
    // 5: Hidden counts as shown only in table 1, so row 1 of table 0 fails only on Value's 12.
    const Case cases[] = {
        {"format: Hidden left out, Value checked", {}, 7001},
        {"all shown: Hidden checked first", [](int, int) { return true; }, 7002},
        {"none shown: nothing checked", [](int, int) { return false; }, 0},
        {"Value hidden since: left out", [valueCol](int, int c) { return c != valueCol; }, 7002},
        {"Hidden shown only in the other table: left out",
         [hiddenCol](int t, int c) { return t == 1 || c != hiddenCol; }, 7001},
    };
    for (const Case& c : cases) {
        const RuleFault fault = Controllo_dati(f, c.shown);
        // 0 stands for a pass.
        EXPECT_EQ(fault.ok() ? 0 : fault.text, c.text) << c.name;
    }
}

// A table whose messages name it has its own "Error row " text; a row check may end its
// message with a text of its own (a value it names, not a language text).
TEST(RuleTable, TableOwnRowPrefixAndACheckTextEndTheMessage)
{
    RuleFileFormat format = smallFormat();
    // Replaces the text 7001 of the Value range check. The message becomes the row prefix, the row
    // number, then this text.
    format.tables[0].checks[0].text = 6394;
    format.errorRowText = 6395;
    // Table 1's own prefix replaces the file's errorRowText for faults in that table.
    format.tables[1].errorRowText = 6396;
    format.tables[1].checks.append(ruleformat::rowCheck(
        [](const RuleTable& t, int row) -> std::optional<RuleFault> {
            if (t.text(u"Key", row) != QLatin1String("bad"))
                return std::nullopt;
            // The afterString "Real" is appended as is after the fault's language text: "Others
            // row " + "2" + " expected " + "Real".
            RuleFault f = ruleformat::fault(6397);
            f.afterString = QStringLiteral("Real");
            return f;
        },
        {"Key"}));
    ProgramState lang;
    fillLanguage(lang);
    lang.Language_Table[6394] = QStringLiteral(" value");
    lang.Language_Table[6395] = QStringLiteral("File row ");
    lang.Language_Table[6396] = QStringLiteral("Others row ");
    lang.Language_Table[6397] = QStringLiteral(" expected ");
    RuleFile f(format);
    // 10 is above 9, so row 1 of the first table fails with text 6394 under the file's prefix
    // 6395.
    setRow(f.tables[0], 1, {"Y", "a", "10", "N", ""});
    EXPECT_EQ(ruleFaultMessage(Controllo_dati(f), f.format, lang),
              QStringLiteral("File row 1 value"));
    // Row 1 becomes valid so the check reaches the second table. There row 2's key "bad" triggers
    // the row check.
    setRow(f.tables[0], 1, {"Y", "a", "1", "N", ""});
    setRow(f.tables[1], 1, {"Y", "a", "1", "N", ""});
    setRow(f.tables[1], 2, {"Y", "bad", "1", "N", ""});
    EXPECT_EQ(ruleFaultMessage(Controllo_dati(f), f.format, lang),
              QStringLiteral("Others row 2 expected Real"));
}

// Each test gets its own temporary folder and the English language table with the two tab names.
class RuleFileIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        fillLanguage(m_lang);
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const QByteArray& bytes) const
    {
        const QString p = path(name);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(test::writeFile(p, bytes));
        return p;
    }

    QTemporaryDir m_dir;
    ProgramState m_lang;
};

TEST_F(RuleFileIo, WrittenFileReadsBackCellForCellHiddenColumnAndBlanksIncluded)
{
    RuleFile f(smallFormat());
    // Row 1 keeps the blanks around its key. Row 2 is disabled and holds an out-of-range Value,
    // yet it is written and read back the same. Row 1 of Others holds characters that must be
    // escaped in XML.
    setRow(f.tables[0], 1, {"Y", " a ", "1", "N", "hidden 1"});
    setRow(f.tables[0], 2, {"N", "b", "x\ty", "Y", ""});
    setRow(f.tables[1], 1, {"", "&<\">", "", "", "\r\n"});
    const QString p = path("rules.xml");
    ASSERT_TRUE(saveRuleFile(f, p).ok);

    const QByteArray bytes = test::readFile(p);
    EXPECT_TRUE(
        bytes.startsWith("<Root>\n  <Items>\n    <row Enable=\"Y\" Key=\" a \" Value=\"1\" "
                         "Flag=\"N\" Hidden=\"hidden 1\"/>"))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("</Root>\n<!--SW_VERSION = 1.002-->\n")) << bytes.constData();

    RuleFile back(smallFormat());
    const RuleLoadReport report = loadRuleFile(back, p);
    EXPECT_TRUE(report.missingValues.isEmpty());
    EXPECT_FALSE(report.askBeforeOverwrite());
    // Every row is compared, row 0 included, and for both tables.
    for (std::size_t t = 0; t < f.tables.size(); ++t)
        for (int r = 0; r < f.tables[t].rowCount(); ++r)
            EXPECT_EQ(rowOf(back.tables[t], r), rowOf(f.tables[t], r)) << t << "/" << r;
}

TEST_F(RuleFileIo, MissingValuesTakeDefaultsForTheWholeTableAndAreReported)
{
    // The <other> element still loads as row 3. The empty <Others/> counts as present, so no
    // missing table is reported.
    const QString p = write("rules.xml",
                            "<Root><Items>"
                            "<row Enable=\"N\" Key=\"a\" Value=\"1\"/>"
                            "<row Key=\"b\" Flag=\"Y\" Value=\"2\" Hidden=\"x\"/>"
                            "<other Key=\"c\"/>"
                            "</Items><Others/></Root>");
    RuleFile f(smallFormat());
    const RuleLoadReport report = loadRuleFile(f, p);
    const RuleTable& t = f.tables[0];
    // Row 1 lacks the guarded Flag and Hidden: their defaults, silently.
    EXPECT_EQ(rowOf(t, 1), QStringList({"N", "a", "1", "N", "h"}));
    // Row 2 lacks the guarded Enable: "Y".
    EXPECT_EQ(rowOf(t, 2), QStringList({"Y", "b", "2", "Y", "x"}));
    // Row 3, whatever its element name, lacks the required Value: empty, and reported; the
    // loading goes on instead of stopping half way.
    EXPECT_EQ(rowOf(t, 3), QStringList({"Y", "c", "", "N", "h"}));
    // Only Value in row 3 is reported. Row 2's missing Enable takes "Y" without a report.
    ASSERT_EQ(report.missingValues.size(), 1);
    EXPECT_EQ(report.missingValues[0].row, 3);
    EXPECT_EQ(report.missingValues[0].attribute, QStringLiteral("Value"));
    // Saving would write the default in place of the missing value: OK asks first.
    EXPECT_TRUE(report.askBeforeOverwrite());
    EXPECT_EQ(joined(ruleLoadMessages(report, f.format, m_lang)),
              "Warning!!! Values missing in the file were set to their defaults: 1. First at "
              "row 3 (Items, Value)");
}

TEST_F(RuleFileIo, RowsBeyondTheTableAreCountedNotDroppedSilently)
{
    QByteArray items;
    // Eight rows in each table: Items shows five, so three are not shown. Others shows two, so six
    // are not shown.
    for (int i = 0; i < 8; ++i)
        items += "<row Enable=\"Y\" Key=\"k" + QByteArray::number(i) + "\" Value=\"1\"/>";
    const QString p = write("rules.xml", "<Root><Items>" + items + "</Items><Others>" + items
                                             + "</Others></Root>");
    RuleFile f(smallFormat());
    const RuleLoadReport report = loadRuleFile(f, p);
    EXPECT_EQ(report.rowsNotShown, QList<int>({3, 6}));
    EXPECT_TRUE(report.askBeforeOverwrite());
    // Row 5 holds the fifth file row, k4, since the keys start at k0.
    EXPECT_EQ(f.tables[0].cell(2, 5), QStringLiteral("k4"));
    EXPECT_EQ(f.tables[1].cell(2, 2), QStringLiteral("k1"));
    EXPECT_EQ(ruleLoadMessages(report, f.format, m_lang).size(), 2);
}

TEST_F(RuleFileIo, RowHookSeesEachFileRowWithItsElementAndNoEmptyRow)
{
    // An older attribute "Old" stands for Value and Flag together; "v" in Value is made "0".
    RuleFileFormat format = smallFormat();
    // The hook sees the row's attributes already in the cells: it reads cell 3 to turn "v" into
    // "0". It can also read attributes that no column names, like "Old".
    format.tables[0].rowLoaded = [](RuleTable& t, int row, const XmlElement& e) {
        if (const std::optional<QString> old = e.attribute(u"Old")) {
            t.setCell(3, row, *old);
            t.setCell(4, row, QStringLiteral("Y"));
        }
        if (t.cell(3, row) == QLatin1String("v"))
            t.setCell(3, row, QStringLiteral("0"));
    };
    const QString p = write("rules.xml",
                            "<Root><Items>"
                            "<row Key=\"a\" Value=\"v\"/>"
                            "<row Key=\"b\" Old=\"5\" Value=\"1\" Flag=\"N\"/>"
                            "</Items><Others/></Root>");
    RuleFile f(format);
    loadRuleFile(f, p);
    const RuleTable& t = f.tables[0];
    EXPECT_EQ(rowOf(t, 1), QStringList({"Y", "a", "0", "N", "h"}));
    // Old=5 replaces the row's Value 1, and the hook sets Flag to "Y" over the file's "N".
    EXPECT_EQ(rowOf(t, 2), QStringList({"Y", "b", "5", "Y", "h"}));
    // Rows the file does not give keep the opening state.
    EXPECT_EQ(rowOf(t, 3), QStringList({"Y", "", "", "", ""}));
}

enum class AtPath { File, Folder, LinkLoop, LinkToNothing, Oversized };

struct BadFileCase {
    const char* name;
    AtPath at;
    const char* bytes;  // the file's, for AtPath::File
    const char* messageStart;
};

// Each case ends in a single message that starts with its text and contains the file's path in
// native separators.
const BadFileCase kBadFileCases[] = {
    {"Malformed", AtPath::File, "<Root><Items><row Key=\"a\"></Items></Root>",
     "Error!!! The rules could not be read and the tables are shown empty: "},
    {"NotXml", AtPath::File, "just text", "Error!!! The rules could not be read"},
    {"Unreadable", AtPath::Folder, nullptr, "Error!!! The rules could not be read"},
    {"LinkLoop", AtPath::LinkLoop, nullptr, "Error!!! The rules could not be read"},
    {"LinkToNothing", AtPath::LinkToNothing, nullptr, "Error!!! The rules could not be read"},
    {"Oversized", AtPath::Oversized, nullptr, "Error!!! The rules could not be read"},
};

// Puts at p what the case names; false when the file system cannot.
bool makeAt(const QString& p, const BadFileCase& c)
{
    const QFileInfo info(p);
    switch (c.at) {
    case AtPath::File: return test::writeFile(p, c.bytes);
    case AtPath::Folder: return QDir(info.path()).mkdir(info.fileName());
    case AtPath::LinkLoop:
        // rules.xml -> loop.xml -> rules.xml
        return QFile::link(p, info.dir().filePath(QStringLiteral("loop.xml")))
               && QFile::link(info.dir().filePath(QStringLiteral("loop.xml")), p);
    case AtPath::LinkToNothing:
        // gone.xml is never made, so the link at p dangles.
        return QFile::link(info.dir().filePath(QStringLiteral("gone.xml")), p);
    case AtPath::Oversized: {
        // A sparse file: its size counts, not the disk it takes.
        QFile f(p);
        // Six bytes are written, then the file grows to one byte over kRuleFileMaxBytes.
        return f.open(QIODevice::WriteOnly) && f.write("<Root>") == 6
               && f.resize(kRuleFileMaxBytes + 1);
    }
    }
    return false;
}

class BadFile : public RuleFileIo, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, ReportedByNameWithEmptyTablesAndAQuestionBeforeSaving)
{
    QString p = path("rules.xml");
    ASSERT_TRUE(makeAt(p, GetParam()));
    QStringList buffer;
    // The editor takes the path to open and a copy buffer its caller may share across editors.
    RuleEditorModel editor(p, buffer);
    const RuleLoadReport report = editor.open(smallFormat());
    EXPECT_FALSE(report.fileError.isEmpty());
    EXPECT_TRUE(report.askBeforeOverwrite());
    // A bad file leaves the first table with no rules.
    EXPECT_EQ(editor.file().tables[0].ruleCount(), 0);
    const QStringList messages = ruleLoadMessages(report, editor.file().format, m_lang);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(GetParam().messageStart)))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(p))) << messages[0].toStdString();
    // A bad file also warns before saving, so a save cannot silently replace a file that could not
    // be read.
    EXPECT_FALSE(editor.saveWarnings(m_lang).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, ::testing::ValuesIn(kBadFileCases), test::CaseName());

// A save over a link that leads nowhere is refused: the link stays a link.
TEST_F(RuleFileIo, SaveNeverReplacesABrokenLink)
{
    // Each kind gets its own folder, so links from one kind cannot meet the other.
    for (const AtPath at : {AtPath::LinkLoop, AtPath::LinkToNothing}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString p = dir.filePath(QStringLiteral("rules.xml"));
        // makeAt reads only the AtPath of this case; the empty texts are never used.
        ASSERT_TRUE(makeAt(p, {"", at, nullptr, ""}));
        RuleFile f(smallFormat());
        f.tables[0].setCell(2, 1, QStringLiteral("a"));
        const FileResult result = saveRuleFile(f, p);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(p)))
            << result.message.toStdString();
        EXPECT_TRUE(QFileInfo(p).isSymLink());
        // gone.xml still does not exist, so nothing was written through the link.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone.xml"))));
    }
}

// A second element of a table is shown nowhere: saving would drop its rules, so the user is
// told and asked first.
TEST_F(RuleFileIo, RepeatedTableIsReportedAndAskedBeforeSaving)
{
    const QString p = write("rules.xml",
                            "<Root><Items><row Enable=\"Y\" Key=\"a\" Value=\"1\"/></Items>"
                            "<Others/><Items><row Enable=\"Y\" Key=\"b\" Value=\"2\"/></Items>"
                            "</Root>");
    QStringList buffer;
    RuleEditorModel editor(p, buffer);
    const RuleLoadReport report = editor.open(smallFormat());
    // Only the first Items element fills the table; the second is named in repeatedTables.
    EXPECT_EQ(report.repeatedTables, QStringList({"Items"}));
    EXPECT_TRUE(report.askBeforeOverwrite());
    EXPECT_EQ(editor.file().tables[0].cell(2, 1), QStringLiteral("a"));
    EXPECT_EQ(joined(editor.saveWarnings(m_lang)),
              "The file holds the table Items more than once: only the first is shown, and "
              "saving drops the rules of the others");
}

TEST_F(RuleFileIo, MissingTableIsReportedAndTheOtherTableStillLoads)
{
    const QString p = write(
        "rules.xml", "<Root><Others><row Enable=\"Y\" Key=\"a\" Value=\"1\"/></Others></Root>");
    RuleFile f(smallFormat());
    const RuleLoadReport report = loadRuleFile(f, p);
    EXPECT_EQ(report.missingTables, QStringList({"Items"}));
    EXPECT_TRUE(report.askBeforeOverwrite());
    // The missing Items table does not stop Others from loading its row.
    EXPECT_EQ(f.tables[1].cell(2, 1), QStringLiteral("a"));
    EXPECT_EQ(joined(ruleLoadMessages(report, f.format, m_lang)),
              "Warning!!! The file has no table Items");
}

TEST_F(RuleFileIo, MissingFileGivesClearedTablesWithoutAnyMessage)
{
    RuleFile f(smallFormat());
    // A cell left over from before the load, to show that loading clears it.
    f.tables[0].setCell(2, 1, QStringLiteral("left over"));
    const RuleLoadReport report = loadRuleFile(f, path("none.xml"));
    EXPECT_EQ(report.status, ProjectXmlLoad::Status::Missing);
    // A missing file empties the tables and yields no message at all.
    EXPECT_EQ(f.tables[0].cell(2, 1), QString());
    EXPECT_TRUE(ruleLoadMessages(report, f.format, m_lang).isEmpty());
}

TEST_F(RuleFileIo, FailedSaveNamesTheFile)
{
    RuleFile f(smallFormat());
    f.tables[0].setCell(2, 1, QStringLiteral("a"));
    // A folder where the file should be: no rename can replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("taken.xml")));
    // Two failures: a parent folder that does not exist, and a folder already at the target path.
    for (const QString& p : {path("missing/rules.xml"), path("taken.xml")}) {
        const FileResult result = saveRuleFile(f, p);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(p)))
            << result.message.toStdString();
    }
}

TEST_F(RuleFileIo, RowsBelowABlankKeyAskBeforeSaving)
{
    QStringList buffer;
    RuleEditorModel editor(path("none.xml"), buffer);
    editor.open(smallFormat());
    // An empty opened table gives no warning before saving.
    EXPECT_TRUE(editor.saveWarnings(m_lang).isEmpty());
    RuleTable& t = editor.file().tables[0];
    setRow(t, 1, {"Y", "a", "1", "N", ""});
    // Row 2's blank key ends the list, so row 3 is counted as one row that will not be saved.
    setRow(t, 3, {"Y", "c", "1", "N", ""});
    EXPECT_EQ(joined(editor.saveWarnings(m_lang)),
              "Warning!!! Rows after the first row with an empty key cell are not saved: 1 "
              "(Items)");
}

// Row tools

class RowTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows 1 to 5 get keys k1 to k5, Value r and Hidden "h" + r, so moved rows can be told
        // apart in every column.
        for (int r = 1; r <= 5; ++r)
            setRow(table(), r,
                   {"Y", "k" + QString::number(r), QString::number(r), "N",
                    "h" + QString::number(r)});
    }
    RuleTable& table() { return m_file.tables[0]; }
    QStringList keys()
    {
        QStringList out;
        for (int r = 1; r <= 5; ++r)
            out.append(table().cell(2, r));
        return out;
    }

    RuleFile m_file{smallFormat()};
};

TEST_F(RowTools, DeleteMovesRowsUpAndEmptiesTheLastRowEnableIncluded)
{
    // Rows 3 to 5 move up one. Row 5 is emptied, its Enable included, while the number column
    // keeps 1 to 5.
    Delete_Row_Grid(2, table());
    EXPECT_EQ(keys(), QStringList({"k1", "k3", "k4", "k5", ""}));
    EXPECT_EQ(table().cell(5, 2), QStringLiteral("h3"));  // hidden column moves too
    EXPECT_EQ(rowOf(table(), 5), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(table().cell(0, 2), QStringLiteral("2"));  // numbers stay
}

TEST_F(RowTools, DeleteEnablesTheEmptiedLastRowOnlyWhereTheTableAsks)
{
    RuleFileFormat format = smallFormat();
    format.tables[0].enableEmptiedRow = true;
    format.tables[1].enableEmptiedRow = true;
    format.tables[1].enableAttribute.clear();
    RuleFile file(format);
    for (RuleTable& t : file.tables)
        for (int r = 1; r < t.rowCount(); ++r)
            t.setCell(2, r, QStringLiteral("k") + QString::number(r));
    RuleTable& enabled = file.tables[0];
    setRow(enabled, 2, {"N", "k2", "2", "N", "h2"});
    Delete_Row_Grid(1, enabled);
    // Row 1 takes all of row 2's cells, its Enable "N" included.
    EXPECT_EQ(rowOf(enabled, 1), QStringList({"N", "k2", "2", "N", "h2"}));
    // With enableEmptiedRow, the emptied row 5 gets Enable "Y" and nothing else.
    EXPECT_EQ(rowOf(enabled, 5), QStringList({"Y", "", "", "", ""}));
    // Without an Enable column the emptied row stays wholly empty.
    RuleTable& plain = file.tables[1];
    ASSERT_LT(plain.format().enableColumn, 0);
    Delete_Row_Grid(1, plain);
    for (int c = 1; c < plain.columnCount(); ++c)
        EXPECT_EQ(plain.cell(c, plain.rowCount() - 1), QString()) << c;
}

TEST_F(RowTools, DeleteOfTheLastRowOnlyEmptiesIt)
{
    // No row lies below row 5, so deleting it only empties it.
    Delete_Row_Grid(5, table());
    EXPECT_EQ(keys(), QStringList({"k1", "k2", "k3", "k4", ""}));
}

TEST_F(RowTools, InsertLosesTheLastRowAndEnablesTheNewOne)
{
    // Row 5's k5 is lost off the end, and rows 2 to 4 move down. The new row 2 gets Enable "Y"
    // since the third argument is true.
    Insert_Row_Grid(2, table(), true);
    EXPECT_EQ(keys(), QStringList({"k1", "", "k2", "k3", "k4"}));
    EXPECT_EQ(rowOf(table(), 2), QStringList({"Y", "", "", "", ""}));
    EXPECT_EQ(table().cell(5, 3), QStringLiteral("h2"));
    // With false, the inserted row is left wholly empty, Enable included.
    Insert_Row_Grid(5, table(), false);
    EXPECT_EQ(rowOf(table(), 5), QStringList({"", "", "", "", ""}));
}

// Read-only flags through the row tools, row 2 locked first: they move with their rows, and
// a table that locks its emptied row keeps the deleted-into last row locked until an insert
// above moves it out.
struct LockCase {
    std::string name;
    bool lockEmptiedRow;
    std::function<void(RuleTable&)> tools;
    QList<int> lockedRows;
};

// Case 4: deleting row 1 moves the lock to row 1 and locks the emptied row 5. Case 5: deleting row
// 3 keeps row 2 locked and locks row 5; the insert at 3 then pushes locked row 5 out and adds an
// unlocked row. Case 6: the inserted row 2 is editable while the lock moves to row 3.
const LockCase kLockCases[] = {
    {"DeleteAboveMovesTheFlagUp", false, [](RuleTable& t) { Delete_Row_Grid(1, t); }, {1}},
    {"DeleteOfTheLockedRowFreesItsPlace", false, [](RuleTable& t) { Delete_Row_Grid(2, t); }, {}},
    {"InsertAboveMovesTheFlagDown", false, [](RuleTable& t) { Insert_Row_Grid(1, t, true); }, {3}},
    {"DeleteLocksTheEmptiedLastRow", true, [](RuleTable& t) { Delete_Row_Grid(1, t); }, {1, 5}},
    {"InsertAboveUnlocksTheLastRowAgain",
     true,
     [](RuleTable& t) {
         Delete_Row_Grid(3, t);
         Insert_Row_Grid(3, t, true);
     },
     {2}},
    {"InsertOnTheLockedRowMakesItEditable",
     true,
     [](RuleTable& t) { Insert_Row_Grid(2, t, true); },
     {3}},
};

class RowLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(RowLocks, FlagsFollowTheirRows)
{
    RuleFileFormat format = smallFormat();
    format.tables[0].lockEmptiedRow = GetParam().lockEmptiedRow;
    RuleFile file(format);
    RuleTable& t = file.tables[0];
    t.setRowReadOnly(2, true);
    GetParam().tools(t);
    QList<int> locked;
    for (int r = 1; r < t.rowCount(); ++r) {
        for (int c = 2; c < t.columnCount(); ++c)
            EXPECT_EQ(t.readOnly(c, r), t.readOnly(1, r)) << "row " << r << " column " << c;
        if (t.readOnly(1, r))
            locked.append(r);
    }
    EXPECT_EQ(locked, GetParam().lockedRows);
    // The number column of row 1 is never read-only, even where row 1 has taken a lock.
    EXPECT_FALSE(t.readOnly(0, 1));
    // clear drops every lock along with the cells.
    t.clear();
    for (int r = 1; r < t.rowCount(); ++r)
        EXPECT_FALSE(t.readOnly(1, r)) << r;
}

INSTANTIATE_TEST_SUITE_P(Cases, RowLocks, ::testing::ValuesIn(kLockCases), test::CaseName());

TEST_F(RowTools, EditorAsksBeforeInsertPushesARuleOut)
{
    QStringList buffer;
    QTemporaryDir dir;
    RuleEditorModel editor(dir.filePath(QStringLiteral("none.xml")), buffer);
    editor.open(smallFormat());
    RuleTable& t = editor.file().tables[0];
    int asked = 0;
    // Counts the questions and always answers no; the question must be the insert-loses-row text.
    auto no = [&](int text) {
        EXPECT_EQ(text, kTextInsertLosesRow);
        ++asked;
        return false;
    };
    // Free last row (a check box alone is no content): no question.
    t.setCell(4, 5, QStringLiteral("Y"));
    // The first argument is the table index and the second the row. Row 5 holds only a check box,
    // so it counts as free and the insert runs without asking.
    EXPECT_TRUE(editor.insertRow(0, 1, no));
    EXPECT_EQ(asked, 0);
    // The first insert moved empty row 4 into row 5. Now row 5 has a key, so inserting would push
    // it out.
    t.setCell(2, 5, QStringLiteral("last"));
    // The answer no leaves the table as it was and returns false.
    EXPECT_FALSE(editor.insertRow(0, 1, no));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.cell(2, 5), QStringLiteral("last"));
    // The answer yes inserts, and row 5's key is lost off the end.
    EXPECT_TRUE(editor.insertRow(0, 1, [](int) { return true; }));
    EXPECT_EQ(t.cell(2, 5), QString());
}

struct PasteCase {
    const char* name;
    bool copied;
    int bufferSize;      // texts in the buffer
    QStringList target;  // row 2 before the paste
    bool answer;         // to question 1100
    int expectedError;
    bool expectedAsk;
    bool expectedPasted;
};

const QStringList kFreeRow = {"Y", "", "", "N", ""};
const QStringList kUsedRow = {"Y", "k", "", "N", ""};

// A missing copy is refused before the count check even runs. The buffer must hold five texts, one
// for each of columns 1 to 5. Blank texts and check boxes do not count as use, but a hidden
// column's text does.
const PasteCase kPasteCases[] = {
    {"NoCopyRefusedBeforeWrongCount", false, 3, kFreeRow, true, kTextPasteNoCopy, false, false},
    {"WrongCount", true, 4, kFreeRow, true, kTextPasteWrongRow, false, false},
    {"FreeRowWithoutQuestion", true, 5, kFreeRow, false, 0, false, true},
    {"BlanksOnlyRowIsFree", true, 5, {"Y", "  ", " ", "N", "\t"}, false, 0, false, true},
    {"CheckBoxesOnlyRowIsFree", true, 5, {"N", "", "", "Y", ""}, false, 0, false, true},
    {"UsedRowNo", true, 5, kUsedRow, false, 0, true, false},
    {"UsedRowYes", true, 5, kUsedRow, true, 0, true, true},
    {"HiddenColumnCountsAsUse", true, 5, {"Y", "", "", "N", "h"}, false, 0, true, false},
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, RefusesAsksOrWrites)
{
    const PasteCase& c = GetParam();
    RuleFile f(smallFormat());
    RuleTable& t = f.tables[0];
    setRow(t, 2, c.target);
    QStringList buffer;
    for (int i = 0; i < c.bufferSize; ++i)
        buffer.append("b" + QString::number(i));
    bool asked = false;
    // The callback is asked only when the target row is in use, and its answer decides whether the
    // paste goes ahead.
    const PasteResult r = Paste_Row_Grid(t, 2, c.copied, buffer, [&](int text) {
        EXPECT_EQ(text, kTextPasteOverwrite);
        asked = true;
        return c.answer;
    });
    EXPECT_EQ(r.errorText, c.expectedError);
    EXPECT_EQ(asked, c.expectedAsk);
    EXPECT_EQ(r.pasted, c.expectedPasted);
    // A paste writes b0 to b4 across columns 1 to 5; otherwise row 2 keeps its cells.
    EXPECT_EQ(rowOf(t, 2), c.expectedPasted ? buffer : c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, Paste, ::testing::ValuesIn(kPasteCases), test::CaseName());

TEST(RuleEditorModel, CopyFlagsBelongToOneGridAndResetAtEachOpening)
{
    QTemporaryDir dir;
    // One copy flag per grid, kept in the editor, says whether the buffer holds that grid's row.
    QStringList buffer;  // shared by every editor the caller opens
    RuleEditorModel editor(dir.filePath(QStringLiteral("none.xml")), buffer);
    editor.open(smallFormat());
    setRow(editor.file().tables[0], 1, {"Y", "a", "1", "N", "h"});
    editor.copyRow(0, 1);
    EXPECT_EQ(buffer, QStringList({"Y", "a", "1", "N", "h"}));
    EXPECT_TRUE(editor.copied(0));
    // The other grid may not paste the first grid's row.
    EXPECT_EQ(editor.pasteRow(1, 1, nullptr).errorText, kTextPasteNoCopy);
    // Row 3 is free, so the paste needs no question and the null callback is never called.
    EXPECT_TRUE(editor.pasteRow(0, 3, nullptr).pasted);
    EXPECT_EQ(editor.file().tables[0].cell(2, 3), QStringLiteral("a"));

    // A copy in the other grid takes the buffer: the first grid may no longer paste it.
    setRow(editor.file().tables[1], 1, {"Y", "b", "2", "N", "i"});
    editor.copyRow(1, 1);
    EXPECT_TRUE(editor.copied(1));
    EXPECT_FALSE(editor.copied(0));
    // The copy in table 1 cleared table 0's flag, so table 0 is refused and row 4 stays empty.
    EXPECT_EQ(editor.pasteRow(0, 4, nullptr).errorText, kTextPasteNoCopy);
    EXPECT_TRUE(editor.file().tables[0].cell(2, 4).isEmpty());

    // Opening again resets every copy flag but leaves the shared buffer's row in place.
    editor.open(smallFormat());
    EXPECT_FALSE(editor.copied(0));
    EXPECT_EQ(buffer.size(), 5);  // the buffer keeps its row
    EXPECT_EQ(editor.pasteRow(0, 1, nullptr).errorText, kTextPasteNoCopy);
}

TEST_F(RowTools, DeleteQuestionNamesTheGridRow)
{
    ProgramState lang;
    Fill_Default_Language(lang);
    QTemporaryDir dir;
    QStringList buffer;
    RuleFileFormat format = smallFormat();
    // The question uses language text 1249, which the defaults fill with a text taking the row
    // number at its end.
    format.deleteRowText = 1249;
    RuleEditorModel editor(dir.filePath(QStringLiteral("none.xml")), buffer);
    editor.open(format);
    EXPECT_EQ(editor.deleteQuestion(4, lang),
              QStringLiteral("Are you sure to delete the Row number 4"));
    // A question that says where the number goes takes it there, once.
    lang.Language_Table[1249] = QStringLiteral("Delete row %d (of %d)?");
    // Only the first "%d" takes the row number; the second stays as written.
    EXPECT_EQ(editor.deleteQuestion(12, lang), QStringLiteral("Delete row 12 (of %d)?"));
}

struct EnterCase {
    const char* name;
    GridCell from;
    std::optional<GridCell> to;
};

// A grid of 4 shown columns (fixed one included) and 6 rows (header included).
const EnterCase kEnterCases[] = {
    {"NextColumn", {1, 2}, GridCell{2, 2}},
    {"LastColumnToNextRow", {3, 2}, GridCell{1, 3}},
    {"LastCellToFirstCell", {3, 5}, GridCell{1, 1}},
    {"FixedColumnStays", {0, 2}, std::nullopt},
    {"HeaderRowStays", {2, 0}, std::nullopt},
};

class Enter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(Enter, MovesToTheNextCell)
{
    EXPECT_EQ(nextCellOnEnter(GetParam().from, 4, 6), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Cells, Enter, ::testing::ValuesIn(kEnterCases), test::CaseName());

}  // namespace
}  // namespace zfw
