// How rows, columns and cells picked one by one look while the left button is held on the grid:
// the range being dragged shows as picked, a picked row or column pressed afresh shows as the
// press will leave it, and the current cell shows picked only when it is picked itself. Each
// probe is read before the press and while the button is held, on a shown window driven by the
// mouse; the Ctrl and Shift presses that start no fresh pick keep the looks of the lists.

#include "grid/ExtGrid.h"

#include "GridWindowTestSupport.h"
#include "platform/Colors.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace zfw {
namespace {

enum class Pick { Rows, Cols, Cells };
enum class Look { Plain, Picked };

struct Probe {
    int col;
    int row;
    Look before;
    Look held;
};

struct PressCase {
    const char* name;
    Pick pick;
    TGridOptions extraOptions;
    std::vector<TGridCoord> picked;  // rows as (0, row), columns as (col, 0)
    TGridCoord press;
    Qt::KeyboardModifiers modifiers;
    TGridCoord dragTo;  // {-1, -1}: no drag
    std::vector<Probe> probes;
};

void PrintTo(Look l, std::ostream* os) { *os << (l == Look::Plain ? "plain" : "picked"); }
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

constexpr TGridCoord kNoDrag{-1, -1};
constexpr Look P = Look::Plain;
constexpr Look S = Look::Picked;

const PressCase kPressCases[] = {
    // Rows 2 and 4 picked, the whole row selected by the framework. Alt keeps the rows picked
    // so far; a plain press starts the pick anew.
    {"RowPressedAfreshShowsPicked",
     Pick::Rows,
     goRowSelect,
     {{0, 2}, {0, 4}},
     {2, 3},
     Qt::AltModifier,
     kNoDrag,
     {{2, 3, P, S}, {3, 2, S, S}, {2, 5, P, P}}},
    {"PickedRowPressedAfreshShowsUnpicked",
     Pick::Rows,
     goRowSelect,
     {{0, 2}, {0, 4}},
     {2, 4},
     Qt::AltModifier,
     kNoDrag,
     {{2, 4, S, P}, {3, 4, S, P}, {2, 2, S, S}, {2, 3, P, P}}},
    {"RowsDraggedShowPicked",
     Pick::Rows,
     goRowSelect,
     {{0, 2}},
     {2, 3},
     Qt::AltModifier,
     {2, 5},
     {{4, 3, P, S}, {2, 4, P, S}, {2, 5, P, S}, {2, 2, S, S}, {2, 1, P, P}}},
    {"PlainPressOnAPickedRowClearsTheOthers",
     Pick::Rows,
     goRowSelect,
     {{0, 2}, {0, 4}},
     {2, 4},
     Qt::NoModifier,
     kNoDrag,
     {{2, 4, S, S}, {3, 4, S, S}, {2, 2, S, P}, {2, 3, P, P}}},
    {"PlainDragClearsThePickAndShowsTheRange",
     Pick::Rows,
     goRowSelect,
     {{0, 2}},
     {2, 3},
     Qt::NoModifier,
     {2, 5},
     {{2, 2, S, P}, {4, 3, P, S}, {2, 4, P, S}, {2, 5, P, S}, {2, 1, P, P}}},
    {"CtrlPressOnAnUnpickedRowKeepsThePick",
     Pick::Rows,
     goRowSelect,
     {{0, 2}},
     {2, 4},
     Qt::ControlModifier,
     kNoDrag,
     {{2, 2, S, S}, {2, 4, P, S}, {2, 3, P, P}}},
    {"CtrlPressOnPickedRowKeepsItsLook",
     Pick::Rows,
     goRowSelect,
     {{0, 2}, {0, 4}},
     {2, 4},
     Qt::ControlModifier,
     kNoDrag,
     {{2, 4, S, S}, {2, 3, P, P}}},
    {"ShiftPressKeepsTheListedLook",
     Pick::Rows,
     goRowSelect,
     {{0, 2}},
     {2, 5},
     Qt::ShiftModifier,
     kNoDrag,
     {{2, 5, P, P}, {2, 4, P, P}, {2, 2, S, S}}},
    // Column 2 picked.
    {"PickedColumnPressedAfreshShowsUnpicked",
     Pick::Cols,
     {},
     {{2, 0}},
     {2, 3},
     Qt::NoModifier,
     kNoDrag,
     {{2, 5, S, P}, {2, 3, S, P}, {3, 5, P, P}}},
    {"ColumnsDraggedShowPicked",
     Pick::Cols,
     {},
     {{2, 0}},
     {3, 2},
     Qt::NoModifier,
     {4, 4},
     {{3, 3, P, S}, {4, 2, P, S}, {2, 5, S, P}, {3, 5, P, P}}},
    {"CtrlPressOnPickedColumnKeepsItsLook",
     Pick::Cols,
     {},
     {{2, 0}},
     {2, 3},
     Qt::ControlModifier,
     kNoDrag,
     {{2, 5, S, S}, {2, 3, S, S}}},
    // Cell (1, 1) picked.
    {"CellsDraggedShowPicked",
     Pick::Cells,
     {},
     {{1, 1}},
     {2, 2},
     Qt::NoModifier,
     {3, 4},
     {{2, 3, P, S}, {3, 2, P, S}, {1, 1, S, S}, {4, 4, P, P}}},
    // The framework draws the focused cell selected here; unpicked, it stays plain.
    {"CurrentCellUnpickedStaysPlain",
     Pick::Cells,
     goDrawFocusSelected,
     {{1, 1}},
     {3, 3},
     Qt::NoModifier,
     kNoDrag,
     {{3, 3, P, P}, {1, 1, S, S}}},
    {"CurrentCellPickedShowsPicked",
     Pick::Cells,
     goDrawFocusSelected,
     {{1, 1}},
     {1, 1},
     Qt::NoModifier,
     kNoDrag,
     {{1, 1, S, S}, {3, 3, P, P}}},
};

const PressCase& caseNamed(std::string_view name)
{
    return *std::find_if(std::begin(kPressCases), std::end(kPressCases),
                         [&](const PressCase& c) { return c.name == name; });
}

class PressLook : public ::testing::TestWithParam<PressCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 6, 6, {360, 132});
        grid->SelectionColor = 0x806040;
        grid->SetOptions(grid->Options() | goRangeSelect | GetParam().extraOptions);
        for (int c = 1; c < 6; ++c)
            for (int r = 1; r < 6; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1%2").arg(c).arg(r));
        switch (GetParam().pick) {
        case Pick::Rows: grid->MouseActions.SetDisjunctRowSelect(true); break;
        case Pick::Cols: grid->MouseActions.SetDisjunctColSelect(true); break;
        case Pick::Cells: grid->MouseActions.SetDisjunctCellSelect(true); break;
        }
        for (const TGridCoord& p : GetParam().picked) {
            if (GetParam().pick == Pick::Rows)
                grid->SetRowSelect(p.Y, true);
            else if (GetParam().pick == Pick::Cols)
                grid->SetColSelect(p.X, true);
            else
                grid->SetSelectedCells(p.X, p.Y, true);
        }
        ASSERT_TRUE(test::showActive(*window, *grid));
    }

    QPoint at(TGridCoord c) const
    {
        const TRect r = grid->CellRect(c.X, c.Y);
        return {r.Left + 10, r.Top + 8};
    }

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods) const
    {
        QWidget* vp = grid->viewport();
        QMouseEvent e(type, p, vp->mapToGlobal(p), button, buttons, mods);
        QApplication::sendEvent(vp, &e);
    }

    Look lookOf(const QImage& img, int col, int row) const
    {
        const TRect r = grid->CellRect(col, row);
        const QRgb c = img.pixel(r.Right - 4, (r.Top + r.Bottom) / 2);
        const TColor t = TColor(qRed(c)) | TColor(qGreen(c)) << 8 | TColor(qBlue(c)) << 16;
        return t == colorToRGB(grid->Color(), grid->palette()) ? Look::Plain : Look::Picked;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_P(PressLook, WhileTheButtonIsHeld)
{
    const PressCase& c = GetParam();
    const QImage before = grid->viewport()->grab().toImage();
    const QPoint p = at(c.press);
    send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, c.modifiers);
    QPoint last = p;
    if (c.dragTo.X >= 0) {
        last = at(c.dragTo);
        send(QEvent::MouseMove, p + QPoint(8, 8), Qt::NoButton, Qt::LeftButton, c.modifiers);
        send(QEvent::MouseMove, last, Qt::NoButton, Qt::LeftButton, c.modifiers);
    }
    const QImage held = grid->viewport()->grab().toImage();
    if (const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR"); !dir.isEmpty())
        held.save(QDir(dir).filePath(QStringLiteral("press-%1.png").arg(QLatin1String(c.name))));
    for (const Probe& probe : c.probes) {
        EXPECT_EQ(lookOf(before, probe.col, probe.row), probe.before)
            << "before, cell " << probe.col << "," << probe.row;
        EXPECT_EQ(lookOf(held, probe.col, probe.row), probe.held)
            << "held, cell " << probe.col << "," << probe.row;
    }
    send(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton, c.modifiers);
}

// A window opened by the press takes the focus and the release: the press's look ends with
// the pick as the press left it (a plain press starts a new column pick).
class PressLookFocus : public PressLook {};

TEST_P(PressLookFocus, EndsWhenTheFocusLeaves)
{
    auto* other = new QLineEdit(window.get());
    window->layout()->addWidget(other);
    other->show();
    send(QEvent::MouseButtonPress, at({2, 3}), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(lookOf(grid->viewport()->grab().toImage(), 2, 5), Look::Plain);
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(grid->GetColSelect(2));
    EXPECT_EQ(lookOf(grid->viewport()->grab().toImage(), 2, 5), Look::Plain);
}

INSTANTIATE_TEST_SUITE_P(Grid, PressLookFocus,
                         ::testing::Values(caseNamed("PickedColumnPressedAfreshShowsUnpicked")),
                         test::CaseName{});

INSTANTIATE_TEST_SUITE_P(Grid, PressLook, ::testing::ValuesIn(kPressCases), test::CaseName{});

}  // namespace
}  // namespace zfw
