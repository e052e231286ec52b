// Validation of an edited value, beyond accepting and refusing it (ExtGridEditTest.cpp): what
// an accepted change tells the footers, the change notifiers and the undo history, what a
// refused one leaves behind, the cell checker, a handler that throws, packed wide text, and
// where the balloon of a refusal points.
//
// Grid: a string grid of 6 columns and 6 rows, one fixed row and column, every body cell
// "c<col>r<row>", editable, in a shown window; it logs its footer recalculations.

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/core/ExtGridUndoRedo.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridCheck.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/paint/BalloonTip.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"
#include "GridEditorTestSupport.h"
#include "GridWindowTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

class FooterLogGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    QStringList log;
    void UpdateFooterColumn(int ACol) override
    {
        log << QStringLiteral("footer:%1").arg(ACol);
        TExtStringGrid::UpdateFooterColumn(ACol);
    }
    void RecalcFooter() override
    {
        log << QStringLiteral("footers");
        TExtStringGrid::RecalcFooter();
    }
};

class Notifier : public TGridChangeNotifier {
public:
    QList<QRect> heard;
    void CellsChanged(const TRect& R) override
    {
        heard << QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom));
    }
};

// Correct upper-cases; MarkError brackets the whole text.
class BracketChecker : public TExtStringGridCheck {
public:
    QString Correct(int, int, const QString& s) override { return s.toUpper(); }
    QString MarkError(int, int, const QString& s) override { return "[" + s + "]"; }
};

class ValidateGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::placeGrid<FooterLogGrid>(*window);
        test::shapeSmallGrid(*grid, 6, 6, {360, 132});
        for (int c = 0; c < 6; ++c)
            for (int r = 1; r < 6; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        grid->SetOptions(grid->Options() | goEditing);
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }
    void open(int col, int row)
    {
        grid->MoveCurrentCell(col, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        ASSERT_TRUE(grid->EditorMode());
    }
    // Replaces the open editor's text (any characters) and presses Enter.
    void enter(const QString& text)
    {
        TExtInplaceEdit* e = grid->NormalEdit();
        e->selectAll();
        e->insertPlainText(text);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    FooterLogGrid* grid = nullptr;
};

// A refused Enter holds the advance back for that key only: the next accepted Enter advances,
// also where the refusal came from another kind's editor (a spin column).
TEST_F(ValidateGrid, TheEnterAfterARefusalAdvances)
{
    grid->Navigation.AdvanceOnEnter = true;
    grid->Navigation.AdvanceAutoEdit = false;
    grid->OnCellValidate = [](QObject*, int, int, QString& v, bool& valid) { valid = v != "bad"; };
    open(2, 2);
    enter("bad");
    ASSERT_TRUE(grid->EditorMode());
    ASSERT_EQ(grid->Col(), 2);
    enter("good");
    EXPECT_EQ(grid->GetCellEx(2, 2), "good");
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 2);

    grid->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& kind) {
        if (ACol == 4)
            kind = TEditorType::edSpinEdit;
    };
    grid->SetCellEx(4, 3, "5");
    grid->OnCellValidate = [](QObject*, int, int, QString& v, bool& valid) { valid = v != "6"; };
    grid->MoveCurrentCell(4, 3, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    QWidget* spin = grid->editSession().editor();
    ASSERT_NE(spin, nullptr);
    QTest::keyClick(spin, Qt::Key_PageUp);
    QTest::keyClick(spin, Qt::Key_Return);
    ASSERT_TRUE(grid->editSession().isOpen());
    QTest::keyClick(spin, Qt::Key_Escape);
    QApplication::processEvents();
    open(2, 3);
    enter("fine");
    EXPECT_EQ(grid->Col(), 3);
}

struct ReportCase {
    std::string name;
    QString typed;  // empty: the text is left as it was
    bool alwaysValidate;
    bool valid;
    QStringList footers;
    bool notified;
};

