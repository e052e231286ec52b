// The first list editor opened in a rule table's grid, as a user meets it: the list stays
// open over the cell and the cell keeps its text until an item is picked. Each case makes a
// new window, so its grids open their combo editor for the first time; the work the event
// loop does between two user actions (deferred deletions included) runs after each action.

#include "config/RuleEditorFixture.h"

#include "grid/edit/GridCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace zfw {
namespace {

// The work the event loop runs between two user actions. processEvents alone leaves the
// deferred deletions to the loop, and a deletion is what closed the first list.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

enum class Opening { SecondClick, F2, Enter, TypedLetter };

struct FirstListCase {
    const char* name;
    int table;  // 0 read, 1 write
    int DCol;   // a list column of the table
    Opening opening;
    const char* shown;  // the item the open list shows
};

void PrintTo(const FirstListCase& c, std::ostream* os) { *os << c.name; }

// PLC Type lists Logo0BA8, S7200, ...; Data Type Bit, Byte, ...
const FirstListCase kCases[] = {
    {"ReadPlcTypeBySecondClick", 0, 4, Opening::SecondClick, "Logo0BA8"},
    {"ReadPlcTypeByF2", 0, 4, Opening::F2, "Logo0BA8"},
    {"ReadPlcTypeByEnter", 0, 4, Opening::Enter, "Logo0BA8"},
    {"ReadPlcTypeByTypedLetter", 0, 4, Opening::TypedLetter, "S7200"},
    {"ReadDataTypeByF2", 0, 7, Opening::F2, "Bit"},
    {"WritePlcTypeBySecondClick", 1, 4, Opening::SecondClick, "Logo0BA8"},
};

class FirstListOpening : public test::RuleEditorTest,
                         public ::testing::WithParamInterface<FirstListCase> {
protected:
    void SetUp() override
    {
        RuleEditorTest::SetUp();
        m_form = open<TFS7_Protocol_Set_Access>();
        QApplication::setActiveWindow(m_form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        m_form->setActiveTable(GetParam().table);
        m_grid = GetParam().table == 0 ? m_form->ACG_S7_Read : m_form->ACG_S7_Write;
        m_grid->setFocus(Qt::OtherFocusReason);
        settle();
    }

    QPoint cellCentre(int DCol, int ARow) const
    {
        const TRect r = m_grid->CellRect(DCol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    void openList(const FirstListCase& c)
    {
        switch (c.opening) {
        case Opening::SecondClick: {
            // Two single clicks, further apart than a double click: the first makes the cell
            // current, the second opens its editor.
            const QPoint p = cellCentre(c.DCol, 1);
            QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, p);
            settle();
            QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, p,
                              QApplication::doubleClickInterval() + 50);
            break;
        }
        case Opening::F2:
        case Opening::Enter:
        case Opening::TypedLetter:
            m_grid->MoveCurrentCell(c.DCol, 1, true, true);
            settle();
            if (c.opening == Opening::TypedLetter)
                QTest::keyClicks(m_grid, QStringLiteral("s"));
            else
                QTest::keyClick(m_grid, c.opening == Opening::F2 ? Qt::Key_F2 : Qt::Key_Return);
            break;
        }
        settle();
    }

    std::unique_ptr<TFS7_Protocol_Set_Access> m_form;
    TRuleGrid* m_grid = nullptr;
};

TEST_P(FirstListOpening, ListStaysOpenAndTheCellKeepsItsTextUntilAPick)
{
    const FirstListCase& c = GetParam();
    ASSERT_EQ(m_grid->GetCellEx(c.DCol, 1), QString());
    openList(c);

    TGridCombo* combo = m_grid->EditCombo();
    ASSERT_TRUE(m_grid->comboEditing());
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->text(), QLatin1String(c.shown));
    EXPECT_EQ(m_grid->GetCellEx(c.DCol, 1), QString());

    // Alt+Down drops the list down; the current cell stays where it is.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    settle();
    EXPECT_TRUE(combo->droppedDown());
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(m_grid->Row(), 1);
    EXPECT_EQ(m_grid->Col(), c.DCol);
    combo->hidePopup();
    settle();
    ASSERT_TRUE(m_grid->comboEditing());

    // Esc gives the cell its blank back.
    QTest::keyClick(combo, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(m_grid->comboEditing());
    EXPECT_EQ(m_grid->GetCellEx(c.DCol, 1), QString());
    EXPECT_EQ(m_grid->Row(), 1);
}

TEST_P(FirstListOpening, ItemPickedWithDownAndEnterIsStored)
{
    const FirstListCase& c = GetParam();
    openList(c);
    TGridCombo* combo = m_grid->EditCombo();
    ASSERT_TRUE(m_grid->comboEditing());
    const int shown = combo->itemIndex();
    ASSERT_GE(shown, 0);
    QTest::keyClick(combo, Qt::Key_Down);
    settle();
    QTest::keyClick(combo, Qt::Key_Return);
    settle();
    EXPECT_FALSE(m_grid->comboEditing());
    EXPECT_EQ(m_grid->GetCellEx(c.DCol, 1), combo->itemText(shown + 1));
}

INSTANTIATE_TEST_SUITE_P(S7, FirstListOpening, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace zfw
