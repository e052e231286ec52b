// A cell's graphic state as a plain value in the cell store, changed through the operations
// layer without any widget: one Graphic notice naming the cell, the cell's state changed as
// asked and every other cell's state left as it was; equality sees every field, so that a
// snapshot of the store tells a change apart.

#include "grid/core/GridOps.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace zfw {
namespace {

// Keeps every GridChange it is handed, in arrival order, so a test can count the notices and read
// each one's kind and range.
struct Recorder : GridChangeListener {
    std::vector<GridChange> heard;
    void gridChange(const GridChange& change) override { heard.push_back(change); }
};

// The grid is 6 columns by 5 rows, and the tested cell is (2, 2), so each of its four neighbours
// (kC ± 1, kR ± 1) lies inside the grid.
constexpr int kCols = 6;
constexpr int kRows = 5;
constexpr int kC = 2;
constexpr int kR = 2;

using States = std::vector<std::optional<CellGraphicState>>;

// Copies the graphic state of every cell, or an empty optional for a cell without one, in
// row-major order: cell (c, r) sits at index r * TotalColCount() + c. The test decodes positions
// with kCols, so it relies on TotalColCount() being kCols.
States snapshot(const CellStore& s)
{
    States out;
    for (int r = 0; r < s.RowCount(); ++r)
        for (int c = 0; c < s.TotalColCount(); ++c) {
            // The state is copied into the result, so later changes to the store do not reach a
            // snapshot already taken.
            const CellGraphicState* g = s.GetGraphicObjectEx(c, r);
            out.push_back(g ? std::optional<CellGraphicState>(*g) : std::nullopt);
        }
    return out;
}

// make builds a graphic of one kind and change alters it. change runs twice, once on a copy that
// gives the expected state and once through changeGraphic, so both runs must give the same result.
struct StateCase {
    const char* name;
    std::function<void(CellGraphicState&)> make;
    std::function<void(CellGraphicState&)> change;
};

const StateCase kStateCases[] = {
    {"CheckBox", [](CellGraphicState& g) { g.SetCheckBox(false, false, false, haLeft, vaTop); },
     [](CellGraphicState& g) { g.CellBoolean = true; }},
    {"TriStateCheckBox",
     [](CellGraphicState& g) { g.SetCheckBox(cbUnchecked, false, haLeft, vaTop); },
     [](CellGraphicState& g) { g.CellCheckBoxState = cbGrayed; }},
    {"RadioButton", [](CellGraphicState& g) { g.SetRadioButton(false, false, haLeft, vaTop); },
     [](CellGraphicState& g) { g.CellBoolean = true; }},
    {"ImageIndex", [](CellGraphicState& g) { g.SetImageIdx(0, haLeft, vaTop); },
     [](CellGraphicState& g) { g.CellIndex = 3; }},
    {"MultiImage", [](CellGraphicState& g) { g.SetMultiImage({0}, 0, haLeft, vaTop); },
     [](CellGraphicState& g) {
         g.setCellBitmap(QList<int>{1, 0});
     }},
    {"RadioGroupIndex",
     [](CellGraphicState& g) {
         g.CellType = ctRadio;
         g.setCellBitmap(QStringList{"A", "B"});
         // The selected index and the variant start at 0 here and move to 1 together in the
         // change.
         g.setCellVar(0);
     },
     [](CellGraphicState& g) {
         g.CellIndex = 1;
         g.setCellVar(1);
     }},
    {"RadioGroupCaptions",
     [](CellGraphicState& g) {
         g.CellType = ctRadio;
         g.setCellBitmap(QStringList{"A", "B"});
     },
     [](CellGraphicState& g) {
         // Only the second caption differs, so this case passes only if equality compares the
         // caption lists item by item.
         g.setCellBitmap(QStringList{"A", "C"});
     }},
    {"Rotated", [](CellGraphicState& g) { g.SetAngle(0); },
     [](CellGraphicState& g) { g.SetAngle(-90); }},
    {"ButtonCaption", [](CellGraphicState& g) { g.SetButton(60, 18, "Go", haLeft, vaTop); },
     [](CellGraphicState& g) { g.CellText = QStringLiteral("Stop"); }},
    {"BalloonOnACheckBox",
     [](CellGraphicState& g) { g.SetCheckBox(false, false, false, haLeft, vaTop); },
     [](CellGraphicState& g) {
         // The cell already holds a checkbox, so the balloon is the only part of the state that
         // changes.
         g.setBalloon({"Title", "Text"});
     }},
    {"ProgressColours",
     [](CellGraphicState& g) {
         g.CellType = ctProgress;
         g.setCellBitmap(TColor(clRed));
         // The main bitmap and the icon hold the two progress colours, and the change touches only
         // the second one.
         g.setCellIcon(TColor(clWhite));
     },
     [](CellGraphicState& g) { g.setCellIcon(TColor(clBlack)); }},
    {"ProgressPie",
     [](CellGraphicState& g) {
         g.CellType = ctProgressPie;
         g.CellAngle = 10;
     },
     [](CellGraphicState& g) { g.CellAngle = 90; }},
    {"ScrollBar", [](CellGraphicState& g) { g.CellType = ctScrollbar; },
     [](CellGraphicState& g) {
         // Two numeric fields change at once; the test still expects a single notice.
         g.CellAngle = 50;
         g.CellErrFrom = 100;
     }},
    {"Expand",
     [](CellGraphicState& g) {
         g.CellType = ctExpand;
         g.setCellVar(false);
     },
     [](CellGraphicState& g) { g.setCellVar(true); }},
    {"Marker", [](CellGraphicState& g) { g.CellType = ctComment; },
     [](CellGraphicState& g) {
         g.CellErrFrom = 2;
         g.CellErrLen = 4;
     }},
    {"Value", [](CellGraphicState& g) { g.CellType = ctValue; },
     [](CellGraphicState& g) { g.CellValue = 0.5; }},
    {"FilePicture",
     [](CellGraphicState& g) {
         g.SetFilePicture({"a.png", 4, 4}, false, noStretch, 0, haLeft, vaTop);
     },
     [](CellGraphicState& g) { g.CellAngle = Stretch; }},
};

// A store whose cell (kC, kR) and its four neighbours hold graphics of the case's kind.
class StateFixture {
public:
    // Places graphics of the case's kind on the tested cell and on its four neighbours. A change
    // that spilled into an adjacent cell would then show in the snapshot. A failed placement is
    // reported, but building the fixture goes on.
    explicit StateFixture(const StateCase& sc)
    {
        for (const QPoint at : {QPoint(kC, kR), QPoint(kC - 1, kR), QPoint(kC + 1, kR),
                                QPoint(kC, kR - 1), QPoint(kC, kR + 1)}) {
            auto g = std::make_unique<CellGraphicState>();
            sc.make(*g);
            EXPECT_TRUE(store.SetGraphicObjectEx(at.x(), at.y(), std::move(g)));
        }
        // The listener joins after the store is filled, so rec.heard holds only what the test's
        // own calls produce.
        ops.addListener(&rec);
    }
    // Members are initialised in declaration order: store must come before ops, which is built
    // from it.
    CellStore store{kCols, kRows};
    GridOps ops{store};
    Recorder rec;
};

class GraphicStateChanges : public ::testing::TestWithParam<StateCase> {};

TEST_P(GraphicStateChanges, OneNoticeTheCellChangedAsAskedNothingElse)
{
    const StateCase& sc = GetParam();
    StateFixture f(sc);
    const States before = snapshot(f.store);
    // The expected state is a copy of the cell's state with the case's change applied to it, made
    // before the store is touched.
    CellGraphicState expected = *f.store.GetGraphicObjectEx(kC, kR);
    sc.change(expected);
    // Without this check, a case whose change leaves the state equal would pass without testing
    // anything.
    ASSERT_NE(expected, *f.store.GetGraphicObjectEx(kC, kR)) << "the case changes nothing";

    ASSERT_TRUE(f.ops.changeGraphic(kC, kR, sc.change));

    // Exactly one Graphic notice must arrive, and its range must cover the one cell (kC, kR) to
    // (kC, kR).
    ASSERT_EQ(f.rec.heard.size(), 1u);
    EXPECT_EQ(f.rec.heard[0].kind, GridChangeKind::Graphic);
    EXPECT_EQ(f.rec.heard[0].range, (TCellRange{kC, kR, kC, kR}));
    const States after = snapshot(f.store);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Turns a snapshot index back into a cell. With 6 columns, index 14 gives c = 2 and r = 2,
        // the tested cell.
        const int c = int(i) % kCols;
        const int r = int(i) / kCols;
        if (c == kC && r == kR)
            EXPECT_EQ(after[i], std::optional<CellGraphicState>(expected));
        else
            EXPECT_EQ(after[i], before[i]) << "cell " << c << ", " << r << " changed too";
    }
    // checkConsistency writes its reason into why when it fails, and the assertion message prints
    // that reason.
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphicStateChanges, ::testing::ValuesIn(kStateCases),
                         test::CaseName());

