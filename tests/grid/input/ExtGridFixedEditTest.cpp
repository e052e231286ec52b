// Fixed cells worked on directly, in an offscreen window: header editors opened by the click
// the settings name, typed, kept open by a refusal and committed by leaving them; header
// cells acting as buttons; the row indicator; a cell's own scroll bar.

#include "grid/ExtGrid.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/GridTransEdit.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Counts the key presses that reach a widget.
struct KeyPressCounter : QObject {
    explicit KeyPressCounter(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::KeyPress;
        return false;
    }
    int count = 0;
};

// Six columns (headers H0..H5) over four rows; column 0 labels the rows.
class HeaderGrid {
public:
    HeaderGrid()
    {
        grid = test::addSmallGrid<TExtStringGrid>(window, 6, 4, QSize(380, 110));
        for (int c = 0; c < 6; ++c)
            grid->SetCells(c, 0, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < 4; ++r)
            grid->SetCells(0, r, QStringLiteral("R%1").arg(r));
        grid->OnFixedEdit = [this](QObject*, int c, int r, TGridFixedCellEditor& kind,
                                   QStringList& items) {
            log.push_back("fixedEdit " + std::to_string(c) + "," + std::to_string(r));
            if (onFixedEdit)
                onFixedEdit(kind, items);
        };
        grid->OnEditChange = [this](QObject*, int c, int r, const QString& v) {
            log.push_back("change " + std::to_string(c) + "," + std::to_string(r) + " "
                          + v.toStdString());
        };
        grid->OnCellValidate = [this](QObject*, int c, int r, QString& v, bool& valid) {
            log.push_back("validate " + std::to_string(c) + "," + std::to_string(r) + " "
                          + v.toStdString());
            valid = !refuse;
        };
        // Told before the header takes the text: the handler still reads the old one.
        grid->OnEditingDone = [this](QObject*) {
            log.push_back("editingDone "
                          + grid->Cells(grid->FixedColEdit(), grid->FixedRowEdit()).toStdString());
        };
        grid->OnEditCellDone = [this](QObject*, int, int) { log.push_back("editCellDone"); };
    }
    bool show() { return test::showActive(window, *grid); }
    QWidget* vp() const { return grid->viewport(); }
    QPoint middle(int c, int r) const { return test::cellCentre(*grid, c, r); }
    std::string openKind() const
    {
        QWidget* w = ExtGridTestAccess::fixedCellEditor(*grid);
        if (!w)
            return "none";
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->isEditable() ? "comboEdit" : "comboList";
        return "edit";
    }

    // The handlers' state outlives the window: closing it may still end an open edit.
    std::vector<std::string> log;
    bool refuse = false;
    std::function<void(TGridFixedCellEditor&, QStringList&)> onFixedEdit;
    QWidget window;
    TExtStringGrid* grid = nullptr;
};

enum class Click { Left, Right, Double, LeftNearBorder };

struct OpenCase {
    const char* name;
    TGridFixedCellEdit rowsEdit;
    TGridFixedCellEdit colsEdit;
    TGridFixedCellEditor colsEditor;
    bool colSizing;
    Click click;
    int col, row;
    const char* kind;  // what opens: none, edit, comboEdit, comboList
};

const OpenCase kOpen[] = {
    {"NothingByDefault", TGridFixedCellEdit::fceNone, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, false, Click::Double, 2, 0, "none"},
    {"DoubleClickOnHeader", TGridFixedCellEdit::fceDblClick, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, false, Click::Double, 2, 0, "edit"},
    {"DoubleClickOnBodyCell", TGridFixedCellEdit::fceDblClick, TGridFixedCellEdit::fceDblClick,
     TGridFixedCellEditor::fceEdit, false, Click::Double, 2, 2, "none"},
    {"LeftClickOnHeader", TGridFixedCellEdit::fceLeftClick, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, true, Click::Left, 3, 0, "edit"},
    {"LeftClickNearBorderSizes", TGridFixedCellEdit::fceLeftClick, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, true, Click::LeftNearBorder, 3, 0, "none"},
    {"RightClickWanted", TGridFixedCellEdit::fceRightClick, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, false, Click::Right, 1, 0, "edit"},
    {"LeftClickWhereRightIsWanted", TGridFixedCellEdit::fceRightClick, TGridFixedCellEdit::fceNone,
     TGridFixedCellEditor::fceEdit, false, Click::Left, 1, 0, "none"},
    {"FixedColumnTakesItsOwnKind", TGridFixedCellEdit::fceNone, TGridFixedCellEdit::fceLeftClick,
     TGridFixedCellEditor::fceComboList, false, Click::Left, 0, 2, "comboList"},
};

class FixedEditOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(FixedEditOpen, TheNamedClickOpensTheHeaderEditor)
{
    const OpenCase& c = GetParam();
    HeaderGrid h;
    h.grid->MouseActions.FixedRowsEdit = c.rowsEdit;
    h.grid->MouseActions.FixedColsEdit = c.colsEdit;
    h.grid->MouseActions.FixedColsEditor = c.colsEditor;
    TGridOptions o = h.grid->Options();
    o.setFlag(goColSizing, c.colSizing);
    h.grid->SetOptions(o);
    ASSERT_TRUE(h.show());
    QPoint at = h.middle(c.col, c.row);
    switch (c.click) {
    case Click::Left: QTest::mouseClick(h.vp(), Qt::LeftButton, {}, at); break;
    case Click::Right: QTest::mouseClick(h.vp(), Qt::RightButton, {}, at); break;
    case Click::Double: QTest::mouseDClick(h.vp(), Qt::LeftButton, {}, at); break;
    case Click::LeftNearBorder:
        at.setX(h.grid->CellRect(c.col, c.row).Right - 2);
        QTest::mouseClick(h.vp(), Qt::LeftButton, {}, at);
        break;
    }
    EXPECT_EQ(h.openKind(), c.kind);
    if (std::string(c.kind) != "none") {
        EXPECT_EQ(h.grid->FixedColEdit(), c.col);
        EXPECT_EQ(h.grid->FixedRowEdit(), c.row);
        EXPECT_TRUE(ExtGridTestAccess::fixedCellEditor(*h.grid)->hasFocus());
        // Inside the cell's grid lines; a combo reaches one pixel further left and up, with
        // one more pixel of width, so its own edge lies on the lines.
        QRect want = h.grid->CellRect(c.col, c.row).inflated(-1, -1).toQRect();
        if (std::string(c.kind) != "edit")
            want.adjust(-1, -1, 0, -1);
        EXPECT_EQ(ExtGridTestAccess::fixedCellEditor(*h.grid)->geometry(), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, FixedEditOpen, ::testing::ValuesIn(kOpen), CaseName());

// Typed, Enter does not end it, leaving it does: the hooks in their order, the text stored,
// and no end of a cell edit reported.
TEST(FixedEdit, TypedAndCommittedByLeaving)
{
    HeaderGrid h;
    h.grid->MouseActions.FixedRowsEdit = TGridFixedCellEdit::fceDblClick;
    ASSERT_TRUE(h.show());
    QTest::mouseDClick(h.vp(), Qt::LeftButton, {}, h.middle(2, 0));
    auto* edit = qobject_cast<TGridTransEdit*>(ExtGridTestAccess::fixedCellEditor(*h.grid));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "H2");
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->isVisible()) << "Enter keeps the editor open";
    EXPECT_EQ(h.grid->Cells(2, 0), "H2") << "nothing stored before the end";

    h.grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(h.grid->Cells(2, 0), "H2x");
    EXPECT_EQ(h.log, (std::vector<std::string>{"fixedEdit 2,0", "change 2,0 H2x",
                                               "validate 2,0 H2x", "editingDone H2"}));
}

