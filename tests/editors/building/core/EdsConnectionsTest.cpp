// Decoding the connections and the identity of an EDS file.

#include "editors/building/core/UEDSConnections.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Narrows each int to a byte so the paths below can be written as plain hex literals.
QList<std::uint8_t> bytes(std::initializer_list<int> b)
{
    QList<std::uint8_t> out;
    for (int v : b)
        out.append(std::uint8_t(v));
    return out;
}

// When found is false, decodeConnPath must give no value and the four numbers are not compared.
struct PathCase {
    std::string name;
    QList<std::uint8_t> path;
    bool found;
    std::uint32_t instOT = 0, instTO = 0, cpOT = 0, cpTO = 0;
};

class ConnPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ConnPath, DecodesInstancesAndConnectionPoints)
{
    const PathCase& c = GetParam();
    const auto v = decodeConnPath(c.path);
    ASSERT_EQ(v.has_value(), c.found);
    if (!c.found)
        return;
    EXPECT_EQ(v->InstanceOT, c.instOT);
    EXPECT_EQ(v->InstanceTO, c.instTO);
    EXPECT_EQ(v->ConnPointOT, c.cpOT);
    EXPECT_EQ(v->ConnPointTO, c.cpTO);
}

// The first connection point read becomes O > T and the second T > O. One instance segment serves
// both directions, and no instance segment gives 1 for both. In Instance16BitAligned the byte
// after 0x25 is skipped, and 0x2C, 0x01 read low byte first give 300. In
// Class16BitAndConnPoint32Bit, 0x10, 0x27, 0x00, 0x00 give 10000. An instance value of 0x2C is
// taken as 44, not as a segment. A trailing byte, a first segment that is not a class, or a value
// running past the end each refuse the path.
const PathCase kPaths[] = {
    {"SameInstanceBothWays", bytes({0x20, 0x04, 0x24, 0x64, 0x2C, 0x96, 0x2C, 0x64}), true, 100,
     100, 150, 100},
    {"InstancePerDirection", bytes({0x20, 0x04, 0x24, 0x01, 0x2C, 0x65, 0x24, 0x02, 0x2C, 0x66}),
     true, 1, 2, 101, 102},
    {"NoInstanceSegment", bytes({0x20, 0x04, 0x2C, 0x64, 0x2C, 0x65}), true, 1, 1, 100, 101},
    {"Instance16BitAligned", bytes({0x20, 0x04, 0x25, 0x00, 0x2C, 0x01, 0x2C, 0x64, 0x2C, 0x65}),
     true, 300, 300, 100, 101},
    {"InstanceValueLooksLikeSegment", bytes({0x20, 0x04, 0x24, 0x2C, 0x2C, 0x64, 0x2C, 0x65}), true,
     44, 44, 100, 101},
    {"Class16BitAndConnPoint32Bit",
     bytes({0x21, 0x00, 0x04, 0x00, 0x24, 0x05, 0x2E, 0x00, 0x10, 0x27, 0x00, 0x00, 0x2C, 0x07}),
     true, 5, 5, 10000, 7},
    {"SingleConnectionPoint", bytes({0x20, 0x04, 0x24, 0x64, 0x2C, 0x96, 0x00}), false, 0, 0, 0, 0},
    {"FiveBytes", bytes({0x20, 0x04, 0x2C, 0x64, 0x2C}), false, 0, 0, 0, 0},
    {"NoClassSegment", bytes({0x24, 0x04, 0x2C, 0x64, 0x2C, 0x65}), false, 0, 0, 0, 0},
    {"LastConnPointWithoutValue", bytes({0x20, 0x04, 0x24, 0x01, 0x2C, 0x65, 0x2C}), false, 0, 0, 0,
     0},
    {"Wide16BitValuePastEnd", bytes({0x20, 0x04, 0x24, 0x01, 0x2C, 0x65, 0x2D, 0x01}), false, 0, 0,
     0, 0},
    {"Wide32BitValuePastEnd", bytes({0x20, 0x04, 0x24, 0x01, 0x2C, 0x65, 0x2E, 0x00, 0x01, 0x02}),
     false, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Eds, ConnPath, ::testing::ValuesIn(kPaths), test::CaseName{});

// The segment readers on their own: alignment, where the index ends, and a byte that is not
// a segment of their kind.
struct SegmentCase {
    std::string name;
    std::vector<int> path;
    int index;
    bool conn;  // Get_ConnectionPoint, else Get_Instance for T > O only
    std::uint32_t value;
    // indexAfter is the index of the last byte the reader consumed, not of the next byte to read.
    int indexAfter;
};

class Segment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Segment, ReadsValueAndMovesIndex)
{
    const SegmentCase& c = GetParam();
    EdsPath path{};
    // The value-initialised path is zero past the copied bytes, and the past-the-end case relies
    // on that.
    std::copy(c.path.begin(), c.path.end(), path.begin());
    int index = c.index;
    // Starting both outputs at 77 shows which one the reader writes: only T > O, and nothing at
    // all when the byte is a segment of another kind.
    std::uint32_t ot = 77, to = 77;
    if (c.conn)
        Get_ConnectionPoint(path, index, to);
    else
        Get_Instance(path, index, ot, to, false, true);
    EXPECT_EQ(to, c.value);
    EXPECT_EQ(ot, 77u);
    EXPECT_EQ(index, c.indexAfter);
}

