// The target configuration of an EDS assembly and its data segment text.

#include "editors/building/core/UEDSText.h"
#include "editors/building/core/UTargetConfig.h"

#include "common/TextUtil.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace zfw {
namespace {

// Tests how TTargetConfig decodes the one assembly named by Format from an EDS text into its
// parameter members, and how GetConfigStrData writes their values as the configuration data
// segment. lines splits a literal into the QStringList that EdsIndex indexes by section and key,
// and decoded runs decodeFrom over the shared kEds sample and reports any error. Further tests
// cover the line and comma-list parsers the decoder relies on, the enumeration lookups of a
// member, and DecodeTargetConf reading a file from disk.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

// Two assemblies whose keys share a prefix, and parameters with and without enumeration.
const char* const kEds = R"([Device]
  VendCode = 1;
[Assembly]
  Assem10 = "Wrong", "", 8,, ,, 8, Param3;
  Assem1 = "Config", "20 04 24 01", 32, 0x0000, , ,
      16, Param1,
      16, Param2;
  Assem2 =
      "Multi",          $ name
      "",               $ path
      24,               $ size
      ,                 $ descriptor
      ,,                $ reserved
      16, Param1,       $ first member
      8, Param2;        $ second member
  Assem3 = "Twice", "", 16,,,, 8, Param2, 8, Param2;
  Assem4 = "Missing", "", 8,,,, 8, Param9;
  Assem5 = "Short", "", 8,,,, 8, Param4;
  Assem6 = "Odd", "", 8,,,, 8, Param3, 8;
  Assem7 = "Partial", "", 24,,,, 16, Param1, 8, Param9;
[Params]
  Param1 = 0, "", "", 0x0000, 0xC8, 2, "Speed", "rpm", "help", -100, 0x7FFF, 1000;
  Param10 = 0, "", "", 0, 0xC6, 1, "Wrong", "", "", 0, 1, 1;
  Param2 =
      0, "", "",
      0x0000,       $ descriptor
      0xC6,         $ type
      1,            $ size
      "Mode",
      "", "",
      0, 1, 1;
  Enum2 = 0, "Off", 1, "On";
  Param3 = 0, "", "", 0, 0xC6, 1, "Flag", "", "", , , ;
  Param4 = 0, "", "", 0, 0xC6, 1, "Short";
)";

// format names the assembly key to decode, and size is the byte count of the data segment, given
// as text. The EXPECT does not stop the caller, and the callers check the result anyway.
TTargetConfig decoded(const char* format, const char* size = "4")
{
    TTargetConfig t;
    t.FileName = QStringLiteral("device.eds");
    t.Size = QString::fromUtf8(size);
    t.Format = QString::fromUtf8(format);
    QString error;
    EXPECT_TRUE(t.decodeFrom(EdsIndex(lines(kEds)), &error)) << error.toStdString();
    return t;
}

TEST(TargetConf, DecodesAssemblyMembersAndParameters)
{
    const TTargetConfig t = decoded("Assem1");
    EXPECT_EQ(t.AO_Name, QStringLiteral("Config"));
    // Fields are split on commas and keep their leading blank, so the size reads " 32"; BitSize
    // and ParamName are trimmed before they are compared for the same reason.
    EXPECT_EQ(t.AO_SizeBit, QStringLiteral(" 32"));
    ASSERT_EQ(t.ListParamObject.size(), 2);
    const TTC_ParamObj& a = t.ListParamObject[0];
    EXPECT_EQ(trimBlanks(a.BitSize), QStringLiteral("16"));
    EXPECT_EQ(trimBlanks(a.ParamName), QStringLiteral("Param1"));
    // Param1's fields map by position: the fifth gives the type 0xC8, the sixth the byte size 2,
    // the seventh the name, and the tenth to twelfth the minimum, maximum and default.
    EXPECT_EQ(a.Name, QStringLiteral("Speed"));
    EXPECT_EQ(a.DataSizeByte, 2);
    EXPECT_EQ(a.DataType, 0xC8);
    EXPECT_EQ(a.Min, -100);
    EXPECT_EQ(a.Max, 0x7FFF);
    EXPECT_EQ(a.Default, 1000);
    // Value starts out equal to the default.
    EXPECT_EQ(a.Value, 1000);
    // Param1 has no Enum1 entry, while Param2 is followed by Enum2, whose value and text pairs
    // fill ListEnum and EnumString.
    EXPECT_FALSE(a.Enum);
    const TTC_ParamObj& b = t.ListParamObject[1];
    EXPECT_EQ(b.Name, QStringLiteral("Mode"));
    ASSERT_TRUE(b.Enum);
    ASSERT_EQ(b.ListEnum.size(), 2);
    EXPECT_EQ(b.ListEnum[1].Value, 1);
    EXPECT_EQ(b.EnumString, (QStringList{QStringLiteral("Off"), QStringLiteral("On")}));
    // Size 4 covers the 3 member bytes plus one zero.
    EXPECT_EQ(t.GetConfigStrData(), QStringLiteral("0xE8,0x03,0x01,0x00"));
}

