// The editors of a cell's CONTROL tags driven as a user would: a click on the control or F2
// opens it, typing and Enter or Tab end it, and the value comes back through GetCtrlVal with
// one cell write heard by the grid's change listeners. Tags the grid cannot edit without
// losing characters open nothing and leave the text alone.

#include "controls/LbButton.h"
#include "grid/ControlList.h"
#include "grid/ExtGrid.h"
#include "grid/edit/ControlTagEditors.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/GridEditorUnits.h"
#include "markup/EsgHTMLE.h"

#include "ControlBoxSupport.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zfw {
namespace {

constexpr int kCol = 2;
constexpr int kRow = 1;

struct TextWrites : GridChangeListener {
    std::vector<GridChange> changes;
    void gridChange(const GridChange& change) override { changes.push_back(change); }
};

// A 4 x 4 grid in a shown window, editing on; column 2 is wide enough for two controls.
class ControlCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 4, QSize(460, 140));
        grid->SetColWidths(kCol, 300);
        grid->SetRowHeights(kRow, 34);
        grid->SetOptions(grid->Options() | goEditing);
        grid->Loaded();
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->addChangeListener(&writes);
    }
    void TearDown() override { grid->removeChangeListener(&writes); }

    void put(const QString& text)
    {
        grid->SetCellEx(kCol, kRow, text);
        writes.changes.clear();
    }
    QRect box(const QString& id) const { return test::controlBox(*grid, kCol, kRow, id); }
    void click(const QString& id)
    {
        const QRect b = box(id);
        ASSERT_FALSE(b.isEmpty()) << id.toStdString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, b.center());
        QApplication::processEvents();
    }
    QLineEdit* edit() const { return qobject_cast<QLineEdit*>(grid->controlEditor()); }
    QComboBox* combo() const { return qobject_cast<QComboBox*>(grid->controlEditor()); }
    void keys(const QString& typed)
    {
        QTest::keyClicks(grid->controlEditor(), typed);
        QApplication::processEvents();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(grid->controlEditor(), k);
        QApplication::processEvents();
    }
    int textWrites() const
    {
        return int(
            std::count_if(writes.changes.begin(), writes.changes.end(),
                          [](const GridChange& c) { return c.kind == GridChangeKind::Text; }));
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    TextWrites writes;
};

struct EditCase {
    const char* name;
    const char* tag;
    const char* typed;
    const char* value;  // GetCtrlVal after Enter
    QLineEdit::EchoMode echo;
};

const EditCase kEdits[] = {
    {"Edit", R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="abc" WIDTH="120">)", "xyz", "xyz",
     QLineEdit::Normal},
    {"Password", R"(<CONTROL TYPE="PASSWORD" ID="e1" VALUE="" WIDTH="120">)", "pw", "pw",
     QLineEdit::Password},
    // The mask keeps its literal: the digits typed over the old ones, the dash in place.
    {"Mask", R"(<CONTROL TYPE="MASK" ID="e1" VALUE="12-34" WIDTH="120" PROP="00-00;1;_">)", "5678",
     "56-78", QLineEdit::Normal},
    // A value in a tag with an entity comes and goes encoded in the text, plain in the editor.
    {"Entities", R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="a&amp;b" WIDTH="120">)", "<c>", "<c>",
     QLineEdit::Normal},
    // MAXLEN stops the typing at its length.
    {"MaxLen", R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="" WIDTH="120" MAXLEN="3">)", "abcdef", "abc",
     QLineEdit::Normal},
    // A tag written without VALUE is an empty box to type into; the typed value adds VALUE.
    {"NoValue", R"(<CONTROL TYPE="EDIT" ID="e1" WIDTH="120">)", "new", "new", QLineEdit::Normal},
};