// A 16-bit or 32-bit value starts at an even index. From index 2 the pad byte at 3 is skipped and
// the value is read from 4; from index 3 it follows at once, so 0x34, 0x12 gives 0x1234 and the
// index ends at 5. A byte that is not an instance segment still sets the instance to 1 and steps
// the index back by one. A byte that is not a connection point leaves both value and index as they
// were.
const SegmentCase kSegments[] = {
    {"Instance8", {0x20, 0x04, 0x24, 0x64}, 2, false, 100, 3},
    {"Instance16FromOdd", {0x20, 0x04, 0x25, 0x00, 0x2C, 0x01}, 2, false, 300, 5},
    {"Instance16FromEven", {0x21, 0x00, 0x04, 0x25, 0x34, 0x12}, 3, false, 0x1234, 5},
    {"Instance32", {0x20, 0x04, 0x26, 0x00, 0x78, 0x56, 0x34, 0x12}, 2, false, 0x12345678, 7},
    {"NotAnInstanceGivesOne", {0x20, 0x04, 0x2C, 0x64}, 2, false, 1, 1},
    {"ConnPoint8", {0x20, 0x04, 0x2C, 0x96}, 2, true, 150, 3},
    {"ConnPoint16", {0x20, 0x04, 0x2D, 0x00, 0x65, 0x00}, 2, true, 101, 5},
    {"ConnPoint32PastPathReadsZeros",
     {0x20, 0x04, 0x24, 0x01, 0x2E, 0x00, 0x00, 0x00, 0x01},
     4,
     true,
     1,
     11},
    {"NotAConnPointChangesNothing", {0x20, 0x04, 0x24, 0x01}, 2, true, 77, 2},
};

INSTANTIATE_TEST_SUITE_P(Eds, Segment, ::testing::ValuesIn(kSegments), test::CaseName{});

// A connection entry with the given connection parameters and path.
QString entry(const QString& params, const QString& path)
{
    return QStringLiteral("0x04030002,%1,,,,,,,,,4,Assem5,\"Name, quoted\",\"Help\",%2")
        .arg(params, path);
}

struct HeaderCase {
    std::string name;
    QString params;
    // ot and to are the texts dimHeaderOTText and dimHeaderTOText must show for the decoded
    // values.
    QString ot, to;  // the chooser's texts
};

class DimHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DimHeader, TakesBits8To10And12To14)
{
    const auto c = DecodeConnStr(
        entry(GetParam().params, QStringLiteral("20 04 24 01 2C 65 2C 66")));
    ASSERT_TRUE(c);
    EXPECT_EQ(dimHeaderOTText(c->DimHeaderOT), GetParam().ot);
    EXPECT_EQ(dimHeaderTOText(c->DimHeaderTO), GetParam().to);
}

// O > T takes bits 8 to 10 and T > O takes bits 12 to 14 of the parameters, so 0x2300 gives 3 and
// 2. 0x0400 gives 4 and 0, which both show as Default. 0xFFFF8CFF does the same, since 0x8C gives
// 4 in the low three bits and its upper digit 8 gives 0. An unreadable parameter word gives 7 for
// both.
const HeaderCase kHeaders[] = {
    {"DefaultsShowDefault", QStringLiteral("0x00000400"), QStringLiteral("Default"),
     QStringLiteral("Default")},
    {"ThreeAndTwo", QStringLiteral("0x00002300"), QStringLiteral("3"), QStringLiteral("2")},
    {"OtherBitsIgnored", QStringLiteral("0xFFFF8CFF"), QStringLiteral("Default"),
     QStringLiteral("Default")},
    {"UnreadableGivesSevens", QStringLiteral("param"), QStringLiteral("7"), QStringLiteral("7")},
};

