// An application's editor link on edCustom cells, driven as a user would: F2 opens the
// application's line edit in the cell or on its pop-up window, in the order the link's steps
// promise; Enter stores what was typed and moves on, Esc leaves the cell as it was, a wanted
// key stays in the control, a refused value keeps the edit open; each link keeps its own
// pop-up window.
//
// Grid: the column grid of GridEditorTestSupport.h, column 2 of kind edCustom.

#include "grid/edit/EditLink.h"
#include "grid/edit/InplaceEdit.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

// A link with a line edit that writes down each step the grid drives.
class LineLink : public TEditLink {
public:
    QStringList steps;
    QPointer<QLineEdit> edit;

    QWidget* GetEditControl() override { return edit; }
    void CreateEditor(QWidget* AParent) override
    {
        steps << QStringLiteral("create");
        if (!edit)
            edit = new QLineEdit(AParent);
        else
            edit->setParent(AParent);
    }
    void DestroyEditor() override
    {
        steps << QStringLiteral("destroy");
        delete edit.data();
    }
    void SetRect(const TRect& r) override
    {
        steps << QStringLiteral("rect");
        TEditLink::SetRect(r);
    }
    void SetVisible(bool Value) override
    {
        steps << (Value ? QStringLiteral("show") : QStringLiteral("hide"));
        TEditLink::SetVisible(Value);
    }
    void SetCellProps(TColor, const QFont&) override { steps << QStringLiteral("props"); }
    void SetProperties() override { steps << QStringLiteral("properties"); }
    void SetEditorValue(const QString& s) override
    {
        steps << QStringLiteral("fill:") + s;
        if (edit)
            edit->setText(s);
    }
    QString GetEditorValue() override { return edit ? edit->text() : QString(); }
    void SetFocus(bool Value) override
    {
        steps << (Value ? QStringLiteral("focus") : QStringLiteral("unfocus"));
        TEditLink::SetFocus(Value);
    }
};

class LinkGrid : public EditorGrid {
public:
    explicit LinkGrid(TEditStyle style) : EditorGrid(TEditorType::edCustom)
    {
        link.EditStyle = style;
        link.PopupWidth = 150;
        link.PopupHeight = 60;
        grid->EditLink = &link;
        grid->Navigation.AdvanceOnEnter = true;
        grid->Navigation.AdvanceAutoEdit = false;
        grid->Navigation.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
        // Other cells' editors and other links raise it too.
        grid->OnGetEditorProp = [this](QObject*, int ACol, int ARow, QObject* AEditLink) {
            if (AEditLink == &link)
                link.steps << QStringLiteral("editorProp:%1,%2").arg(ACol).arg(ARow);
        };
    }
    ~LinkGrid() { grid->EditLink = nullptr; }
    QLineEdit* edit() const { return link.edit; }
    void type(const char* s)
    {
        ASSERT_NE(edit(), nullptr);
        edit()->selectAll();
        QTest::keyClicks(edit(), s);
    }
    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(edit(), nullptr);
        QTest::keyClick(edit(), k, m);
        QApplication::processEvents();
    }
    LineLink link;
};

struct StyleCase {
    std::string name;
    TEditStyle style;
    // The steps of opening and of Enter, in order.
    QStringList opening;
    QStringList closing;
};

const StyleCase kStyles[] = {
    {"InTheCell",
     esInplace,
     {"create", "rect", "show", "props", "properties", "editorProp:2,2", "fill:old", "focus"},
     {"hide"}},
    {"OnThePopup",
     esPopup,
     {"create", "rect", "show", "props", "properties", "editorProp:2,2", "fill:old", "focus"},
     {"destroy"}},
};

class EditLinkStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(EditLinkStyles, OpensFillsFocusesStoresAndHidesInOrder)
{
    const StyleCase& c = GetParam();
    LinkGrid g(c.style);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    ASSERT_NE(g.edit(), nullptr);
    EXPECT_EQ(g.link.steps, c.opening);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_EQ(g.link.EditCell(), QPoint(EditorGrid::kCol, 2));
    EXPECT_EQ(g.edit()->text(), "old");
    EXPECT_TRUE(g.edit()->isVisible());
    EXPECT_EQ(g.grid->editSession().editor(), g.edit());
    const TRect r = g.grid->CellRect(EditorGrid::kCol, 2);
    if (c.style == esInplace) {
        EXPECT_EQ(g.edit()->parentWidget(), g.grid->viewport());
        EXPECT_EQ(g.edit()->geometry(), QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        EXPECT_EQ(g.link.PopupForm(), nullptr);
    } else {
        QWidget* form = g.link.PopupForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(g.edit()->parentWidget(), form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isWindow());
        EXPECT_EQ(form->size(), QSize(150, 60));
        EXPECT_EQ(form->pos(), g.grid->viewport()->mapToGlobal(QPoint(r.Left, r.Top)));
        EXPECT_EQ(g.edit()->geometry(), QRect(0, 0, 149, 59));
    }

    g.link.steps.clear();
    g.type("new");
    g.press(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "new");
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_FALSE(g.grid->editSession().isOpen());
    EXPECT_EQ(g.link.steps, c.closing);
    EXPECT_EQ(g.grid->Row(), 3);
    if (c.style == esInplace) {
        EXPECT_FALSE(g.edit()->isVisible());
    } else {
        EXPECT_FALSE(g.link.PopupForm()->isVisible());
    }
}

TEST_P(EditLinkStyles, EscLeavesTheCellAsItWasAndStaysThere)
{
    LinkGrid g(GetParam().style);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    g.type("typed");
    g.press(Qt::Key_Escape);
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_EQ(g.cell(2), "old");
    EXPECT_EQ(g.grid->Row(), 2);
}

INSTANTIATE_TEST_SUITE_P(Grid, EditLinkStyles, ::testing::ValuesIn(kStyles), CaseName{});

struct KeyCase {
    std::string name;
    Qt::Key key;
    bool wantUpDown;
    // After the key: the edit still open, the current cell, the cell's text.
    bool editing;
    QPoint current;
    QString stored;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

const KeyCase kKeys[] = {
    {"DownStoresAndMovesDown", Qt::Key_Down, false, false, {EditorGrid::kCol, 3}, "typed"},
    {"UpStoresAndMovesUp", Qt::Key_Up, false, false, {EditorGrid::kCol, 1}, "typed"},
    {"TabStoresAndMovesRight", Qt::Key_Tab, false, false, {EditorGrid::kCol + 1, 2}, "typed"},
    {"WantedDownStaysInTheControl", Qt::Key_Down, true, true, {EditorGrid::kCol, 2}, "old"},
    {"LeftStoresAndMovesLeft", Qt::Key_Left, false, false, {EditorGrid::kCol - 1, 2}, "typed"},
    {"RightStoresAndMovesRight", Qt::Key_Right, false, false, {EditorGrid::kCol + 1, 2}, "typed"},
    {"ShiftTabStoresAndMovesLeft",
     Qt::Key_Backtab,
     false,
     false,
     {EditorGrid::kCol - 1, 2},
     "typed",
     Qt::ShiftModifier},
    {"AltWithAnyKeyStoresAndStays",
     Qt::Key_X,
     false,
     false,
     {EditorGrid::kCol, 2},
     "typed",
     Qt::AltModifier},
    {"HomeNeverEndsTheEdit", Qt::Key_Home, false, true, {EditorGrid::kCol, 2}, "old"},
    {"EndStoresAndStays", Qt::Key_End, false, false, {EditorGrid::kCol, 2}, "typed"},
    {"PgDnStoresAndStays", Qt::Key_PageDown, false, false, {EditorGrid::kCol, 2}, "typed"},
    {"PgUpStoresAndStays", Qt::Key_PageUp, false, false, {EditorGrid::kCol, 2}, "typed"},
    {"EnterStoresAndMovesOn", Qt::Key_Return, false, false, {EditorGrid::kCol, 3}, "typed"},
    {"ShiftEnterStoresAndMovesBack",
     Qt::Key_Return,
     false,
     false,
     {EditorGrid::kCol, 1},
     "typed",
     Qt::ShiftModifier},
};

class EditLinkKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditLinkKeys, EndTheEditAndMoveAsTheGridWould)
{
    const KeyCase& c = GetParam();
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.grid->SetOptions(g.grid->Options() | goTabs);
    g.link.WantKeyUpDown = c.wantUpDown;
    g.open(2, "old");
    g.type("typed");
    g.press(c.key, c.mods);
    EXPECT_EQ(g.link.isEditing(), c.editing);
    EXPECT_EQ(QPoint(g.grid->Col(), g.grid->Row()), c.current);
    EXPECT_EQ(g.cell(2), c.stored);
    // A key that ended the edit other than Enter leaves the hidden control disabled.
    EXPECT_EQ(g.edit()->isEnabled(), c.editing || c.key == Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(Grid, EditLinkKeys, ::testing::ValuesIn(kKeys), CaseName{});

struct TabCase {
    std::string name;
    bool goTabs;
    bool tabToNextAtEnd;
    bool checkBoxNext;
    // After Tab: an editor open in the next cell.
    bool editsNext;
};

const TabCase kTabs[] = {
    {"GoesOnEditingInTheNextCell", true, false, false, true},
    {"LeavesACheckBoxCellClosed", true, false, true, false},
    {"WithoutGoTabsLeavesTheGrid", false, false, false, false},
    {"TabToNextAtEndWalksWithoutGoTabs", false, true, false, true},
};

class EditLinkTab : public ::testing::TestWithParam<TabCase> {};

TEST_P(EditLinkTab, OpensTheEditorOfTheCellItReached)
{
    const TabCase& c = GetParam();
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    if (c.goTabs)
        g.grid->SetOptions(g.grid->Options() | goTabs);
    g.grid->Navigation.TabToNextAtEnd = c.tabToNextAtEnd;
    if (c.checkBoxNext)
        g.grid->AddCheckBox(EditorGrid::kCol + 1, 2, false, false);
    g.open(2, "old");
    g.type("typed");
    g.press(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(2), "typed");
    EXPECT_FALSE(g.link.isEditing());
    const bool editsNext = g.grid->editSession().isOpen() && g.grid->Col() == EditorGrid::kCol + 1
                           && g.grid->Row() == 2;
    EXPECT_EQ(editsNext, c.editsNext);
}

INSTANTIATE_TEST_SUITE_P(Grid, EditLinkTab, ::testing::ValuesIn(kTabs), CaseName{});

TEST(EditLink, AWantedKeyStaysWithTheControl)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.link.WantKeyReturn = true;
    g.link.WantKeyLeftRight = true;
    g.open(2, "old");
    g.type("abc");
    g.press(Qt::Key_Return);
    g.press(Qt::Key_Left);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_EQ(g.edit()->cursorPosition(), 2);
    // Home never ends the edit; End does.
    g.press(Qt::Key_Home);
    EXPECT_TRUE(g.link.isEditing());
    g.press(Qt::Key_End);
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_EQ(g.cell(2), "abc");
}

// While the grid takes Tab, a wanted Tab is a key of the control: it neither moves the focus
// nor, through the grid, the current cell.
TEST(EditLink, AWantedTabStaysWithTheControlWhileTheGridTakesTab)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.grid->SetOptions(g.grid->Options() | goTabs);
    g.link.WantTabs = true;
    g.open(2, "old");
    g.type("typed");
    g.press(Qt::Key_Tab);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_TRUE(g.edit()->hasFocus());
    EXPECT_EQ(QPoint(g.grid->Col(), g.grid->Row()), QPoint(EditorGrid::kCol, 2));
    EXPECT_EQ(g.cell(2), "old");
}

TEST(EditLink, ARefusedValueKeepsTheEditOpenOnItsCell)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.grid->OnCellValidate = [](QObject*, int, int, QString& value, bool& valid) {
        valid = value != "bad";
    };
    g.open(2, "old");
    g.type("bad");
    g.press(Qt::Key_Return);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_TRUE(g.edit()->isVisible());
    EXPECT_EQ(g.cell(2), "old");
    EXPECT_EQ(g.grid->Row(), 2);
    g.type("good");
    g.press(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "good");
    EXPECT_EQ(g.grid->Row(), 3);
}

