#include "editors/metering/core/MBusScanWriters.h"

#include "editors/metering/core/MBusNetwork.h"
#include "editors/metering/core/MBusNumbers.h"

#include "MBusTestBytes.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace zfw {
namespace {

using test::hexBytes;

// Two wired meters as the decoder leaves them: the first with a 32-bit volume, a 16-bit
// temperature, an 8-character text under a plain-text unit "m3" and a BCD number; the second
// with an error flag and a maximum with storage, tariff and subunit.
TSlaveMBusList wiredScan()
{
    TSlaveMBusList list;
    TMBusDecoder decoder;
    bool complete;
    decoder.Decode_Frame_Wired(
        test::longFrame(5, hexBytes("45 23 01 00 22 04 01 07 00 00 00 00"),
                        hexBytes("04 13 40 E2 01 00  02 5B 15 00  "
                                 "0D 7C 02 33 6D 08 41 42 43 44 45 46 47 48  0B 78 56 34 12")),
        list, -1, complete);
    decoder.Decode_Frame_Wired(test::longFrame(7, hexBytes("21 43 65 87 00 00 02 02 00 00 00 00"),
                                               hexBytes("01 FD 17 05  D4 D5 23 13 01 00 00 00")),
                               list, -1, complete);
    return list;
}

// One readable meter (fillers among its records) and one whose data stayed encrypted.
TSlaveWMBusList wirelessScan()
{
    TSlaveWMBusList list;
    TWMBusIntake intake;
    const QDateTime when(QDate(2026, 12, 1), QTime(8, 0));
    intake.Decode_Frame_Wireless(
        hexBytes("16 44 22 04 78 56 34 12 01 07 7A 01 00 10 05 2F 2F 04 13 40 E2 01 00 "
                 "01 FD 17 05 9C"),
        TRadioModule::rmRadioCrafts, list, when);
    intake.Decode_Frame_Wireless(
        hexBytes("16 44 22 04 11 11 11 11 01 07 7A 01 00 10 05 11 22 33 44 55 66 77 88 99 "
                 "AA BB CC 9C"),
        TRadioModule::rmRadioCrafts, list, when);
    list[0]->Enable_Key = true;
    list[0]->Key[15] = 0xFF;
    list[1]->Enable = false;
    return list;
}

class ScanWriters : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QByteArray bytes(const char* name) const { return test::readFile(path(name)); }

    QTemporaryDir m_dir;
    TScanChecks m_checks{{true, false}, {{true, false, true, true}}};
};

