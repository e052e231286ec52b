#pragma once
// The SNMP manager and agent windows on the shared window fixture, with their project files
// in the temporary folder.

#include "grid/ColumnGrid.h"
#include "ruleedit/URuleEditorFrame.h"
#include "support/WindowTest.h"

#include <string>
#include <vector>

namespace zfw::test {

class SnmpWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramState& s = programState();
        s.File_SNMP_Manager = path(QStringLiteral("SNMP_Manager.xml"));
        s.File_SNMP_Trap = path(QStringLiteral("SNMP_Trap.xml"));
    }

    // Writes cells of row r by real column.
    static void setCells(TRuleGrid* g, int r, const std::vector<std::pair<int, QString>>& cells)
    {
        for (const auto& [c, text] : cells)
            g->SetCellEx(c, r, text);
    }
};

// Project files that are broken or unusual, each opened in the window: what the window cannot
// show is told in a warning, and OK asks before it writes over the file.
struct BadFileCase {
    std::string name;
    QByteArray bytes;
    bool warned;                  // the opening warns and OK asks first
    const char* names = nullptr;  // what the warning names (the file, the table, the count)
};

}  // namespace zfw::test