const ReportCase kReports[] = {
    {"AcceptedChange",
     "new",
     false,
     true,
     {"footer:2", "footers", "footer:0", "footer:1", "footer:2", "footer:3", "footer:4",
      "footer:5"},
     true},
    {"UnchangedButAlwaysValidated", {}, true, true, {"footer:2"}, false},
    {"Refused", "bad", false, false, {}, false},
};

class ValidateGridReports : public ValidateGrid,
                            public ::testing::WithParamInterface<ReportCase> {};

// The column's footer follows an accepted value; a change is also told to the notifiers and
// every footer. The handler runs with AdvanceOnEnter held off, and validation asked again from
// inside it answers at once.
TEST_P(ValidateGridReports, FootersAndNotifiersHearOfAnAcceptedChangeOnly)
{
    const ReportCase& c = GetParam();
    Notifier notifier;
    grid->RegisterNotifier(&notifier);
    grid->AlwaysValidate = c.alwaysValidate;
    grid->Navigation.AdvanceOnEnter = true;
    grid->Navigation.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    int fired = 0;
    grid->OnCellValidate = [&](QObject*, int, int, QString& value, bool& valid) {
        ++fired;
        EXPECT_FALSE(grid->Navigation.AdvanceOnEnter);
        EXPECT_TRUE(grid->ValidateCell(QStringLiteral("nested")));
        valid = value != "bad";
    };
    open(2, 2);
    grid->log.clear();
    enter(c.typed.isEmpty() ? grid->NormalEdit()->text() : c.typed);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(grid->log, c.footers);
    EXPECT_EQ(notifier.heard, c.notified ? QList<QRect>{QRect(2, 2, 1, 1)} : QList<QRect>());
    EXPECT_TRUE(grid->Navigation.AdvanceOnEnter);
    EXPECT_EQ(grid->Row(), c.valid ? 3 : 2);
    grid->UnRegisterNotifier(&notifier);
}

INSTANTIATE_TEST_SUITE_P(Grid, ValidateGridReports, ::testing::ValuesIn(kReports), CaseName{});

// A refused value was written into the cell as it was typed; taking it back leaves no step in
// the undo history, so an undo after it goes back to the change accepted before.
TEST_F(ValidateGrid, OnlyAnAcceptedValueBecomesAnUndoStep)
{
    TExtGridUndoRedo undo;
    grid->SetUndoRedo(&undo);
    grid->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) {
        valid = value != "bad";
    };
    open(2, 2);
    enter(QStringLiteral("new"));
    open(2, 3);
    enter(QStringLiteral("bad"));
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(2, 3), "c2r3");
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(undo.Level(), 1);
    undo.Undo();
    EXPECT_EQ(grid->Cells(2, 2), "c2r2");
    EXPECT_EQ(grid->Cells(2, 3), "c2r3");
    grid->SetUndoRedo(nullptr);
}

struct CheckerCase {
    std::string name;
    bool correct;
    bool mark;
    // Typed "abc", refused: what the cell and the reopened editor show (the editor keeps the
    // value as validation left it).
    QString cell;
    QString editor;
};

const CheckerCase kCheckers[] = {
    {"Correcting", true, false, "ABC", "ABC"},
    {"Marking", false, true, "[abc]", "[abc]"},
    {"Neither", false, false, "c2r2", "abc"},
};

class ValidateGridChecker : public ValidateGrid,
                            public ::testing::WithParamInterface<CheckerCase> {};