class ControlEdits : public ControlCell, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ControlEdits, ClickTypeEnterCommitsOnceAndReadsBack)
{
    const EditCase& c = GetParam();
    put(QStringLiteral("Name: ") + QString::fromUtf8(c.tag) + QStringLiteral(" end"));
    std::vector<QString> done;
    grid->OnControlEditDone = [&](QObject*, int ARow, int ACol, const QString& id,
                                  const QString& type, const QString& v) {
        done.push_back(QStringLiteral("%1,%2 %3 %4=%5").arg(ACol).arg(ARow).arg(type, id, v));
    };
    click(QStringLiteral("e1"));
    ASSERT_NE(edit(), nullptr);
    EXPECT_EQ(edit()->echoMode(), c.echo);
    EXPECT_TRUE(edit()->hasFocus());
    EXPECT_FALSE(grid->EditorMode()) << "the cell's own text editor stays closed";
    edit()->selectAll();
    key(Qt::Key_Home);
    if (edit()->inputMask().isEmpty())
        edit()->clear();
    keys(QString::fromUtf8(c.typed));
    if (c.echo == QLineEdit::Password) {
        EXPECT_EQ(edit()->displayText(), QString(edit()->text().size(), u'*'));
    }
    key(Qt::Key_Return);

    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("e1")), QString::fromUtf8(c.value));
    // The rest of the text is kept: only the tag changed.
    const QString text = grid->Cells(kCol, kRow);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Name: <CONTROL ID=\"e1\" VALUE=")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("> end"))) << text.toStdString();
    EXPECT_EQ(textWrites(), 1);
    const QString type = ParseControlTag(QString::fromUtf8(c.tag)).Type;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done.front(), QStringLiteral("2,1 %1 e1=%2").arg(type, QString::fromUtf8(c.value)));
}

INSTANTIATE_TEST_SUITE_P(Types, ControlEdits, ::testing::ValuesIn(kEdits), test::CaseName());

TEST_F(ControlCell, AnEditLeftAsItWasWritesNothing)
{
    // Written in lower case, and without VALUE: leaving the box untouched keeps the tag as it
    // was written.
    for (const char* written : {R"(<CONTROL type="edit" id="e1" value="same" width="120">)",
                                R"(<CONTROL type="edit" id="e1" width="120">)",
                                R"(<CONTROL TYPE="COMBO" ID="e1" WIDTH="120">)"}) {
        const QString text = QString::fromUtf8(written);
        put(text);
        click(QStringLiteral("e1"));
        ASSERT_NE(grid->controlEditor(), nullptr) << written;
        if (combo())
            combo()->hidePopup();
        QTest::keyClick(grid->controlEditor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->controlEditor(), nullptr) << written;
        EXPECT_EQ(grid->Cells(kCol, kRow), text) << written;
        EXPECT_EQ(textWrites(), 0) << written;
    }
}

TEST_F(ControlCell, ComboPickOnlyListChoosesAndReportsTheItem)
{
    put(R"(<CONTROL TYPE="COMBO" ID="k1" VALUE="green" WIDTH="140">)");
    grid->OnControlComboList = [](QObject*, int, int, const QString& id, const QString& type,
                                  const QString& v, QStringList& values, bool& editable,
                                  int& dropCount) {
        EXPECT_EQ(id, "k1");
        EXPECT_EQ(type, "COMBO");
        EXPECT_EQ(v, "green");
        values << "red"
               << "green"
               << "blue";
        editable = false;
        dropCount = 3;
    };
    QString selected;
    grid->OnControlComboSelect = [&](QObject*, int ARow, int ACol, int index, const QString& id,
                                     const QString& v) {
        selected = QStringLiteral("%1,%2 %3 #%4 %5").arg(ACol).arg(ARow).arg(id).arg(index).arg(v);
    };
    click(QStringLiteral("k1"));
    QComboBox* c = combo();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(c->currentText(), "green");
    EXPECT_EQ(c->maxVisibleItems(), 3);
    c->hidePopup();
    QApplication::processEvents();
    key(Qt::Key_Down);
    EXPECT_EQ(selected, "2,1 k1 #2 blue");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("k1")), "blue");
    EXPECT_EQ(textWrites(), 1);
}