TEST_F(ScanWriters, WiredVariant0WithStartRegistersPerNode)
{
    TSaveConfXML in;
    in.XML_Code_Dev = 0;
    in.StartModnode = 1;
    in.SMN_Array = {100, 200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    in.Cut_After = 5;
    in.File_Name = path("v0.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, true, wiredScan(), m_checks));
    test::expectGolden(bytes("v0.xml"), "conf_wired_v0.xml");
}

TEST_F(ScanWriters, WiredVariant4GroupsTheNodes)
{
    TSaveConfXML in;
    in.XML_Code_Dev = 4;
    in.Mod_Start = 1;
    in.Index_Baud = 3;
    in.Index_Par = 1;
    in.Node_ID_Type = 1;
    in.SND_NKE = 1;
    in.File_Name = path("v4.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, wiredScan(), m_checks));
    test::expectGolden(bytes("v4.xml"), "conf_wired_v4.xml");
}

TEST_F(ScanWriters, SecondaryAddressedNodesReadBackWithTheirSecondaryAddress)
{
    // Variant 2 writes the primary address into "ID" whatever the addressing; the network
    // editor's reader used to take it for the secondary address of such a node.
    TSaveConfXML in;
    in.XML_Code_Dev = 2;
    in.Node_ID_Type = 1;
    in.File_Name = path("secondary.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, wiredScan(), {}));
    const MBusNetworkLoad back = loadMBusNetwork(in.File_Name);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    ASSERT_EQ(back.nodes.size(), 2u);
    EXPECT_EQ(back.nodes[0].Node_Sec, 12345);
    EXPECT_EQ(back.nodes[0].Node_Pri, 5);
    EXPECT_EQ(back.nodes[1].Node_Sec, 87654321);
    EXPECT_EQ(back.nodes[1].Var_List.size(), 2u);
}

TEST_F(ScanWriters, WiredVariant12)
{
    TSaveConfXML in;
    in.XML_Code_Dev = 12;
    in.Reset_App = 1;
    in.File_Name = path("v12.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, true, wiredScan(), {}));
    test::expectGolden(bytes("v12.xml"), "conf_wired_v12.xml");
}

TEST_F(ScanWriters, RegistersFollowEachOtherByDataSize)
{
    TSaveConfXML in;
    in.Mod_Start = 100;
    in.File_Name = path("regs.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, wiredScan(), m_checks));
    const ProjectXmlLoad load = loadProjectXml(in.File_Name);
    ASSERT_TRUE(load.ok());
    QStringList regs;
    for (const XmlElement& node : rowElements(load.root))
        for (const XmlElement& var : rowElements(node))
            regs.append(var.attribute("ModReg").value_or(QString()));
    // 32-bit: 2 registers, 16-bit: 1, 8 characters: 4, 6-digit BCD: 2; without start
    // registers per node an unchecked record takes its registers all the same.
    EXPECT_EQ(regs, (QStringList{"100", "102", "103", "107", "109", "110"}));
}

TEST_F(ScanWriters, DimensionAndRegistersByDataField)
{
    struct Field {
        quint8 dimension;
        qint32 nbyte;
        const char* dim;
        int registers;
    };
    // Texts take (characters + 1) / 2 registers, a half going to the even neighbour.
    const Field fields[] = {
        {1, 1, "0", 1},  {9, 1, "0", 1},  {2, 2, "1", 1},   {10, 2, "1", 1},  {3, 3, "4", 2},
        {11, 3, "4", 2}, {4, 4, "2", 2},  {12, 4, "2", 2},  {5, 4, "6", 2},   {6, 6, "5", 3},
        {14, 6, "5", 3}, {7, 8, "3", 4},  {13, 4, "7", 2},  {13, 5, "7", 3},  {13, 6, "7", 4},
        {13, 8, "7", 4}, {13, 1, "7", 1}, {0, 0, "255", 0}, {8, 0, "255", 0}, {15, 0, "255", 0},
    };
    auto meter = std::make_shared<TSlave_MBus>();
    for (const Field& f : fields) {
        TVariable_MBus v;
        v.dimension = f.dimension;
        v.nbyte = f.nbyte;
        v.VIF_ASCII = QStringLiteral("kept only for plain-text units");
        meter->List_Var.push_back(v);
    }
    TSaveConfXML in;
    in.Mod_Start = 100;
    in.File_Name = path("dims.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, {meter}, {}));
    const ProjectXmlLoad load = loadProjectXml(in.File_Name);
    ASSERT_TRUE(load.ok());
    const QList<XmlElement> nodes = rowElements(load.root);
    ASSERT_EQ(nodes.size(), 1);
    const QList<XmlElement> vars = rowElements(nodes[0]);
    ASSERT_EQ(std::size_t(vars.size()), std::size(fields));
    int reg = 100;
    for (qsizetype i = 0; i < vars.size(); ++i) {
        const Field& f = fields[std::size_t(i)];
        SCOPED_TRACE(testing::Message() << "data field " << int(f.dimension) << ", " << f.nbyte);
        EXPECT_EQ(vars[i].attribute("Dim"), QString::fromLatin1(f.dim));
        EXPECT_EQ(vars[i].attribute("ModReg"), QString::number(reg));
        EXPECT_EQ(vars[i].attribute("Length"),
                  f.dimension == 13 ? QString::number(f.nbyte) : QStringLiteral("0"));
        EXPECT_EQ(vars[i].attribute("VIF_ASCII"), QString());
        reg += f.registers;
    }
}

// The network file numbers the function field its own way: maximum and minimum trade
// places, the others keep their code.
TEST_F(ScanWriters, FunctionFieldAsTheNetworkFileNumbersIt)
{
    struct Case {
        quint16 decoded;
        const char* written;
    };
    const Case cases[] = {{0, "0"}, {1, "2"}, {2, "1"}, {3, "3"}};
    auto meter = std::make_shared<TSlave_MBus>();
    for (const Case& c : cases) {
        TVariable_MBus v;
        v.dimension = 2;
        v.function_fild = c.decoded;
        meter->List_Var.push_back(v);
    }
    TSaveConfXML in;
    in.File_Name = path("functions.xml");
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, {meter}, {}));
    const ProjectXmlLoad load = loadProjectXml(in.File_Name);
    ASSERT_TRUE(load.ok());
    const QList<XmlElement> vars = rowElements(load.root.firstChildElement());
    ASSERT_EQ(std::size_t(vars.size()), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(vars[qsizetype(i)].attribute("Fun_Field"), QLatin1String(cases[i].written))
            << "decoded " << cases[i].decoded;
}

// An address with its top bit set: the network file holds it as a signed 32-bit number, the
// scan report as its eight hexadecimal digits.
TEST_F(ScanWriters, WirelessAddressWithTheTopBitSet)
{
    TSlaveWMBusList list = wirelessScan();
    list[0]->ALA_Address = static_cast<qint32>(0x87654321u);
    TSaveConfXML in;
    in.File_Name = path("network.xml");
    ASSERT_TRUE(Save_XML_Conf_Wireless(in, false, list));
    const ProjectXmlLoad network = loadProjectXml(in.File_Name);
    ASSERT_TRUE(network.ok());
    EXPECT_EQ(network.root.firstChildElement().attribute("wMBus_Add"),
              QStringLiteral("-2023406815"));
    const MBusNetworkLoad back = loadMBusNetwork(in.File_Name);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    ASSERT_EQ(back.nodes.size(), 2u);
    EXPECT_EQ(back.nodes[0].wMBus_Add, QStringLiteral("-2023406815"));

    ASSERT_TRUE(Save_Wireless_XML_File_DLL(path("report.xml"), list));
    const ProjectXmlLoad report = loadProjectXml(path("report.xml"));
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.root.firstChildElement().attribute("Address"), QStringLiteral("87654321"));
}

TEST_F(ScanWriters, AppendKeepsTheFilesNodes)
{
    TNodo old;
    old.Enable = 1;
    old.MBus_Type = 1;
    old.Node_Pri = 1;
    old.Node_Sec = 1;
    old.Description = QStringLiteral("Kept");
    const QString file = path("M_Bus.xml");
    ASSERT_TRUE(saveMBusNetwork(file, {old, old}));
    TSaveConfXML in;
    in.Append = 1;
    in.File_Name = file;
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, wiredScan(), {}));
    const MBusNetworkLoad back = loadMBusNetwork(file);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    ASSERT_EQ(back.nodes.size(), 4u);
    EXPECT_EQ(back.nodes[0], old);
    EXPECT_EQ(back.nodes[1], old);
    EXPECT_EQ(back.nodes[2].Description, QStringLiteral("AAB"));
    EXPECT_EQ(back.nodes[2].Var_List.size(), 4u);
    EXPECT_EQ(back.nodes[3].Node_Pri, 7);
}

TEST_F(ScanWriters, NothingIsWrittenWhenItCannotBeDoneWhole)
{
    TSaveConfXML in;
    in.File_Name = path("none.xml");
    // Empty list: no message, no file.
    ScanSaveResult r = Save_XML_Conf_Wired(in, false, {}, {});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(Save_XML_Conf_Wireless(in, false, {}).written);
    // Start registers for one node of two.
    in.StartModnode = 1;
    in.SMN_Array = {100};
    r = Save_XML_Conf_Wired(in, false, wiredScan(), {});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.contains(QStringLiteral("none.xml")));
    EXPECT_FALSE(Save_XML_Conf_Wireless(in, false, wirelessScan()).written);
    // Appending to a file that is not there.
    in.StartModnode = 0;
    in.Append = 1;
    r = Save_XML_Conf_Wired(in, false, wiredScan(), {});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.contains(QStringLiteral("none.xml")));
    EXPECT_FALSE(QFile::exists(in.File_Name));
}

// A record the network file cannot describe is left out and named; the file written is one
// the network editor reads, and the other records keep their positions and registers.
TEST_F(ScanWriters, RecordsTheFileCannotDescribeAreLeftOutAndNamed)
{
    TSlaveMBusList list;
    TMBusDecoder decoder;
    bool complete;
    // A volume, then a volume with eight DIFEs whose storage number takes 33 bits, then a
    // byte under the plain-text unit "m" + U+0001 (shown as "m?"), then a temperature.
    ASSERT_EQ(decoder.Decode_Frame_Wired(
                  test::longFrame(5, hexBytes("45 23 01 00 22 04 01 07 00 00 00 00"),
                                  hexBytes("04 13 40 E2 01 00  "
                                           "C4 8F 8F 8F 8F 8F 8F 8F 0F 13 01 00 00 00  "
                                           "01 7C 02 01 6D 05  02 5B 15 00")),
                  list, -1, complete),
              0);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->List_Var.size(), 4u);
    ASSERT_EQ(list[0]->List_Var[1].storage_number, 8589934591ll);
    TSaveConfXML in;
    in.File_Name = path("network.xml");
    const ScanSaveResult r = Save_XML_Conf_Wired(in, false, list, {});
    ASSERT_TRUE(r.written) << r.message.toStdString();
    EXPECT_EQ(r.leftOut,
              QStringList{QStringLiteral("Meter at primary address 5 (secondary 00012345), "
                                         "record 2: storage number 8589934591 is above "
                                         "4294967295")});
    const MBusNetworkLoad load = loadMBusNetwork(in.File_Name);
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    ASSERT_EQ(load.nodes.size(), 1u);
    const auto& vars = load.nodes[0].Var_List;
    ASSERT_EQ(vars.size(), 3u);
    EXPECT_EQ(vars[0].Position, 1);
    EXPECT_EQ(vars[1].Position, 3);
    EXPECT_EQ(vars[1].VIF_ASCII, QStringLiteral("m?"));
    EXPECT_EQ(vars[2].Position, 4);
    const ProjectXmlLoad xml = loadProjectXml(in.File_Name);
    const XmlElement second = xml.root.firstChildElement().firstChildElement().nextSiblingElement();
    EXPECT_EQ(second.attribute("ModReg"), QStringLiteral("3"));  // right after the 32-bit volume
}

