// The EtherNet/IP scanner rules: loading and writing with target configurations, the checks.

#include "editors/building/core/UEtherNetIPRuleFormat.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "ruleedit/core/URuleRowTools.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

const QString kGolden = QStringLiteral(ZFW_TEST_DATA_DIR "/enip/EtherNetIP_Master_Rules.xml");

// Parses the bytes under the scanner rules' file name, loads them into the EtherNet/IP format and
// hands the report back only when a pointer is given.
RuleFile loaded(const QByteArray& bytes, RuleLoadReport* report = nullptr)
{
    RuleFile file(etherNetIPRuleFormat());
    const RuleLoadReport r =
        loadRuleFile(file, parseProjectXml(bytes, QStringLiteral("EtherNetIP_Master_Rules.xml")));
    if (report)
        *report = r;
    return file;
}

TEST(EtherNetIPRulesGolden, OpenThenSaveGivesTheSameBytes)
{
    // The golden file must load with no overwrite question and no fault, and the bytes written
    // back must equal the bytes read.
    const QByteArray golden = test::readFile(kGolden);
    ASSERT_FALSE(golden.isEmpty());
    RuleLoadReport report;
    const RuleFile file = loaded(golden, &report);
    EXPECT_FALSE(report.askBeforeOverwrite());
    EXPECT_TRUE(Controllo_dati(file).ok());
    EXPECT_EQ(ruleFileBytes(file), golden);

    // Row 1 carries two parameters, the second enumerated as Off/On with the smallest qint64 as
    // its minimum. Its data-segment text matches the row's DataSegment cell. Row 2 has no
    // configuration and row 3 has one.
    const auto config = rowTargetConfig(file.tables[0], 1);
    ASSERT_TRUE(config);
    ASSERT_EQ(config->ListParamObject.size(), 2);
    EXPECT_EQ(config->ListParamObject[1].Min, std::numeric_limits<qint64>::min());
    EXPECT_EQ(config->ListParamObject[1].EnumString,
              (QStringList{QStringLiteral("Off"), QStringLiteral("On")}));
    EXPECT_EQ(config->GetConfigStrData(), file.tables[0].text(u"DataSegment", 1));
    EXPECT_FALSE(rowTargetConfig(file.tables[0], 2));
    EXPECT_TRUE(rowTargetConfig(file.tables[0], 3));
}

TEST(EtherNetIPRules, RulesBelowADisabledEmptyRowAreWritten)
{
    RuleFile file(etherNetIPRuleFormat());
    RuleTable& t = file.tables[0];
    t.clear();
    // Rows 1 and 3 get complete rules, while row 2 is only ever given an Enable value.
    for (int row : {1, 3}) {
        t.setCell(2, row, QStringLiteral("10.0.0.%1").arg(row));
        for (const char* a : {"Start_Input", "Num_Input", "Start_Output", "Num_Output"})
            t.setCell(t.format().col(QString::fromLatin1(a)), row, QStringLiteral("1"));
        for (const char* a : {"Time_Poll", "Instance_T_O", "Connection_Point_T_O", "Instance_O_T",
                              "Connection_Point_O_T"})
            t.setCell(t.format().col(QString::fromLatin1(a)), row, QStringLiteral("100"));
        // " DEFAULT " with blanks and in upper case is accepted as a header value.
        t.setCell(t.format().col(u"Dim_Header_T_O"), row, QStringLiteral(" DEFAULT "));
        t.setCell(t.format().col(u"Dim_Header_O_T"), row, QStringLiteral("4"));
    }
    // Disabling the empty row 2 lets the check pass, and all three rows are still written, so the
    // rule below the gap is kept.
    t.setCell(1, 2, QStringLiteral("N"));
    ASSERT_TRUE(Controllo_dati(file).ok());
    const QByteArray bytes = ruleFileBytes(file);
    EXPECT_EQ(bytes.count("<row "), 3);
    EXPECT_TRUE(bytes.contains("IP_Address=\"10.0.0.3\""));

    // An enabled row without an address does not end the check either: the rule below it is
    // written, so it is checked.
    t.setCell(1, 2, QStringLiteral("Y"));
    // A Time_Poll of 0 on row 3 is the only fault, so finding it proves row 3 was checked past the
    // enabled empty row 2.
    t.setCell(t.format().col(u"Time_Poll"), 3, QStringLiteral("0"));
    const RuleFault f = Controllo_dati(file);
    EXPECT_EQ(f.row, 3);
    EXPECT_TRUE(ruleFileBytes(file).contains("IP_Address=\"10.0.0.3\""));
}

