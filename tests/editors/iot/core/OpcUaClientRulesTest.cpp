/*
 * Tests the OPC UA client's server rules without the editor: positions assigned by data-type size
 * and carried on from the ends of earlier servers, the per-variable check whose first fault names
 * its server and variable from 1, grid rows turned into variables and back, and the server
 * dialog's check and layout per authorization. The checks are table-driven: each case changes one
 * field of a passing variable or dialog and gives the message number it expects, 0 when none.
 */
#include "editors/iot/core/UOpcUaClientRules.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Unlike the format test's helper this one takes the type, sets only OnTimer among the triggers
// and leaves Start and StartBit as a new variable holds them.
std::unique_ptr<TOPC_UA_Variable> var(const char* type, const char* pos)
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = QStringLiteral("v");
    v->setVarType(QString::fromUtf8(type));
    v->VarArray = QStringLiteral("Variable");
    v->Time = QStringLiteral("100");
    v->Position = QString::fromUtf8(pos);
    v->OnTimer = QStringLiteral("N");
    return v;
}

QStringList positions(const OpcUaVariableList& list)
{
    QStringList out;
    for (const auto& v : list)
        out << v->Position;
    return out;
}

TEST(OpcUaAutoPosition, SecondServerStartsAtTheEndsOfTheFirst)
{
    OpcUaServerList servers;
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    servers[0]->Var_List_R.push_back(var("Int32", "0"));
    servers[0]->Var_List_R.push_back(var("Double", "4"));
    servers[0]->Var_List_R.push_back(var("Int16", "junk"));  // unreadable: 0 + 2
    servers[1]->Var_List_R.push_back(var("String", "77"));
    servers[1]->Var_List_R.push_back(var("Int16", ""));
    servers[1]->Var_List_R.push_back(var("Int8", ""));
    servers[1]->Var_List_W.push_back(var("Float", "9"));
    servers[1]->Var_List_W.push_back(var("UInt64", "9"));

    // Server 1 starts at the highest end on server 0's read side: Int32 0+4, Double 4+8 and the
    // unreadable Int16 0+2 give 12; each next position adds the previous type's size, 20 for this
    // String, then 2 for Int16.
    opcUaAutoPositions(servers, 1);
    EXPECT_EQ(positions(servers[1]->Var_List_R),
              (QStringList{QStringLiteral("12"), QStringLiteral("32"), QStringLiteral("34")}));
    // Server 1 writes nothing, so the write side starts at 0.
    EXPECT_EQ(positions(servers[1]->Var_List_W),
              (QStringList{QStringLiteral("0"), QStringLiteral("4")}));

    // The first server starts both sides at 0, whatever later servers hold.
    servers[0]->Var_List_W.push_back(var("Int16", "500"));
    // Recomputing server 0 moves its Int16 from 0 to 12, behind the Double.
    opcUaAutoPositions(servers, 0);
    EXPECT_EQ(positions(servers[0]->Var_List_R),
              (QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("12")}));
    EXPECT_EQ(positions(servers[0]->Var_List_W), QStringList{QStringLiteral("0")});
    int r = -1, w = -1;
    // Start_Position gives the highest ends of the servers before index 1: read 12+2 = 14 after
    // the recomputation, write the Int16 at 0 plus 2.
    Start_Position(servers, 1, r, w);
    EXPECT_EQ(r, 14);
    EXPECT_EQ(w, 2);
}

// One variable on the read or write side, changed from a passing one; the expected text.
struct CheckCase {
    const char* name;
    bool write;
    void (*change)(TOPC_UA_Variable&);
    int text;  // 0: passes
};

