/*
 * Tests the settings round trip. Load_Settings reads the XML settings file in Dir_Exe into a
 * ProgramState, giving each value its own default when the file, or just that element, is missing
 * or cannot be parsed. Save_Setting writes a fixed Conf_Settings document back and reports
 * success. The fixture points Dir_Exe at a temporary folder, so each test starts without a
 * settings file and writes its own. Cases cover defaults, the exact output bytes, empty elements,
 * the strict option rule, the nesting limit, characters XML cannot hold and a failed save.
 */
#include "common/USettings.h"

#include "common/UComon.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class Settings : public test::TempStateTest {
protected:
    // Only Dir_Exe is set, to the temp folder, so the settings file read and written is the one in
    // that folder.
    ProgramState state() const
    {
        ProgramState s;
        s.Dir_Exe = root();
        return s;
    }
    void writeSettings(const QByteArray& xml)
    {
        ASSERT_TRUE(test::writeFile(path(QStringLiteral("Zandoveric.xml")), xml));
    }
    QByteArray readSettings() { return test::readFile(path(QStringLiteral("Zandoveric.xml"))); }
};

TEST_F(Settings, MissingOrMalformedFileGivesDefaults)
{
    // The first pass has no file at all, because empty content writes nothing; the second has a
    // cut-off document. Both must clear the stale values set below, not keep them.
    for (const QByteArray& content : {QByteArray(), QByteArray("<Conf_Settings><lastproj>")}) {
        if (!content.isEmpty())
            writeSettings(content);
        ProgramState s = state();
        s.Project_Name = QStringLiteral("stale");
        s.Dir_Project = QStringLiteral("/stale");
        s.Opt_Enable_Update = true;
        Load_Settings(s);
        EXPECT_TRUE(s.Project_Name.isEmpty());
        EXPECT_TRUE(s.Dir_Project.isEmpty());
        EXPECT_EQ(s.Device_IP_Address, QStringLiteral("192.168.2.205"));
        EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
        EXPECT_FALSE(s.Opt_Enable_Internet);
        EXPECT_FALSE(s.Opt_Enable_Update);
        EXPECT_FALSE(s.Opt_Jump_Field_Tables);
        EXPECT_FALSE(s.Opt_Double_Click_Auto_Size);
    }
}

TEST_F(Settings, RoundTripWritesTheExactDocument)
{
    ProgramState s = state();
    s.Project_Name = QStringLiteral("Plant 1");
    s.Device_IP_Address = QStringLiteral("10.0.0.7");
    s.Language_Name = QStringLiteral("Italiano");
    s.Opt_Enable_Internet = true;
    s.Opt_Jump_Field_Tables = true;
    ASSERT_TRUE(Save_Setting(s));
    // The saved document has no declaration, indentation or line breaks. Its element order is
    // fixed, and options are written as 1 or 0.
    EXPECT_EQ(readSettings(),
              QByteArray("<Conf_Settings><lastproj><projectname>Plant 1</projectname></lastproj>"
                         "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
                         "<lastlang><language>Italiano</language></lastlang>"
                         "<lastinternet><enable_internet>1</enable_internet>"
                         "<enable_update>0</enable_update>"
                         "<enable_jump_field_tables>1</enable_jump_field_tables>"
                         "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"
                         "</lastinternet></Conf_Settings>"));

    ProgramState r = state();
    Load_Settings(r);
    EXPECT_EQ(r.Project_Name, s.Project_Name);
    EXPECT_EQ(r.Device_IP_Address, s.Device_IP_Address);
    EXPECT_EQ(r.Language_Name, s.Language_Name);
    EXPECT_TRUE(r.Opt_Enable_Internet);
    EXPECT_FALSE(r.Opt_Enable_Update);
    EXPECT_TRUE(r.Opt_Jump_Field_Tables);
    EXPECT_FALSE(r.Opt_Double_Click_Auto_Size);

    // Every option the other way round reads back too.
    s.Opt_Enable_Internet = false;
    s.Opt_Enable_Update = true;
    s.Opt_Jump_Field_Tables = false;
    s.Opt_Double_Click_Auto_Size = true;
    ASSERT_TRUE(Save_Setting(s));
    // Loading into r a second time overwrites what the first load put there.
    Load_Settings(r);
    EXPECT_FALSE(r.Opt_Enable_Internet);
    EXPECT_TRUE(r.Opt_Enable_Update);
    EXPECT_FALSE(r.Opt_Jump_Field_Tables);
    EXPECT_TRUE(r.Opt_Double_Click_Auto_Size);
}

