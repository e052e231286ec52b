// The date, time and date-and-time editors of the grid, driven by keys: the form's bounds
// holding with both ends included; a changed value reaching the cell; Esc.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QDateTimeEdit>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;

class DateGrid : public test::EditorGrid {
public:
    using EditorGrid::EditorGrid;
    QDateTimeEdit* picker() const { return editor<QDateTimeEdit>(); }
};

struct BoundCase {
    std::string name;
    QString cell;
    QDate shown;
};

class DateBounds : public ::testing::TestWithParam<BoundCase> {};

// The form bounds the picker to 2024-01-10 .. 2024-01-20: both ends are allowed days.
TEST_P(DateBounds, OpensInsideTheBoundsBothEndsIncluded)
{
    const BoundCase& c = GetParam();
    DateGrid g(TEditorType::edDateEdit);
    ASSERT_TRUE(g.shown);
    g.grid->OnGetEditorProp = [](QObject*, int, int, QObject* editor) {
        if (auto* p = qobject_cast<QDateTimeEdit*>(editor))
            p->setDateRange(QDate(2024, 1, 10), QDate(2024, 1, 20));
    };
    g.open(2, c.cell);
    ASSERT_NE(g.picker(), nullptr);
    EXPECT_EQ(g.picker()->date(), c.shown);
    g.key(Qt::Key_Return);
    if (c.shown == QDate::fromString(c.cell, Qt::ISODate)) {
        EXPECT_EQ(g.grid->Cells(kCol, 2), c.cell);
    }
}

const BoundCase kBoundCases[] = {
    {"AtMinimum", "2024-01-10", QDate(2024, 1, 10)},
    {"AtMaximum", "2024-01-20", QDate(2024, 1, 20)},
    {"Inside", "2024-01-15", QDate(2024, 1, 15)},
    {"BeforeMinimum", "2023-12-31", QDate(2024, 1, 10)},
    {"AfterMaximum", "2024-02-01", QDate(2024, 1, 20)},
};

INSTANTIATE_TEST_SUITE_P(Grid, DateBounds, ::testing::ValuesIn(kBoundCases), CaseName{});

TEST(GridDateEditor, AChangedDateReachesTheCell)
{
    DateGrid g(TEditorType::edDateEditUpDown);
    ASSERT_TRUE(g.shown);
    g.open(2, "2024-03-10");
    ASSERT_NE(g.picker(), nullptr);
    const QString before = g.picker()->text();
    g.key(Qt::Key_Up);
    const QString after = g.picker()->text();
    ASSERT_NE(after, before);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), after);
}

TEST(GridDateEditor, DateTimeEscPutsTheStartingValueBack)
{
    DateGrid g(TEditorType::edDateTimeEdit);
    ASSERT_TRUE(g.shown);
    g.open(2, "2024-03-10T08:30:00");
    ASSERT_NE(g.picker(), nullptr);
    g.key(Qt::Key_Up);
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "2024-03-10T08:30:00");
}

}  // namespace
}  // namespace zfw
