// A control editor left open while code changes the grid's rows or columns: the edit follows
// its cell where the change says where the cell went, and otherwise ends without writing into
// the cell that now stands at its old place. Every row holds a control of the same ID, so a
// value written to the wrong row shows.

#include "grid/ExtGrid.h"
#include "markup/EsgHTMLE.h"

#include "ControlBoxSupport.h"
#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace zfw {
namespace {

constexpr int kCol = 2;
constexpr int kRow = 3;
constexpr int kRows = 7;
const QString kId = QStringLiteral("e1");

struct FollowCase {
    const char* name;
    std::function<void(TExtStringGrid&)> change;
    // The edited row's control ends with the typed value (else its old one).
    bool written;
    // The editor is still open after the change, and where OnControlEditDone reports the edit
    // (real column, display row); -1 for no report.
    bool open;
    int doneCol;
    int doneRow;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// Rows 1..6: column 1 a sort key, column 2 "rN: " and an EDIT control e1 with value vN.
class ControlEditFollow : public ::testing::TestWithParam<FollowCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, kRows, QSize(460, 260));
        grid->SetColWidths(kCol, 220);
        grid->SetDefaultRowHeight(30);
        grid->SetOptions(grid->Options() | goEditing);
        const char* keys = "-dbaecf";
        for (int r = 1; r < kRows; ++r) {
            grid->SetCellEx(1, r, QString(QChar::fromLatin1(keys[r])));
            grid->SetCellEx(kCol, r,
                            QStringLiteral(R"(r%1: <CONTROL TYPE="EDIT" ID="e1" VALUE="v%1" )"
                                           R"(WIDTH="100">)")
                                .arg(r));
        }
        grid->Loaded();
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->OnControlEditDone = [this](QObject*, int ARow, int ACol, const QString&,
                                         const QString&, const QString& v) {
            done << QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(v);
        };
    }

    QRect box(int DCol, int row) const { return test::controlBox(*grid, DCol, row, kId); }
    QLineEdit* edit() const { return qobject_cast<QLineEdit*>(grid->controlEditor()); }
    // Every control of the grid, hidden rows and columns included: its row's mark -> value.
    QMap<QString, QString> values() const
    {
        QMap<QString, QString> out;
        for (int j = 0; j < grid->store().AllRowCount(); ++j)
            for (int c = 0; c < grid->store().AllColCount(); ++c) {
                const QString text = grid->GetGridCellsEx(c, j);
                QString v;
                if (GetControlValue(text, kId, v))
                    out.insert(text.section(u':', 0, 0), v);
            }
        return out;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    QStringList done;
};

TEST_P(ControlEditFollow, TheValueGoesToItsOwnCellOrNowhere)
{
    const FollowCase& fc = GetParam();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box(kCol, kRow).center());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    edit()->selectAll();
    QTest::keyClicks(edit(), QStringLiteral("new"));

    fc.change(*grid);
    QApplication::processEvents();

    EXPECT_EQ(ExtGridTestAccess::controlEditing(*grid), fc.open);
    if (fc.open) {
        // The editor moved with its cell, over the control as it is drawn now.
        const int DCol = grid->DisplColIndex(fc.doneCol);
        EXPECT_TRUE(box(DCol, fc.doneRow).contains(edit()->geometry().center()));
        QTest::keyClick(edit(), Qt::Key_Return);
        QApplication::processEvents();
    } else {
        EXPECT_FALSE(edit() && edit()->isVisible());
        EXPECT_TRUE(grid->hasFocus()) << "the hidden editor's focus stays in the grid";
    }
    EXPECT_FALSE(ExtGridTestAccess::controlEditing(*grid));

    QMap<QString, QString> expected;
    for (int r = 1; r < kRows; ++r)
        expected.insert(QStringLiteral("r%1").arg(r), QStringLiteral("v%1").arg(r));
    if (fc.written)
        expected[QStringLiteral("r%1").arg(kRow)] = QStringLiteral("new");
    // Controls whose column was removed are gone with it; the others keep their values.
    const QMap<QString, QString> now = values();
    for (auto it = now.begin(); it != now.end(); ++it)
        EXPECT_EQ(it.value().toStdString(), expected.value(it.key()).toStdString())
            << it.key().toStdString();
    if (fc.written) {
        EXPECT_EQ(now.value(QStringLiteral("r%1").arg(kRow)).toStdString(), "new");
    }

    const QString report = fc.doneRow < 0
                               ? QString()
                               : QStringLiteral("%1,%2 new").arg(fc.doneCol).arg(fc.doneRow);
    EXPECT_EQ(done.join(QStringLiteral(" | ")).toStdString(), report.toStdString());
}

const FollowCase kCases[] = {
    {"RowInsertedAbove", [](TExtStringGrid& g) { g.InsertRows(1, 2); }, true, true, kCol, 5},
    {"RowInsertedBelow", [](TExtStringGrid& g) { g.InsertRows(5, 1); }, true, true, kCol, 3},
    {"RowDeletedAbove", [](TExtStringGrid& g) { g.RemoveRows(1, 1); }, true, true, kCol, 2},
    {"OwnRowDeleted", [](TExtStringGrid& g) { g.RemoveRows(2, 2); }, false, false, -1, -1},
    {"CountCutsItsRow", [](TExtStringGrid& g) { g.SetRowCount(3); }, false, false, -1, -1},
    {"OwnRowMovedDown", [](TExtStringGrid& g) { g.MoveRow(3, 5); }, true, true, kCol, 5},
    {"RowsAboveMovedBelow", [](TExtStringGrid& g) { g.MoveRows(1, 5, 2); }, true, true, kCol, 1},
    // Keys d b a e c f: "a" of row 3 sorts first.
    {"Sorted", [](TExtStringGrid& g) { g.Sort(1, sdAscending); }, true, true, kCol, 1},
    // Only the column's texts trade places: the edit's cell now holds row 4's text.
    {"OwnColumnSortedAlone",
     [](TExtStringGrid& g) {
         g.SortSettings.SingleColumn = true;
         g.Sort(kCol, sdDescending);
     },
     false, false, -1, -1},
    {"OtherColumnSortedAlone",
     [](TExtStringGrid& g) {
         g.SortSettings.SingleColumn = true;
         g.Sort(1, sdAscending);
     },
     true, true, kCol, 3},
    // A write of the cell alone keeps it the edit's cell.
    {"OwnCellRewrittenAlone",
     [](TExtStringGrid& g) { g.SetCellEx(kCol, kRow, g.Cells(kCol, kRow) + " <B>x</B>"); }, true,
     true, kCol, 3},
    {"RowAboveHidden", [](TExtStringGrid& g) { g.HideRow(1); }, true, true, kCol, 2},
    // Out of sight, not gone: the value goes into the hidden row; no display row names it.
    {"OwnRowHidden", [](TExtStringGrid& g) { g.HideRow(3); }, true, false, -1, -1},
    {"ColumnInsertedBefore", [](TExtStringGrid& g) { g.InsertCols(1, 1); }, true, true, 3, 3},
    {"OwnColumnHidden", [](TExtStringGrid& g) { g.HideColumn(kCol); }, true, false, kCol, 3},
    {"OwnColumnMoved", [](TExtStringGrid& g) { g.MoveColumn(kCol, 3); }, false, false, -1, -1},
    {"OwnColumnDeleted", [](TExtStringGrid& g) { g.RemoveCols(kCol, 1); }, false, false, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Changes, ControlEditFollow, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace zfw
