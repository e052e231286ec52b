// The MIB writer: golden modules from agent files, the names a module cannot hold, the lists
// as the agent file gives them, and the module read by the SMI tools (lint and translation to
// numeric object identifiers) when they are installed.

#include "editors/iot/core/USNMPMib.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QString dataPath(const QString& name) { return QStringLiteral(ZFW_TEST_DATA_DIR "/snmp/") + name; }

MakerTexts maker()
{
    MakerTexts m;
    m.company = QStringLiteral("Maker");
    m.street = QStringLiteral("Via Uno 1");
    m.town = QStringLiteral("00100 Town");
    m.country = QStringLiteral("Country");
    m.email = QStringLiteral("support@example.invalid");
    m.web = QStringLiteral("www.example.invalid");
    return m;
}

// Parses the XML in memory under the name t.xml and loads the trap lists from it. A failed load is
// recorded as a non-fatal failure that carries the loader's error text, and the lists are still
// returned, so the caller's own expectations run and show what was read.
SnmpTrapLists listsOf(const QByteArray& xml)
{
    const SnmpTrapLoad load = Load_SNMP_Trap_Lists(parseProjectXml(xml, QStringLiteral("t.xml")));
    EXPECT_TRUE(load.ok()) << load.error.toStdString();
    return load.lists;
}

// What a tool printed: standard output, and standard error apart (a tool may add notes of its
// own there, such as the directories it creates on its first run on a machine).
struct ToolOutput {
    QString out;
    QString err;
};

// Runs a tool with the extra environment; nullopt when it is not installed.
std::optional<ToolOutput> runTool(const QString& tool, const QStringList& args,
                                  const QProcessEnvironment& extra = {})
{
    // findExecutable searches PATH. An empty result means the tool is not installed, and the
    // callers decide whether that counts as a failure.
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return std::nullopt;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // SMIPATH sends the SMI tools to the test data folder, so the modules that the written module
    // imports are found there. It is set before the extras are merged in, so an extra SMIPATH
    // would override it.
    env.insert(QStringLiteral("SMIPATH"), QStringLiteral(ZFW_TEST_DATA_DIR "/snmp"));
    env.insert(extra);
    p.setProcessEnvironment(env);
    p.start(exe, args);
    // A hung tool is bounded at 30000 ms. It then returns a result with a note on standard error
    // rather than nullopt, so a tool that does not finish shows up as a mismatch and is not taken
    // for a missing tool.
    if (!p.waitForFinished(30000))
        return ToolOutput{QString(), QStringLiteral("did not finish")};
    return ToolOutput{QString::fromLocal8Bit(p.readAllStandardOutput()),
                      QString::fromLocal8Bit(p.readAllStandardError())};
}

// Golden modules

struct GoldenCase {
    std::string name;
    // With a null input the test points the loader at absent.xml inside a fresh temporary
    // directory, a file that never exists.
    const char* input;     // agent file under tests/data/snmp; null: no file
    const char* expected;  // module under tests/data/snmp
};

class SnmpMibGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SnmpMibGolden, ModuleMatchesByteForByte)
{
    const GoldenCase& c = GetParam();
    QTemporaryDir dir;
    const QString input = c.input ? dataPath(QLatin1String(c.input))
                                  : dir.filePath(QStringLiteral("absent.xml"));
    // The load must succeed, the name check must find no problem and the write must succeed before
    // the bytes are compared. Each step is an ASSERT, so a failure stops the case before the
    // comparison.
    const SnmpTrapLoad load = Load_SNMP_Trap_Lists(input);
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    ASSERT_FALSE(checkSnmpMibNames(load.lists));
    const QString out = dir.filePath(QStringLiteral("GATEWAY.mib"));
    ASSERT_TRUE(Write_MIB_File(out, load.lists, maker()).ok);
    // Both sides are compared as std::string, so a mismatch prints the two texts in full, line
    // endings included.
    EXPECT_EQ(test::readFile(out).toStdString(),
              test::readFile(dataPath(QLatin1String(c.expected))).toStdString());
}

