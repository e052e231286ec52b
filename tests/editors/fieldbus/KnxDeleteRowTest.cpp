// The KNX window's own delete-row routine, called as a caller of the window does.

#include "editors/fieldbus/UKNXAccess.h"
#include "grid/ColumnGrid.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

class KnxDeleteRow : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        programState().File_KNX_SetAccess = path(QStringLiteral("KNX_SetAccess.xml"));
    }
};

TEST_F(KnxDeleteRow, RowsBelowMoveUpAndTheLastRowIsEmptied)
{
    TFKNXAccess f(context());
    reopen(f);
    TRuleGrid* g = f.ACG_KNX_in_Write;
    ASSERT_NE(g, nullptr);
    const QStringList first = {"Y", "1.1.1", "1/2/3", "Read", "Normal", "None", "",  "N", "N",
                               "N", "N",     "N",     "",     "0",      "No",   "1", "0", "first"};
    QStringList second = first;
    second[1] = QStringLiteral("1.1.2");
    second[17] = QStringLiteral("second");
    QStringList last = first;
    last[17] = QStringLiteral("last");
    test::setRow(g, 1, first);
    test::setRow(g, 2, second);
    test::setRow(g, 1024, last);

    f.Delete_Row(1, g);
    EXPECT_EQ(test::row(g, 1), second);
    EXPECT_EQ(test::row(g, 1023), last);
    // Every data column of the last row is emptied, Enable included; the numbers stay.
    EXPECT_EQ(test::row(g, 1024), QStringList(18, QString()));
    EXPECT_EQ(g->GetCellEx(0, 1), QStringLiteral("1"));
    EXPECT_EQ(g->GetCellEx(0, 1024), QStringLiteral("1024"));
    // No question is asked: that is the button's part.
    EXPECT_TRUE(messageTexts().isEmpty());

    // A null grid, the header row and a row past the end change nothing.
    f.Delete_Row(1, nullptr);
    f.Delete_Row(0, g);
    f.Delete_Row(1025, g);
    EXPECT_EQ(g->GetCellEx(1, 0), QStringLiteral("Enable"));
    EXPECT_EQ(test::row(g, 1), second);
}

}  // namespace
}  // namespace zfw