TEST(GraphicStateChanges, RefusedWithoutAGraphicOrOutsideTheGrid)
{
    // The CheckBox fixture leaves (0, 0) without a graphic, because it is not one of the five
    // cells the fixture fills.
    StateFixture f(kStateCases[0]);
    const States before = snapshot(f.store);
    int called = 0;
    const auto change = [&called](CellGraphicState& g) {
        ++called;
        g.CellBoolean = true;
    };
    EXPECT_FALSE(f.ops.changeGraphic(0, 0, change)) << "a cell without a graphic";
    // kCols and kRows are one past the last column and the last row, and -1 is one before the
    // first column.
    EXPECT_FALSE(f.ops.changeGraphic(kCols, kR, change));
    EXPECT_FALSE(f.ops.changeGraphic(kC, kRows, change));
    EXPECT_FALSE(f.ops.changeGraphic(-1, kR, change));
    // When a call is refused, the callback must not run, no notice may be sent and the store must
    // stay exactly as it was.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(f.rec.heard.empty());
    EXPECT_EQ(snapshot(f.store), before);
}

// Every field takes part in the comparison: a field left out would let a snapshot miss a
// change of it.
struct FieldCase {
    const char* name;
    std::function<void(CellGraphicState&)> change;
};

// Each entry changes one field of a default state, and no two entries change the same field.
const FieldCase kFields[] = {
    {"CellType", [](CellGraphicState& g) { g.CellType = ctCheckBox; }},
    {"CellVAlign", [](CellGraphicState& g) { g.CellVAlign = vaCenter; }},
    {"CellHAlign", [](CellGraphicState& g) { g.CellHAlign = haRight; }},
    {"CellIndex", [](CellGraphicState& g) { g.CellIndex = 1; }},
    {"CellTransparent", [](CellGraphicState& g) { g.CellTransparent = true; }},
    {"CellCreated", [](CellGraphicState& g) { g.CellCreated = true; }},
    {"CellBoolean", [](CellGraphicState& g) { g.CellBoolean = true; }},
    {"CellAngle", [](CellGraphicState& g) { g.CellAngle = 1; }},
    {"CellValue", [](CellGraphicState& g) { g.CellValue = 0.25; }},
    {"CellErrFrom", [](CellGraphicState& g) { g.CellErrFrom = 1; }},
    {"CellErrLen", [](CellGraphicState& g) { g.CellErrLen = 1; }},
    {"CellText", [](CellGraphicState& g) { g.CellText = QStringLiteral("x"); }},
    {"CellCheckBoxState", [](CellGraphicState& g) { g.CellCheckBoxState = cbChecked; }},
    {"MainColour", [](CellGraphicState& g) { g.setCellBitmap(TColor(clRed)); }},
    {"MainTexts", [](CellGraphicState& g) { g.setCellBitmap(QStringList{"a"}); }},
    {"MainIndexes", [](CellGraphicState& g) { g.setCellBitmap(QList<int>{0}); }},
    {"MainFile",
     [](CellGraphicState& g) {
         g.setCellBitmap(FilePictureRef{"a.png", 1, 1});
     }},
    {"SecondColour", [](CellGraphicState& g) { g.setCellIcon(TColor(clRed)); }},
    {"Variant", [](CellGraphicState& g) { g.setCellVar(1); }},
    {"PictureKey", [](CellGraphicState& g) { g.setPictureKey(CellPictureKey(&g, 1, nullptr)); }},
};

class GraphicStateFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GraphicStateFields, AChangeOfTheFieldMakesTheStatesDiffer)
{
    // The copy must first compare equal to the default state, so any later difference comes from
    // the one field the case changes.
    const CellGraphicState base;
    CellGraphicState changed = base;
    EXPECT_EQ(changed, base);
    GetParam().change(changed);
    EXPECT_NE(changed, base);
}

INSTANTIATE_TEST_SUITE_P(Fields, GraphicStateFields, ::testing::ValuesIn(kFields),
                         test::CaseName());

}  // namespace
}  // namespace zfw