// Two cases share fixed_lines.mib. A file with no enabled row and no file at all must give the
// same bytes.
const GoldenCase kGolden[] = {
    {"Mix", "agent_mix.xml", "agent_mix.mib"},
    {"NoEnabledRow", "agent_none_enabled.xml", "fixed_lines.mib"},
    {"NoAgentFile", nullptr, "fixed_lines.mib"},
};
INSTANTIATE_TEST_SUITE_P(Files, SnmpMibGolden, ::testing::ValuesIn(kGolden), test::CaseName());

// The lists of the agent file

TEST(SnmpMibLists, EnabledRowsInFileOrderWithTheirRows)
{
    // Names, Is_Int and rows are parallel lists: index i of each describes the same enabled row.
    // The empty description stays as an empty entry at its place and is not dropped. The rows 1, 3
    // and 4 are the file's row numbers, so the skipped row 2 takes no entry.
    const SnmpTrapLists l = Load_SNMP_Trap_Lists(dataPath(QStringLiteral("agent_mix.xml"))).lists;
    EXPECT_EQ(l.SNMP_Trap_Read_Names,
              (QStringList{QStringLiteral("temperature"), QString(), QStringLiteral("alarmBit")}));
    EXPECT_EQ(l.SNMP_Trap_Read_Is_Int, (QList<bool>{true, false, true}));
    EXPECT_EQ(l.readRows, (QList<int>{1, 3, 4}));
    EXPECT_EQ(l.SNMP_Trap_Write_Names, (QStringList{QStringLiteral("setpoint"), QString()}));
    EXPECT_EQ(l.SNMP_Trap_Write_Is_Int, (QList<bool>{true, false}));
    EXPECT_EQ(l.writeRows, (QList<int>{1, 3}));
    // Position 2, whose description is empty, gets the name built from a stem and the position, in
    // both the read table and the write table.
    EXPECT_EQ(snmpReadObjectName(l, 2), QStringLiteral("bufferinval2"));
    EXPECT_EQ(snmpWriteObjectName(l, 2), QStringLiteral("bufferoutval2"));
}

// The agent editor upper-cases the letters a to z only: a Type or Enable that another
// script's case rules would turn into "INT" or "Y" is no Int object and no enabled row here
// either.
TEST(SnmpMibLists, OnlyAsciiLettersAreUpperCased)
{
    // Row 1's lower-case y becomes Y, so the row is enabled, but its Type is not Int, so Is_Int is
    // false. Row 2's Enable is no ASCII y, so that row is left out and only "a" is listed.
    const SnmpTrapLists l = listsOf(
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"y\" Type=\"\xc4\xb1nt\" Description=\"a\"/>"
        "<row Enable=\"\xef\xbd\x99\" Description=\"b\"/>"
        "</SNMP_Trap_Read></SNMP_Trap>");
    EXPECT_EQ(l.SNMP_Trap_Read_Names, QStringList{QStringLiteral("a")});
    EXPECT_EQ(l.SNMP_Trap_Read_Is_Int, QList<bool>{false});
}

// More enabled rows than the old fixed tables held: every one is numbered and written.
TEST(SnmpMibLists, TablesGrowPastTwoHundredFiftySix)
{
    // Odd i gives Int and even i gives String, so row 300 is a String row. That makes Is_Int[299]
    // false and its object's syntax OCTET STRING.
    QByteArray xml = "<SNMP_Trap><SNMP_Trap_Read>";
    for (int i = 1; i <= 300; ++i)
        xml += "<row Enable=\"Y\" Type=\"" + QByteArray(i % 2 ? "Int" : "String")
               + "\" Description=\"v" + QByteArray::number(i) + "\"/>";
    xml += "</SNMP_Trap_Read></SNMP_Trap>";
    const SnmpTrapLists l = listsOf(xml);
    ASSERT_EQ(l.SNMP_Trap_Read_Names.size(), 300);
    EXPECT_FALSE(l.SNMP_Trap_Read_Is_Int[299]);
    const QStringList lines = buildSnmpMibLines(l, maker());
    // An object's number is its position in the list: v300 is { bufferinval 300 }, and the
    // notifications count past 256 the same way (trapval257 carries v257).
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "v300 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
        "\"v300\" ::= { bufferinval 300 }")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "trapval257 NOTIFICATION-TYPE OBJECTS { v257 } STATUS current DESCRIPTION \"v257\" ::= "
        "{ trapsval 257 }")));
}