TEST_F(ScanWriters, WirelessNetworkFile)
{
    TSaveConfXML in;
    in.StartModnode = 1;
    in.SMN_Array = {1, 50};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    in.File_Name = path("wireless.xml");
    ASSERT_TRUE(Save_XML_Conf_Wireless(in, false, wirelessScan()));
    test::expectGolden(bytes("wireless.xml"), "conf_wireless_v0.xml");
    const ProjectXmlLoad load = loadProjectXml(in.File_Name);
    ASSERT_TRUE(load.ok());
    const XmlElement first = load.root.firstChildElement();
    // Node state on register 1, the 32-bit identification number on 2 and 3, the first
    // record from 4.
    EXPECT_EQ(first.attribute("Node_State"), QStringLiteral("1"));
    EXPECT_EQ(first.attribute("Ident_Num"), QStringLiteral("2"));
    const XmlElement var = first.firstChildElement();
    EXPECT_EQ(var.attribute("ModReg"), QStringLiteral("4"));
    EXPECT_EQ(var.attribute("Position"), QStringLiteral("3"));  // the fillers count
}

TEST_F(ScanWriters, ScanReports)
{
    ASSERT_TRUE(Save_XML_File_DLL(path("wired.xml"), wiredScan()));
    test::expectGolden(bytes("wired.xml"), "report_wired.xml");
    ASSERT_TRUE(Save_Wireless_XML_File_DLL(path("wireless.xml"), wirelessScan()));
    test::expectGolden(bytes("wireless.xml"), "report_wireless.xml");
}