TEST(TargetConf, KeysMatchExactly)
{
    // Assem10 and Param10 come first in their sections and share the prefix.
    const TTargetConfig t = decoded("Assem1");
    // Decoding Assem10 instead would have given the name Wrong and a single Param3 member.
    EXPECT_NE(t.AO_Name, QStringLiteral("Wrong"));
    ASSERT_FALSE(t.ListParamObject.isEmpty());
    EXPECT_EQ(t.ListParamObject[0].Name, QStringLiteral("Speed"));
}

TEST(TargetConf, MultiLineEntriesWithCommentsEqualSingleLine)
{
    const TTargetConfig multi = decoded("Assem2");
    EXPECT_EQ(multi.AO_Name, QStringLiteral("Multi"));
    ASSERT_EQ(multi.ListParamObject.size(), 2);
    TTargetConfig single = decoded("Assem1");
    // Param1 is the same in both assemblies, but Assem2 gives Param2 8 bits where Assem1 gives 16,
    // so only the second member's name and enumeration are compared.
    EXPECT_EQ(multi.ListParamObject[0], single.ListParamObject[0]);
    EXPECT_EQ(multi.ListParamObject[1].Name, single.ListParamObject[1].Name);
    EXPECT_EQ(multi.ListParamObject[1].ListEnum, single.ListParamObject[1].ListEnum);
}

TEST(TargetConf, MembersSharingAParameterEachGetItsEnumeration)
{
    const TTargetConfig t = decoded("Assem3");
    ASSERT_EQ(t.ListParamObject.size(), 2);
    // Both members name Param2; the second still gets both Enum2 entries, so the first member did
    // not use them up.
    EXPECT_EQ(t.ListParamObject[0].ListEnum.size(), 2);
    EXPECT_EQ(t.ListParamObject[1].ListEnum.size(), 2);
}

TEST(TargetConf, EmptyNumbersAreZeroAndOddFieldIgnored)
{
    const TTargetConfig t = decoded("Assem6");
    // The trailing 8 has no parameter name after it and adds no member.
    ASSERT_EQ(t.ListParamObject.size(), 1);
    // Param3 leaves its minimum, maximum and default empty, and each of them reads as 0.
    EXPECT_EQ(t.ListParamObject[0].Min, 0);
    EXPECT_EQ(t.ListParamObject[0].Max, 0);
    EXPECT_EQ(t.ListParamObject[0].Default, 0);
}

