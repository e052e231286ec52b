// The EDS writer: golden files worked out from the project files with the clock fixed, every
// written file read back by a strict reader of the test's own, the 12-hour clock, the PDO
// counts, the values it refuses and the atomic write.

#include "EdsCheck.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "editors/fieldbus/core/UEDSWriter.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace zfw {
namespace {

// A fixed clock makes the date and time written into each file the same on every run, so the
// golden files can match byte for byte.
const QDateTime kClock(QDate(2026, 3, 7), QTime(18, 5, 41));

QString dataDir(const QString& name)
{
    // ZFW_TEST_DATA_DIR is a string-literal macro; adjacent literals join into the folder of the
    // EDS test data.
    return QStringLiteral(ZFW_TEST_DATA_DIR "/fieldbus/eds/") + name;
}

class EdsTest : public test::TempStateTest {
protected:
    // The default language is filled into the fixture's program state, so fault and warning texts
    // can be compared with lang().lang() of their text id.
    void SetUp() override
    {
        TempStateTest::SetUp();
        Fill_Default_Language(programState());
    }
    const ProgramState& lang() const { return programState(); }

    // Builds the file in memory: each given text is parsed under the file name the writer expects,
    // and nullopt passes an empty load, as when that project file is absent.
    EdsResult build(const std::optional<QByteArray>& pdo, const std::optional<QByteArray>& sdo)
    {
        const ProjectXmlLoad a = pdo ? parseProjectXml(*pdo, QStringLiteral("PDO_CANopen.xml"))
                                     : ProjectXmlLoad{};
        const ProjectXmlLoad b = sdo ? parseProjectXml(*sdo,
                                                       QStringLiteral("SDO_Server_CANopen.xml"))
                                     : ProjectXmlLoad{};
        return buildEdsFile(a, b, kClock, lang());
    }
};

// Golden files

struct GoldenCase {
    const char* name;
};

const GoldenCase kGoldenCases[] = {{"empty"}, {"edges"}, {"full30"}};

class EdsGolden : public EdsTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(EdsGolden, WritesTheFileWorkedOutByHand)
{
    const QString dir = dataDir(QLatin1String(GetParam().name));
    const QString target = path(QStringLiteral("out.eds"));
    const EdsResult r = Create_EDS_File(target, dir + QStringLiteral("/PDO_CANopen.xml"),
                                        dir + QStringLiteral("/SDO_Server_CANopen.xml"), kClock,
                                        lang());
    ASSERT_TRUE(r.ok()) << edsFaultMessage(r.fault, lang()).toStdString();
    // Golden inputs are well inside every limit, so they must build without a warning.
    EXPECT_TRUE(r.warnings.isEmpty());
    const QByteArray written = test::readFile(target);
    const QByteArray expected = test::readFile(dir + QStringLiteral("/expected.eds"));
    // An empty or missing expected file would leave the comparison below proving nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written.toStdString(), expected.toStdString());
    // Matching the golden file is not enough: the written bytes must also pass the test's own
    // strict reader.
    EXPECT_EQ(test::edsFaults(written), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Files, EdsGolden, ::testing::ValuesIn(kGoldenCases), test::CaseName());

// The reader of the test finds what it is there to find: a file it accepts, broken in one
// place, is refused.
TEST_F(EdsTest, TheTestsReaderRefusesBrokenFiles)
{
    const QByteArray good = test::readFile(dataDir(QStringLiteral("edges/expected.eds")));
    ASSERT_EQ(test::edsFaults(good), QStringList());
    // Each pair breaks one rule in a fresh copy of a good file: a PDO count, a section name, a sub
    // count, an object list entry, a mapping value, a limit past 16 bits, a line ending and a
    // required section.
    const std::pair<QByteArray, QByteArray> breaks[] = {
        {"NrOfRXPDO=2", "NrOfRXPDO=3"},
        {"[7000sub2]", "[7000sub1]"},
        {"SubNumber=3\r\nParameterName=RPDO1", "SubNumber=4\r\nParameterName=RPDO1"},
        {"9=0x1400", "9=0x1401"},
        {"DefaultValue=0x70000208", "DefaultValue=0x70000308"},
        {"HighLimit=0xFFFF\r\n", "HighLimit=0x10000\r\n"},
        {"Lines=0\r\n", "Lines=0\n"},
        {"[DummyUsage]", "[Comments]"},
    };
    for (const auto& [from, to] : breaks) {
        QByteArray broken = good;
        ASSERT_TRUE(broken.contains(from)) << from.toStdString();
        // Only the first occurrence is replaced, so each break stays in one place.
        broken.replace(broken.indexOf(from), from.size(), to);
        EXPECT_NE(test::edsFaults(broken), QStringList()) << to.toStdString();
    }
}

// The clock

struct TimeCase {
    const char* name;
    int hour;
    int minute;
    const char* text;
};

// Hour 0 is 12AM and hour 12 is 12PM; other afternoon hours subtract 12, and hours are
// zero-padded, so 18:05 becomes 06:05PM.
const TimeCase kTimeCases[] = {
    {"Midnight", 0, 0, "12:00AM"},       {"HalfPastMidnight", 0, 30, "12:30AM"},
    {"Morning", 9, 7, "09:07AM"},        {"BeforeNoon", 11, 59, "11:59AM"},
    {"Noon", 12, 0, "12:00PM"},          {"AfterNoon", 12, 1, "12:01PM"},
    {"HalfPastNoon", 12, 30, "12:30PM"}, {"Evening", 18, 5, "06:05PM"},
    {"LastMinute", 23, 59, "11:59PM"},
};

class EdsTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(EdsTime, UsesTheTwelveHourClock)
{
    EXPECT_EQ(edsTimeText(QTime(GetParam().hour, GetParam().minute)),
              QLatin1String(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Times, EdsTime, ::testing::ValuesIn(kTimeCases), test::CaseName());

TEST(EdsDate, MonthDayYearWithTwoDigitMonthAndDay)
{
    EXPECT_EQ(edsDateText(QDate(2026, 3, 7)), QLatin1String("03-07-2026"));
    EXPECT_EQ(edsDateText(QDate(2026, 12, 31)), QLatin1String("12-31-2026"));
    // Only month and day get two digits; the year is written as is, so 987 stays three digits.
    EXPECT_EQ(edsDateText(QDate(987, 10, 1)), QLatin1String("10-01-987"));
}

// PDO counts

QByteArray pdoFile(int receive, int transmit)
{
    // Receive rows get COB-IDs from 0x200 up and length 1, transmit rows from 0x180 up and length
    // 2, all written as decimal text.
    QByteArray x = "<PDO_CANopen><Receive_PDO>";
    for (int i = 0; i < receive; ++i)
        x += "<row COB-ID=\"" + QByteArray::number(0x200 + i) + "\" Dimension=\"1\"/>";
    x += "</Receive_PDO><Transmit_PDO>";
    for (int i = 0; i < transmit; ++i)
        x += "<row COB-ID=\"" + QByteArray::number(0x180 + i) + "\" Dimension=\"2\"/>";
    return x + "</Transmit_PDO></PDO_CANopen>";
}

struct CountCase {
    const char* name;
    int receive;
    int transmit;
    int nrOfRx;
    int nrOfTx;
    bool warned;
};

// Each direction is capped at 30 PDOs; rows beyond that are left out with a warning, so 31 receive
// rows give 30 and 5000 transmit rows give 30.
const CountCase kCountCases[] = {
    {"None", 0, 0, 0, 0, false},
    {"OneEach", 1, 1, 1, 1, false},
    {"ThirtyReceive", 30, 0, 30, 0, false},
    {"ThirtyOneGivesThirtyAndAWarning", 31, 2, 30, 2, true},
    {"ManyTransmitRows", 0, 5000, 0, 30, true},
};

class EdsCounts : public EdsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EdsCounts, NrOfPdosFollowTheTables)
{
    const CountCase& c = GetParam();
    const EdsResult r = build(pdoFile(c.receive, c.transmit), std::nullopt);
    ASSERT_TRUE(r.ok()) << edsFaultMessage(r.fault, lang()).toStdString();
    QStringList faults;
    const test::EdsFile eds = test::readEds(r.bytes, &faults);
    const test::EdsSection* info = eds.section(QStringLiteral("DeviceInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->value(QStringLiteral("NrOfRXPDO")), QString::number(c.nrOfRx));
    EXPECT_EQ(info->value(QStringLiteral("NrOfTXPDO")), QString::number(c.nrOfTx));
    // Eight fixed objects plus three per PDO are listed: for 30 receive and 2 transmit PDOs that
    // is 8 + 90 + 6 = 104.
    EXPECT_EQ(
        eds.section(QStringLiteral("OptionalObjects"))->value(QStringLiteral("SupportedObjects")),
        QString::number(8 + 3 * c.nrOfRx + 3 * c.nrOfTx));
    EXPECT_EQ(test::edsFaults(r.bytes), QStringList());
    EXPECT_EQ(!r.warnings.isEmpty(), c.warned);
    if (c.warned) {
        // The warning must start with the language's text for left-out PDOs.
        EXPECT_TRUE(r.warnings.front().startsWith(lang().lang(kEdsTextPdosLeftOut)));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EdsCounts, ::testing::ValuesIn(kCountCases), test::CaseName());

// A COB-ID that does not read as a number is 0 and a length that does not is 8, the PDO's
// full frame; the texts read as the PDO editor reads them.
TEST_F(EdsTest, UnreadablePdoNumbersTakeTheirDefaults)
{
    struct Row {
        const char* cobId;
        const char* dimension;
        const char* cobValue;
        const char* subNumber;  // of the mapping object: the length plus one
    };
    // Traced examples: " $2A1" reads as hex 0x2A1 despite the leading space, and " 3" as length 3,
    // giving SubNumber 4; "-1" gives 0xFFFFFFFF; a trailing space makes "0x181 " and "7 "
    // unreadable, so they fall back to 0 and length 8; "2147483648" also falls back to 0.
    const Row rows[] = {
        {"abc", "", "0x00000000", "9"},          {"0x181 ", "x", "0x00000000", "9"},
        {" $2A1", " 3", "0x000002A1", "4"},      {"-1", "0x2", "0xFFFFFFFF", "3"},
        {"2147483648", "7 ", "0x00000000", "9"},
    };
    QByteArray pdo = "<PDO_CANopen><Receive_PDO>";
    for (const Row& row : rows)
        pdo += QByteArray("<row COB-ID=\"") + row.cobId + "\" Dimension=\"" + row.dimension
               + "\"/>";
    pdo += "</Receive_PDO><Transmit_PDO/></PDO_CANopen>";
    const EdsResult r = build(pdo, std::nullopt);
    ASSERT_TRUE(r.ok()) << edsFaultMessage(r.fault, lang()).toStdString();
    EXPECT_EQ(test::edsFaults(r.bytes), QStringList());
    QStringList faults;
    const test::EdsFile eds = test::readEds(r.bytes, &faults);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].cobId);
        // The communication section is named in upper-case hex with "sub1", as 1400SUB1 up to
        // 1404SUB1; the mapping section is the plain hex index 1600 to 1604.
        const test::EdsSection* cob = eds.section(
            QStringLiteral("%1sub1").arg(0x1400 + i, 4, 16).toUpper());
        const test::EdsSection* map = eds.section(QString::number(0x1600 + i, 16));
        ASSERT_NE(cob, nullptr);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(cob->value(QStringLiteral("DefaultValue")), QLatin1String(rows[i].cobValue));
        EXPECT_EQ(map->value(QStringLiteral("SubNumber")), QLatin1String(rows[i].subNumber));
    }
}

// What the writer refuses

QByteArray sdoFile(const QByteArray& readRows, const QByteArray& writeRows = {})
{
    // Read rows go to SDO_Read and write rows to SDO_Write; both tables are always present.
    return "<SDO_Server_CANopen><SDO_Read>" + readRows + "</SDO_Read><SDO_Write>" + writeRows
           + "</SDO_Write></SDO_Server_CANopen>";
}

QByteArray sdoRow(const char* index, const char* sub, const char* nByte)
{
    return QByteArray("<row Index=\"") + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + nByte
           + "\"/>";
}

struct RefusalCase {
    const char* name;
    std::optional<QByteArray> pdo;
    std::optional<QByteArray> sdo;
    // Expected text id of the fault.
    int text;
    // Table named by the fault; empty when the whole file is refused.
    const char* table;
    // Row counted from 1; 0 when the fault names no row.
    int row;
};

// Notable cases: 0x12000 must be refused rather than cut to 0x2000, and "8192" with sub-index
// "0x1" is the same pair as 0x2000/1 because both are compared as numbers, so row 3 is the repeat.
// Across tables, SDO_Read already lists 0x2000/1 and the repeat is row 2 of SDO_Write.
const RefusalCase kRefusals[] = {
    {"PdoFileNotXml", QByteArray("<PDO_CANopen><Receive_PDO>"), std::nullopt,
     kEdsTextFileUnreadable, "", 0},
    {"SdoFileEmpty", std::nullopt, QByteArray(), kEdsTextFileUnreadable, "", 0},
    {"NoTransmitTable", QByteArray("<PDO_CANopen><Receive_PDO/></PDO_CANopen>"), std::nullopt,
     kEdsTextNoTable, "Transmit_PDO", 0},
    {"NoSdoWriteTable", std::nullopt,
     QByteArray("<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>"), kEdsTextNoTable,
     "SDO_Write", 0},
    {"PdoWithoutDimension",
     QByteArray("<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\"/><row COB-ID=\"2\"/>"
                "</Receive_PDO><Transmit_PDO/></PDO_CANopen>"),
     std::nullopt, kEdsTextNoAttribute, "Receive_PDO", 2},
    {"DimensionNine",
     QByteArray("<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"1\" Dimension=\"9\"/>"
                "</Transmit_PDO></PDO_CANopen>"),
     std::nullopt, kEdsTextDimension, "Transmit_PDO", 1},
    {"DimensionZero",
     QByteArray("<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"0\"/></Receive_PDO>"
                "<Transmit_PDO/></PDO_CANopen>"),
     std::nullopt, kEdsTextDimension, "Receive_PDO", 1},
    {"SdoWithoutNByte", std::nullopt, sdoFile("<row Index=\"0x2000\" SubIndex=\"1\"/>"),
     kEdsTextNoAttribute, "SDO_Read", 1},
    {"IndexOfAFixedObject", std::nullopt, sdoFile(sdoRow("0x1018", "1", "1")), kEdsTextIndex,
     "SDO_Read", 1},
    {"IndexPastTheArea", std::nullopt, sdoFile({}, sdoRow("0x6000", "1", "1")), kEdsTextIndex,
     "SDO_Write", 1},
    {"HexMarkerAlone", std::nullopt, sdoFile(sdoRow("0x", "1", "1")), kEdsTextIndex, "SDO_Read", 1},
    {"IndexPast32Bits", std::nullopt, sdoFile(sdoRow("4294975488", "1", "1")), kEdsTextIndex,
     "SDO_Read", 1},
    {"IndexWrappingTo16Bits", std::nullopt, sdoFile(sdoRow("0x12000", "1", "1")), kEdsTextIndex,
     "SDO_Read", 1},
    {"SubIndex256", std::nullopt, sdoFile(sdoRow("0x2000", "256", "1")), kEdsTextSubIndex,
     "SDO_Read", 1},
    {"NByteThree", std::nullopt, sdoFile(sdoRow("0x2000", "1", "3")), kEdsTextNByte, "SDO_Read", 1},
    {"DuplicateWithinATable", std::nullopt,
     sdoFile(sdoRow("0x2000", "1", "1") + sdoRow("0x2001", "1", "1") + sdoRow("8192", "0x1", "2")),
     kEdsTextDuplicate, "SDO_Read", 3},
    {"DuplicateAcrossTables", std::nullopt,
     sdoFile(sdoRow("0x2000", "1", "1"), sdoRow("0x2001", "1", "1") + sdoRow("0x2000", "1", "4")),
     kEdsTextDuplicate, "SDO_Write", 2},
};

class EdsRefusal : public EdsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EdsRefusal, NamesFileTableAndRowAndLeavesTheTargetAsItWas)
{
    const RefusalCase& c = GetParam();
    const QString pdoPath = path(QStringLiteral("PDO_CANopen.xml"));
    const QString sdoPath = path(QStringLiteral("SDO_Server_CANopen.xml"));
    // Only the files a case gives are written; the other path does not exist.
    if (c.pdo) {
        ASSERT_TRUE(test::writeFile(pdoPath, *c.pdo));
    }
    if (c.sdo) {
        ASSERT_TRUE(test::writeFile(sdoPath, *c.sdo));
    }
    const QString target = path(QStringLiteral("device.eds"));
    // The target already holds text, so the test can show that a refusal leaves it untouched.
    ASSERT_TRUE(test::writeFile(target, "old contents"));

