#include "editors/iot/core/UOpcUaClientFile.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QString golden(const char* name)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/opcua/") + QLatin1String(name);
}

std::unique_ptr<TOPC_UA_Variable> makeVar(const char* name, const char* kind, const char* id,
                                          const char* type, const char* pos)
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = QString::fromUtf8(name);
    v->setNodeType(QString::fromUtf8(kind));
    v->setNodeID(QString::fromUtf8(id));
    v->setVarType(QString::fromUtf8(type));
    v->VarArray = QStringLiteral("Variable");
    v->Start = QStringLiteral("0");
    v->Len = QStringLiteral("0");
    v->OnChange = v->OnCMD = v->OnTimer = QStringLiteral("N");
    v->Time = QStringLiteral("1000");
    v->Position = QString::fromUtf8(pos);
    return v;
}

// Two servers: the first with a read and a write variable and certificate credentials on
// several lines, the second with empty lists.
OpcUaServerList twoServers()
{
    OpcUaServerList list;
    auto a = std::make_unique<TOPC_UA_Server>();
    a->Enable = true;
    a->ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:4840");
    a->Authorization = QStringLiteral("Certificate");
    a->UserName = QStringLiteral("op <one> & \"two\"");
    a->Password = QStringLiteral(" p&ss'word ");
    a->Certificate = QStringLiteral(
        "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\n-----END CERTIFICATE-----\n");
    a->PrivateKey = QStringLiteral(
        "-----BEGIN PRIVATE KEY-----\r\nMIGHAgEAMBMGByqGSM49\r\n-----END PRIVATE KEY-----");
    a->SecurityType = QStringLiteral("Sign and Encrypt");
    a->SecurityPolicy = QStringLiteral("Basic 256 SHA 256");
    a->Mnemonic = QStringLiteral("Boiler room");
    auto r = makeVar("Temperature", "Guid", "a1b2c3d4-e5f6-a7b8-c9d0-e1f2a3b4c5d6", "Double", "0");
    r->nameSpaceIndex = 7;
    r->Swap_Word = true;
    r->StartBit = QStringLiteral("3");
    a->Var_List_R.push_back(std::move(r));
    auto w = makeVar("Setpoint", "String", "Plant.Setpoint", "Int16", "10");
    w->VarArray = QStringLiteral("Array");  // a write variable is stored as a scalar anyway
    w->Start = QStringLiteral("5");
    w->Len = QStringLiteral("9");
    w->OnTimer = QStringLiteral("Y");
    w->Enable = false;
    a->Var_List_W.push_back(std::move(w));
    list.push_back(std::move(a));

    auto b = std::make_unique<TOPC_UA_Server>();
    b->ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:4841");
    b->Authorization = QStringLiteral("Anonymous");
    b->SecurityType = QStringLiteral("None");
    b->SecurityPolicy = QStringLiteral("None");
    list.push_back(std::move(b));
    return list;
}