TEST(TargetConf, SemicolonInsideQuotesDoesNotEndAnEntry)
{
    // Quoted semicolons appear in the assembly name, in a help text and in an enumeration that
    // runs over two lines.
    const char* const eds = R"([Assembly]
  Assem1 = "Config; 2 bytes", "",
      16,,,, 8, Param1,
      8, Param2;
[Params]
  Param1 = 0, "", "", 0, 0xC6, 1, "Speed", "", "0 = stop; 1 = run", 0, 1, 1;
  Param2 = 0, "", "", 0, 0xC6, 1, "Mode", "", "", 0, 2, 2;
  Enum2 = 0, "Off; idle",
      2, "On";
)";
    TTargetConfig t;
    t.Format = QStringLiteral("Assem1");
    t.Size = QStringLiteral("2");
    QString error;
    ASSERT_TRUE(t.decodeFrom(EdsIndex(lines(eds)), &error)) << error.toStdString();
    EXPECT_EQ(t.AO_Name, QStringLiteral("Config; 2 bytes"));
    ASSERT_EQ(t.ListParamObject.size(), 2);
    // Param1's quoted help text did not end the entry, so its maximum and default of 1 are still
    // read.
    EXPECT_EQ(t.ListParamObject[0].Max, 1);
    EXPECT_EQ(t.ListParamObject[0].Default, 1);
    EXPECT_EQ(t.ListParamObject[1].EnumString,
              (QStringList{QStringLiteral("Off; idle"), QStringLiteral("On")}));
    // The defaults 1 and 2, one byte each, already fill Size 2, so nothing is added.
    EXPECT_EQ(t.GetConfigStrData(), QStringLiteral("0x01,0x02"));
}

struct BadCase {
    std::string name;
    const char* format;
    const char* mentions;
    qsizetype kept;  // the members decoded before the faulty one
};

class TargetConfBad : public ::testing::TestWithParam<BadCase> {};

// A missing parameter, or one with too few fields, makes decodeFrom return false. Members decoded
// before it stay in the list, and the message names both the file and the parameter.
TEST_P(TargetConfBad, FailsNamingFileAndParameterKeepingTheMembersBefore)
{
    TTargetConfig t;
    t.FileName = QStringLiteral("/some/where/device.eds");
    t.Size = QStringLiteral("4");
    t.Format = QString::fromUtf8(GetParam().format);
    QString error;
    EXPECT_FALSE(t.decodeFrom(EdsIndex(lines(kEds)), &error));
    EXPECT_EQ(t.ListParamObject.size(), GetParam().kept);
    // Only the file name is required in the message, although FileName holds a whole path.
    EXPECT_TRUE(error.contains(QStringLiteral("device.eds"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().mentions))) << error.toStdString();
}

// Assem7 decodes Param1 before it fails on Param9, so one member is kept.
const BadCase kBad[] = {
    {"MissingParameter", "Assem4", "Param9", 0},
    {"ParameterOfSevenFields", "Assem5", "Param4", 0},
    {"MissingAfterAGoodMember", "Assem7", "Param9", 1},
};

INSTANTIATE_TEST_SUITE_P(Eds, TargetConfBad, ::testing::ValuesIn(kBad), test::CaseName{});

struct NoMemberCase {
    std::string name;
    const char* eds;
    const char* size;
    QString data;
};

class TargetConfNoMembers : public ::testing::TestWithParam<NoMemberCase> {};

// Each case decodes without error yet finds no members, so the data is only the zero fill up to
// Size.
TEST_P(TargetConfNoMembers, LeavesOnlyTheZeroFill)
{
    TTargetConfig t;
    t.Size = QString::fromUtf8(GetParam().size);
    t.Format = QStringLiteral("Assem1");
    QString error;
    EXPECT_TRUE(t.decodeFrom(EdsIndex(lines(GetParam().eds)), &error));
    EXPECT_TRUE(t.ListParamObject.isEmpty());
    EXPECT_EQ(t.GetConfigStrData(), GetParam().data);
}

// No [Assembly] section gives two zeros for Size 2. An entry under another key gives nothing for
// Size 0. Six fields leave no member pair, and the Size x adds no fill. An entry never closed by a
// semicolon yields no members, and Size 1 gives one zero.
const NoMemberCase kNoMembers[] = {
    {"NoAssemblySection", "[Params]\nParam1 = 1;\n", "2", QStringLiteral("0x00,0x00")},
    {"NoSuchEntry", "[Assembly]\nAssem2 = a,b,c,d,e,f,8,Param1;\n", "0", QString()},
    {"SixFields", "[Assembly]\nAssem1 = a,b,c,d,e,f;\n", "x", QString()},
    {"EndlessEntry", "[Assembly]\nAssem1 = a,b,c,\nd,e,\nf\n", "1", QStringLiteral("0x00")},
};

