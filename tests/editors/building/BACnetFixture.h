#pragma once
// The BACnet windows on the shared window fixture, with their project files in the temporary
// folder.

#include "grid/ColumnGrid.h"
#include "ruleedit/URuleEditorFrame.h"
#include "support/WindowTest.h"

namespace zfw::test {

inline QString bacnetData(const char* file)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/bacnet/") + QString::fromLatin1(file);
}

class BACnetWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramState& s = programState();
        s.File_ParGen = path(QStringLiteral("ParGen.xml"));
        s.File_BACnet_Master_Access = path(QStringLiteral("BACnet_Master_Access.xml"));
        s.File_BACnet_Slave_SetAccess = path(QStringLiteral("BACnet_Slave_SetAccess.xml"));
    }

    void writeParGen(const QByteArray& inner)
    {
        ASSERT_TRUE(writeFile(programState().File_ParGen, "<Par_Gen>" + inner + "</Par_Gen>"));
    }

    // Clicks the window's own button of that name, not one of a sub-dialog it owns.
    static void click(QWidget& f, const char* name)
    {
        QAbstractButton* b = nullptr;
        for (QAbstractButton* candidate : f.findChildren<QAbstractButton*>(QLatin1String(name)))
            if (candidate->window() == &f)
                b = candidate;
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Writes texts into row r by attribute.
    static void setCells(TRuleEditorFrame& f, int table, int r,
                         std::initializer_list<std::pair<const char*, const char*>> cells)
    {
        const RuleTableFormat& format = f.layout().tables[table];
        for (const auto& [attribute, text] : cells)
            f.gridOf(table)->SetCellEx(format.col(QString::fromLatin1(attribute)), r,
                                       QString::fromUtf8(text));
    }
    static QString cellOf(TRuleEditorFrame& f, int table, const char* attribute, int r)
    {
        return f.gridOf(table)->GetCellEx(f.layout().tables[table].col(
                                              QString::fromLatin1(attribute)),
                                          r);
    }
};

}  // namespace zfw::test