// Each case changes the second read or write variable; the texts show the read side checks the
// array and string fields, Time above 0, Position up to 1499 and StartBit below 8, while the write
// side checks Time only with OnTimer "Y" and never VarArray.
const CheckCase kChecks[] = {
    {"ReadPasses", false, [](TOPC_UA_Variable&) {}, 0},
    {"ReadEmptyVarArray", false, [](TOPC_UA_Variable& v) { v.VarArray = QStringLiteral("  "); },
     5519},
    {"ReadStringNegativeStart", false,
     [](TOPC_UA_Variable& v) {
         // A String with a negative Start fails on Start before its length is looked at.
         v.setVarType(QStringLiteral("String"));
         v.Start = QStringLiteral("-3");
     },
     5520},
    {"ReadStringEmptyLen", false,
     [](TOPC_UA_Variable& v) {
         // ByteString gets the same string checks; with Start valid, the empty length is the
         // fault.
         v.setVarType(QStringLiteral("ByteString"));
         v.Start = QStringLiteral("0");
     },
     5521},
    {"ReadScalarInt32IgnoresStart", false, [](TOPC_UA_Variable& v) { v.Start.clear(); }, 0},
    {"ReadArrayOfString", false,
     [](TOPC_UA_Variable& v) {
         // Spaces and lower case still make an array here: the check reaches the array-of-String
         // text instead of passing.
         v.VarArray = QStringLiteral(" array ");
         v.setVarType(QStringLiteral("String"));
     },
     5522},
    {"ReadArrayNoStart", false, [](TOPC_UA_Variable& v) { v.VarArray = QStringLiteral("Array"); },
     5523},
    {"ReadArrayNoLen", false,
     [](TOPC_UA_Variable& v) {
         v.VarArray = QStringLiteral("Array");
         v.Start = QStringLiteral("0");
     },
     5524},
    {"ReadEmptyTime", false, [](TOPC_UA_Variable& v) { v.Time.clear(); }, 5497},
    {"ReadTimeZero", false, [](TOPC_UA_Variable& v) { v.Time = QStringLiteral("0"); }, 5498},
    {"ReadEmptyPosition", false, [](TOPC_UA_Variable& v) { v.Position = QStringLiteral(" "); },
     5499},
    {"ReadPosition1499", false, [](TOPC_UA_Variable& v) { v.Position = QStringLiteral("1499"); },
     0},
    {"ReadPosition1500", false, [](TOPC_UA_Variable& v) { v.Position = QStringLiteral("1500"); },
     5500},
    {"ReadEmptyStartBit", false, [](TOPC_UA_Variable& v) { v.StartBit.clear(); }, 5533},
    {"ReadStartBit8", false, [](TOPC_UA_Variable& v) { v.StartBit = QStringLiteral("8"); }, 5534},
    {"ReadDisabledSkipped", false,
     [](TOPC_UA_Variable& v) {
         // A disabled variable is skipped, even with an empty Time that would otherwise fault.
         v.Enable = false;
         v.Time.clear();
     },
     0},
    {"WriteNoTimerEmptyTime", true, [](TOPC_UA_Variable& v) { v.Time.clear(); }, 0},
    {"WriteTimerEmptyTime", true,
     [](TOPC_UA_Variable& v) {
         // Time is checked on the write side only when OnTimer is "Y"; without it an empty Time
         // passes.
         v.OnTimer = QStringLiteral("Y");
         v.Time.clear();
     },
     5501},
    {"WriteTimerTimeZero", true,
     [](TOPC_UA_Variable& v) {
         v.OnTimer = QStringLiteral("Y");
         v.Time = QStringLiteral("0");
     },
     5502},
    {"WriteEmptyPosition", true, [](TOPC_UA_Variable& v) { v.Position.clear(); }, 5503},
    {"WriteNegativePosition", true, [](TOPC_UA_Variable& v) { v.Position = QStringLiteral("-1"); },
     5504},
    {"WriteVarArrayNotChecked", true, [](TOPC_UA_Variable& v) { v.VarArray.clear(); }, 0},
    {"WriteStartBitNotANumber", true, [](TOPC_UA_Variable& v) { v.StartBit = QStringLiteral("x"); },
     5536},
    {"WriteEmptyStartBit", true, [](TOPC_UA_Variable& v) { v.StartBit.clear(); }, 5535},
};

class OpcUaCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OpcUaCheck, FirstFaultNamesServerAndVariable)
{
    const CheckCase& c = GetParam();
    OpcUaServerList servers;
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    // The faulty variable is the second of the second server's list.
    auto& list = c.write ? servers[1]->Var_List_W : servers[1]->Var_List_R;
    // Two servers and a faulty second variable make fault->server and fault->variable 2, showing
    // both count from 1.
    list.push_back(var("Int32", "0"));
    list.push_back(var("Int32", "0"));
    c.change(*list[1]);
    const auto fault = opcUaCheckServers(servers);
    if (c.text == 0) {
        // The streamed fault->text is evaluated only when the expectation fails, that is only when
        // fault holds a value.
        EXPECT_FALSE(fault.has_value()) << fault->text;
        return;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->text, c.text);
    EXPECT_EQ(fault->server, 2);
    EXPECT_EQ(fault->variable, 2);
}

INSTANTIATE_TEST_SUITE_P(Variables, OpcUaCheck, ::testing::ValuesIn(kChecks), test::CaseName{});

TEST(OpcUaCheck, ReadListIsCheckedBeforeWriteListAndMessagesTakeTheNumbers)
{
    OpcUaServerList servers;
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    // The write variable's empty Position would give 5503, but the read list's 1500 is reported
    // first.
    servers[0]->Var_List_W.push_back(var("Int32", ""));
    servers[0]->Var_List_R.push_back(var("Int32", "0"));
    servers[0]->Var_List_R.push_back(var("Int32", "1500"));
    const auto fault = opcUaCheckServers(servers);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, 5500);
    // Each %d takes the server, the variable and the bound in turn.
    EXPECT_EQ(opcUaCheckMessage(QStringLiteral("Error in Server Number %d in Read Variable %d!! "
                                               "Position must be between 0 and %d"),
                                *fault),
              QStringLiteral("Error in Server Number 1 in Read Variable 2!! Position must be "
                             "between 0 and 1499"));
    // Without %d the text comes back unchanged, a lone % included.
    EXPECT_EQ(opcUaCheckMessage(QStringLiteral("no numbers %"), *fault),
              QStringLiteral("no numbers %"));
}

TEST(OpcUaGridRows, RowsBecomeVariablesUntilTheFirstEmptyName)
{
    // Cell 2 is the name, 3 the id type, 4 the node id, 5 the data type and 6 the namespace index.
    const QStringList read{QString(), "Y",   "Temp", "guid", "a-b", "double", "0x10", "Array", "1",
                           "4",       "100", "12",   "2",    "Y",   "N",      "Y",    "memo"};
    QStringList blankName = read;
    blankName[2] = QStringLiteral(" ");
    QStringList stop = read;
    stop[2].clear();
    // The blank name still makes a variable, the empty one ends the rows, so the fourth row is
    // never read.
    const auto vars = opcUaVariablesFromRows({read, blankName, stop, read}, false);
    ASSERT_EQ(vars.size(), 2u);
    const TOPC_UA_Variable& v = *vars[0];
    // The Guid text "a-b" comes out in the full form shown, and "0x10" gives namespace index 16.
    EXPECT_EQ(v.NodeID(), QStringLiteral("0000000A-000B-0000-0000-000000000000"));
    EXPECT_EQ(v.nameSpaceIndex, 16);
    EXPECT_EQ(v.OnTimer, QStringLiteral("N"));
    // Writing the variable back gives the row with canonical spellings, "Guid", the full node id,
    // "Double" and the index in decimal; the other cells come back as read.
    QStringList shown = opcUaVariableRow(v, false);
    QStringList expected = read;
    expected[1] = QStringLiteral("Y");
    expected[3] = QStringLiteral("Guid");
    expected[4] = v.NodeID();
    expected[5] = QStringLiteral("Double");
    expected[6] = QStringLiteral("16");
    EXPECT_EQ(shown, expected);

    // The write grid takes the triggers from columns 7 to 9 and keeps the array fields empty.
    const auto writes = opcUaVariablesFromRows({read}, true);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]->OnChange, QStringLiteral("Array"));
    EXPECT_EQ(writes[0]->VarArray, QString());
    EXPECT_EQ(opcUaVariableRow(*writes[0], true)[7], QStringLiteral("Array"));
    // A short row reads its missing cells as empty.
    EXPECT_EQ(opcUaVariablesFromRows({QStringList{QString(), "Y", "x"}}, false).size(), 1u);
}

