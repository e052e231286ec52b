/*
 * Tests the language table end to end. Fill_Default_Language lays down 6400 default texts from
 * languageDefaultBlocks, and Apply_Language_Text decodes a language file's bytes and applies each
 * STR line as an override. Load_Language fills the defaults, then applies
 * Dir_Language/<Language_Name>.lng, else English.lng, rewriting Language_Name to English on that
 * fallback. Line rules, encodings and name checks run as parameterised cases named by their name
 * fields. Fixtures built on TempStateTest write real .lng files, folders and a pipe into a temp
 * folder, showing that only a regular file whose name stays inside the language folder is read.
 */
#include "common/ULanguage.h"

#include "common/LanguageDefaults.h"
#include "common/UComon.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string_view>

namespace zfw {
namespace {

// Most cases start from the filled defaults, so an entry that a line does not touch can be checked
// against its default text.
ProgramState filled()
{
    ProgramState s;
    Fill_Default_Language(s);
    return s;
}

TEST(FillDefaultLanguage, HasEveryEntryWithItsDefault)
{
    ProgramState s = filled();
    // ASSERT stops the test at a wrong size, before the lang calls below run against a list of
    // another length. Language_Table_Size follows the list's size after filling.
    ASSERT_EQ(s.Language_Table.size(), 6400);
    EXPECT_EQ(s.Language_Table_Size, 6400);
    EXPECT_EQ(s.lang(0), QStringLiteral("Begin"));
    EXPECT_EQ(s.lang(18), QStringLiteral("Error! Project not Valid"));
    EXPECT_EQ(s.lang(9), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(s.lang(33), QStringLiteral("Scan && Decode"));
    EXPECT_EQ(s.lang(85), QStringLiteral("Create the SNMP MIB for Actual Configuration"));
    EXPECT_EQ(s.lang(86), QStringLiteral(" "));
    // 2592 is the one entry expected to be empty, unlike the single-blank texts at 86 and 6399.
    EXPECT_EQ(s.lang(2592), QString());
    EXPECT_EQ(s.lang(6399), QStringLiteral(" "));
    EXPECT_EQ(s.lang(1105), QStringLiteral("File already exists. Do you want to overwrite?"));
}

TEST(FillDefaultLanguage, EveryBlockNumberIsInsideTheTableAndGivenOnce)
{
    QSet<int> seen;
    // Each block is a span of LangText. Numbers must stay in 0 to 6399, skip 2592 and appear only
    // once, so no block overwrites another block's entry.
    for (std::span<const LangText> block : languageDefaultBlocks()) {
        for (const LangText& t : block) {
            EXPECT_GE(t.number, 0);
            EXPECT_LT(t.number, 6400);
            EXPECT_NE(t.number, 2592) << "2592 stays empty";
            EXPECT_FALSE(seen.contains(t.number)) << "number given twice: " << t.number;
            seen.insert(t.number);
        }
    }
}

TEST(FillDefaultLanguage, RefillReplacesOverriddenEntries)
{
    ProgramState s = filled();
    s.Language_Table[0] = QStringLiteral("Anfang");
    s.Language_Table.append(QStringLiteral("extra"));
    // Both the override and the appended extra entry must go: refilling rebuilds the whole list at
    // 6400 entries, not just its gaps.
    Fill_Default_Language(s);
    EXPECT_EQ(s.Language_Table.size(), 6400);
    EXPECT_EQ(s.lang(0), QStringLiteral("Begin"));
}

struct LineCase {
    const char* name;
    const char* line;
    int number;
    const char* expected;  // text of entry number after applying the line
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Without a blank before '=', the last digit is lost: "STR12=Open" writes entry 1 while 12 keeps
// its default. The prefix must be upper case with only blanks before it, and numbers outside 0 to
// 6399 are dropped. A text that is empty after trimming or after the cut at "/#/" keeps the
// default. Text between pilcrows keeps its blanks, and only the first '=' splits. "$10" is read as
// hex, giving entry 16.
const LineCase kLines[] = {
    {"plain", "STR12 =Open", 12, "Open"},
    {"blanksAroundNumber", "STR 12  = Open ", 12, "Open"},
    {"noSeparatorLosesLastDigit", "STR12=Open", 1, "Open"},
    {"noSeparatorLeavesNumberAlone", "STR12=Open", 12, "Information"},
    {"leadingBlanksBeforePrefix", "   STR13 =Optionen", 13, "Optionen"},
    {"lowerCasePrefixIgnored", "str13 =x", 13, "Options"},
    {"textBeforePrefixIgnored", "x STR13 =x", 13, "Options"},
    {"lastEntryApplied", "STR6399 =last", 6399, "last"},
    {"pastTableIgnored", "STR6400 =x", 6399, " "},
    {"negativeIgnored", "STR-1 =x", 0, "Begin"},
    {"emptyTextKeepsDefault", "STR14 =   ", 14, "Close Configurator"},
    {"onlyCommentKeepsDefault", "STR14 = /#/ note", 14, "Close Configurator"},
    {"commentCut", "STR14 = Chiudi /#/ note", 14, "Chiudi"},
    {"noEqualsIgnored", "STR14 Chiudi", 14, "Close Configurator"},
    {"noNumberIgnored", "STR =x", 0, "Begin"},
    {"pilcrowKeepsBlanks", "STR15 =\xc2\xb6  a b  \xc2\xb6 rest", 15, "  a b  "},
    {"lonePilcrowGivesEmpty", "STR15 =\xc2\xb6", 15, ""},
    {"equalsInText", "STR16 =a=b", 16, "a=b"},
    {"hexNumber", "STR$10 =hex", 16, "hex"},
};

class LanguageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, IsAppliedByTheFileRules)
{
    const LineCase& c = GetParam();
    ProgramState s = filled();
    Apply_Language_Text(s, QByteArray(c.line));
    EXPECT_EQ(s.lang(c.number), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFile, LaterLineWinsAndAllLineEndsSplit)
{
    ProgramState s = filled();
    // CRLF, lone LF and lone CR all end a line. "bad line" is skipped without stopping the rest,
    // and the second STR1 overwrites the first.
    Apply_Language_Text(s, QByteArray("STR1 =a\r\nSTR2 =b\nSTR3 =c\rSTR1 =z\r\nbad line\nSTR4 =d"));
    EXPECT_EQ(s.lang(1), QStringLiteral("z"));
    EXPECT_EQ(s.lang(2), QStringLiteral("b"));
    EXPECT_EQ(s.lang(3), QStringLiteral("c"));
    EXPECT_EQ(s.lang(4), QStringLiteral("d"));
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class LanguageEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Every case writes only STR0, so entry 0 shows how the bytes were decoded.
TEST_P(LanguageEncoding, IsDetected)
{
    ProgramState s = filled();
    Apply_Language_Text(s, GetParam().bytes);
    EXPECT_EQ(s.lang(0), GetParam().expected);
}

// Writes the FF FE byte-order mark, then each UTF-16 code unit low byte first: 'S' (0x0053)
// becomes 53 00.
QByteArray utf16le(const QString& text)
{
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Same with the FE FF mark and the high byte first: 'S' becomes 00 53.
QByteArray utf16be(const QString& text)
{
    QByteArray b("\xFE\xFF", 2);
    for (QChar c : text) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
    return b;
}

// The two UTF-8 cases differ only in the leading mark. Bytes that are not valid UTF-8 are read as
// code page 1252, as the case name says. The UTF-16 "\r\n" must end the line rather than end up in
// the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageEncoding,
    ::testing::Values(
        EncodingCase{"utf8Bom", QByteArray("\xEF\xBB\xBFSTR0 =Inizio \xC3\xA8"),
                     QStringLiteral("Inizio \u00E8")},
        EncodingCase{"utf8NoBom", QByteArray("STR0 =Gr\xC3\xBC\xC3\x9F"),
                     QStringLiteral("Gr\u00FC\u00DF")},
        EncodingCase{"cp1252NoBom", QByteArray("STR0 =Gr\xFC\xDF \x80"),
                     QStringLiteral("Gr\u00FC\u00DF \u20AC")},
        EncodingCase{"utf16le", utf16le(QStringLiteral("STR0 =\u0411\u0435\u0433\r\n")),
                     QStringLiteral("\u0411\u0435\u0433")},
        EncodingCase{"utf16be", utf16be(QStringLiteral("STR0 =\u00C9")), QStringLiteral("\u00C9")}),
    [](const auto& info) { return std::string(info.param.name); });

class LoadLanguage : public test::TempStateTest {
protected:
    // An ASSERT failing inside this void helper returns only from the helper; the calling test
    // goes on.
    void writeLng(const QString& name, const QByteArray& content)
    {
        ASSERT_TRUE(test::writeFile(path(name + QStringLiteral(".lng")), content));
    }
};

TEST_F(LoadLanguage, AppliesTheChosenFile)
{
    ProgramState s;
    s.Dir_Language = root();
    s.Language_Name = QStringLiteral("Italiano");
    writeLng(QStringLiteral("Italiano"), "STR0 =Inizio\n");
    writeLng(QStringLiteral("English"), "STR0 =Start\n");
    Load_Language(s);
    EXPECT_EQ(s.Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(s.lang(0), QStringLiteral("Inizio"));
    // Entry 1 keeps its default, so the file is applied over the defaults and not onto an empty
    // list.
    EXPECT_EQ(s.lang(1), QStringLiteral("Step 1"));
}

TEST_F(LoadLanguage, MissingFileFallsBackToEnglishFile)
{
    ProgramState s;
    s.Dir_Language = root();
    s.Language_Name = QStringLiteral("Removed");
    writeLng(QStringLiteral("English"), "STR0 =Start\n");
    Load_Language(s);
    // With Removed.lng absent, Language_Name is rewritten to English and English.lng is applied.
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(s.lang(0), QStringLiteral("Start"));
}

TEST_F(LoadLanguage, EmptyNameLooksForItsFileLikeAnyOther)
{
    // An empty language element in the settings names the file ".lng".
    ProgramState s;
    s.Dir_Language = root();
    writeLng(QString(), "STR0 =Unnamed\n");
    writeLng(QStringLiteral("English"), "STR0 =Start\n");
    Load_Language(s);
    EXPECT_EQ(s.Language_Name, QString());
    EXPECT_EQ(s.lang(0), QStringLiteral("Unnamed"));

    ASSERT_TRUE(QFile::remove(path(QStringLiteral(".lng"))));
    // The second load reuses a state that already holds "Unnamed" at entry 0, so "Start" proves
    // that the fallback replaces it.
    Load_Language(s);
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(s.lang(0), QStringLiteral("Start"));
}

TEST_F(LoadLanguage, NoFilesGiveDefaults)
{
    ProgramState s;
    s.Dir_Language = root();
    s.Language_Name = QStringLiteral("Removed");
    Load_Language(s);
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(s.lang(0), QStringLiteral("Begin"));
    // Load_Language_File returns false for a path with no file.
    EXPECT_FALSE(Load_Language_File(s, path(QStringLiteral("nothing.lng"))));
}

// The bound is the table size the defaults set, not the length of the list.
TEST(LanguageFile, NumbersFromTheTableSizeOnAreIgnored)
{
    ProgramState s = filled();
    // The list still holds 6400 entries; only the size field shrinks to 100.
    s.Language_Table_Size = 100;
    Apply_Language_Text(s, "STR100 =past\nSTR99 =last\n");
    EXPECT_EQ(s.lang(100), QStringLiteral("Create New Configuration"));
    EXPECT_EQ(s.lang(99), QStringLiteral("last"));
}

// A table size larger than the list (the list cleared, or never filled) skips the lines
// beyond the list instead of writing past its end.
TEST(LanguageFile, NumbersPastTheListAreIgnored)
{
    ProgramState s;
    s.Language_Table_Size = 6400;
    // Language_Table is empty here, so STR5 has no entry to write, and the list is not grown.
    Apply_Language_Text(s, "STR5 =x\n");
    EXPECT_TRUE(s.Language_Table.isEmpty());

    s.Language_Table = {QStringLiteral("a"), QStringLiteral("b")};
    Apply_Language_Text(s, "STR1 =second\nSTR2 =third\nSTR6399 =last\n");
    // With two entries only STR1 lands. STR2 and STR6399 are skipped even though they are below
    // the table size.
    EXPECT_EQ(s.Language_Table, QStringList({QStringLiteral("a"), QStringLiteral("second")}));
}

// A language file that exists but cannot be read (here a folder of that name): the
// program still starts, in English.
TEST_F(LoadLanguage, UnreadableFileLeavesTheDefaults)
{
    ProgramState s;
    s.Dir_Language = root();
    s.Language_Name = QStringLiteral("Italiano");
    // mkpath makes a folder called Italiano.lng, so the name exists but is not a file.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("Italiano.lng")));
    Load_Language(s);
    // No English.lng exists in this folder, so the full default table stays.
    ASSERT_EQ(s.Language_Table.size(), 6400);
    EXPECT_EQ(s.lang(0), QStringLiteral("Begin"));
    EXPECT_FALSE(Load_Language_File(s, path(QStringLiteral("Italiano.lng"))));
}

// A language that names a pipe (or a folder) is not a language file: it falls back to English
// as a missing one does, and is never opened, since reading a pipe waits for a writer.
TEST_F(LoadLanguage, OnlyARegularFileIsRead)
{
    writeLng(QStringLiteral("English"), "STR0 =Start\n");
    const QString pipe = path(QStringLiteral("Piped.lng"));
    // mkfifo creates a named pipe with owner-only read and write. It must succeed, or the loop
    // would test a missing file instead of a pipe.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("Folder.lng")));
    for (const QString& name : {QStringLiteral("Piped"), QStringLiteral("Folder")}) {
        SCOPED_TRACE(name.toStdString());
        ProgramState s;
        s.Dir_Language = root();
        s.Language_Name = name;
        Load_Language(s);
        EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
        EXPECT_EQ(s.lang(0), QStringLiteral("Start"));
        EXPECT_FALSE(Load_Language_File(s, path(name + QStringLiteral(".lng"))));
    }
}

// The language name comes from the settings file, which anyone may edit. Only a name that is
// one file name inside the language folder is loaded; anything else falls back to English as
// a missing language does, even where a file of that path exists.
struct NameCase {
    const char* name;
    std::string_view language;  // may hold a zero character
    bool absolute;              // the test folder's path is put in front
    const char* expectedText;   // text 0 after loading
    const char* expectedName;   // Language_Name after loading
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

using namespace std::string_view_literals;

// SetUp writes files matching several refused names, such as "..\Outside.lng", "C:Outside.lng",
// and "Italiano" without an extension, which a cut at the zero would reach. The English result
// therefore shows the name was refused, not that its file was missing. "..." and the empty name
// stay inside the folder as "....lng" and ".lng".
const NameCase kNames[] = {
    {"plain", "Italiano"sv, false, "Inizio", "Italiano"},
    {"blanksAndBrackets", "Deutsch (CH)"sv, false, "Gruezi", "Deutsch (CH)"},
    {"nonAscii",
     "Fran\xC3\xA7"
     "ais"sv,
     false, "Commencer",
     "Fran\xC3\xA7"
     "ais"},
    {"leadingDotsStayInFolder", "..."sv, false, "Dots", "..."},
    {"empty", ""sv, false, "Unnamed", ""},
    {"parentFolder", "../Outside"sv, false, "Start", "English"},
    {"deeperParent", "sub/../../Outside"sv, false, "Start", "English"},
    {"subFolder", "sub/Inner"sv, false, "Start", "English"},
    {"absolutePath", "/Outside"sv, true, "Start", "English"},
    {"backslash", "..\\Outside"sv, false, "Start", "English"},
    {"driveColon", "C:Outside"sv, false, "Start", "English"},
    {"zeroCutsPath", "Italiano\0"sv, false, "Start", "English"},
    {"tab", "Ital\tiano"sv, false, "Start", "English"},
    {"lineFeed", "Ital\niano"sv, false, "Start", "English"},
};

class LanguageName : public test::TempStateTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override
    {
        // Base SetUp runs first, so root() names an existing temp folder before files go into it.
        test::TempStateTest::SetUp();
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("LANGUAGE/sub")));
        // Every file a case could reach, each with its own text 0; only the plain names'
        // files may ever be loaded.
        const std::pair<const char*, const char*> files[] = {
            {"Outside.lng", "Outside"},
            {"LANGUAGE/English.lng", "Start"},
            {"LANGUAGE/Italiano.lng", "Inizio"},
            {"LANGUAGE/Italiano", "NoExtension"},
            {"LANGUAGE/Deutsch (CH).lng", "Gruezi"},
            {"LANGUAGE/Fran\xC3\xA7"
             "ais.lng",
             "Commencer"},
            {"LANGUAGE/....lng", "Dots"},
            {"LANGUAGE/.lng", "Unnamed"},
            {"LANGUAGE/sub/Inner.lng", "Inner"},
            {"LANGUAGE/..\\Outside.lng", "Backslash"},
            {"LANGUAGE/C:Outside.lng", "Colon"},
            {"LANGUAGE/Ital\tiano.lng", "Tab"},
            {"LANGUAGE/Ital\niano.lng", "LineFeed"},
        };
        // Each file holds one line setting entry 0 to its own text, so the loaded text tells which
        // file was read; a failed write names the file.
        for (const auto& [name, text] : files)
            ASSERT_TRUE(
                test::writeFile(path(QString::fromUtf8(name)), QByteArray("STR0 =") + text + "\n"))
                << name;
    }
};

TEST_P(LanguageName, OnlyAFileNameInsideTheFolderIsLoaded)
{
    const NameCase& c = GetParam();
    ProgramState s;
    s.Dir_Language = path(QStringLiteral("LANGUAGE"));
    // The explicit length keeps a zero character in the name instead of stopping at it.
    s.Language_Name = QString::fromUtf8(c.language.data(), qsizetype(c.language.size()));
    if (c.absolute)
        s.Language_Name.prepend(root());
    Load_Language(s);
    EXPECT_EQ(s.lang(0), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(s.Language_Name, QString::fromUtf8(c.expectedName));
    // Every case, refused or not, leaves the full table, so the defaults are in place under any
    // loaded file.
    EXPECT_EQ(s.Language_Table.size(), 6400);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zfw