// A refused text keeps the editor open and focused and opens no other header; the cursor
// goes to the refused cell's display column (real column 3 stands at display 2 while
// column 1 is hidden).
TEST(FixedEdit, ARefusalKeepsTheEditorAndMovesToTheDisplayColumn)
{
    HeaderGrid h;
    h.grid->HideColumn(1);
    h.grid->MouseActions.FixedRowsEdit = TGridFixedCellEdit::fceDblClick;
    ASSERT_TRUE(h.show());
    ASSERT_EQ(h.grid->DisplColIndex(3), 2);
    QTest::mouseDClick(h.vp(), Qt::LeftButton, {}, h.middle(2, 0));
    auto* edit = qobject_cast<TGridTransEdit*>(ExtGridTestAccess::fixedCellEditor(*h.grid));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->FCol, 3) << "the editor keeps the real column";
    QTest::keyClicks(edit, "!");
    h.refuse = true;
    h.log.clear();

    EXPECT_FALSE(h.grid->ShowFixedCellEditor(4, 0));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(h.grid->FixedColEdit(), 2) << "no other header opened";
    EXPECT_EQ(h.grid->Col(), 2) << "the display column of the refused cell";
    EXPECT_EQ(h.log, (std::vector<std::string>{"validate 3,0 H3!"}));
    EXPECT_EQ(h.grid->GetCellEx(3, 0), "H3");

    h.refuse = false;
    EXPECT_TRUE(h.grid->StopFixedCellEditor());
    EXPECT_EQ(h.grid->GetCellEx(3, 0), "H3!");
}

TEST(FixedEdit, CanEditCellRefusesBeforeAnythingChanges)
{
    HeaderGrid h;
    h.grid->OnCanEditCell = [](QObject*, int, int ACol, bool& can) { can = ACol != 3; };
    ASSERT_TRUE(h.show());
    EXPECT_TRUE(h.grid->ShowFixedCellEditor(2, 0));
    EXPECT_TRUE(h.grid->StopFixedCellEditor());
    EXPECT_FALSE(h.grid->ShowFixedCellEditor(3, 0));
    EXPECT_EQ(h.grid->FixedColEdit(), 2);
    EXPECT_EQ(h.openKind(), "none");
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"fixedEdit 2,0", "validate 2,0 H2", "editingDone H2"}));
}

// Enter is swallowed by the header editor: it reaches neither the grid nor ends the edit.
// A refused text is validated anew at every focus loss until one is accepted; only then is
// OnEditingDone told, and OnEditCellDone never.
TEST(FixedEdit, EnterStaysAndEveryFocusLossValidatesAgain)
{
    HeaderGrid h;
    h.refuse = true;
    ASSERT_TRUE(h.show());
    ASSERT_TRUE(h.grid->ShowFixedCellEditor(2, 0));
    auto* edit = qobject_cast<TGridTransEdit*>(ExtGridTestAccess::fixedCellEditor(*h.grid));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "z");
    KeyPressCounter seenByViewport(*h.vp());
    KeyPressCounter seenByGrid(*h.grid);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(seenByViewport.count + seenByGrid.count, 0);
    EXPECT_EQ(edit->text(), "H2z");
    h.log.clear();

    for (int i = 0; i < 2; ++i) {
        h.grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->hasFocus());
    }
    EXPECT_EQ(h.log, (std::vector<std::string>{"validate 2,0 H2z", "validate 2,0 H2z"}));
    EXPECT_EQ(h.grid->Cells(2, 0), "H2");

    h.refuse = false;
    h.grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(h.grid->Cells(2, 0), "H2z");
    EXPECT_EQ(h.log, (std::vector<std::string>{"validate 2,0 H2z", "validate 2,0 H2z",
                                               "validate 2,0 H2z", "editingDone H2"}));
}