TEST_F(ControlCell, ComboOffersOnlyTheItemsOfItsOwnHandlerCall)
{
    put(R"(<CONTROL TYPE="COMBO" ID="k1" VALUE="a" WIDTH="100"> )"
        R"(<CONTROL TYPE="COMBO" ID="k2" VALUE="typed" WIDTH="100">)");
    grid->OnControlComboList = [](QObject*, int, int, const QString& id, const QString&,
                                  const QString&, QStringList& values, bool&, int&) {
        EXPECT_TRUE(values.isEmpty()) << "the list starts empty for every control";
        if (id == "k1")
            values << "a"
                   << "b";
    };
    click(QStringLiteral("k1"));
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->count(), 2);
    combo()->hidePopup();
    key(Qt::Key_Return);

    // The second control's handler gives nothing: no item of the first control is left.
    click(QStringLiteral("k2"));
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->count(), 0);
    EXPECT_TRUE(combo()->isEditable());
    EXPECT_EQ(combo()->currentText(), "typed");
    combo()->hidePopup();
    combo()->lineEdit()->selectAll();
    keys(QStringLiteral("new"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("k2")), "new");
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("k1")), "a");

    // Without a handler at all the list is just as empty.
    grid->OnControlComboList = nullptr;
    click(QStringLiteral("k1"));
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->count(), 0);
    combo()->hidePopup();
    key(Qt::Key_Return);
}

TEST_F(ControlCell, TabWalksTheControlsOfTheCellThenGivesTheGridTheFocus)
{
    put(R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="" WIDTH="80"> )"
        R"(<CONTROL TYPE="CHECK" ID="c1" VALUE="FALSE" WIDTH="16"> )"
        R"(<CONTROL TYPE="COMBO" ID="k1" VALUE="" WIDTH="100">)");
    grid->MoveCurrentCell(kCol, kRow, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr) << "F2 opens the first control that takes typing";
    keys(QStringLiteral("one"));
    key(Qt::Key_Tab);
    // The check box takes no typing: Tab goes on to the combo.
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(grid->controlEditID(), "k1");
    combo()->hidePopup();
    keys(QStringLiteral("two"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("e1")), "one");
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("k1")), "two");
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("c1")), "FALSE");
}

// With AdvanceAuto a Tab leaves the cell's controls for the next cell; Enter in a combo ends
// its edit and gives the grid the focus.
TEST_F(ControlCell, TabWithAdvanceAutoGoesToTheNextCellAndEnterEndsACombo)
{
    put(R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="" WIDTH="80"> )"
        R"(<CONTROL TYPE="COMBO" ID="k1" VALUE="" WIDTH="100">)");
    grid->Navigation.SetAdvanceAuto(true);
    grid->MoveCurrentCell(kCol, kRow, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    keys(QStringLiteral("one"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(kCol + 1, kRow));
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("e1")), "one");

    grid->Navigation.SetAdvanceAuto(false);
    grid->MoveCurrentCell(kCol, kRow, true, true);
    click(QStringLiteral("k1"));
    ASSERT_NE(combo(), nullptr);
    combo()->hidePopup();
    keys(QStringLiteral("two"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("k1")), "two");
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(kCol, kRow));
}

// On a window with a default button, Enter in either editor ends the edit and then presses that
// button, as Enter in any field of the window does; the value is in the cell by then.
TEST_F(ControlCell, EnterEndsTheEditThenPressesTheWindowsDefaultButton)
{
    auto* ok = new TLbButton(QStringLiteral("OK"), window.get());
    ok->setDefault(true);
    ok->show();
    QStringList seen;
    QObject::connect(ok, &QAbstractButton::clicked, [&] {
        seen << grid->GetCtrlVal(kCol, kRow, QStringLiteral("e1")) + "|"
                    + grid->GetCtrlVal(kCol, kRow, QStringLiteral("k1"));
    });
    put(R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="" WIDTH="80"> )"
        R"(<CONTROL TYPE="COMBO" ID="k1" VALUE="" WIDTH="100">)");
    click(QStringLiteral("e1"));
    ASSERT_NE(edit(), nullptr);
    keys(QStringLiteral("one"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    click(QStringLiteral("k1"));
    ASSERT_NE(combo(), nullptr);
    combo()->hidePopup();
    keys(QStringLiteral("two"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_EQ(seen, QStringList({"one|", "one|two"}));
}

TEST_F(ControlCell, ClicksToggleCheckBoxesAndChooseRadioButtons)
{
    put(R"(<CONTROL TYPE="CHECK" ID="c1" VALUE="true" WIDTH="16"> )"
        R"(<CONTROL TYPE="RADIO" ID="r1" VALUE="TRUE" WIDTH="16"> )"
        R"(<CONTROL TYPE="RADIO" ID="r2" VALUE="FALSE" WIDTH="16">)");
    QStringList clicks;
    grid->OnControlClick = [&](QObject*, int, int, const QString& id, const QString& type,
                               const QString& old) { clicks << type + " " + id + " " + old; };
    click(QStringLiteral("c1"));
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("c1")), "FALSE");
    click(QStringLiteral("r2"));
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("r1")), "FALSE");
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("r2")), "TRUE");
    EXPECT_EQ(clicks, QStringList({"CHECK c1 true", "RADIO r2 FALSE"}));
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_EQ(textWrites(), 2);
}