struct BadFileCase {
    std::string name;
    QByteArray xml;
    // true: the load fails with an error. false: the load succeeds with empty lists.
    bool error;  // else: loaded, with no objects
};

class SnmpMibBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SnmpMibBadFile, ErrorNamesTheFileOrTablesAreEmpty)
{
    const BadFileCase& c = GetParam();
    const SnmpTrapLoad load = Load_SNMP_Trap_Lists(
        parseProjectXml(c.xml, QStringLiteral("SNMP_Trap.xml")));
    EXPECT_EQ(!load.ok(), c.error);
    if (c.error) {
        // The error text must name the file given to parseProjectXml, so the user can tell which
        // file could not be read.
        EXPECT_TRUE(load.error.contains(QStringLiteral("SNMP_Trap.xml")))
            << load.error.toStdString();
    }
    // Both outcomes leave both tables empty: a failed load returns no partial lists.
    EXPECT_TRUE(load.lists.SNMP_Trap_Read_Names.isEmpty());
    EXPECT_TRUE(load.lists.SNMP_Trap_Write_Names.isEmpty());
}

// A malformed document and one without any element are errors. A root without tables, a different
// root and rows whose Enable is missing or empty all load, with no objects.
const BadFileCase kBadFiles[] = {
    {"NotWellFormed", "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\"", true},
    {"NoElement", "<!-- nothing -->", true},
    {"NoTables", "<SNMP_Trap/>", false},
    {"OtherRoot", "<Other><Read><row Enable=\"Y\" Description=\"a\"/></Read></Other>", false},
    {"RowsWithoutEnable",
     "<SNMP_Trap><SNMP_Trap_Read><row Description=\"a\"/></SNMP_Trap_Read>"
     "<SNMP_Trap_Write><row Enable=\"\"/></SNMP_Trap_Write></SNMP_Trap>",
     false},
};
INSTANTIATE_TEST_SUITE_P(Files, SnmpMibBadFile, ::testing::ValuesIn(kBadFiles), test::CaseName());

// Names the module cannot hold

struct NameCase {
    std::string name;
    // Entry i becomes read row (i + 1) * 2, so the expected row differs from the list position, as
    // the loop below sets up.
    QStringList read;   // Descriptions of enabled read rows 1, 2, ...
    QStringList write;  // and of enabled write rows
    bool fails;
    // inWrite, row and fault are compared only when fails is true.
    bool inWrite;
    int row;
    SnmpMibNameFault fault;
};

class SnmpMibNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SnmpMibNames, FirstBrokenNameWithItsRow)
{
    const NameCase& c = GetParam();
    SnmpTrapLists l;
    for (int i = 0; i < c.read.size(); ++i) {
        l.SNMP_Trap_Read_Names << c.read[i];
        l.SNMP_Trap_Read_Is_Int << false;
        // The read rows run 2, 4, 6 and the write rows 1, 2, 3. For example, the third read name
        // is reported as row 6.
        l.readRows << (i + 1) * 2;  // every other row of the file is disabled
    }
    for (int i = 0; i < c.write.size(); ++i) {
        l.SNMP_Trap_Write_Names << c.write[i];
        l.SNMP_Trap_Write_Is_Int << true;
        l.writeRows << i + 1;
    }
    // Only the first problem found is returned, and nullopt means every name can be written.
    const std::optional<SnmpMibNameProblem> p = checkSnmpMibNames(l);
    ASSERT_EQ(p.has_value(), c.fails);
    if (!p)
        return;
    EXPECT_EQ(p->write, c.inWrite);
    EXPECT_EQ(p->row, c.row);
    EXPECT_EQ(p->fault, c.fault);
}

