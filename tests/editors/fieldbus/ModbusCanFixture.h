#pragma once
// The Modbus master, CAN frame and DMX windows on the shared window fixture, with their
// project files in the temporary folder.

#include "grid/ColumnGrid.h"
#include "ruleedit/URuleEditorFrame.h"
#include "support/WindowTest.h"

#include <functional>

namespace zfw::test {

// One of the windows under test: how to make it and the path global of its file.
struct EditorWindow {
    std::function<std::unique_ptr<TRuleEditorFrame>(const RuleEditorContext&)> make;
    QString ProgramState::*file = nullptr;
};

class ModbusCanTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramState& s = programState();
        s.File_ParGen = path(QStringLiteral("ParGen.xml"));
        s.File_ModbusM_SetAccess = path(QStringLiteral("ModbusM_SetAccess.xml"));
        s.File_ModbusTCPM_SetAccess = path(QStringLiteral("ModbusTCPM_SetAccess.xml"));
        s.File_CAN_Rec_Frames = path(QStringLiteral("CAN_Rec_Frames.xml"));
        s.File_CAN_Send_Frames = path(QStringLiteral("CAN_Send_Frames.xml"));
        s.File_DMX_Default_Values = path(QStringLiteral("DMX_Default_Values.xml"));
    }

    using WindowTest::open;
    std::unique_ptr<TRuleEditorFrame> open(const EditorWindow& w)
    {
        std::unique_ptr<TRuleEditorFrame> f = w.make(context());
        reopen(*f);
        return f;
    }
    static QString fileOf(const EditorWindow& w) { return programState().*(w.file); }
};

inline QString fieldbusGolden(const char* file)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/fieldbus/") + QString::fromLatin1(file);
}

}  // namespace zfw::test