struct DialogCase {
    const char* name;
    OpcUaServerDialogValues values;
    int text;
};

// Cases of six values leave the last two at their defaults, which pass; whitespace-only text
// counts as empty, the address comes before everything else, the certificate before the key and
// the security type before the policy.
const DialogCase kDialog[] = {
    {"AddressFirst", {" ", 1, "", "", "", ""}, 5628},
    {"UserBlankPassword", {"opc.tcp://h", 1, "u", " ", "", ""}, 5630},
    {"UserMissing", {"opc.tcp://h", 1, "", "p", "", ""}, 5629},
    {"CertificateBeforeKey", {"opc.tcp://h", 2, "", "", "", ""}, 5631},
    {"KeyMissing", {"opc.tcp://h", 2, "", "", "cert", "\n"}, 5632},
    {"AnonymousIgnoresHiddenFields", {"opc.tcp://h", 0, "", "", "", ""}, 0},
    {"NoAuthorization", {"opc.tcp://h", -1, "", "", "", ""}, 5633},
    {"AddressBeforeNoAuthorization", {"", -1, "", "", "", ""}, 5628},
    {"CredentialsBeforeNoSecurityType", {"opc.tcp://h", 1, "u", "", "", "", -1, -1}, 5630},
    {"NoSecurityType", {"opc.tcp://h", 0, "", "", "", "", -1, 0}, 5634},
    {"SecurityTypeBeforeNoPolicy", {"opc.tcp://h", 0, "", "", "", "", -1, -1}, 5634},
    {"NoPolicy", {"opc.tcp://h", 2, "", "", "c", "k", 1, -1}, 5635},
    {"LastItems", {"opc.tcp://h", 2, "", "", "c", "k", 2, 5}, 0},
};

class OpcUaServerDialogCheck : public ::testing::TestWithParam<DialogCase> {};

TEST_P(OpcUaServerDialogCheck, FirstFault)
{
    EXPECT_EQ(opcUaCheckServerDialog(GetParam().values), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, OpcUaServerDialogCheck, ::testing::ValuesIn(kDialog),
                         test::CaseName{});

TEST(OpcUaServerDialogLayout, RowsFollowTheAuthorization)
{
    // An authorization of -1 has no layout.
    EXPECT_FALSE(opcUaDialogLayout(-1));
    const auto anon = opcUaDialogLayout(0);
    const auto user = opcUaDialogLayout(1);
    const auto cert = opcUaDialogLayout(2);
    ASSERT_TRUE(anon && user && cert);
    EXPECT_FALSE(anon->userRows || anon->certRows);
    EXPECT_TRUE(user->userRows && !user->certRows);
    EXPECT_TRUE(cert->certRows && !cert->userRows);
    EXPECT_EQ(anon->secType, 168);
    EXPECT_EQ(user->mnemonic, 296);
    EXPECT_EQ(cert->mnemonicLabel, 435);
    // The mnemonic value grows from the anonymous to the user to the certificate layout.
    EXPECT_LT(anon->mnemonic, user->mnemonic);
    EXPECT_LT(user->mnemonic, cert->mnemonic);
}

}  // namespace
}  // namespace zfw