// The checker's work counts as a change of the value: a refusal shows it in the cell and in the
// editor, as a handler's own change would be shown. A cell left as it was is not corrected.
TEST_P(ValidateGridChecker, ARefusalShowsWhatTheCheckerMade)
{
    const CheckerCase& c = GetParam();
    BracketChecker checker;
    checker.AutoCorrect = c.correct;
    checker.AutoMarkError = c.mark;
    grid->CellChecker = &checker;
    int fired = 0;
    grid->OnCellValidate = [&](QObject*, int, int, QString&, bool& valid) {
        ++fired;
        valid = false;
    };
    open(2, 2);
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(grid->Cells(2, 2), "c2r2");
    EXPECT_FALSE(grid->Modified);
    open(2, 2);
    enter(QStringLiteral("abc"));
    EXPECT_EQ(fired, 1);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(2, 2), c.cell);
    EXPECT_EQ(grid->NormalEdit()->text(), c.editor);
    grid->CellChecker = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Grid, ValidateGridChecker, ::testing::ValuesIn(kCheckers), CaseName{});

// A handler that throws still leaves validation ready for the next edit.
TEST_F(ValidateGrid, AThrowingHandlerLeavesValidationWorking)
{
    grid->OnCellValidate = [](QObject*, int, int, QString&, bool&) {
        throw std::runtime_error("handler failed");
    };
    open(2, 2);
    grid->NormalEdit()->insertPlainText(QStringLiteral("x"));
    EXPECT_THROW(grid->ValidateCell(grid->NormalEdit()->text()), std::runtime_error);
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    int fired = 0;
    grid->OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++fired; };
    open(2, 3);
    enter(QStringLiteral("after"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(grid->Cells(2, 3), "after");
}

// ValidateCell hides the focus frame of an accepted value, also on a cell of packed wide text;
// ValidateCellWide leaves it to the end of the edit.
TEST_F(ValidateGrid, AnAcceptedValueHidesTheFocusFrameExceptThroughTheWideEntry)
{
    grid->SetCellEx(2, 3, PackWideText(QString::fromUtf8("\u0416")));
    struct {
        int row;
        bool wideEntry;
        bool frameAfter;
    } const cases[] = {{2, false, false}, {3, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " wide entry " << c.wideEntry);
        open(2, c.row);
        grid->ShowFocusFrame(grid->CellRect(2, c.row));
        QWidget* frame = ExtGridTestAccess::focusFrameWindow(*grid);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isVisible());
        const QString value = QStringLiteral("x%1%2").arg(c.row).arg(int(c.wideEntry));
        EXPECT_TRUE(c.wideEntry ? grid->ValidateCellWide(value) : grid->ValidateCell(value));
        EXPECT_EQ(frame->isVisible(), c.frameAfter);
        QTest::keyClick(grid->NormalEdit(), Qt::Key_Escape);
        QApplication::processEvents();
        grid->HideFocusFrame();
    }
}

struct WideCase {
    std::string name;
    bool showModified;
    bool valid;
};

const WideCase kWide[] = {
    {"AcceptedMarksTheRowWhereModifiedRowsShow", true, true},
    {"AcceptedLeavesTheRowWhereTheyDoNot", false, true},
    {"RefusedKeepsThePackedText", true, false},
};

class ValidateGridWide : public ValidateGrid, public ::testing::WithParamInterface<WideCase> {};

// A cell of packed wide text goes to the wide event, after its column's footer, without the
// cell checker; its row is marked only where modified rows are shown.
TEST_P(ValidateGridWide, TheWideEventDecides)
{
    const WideCase& c = GetParam();
    const QString packed = PackWideText(QString::fromUtf8("\u0416\u0417"));
    grid->SetCellEx(2, 2, packed);
    grid->ShowModified.Enabled = c.showModified;
    BracketChecker checker;
    checker.AutoCorrect = true;
    grid->CellChecker = &checker;
    int plain = 0;
    grid->OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++plain; };
    QStringList seen;
    grid->OnCellValidateWide = [&](QObject*, int ACol, int ARow, QString& value, bool& valid) {
        seen << grid->log << QStringLiteral("%1,%2:").arg(ACol).arg(ARow) + value;
        valid = c.valid;
    };
    open(2, 2);
    EXPECT_EQ(grid->NormalEdit()->text(), QString::fromUtf8("\u0416\u0417"));
    grid->log.clear();
    enter(QString::fromUtf8("\u0436x"));
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(seen, QStringList({"footer:2", QString::fromUtf8("2,2:\u0436x")}));
    EXPECT_EQ(UnpackWideText(grid->Cells(2, 2)),
              c.valid ? QString::fromUtf8("\u0436x") : QString::fromUtf8("\u0416\u0417"));
    EXPECT_EQ(grid->GetRowModified(2), c.valid && c.showModified);
    EXPECT_EQ(grid->Modified, c.valid);
    grid->CellChecker = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Grid, ValidateGridWide, ::testing::ValuesIn(kWide), CaseName{});