// The hook picks the combo and fills its list; the change handler hears the combo's own text.
// A list combo whose header text is none of its items keeps that text when left untouched.
TEST(FixedEdit, TheHookChoosesACombo)
{
    HeaderGrid h;
    h.grid->MouseActions.SetFixedComboValues(QStringList{"a", "b"});
    h.onFixedEdit = [](TGridFixedCellEditor& kind, QStringList& items) {
        kind = TGridFixedCellEditor::fceComboList;
        items << "c";
    };
    ASSERT_TRUE(h.show());
    ASSERT_TRUE(h.grid->ShowFixedCellEditor(4, 0));
    auto* combo = qobject_cast<TGridTransCombo*>(ExtGridTestAccess::fixedCellEditor(*h.grid));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "H4") << "the header text shows until an item is picked";
    // Enter is the combo's own: it neither ends the edit nor goes on to the grid.
    KeyPressCounter seenByGrid(*h.vp());
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(seenByGrid.count, 0);
    EXPECT_EQ(h.grid->MouseActions.FixedComboValues(), (QStringList{"a", "b"}))
        << "the hook changes the editor's copy";
    EXPECT_TRUE(h.grid->StopFixedCellEditor());
    EXPECT_EQ(h.grid->Cells(4, 0), "H4");

    ASSERT_TRUE(h.grid->ShowFixedCellEditor(4, 0));
    combo->setCurrentIndex(2);
    EXPECT_TRUE(h.grid->StopFixedCellEditor());
    EXPECT_EQ(h.grid->Cells(4, 0), "c");
    EXPECT_EQ(h.log.back(), "editingDone H4");
    EXPECT_NE(std::find(h.log.begin(), h.log.end(), "change 4,0 c"), h.log.end());
}

// The text editor tells the grid where its caret went after each key and when it loses the
// focus.
class CaretGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void DoEditorCaretMoved(const QString& Text, QPoint CaretPos, int SelStart) override
    {
        notices.push_back({Text, CaretPos, SelStart});
    }
    struct Notice {
        QString text;
        QPoint pos;
        int caret;
    };
    std::vector<Notice> notices;
};

TEST(FixedEdit, TheCaretNotice)
{
    QWidget window;
    auto* g = test::addSmallGrid<CaretGrid>(window, 4, 4, QSize(300, 110));
    g->SetOptions(g->Options() | goEditing);
    ASSERT_TRUE(test::showActive(window, *g));
    g->ShowInplaceEdit();
    ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->isVisible());
    QTest::keyClicks(g->NormalEdit(), "ab");
    ASSERT_GE(g->notices.size(), 2u);
    EXPECT_EQ(g->notices.back().text, "ab");
    EXPECT_EQ(g->notices.back().caret, 2);
    const TRect cell = g->CellRect(g->Col(), g->Row());
    EXPECT_GE(g->notices.back().pos.x(), cell.Left);
    EXPECT_LT(g->notices.back().pos.x(), cell.Right);
    g->notices.clear();
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(g->notices.empty());
    EXPECT_EQ(g->notices.front().pos, QPoint(-1, -1));
    EXPECT_EQ(g->notices.front().caret, -1);
}

// The editor's key hooks: every key that goes down reaches the first, only the keys the editor's
// own steps let through reach the second; a formula being typed ends when the edit loses the
// focus.
class KeyHookGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    std::vector<std::string> calls;

protected:
    void DoEditorKeyMessage(const QKeyEvent& Msg) override
    {
        calls.push_back("message " + std::to_string(Msg.key()));
    }
    void DoEditorKeyDown(int Key, TShiftState) override
    {
        calls.push_back("down " + std::to_string(Key));
    }
    void CellSelectorEditing(bool Value) override
    {
        calls.emplace_back(Value ? "formula" : "no formula");
    }
};