TEST(OpcUaClientFile, WritesTheGoldenFileAndReadsItBack)
{
    const OpcUaServerList servers = twoServers();
    const QByteArray bytes = buildOpcUaClientXml(servers).toByteArray();
    EXPECT_EQ(bytes, test::readFile(golden("two_servers.xml"))) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("SW_VERSION"));

    const OpcUaClientLoad load = parseOpcUaClientXml(bytes, QStringLiteral("mem"));
    ASSERT_TRUE(load.result.ok);
    EXPECT_TRUE(load.problems.isEmpty()) << load.problems.join(u'\n').toStdString();
    ASSERT_EQ(load.servers.size(), 2u);
    const TOPC_UA_Server& a = *load.servers[0];
    EXPECT_TRUE(a.Enable);
    EXPECT_EQ(a.UserName, servers[0]->UserName);
    EXPECT_EQ(a.Password, servers[0]->Password);
    EXPECT_EQ(a.Certificate, servers[0]->Certificate);
    EXPECT_EQ(a.PrivateKey, servers[0]->PrivateKey);
    EXPECT_EQ(a.Mnemonic, servers[0]->Mnemonic);
    ASSERT_EQ(a.Var_List_R.size(), 1u);
    const TOPC_UA_Variable& r = *a.Var_List_R[0];
    EXPECT_EQ(r.NodeID(), QStringLiteral("A1B2C3D4-E5F6-A7B8-C9D0-E1F2A3B4C5D6"));
    EXPECT_EQ(r.nameSpaceIndex, 7);
    EXPECT_EQ(r.VarType(), QStringLiteral("Double"));
    EXPECT_TRUE(r.Swap_Word);
    EXPECT_FALSE(r.Swap);
    EXPECT_EQ(r.StartBit, QStringLiteral("3"));
    ASSERT_EQ(a.Var_List_W.size(), 1u);
    const TOPC_UA_Variable& w = *a.Var_List_W[0];
    EXPECT_FALSE(w.Enable);
    EXPECT_EQ(w.VarArray, QStringLiteral("Var"));
    EXPECT_EQ(w.Start, QStringLiteral("0"));
    EXPECT_EQ(w.Len, QStringLiteral("0"));
    EXPECT_EQ(w.OnTimer, QStringLiteral("Y"));
    EXPECT_EQ(w.OnChange, QStringLiteral("N"));
    EXPECT_EQ(w.NodeID(), QStringLiteral("Plant.Setpoint"));
    EXPECT_FALSE(load.servers[1]->Enable);
    EXPECT_TRUE(load.servers[1]->Var_List_R.empty());
    EXPECT_TRUE(load.servers[1]->Var_List_W.empty());

    // What was read writes the same bytes again.
    EXPECT_EQ(buildOpcUaClientXml(load.servers).toByteArray(), bytes);
}

TEST(OpcUaClientFile, SavesAndLoadsThroughTheFileAndAMissingFileGivesNoServer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OPC_UA_Client.xml"));
    const OpcUaClientLoad none = loadOpcUaClientFile(path);
    EXPECT_TRUE(none.result.ok);
    EXPECT_TRUE(none.servers.empty());

    ASSERT_TRUE(saveOpcUaClientFile(path, twoServers()).ok);
    const OpcUaClientLoad load = loadOpcUaClientFile(path);
    EXPECT_TRUE(load.result.ok);
    EXPECT_EQ(load.servers.size(), 2u);
}

// Hand-edited files: what they hold, and what the reader makes of it.
struct HandEditedCase {
    const char* name;
    const char* xml;
    size_t servers;
    size_t readVars;  // of the first server
    bool problems;
    const char* check;  // which field the case is about
    const char* expected;
};

#define VAR_ATTRS                                                                                  \
    "DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"5\" VarType=\"Int32\" NameSpaceIndex=\"7\" "  \
    "Time=\"1\" Position=\"0\" Mnemonic=\"\""
#define SRV_ATTRS                                                                                  \
    "ServerAddress=\"a\" Authorization=\"Anonymous\" UserName=\"\" Password=\"\" "                 \
    "Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\""
#define WRAP(vars)                                                                                 \
    "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" " SRV_ATTRS                    \
    "><OPC_UA_Variables><OPC_UA_Read_Var>" vars                                                    \
    "</OPC_UA_Read_Var><OPC_UA_Write_Var/>"                                                        \
    "</OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>"