// The balloon of a refusal points at the edit field of an editable combo, and at the editor
// itself for a drop-down list.
TEST(ValidateGridBalloon, PointsAtTheFieldThatHoldsTheRefusedText)
{
    for (const TEditorType kind : {TEditorType::edComboEdit, TEditorType::edComboList}) {
        SCOPED_TRACE(int(kind));
        test::EditorGrid g(kind);
        ASSERT_TRUE(g.shown);
        g.grid->Columns()[test::EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
        g.grid->InvalidEntryText = QStringLiteral("no");
        g.grid->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
        g.open(2, "a");
        auto* combo = g.editor<QComboBox>();
        ASSERT_NE(combo, nullptr);
        if (combo->isEditable())
            combo->setEditText(QStringLiteral("b"));
        else
            combo->setCurrentIndex(1);
        g.key(Qt::Key_Return);
        TBalloonTip* balloon = g.grid->balloonTip();
        ASSERT_TRUE(balloon->isVisible());
        QWidget* field = combo->isEditable() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        EXPECT_EQ(balloon->pos(), field->mapToGlobal(QPoint(0, field->height())));
        balloon->hideBalloon();
    }
}

// A refusal in an editor with no edit field of its own (the date-and-time editor) shows no
// balloon; the date editor, which has one, is the control row.
TEST(ValidateGridBalloon, NoneOverAnEditorWithoutAnEditField)
{
    for (const TEditorType kind : {TEditorType::edDateTimeEdit, TEditorType::edDateEdit}) {
        SCOPED_TRACE(int(kind));
        int validated = 0;
        test::EditorGrid g(kind);
        ASSERT_TRUE(g.shown);
        g.grid->AlwaysValidate = true;
        g.grid->InvalidEntryText = QStringLiteral("no");
        g.grid->OnCellValidate = [&validated](QObject*, int, int, QString&, bool& valid) {
            ++validated;
            valid = false;
        };
        g.open(2, "2020-01-02 10:00:00");
        ASSERT_NE(g.editor(), nullptr);
        g.key(Qt::Key_Return);
        EXPECT_EQ(validated, 1);
        EXPECT_NE(g.editor(), nullptr);
        TBalloonTip* balloon = g.grid->balloonTip();
        EXPECT_EQ(balloon->isVisible(), kind == TEditorType::edDateEdit);
        balloon->hideBalloon();
    }
}

// With AlwaysValidate the form sees every confirmed value, also that of an editor left as it
// opened. It sees the cell's own text, not the editor's reading of it (a spin shows "12 pcs"
// as 12): a correction is stored, a refusal keeps the edit on its cell, and an accepted value
// leaves the cell as it was.
struct AlwaysCase {
    std::string name;
    TEditorType kind;
};

const AlwaysCase kAlways[] = {
    {"Spin", TEditorType::edSpinEdit},
    {"FloatSpin", TEditorType::edFloatSpinEdit},
    {"EditButton", TEditorType::edEditBtn},
    {"MemoDropDown", TEditorType::edMemoDropDown},
    {"DetailDropDown", TEditorType::edDetailDropDown},
    {"EditableCombo", TEditorType::edComboEdit},
};

class ValidateGridAlways : public ::testing::TestWithParam<AlwaysCase> {};

TEST_P(ValidateGridAlways, AnUntouchedEditorsValueIsValidatedAsTheCellHoldsIt)
{
    enum Outcome { Accept, Correct, Refuse };
    for (const Outcome outcome : {Accept, Correct, Refuse}) {
        SCOPED_TRACE(int(outcome));
        QStringList seen;
        test::EditorGrid g(GetParam().kind);
        ASSERT_TRUE(g.shown);
        g.grid->AlwaysValidate = true;
        g.grid->OnCellValidate = [&](QObject*, int, int, QString& value, bool& valid) {
            seen << value;
            if (outcome == Correct)
                value = QStringLiteral("7");
            valid = outcome != Refuse;
        };
        g.open(2, "12 pcs");
        ASSERT_NE(g.editor(), nullptr);
        g.key(Qt::Key_Return);
        EXPECT_EQ(seen, QStringList{"12 pcs"});
        EXPECT_EQ(g.cell(2), outcome == Correct ? QStringLiteral("7") : QStringLiteral("12 pcs"));
        EXPECT_EQ(g.editor() != nullptr, outcome == Refuse);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, ValidateGridAlways, ::testing::ValuesIn(kAlways), CaseName{});

// A window going away with an editor open (here one whose value was refused) runs no
// validation: the form's handler would work on a form half destroyed.
TEST(ValidateGridTeardown, AWindowGoingAwayRunsNoValidation)
{
    for (const TEditorType kind : {TEditorType::edSpinEdit, TEditorType::edComboEdit,
                                   TEditorType::edMemoDropDown, TEditorType::edNormal}) {
        SCOPED_TRACE(int(kind));
        auto closing = std::make_shared<bool>(false);
        auto late = std::make_shared<int>(0);
        {
            test::EditorGrid g(kind);
            ASSERT_TRUE(g.shown);
            g.grid->AlwaysValidate = true;
            g.grid->OnCellValidate = [closing, late](QObject*, int, int, QString&, bool& valid) {
                *late += *closing ? 1 : 0;
                valid = false;
            };
            g.open(2, "12");
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(g.grid->editSession().isOpen() || g.grid->EditorMode());
            *closing = true;
        }
        EXPECT_EQ(*late, 0);
    }
}

// A special editor writes its value into the cell before validation: a refusal takes it back
// without leaving an undo step, so an undo after it does not "undo" a value never accepted.
TEST(ValidateGridUndo, ARefusedSpecialEditorValueLeavesNoUndoStep)
{
    for (const TEditorType kind : {TEditorType::edComboEdit, TEditorType::edComboList}) {
        SCOPED_TRACE(int(kind));
        test::EditorGrid g(kind);
        ASSERT_TRUE(g.shown);
        g.grid->Columns()[test::EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
        g.grid->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) {
            valid = value != "b";
        };
        TExtGridUndoRedo undo;
        g.open(2, "a");
        g.grid->SetUndoRedo(&undo);
        // Picks item i of the open combo (typed, where it takes typing) and presses Enter.
        const auto pick = [&g](int i) {
            auto* combo = g.editor<QComboBox>();
            ASSERT_NE(combo, nullptr);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(i));
            else
                combo->setCurrentIndex(i);
            g.key(Qt::Key_Return);
        };
        pick(1);
        EXPECT_EQ(g.cell(2), "a");
        EXPECT_EQ(undo.Level(), 0);

        // The refused value reopened the editor: an accepted value then is one step, and its
        // undo brings back the text the cell had before the editing.
        pick(2);
        EXPECT_EQ(g.cell(2), "c");
        EXPECT_EQ(undo.Level(), 1);
        undo.Undo();
        EXPECT_EQ(g.cell(2), "a");
        g.grid->SetUndoRedo(nullptr);
    }
}

}  // namespace
}  // namespace zfw
