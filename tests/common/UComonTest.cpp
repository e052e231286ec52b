/*
 * Checks the shared program-state helpers against fixed expectations. Set_Files derives each
 * project file path from Dir_Project through kProjectFiles, whose entries pair a QString member
 * pointer with a file name. resetProgramState restores the global state that programState() hands
 * out, and lang bounds lookups into Language_Table. isValidProjectName filters names that become
 * folder names; those cases run through one parameterised test, each printed and named by its name
 * field.
 */
#include "common/UComon.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(SetFiles, BuildsThirtyDistinctPathsInsideTheProject)
{
    ProgramState s;
    s.Dir_Projects = QStringLiteral("/data/PROJECTS");
    s.Dir_Project = QStringLiteral("/data/PROJECTS/Plant 1");
    Set_Files(s);

    EXPECT_EQ(s.File_ParGen, QStringLiteral("/data/PROJECTS/Plant 1/ParGen.xml"));
    EXPECT_EQ(s.File_LoRaWAN_SetAccess,
              QStringLiteral("/data/PROJECTS/Plant 1/LoRaWAN_SetAccess.xml"));
    EXPECT_EQ(s.File_S7_Protocol, QStringLiteral("/data/PROJECTS/Plant 1/S7_Protocol.xml"));
    EXPECT_EQ(s.File_M_Bus, QStringLiteral("/data/PROJECTS/Plant 1/M_Bus.xml"));
    EXPECT_EQ(s.File_SNMP_Trap, QStringLiteral("/data/PROJECTS/Plant 1/SNMP_Trap.xml"));

    // Counting distinct paths catches two table entries sharing a file name, because the set then
    // holds fewer than 30 entries.
    QSet<QString> seen;
    for (const ProjectFile& f : kProjectFiles) {
        // .* applies the member pointer stored in the entry to s, so each entry is checked against
        // the very field Set_Files filled.
        const QString& p = s.*f.path;
        EXPECT_EQ(p, s.Dir_Project + QLatin1Char('/') + QLatin1String(f.fileName));
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 30);
}

TEST(SetFiles, LeavesPathsEmptyWithoutProject)
{
    ProgramState s;
    s.Dir_Project = QStringLiteral("/x");
    Set_Files(s);
    // The first call fills every path from "/x". Clearing Dir_Project and calling again must empty
    // them all, which shows Set_Files overwrites old paths instead of keeping them.
    s.Dir_Project.clear();
    Set_Files(s);
    for (const ProjectFile& f : kProjectFiles)
        EXPECT_TRUE((s.*f.path).isEmpty()) << f.fileName;
}

TEST(ProgramStateTest, ResetGivesFreshState)
{
    programState().Project_Name = QStringLiteral("x");
    programState().Opt_Enable_Internet = true;
    resetProgramState();
    EXPECT_TRUE(programState().Project_Name.isEmpty());
    EXPECT_FALSE(programState().Opt_Enable_Internet);
    EXPECT_FALSE(programState().isProjectActive());
}

// What the build defines, and the values of the run-only variables before anything sets them.
TEST(ProgramStateTest, BuildValuesAndStartValues)
{
    EXPECT_EQ(Default_BACnet_Eng_Unit(), 95);
    EXPECT_EQ(Get_ScanDecode_Form_Type(), 0);
    EXPECT_EQ(QLatin1String(Build_SW_Code_Update), QLatin1String("CFK4R89"));
    const ProgramState s;
    EXPECT_EQ(s.Update_Option_Index, 0);
    EXPECT_TRUE(s.Dir_Last_EDE_Import.isEmpty());
    EXPECT_TRUE(s.Copy_Row_Buffer.isEmpty() && s.Copy_Row_CheckBox_Marks.isEmpty());
    EXPECT_TRUE(s.SNMP_Trap_Read_Names.isEmpty() && s.SNMP_Trap_Write_Names.isEmpty());
    EXPECT_FALSE(s.Opt_Jump_Field_Tables || s.Opt_Double_Click_Auto_Size);
}

TEST(ProgramStateTest, LangOutsideTableIsEmpty)
{
    ProgramState s;
    s.Language_Table = {QStringLiteral("a")};
    EXPECT_EQ(s.lang(0), QStringLiteral("a"));
    // Index 1 is one past the single entry and -1 is below it; both give an empty text instead of
    // reading outside the list.
    EXPECT_EQ(s.lang(1), QString());
    EXPECT_EQ(s.lang(-1), QString());
}

struct NameCase {
    const char* name;
    const char* text;
    bool valid;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Device names are refused whatever their case and even with an extension ("com1.txt"), yet COM0
// and CONFIG pass. The whole base name is therefore matched against the device names, not a prefix
// of it.
const NameCase kNames[] = {
    {"plain", "Plant 1", true},
    {"dotsInside", "a.b", true},
    {"unicode", "Stazione \xc3\xa8", true},
    {"empty", "", false},
    {"dot", ".", false},
    {"dotDot", "..", false},
    {"slash", "a/b", false},
    {"backslashEscape", "..\\x", false},
    {"colon", "c:x", false},
    {"star", "a*", false},
    {"question", "a?", false},
    {"quote", "a\"b", false},
    {"angles", "<a>", false},
    {"pipe", "a|b", false},
    {"control", "a\tb", false},
    {"trailingBlank", "abc ", false},
    {"trailingDot", "abc.", false},
    {"deviceCon", "CON", false},
    {"deviceLowerNul", "nul", false},
    {"deviceWithExtension", "com1.txt", false},
    {"deviceLpt9", "LPT9", false},
    {"com0IsFine", "COM0", true},
    {"conPrefixIsFine", "CONFIG", true},
};

class ProjectName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProjectName, RefusesNamesThatEscapeOrThatFolderNamesRefuse)
{
    EXPECT_EQ(isValidProjectName(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildHelpers, DefinedValuesOfThisBuild)
{
    EXPECT_EQ(Default_BACnet_Eng_Unit(), 95);
    EXPECT_EQ(Get_ScanDecode_Form_Type(), 0);
    EXPECT_TRUE(Get_XML_Code_Dev().isEmpty());
    EXPECT_STREQ(Build_SW_Code, "CFK4R89");
    EXPECT_STREQ(Build_SW_Version, "1.002");
    EXPECT_STREQ(Build_SW_Description, "S7comm Client / LoRaWAN - Converter");
}

}  // namespace
}  // namespace zfw