TEST(FixedEdit, TheEditorKeyHooks)
{
    QWidget window;
    auto* g = test::addSmallGrid<KeyHookGrid>(window, 4, 4, QSize(300, 110));
    g->SetOptions(g->Options() | goEditing);
    ASSERT_TRUE(test::showActive(window, *g));
    g->ShowInplaceEdit();
    QWidget* edit = g->NormalEdit();
    ASSERT_TRUE(edit && edit->isVisible());
    QTest::keyPress(edit, Qt::Key_Equal);
    QTest::keyRelease(edit, Qt::Key_Equal);
    // "=" has no key code of its own (0). Ctrl+A is the editor's own: the grid never sees it
    // (Ctrl going down first is a key like any other).
    QTest::keyPress(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyPress(edit, Qt::Key_F2);
    const std::vector<std::string> typed{"message " + std::to_string(Qt::Key_Equal),
                                         "down 0",
                                         "formula",
                                         "message " + std::to_string(Qt::Key_Control),
                                         "down " + std::to_string(VK_CONTROL),
                                         "message " + std::to_string(Qt::Key_A),
                                         "message " + std::to_string(Qt::Key_F2),
                                         "down " + std::to_string(VK_F2)};
    EXPECT_EQ(g->calls, typed);
    // The focus going to the grid itself keeps the formula (a press there may pick a cell for
    // it); going elsewhere ends it.
    g->calls.clear();
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(g->calls.empty());
    edit->setFocus(Qt::OtherFocusReason);
    QLineEdit other(&window);
    other.show();
    other.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(g->calls, std::vector<std::string>{"no formula"});
}

// The arrows move the caret without the grid's key-up handling: the formula and caret hooks
// still hear of them. While Alt+Backspace is held the focus may wander without ending the edit,
// and the caret is not reported gone.
TEST(FixedEdit, TheHooksFollowTheArrowsAndNotAWanderingFocus)
{
    QWidget window;
    auto* g = test::addSmallGrid<CaretGrid>(window, 4, 4, QSize(300, 110));
    g->SetOptions(g->Options() | goEditing);
    ASSERT_TRUE(test::showActive(window, *g));
    g->ShowInplaceEdit();
    QWidget* edit = g->NormalEdit();
    ASSERT_TRUE(edit && edit->isVisible());
    QTest::keyClicks(edit, "abc");
    const auto caretAfter = [&](Qt::Key key) {
        g->notices.clear();
        QTest::keyClick(edit, key);
        return g->notices.empty() ? -2 : g->notices.back().caret;
    };
    EXPECT_EQ(caretAfter(Qt::Key_Left), 2);
    EXPECT_EQ(caretAfter(Qt::Key_Left), 1);
    EXPECT_EQ(caretAfter(Qt::Key_Right), 2);
    // At the start there is no character before the caret to report.
    EXPECT_EQ(caretAfter(Qt::Key_Home), -2);

    g->notices.clear();
    QTest::keyPress(edit, Qt::Key_Backspace, Qt::AltModifier);
    QLineEdit other(&window);
    other.show();
    other.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(g->notices.empty());
    EXPECT_TRUE(g->EditorMode());

    QWidget formulaWindow;
    auto* f = test::addSmallGrid<KeyHookGrid>(formulaWindow, 4, 4, QSize(300, 110));
    f->SetOptions(f->Options() | goEditing);
    ASSERT_TRUE(test::showActive(formulaWindow, *f));
    f->ShowInplaceEdit();
    QTest::keyClicks(f->NormalEdit(), "=a");
    f->calls.clear();
    QTest::keyClick(f->NormalEdit(), Qt::Key_Left);
    EXPECT_EQ(f->calls, (std::vector<std::string>{"message " + std::to_string(Qt::Key_Left),
                                                  "down " + std::to_string(VK_LEFT), "formula"}));
}

// Header buttons and the row indicator

QRgb pixelAt(QWidget* w, QPoint p) { return w->grab().toImage().pixel(p); }

TEST(HeaderButtons, PushedWhileHeldClickedWhenReleasedOverIt)
{
    HeaderGrid h;
    h.grid->FixedAsButtons = true;
    h.grid->SetOptions(h.grid->Options() | goFixedVertLine | goFixedHorzLine);
    std::vector<QPoint> clicks;
    h.grid->OnButtonClick = [&](QObject*, int c, int r) { clicks.push_back(QPoint(c, r)); };
    ASSERT_TRUE(h.show());
    const TRect r = h.grid->CellRect(2, 0);
    const QPoint edge(r.Left + 3, r.Top);
    const QRgb raised = pixelAt(h.vp(), edge);

    QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.middle(2, 0));
    EXPECT_EQ(ExtGridTestAccess::pushedFixedCell(*h.grid), QPoint(2, 0));
    const QRgb pushed = pixelAt(h.vp(), edge);
    EXPECT_LT(qGray(pushed), qGray(raised)) << "the top edge turns dark while pushed";
    QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, h.middle(2, 0));
    EXPECT_EQ(ExtGridTestAccess::pushedFixedCell(*h.grid), QPoint(-1, -1));
    EXPECT_EQ(pixelAt(h.vp(), edge), raised);
    EXPECT_EQ(clicks, (std::vector<QPoint>{QPoint(2, 0)}));

    // Taken back by moving off before the release; the row header column works alike.
    QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.middle(3, 0));
    QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, h.middle(4, 0));
    QTest::mouseClick(h.vp(), Qt::LeftButton, {}, h.middle(0, 2));
    EXPECT_EQ(clicks, (std::vector<QPoint>{QPoint(2, 0), QPoint(0, 2)}));
}