const HandEditedCase kHandEdited[] = {
    {"FallbacksOfArrayFields", WRAP("<Variable Enable=\"1\" " VAR_ATTRS "/>"), 1, 1, false,
     "VarArray/Start/Len/StartBit", "Variable/0/0/0"},
    {"EnableYIsDisabled", WRAP("<Variable Enable=\"Y\" " VAR_ATTRS "/>"), 1, 1, false, "Enable",
     "0"},
    {"NameSpaceIndexWraps",
     WRAP("<Variable Enable=\"1\" DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"5\" "
          "VarType=\"Int32\" NameSpaceIndex=\"65536\" Time=\"1\" Position=\"0\" Mnemonic=\"\"/>"),
     1, 1, false, "NameSpaceIndex", "0"},
    {"NodeIdNotANumber",
     WRAP("<Variable Enable=\"1\" DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"tank\" "
          "VarType=\"Int32\" NameSpaceIndex=\"7\" Time=\"1\" Position=\"0\" Mnemonic=\"\"/>"),
     1, 1, false, "NodeID", "0"},
    {"MissingAttributesAreReported", WRAP("<Variable Enable=\"1\"/>"), 1, 1, true, "NodeID", "0"},
    {"ElementsOfAnyNameAreRows",
     WRAP("<Row Enable=\"1\" " VAR_ATTRS "/><!-- c --><V " VAR_ATTRS "/>"), 1, 2, false, "Enable",
     "1"},
    {"NoVariablesElement",
     "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server " SRV_ATTRS
     "/></OPC_UA_Server_List></OPC_UA_Client>",
     1, 0, true, "", ""},
    {"NoServerList", "<OPC_UA_Client/>", 0, 0, true, "", ""},
    {"OtherRoot", "<Something><OPC_UA_Server_List/></Something>", 0, 0, true, "", ""},
};

class HandEditedFile : public ::testing::TestWithParam<HandEditedCase> {};

TEST_P(HandEditedFile, LoadsWhatItCanAndSaysSo)
{
    const HandEditedCase& c = GetParam();
    const OpcUaClientLoad load = parseOpcUaClientXml(QByteArray(c.xml), QStringLiteral("f.xml"));
    EXPECT_TRUE(load.result.ok);
    ASSERT_EQ(load.servers.size(), c.servers);
    EXPECT_EQ(!load.problems.isEmpty(), c.problems) << load.problems.join(u'\n').toStdString();
    if (c.problems) {
        EXPECT_EQ(load.problems.first(), QStringLiteral("f.xml"));
    }
    if (c.servers == 0)
        return;
    ASSERT_EQ(load.servers[0]->Var_List_R.size(), c.readVars);
    if (c.readVars == 0)
        return;
    const TOPC_UA_Variable& v = *load.servers[0]->Var_List_R[0];
    const QString check = QString::fromUtf8(c.check);
    QString got;
    if (check == u"VarArray/Start/Len/StartBit")
        got = v.VarArray + u'/' + v.Start + u'/' + v.Len + u'/' + v.StartBit;
    else if (check == u"Enable")
        got = v.Enable ? QStringLiteral("1") : QStringLiteral("0");
    else if (check == u"NameSpaceIndex")
        got = QString::number(v.nameSpaceIndex);
    else if (check == u"NodeID")
        got = v.NodeID();
    EXPECT_EQ(got, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Files, HandEditedFile, ::testing::ValuesIn(kHandEdited), test::CaseName{});

TEST(OpcUaClientFile, MalformedFileFailsWithItsNameAndManyFaultsStayFewLines)
{
    const OpcUaClientLoad bad = parseOpcUaClientXml(QByteArray(
                                                        "<OPC_UA_Client><x></OPC_UA_Client>"),
                                                    QStringLiteral("f.xml"));
    EXPECT_FALSE(bad.result.ok);
    EXPECT_TRUE(bad.result.message.contains(QStringLiteral("f.xml")));
    EXPECT_TRUE(bad.servers.empty());

    QByteArray many = "<OPC_UA_Client><OPC_UA_Server_List>";
    for (int i = 0; i < 10000; ++i)
        many += "<OPC_UA_Server/>";
    many += "</OPC_UA_Server_List></OPC_UA_Client>";
    const OpcUaClientLoad load = parseOpcUaClientXml(many, QStringLiteral("f.xml"));
    EXPECT_EQ(load.servers.size(), 10000u);
    EXPECT_LE(load.problems.size(), 25);
    EXPECT_TRUE(load.problems.last().startsWith(QStringLiteral("...")));
}

}  // namespace
}  // namespace zfw