// A right-to-left cell shows its controls mirrored: the mouse finds each control where it is
// drawn, at the cell's right, and an editor opens over its control there.
TEST_F(ControlCell, RightToLeftControlsAreFoundWhereTheyAreDrawn)
{
    grid->setLayoutDirection(Qt::RightToLeft);
    put(R"(<CONTROL TYPE="CHECK" ID="c1" VALUE="FALSE" WIDTH="16"> )"
        R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="one" WIDTH="60">)");
    const QRect cell = grid->CellRect(kCol, kRow).toQRect();
    const auto shown = [&cell](const QRect& laidOut) {
        return QRect(cell.left() + cell.right() - laidOut.right(), laidOut.top(), laidOut.width(),
                     laidOut.height());
    };
    const QRect check = box(QStringLiteral("c1"));
    const QRect field = box(QStringLiteral("e1"));
    ASSERT_FALSE(check.isEmpty());
    ASSERT_FALSE(field.isEmpty());
    ASSERT_FALSE(shown(check).intersects(check)) << "the cell is too narrow to tell the sides";

    // Where a left-to-right cell has its box, this one shows nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, check.center());
    QApplication::processEvents();
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("c1")), "FALSE");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, shown(check).center());
    QApplication::processEvents();
    EXPECT_EQ(grid->GetCtrlVal(kCol, kRow, QStringLiteral("c1")), "TRUE");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, shown(field).center());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    EXPECT_TRUE(shown(field).contains(edit()->geometry().center()))
        << "editor at x " << edit()->geometry().x() << ", its control at x " << shown(field).x();
}

TEST_F(ControlCell, ReadOnlyCellsAndKeysOpenNoEditor)
{
    const QString text = R"(<CONTROL TYPE="EDIT" ID="e1" VALUE="v" WIDTH="80">)";
    put(text);
    grid->SetReadOnly(kCol, kRow, true);
    click(QStringLiteral("e1"));
    EXPECT_EQ(grid->controlEditor(), nullptr);
    grid->SetReadOnly(kCol, kRow, false);
    // A typed character opens neither a control nor the cell's text editor on the markup.
    grid->MoveCurrentCell(kCol, kRow, true, true);
    int pressed = 0;
    grid->OnKeyPress = [&](QObject*, char16_t&) { ++pressed; };
    QTest::keyClicks(grid, QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(kCol, kRow), text);
    EXPECT_EQ(pressed, 0) << "the character is nobody's";
}

struct BadTag {
    const char* name;
    const char* text;
};

const BadTag kBadTags[] = {
    {"EmptyId", R"(<CONTROL TYPE="EDIT" ID="" VALUE="v" WIDTH="80">)"},
    {"SharedId", R"(<CONTROL TYPE="EDIT" ID="d" VALUE="v" WIDTH="80"> )"
                 R"(<CONTROL TYPE="EDIT" ID="d" VALUE="w" WIDTH="80">)"},
    {"MaskWithoutProp", R"(<CONTROL TYPE="MASK" ID="e1" VALUE="12" WIDTH="80">)"},
    {"MaskWithoutPositions", R"(<CONTROL TYPE="MASK" ID="e1" VALUE="12" WIDTH="80" PROP="&gt;">)"},
    {"MaskShorterThanValue", R"(<CONTROL TYPE="MASK" ID="e1" VALUE="123456" WIDTH="80" )"
                             R"(PROP="000;1;_">)"},
    {"MaskRefusingTheValue", R"(<CONTROL TYPE="MASK" ID="e1" VALUE="ab" WIDTH="80" )"
                             R"(PROP="00;1;_">)"},
};