INSTANTIATE_TEST_SUITE_P(Eds, DimHeader, ::testing::ValuesIn(kHeaders), test::CaseName{});

TEST(EdsConnStr, KeepsQuotedFieldsAndSkipsShortEntries)
{
    // The path still decodes inside quotes, while the name and help text keep their quotes.
    const auto c = DecodeConnStr(
        entry(QStringLiteral("0x0400"), QStringLiteral("\"20 04 24 01 2C 65 2C 66\"")));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ConnName, QStringLiteral("\"Name, quoted\""));
    EXPECT_EQ(c->HelpStr, QStringLiteral("\"Help\""));
    EXPECT_EQ(c->TargetConfSize, QStringLiteral("4"));
    EXPECT_EQ(c->TargetConfFormat, QStringLiteral("Assem5"));
    EXPECT_EQ(c->ConnPointTO, 0x66u);
    // Fourteen fields are one short of an entry and give no connection.
    EXPECT_FALSE(DecodeConnStr(QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14")));
}

TEST(EdsConnStr, PathLongerThanItsBufferGivesNoConnection)
{
    QString path = QStringLiteral("20 04 24 01 2C 65 2C 66");
    QString longPath = path;
    // Appending kEdsPathCapacity more bytes to an eight-byte path overflows the buffer whatever
    // the capacity is set to.
    for (int i = 0; i < kEdsPathCapacity; ++i)
        longPath += QStringLiteral(" 00");
    EXPECT_FALSE(DecodeConnStr(entry(QStringLiteral("0"), longPath)));
    // Parameter references in the path are skipped and do not count.
    EXPECT_TRUE(DecodeConnStr(
        entry(QStringLiteral("0"), QStringLiteral("20 04 [Param1] 24 01 2C 65 2C 66"))));
}

TEST(EdsSplit, QuotesProtectSeparatorsAndNoTrailingEmptyField)
{
    QStringList f;
    // Commas and semicolons both split, except inside quotes. The doubled comma gives an empty
    // field, and the final semicolon leaves no empty field after d.
    Split_EDS_Fields(u"a,\"b;c\",,d;", f);
    EXPECT_EQ(f, (QStringList{QStringLiteral("a"), QStringLiteral("\"b;c\""), QString(),
                              QStringLiteral("d")}));
    f.clear();
    // An unclosed quote keeps everything after it as one field.
    Split_EDS_Fields(u"\"open, quote", f);
    EXPECT_EQ(f, QStringList{QStringLiteral("\"open, quote")});
}

struct DeviceCase {
    std::string name;
    QString line;
    // nullopt means the line holds another key; a matching key whose value can't be read gives 0
    // instead.
    std::optional<qint64> value;
};

class DeviceValue : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceValue, ReadsKeyValue)
{
    EXPECT_EQ(GetDeviceValue(GetParam().line, u"VENDCODE"), GetParam().value);
    // The [Device] rules name their keys with the "=": the same answer.
    EXPECT_EQ(GetDeviceValue(GetParam().line, u"VENDCODE ="), GetParam().value);
}

