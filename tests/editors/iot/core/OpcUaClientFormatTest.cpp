// The variable tables of the OPC UA client editor without a window: a sound descriptor, a
// server's lists through a table and back (growing past the first rows, the write list's
// constants, a blank name kept), and the check as the frame's fault.

#include "editors/iot/core/UOpcUaClientFormat.h"

#include "common/UComon.h"
#include "common/ULanguage.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Builds an enabled Int32 "Variable" with Time "100" and all three triggers "N", so calls differ
// only in name and position.
std::unique_ptr<TOPC_UA_Variable> var(const QString& name, const char* pos)
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = name;
    v->setVarType(QStringLiteral("Int32"));
    v->VarArray = QStringLiteral("Variable");
    v->Time = QStringLiteral("100");
    v->Position = QString::fromUtf8(pos);
    v->OnChange = v->OnCMD = v->OnTimer = QStringLiteral("N");
    return v;
}

TEST(OpcUaClientFormat, DescriptorIsSoundAndBothTablesHaveTheVariableColumns)
{
    RuleFileFormat format = opcUaClientFormat();
    // An empty text from resolveRuleFormat means the descriptor resolves; tables[0] is then the
    // read list and tables[1] the write list, as the round-trip test picks them with write ? 1 :
    // 0.
    EXPECT_EQ(resolveRuleFormat(format), QString());
    ASSERT_EQ(format.tables.size(), 2);
    for (const RuleTableFormat& t : format.tables) {
        EXPECT_EQ(t.columnCount(), kOpcUaVarColumns);
        EXPECT_EQ(t.keyColumn, kOpcUaColDisplayName);
        EXPECT_EQ(t.rowCount, kOpcUaVarRows + 1);
        EXPECT_TRUE(t.grows());
    }
    // Column 7 differs between the two tables: the read table keeps it for VarArray, the write
    // table makes it a check box.
    EXPECT_EQ(format.tables[0].columns[7].attribute, QStringLiteral("VarArray"));
    EXPECT_EQ(format.tables[1].columns[7].kind, RuleColumnKind::CheckBox);
}

TEST(OpcUaClientFormat, ListsGoThroughATableAndBackWhateverTheirLength)
{
    const RuleFileFormat format = opcUaClientFormat();
    // The counts cover an empty list, a short one, one exactly filling the first rows and one that
    // makes the table grow.
    for (const int count : {0, 3, kOpcUaVarRows, 3000}) {
        for (const bool write : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << (write ? " write" : " read"));
            RuleTable table(format.tables[write ? 1 : 0]);
            OpcUaVariableList list;
            for (int i = 0; i < count; ++i)
                list.push_back(
                    var(i == 1 ? QStringLiteral(" ") : QStringLiteral("v%1").arg(i), "0"));
            opcUaFillTable(table, list, write);
            // The table keeps at least one free row below the list, plus one more row; count 3000
            // gives 3002 rows when kOpcUaVarRows is at most 3001.
            EXPECT_EQ(table.rowCount(), std::max(kOpcUaVarRows, count + 1) + 1);
            // The free rows below the list open enabled, as the grids always showed them.
            EXPECT_EQ(table.text(u"Enable", count + 1), QStringLiteral("Y"));
            const OpcUaVariableList back = opcUaVariablesOfTable(table, write);
            // Reading back stops at the first free row, so the count matches the list and not the
            // table.
            ASSERT_EQ(back.size(), size_t(count));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(back[size_t(i)]->DispalyName, list[size_t(i)]->DispalyName);
        }
    }
}

TEST(OpcUaClientFormat, CheckFaultFormatsServerVariableAndHighestPosition)
{
    OpcUaServerList servers;
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    for (auto& s : servers)
        s->Enable = true;
    servers[1]->Var_List_R.push_back(var(QStringLiteral("a"), "0"));
    // Position 1500 is past the read range, so the second variable of the second server is the
    // fault, and the message counts both from 1.
    servers[1]->Var_List_R.push_back(var(QStringLiteral("b"), "1500"));
    // An empty server list has no fault to report.
    EXPECT_FALSE(opcUaCheckFault(OpcUaServerList{}));
    const std::optional<RuleFault> fault = opcUaCheckFault(servers);
    ASSERT_TRUE(fault);
    ProgramState lang;
    Fill_Default_Language(lang);
    EXPECT_EQ(ruleFaultMessage(*fault, opcUaClientFormat(), lang),
              QStringLiteral("Error in Server Number 2 in Read Variable 2!! Position must be "
                             "between 0 and 1499"));
}

}  // namespace
}  // namespace zfw