class ControlBadTags : public ControlCell, public ::testing::WithParamInterface<BadTag> {};

TEST_P(ControlBadTags, OpenNoEditorAndLeaveTheText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    put(text);
    // By key and by a click on the control's box.
    grid->MoveCurrentCell(kCol, kRow, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_FALSE(grid->EditorMode());
    // Every case's first control starts the text: the point lies on its box.
    const TRect cell = grid->CellRect(kCol, kRow);
    const QPoint onFirst(cell.Left + grid->XYOffset.x() + 10, cell.Top + grid->XYOffset.y() + 10);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onFirst);
    QApplication::processEvents();
    EXPECT_EQ(grid->controlEditor(), nullptr);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(kCol, kRow), text);
    EXPECT_EQ(textWrites(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, ControlBadTags, ::testing::ValuesIn(kBadTags), test::CaseName());

TEST(ExtGridCtrlVal, SetWritesOnlyAControlThatExists)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    const QString text = R"(a <CONTROL TYPE="EDIT" ID="e1" VALUE="x" WIDTH="40"> b)";
    g.SetCellEx(1, 1, text);
    TextWrites writes;
    g.addChangeListener(&writes);
    g.SetCtrlVal(1, 1, "nope", "y");
    EXPECT_EQ(g.Cells(1, 1), text);
    EXPECT_TRUE(writes.changes.empty());
    g.SetCtrlVal(1, 1, "e1", "\"y\"");
    EXPECT_EQ(g.GetCtrlVal(1, 1, "e1"), "\"y\"");
    EXPECT_EQ(writes.changes.size(), 1u);
    EXPECT_EQ(g.GetCtrlVal(1, 1, "nope"), "");
    EXPECT_EQ(g.GetCtrlVal(2, 2, "e1"), "");
    g.removeChangeListener(&writes);
}

TEST(ControlEditorRegistry, ServesTheTypesThatTakeTypingAndNoOther)
{
    TExtStringGrid g;
    GridEditorRegistry r;
    registerBuiltInEditors(r);
    for (const char* type : {"EDIT", "PASSWORD", "MASK", "COMBO"})
        EXPECT_NE(r.controlEditor(QLatin1String(type), g), nullptr) << type;
    for (const char* type : {"CHECK", "RADIO", "BUTTON", "edit", ""})
        EXPECT_EQ(r.controlEditor(QLatin1String(type), g), nullptr) << type;
    // A later registration replaces the type's unit.
    // A later registration replaces the type's unit; it is made once, on first use.
    static int made = 0;
    r.registerControlEditor(QStringLiteral("EDIT"), [](TExtStringGrid& grid) {
        ++made;
        return makeControlComboUnit(grid);
    });
    EXPECT_EQ(made, 0);
    EXPECT_NE(r.controlEditor(QStringLiteral("EDIT"), g), nullptr);
    EXPECT_NE(r.controlEditor(QStringLiteral("EDIT"), g), nullptr);
    EXPECT_EQ(made, 1);
}

TEST(ControlList, FindsRemovesAndRefusesIndexesOutside)
{
    QWidget a, b;
    TControlList list;
    list.AddControl(2, 5, &a);
    list.AddControl(3, 1, &b);
    EXPECT_EQ(list.ControlIndex(3, 1), 1);
    EXPECT_EQ(list.ControlIndex(1, 3), -1);
    EXPECT_TRUE(list.HasHandle(&b));
    EXPECT_FALSE(list.HasHandle(nullptr));
    list.RemoveControl(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetControl(0).X, 3);
    EXPECT_FALSE(list.HasHandle(&a));
    EXPECT_THROW(list.RemoveControl(1), std::out_of_range);
    EXPECT_THROW(list.GetControl(-1), std::out_of_range);
    {
        QWidget gone;
        list.AddControl(0, 0, &gone);
    }
    // A control deleted elsewhere reads as null, never as a dangling pointer.
    EXPECT_EQ(list.GetControl(1).Control, nullptr);
}

}  // namespace
}  // namespace zfw