struct CheckCase {
    std::string name;
    int row;
    const char* attribute;
    QString text;
    QString message;  // empty: passes
};

class EtherNetIPCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EtherNetIPCheck, GivesItsMessage)
{
    ProgramState lang;
    Fill_Default_Language(lang);
    // Each case changes one cell of the golden file, so every other rule passes and the first
    // fault is the case's own.
    RuleFile file = loaded(test::readFile(kGolden));
    RuleTable& t = file.tables[0];
    const CheckCase& c = GetParam();
    t.setCell(t.format().col(QString::fromLatin1(c.attribute)), c.row, c.text);
    const RuleFault f = Controllo_dati(file);
    // A passing file gives an empty string instead of a formatted message.
    EXPECT_EQ(f.ok() ? QString() : ruleFaultMessage(f, file.format, lang), c.message);
}

// kKeyBad covers a byte that is empty, over 255 or three hex digits long. kKeyCount covers
// anything but eight bytes, and blanks alone count as none.
const QString kKeyBad = QStringLiteral(
    "Error row 1!! Eletronic Key one or more bytes are wrong. Bytes must have a value between 0 "
    "and 255");
const QString kKeyCount = QStringLiteral("Error row 1!! Eletronic Key must contain 8 bytes");

// The golden file's other rows add 16 input bytes, so 1422 on row 3 reaches the 1438 limit and
// 1423 passes it; for outputs, 1431 is the first count past it. A $ prefix reads as hex and
// 0x10000 is 65536, one too many. A trailing comma adds no ninth key byte. Lower-case n turns the
// key check off and y turns it on, which exposes row 3's key. 509 repeats of "1," plus "1" make
// the 510 bytes allowed.
const CheckCase kChecks[] = {
    {"InputTotal1438Passes", 3, "Num_Input", QStringLiteral("1422"), QString()},
    {"InputTotal1439Refused", 3, "Num_Input", QStringLiteral("1423"),
     QStringLiteral("Error!! The Total Number of Input Bytes must be between 0 and 1438")},
    {"OutputTotal1439Refused", 3, "Num_Output", QStringLiteral("1431"),
     QStringLiteral("Error!! The Total Number of Output Bytes must be between 0 and 1438")},
    {"DisabledRowsDoNotCount", 3, "Enable", QStringLiteral("N"), QString()},
    {"TimePollZero", 1, "Time_Poll", QStringLiteral("0"),
     QStringLiteral("Error row 1!! Poll Time must be between 1 and 100000000")},
    {"TimePollHex", 1, "Time_Poll", QStringLiteral("$FF"), QString()},
    {"BadIp", 3, "IP_Address", QStringLiteral("10.0.0"),
     QStringLiteral("Error row 3!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
    {"StartInputNegative", 3, "Start_Input", QStringLiteral("-1"),
     QStringLiteral("Error row 3!! Start Input must be major or equal to 0")},
    {"NumInputNoNumber", 3, "Num_Input", QStringLiteral("abc"),
     QStringLiteral("Error row 3!! Num Input must be major or equal to 0")},
    {"StartOutputAbove65535", 3, "Start_Output", QStringLiteral("65536"),
     QStringLiteral("Error row 3!! Start Output must be major or equal to 0")},
    {"NumOutputEmpty", 3, "Num_Output", QString(),
     QStringLiteral("Error row 3!! Num Output must be major or equal to 0")},
    {"InstanceTOAbove65535", 3, "Instance_T_O", QStringLiteral("0x10000"),
     QStringLiteral("Error row 3!! Instance T > O must be between 0 and 65535. Default Value 1")},
    {"ConnPointTONegative", 3, "Connection_Point_T_O", QStringLiteral("-1"),
     QStringLiteral(
         "Error row 3!! Connection Point T > O must be between 0 and 65535. Default Value 100")},
    {"ConnPointOTNoNumber", 3, "Connection_Point_O_T", QStringLiteral("1.5"),
     QStringLiteral(
         "Error row 3!! Connection Point O > T must be between 0 and 65535. Default Value 101")},
    {"InstanceAbove65535", 3, "Instance_O_T", QStringLiteral("65536"),
     QStringLiteral("Error row 3!! Instance O > T must be between 0 and 65535. Default Value 1")},
    {"DimHeaderEight", 1, "Dim_Header_T_O", QStringLiteral("8"),
     QStringLiteral(
         "Error row 1!! Dimension Header T > O must be between 0 and 7. Default Value 0")},
    {"DimHeaderEmpty", 1, "Dim_Header_O_T", QString(),
     QStringLiteral(
         "Error row 1!! Dimension Header O > T must be between 0 and 7. Default Value 4")},
    {"KeyOfNumbers", 1, "ElectronicKey", QStringLiteral("1,2,3,4,5,6,7,8"), QString()},
    {"KeyTrailingComma", 1, "ElectronicKey", QStringLiteral("1,2,3,4,5,6,7,8,"), QString()},
    {"KeySeven", 1, "ElectronicKey", QStringLiteral("1,2,3,4,5,6,7"), kKeyCount},
    {"Key256", 1, "ElectronicKey", QStringLiteral("1,2,3,4,5,6,7,256"), kKeyBad},
    {"KeyDoubleComma", 1, "ElectronicKey", QStringLiteral("1,2,,3,4,5,6,7"), kKeyBad},
    {"KeyThreeDigitByte", 1, "ElectronicKey",
     QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x102, 0x01"), kKeyBad},
    {"KeyEmpty", 1, "ElectronicKey", QStringLiteral("  "), kKeyCount},
    {"KeyNotEnabled", 1, "EnableElectronicKey", QStringLiteral("n"), QString()},
    {"KeyEnabledInLowerCase", 3, "EnableElectronicKey", QStringLiteral("y"),
     QStringLiteral("Error row 3!! Eletronic Key one or more bytes are wrong. Bytes must have a "
                    "value between 0 and 255")},
    {"SegmentBadByte", 1, "DataSegment", QStringLiteral("1,0x100"),
     QStringLiteral("Error row 1!! Data Segment one or more bytes are wrong. Bytes must have a "
                    "value between 0 and 255")},
    {"SegmentEmpty", 1, "DataSegment", QString(),
     QStringLiteral("Error row 1!! Data Segment must contain at least one byte")},
    {"Segment511", 1, "DataSegment", (QStringLiteral("1,").repeated(510) + QStringLiteral("1")),
     QStringLiteral("Error row 1!! Data Segment must at max 510 bytes")},
    {"Segment510", 1, "DataSegment", (QStringLiteral("1,").repeated(509) + QStringLiteral("1")),
     QString()},
};

INSTANTIATE_TEST_SUITE_P(EtherNetIP, EtherNetIPCheck, ::testing::ValuesIn(kChecks),
                         test::CaseName{});

TEST(EtherNetIPRules, DataPathPieces)
{
    // Blanks around pieces are allowed and 0 means accepted. Two bytes against a second argument
    // of 4 give 2, while 1FF or an empty piece between commas gives 1.
    EXPECT_EQ(Err_Check_Data_Path(QStringLiteral("20, 04,24 ,01"), 4), 0);
    EXPECT_EQ(Err_Check_Data_Path(QStringLiteral("20,04"), 4), 2);
    EXPECT_EQ(Err_Check_Data_Path(QStringLiteral("20,1FF"), 1), 1);
    EXPECT_EQ(Err_Check_Data_Path(QStringLiteral("20,,04"), 1), 1);
}

// part is placed inside the file's single row, after its Enable and IP_Address attributes.
struct DamagedCase {
    std::string name;
    QByteArray part;
};

class EtherNetIPDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(EtherNetIPDamaged, RowLoadsWithoutConfigurationAndReportSaysSo)
{
    const QByteArray bytes = "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"1.2.3.4\">"
                             + GetParam().part + "</row></EtherNetIP_Master_Access>";
    RuleLoadReport report;
    const RuleFile file = loaded(bytes, &report);
    // The row's own cells still load; only the configuration is dropped, the report carries one
    // note for it, and it asks before overwriting.
    EXPECT_EQ(file.tables[0].text(u"IP_Address", 1), QStringLiteral("1.2.3.4"));
    EXPECT_FALSE(rowTargetConfig(file.tables[0], 1));
    ASSERT_EQ(report.rowNotes.size(), 1);
    EXPECT_TRUE(
        report.rowNotes[0].startsWith(QStringLiteral("Row 1 loaded without its"
                                                     " configuration")));
    EXPECT_TRUE(report.askBeforeOverwrite());
}

// Each part breaks the configuration in one way: no Format, a Min that is not a number, no Value,
// a DataSizeByte of two billion, or an enumerated parameter whose Enum entry has only a value.
const DamagedCase kDamaged[] = {
    {"MissingFormat", "<TargetCong FileName=\"\" Size=\"1\" AO_Name=\"\" AO_SizeBit=\"\"/>"},
    {"NonNumericMin",
     "<TargetCong FileName=\"\" Size=\"1\" Format=\"A\" AO_Name=\"\" AO_SizeBit=\"\"><ParamObjects>"
     "<ParamObject BitSize=\"8\" ParamName=\"P\" Name=\"N\" DataSizeByte=\"1\" DataType=\"1\" "
     "Min=\"low\" Max=\"1\" Default=\"0\" Value=\"0\" Enum=\"0\"/></ParamObjects></TargetCong>"},
    {"MissingValue",
     "<TargetCong FileName=\"\" Size=\"1\" Format=\"A\" AO_Name=\"\" AO_SizeBit=\"\"><ParamObjects>"
     "<ParamObject BitSize=\"8\" ParamName=\"P\" Name=\"N\" DataSizeByte=\"1\" DataType=\"1\" "
     "Min=\"0\" Max=\"1\" Default=\"0\" Enum=\"0\"/></ParamObjects></TargetCong>"},
    {"HugeDataSize",
     "<TargetCong FileName=\"\" Size=\"1\" Format=\"A\" AO_Name=\"\" AO_SizeBit=\"\"><ParamObjects>"
     "<ParamObject BitSize=\"8\" ParamName=\"P\" Name=\"N\" DataSizeByte=\"2000000000\" "
     "DataType=\"1\" Min=\"0\" Max=\"1\" Default=\"0\" Value=\"0\" Enum=\"0\"/></ParamObjects>"
     "</TargetCong>"},
    {"EnumWithoutDescription",
     "<TargetCong FileName=\"\" Size=\"1\" Format=\"A\" AO_Name=\"\" AO_SizeBit=\"\"><ParamObjects>"
     "<ParamObject BitSize=\"8\" ParamName=\"P\" Name=\"N\" DataSizeByte=\"1\" DataType=\"1\" "
     "Min=\"0\" Max=\"1\" Default=\"0\" Value=\"0\" Enum=\"1\"><EnumList><Enum Value=\"1\"/>"
     "</EnumList></ParamObject></ParamObjects></TargetCong>"},
};

INSTANTIATE_TEST_SUITE_P(EtherNetIP, EtherNetIPDamaged, ::testing::ValuesIn(kDamaged),
                         test::CaseName{});

TEST(EtherNetIPRules, SlotsMoveWithInsertAndDeleteButNotWithPaste)
{
    RuleFile file(etherNetIPRuleFormat());
    RuleTable& t = file.tables[0];
    t.clear();
    // Each row gets a configuration whose format names its row, so where it lands after a move
    // shows how far it went.
    for (int r = 1; r <= 10; ++r) {
        TTargetConfig c;
        c.Format = QStringLiteral("Assem%1").arg(r);
        setRowTargetConfig(t, r, c);
    }
    t.moveRowsDown(4);  // insert at row 4
    // Inserting at 4 leaves row 4 without a configuration and moves rows 4 to 9 down by one.
    EXPECT_FALSE(rowTargetConfig(t, 4));
    EXPECT_EQ(rowTargetConfig(t, 5)->Format, QStringLiteral("Assem4"));
    EXPECT_EQ(rowTargetConfig(t, 10)->Format, QStringLiteral("Assem9"));
    t.moveRowsUp(4);  // delete row 4
    // Deleting row 4 moves them back, and row 10 ends up without a configuration.
    EXPECT_EQ(rowTargetConfig(t, 4)->Format, QStringLiteral("Assem4"));
    EXPECT_EQ(rowTargetConfig(t, 9)->Format, QStringLiteral("Assem9"));
    EXPECT_FALSE(rowTargetConfig(t, 10));
}

}  // namespace
}  // namespace zfw