// A red row indicator whose bottom-left pixel, the colour drawn transparent, is white.
QPixmap redIndicator()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(0, 7, qRgb(255, 255, 255));
    return QPixmap::fromImage(picture);
}

TEST(RowIndicator, DrawnInTheCurrentRowAndFollowsAClick)
{
    HeaderGrid h;
    const QPixmap red = redIndicator();
    h.grid->SetRowIndicator(red);
    ASSERT_TRUE(h.show());
    auto isRed = [&](int row) {
        const TRect r = h.grid->CellRect(0, row);
        return pixelAt(h.vp(), QPoint(r.Left + 5, r.Top + 3)) == qRgb(255, 0, 0);
    };
    ASSERT_EQ(h.grid->Row(), 1);
    EXPECT_TRUE(isRed(1));
    EXPECT_FALSE(isRed(3));
    QTest::mouseClick(h.vp(), Qt::LeftButton, {}, h.middle(2, 3));
    ASSERT_EQ(h.grid->Row(), 3);
    EXPECT_FALSE(isRed(1));
    EXPECT_TRUE(isRed(3));
    h.grid->SetRowIndicator(QPixmap());
    EXPECT_FALSE(isRed(3));
}

// A grid that keeps its header row with no row under it (FixedRowAlways) has no current row
// to mark: the header shows no indicator.
TEST(RowIndicator, NotDrawnInAGridOfTheHeaderRowAlone)
{
    HeaderGrid h;
    h.grid->SetFixedRowAlways(true);
    h.grid->SetRowCount(1);
    const QPixmap red = redIndicator();
    h.grid->SetRowIndicator(red);
    ASSERT_TRUE(h.show());
    const QImage shot = h.vp()->grab().toImage();
    const TRect r = h.grid->CellRect(0, 0);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            ASSERT_NE(shot.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
}

// The row indicator is drawn transparent: the colour of its bottom-left pixel lets the header
// show through, and the picture stands at the top, the middle or the bottom of the row by the
// grid's vertical alignment.
struct IndicatorPlace {
    const char* name;
    TVAlignment align;
};
const IndicatorPlace kIndicatorPlaces[] = {
    {"Top", TVAlignment::vtaTop},
    {"Center", TVAlignment::vtaCenter},
    {"Bottom", TVAlignment::vtaBottom},
};
class RowIndicatorPlace : public ::testing::TestWithParam<IndicatorPlace> {};

TEST_P(RowIndicatorPlace, BackgroundColourShowsTheHeader)
{
    HeaderGrid h;
    for (int r = 1; r < 4; ++r)
        h.grid->SetCells(0, r, QString());
    h.grid->SetLook(TGridLook::glStandard);
    h.grid->VAlignment = GetParam().align;
    // White round a red square of 2 x 2.
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    h.grid->SetRowIndicator(QPixmap::fromImage(picture));
    ASSERT_TRUE(h.show());
    ASSERT_EQ(h.grid->Row(), 1);
    const QImage shot = h.vp()->grab().toImage();
    const TRect cell = h.grid->CellRect(0, 1);
    const TRect other = h.grid->CellRect(0, 3);
    // The red square stands 2 pixels right of the cell's left edge plus 2 inside the picture.
    const int x = cell.Left + 4;
    std::vector<int> red;
    for (int y = cell.Top; y < cell.Bottom; ++y)
        if (shot.pixel(x, y) == qRgb(255, 0, 0))
            red.push_back(y - cell.Top);
    ASSERT_EQ(red.size(), 2u);
    const int above = red.front() - 2;                       // the picture's top
    const int below = cell.Height() - (red.back() + 1 + 2);  // room under the picture
    switch (GetParam().align) {
    case TVAlignment::vtaTop: EXPECT_LE(above, 1); break;
    case TVAlignment::vtaCenter: EXPECT_LE(std::abs(above - below), 2); break;
    case TVAlignment::vtaBottom: EXPECT_LE(below, 2); break;
    }
    // Beside the square, above and below it: what the header shows where no indicator is.
    for (const int y : {red.front() - 1, red.back() + 1, red.front()})
        EXPECT_EQ(shot.pixel(x - 2, cell.Top + y), shot.pixel(x - 2, other.Top + y)) << "y " << y;
}

INSTANTIATE_TEST_SUITE_P(Alignments, RowIndicatorPlace, ::testing::ValuesIn(kIndicatorPlaces),
                         CaseName());

// Collects what the viewport is asked to repaint.
class RepaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Giving or taking away the picture repaints the current row's header cell, so that a removed
// indicator does not stay on screen until something else repaints it.
TEST(RowIndicator, SettingOrClearingRepaintsTheCurrentRowsCell)
{
    HeaderGrid h;
    ASSERT_TRUE(h.show());
    h.grid->MoveCurrentCell(2, 2, true, true);
    QApplication::processEvents();
    RepaintedRegion spy;
    h.vp()->installEventFilter(&spy);
    const QPoint indicatorCell = h.middle(0, 2);
    const QPixmap red = redIndicator();
    for (const QPixmap& picture : {red, QPixmap()}) {
        spy.region = QRegion();
        h.grid->SetRowIndicator(picture);
        QApplication::processEvents();
        EXPECT_TRUE(spy.region.contains(indicatorCell)) << "picture null: " << picture.isNull();
        EXPECT_FALSE(spy.region.contains(h.middle(3, 3))) << "only that cell";
    }
}

// A cell's own scroll bar

struct ScrollCase {
    const char* name;
    TExtStringGrid::TCellScrollCode code;
    int start;
    int thumb;
    int expected;  // position after the step
};

using SC = TExtStringGrid::TCellScrollCode;
const ScrollCase kScroll[] = {
    {"LineDown", SC::scLineDown, 20, 0, 30},
    {"LineUpStopsAtZero", SC::scLineUp, 4, 0, 0},
    {"PageDown", SC::scPageDown, 20, 0, 120},
    {"PageDownStopsAtTheRange", SC::scPageDown, 100, 0, 150},
    {"PageUpStopsAtZero", SC::scPageUp, 30, 0, 0},
    {"Thumb", SC::scThumbTrack, 20, 77, 77},
    {"ThumbBeyondTheRange", SC::scThumbTrack, 20, 900, 150},
    {"NothingMoves", SC::scLineUp, 0, 0, 0},
};

class CellScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(CellScroll, TheHookHearsEveryMove)
{
    const ScrollCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    ASSERT_EQ(g.AddScrollBar(2, 1, false), "");
    g.SetScrollProp(2, 1, {10, 150});
    g.SetScrollPosition(2, 1, c.start);
    std::vector<std::vector<int>> heard;
    g.OnScrollCell = [&](QObject*, int col, int row, int pos, int min, int max) {
        heard.push_back({col, row, pos, min, max});
    };
    const bool moved = ExtGridTestAccess::ScrollCellBar(g, 2, 1, c.code, c.thumb);
    EXPECT_EQ(moved, c.expected != c.start);
    EXPECT_EQ(g.GetScrollPosition(2, 1), c.expected);
    if (moved)
        EXPECT_EQ(heard, (std::vector<std::vector<int>>{{2, 1, c.expected, 0, 150}}));
    else
        EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ExtGridTestAccess::ScrollCellBar(g, 1, 1, c.code, c.thumb))
        << "a cell without a bar";
}

INSTANTIATE_TEST_SUITE_P(Grid, CellScroll, ::testing::ValuesIn(kScroll), CaseName());

}  // namespace
}  // namespace zfw