INSTANTIATE_TEST_SUITE_P(Eds, TargetConfNoMembers, ::testing::ValuesIn(kNoMembers),
                         test::CaseName{});

struct DataCase {
    std::string name;
    QList<std::pair<int, qint64>> members;  // size, value
    QString size;
    QString data;
};

class ConfigData : public ::testing::TestWithParam<DataCase> {};

// Members are built by hand so that only GetConfigStrData is exercised: each value goes out in its
// byte count, low byte first, and zeros are then added up to Size.
TEST_P(ConfigData, LowByteFirstZeroFilledToSize)
{
    TTargetConfig t;
    t.Size = GetParam().size;
    for (const auto& [bytes, value] : GetParam().members) {
        TTC_ParamObj p;
        p.DataSizeByte = bytes;
        p.Value = value;
        t.ListParamObject.append(p);
    }
    EXPECT_EQ(t.GetConfigStrData(), GetParam().data);
}

// 1000 and 5 give E8 03 05 and one zero makes four bytes; -1 in two bytes gives FF FF; 1 and 2
// take three bytes and three zeros make six. A Size below the written count cuts nothing, and a
// Size that is unreadable or empty adds nothing. The qint64 minimum fills eight bytes ending in
// 0x80, and a ninth byte for -2 repeats the sign as 0xFF.
const DataCase kData[] = {
    {"WordThenByteFilledToFour",
     {{2, 1000}, {1, 5}},
     QStringLiteral("4"),
     QStringLiteral("0xE8,0x03,0x05,0x00")},
    {"MinusOne", {{2, -1}}, QStringLiteral("0"), QStringLiteral("0xFF,0xFF")},
    {"SizeSixAddsThree",
     {{1, 1}, {2, 2}},
     QStringLiteral("6"),
     QStringLiteral("0x01,0x02,0x00,0x00,0x00,0x00")},
    {"SizeNotANumber", {{1, 0xAB}}, QStringLiteral("many"), QStringLiteral("0xAB")},
    {"SmallerSizeCutsNothing", {{2, 0x1234}}, QStringLiteral("1"), QStringLiteral("0x34,0x12")},
    {"SmallestValue",
     {{8, std::numeric_limits<qint64>::min()}},
     QStringLiteral("0"),
     QStringLiteral("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x80")},
    {"WiderThanValueKeepsSign",
     {{9, -2}},
     QString(),
     QStringLiteral("0xFE,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF")},
};

INSTANTIATE_TEST_SUITE_P(Eds, ConfigData, ::testing::ValuesIn(kData), test::CaseName{});

TEST(TargetConfEnum, LookupsByValueAndDescription)
{
    TTC_ParamObj p;
    p.Default = 7;
    p.ListEnum = {{0, QStringLiteral("Off")},
                  {1, QStringLiteral("On")},
                  {1, QStringLiteral("Also")}};
    p.Value = 1;
    // GetEnumString returns the first entry whose value matches, so On wins over Also; a value
    // with no entry gives an empty string.
    EXPECT_EQ(p.GetEnumString(), QStringLiteral("On"));
    p.Value = 2;
    EXPECT_EQ(p.GetEnumString(), QString());
    // SetValueFromEnum returns the value of the entry whose text matches exactly, letter case
    // included, and returns the default 7 when none does.
    EXPECT_EQ(p.SetValueFromEnum(QStringLiteral("Off")), 0);
    EXPECT_EQ(p.SetValueFromEnum(QStringLiteral("off")), 7);
    // Neither call changed Value, which is still 2.
    EXPECT_EQ(p.Value, 2);
}