    const EdsResult r = Create_EDS_File(target, pdoPath, sdoPath, kClock, lang());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault.text, c.text);
    EXPECT_EQ(r.fault.table, QLatin1String(c.table));
    EXPECT_EQ(r.fault.row, c.row);
    EXPECT_TRUE(r.bytes.isEmpty());
    const QString message = edsFaultMessage(r.fault, lang());
    EXPECT_TRUE(message.startsWith(lang().lang(c.text))) << message.toStdString();
    // The message names the PDO file when the case gives one, and the server file otherwise.
    EXPECT_TRUE(message.contains(displayPath(c.pdo ? pdoPath : sdoPath))) << message.toStdString();
    if (c.row > 0) {
        EXPECT_TRUE(message.contains(lang().lang(kEdsTextRow) + QString::number(c.row)))
            << message.toStdString();
    }
    EXPECT_EQ(test::readFile(target), QByteArray("old contents"));
    // The folder must hold only the old target and the inputs, hidden files included, so a refused
    // write leaves no file behind.
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden).size(),
              1 + (c.pdo ? 1 : 0) + (c.sdo ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Files, EdsRefusal, ::testing::ValuesIn(kRefusals), test::CaseName());

// The server file repeats 0x2000/1 across its two tables, so the project is refused; none.xml does
// not exist and only stands for a missing PDO file.
TEST_F(EdsTest, ARefusedProjectWritesNoFile)
{
    const QString sdoPath = path(QStringLiteral("SDO_Server_CANopen.xml"));
    ASSERT_TRUE(
        test::writeFile(sdoPath, sdoFile(sdoRow("0x2000", "1", "1"), sdoRow("0x2000", "1", "1"))));
    const QString target = path(QStringLiteral("new.eds"));
    EXPECT_FALSE(
        Create_EDS_File(target, path(QStringLiteral("none.xml")), sdoPath, kClock, lang()).ok());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// The loaders as callers use them one by one: the PDO loader starts afresh, the server loader
// appends to what is listed, and the search compares the whole argument with the 16-bit index.
TEST_F(EdsTest, LoadersStartAfreshOrAppendAndFindSearchesTheWholeIndex)
{
    EdsLists lists;
    // The pre-filled receive list and left-out counter show that Load_PDO_List clears both before
    // it reads.
    lists.PDO_Receive_List = QList<PDO_Entry>(3);
    lists.transmitRowsLeftOut = 4;
    EdsFault fault;
    const auto pdo = [](const QByteArray& xml) {
        return parseProjectXml(xml, QStringLiteral("PDO_CANopen.xml"));
    };
    ASSERT_TRUE(Load_PDO_List(pdo("<P><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\" "
                                  "Dimension=\"2\"/></Transmit_PDO></P>"),
                              lists, fault));
    EXPECT_TRUE(lists.PDO_Receive_List.isEmpty());
    ASSERT_EQ(lists.PDO_Transmit_List.size(), 1);
    EXPECT_EQ(lists.PDO_Transmit_List[0].COB_ID, 0x181);
    EXPECT_EQ(lists.transmitRowsLeftOut, 0);
    // An empty load, as for a missing file, is accepted and empties the lists.
    ASSERT_TRUE(Load_PDO_List(ProjectXmlLoad{}, lists, fault));
    EXPECT_TRUE(lists.PDO_Transmit_List.isEmpty());
    // A PDO file without a Transmit_PDO table is refused.
    EXPECT_FALSE(Load_PDO_List(pdo("<P><Receive_PDO/></P>"), lists, fault));
    EXPECT_EQ(fault.text, kEdsTextNoTable);

    const auto sdo = [](const QByteArray& xml) {
        return parseProjectXml(xml, QStringLiteral("SDO_Server_CANopen.xml"));
    };
    ASSERT_TRUE(Load_SDO_Server_List(sdo(sdoFile(sdoRow("0x3000", "1", "1"))), lists, fault));
    // The second load appends: 12288 is 0x3000, so its row joins the object from the first load as
    // a second, writable sub-index with quantity 4, while 0x2000 becomes a new object after it.
    ASSERT_TRUE(Load_SDO_Server_List(
        sdo(sdoFile({}, sdoRow("0x2000", "2", "2") + sdoRow("12288", "2", "4"))), lists, fault));
    ASSERT_EQ(lists.SDO_Index_List.size(), 2);
    ASSERT_EQ(lists.SDO_Index_List[0].Sub_Indexs.size(), 2);
    EXPECT_TRUE(lists.SDO_Index_List[0].Sub_Indexs[0].Readonly);
    EXPECT_FALSE(lists.SDO_Index_List[0].Sub_Indexs[1].Readonly);
    EXPECT_EQ(lists.SDO_Index_List[0].Sub_Indexs[1].Quantity, 4);
    // A pair listed by an earlier load is a repeat as much as one of the same file.
    EXPECT_FALSE(Load_SDO_Server_List(sdo(sdoFile(sdoRow("0x3000", "1", "2"))), lists, fault));
    EXPECT_EQ(fault.text, kEdsTextDuplicate);

    // The search compares the whole argument, so 0x13000 does not find 0x3000, and -1 finds
    // nothing.
    const std::pair<int, int> finds[] = {
        {0x3000, 0}, {0x2000, 1}, {0x4000, -1}, {0x13000, -1}, {-1, -1}};
    for (const auto& [index, position] : finds)
        EXPECT_EQ(Find_SDO_Index(lists.SDO_Index_List, index), position) << index;
}

// Callers may list one sub-index twice; the sort must keep such entries in the order they were
// listed, on lists long enough that an unstable sort would reorder them.
TEST(EdsSort, SortsEachObjectBySubIndexKeepingTheOrderOfEqualOnes)
{
    QList<SDO_Index> list(2);
    list[0].Index = 0x2000;
    // 64 entries cycle through sub-indexes 7 down to 0, eight of each, and Quantity records each
    // entry's original place, so equal sub-indexes must come out with rising quantities.
    for (int i = 0; i < 64; ++i)
        list[0].Sub_Indexs.append({std::uint8_t(7 - i % 8), std::uint8_t(i), i % 2 == 0, {}});
    list[1].Index = 0x2001;
    // A second object with a single entry must be left as it was.
    list[1].Sub_Indexs.append({9, 4, false, {}});
    Sort_SDO_Sub_Index(list);
    const QList<SDO_Sub_Type>& subs = list[0].Sub_Indexs;
    ASSERT_EQ(subs.size(), 64);
    for (int i = 1; i < subs.size(); ++i) {
        ASSERT_LE(subs[i - 1].Sub, subs[i].Sub) << i;
        if (subs[i - 1].Sub == subs[i].Sub) {
            EXPECT_LT(subs[i - 1].Quantity, subs[i].Quantity) << i;
        }
    }
    ASSERT_EQ(list[1].Sub_Indexs.size(), 1);
    EXPECT_EQ(list[1].Sub_Indexs[0].Sub, 9);
    EXPECT_EQ(list[1].Sub_Indexs[0].Quantity, 4);
}

TEST_F(EdsTest, AHundredThousandServerRowsGiveTheirObjectsInTheOrderFirstMet)
{
    QByteArray rows;
    // 256 sub-indexes per object, starting at 0x5FFF and going down: 100000 rows fill 390 objects
    // (99840 rows) and start a 391st, 0x5E79, with 160 rows, the last being sub-index 0x9F.
    // Objects keep the order they were first met, not sorted by index.
    for (int i = 0; i < 100000; ++i)
        rows += sdoRow(QByteArray::number(0x5FFF - i / 256).constData(),
                       QByteArray::number(i % 256).constData(), "2");
    const EdsResult r = build(std::nullopt, sdoFile(rows));
    ASSERT_TRUE(r.ok()) << edsFaultMessage(r.fault, lang()).toStdString();
    EXPECT_TRUE(r.bytes.contains("[ManufacturerObjects]\r\nSupportedObjects=391\r\n1=0x5FFF\r\n"));
    EXPECT_TRUE(r.bytes.contains("\r\n391=0x5E79\r\n"));
    EXPECT_TRUE(
        r.bytes.endsWith("[5E79sub9F]\r\nParameterName=Application Variable\r\n"
                         "ObjectType=0x7\r\nDataType=0x0006\r\nLowLimit=0x0000\r\n"
                         "HighLimit=0xFFFF\r\nDefaultValue=0x0000\r\nAccessType=ro\r\n"
                         "PDOMapping=0\r\n\r\n\r\n"));
}

// The write

TEST_F(EdsTest, AFailedWriteReportsAndLeavesTheOldFile)
{
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/device.eds");
    ASSERT_TRUE(test::writeFile(target, "old contents"));
    // The folder is made read-only so the writer cannot create files in it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const EdsResult r = Create_EDS_File(target, path(QStringLiteral("none.xml")),
                                        path(QStringLiteral("none2.xml")), kClock, lang());
    // Write permission is restored before any check, so the temporary folder can still be removed
    // when a check fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without permission checks, as for the root user, the write succeeds and nothing here can be
    // tested.
    if (QFileInfo(folder).isWritable() && r.ok())
        GTEST_SKIP() << "the folder stays writable (run as root)";
    EXPECT_EQ(r.fault.text, kEdsTextWriteFailed);
    EXPECT_TRUE(edsFaultMessage(r.fault, lang()).contains(displayPath(target)));
    EXPECT_EQ(test::readFile(target), QByteArray("old contents"));
    // Only the old file remains, so a failed write leaves no temporary file behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(EdsTest, AFolderInPlaceOfTheTargetIsReported)
{
    const QString target = path(QStringLiteral("device.eds"));
    // A folder sits at the target path: the write must fail and the folder must stay.
    ASSERT_TRUE(QDir().mkpath(target));
    const EdsResult r = Create_EDS_File(target, path(QStringLiteral("none.xml")),
                                        path(QStringLiteral("none2.xml")), kClock, lang());
    EXPECT_EQ(r.fault.text, kEdsTextWriteFailed);
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(EdsTest, WritingTwiceReplacesTheFile)
{
    const QString target = path(QStringLiteral("device.eds"));
    const QString pdoPath = path(QStringLiteral("PDO_CANopen.xml"));
    // The first write has no PDO file at all and still succeeds; the second one, after the PDO
    // file appears, must replace the file.
    ASSERT_TRUE(
        Create_EDS_File(target, pdoPath, path(QStringLiteral("none.xml")), kClock, lang()).ok());
    ASSERT_TRUE(test::writeFile(pdoPath, pdoFile(2, 1)));
    ASSERT_TRUE(
        Create_EDS_File(target, pdoPath, path(QStringLiteral("none.xml")), kClock, lang()).ok());
    EXPECT_TRUE(test::readFile(target).contains("NrOfRXPDO=2\r\n"));
}

}  // namespace
}  // namespace zfw
