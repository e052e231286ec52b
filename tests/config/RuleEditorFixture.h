#pragma once
// The LoRaWAN and S7 rule editors on the shared window fixture, with their project files in
// the temporary folder.

#include "config/ULoRa_Set_Access.h"
#include "config/US7_Protocol_Set_Access.h"
#include "grid/ColumnGrid.h"
#include "support/CaseName.h"
#include "support/WindowTest.h"

namespace zfw::test {

class RuleEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramState& s = programState();
        s.File_ParGen = path(QStringLiteral("ParGen.xml"));
        s.File_LoRaWAN_SetAccess = path(QStringLiteral("LoRaWAN_SetAccess.xml"));
        s.File_S7_Protocol = path(QStringLiteral("S7_Protocol.xml"));
    }

    static void writeParGen(int payload, bool variableFPort)
    {
        const QByteArray xml = "<Par_Gen><LoRa_Payload_Size>" + QByteArray::number(payload)
                               + "</LoRa_Payload_Size><LoRa_FPort>"
                               + (variableFPort ? "Variable" : "Fixed") + "</LoRa_FPort></Par_Gen>";
        ASSERT_TRUE(writeFile(programState().File_ParGen, xml));
    }

    static QAbstractButton* button(TRuleEditorFrame& f, const char* name)
    {
        auto* b = f.findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

// A valid S7 rule, columns 1 to 13 (Enable to Poll Time), then Position and Start Bit.
inline QStringList s7Rule(const QString& address = QStringLiteral("192.168.1.10"),
                          const QString& port = QStringLiteral("102"))
{
    return {"Y",  address, port,         "S71200", "0", "1",   "Word",
            "DB", "1",     "Inputs (I)", "0",      "0", "1000"};
}

}  // namespace zfw::test