struct RefusalCase {
    std::string name;
    Qt::Key key;
    // The handler puts this text in place of the refused one; empty: it leaves it alone.
    QString correction;
    // What the cell and the reopened control show.
    QString shown;
    TEditStyle style = esInplace;
};

const RefusalCase kRefusals[] = {
    {"EnterShowsTheOldText", Qt::Key_Return, {}, "old"},
    {"TabShowsTheOldText", Qt::Key_Tab, {}, "old"},
    {"PgDnShowsTheOldText", Qt::Key_PageDown, {}, "old"},
    {"DownShowsTheHandlersText", Qt::Key_Down, "fixed", "fixed"},
    {"OnThePopupEnterShowsTheOldText", Qt::Key_Return, {}, "old", esPopup},
};

class EditLinkRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused value opens the link again on its cell, through the whole opening (the form's
// OnGetEditorProp included), and the control shows what the cell holds after the refusal.
TEST_P(EditLinkRefusal, OpensTheLinkAgainOnTheCell)
{
    const RefusalCase& c = GetParam();
    LinkGrid g(c.style);
    ASSERT_TRUE(g.shown);
    g.grid->SetOptions(g.grid->Options() | goTabs);
    g.grid->OnCellValidate = [&c](QObject*, int, int, QString& value, bool& valid) {
        valid = value != "bad";
        if (!valid && !c.correction.isEmpty())
            value = c.correction;
    };
    g.open(2, "old");
    g.type("bad");
    g.link.steps.clear();
    g.press(c.key);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_EQ(QPoint(g.grid->Col(), g.grid->Row()), QPoint(EditorGrid::kCol, 2));
    EXPECT_EQ(g.cell(2), c.shown);
    EXPECT_EQ(g.edit()->text(), c.shown);
    EXPECT_TRUE(g.edit()->hasFocus());
    EXPECT_TRUE(g.link.steps.contains(QStringLiteral("editorProp:2,2")));
    EXPECT_EQ(g.link.steps.last(), QStringLiteral("focus"));
    if (c.style == esPopup) {
        // The refused control went before the new one was made: one control on the window.
        EXPECT_EQ(g.link.steps.first(), QStringLiteral("destroy"));
        EXPECT_EQ(g.link.PopupForm()->findChildren<QLineEdit*>().size(), 1);
        EXPECT_TRUE(g.link.PopupForm()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, EditLinkRefusal, ::testing::ValuesIn(kRefusals), CaseName{});

TEST(EditLink, StartsWithNothingWantedAndNoPopupPlace)
{
    TEditLink link;
    EXPECT_FALSE(link.WantKeyLeftRight || link.WantKeyUpDown || link.WantKeyHomeEnd
                 || link.WantKeyPriorNext || link.WantKeyReturn || link.WantKeyEscape
                 || link.WantTabs || link.WantReturns || link.AutoPopupWidth);
    EXPECT_EQ(link.EditStyle, esInplace);
    EXPECT_EQ(QPoint(link.PopupLeft, link.PopupTop), QPoint(-1, -1));
    EXPECT_EQ(QSize(link.PopupWidth, link.PopupHeight), QSize(0, 0));
    EXPECT_EQ(link.Grid(), nullptr);
    EXPECT_EQ(link.PopupForm(), nullptr);
    EXPECT_EQ(link.GetParent(), nullptr);
    // The base link has no control and no value; its steps are safe to call unopened.
    EXPECT_EQ(link.GetEditControl(), nullptr);
    EXPECT_EQ(link.GetEditorValue(), QString());
    EXPECT_EQ(link.GetCellValue(), QString());
    link.SetRect(TRect{0, 0, 10, 10});
    link.SetFocus(true);
    link.HideEditor();
    link.FormExit(nullptr);
}

struct PopupPlaceCase {
    std::string name;
    int left;
    int top;
    bool autoWidth;
    // Where the window lies: at the cell's top left corner, or at (left, top).
    bool atCell;
};

const PopupPlaceCase kPopupPlaces[] = {
    {"AtTheCell", -1, -1, false, true},
    {"AtTheCellWhileOneIsUnset", 200, -1, false, true},
    {"WhereTheLinkSays", 200, 150, false, false},
    {"AsWideAsTheCell", -1, -1, true, true},
};

class EditLinkPopupPlace : public ::testing::TestWithParam<PopupPlaceCase> {};

TEST_P(EditLinkPopupPlace, PlacesAndSizesTheWindow)
{
    const PopupPlaceCase& c = GetParam();
    LinkGrid g(esPopup);
    ASSERT_TRUE(g.shown);
    g.link.PopupLeft = c.left;
    g.link.PopupTop = c.top;
    g.link.AutoPopupWidth = c.autoWidth;
    g.open(2, "old");
    QWidget* form = g.link.PopupForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(g.link.GetParent(), form);
    EXPECT_TRUE(form->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    const TRect r = g.grid->CellRect(EditorGrid::kCol, 2);
    EXPECT_EQ(form->pos(), c.atCell ? g.grid->viewport()->mapToGlobal(QPoint(r.Left, r.Top))
                                    : QPoint(c.left, c.top));
    const int width = c.autoWidth ? r.Width() : 150;
    EXPECT_EQ(g.link.PopupWidth, width);
    EXPECT_EQ(form->size(), QSize(width, 60));
    g.press(Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(Grid, EditLinkPopupPlace, ::testing::ValuesIn(kPopupPlaces), CaseName{});

TEST(EditLink, TheControlLeavesTheGridLinesFree)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.grid->SetGridLineWidth(3);
    g.open(2, "old");
    const TRect r = g.grid->CellRect(EditorGrid::kCol, 2);
    EXPECT_EQ(g.edit()->geometry(), QRect(r.Left, r.Top, r.Width() - 3, r.Height() - 3));
}

TEST(EditLink, ACharacterTypedOnTheCellReachesTheOpenedControl)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.grid->SetCells(EditorGrid::kCol, 2, QStringLiteral("old"));
    g.grid->setFocus(Qt::OtherFocusReason);
    g.grid->MoveCurrentCell(EditorGrid::kCol, 2, true, true);
    QTest::keyClicks(g.grid, "x");
    QApplication::processEvents();
    ASSERT_TRUE(g.link.isEditing());
    EXPECT_EQ(g.edit()->text(), "oldx");
}

// The protocol's own steps work on the grid's current cell and focus.
TEST(EditLink, ItsStepsReachTheGridsCurrentCell)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    EXPECT_EQ(g.link.GetParent(), g.grid->viewport());
    EXPECT_EQ(g.link.GetCellValue(), "old");
    g.link.SetCellValue(QStringLiteral("set"));
    EXPECT_EQ(g.cell(2), "set");
    g.link.SetFocus(false);
    EXPECT_TRUE(g.grid->hasFocus());
    EXPECT_TRUE(g.link.isEditing());
    // SetFocus(true) brings a hidden, disabled control back before focusing it.
    g.edit()->setEnabled(false);
    g.edit()->hide();
    g.link.SetFocus(true);
    EXPECT_TRUE(g.edit()->isVisible());
    EXPECT_TRUE(g.edit()->isEnabled());
    EXPECT_TRUE(g.edit()->hasFocus());
    g.link.RestoreWinProc();
    EXPECT_FALSE(g.edit()->isVisible());
}

// With the drop-down buttons always shown, the end of the edit asks the cell's editor kind
// again, and the kind it answers decides whether the end of the edit is reported.
TEST(EditLink, WithDropDownsAlwaysShownTheCommitAsksTheEditorKind)
{
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always);
        LinkGrid g(esInplace);
        ASSERT_TRUE(g.shown);
        g.grid->ControlLook.SetDropDownAlwaysVisible(always);
        g.open(2, "old");
        QList<QPoint> asked;
        g.grid->OnGetEditorType = [&](QObject*, int ACol, int ARow, TEditorType& kind) {
            asked << QPoint(ACol, ARow);
            kind = TEditorType::edNormal;
        };
        int done = 0;
        g.grid->OnEditingDone = [&](QObject*) { ++done; };
        g.type("new");
        g.grid->HideInplaceEdit();
        EXPECT_EQ(g.cell(2), "new");
        const QList<QPoint> expected{QPoint(EditorGrid::kCol, 2)};
        EXPECT_EQ(asked, always ? expected : QList<QPoint>());
        EXPECT_EQ(done, always ? 0 : 1);
    }
}

TEST(EditLink, ALinkWithoutAControlLeavesTheCellAlone)
{
    EditorGrid g(TEditorType::edCustom);
    ASSERT_TRUE(g.shown);
    TEditLink bare;
    g.grid->EditLink = &bare;
    g.open(2, "kept");
    EXPECT_TRUE(bare.isEditing());
    g.grid->HideInplaceEdit();
    EXPECT_FALSE(bare.isEditing());
    // The old link emptied the cell here: it had no value to give and stored that.
    EXPECT_EQ(g.cell(2), "kept");
    g.grid->EditLink = nullptr;
}

TEST(EditLink, EachLinkKeepsItsOwnPopupWindow)
{
    LinkGrid g(esPopup);
    ASSERT_TRUE(g.shown);
    auto other = std::make_unique<LineLink>();
    other->EditStyle = esPopup;
    other->PopupWidth = 100;
    other->PopupHeight = 40;

    g.open(2, "a");
    QPointer<QWidget> first = g.link.PopupForm();
    g.press(Qt::Key_Return);
    g.grid->EditLink = other.get();
    g.open(3, "b");
    QPointer<QWidget> second = other->PopupForm();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_NE(other->edit, nullptr);
    QTest::keyClick(other->edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(3), "b");
    EXPECT_FALSE(second->isVisible());
    // Freeing one link frees its window only.
    other.reset();
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(first, nullptr);
    // The first link's next edit reuses its window.
    g.grid->EditLink = &g.link;
    g.open(4, "c");
    EXPECT_EQ(g.link.PopupForm(), first.data());
    g.type("d");
    g.press(Qt::Key_Return);
    EXPECT_EQ(g.cell(4), "d");
}

TEST(EditLink, AColumnsOwnLinkServesItsCells)
{
    EditorGrid g(TEditorType::edCustom);
    ASSERT_TRUE(g.shown);
    LineLink columnLink;
    g.grid->Columns()[EditorGrid::kCol]->SetEditLink(&columnLink);
    g.open(2, "old");
    ASSERT_NE(columnLink.edit, nullptr);
    EXPECT_TRUE(columnLink.isEditing());
    columnLink.edit->setText(QStringLiteral("new"));
    QTest::keyClick(columnLink.edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(2), "new");
    g.grid->Columns()[EditorGrid::kCol]->SetEditLink(nullptr);
    g.grid->EditLink = nullptr;
}

TEST(EditLink, AnotherControlTakingTheFocusEndsTheEditWithTheValue)
{
    LinkGrid g(esInplace);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    g.type("typed");
    test::focusNewFieldBeside(*g.window);
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_FALSE(g.edit()->isVisible());
    EXPECT_EQ(g.cell(2), "typed");
}

// A link whose control is a combo box.
class ComboLink : public TEditLink {
public:
    QPointer<QComboBox> combo;
    QWidget* GetEditControl() override { return combo; }
    void CreateEditor(QWidget* AParent) override
    {
        if (!combo) {
            combo = new QComboBox(AParent);
            combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        }
    }
    void SetEditorValue(const QString& s) override
    {
        if (combo)
            combo->setCurrentText(s);
    }
    QString GetEditorValue() override { return combo ? combo->currentText() : QString(); }
};

TEST(EditLink, AComboControlTellsTheGridOfItsChanges)
{
    EditorGrid g(TEditorType::edCustom);
    ASSERT_TRUE(g.shown);
    ComboLink link;
    g.grid->EditLink = &link;
    QList<std::pair<int, QString>> changes;
    g.grid->OnComboChange = [&](QObject*, int ACol, int ARow, int index, const QString& text) {
        EXPECT_EQ(ACol, EditorGrid::kCol);
        EXPECT_EQ(ARow, 2);
        changes.append({index, text});
    };
    g.open(2, "one");
    ASSERT_NE(link.combo, nullptr);
    // Filling the control is no change of the user's.
    EXPECT_TRUE(changes.isEmpty());
    link.combo->setCurrentIndex(1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first(), std::make_pair(1, QStringLiteral("two")));
    QTest::keyClick(link.combo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(2), "two");
    g.grid->EditLink = nullptr;
}

// With a column hidden left of the edited one, the combo's changes name the display column;
// a text typed in no item has no item to report, so the text goes empty with the index -1.
TEST(EditLink, AComboControlReportsTheDisplayColumnAndOnlyAnItemsText)
{
    EditorGrid g(TEditorType::edCustom);
    ASSERT_TRUE(g.shown);
    g.grid->HideColumn(1);
    constexpr int kDCol = EditorGrid::kCol - 1;
    ComboLink link;
    g.grid->EditLink = &link;
    QList<std::tuple<int, int, int, QString>> changes;
    g.grid->OnComboChange = [&](QObject*, int ACol, int ARow, int index, const QString& text) {
        changes.append({ACol, ARow, index, text});
    };
    g.grid->SetCells(EditorGrid::kCol, 2, QStringLiteral("one"));
    g.grid->setFocus(Qt::OtherFocusReason);
    g.grid->MoveCurrentCell(kDCol, 2, true, true);
    QTest::keyClick(g.grid, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(link.isEditing());
    ASSERT_NE(link.combo, nullptr);
    link.combo->setEditable(true);
    link.combo->setCurrentIndex(1);
    link.combo->setCurrentIndex(-1);
    link.combo->setEditText(QStringLiteral("typed"));
    // The box reports a new index and its new edit text apart; each report stands alone.
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_TRUE(changes.contains(std::make_tuple(kDCol, 2, 1, QStringLiteral("two"))));
    EXPECT_EQ(changes.last(), std::make_tuple(kDCol, 2, -1, QString()));
    for (const auto& [col, row, index, text] : changes) {
        EXPECT_EQ(col, kDCol);
        EXPECT_EQ(row, 2);
        if (index < 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        }
    }
    g.grid->EditLink = nullptr;
}

// A pop-up losing the activation ends the edit with the typed value and marks the focus change
// that follows as the link's; the grid spends the mark on the focus coming back to it.
TEST(EditLink, APopupLosingTheActivationEndsTheEditAndMarksTheFocusChange)
{
    LinkGrid g(esPopup);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    ASSERT_TRUE(g.link.isEditing());
    g.type("typed");
    QWidget* popup = g.link.PopupForm();
    ASSERT_NE(popup, nullptr);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup, &deactivate);
    QApplication::processEvents();
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_EQ(g.cell(2), "typed");
    EXPECT_TRUE(g.grid->hasFocus());
    EXPECT_FALSE(g.grid->InvokedFocusChange);
}

// The grid's text editor, once made, takes the value of a pop-up that loses the activation,
// quietly (no edit of the grid's own is reported).
TEST(EditLink, APopupLosingTheActivationHandsItsValueToTheTextEditor)
{
    LinkGrid g(esPopup);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol + 1]->SetEditor(TEditorType::edNormal);
    g.grid->setFocus(Qt::OtherFocusReason);
    g.grid->MoveCurrentCell(EditorGrid::kCol + 1, 2, true, true);
    QTest::keyClick(g.grid, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(g.grid->InplaceEditor(), nullptr);
    QTest::keyClick(g.grid->InplaceEditor(), Qt::Key_Escape);
    QApplication::processEvents();
    int changes = 0;
    g.grid->OnEditChange = [&](QObject*, int, int, const QString&) { ++changes; };
    g.open(2, "old");
    g.type("typed");
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(g.link.PopupForm(), &deactivate);
    QApplication::processEvents();
    EXPECT_EQ(g.grid->InplaceEditor()->text(), "typed");
    EXPECT_EQ(g.cell(2), "typed");
    EXPECT_EQ(changes, 0);
}

// The application disabling its focused control on the pop-up window ends the edit with the
// control's value; the control is freed only once it has finished handling that.
TEST(EditLink, APopupControlDisabledWhileFocusedEndsTheEditWithItsValue)
{
    LinkGrid g(esPopup);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    g.type("typed");
    ASSERT_TRUE(g.edit()->hasFocus());
    g.edit()->setEnabled(false);
    EXPECT_FALSE(g.link.isEditing());
    EXPECT_EQ(g.cell(2), "typed");
    EXPECT_FALSE(g.link.PopupForm()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(g.edit(), nullptr);
    g.open(3, "next");
    ASSERT_NE(g.edit(), nullptr);
    EXPECT_TRUE(g.link.isEditing());
    EXPECT_EQ(g.edit()->text(), "next");
}

TEST(EditLink, AFreedLinkOpensNothing)
{
    EditorGrid g(TEditorType::edCustom);
    ASSERT_TRUE(g.shown);
    {
        auto link = std::make_unique<LineLink>();
        g.grid->EditLink = link.get();
    }
    g.open(2, "kept");
    EXPECT_FALSE(g.grid->editSession().isOpen());
    EXPECT_EQ(g.cell(2), "kept");
}

}  // namespace
}  // namespace zfw