using F = SnmpMibNameFault;
// Names are checked case-sensitively (tempA and tempa both pass), and empty names never clash: two
// unnamed rows pass here. The limit is 64 characters; 65 gives TooLong. Reads are checked before
// writes, and a duplicate is reported at its later occurrence: "level" at write row 1, and the
// second "a" at read row 6. A stem alone such as "trapval" passes, while "trapval1" is reserved.
const NameCase kNames[] = {
    {"SoundNamesAndUnnamed", {"temp1", "", "aB9"}, {"set", ""}, false, false, 0, F::Characters},
    {"CaseDiffersAfterFirst", {"tempA"}, {"tempa"}, false, false, 0, F::Characters},
    {"UpperCaseFirst", {"ok", "Temp"}, {}, true, false, 4, F::Characters},
    {"DigitFirst", {"9lives"}, {}, true, false, 2, F::Characters},
    {"Hyphen", {}, {"set-point"}, true, true, 1, F::Characters},
    {"OtherScript", {"t\u00e9mp"}, {}, true, false, 2, F::Characters},
    {"Blank", {"temp "}, {}, true, false, 2, F::Characters},
    {"SixtyFiveCharacters", {QString(65, u'a')}, {}, true, false, 2, F::TooLong},
    {"SixtyFourCharacters", {QString(64, u'a')}, {}, false, false, 0, F::Characters},
    {"FixedName", {"data"}, {}, true, false, 2, F::Reserved},
    {"ImportedName", {}, {"enterprises"}, true, true, 1, F::Reserved},
    {"GeneratedInName", {"bufferinval2"}, {}, true, false, 2, F::Reserved},
    {"NotificationName", {}, {"trapval1"}, true, true, 1, F::Reserved},
    {"StemAloneIsFixed", {"trapval"}, {}, false, false, 0, F::Characters},
    {"DuplicateAcrossTables", {"level"}, {"level"}, true, true, 1, F::Duplicate},
    {"DuplicateInRead", {"a", "b", "a"}, {}, true, false, 6, F::Duplicate},
};
INSTANTIATE_TEST_SUITE_P(Table, SnmpMibNames, ::testing::ValuesIn(kNames), test::CaseName());

// The SMI tools

class SnmpMibTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Every tool test starts from the lists of agent_mix.xml.
        m_lists = Load_SNMP_Trap_Lists(dataPath(QStringLiteral("agent_mix.xml"))).lists;
    }
    QString write(const QStringList& lines)
    {
        // Each call overwrites the same GATEWAY.mib in the temporary directory and returns its
        // path.
        const QString path = m_dir.filePath(QStringLiteral("GATEWAY.mib"));
        EXPECT_TRUE(test::writeFile(path, snmpMibBytes(lines)));
        return path;
    }
    std::optional<QString> lint(const QString& path)
    {
        // smilint exits 0 whatever it finds: only its output, on either channel, tells.
        const std::optional<ToolOutput> r = runTool(QStringLiteral("smilint"),
                                                    {QStringLiteral("-l"), QStringLiteral("3"),
                                                     QStringLiteral("-s"), path});
        if (!r)
            return std::nullopt;
        // The tool's two channels are joined, so an empty string means the lint reported nothing
        // on either.
        return r->out + r->err;
    }

    QTemporaryDir m_dir;
    SnmpTrapLists m_lists;
};

TEST_F(SnmpMibTools, LintFindsNothing)
{
    // The check runs twice: once on the module with agent_mix's objects, and once on the module
    // made from empty lists, which holds only the fixed lines.
    for (const SnmpTrapLists& lists : {m_lists, SnmpTrapLists{}}) {
        const std::optional<QString> out = lint(write(buildSnmpMibLines(lists, maker())));
        if (!out)
            FAIL() << "smilint is not installed (scripts/setup-deps.sh installs it)";
        EXPECT_EQ(out->toStdString(), "");
    }
}

// The module as it was written before: enterprises from the SMIv1 module and notifications
// with SYNTAX and MAX-ACCESS. The lint must see it fail, or the test above proves nothing.
TEST_F(SnmpMibTools, LintRefusesTheOldModule)
{
    QStringList lines = buildSnmpMibLines(m_lists, maker());
    lines[2] = QStringLiteral("       MODULE-IDENTITY,OBJECT-TYPE");
    lines[5] = QStringLiteral("         FROM SNMPv2-TC");
    lines.insert(6, QStringLiteral("         enterprises"));
    lines.insert(7, QStringLiteral("         FROM RFC1155-SMI;"));
    for (QString& line : lines) {
        if (!line.startsWith(QLatin1String("trapval")))
            continue;
        // The text from OBJECTS up to STATUS is replaced with a SYNTAX and MAX-ACCESS clause.
        // INTEGER is used when the line names temperature or alarmBit, the Int read rows of
        // agent_mix. For example, trapval1 becomes the line asserted below.
        const qsizetype objects = line.indexOf(QLatin1String("OBJECTS"));
        const qsizetype status = line.indexOf(QLatin1String("STATUS"));
        const bool isInt = line.contains(QLatin1String("temperature"))
                           || line.contains(QLatin1String("alarmBit"));
        line.replace(objects, status - objects,
                     isInt ? QStringLiteral("SYNTAX INTEGER MAX-ACCESS read-only ")
                           : QStringLiteral("SYNTAX OCTET STRING MAX-ACCESS read-only "));
    }
    // This proves the rewrite reached the notification lines, so the lint really sees the old
    // form.
    ASSERT_TRUE(lines.contains(QStringLiteral(
        "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
        "DESCRIPTION \"temperature\" ::= { trapsval 1 }")));
    const std::optional<QString> out = lint(write(lines));
    if (!out)
        FAIL() << "smilint is not installed (scripts/setup-deps.sh installs it)";
    EXPECT_TRUE(out->contains(QLatin1String("syntax error"))) << out->toStdString();
}