// A "$" or brackets inside a quoted text are text: neither a comment nor a section header.
TEST(EdsLines, QuotedDollarAndBracketsAreText)
{
    // prepareEdsLine trims the blanks around the line and cuts it from the first $ outside quotes,
    // so the quoted $ stays in the text.
    EXPECT_EQ(prepareEdsLine(u"  Name = \"Price in $\", 4;  $ comment"),
              QStringLiteral("Name = \"Price in $\", 4;"));
    // Quotes after the comment's $ do not bring the comment back.
    EXPECT_EQ(prepareEdsLine(u"Name = 4; $ \"quoted\" comment"), QStringLiteral("Name = 4;"));
    // If the quoted [0..9] opened a section, Param2 would fall outside [Params].
    const EdsIndex index(QStringList{QStringLiteral("[Params]"),
                                     QStringLiteral("Param1 = 0, \"Range [0..9]\", 2;"),
                                     QStringLiteral("Param2 = 1;"), QStringLiteral("[Assembly]"),
                                     QStringLiteral("Assem1 = 2;")});
    const EdsIndex::Section* params = index.section(u"[Params]");
    ASSERT_NE(params, nullptr);
    // keyLines finds each key exactly once within its section.
    EXPECT_EQ(index.keyLines(*params, QStringLiteral("Param1")).size(), 1);
    EXPECT_EQ(index.keyLines(*params, QStringLiteral("Param2")).size(), 1);
    const EdsIndex::Section* assembly = index.section(u"[Assembly]");
    ASSERT_NE(assembly, nullptr);
    EXPECT_EQ(index.keyLines(*assembly, QStringLiteral("Assem1")).size(), 1);
}

TEST(EdsCommaList, QuotedFieldsAndTrailingComma)
{
    // An empty text gives no fields at all rather than one empty field.
    EXPECT_EQ(splitEdsCommaList(u""), QStringList());
    // Quotes are removed, a doubled quote inside them gives a single quote, and a comma inside
    // them is part of the text.
    EXPECT_EQ(splitEdsCommaList(u"0,\"Off\",1, \"a, \"\"b\"\"\""),
              (QStringList{QStringLiteral("0"), QStringLiteral("Off"), QStringLiteral("1"),
                           QStringLiteral("a, \"b\"")}));
    // Unquoted fields keep their leading blank, and a trailing comma adds an empty last field.
    EXPECT_EQ(splitEdsCommaList(u"a, b,"),
              (QStringList{QStringLiteral("a"), QStringLiteral(" b"), QString()}));
    // An unclosed quote runs to the end of the text.
    EXPECT_EQ(splitEdsCommaList(u"\"open"), QStringList{QStringLiteral("open")});
    // A tab before a quoted field is skipped the same way as a blank.
    EXPECT_EQ(splitEdsCommaList(u"0,\t\"Off\""),
              (QStringList{QStringLiteral("0"), QStringLiteral("Off")}));
    // Text after a closing quote starts a field of its own.
    EXPECT_EQ(splitEdsCommaList(u"\"x\"y,z"),
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
}

TEST(TargetConfFile, ReadsWindows1252AndReportsUnreadableFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dev.eds"));
    // The \xB0 escape ends its literal so that the C after it is not read as more hex digits;
    // decoded as Windows-1252, that byte gives the U+00B0 character expected below.
    ASSERT_TRUE(test::writeFile(path,
                                "[Assembly]\r\nAssem1 = a,,1,,,,8,Param1;\r\n[Params]\r\n"
                                "Param1 = 0,,,0,0xC6,1,\"Temp \xB0"
                                "C\",,,0,9,3;\r\n"));
    TTargetConfig t;
    t.FileName = path;
    t.Format = QStringLiteral("Assem1");
    QString error;
    // DecodeTargetConf reads FileName from disk and then decodes the Format assembly from it.
    ASSERT_TRUE(t.DecodeTargetConf(&error)) << error.toStdString();
    ASSERT_EQ(t.ListParamObject.size(), 1);
    EXPECT_EQ(t.ListParamObject[0].Name, QStringLiteral("Temp \u00B0C"));

    // A missing file leaves no members, changes nothing else and is no error; a folder cannot
    // be read.
    t.FileName = dir.filePath(QStringLiteral("none.eds"));
    EXPECT_TRUE(t.DecodeTargetConf(&error));
    EXPECT_TRUE(t.ListParamObject.isEmpty());
    EXPECT_EQ(t.AO_Name, QStringLiteral("a"));
    t.FileName = dir.path();
    EXPECT_FALSE(t.DecodeTargetConf(&error));
}

}  // namespace
}  // namespace zfw