// Every variant of the network file a scan writes opens in the network editor with what the
// scan found: the nodes under a "Group" too, each record's register ("ModReg") and the
// node-state and identification registers with their flags on.
class ScanFileInTheEditor : public ScanWriters,
                            public ::testing::WithParamInterface<std::tuple<bool, int>> {};

// The nodes as written, those under a "Group" included.
QList<XmlElement> writtenNodes(const XmlElement& root)
{
    QList<XmlElement> nodes;
    for (const XmlElement& e : rowElements(root))
        if (e.tagName() == u"Group")
            nodes += rowElements(e);
        else
            nodes.append(e);
    return nodes;
}

qint64 written(const XmlElement& e, const char* name)
{
    return parseWholeNumber64(e.attribute(name).value_or(QString())).value_or(0);
}

TEST_P(ScanFileInTheEditor, ReadsBackEveryValue)
{
    const auto [wireless, variant] = GetParam();
    TSaveConfXML in;
    in.XML_Code_Dev = variant;
    in.StartModnode = 1;
    in.SMN_Array = {100, 200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    in.Cut_After = 5;
    in.File_Name = path("scan.xml");
    const TSlaveMBusList wired = wiredScan();
    const TSlaveWMBusList radio = wirelessScan();
    ASSERT_TRUE(wireless ? Save_XML_Conf_Wireless(in, true, radio).written
                         : Save_XML_Conf_Wired(in, true, wired, m_checks).written);
    const MBusNetworkLoad back = loadMBusNetwork(in.File_Name);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    const ProjectXmlLoad xml = loadProjectXml(in.File_Name);
    const QList<XmlElement> nodes = writtenNodes(xml.root);
    ASSERT_EQ(back.nodes.size(), 2u);
    ASSERT_EQ(nodes.size(), 2);
    const bool nodeRegisters = variant == 0 || variant == 1 || variant == 9 || variant >= 13;
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TNodo& n = back.nodes[i];
        const XmlElement& e = nodes[qsizetype(i)];
        EXPECT_EQ(n.Enable != 0, wireless ? radio[i]->Enable : m_checks.slave(i));
        EXPECT_EQ(n.MBus_Type, wireless ? 0 : 1);
        if (wireless) {
            EXPECT_EQ(n.Description, radio[i]->ALA_Manu_str);
            EXPECT_EQ(n.wMBus_Add, QString::number(radio[i]->ALA_Address));
            EXPECT_EQ(n.wMBus_Key[15], QString::number(radio[i]->Key[15]));
        } else {
            EXPECT_EQ(n.Description, wired[i]->descManufacture);
            EXPECT_EQ(n.Node_Pri, wired[i]->Primary_Addresss);
            EXPECT_EQ(n.Node_Sec, wired[i]->Secondary_Addresss.toInt());
            EXPECT_EQ(n.Cut_After, 5);
        }
        EXPECT_EQ(n.Enable_NS, nodeRegisters ? 1 : 0);
        EXPECT_EQ(n.Enable_IN, nodeRegisters ? 1 : 0);
        EXPECT_EQ(n.Node_State, nodeRegisters ? in.SMN_Array[i] : 0);
        EXPECT_EQ(n.Ident_Num, nodeRegisters ? in.SMN_Array[i] + 1 : 0);
        const QList<XmlElement> vars = rowElements(e);
        ASSERT_EQ(n.Var_List.size(), std::size_t(vars.size()));
        for (std::size_t j = 0; j < n.Var_List.size(); ++j) {
            SCOPED_TRACE(j);
            const TVariabile& v = n.Var_List[j];
            const XmlElement& w = vars[qsizetype(j)];
            const TVariable_MBus& found = (wireless ? radio[i]->List_Var
                                                    : wired[i]->List_Var)[v.Position - 1u];
            EXPECT_EQ(v.Enable, wireless ? found.Enable : m_checks.record(i, v.Position - 1u));
            EXPECT_EQ(v.Type_Of_Data, found.type_data);
            EXPECT_EQ(v.Unita, found.device);
            EXPECT_EQ(v.Storage_Number, quint32(found.storage_number));
            EXPECT_EQ(v.Tariff, found.tarif);
            EXPECT_EQ(v.VIFE, found.Type_Data_Vife);
            EXPECT_EQ(v.Dimension, written(w, "Dim"));
            EXPECT_EQ(v.Length, written(w, "Length"));
            EXPECT_EQ(v.BCDtoINT, found.Is_BCD);
            // Variant 12 gives the records no register.
            EXPECT_EQ(v.PositionData, variant == 12 ? 0 : written(w, "ModReg"));
            if (variant != 12) {
                EXPECT_GE(v.PositionData, in.SMN_Array[i]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, ScanFileInTheEditor,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 15)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "wireless" : "wired")
                                    + std::to_string(std::get<1>(info.param));
                         });

// The node attributes a variant adds to those every variant writes, in their order, for the
// wired and the wireless writer (start registers per node on, both node registers enabled).
// The goldens show three variants; this row per variant catches a variant moved out of or
// into an attribute's set, which the network editor reads back all the same.
struct NodeVariantCase {
    const char* name;
    int variant;
    const char* wired;
    const char* wireless;
};

void PrintTo(const NodeVariantCase& c, std::ostream* os) { *os << c.name; }

constexpr char kNodeRegisters[] = "Node_State Ident_Num";
constexpr char kVariant12Zeros[] =
    "Node_State Ident_Num BCDtoINT_IN Swap_IN Var_List_Type NS_VarType IN_VarType";

const NodeVariantCase kNodeVariantCases[] = {
    {"v0", 0, kNodeRegisters, kNodeRegisters},
    {"v1", 1, kNodeRegisters, kNodeRegisters},
    {"v2", 2, "ID", "ID"},
    {"v3", 3, "", ""},
    {"v4", 4, "ID Secondary_address", "ID Secondary_address"},
    {"v5", 5, "ID", "ID"},
    {"v6", 6, "", ""},
    {"v7", 7, "ID Secondary_address", "ID Secondary_address"},
    {"v8", 8, "ID", "ID"},
    {"v9", 9, kNodeRegisters, kNodeRegisters},
    {"v10", 10, "", "ID"},
    {"v11", 11, "", ""},
    {"v12", 12,
     "MBus_Type Node_State Ident_Num BCDtoINT_IN Swap_IN Var_List_Type NS_VarType IN_VarType",
     kVariant12Zeros},
    {"v13", 13, "MBus_Type Node_State Ident_Num", kNodeRegisters},
    {"v14", 14, "MBus_Type Node_State Ident_Num", kNodeRegisters},
};

class NodeAttributesByVariant : public ScanWriters,
                                public ::testing::WithParamInterface<NodeVariantCase> {
protected:
    // The names of the first node's attributes outside always, space-separated.
    static QString extras(const QString& file, const QStringList& always)
    {
        const ProjectXmlLoad load = loadProjectXml(file);
        EXPECT_TRUE(load.ok());
        const QList<XmlElement> nodes = writtenNodes(load.root);
        if (nodes.isEmpty())
            return QStringLiteral("<no node>");
        QStringList names;
        for (const XmlAttribute& a : nodes[0].attributes())
            if (!always.contains(a.name) && !a.name.startsWith(u"wMBus_"))
                names.append(a.name);
        return names.join(u' ');
    }
};

TEST_P(NodeAttributesByVariant, OnlyTheVariantsOwnAttributesAreAdded)
{
    const NodeVariantCase& c = GetParam();
    TSaveConfXML in;
    in.XML_Code_Dev = c.variant;
    in.StartModnode = 1;
    in.SMN_Array = {100, 200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    in.File_Name = path("variant.xml");
    const QStringList always = {"Node_Enable", "ID_Primary",   "ID_Secondary", "Node_ID_Type",
                                "Descrizione", "Send_SND_NKE", "Reset_App",    "Cut_After"};
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, wiredScan(), m_checks));
    EXPECT_EQ(extras(in.File_Name, always), QString::fromLatin1(c.wired));
    // The wireless node names its meter type whatever the variant.
    ASSERT_TRUE(Save_XML_Conf_Wireless(in, false, wirelessScan()));
    EXPECT_EQ(extras(in.File_Name, always + QStringList{QStringLiteral("MBus_Type")}),
              QString::fromLatin1(c.wireless));
}

INSTANTIATE_TEST_SUITE_P(Variants, NodeAttributesByVariant, ::testing::ValuesIn(kNodeVariantCases),
                         test::CaseName());

}  // namespace
}  // namespace zfw
