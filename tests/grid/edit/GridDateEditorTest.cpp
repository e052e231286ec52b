// The date, time and date-and-time editors of the grid, driven by keys: cells the kinds
// cannot read, which opening and leaving must leave as they were; the form's bounds holding
// with both ends included; a changed value reaching the cell.
//
// Fixture: a column grid of 6 columns, 6 rows, one fixed row and column, in a shown window;
// column 2 takes the kind under test.

#include "grid/ColumnGrid.h"
#include "grid/edit/EditSession.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = 2;

class DateGrid {
public:
    explicit DateGrid(TEditorType kind)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtColumnGrid>(*window, 6, 6, QSize(480, 160));
        grid->Columns()[kCol]->SetEditor(kind);
        grid->SetColWidths(kCol, 140);
        grid->Loaded();
        shown = test::showActive(*window, *grid);
    }
    void open(int row, const QString& text)
    {
        grid->SetCells(kCol, row, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    QDateTimeEdit* picker() const
    {
        if (!grid->editSession().isOpen())
            return nullptr;
        return qobject_cast<QDateTimeEdit*>(grid->editSession().editor());
    }
    void key(Qt::Key k)
    {
        QWidget* target = picker() ? static_cast<QWidget*>(picker()) : grid;
        QTest::keyClick(target, k);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
    bool shown = false;
};

struct KeepCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Qt::Key key;
};

class DateKeepsUntouchedCell : public ::testing::TestWithParam<KeepCase> {};

TEST_P(DateKeepsUntouchedCell, OpenThenLeave)
{
    const KeepCase& c = GetParam();
    DateGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(3, c.cell);
    ASSERT_NE(g.picker(), nullptr);
    g.key(c.key);
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 3), c.cell);
}

std::vector<KeepCase> keepCases()
{
    const std::pair<const char*, TEditorType> kinds[] = {
        {"Date", TEditorType::edDateEdit},
        {"DateUpDown", TEditorType::edDateEditUpDown},
        {"Time", TEditorType::edTimeEdit},
        {"DateTime", TEditorType::edDateTimeEdit},
    };
    const std::pair<const char*, QString> texts[] = {{"NoDay", "31/02/2024"},
                                                     {"Zero", "0"},
                                                     {"Empty", ""},
                                                     {"Nonsense", "9999-99-99"}};
    const std::pair<const char*, Qt::Key> keys[] = {{"Enter", Qt::Key_Return},
                                                    {"Esc", Qt::Key_Escape},
                                                    {"PgDn", Qt::Key_PageDown}};
    std::vector<KeepCase> out;
    for (const auto& [kn, kind] : kinds)
        for (const auto& [tn, text] : texts)
            for (const auto& [keyName, key] : keys)
                // PgDn steps the date-and-time picker's field instead of ending the edit.
                if (kind != TEditorType::edDateTimeEdit || key != Qt::Key_PageDown)
                    out.push_back({std::string(kn) + tn + keyName, kind, text, key});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, DateKeepsUntouchedCell, ::testing::ValuesIn(keepCases()),
                         CaseName{});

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