TEST_F(SnmpMibTools, TranslateGivesTheObjectIdentifiers)
{
    const QString path = write(buildSnmpMibLines(m_lists, maker()));
    // A persistent folder that does not exist yet: the tool creates it and says so on
    // standard error, as on its first run on a fresh machine.
    QProcessEnvironment env;
    env.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), m_dir.filePath(QStringLiteral("persist")));
    // -M adds the data folder to the module search path, -m loads the written module and -On
    // prints numeric identifiers, one line per name in the order asked. Standard error appears
    // only in the failure message, so the tool's notes about creating the persistent folder cannot
    // fail the test.
    const std::optional<ToolOutput> r =
        runTool(QStringLiteral("snmptranslate"),
                {QStringLiteral("-M"), QStringLiteral(ZFW_TEST_DATA_DIR "/snmp"),
                 QStringLiteral("-m"), path, QStringLiteral("-On"),
                 QStringLiteral("GATEWAY::bufferinval2"), QStringLiteral("GATEWAY::setpoint"),
                 QStringLiteral("GATEWAY::trapval3"), QStringLiteral("GATEWAY::identity")},
                env);
    if (!r)
        FAIL() << "snmptranslate is not installed (scripts/setup-deps.sh installs it)";
    // SkipEmptyParts drops the empty piece after the final newline.
    EXPECT_EQ(r->out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral(".1.3.6.1.4.1.57203.1.1.1.4.9.2"),
                           QStringLiteral(".1.3.6.1.4.1.57203.1.1.1.5.9.1"),
                           QStringLiteral(".1.3.6.1.4.1.57203.1.1.2.1.3"),
                           QStringLiteral(".1.3.6.1.4.1.57203.2")}))
        << r->out.toStdString() << r->err.toStdString();
}

TEST(SnmpMibText, MakerQuotesAndOtherScriptsCannotBreakTheModule)
{
    MakerTexts m = maker();
    m.web = QStringLiteral("the \"best\" maker");
    m.town = QStringLiteral("K\u00f6ln");
    // The module is built from empty lists with the changed maker texts. Double quotes in a text
    // become single quotes, so they cannot end the quoted ORGANIZATION string. A non-ASCII letter
    // comes out as '?'. Each line ends in CR LF, and the last line is END.
    const QByteArray bytes = snmpMibBytes(buildSnmpMibLines({}, m));
    EXPECT_TRUE(bytes.contains("    ORGANIZATION \"the 'best' maker\"\r\n"));
    EXPECT_TRUE(bytes.contains("    K?ln\r\n"));
    EXPECT_TRUE(bytes.endsWith("END\r\n"));
}

TEST(SnmpMibText, FileNameGetsTheExtension)
{
    // .mib is added only when the name lacks it. An upper-case .MIB is kept as it is, and another
    // extension stays, with .mib added after it.
    EXPECT_EQ(snmpMibFileName(QStringLiteral("/p/GW")), QStringLiteral("/p/GW.mib"));
    EXPECT_EQ(snmpMibFileName(QStringLiteral("/p/GW.MIB")), QStringLiteral("/p/GW.MIB"));
    EXPECT_EQ(snmpMibFileName(QStringLiteral("/p/GW.txt")), QStringLiteral("/p/GW.txt.mib"));
}

}  // namespace
}  // namespace zfw