TEST_F(Settings, EachValueHasItsOwnFallback)
{
    // The root here is Other, yet its elements are still read. projectname and lastinternet are
    // absent altogether, so those values fall to their defaults.
    writeSettings(
        "<Other><lastipadd><ipaddress></ipaddress></lastipadd>"
        "<lastlang><language>Deutsch</language></lastlang></Other>");
    ProgramState s = state();
    Load_Settings(s);
    EXPECT_TRUE(s.Project_Name.isEmpty());
    EXPECT_EQ(s.Device_IP_Address, QString());  // present and empty: not the default
    EXPECT_EQ(s.Language_Name, QStringLiteral("Deutsch"));
    EXPECT_FALSE(s.Opt_Enable_Internet);
}

// Present but empty elements give empty texts, never the defaults; a root of another name
// is read, and the next save writes Conf_Settings without the elements it does not know.
TEST_F(Settings, EmptyElementsAreEmptyAndTheNextSaveRewritesTheRoot)
{
    writeSettings(
        "<Old><lastlang><language/></lastlang><lastproj><projectname/></lastproj>"
        "<extra>kept?</extra></Old>");
    ProgramState s = state();
    s.Project_Name = QStringLiteral("stale");
    Load_Settings(s);
    EXPECT_EQ(s.Language_Name, QString());
    EXPECT_EQ(s.Project_Name, QString());
    EXPECT_EQ(s.Device_IP_Address, QStringLiteral("192.168.2.205"));
    ASSERT_TRUE(Save_Setting(s));
    EXPECT_TRUE(readSettings().startsWith("<Conf_Settings><lastproj><projectname></projectname>"))
        << readSettings().toStdString();
    EXPECT_FALSE(readSettings().contains("extra"));
}

TEST_F(Settings, OnlyExactOneSwitchesAnOptionOn)
{
    // Only the exact text 1 counts; " 1", "true" and an empty element all leave the option off.
    writeSettings(
        "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
        "<enable_update> 1</enable_update><enable_jump_field_tables>true"
        "</enable_jump_field_tables><Double_Click_Auto_Size/></lastinternet>"
        "</Conf_Settings>");
    ProgramState s = state();
    Load_Settings(s);
    EXPECT_TRUE(s.Opt_Enable_Internet);
    EXPECT_FALSE(s.Opt_Enable_Update);
    EXPECT_FALSE(s.Opt_Jump_Field_Tables);
    EXPECT_FALSE(s.Opt_Double_Click_Auto_Size);
}

// A settings file nested far deeper than any the program writes is refused as a whole at
// the depth limit, without reading on through it.
TEST_F(Settings, DeeplyNestedFileGivesDefaults)
{
    // 200000 levels of <a> follow, and the language element read before them must not survive.
    writeSettings("<Conf_Settings><lastlang><language>Deutsch</language></lastlang>"
                  + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000)
                  + "</Conf_Settings>");
    ProgramState s = state();
    Load_Settings(s);
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
}

// A value holding a character XML cannot store loses that character, never the file: the
// other values read back at the next start.
TEST_F(Settings, UnstorableCharacterSparesTheOtherValues)
{
    ProgramState s = state();
    // &, < and > can be escaped, so the project name must come back exactly.
    s.Project_Name = QStringLiteral("A&B <c>");
    // Holds a control character, a lone high surrogate and U+FFFF, none of which XML can store.
    // Next to them are a tab and a four-byte UTF-8 character, which it can store.
    s.Language_Name = QString::fromUtf8(
                          "Fran\xc3\xa7"
                          "ais\x01\t")
                      + QChar(0xD800) + QChar(0xFFFF) + QString::fromUtf8("\xf0\x9f\x98\x80");
    s.Opt_Enable_Internet = true;
    ASSERT_TRUE(Save_Setting(s));
    ProgramState r = state();
    Load_Settings(r);
    EXPECT_EQ(r.Project_Name, s.Project_Name);
    // The three unstorable characters are dropped, and the rest, tab included, reads back in
    // order.
    EXPECT_EQ(r.Language_Name, QString::fromUtf8("Fran\xc3\xa7"
                                                 "ais\t\xf0\x9f\x98\x80"));
    EXPECT_TRUE(r.Opt_Enable_Internet);
}

TEST_F(Settings, UnwritableFolderReportsFailureAndKeepsOldFile)
{
    writeSettings("<Conf_Settings/>");
    ProgramState s = state();
    // The nested folder does not exist, so the save cannot create its file. The file already in
    // the temp root must keep its bytes.
    s.Dir_Exe = path(QStringLiteral("missing/folder"));
    EXPECT_FALSE(Save_Setting(s));
    EXPECT_EQ(readSettings(), QByteArray("<Conf_Settings/>"));
}

}  // namespace
}  // namespace zfw
