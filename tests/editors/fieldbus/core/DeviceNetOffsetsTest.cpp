// The DeviceNet byte offsets without their window: which slave's offsets a file gives to which
// slave, what a bad file reports, the output check and its message, and the written file.

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "editors/fieldbus/core/UDeviceNetOffsets.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <map>

namespace zfw {
namespace {

// The default language is filled once, on the first call, and then shared by every test that turns
// a result into message text; the tests only read it.
const ProgramState& english()
{
    static const ProgramState lang = [] {
        ProgramState s;
        Fill_Default_Language(s);
        return s;
    }();
    return lang;
}

// ID, NB_IN and NB_OUT are spliced in as given, so a case can pass hex text, a number past the
// range or a non-number and see how the net file's parser takes it; the mnemonic is always empty.
QByteArray slaveRow(const char* id, const char* in, const char* out)
{
    return QByteArray("<row ID=\"") + id + "\" NB_IN=\"" + in + "\" NB_OUT=\"" + out
           + "\" Mnemonic=\"\"/>";
}

QByteArray net(const QByteArray& rows) { return "<DNET_Net>" + rows + "</DNET_Net>"; }

// A "Nodo_DNET" with the given attribute text (empty: none) and offsets, in and out.
QByteArray node(const char* id, const QList<const char*>& in, const QList<const char*>& out)
{
    QByteArray x = "<Nodo_DNET";
    // An empty id leaves the ID attribute out altogether, which is how the match cases force
    // matching by position.
    if (*id)
        x += QByteArray(" ID=\"") + id + "\"";
    x += "><ByteIN>";
    // Input rows get the mnemonic "m" plus their offset, so the written file below shows "m7" and
    // proves input mnemonics survive a save; output rows keep an empty one.
    for (const char* o : in)
        x += QByteArray("<row Offset=\"") + o + "\" Mnemonic=\"m" + o + "\"/>";
    x += "</ByteIN><ByteOUT>";
    for (const char* o : out)
        x += QByteArray("<row Offset=\"") + o + "\" Mnemonic=\"\"/>";
    return x + "</ByteOUT></Nodo_DNET>";
}

QByteArray offsets(const QByteArray& nodes)
{
    return "<Define_Offset>" + nodes + "</Define_Offset>";
}

// Both files are parsed under the fixed names that the bad-file messages quote. A null offsets
// array stands for no offsets file: an empty ProjectXmlLoad is passed instead of a parse, which
// the NoOffsetsFile case relies on.
DefOffsetOpening open(TDefOffsetModel& m, const QByteArray& netXml, const QByteArray& offXml)
{
    const QString netName = QStringLiteral("DNETM_Net.xml");
    const QString offName = QStringLiteral("DNETM_DefOff.xml");
    return m.open(parseProjectXml(netXml, netName),
                  offXml.isNull() ? ProjectXmlLoad{} : parseProjectXml(offXml, offName), netName,
                  offName);
}

// Which offsets go to which slave

struct MatchCase {
    const char* name;
    QByteArray net;
    // Text of the offsets file; a null array means there is no file.
    QByteArray offsets;
    QList<QStringList> inputs;  // SL_ByteIN of each slave
};

// Example from ByIdInAnotherOrder: the file lists node "0x2" before node "1", yet slave 1 gets
// {"10"} and slave 2 {"20"}, so IDs are read as numbers, hex included, and matched regardless of
// order. Once any element lacks an ID or two slaves share one, matching falls back to position. A
// grown byte count is padded with "None" and a shrunk one loses its extra rows.
const MatchCase kMatchCases[] = {
    // Slave 5 was deleted from the list: slave 9, now first, keeps its own offsets.
    {"ByIdAfterTheFirstSlaveWasDeleted",
     net(slaveRow("9", "2", "0")),
     offsets(node("5", {"1", "2"}, {}) + node("9", {"7", "8"}, {})),
     {{"7", "8"}}},
    {"ByIdInAnotherOrder",
     net(slaveRow("1", "1", "0") + slaveRow("2", "1", "0")),
     offsets(node("0x2", {"20"}, {}) + node("1", {"10"}, {})),
     {{"10"}, {"20"}}},
    {"ByPositionWithoutIds",
     net(slaveRow("9", "2", "0") + slaveRow("4", "1", "0")),
     offsets(node("", {"1", "2"}, {}) + node("", {"3"}, {})),
     {{"1", "2"}, {"3"}}},
    {"ByPositionWhenOneElementLacksTheId",
     net(slaveRow("9", "1", "0") + slaveRow("4", "1", "0")),
     offsets(node("4", {"1"}, {}) + node("", {"3"}, {})),
     {{"1"}, {"3"}}},
    {"ByPositionWhenTwoSlavesShareAnId",
     net(slaveRow("3", "1", "0") + slaveRow("3", "1", "0")),
     offsets(node("3", {"1"}, {}) + node("4", {"2"}, {})),
     {{"1"}, {"2"}}},
    {"ASlaveWithoutElementKeepsNone",
     net(slaveRow("1", "1", "0") + slaveRow("2", "2", "0")),
     offsets(node("1", {"5"}, {})),
     {{"5"}, {"None", "None"}}},
    {"GrownByteCountShowsNoneForTheNewBytes",
     net(slaveRow("1", "3", "0")),
     offsets(node("1", {"5"}, {})),
     {{"5", "None", "None"}}},
    {"ShrunkByteCountDropsTheExtraRows",
     net(slaveRow("1", "1", "0")),
     offsets(node("1", {"5", "6", "7"}, {})),
     {{"5"}}},
    {"NoOffsetsFile", net(slaveRow("1", "2", "0")), QByteArray(), {{"None", "None"}}},
    {"ElementsPastTheSlavesAreSkipped",
     net(slaveRow("1", "1", "0")),
     offsets(node("", {"5"}, {}) + node("", {"6"}, {})),
     {{"5"}}},
};

class DeviceNetOffsetMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(DeviceNetOffsetMatch, OffsetsGoToTheirSlave)
{
    const MatchCase& c = GetParam();
    TDefOffsetModel m;
    const DefOffsetOpening opening = open(m, c.net, c.offsets);
    // A well-matched file must not flag the model as needing a save; the message is formatted only
    // so a failure shows why.
    EXPECT_FALSE(opening.askBeforeSaving())
        << defOffsetOpeningMessage(opening, english()).toStdString();
    // The slave count comes from the net file alone; elements beyond the last slave are dropped,
    // as ElementsPastTheSlavesAreSkipped shows.
    ASSERT_EQ(m.List_Slaves_DN.size(), std::size_t(c.inputs.size()));
    for (qsizetype i = 0; i < c.inputs.size(); ++i) {
        EXPECT_EQ(m.List_Slaves_DN[std::size_t(i)].SL_ByteIN, c.inputs[i]) << i;
        // The mnemonic list must keep the length of the offsets list, also for slaves that were
        // padded or trimmed.
        EXPECT_EQ(m.List_Slaves_DN[std::size_t(i)].SL_ByteIN_M.size(), c.inputs[i].size());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceNetOffsetMatch, ::testing::ValuesIn(kMatchCases),
                         test::CaseName());

// What a bad file reports

struct BadCase {
    const char* name;
    QByteArray net;
    QByteArray offsets;
    // Slaves read before the bad row are kept, so a fault in row 2 leaves 1 slave and a fault in
    // row 1 leaves none; faults in the offsets file keep the one slave of the net file.
    std::size_t slavesKept;
    // Expected start of the message; only the prefix is compared.
    const char* message;
};

// Example limits: ID 64 is refused by the slave editor's range, and 70000 is refused because a
// byte count is held in 16 bits (at most 65535). "0x" with no digits is no integer. An offsets
// file that is not XML names only the file, with no row.
const BadCase kBadCases[] = {
    {"IdNoInteger", net(slaveRow("1", "1", "1") + slaveRow("x", "1", "1")), QByteArray(), 1,
     "Warning!!! The file could not be read completely: DNETM_Net.xml, row 2: the value is no "
     "integer or out of range: ID = \"x\""},
    {"IdPastTheSlaveEditorsRange", net(slaveRow("64", "1", "1")), QByteArray(), 0,
     "Warning!!! The file could not be read completely: DNETM_Net.xml, row 1: the value is no "
     "integer or out of range: ID = \"64\""},
    {"ByteCountPast16Bits", net(slaveRow("1", "70000", "1")), QByteArray(), 0,
     "Warning!!! The file could not be read completely: DNETM_Net.xml, row 1: the value is no "
     "integer or out of range: NB_IN = \"70000\""},
    {"HexMarkerAlone", net(slaveRow("1", "1", "0x")), QByteArray(), 0,
     "Warning!!! The file could not be read completely: DNETM_Net.xml, row 1: the value is no "
     "integer or out of range: NB_OUT = \"0x\""},
    {"MissingAttribute", net(slaveRow("1", "1", "1") + "<row ID=\"2\" NB_IN=\"1\"/>"), QByteArray(),
     1,
     "Warning!!! The file could not be read completely: DNETM_Net.xml, row 2: missing attribute "
     "NB_OUT"},
    {"MissingByteOut", net(slaveRow("1", "1", "1")),
     offsets("<Nodo_DNET ID=\"1\"><ByteIN><row Offset=\"4\" Mnemonic=\"\"/></ByteIN></Nodo_DNET>"),
     1,
     "Warning!!! The file could not be read completely: DNETM_DefOff.xml, row 1: missing "
     "element ByteOUT"},
    {"OffsetRowWithoutOffset", net(slaveRow("1", "1", "1")),
     offsets("<Nodo_DNET><ByteIN><row Mnemonic=\"a\"/></ByteIN><ByteOUT/></Nodo_DNET>"), 1,
     "Warning!!! The file could not be read completely: DNETM_DefOff.xml, row 1: missing "
     "attribute Offset"},
    {"OffsetsFileNotXml", net(slaveRow("1", "1", "1")), QByteArray("<Define_Offset><Nodo"), 1,
     "Warning!!! The file could not be read completely: DNETM_DefOff.xml"},
};

class DeviceNetOffsetBadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(DeviceNetOffsetBadFile, NamesFileAndRowKeepsWhatWasReadAndAsksBeforeSaving)
{
    const BadCase& c = GetParam();
    TDefOffsetModel m;
    const DefOffsetOpening opening = open(m, c.net, c.offsets);
    // Every read fault must set the ask-before-saving flag, whichever file it came from.
    EXPECT_TRUE(opening.askBeforeSaving());
    EXPECT_EQ(m.List_Slaves_DN.size(), c.slavesKept);
    const QString message = defOffsetOpeningMessage(opening, english());
    // Only the prefix is pinned, so any text after the named file, row and attribute may change
    // without breaking the test.
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceNetOffsetBadFile, ::testing::ValuesIn(kBadCases),
                         test::CaseName());

// The output check

TSlave_DN slave(int id, QStringList out)
{
    // Only the outputs are set: ByteOUT is the list's length and the mnemonic list gets the same
    // number of empty strings, so the slave is consistent when Check_Data reads it.
    TSlave_DN s;
    s.ID = std::uint8_t(id);
    s.ByteOUT = std::uint16_t(out.size());
    s.SL_ByteOUT = out;
    s.SL_ByteOUT_M = QStringList(out.size(), QString());
    return s;
}

// Offset 10 is taken by slave 3 at byte 0 and by slave 7 at byte 2; the "None" bytes in between
// are skipped, and byte numbers are positions in SL_ByteOUT counted from 0.
TEST(DeviceNetOffsetCheck, AnOutputOffsetTakenTwiceNamesBothBytesExactly)
{
    TDefOffsetModel m;
    m.List_Slaves_DN = {slave(3, {"10", "None", "11"}), slave(7, {"None", "12", "10"})};
    const DefOffsetFault f = m.Check_Data();
    EXPECT_EQ(defOffsetFaultMessage(f, english()).toStdString(),
              "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
              "( First ID = 3 Byte = 0, Second ID = 7 Byte = 2)");
}

// A clash inside one slave is reported like a clash between two: byte 0 and byte 2 both take
// offset 0.
TEST(DeviceNetOffsetCheck, OneSlaveTakingAnOffsetTwiceIsNamedTwice)
{
    TDefOffsetModel m;
    m.List_Slaves_DN = {slave(5, {"0", "1439", "0"})};
    EXPECT_EQ(defOffsetFaultMessage(m.Check_Data(), english()).toStdString(),
              "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
              "( First ID = 5 Byte = 0, Second ID = 5 Byte = 2)");
}

// Repeated "None", the last offset 1439 and the same input offset used twice all pass, so only
// output offsets are checked for repeats.
TEST(DeviceNetOffsetCheck, NoneAnywhereAndSharedInputsPass)
{
    TDefOffsetModel m;
    TSlave_DN a = slave(1, {"None", "None", "1439"});
    a.SL_ByteIN = {"4", "4"};
    m.List_Slaves_DN = {a, slave(2, {"None", "0"})};
    EXPECT_TRUE(m.Check_Data().ok());
}

TEST(DeviceNetOffsetCheck, TheTableHoldsWhoTookEachOffsetUntilItIsReset)
{
    TDefOffsetModel m;
    m.List_Slaves_DN = {slave(3, {"10", "None", "1439"}), slave(7, {"0"})};
    ASSERT_TRUE(m.Check_Data().ok());
    // A second check starts from a free table, or every offset would be taken twice.
    ASSERT_TRUE(m.Check_Data().ok());
    // Collects the occupied slots, keyed by offset; a default DefOffsetTaker marks a free slot.
    const auto taken = [&m] {
        std::map<int, DefOffsetTaker> t;
        for (std::size_t o = 0; o < m.Check_Byte_Offset.size(); ++o)
            if (m.Check_Byte_Offset[o] != DefOffsetTaker{})
                t[int(o)] = m.Check_Byte_Offset[o];
        return t;
    };
    EXPECT_EQ(m.Check_Byte_Offset.size(), 1440u);
    // Each taken slot holds the slave's ID and the byte position: offset 1439 is taken by slave 3
    // at byte 2, offset 0 by slave 7 at byte 0.
    EXPECT_EQ(taken(), (std::map<int, DefOffsetTaker>{{0, {7, 0}}, {10, {3, 0}}, {1439, {3, 2}}}));

    // Resetting frees every slot but keeps the table at its full size of 1440.
    m.Reset_Array_Check();
    EXPECT_EQ(m.Check_Byte_Offset.size(), 1440u);
    EXPECT_TRUE(taken().empty());
}

// Offset 1440 is one past the last slot; the message names slave 7 and byte 1, the byte that holds
// it.
TEST(DeviceNetOffsetCheck, AnOffsetPastTheArrayNamesSlaveAndByte)
{
    TDefOffsetModel m;
    m.List_Slaves_DN = {slave(1, {"0"}), slave(7, {"None", "1440"})};
    EXPECT_EQ(defOffsetFaultMessage(m.Check_Data(), english()).toStdString(),
              "Error in ByteOUT! The offset is above 1439: ID = 7 Byte = 1");
}

// The written file

TEST(DeviceNetOffsetFile, WritesEachSlaveWithItsIdAndReadsBackTheSame)
{
    // The net file's "0x3F" is written back as ID 63, the element without an ID gets its slave's
    // ID by position, and the second slave, with no bytes and no element, is written with empty
    // ByteIN and ByteOUT.
    TDefOffsetModel m;
    ASSERT_FALSE(open(m, net(slaveRow("0x3F", "1", "2") + slaveRow("2", "0", "0")),
                      offsets(node("", {"7"}, {"None", "9"})))
                     .askBeforeSaving());
    const QByteArray bytes = m.document().toByteArray();
    EXPECT_EQ(bytes.toStdString(),
              "<Define_Offset>\n"
              "  <Nodo_DNET ID=\"63\">\n"
              "    <ByteIN>\n"
              "      <row Offset=\"7\" Mnemonic=\"m7\"/>\n"
              "    </ByteIN>\n"
              "    <ByteOUT>\n"
              "      <row Offset=\"None\" Mnemonic=\"\"/>\n"
              "      <row Offset=\"9\" Mnemonic=\"\"/>\n"
              "    </ByteOUT>\n"
              "  </Nodo_DNET>\n"
              "  <Nodo_DNET ID=\"2\">\n"
              "    <ByteIN/>\n"
              "    <ByteOUT/>\n"
              "  </Nodo_DNET>\n"
              "</Define_Offset>\n"
              "<!--SW_VERSION = 1.000-->\n");
    TDefOffsetModel again;
    // Reopening the written bytes against the same net file must give the same bytes again, so a
    // save followed by an open is stable.
    open(again, net(slaveRow("0x3F", "1", "2") + slaveRow("2", "0", "0")), bytes);
    EXPECT_EQ(again.document().toByteArray(), bytes);
}

}  // namespace
}  // namespace zfw