// An upper-case 0X reads as hex, and blanks or tabs before "=" are allowed. A missing semicolon or
// a non-number gives 0. A key that only begins with VENDCODE does not match.
const DeviceCase kDevice[] = {
    {"HexUpperCased", QStringLiteral("VENDCODE = 0X0001;"), 1},
    {"Decimal", QStringLiteral("VENDCODE = 1234;"), 1234},
    {"NoBlankBeforeEquals", QStringLiteral("VENDCODE= 7;"), 7},
    {"ManyBlanksBeforeEquals", QStringLiteral("VENDCODE \t  = 9;"), 9},
    {"ValueRightAfterEquals", QStringLiteral("VENDCODE =12;"), 12},
    {"NoSemicolonGivesZero", QStringLiteral("VENDCODE = 5"), 0},
    {"UnreadableGivesZero", QStringLiteral("VENDCODE = FIVE;"), 0},
    {"OtherKey", QStringLiteral("VENDNAME = \"X\";"), std::nullopt},
    {"LongerKey", QStringLiteral("VENDCODEX = 3;"), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Eds, DeviceValue, ::testing::ValuesIn(kDevice), test::CaseName{});

// Splits on line feeds only, giving one list entry per text line.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

TEST(EdsFile, DecodesIdentityAndMultiLineEntries)
{
    // The first entry spans several lines, with a $ comment after each piece. Its parameters
    // 0x44640405 give 4 in bits 8 to 10 and 0 in bits 12 to 14, as checked below.
    const EdsConnections r = decodeEdsConnections(lines(R"([File]
  DescText = "sample";
[Device]
  VendCode = 0x0001;    $ vendor
  ProdType = 12;
  ProdCode = 3;
  MajRev = 2;
  MinRev = 1;
[Connection Manager]
  Connection1 =
      0x04030002,        $ trigger
      0x44640405,        $ parameters
      ,,,                $ O>T
      ,,,                $ T>O
      ,,                 $ proxy
      4, Assem100,       $ target configuration
      "Exclusive Owner", "",
      "20 04 24 64 2C 96 2C 64";
  Connection2 = 0x04030002,0x00002300,,,,,,,,,,,"Second","","20 04 24 01 2C 65 24 02 2C 66";
  Connection3 = 0x04030002,0x00002300,,,,,,,,,,,
      "Third", "a=b",
      "20 04 24 01 2C 65 2C 66";
[Params]
)"));
    // The [Device] keys are read even though they are written here in mixed case, and 0x0001 reads
    // as 1.
    EXPECT_EQ(r.identity.VendCode, 1);
    EXPECT_EQ(r.identity.ProdType, 12);
    EXPECT_EQ(r.identity.ProdCode, 3);
    EXPECT_EQ(r.identity.MajRev, 2);
    EXPECT_EQ(r.identity.MinRev, 1);
    // Vendor, product type and product code come two bytes each, low byte first. Then comes the
    // major revision with its top bit set, so 2 shows as 0x82, and then the minor revision.
    EXPECT_EQ(electronicKeyText(r.identity),
              QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x82, 0x01"));

    // The third entry's line holding "=" is lost, which leaves it too few fields.
    ASSERT_EQ(r.List_Conn.size(), 2);
    const TConnData& a = r.List_Conn[0];
    EXPECT_EQ(a.ConnIndex, 1);
    EXPECT_EQ(a.ConnName, QStringLiteral("\"Exclusive Owner\""));
    EXPECT_EQ(a.TargetConfSize, QStringLiteral("4"));
    EXPECT_EQ(a.TargetConfFormat, QStringLiteral("Assem100"));
    EXPECT_EQ(a.DimHeaderOT, 4);
    EXPECT_EQ(a.DimHeaderTO, 0);
    EXPECT_EQ(a.InstanceOT, 100u);
    EXPECT_EQ(a.ConnPointOT, 150u);
    // ConnIndex follows the key's number, so Connection2 gives 2.
    EXPECT_EQ(r.List_Conn[1].ConnIndex, 2);
    // Connection2 has two instance segments, so T > O gets the second one, 2.
    EXPECT_EQ(r.List_Conn[1].InstanceTO, 2u);
    // Its parameters 0x00002300 give 3 in bits 8 to 10.
    EXPECT_EQ(r.List_Conn[1].DimHeaderOT, 3);
}

TEST(EdsFile, NoDeviceSectionLeavesIdentityEmpty)
{
    // The lone entry has a single field, far too few, and there is no [Device] section.
    const EdsConnections r = decodeEdsConnections(
        lines("[Connection Manager]\nConnection1 = 1;\n"));
    EXPECT_TRUE(r.identity.isEmpty());
    EXPECT_TRUE(r.List_Conn.isEmpty());
}

TEST(EdsKey, MajorRevisionAbove127KeepsTwoDigits)
{
    // Only VendCode and MajRev are set: 0x1234 appears low byte first as 0x34, 0x12, and 200 is
    // 0xC8, which already has its top bit, so the revision stays one two-digit byte.
    EdsDeviceIdentity id;
    id.VendCode = 0x1234;
    id.MajRev = 200;
    EXPECT_EQ(electronicKeyText(id),
              QStringLiteral("0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x00"));
}

}  // namespace
}  // namespace zfw
