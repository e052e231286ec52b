#include "grid/dropdown/ExtGridDropDown.h"

#include "grid/edit/EditSession.h"
#include "grid/edit/InplaceEdit.h"
#include "grid/paint/ImageList.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

class GridDropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        other = new QLineEdit(&host);
        other->setGeometry(10, 200, 100, 22);
        dd = new TCustomExtGridDropDown(&host, &clip, &clock);
        dd->setGeometry(10, 10, 200, 22);
        dd->setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
        dd->OnSelect = [this] { ++selects; };
        host.show();
        dd->setFocus();
    }

    void items(const QStringList& names)
    {
        for (const char* h : {"Name", "Code"}) {
            TDropDownColumn& c = dd->Columns().Add();
            c.Header = QString::fromUtf8(h);
            c.Width = 90;
        }
        int i = 0;
        for (const QString& n : names)
            dd->Items().Add().Text = {n, QString::number(100 + i++)};
        dd->EndUpdate();
    }

    void type(const char* keys, QWidget* to)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(to, *k);
    }

    ExtCustomGridDropDown::TExtColGrid& grid() { return *dd->GetGrid(); }
    bool open() const { return dd->dropDownForm()->isVisible(); }
    int dataRows() { return grid().RowCount() - grid().FixedRows(); }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    QLineEdit* other = nullptr;
    TCustomExtGridDropDown* dd = nullptr;
    int selects = 0;
};

TEST_F(GridDropDown, ItemsFilledInOnBeforeDropDownAreShown)
{
    items({});
    dd->OnBeforeDropDown = [this] {
        dd->Items().Add().Text = {QStringLiteral("Late"), QStringLiteral("1")};
    };
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(grid().Cells(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(grid().Cells(0, 1), QStringLiteral("Late"));
    EXPECT_EQ(dd->ItemOfRow(1), 0);
    EXPECT_EQ(dd->ItemOfRow(0), -1);
}

TEST_F(GridDropDown, PopupHeightHoldsWholeRows)
{
    items({QStringLiteral("a"), QStringLiteral("b")});
    dd->DropDownHeader().SetVisible(false);
    dd->DropDownFooter().SetVisible(false);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(dd->dropDownForm()->height(), 185);
}

// At each opening the chosen row comes to the top when it lies outside the rows shown, below
// them or above them (the list keeps its scroll position between openings); a row already in
// view leaves the list where it was.
TEST_F(GridDropDown, TheChosenRowOutOfViewComesToTheTop)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("item%1").arg(i, 2, 10, QChar(u'0'));
    items(names);
    struct Step {
        int item;
        int top;  // -1: the top row of the step before
    };
    int top = 0;
    for (const Step s : {Step{30, 31}, Step{2, 3}, Step{12, 13}, Step{13, -1}, Step{0, 1}}) {
        dd->SetItemIndex(s.item);
        dd->ShowDropDown();
        ASSERT_TRUE(open());
        ASSERT_LT(grid().VisibleRowCount() + grid().FixedRows(), grid().RowCount());
        ASSERT_GT(grid().VisibleRowCount(), 1);
        EXPECT_EQ(grid().Row(), s.item + 1);
        const int want = s.top < 0 ? top : s.top;
        EXPECT_EQ(grid().TopRow(), want) << "item " << s.item;
        top = grid().TopRow();
        dd->HideDropDown(true);
    }
}

// The list measures at each opening: an AutoSize column is as wide as its widest item, an
// image column's picture included (a column of a bad image index takes the text alone); with
// a word-wrapping column each data row is as high as its wrapped text, at least 24. In grid
// mode every column is as wide as its widest cell, the header's included, plus 4.
TEST_F(GridDropDown, ColumnsAndWrappedRowsAreMeasuredAtOpening)
{
    dd->ColumnSizeWithDropDown = false;
    dd->Columns().Add();
    dd->Columns().Add();
    TDropDownColumn& wrap = dd->Columns()[0];
    wrap.Width = 40;
    wrap.Wordwrap = true;
    TDropDownColumn& pic = dd->Columns()[1];
    pic.Width = 10;
    pic.AutoSize = true;
    pic.ColumnType = ctImage;
    const QFontMetrics fm(pic.Font), wrapped(wrap.Font);
    QImage img(16, 30, QImage::Format_ARGB32);
    img.fill(Qt::red);
    dd->Images = {img};
    TDropDownItem& first = dd->Items().Add();
    first.Text = {QStringLiteral("one two three four five six"), QStringLiteral("ab")};
    first.ImageIndex = 0;
    TDropDownItem& second = dd->Items().Add();
    second.Text = {QStringLiteral("x"), QStringLiteral("abc")};
    second.ImageIndex = 5;
    dd->EndUpdate();
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(grid().ColWidths(1), qMax(16 + 4 + fm.horizontalAdvance(QStringLiteral("ab")) + 6,
                                        fm.horizontalAdvance(QStringLiteral("abc")) + 6));
    EXPECT_GE(grid().RowHeights(1), 3 * wrapped.lineSpacing() + 6);
    EXPECT_EQ(grid().RowHeights(2), 24);
    EXPECT_EQ(grid().RowHeights(0), dd->HeaderHeight);
    dd->HideDropDown(true);

    TCustomExtGridDropDown byGrid(&host, &clip, &clock);
    byGrid.setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
    byGrid.UseItems = false;
    byGrid.ColumnSizeWithDropDown = false;
    auto& g = *byGrid.GetGrid();
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetCells(0, 0, QStringLiteral("H"));
    g.SetCells(1, 0, QStringLiteral("A rather long header"));
    g.SetCells(0, 1, QStringLiteral("a rather long cell text"));
    g.SetCells(1, 1, QStringLiteral("x"));
    byGrid.ShowDropDown();
    ASSERT_TRUE(byGrid.dropDownForm()->isVisible());
    const int shown[2] = {g.ColWidths(0), g.ColWidths(1)};
    byGrid.HideDropDown(true);
    g.AutoSizeColumns(true, 0);
    EXPECT_EQ(shown[0], g.ColWidths(0) + 4);
    EXPECT_EQ(shown[1], g.ColWidths(1) + 4);
    EXPECT_GT(shown[1], shown[0]);  // the header measured
}

TEST_F(GridDropDown, EnterAtOnceConfirmsTheChosenItem)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
    dd->SetItemIndex(2);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(dd->selRow(), 3);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("Cherry"));
    EXPECT_EQ(selects, 1);
}

TEST_F(GridDropDown, NarrowingInTheOpenListAndBackOnEntering)
{
    items({QStringLiteral("Cabin"), QStringLiteral("Apple"), QStringLiteral("abacus"),
           QStringLiteral("Tabby"), QStringLiteral("Zebra")});
    dd->LookupMethod = lmNarrowDown;
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("ab", &grid());
    // The rows whose name holds "ab" stay; the first of them is chosen and shown.
    EXPECT_EQ(dataRows(), 3);
    EXPECT_EQ(grid().Cells(0, 1), QStringLiteral("Cabin"));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Cabin"));
    EXPECT_EQ(dd->selectedText(), QStringLiteral("bin"));
    EXPECT_EQ(dd->ItemIndex(), 0);
    // Back to one letter: the level of "a" comes back.
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    type("\t", &grid());
    dd->HideDropDown(false);
    // Leaving the edit and entering it again shows every row.
    other->setFocus();
    dd->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dataRows(), 5);
}

// Enter, Esc and the signs ! " # $ & ( typed in the open list look up nothing: they start a
// new entry (the list style would otherwise restart the search from the sign alone).
TEST_F(GridDropDown, SignsTypedInTheListStartANewEntry)
{
    items({QStringLiteral("!bang"), QStringLiteral("(paren"), QStringLiteral("Banana")});
    dd->SetStyle(dsDropDownList);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("b", &grid());
    ASSERT_EQ(dd->ItemIndex(), 2);
    for (const char* sign : {"!", "("}) {
        type(sign, &grid());
        EXPECT_EQ(dd->lookupEntry(), QString()) << sign;
        EXPECT_EQ(dd->ItemIndex(), 2) << sign;
        EXPECT_EQ(grid().Row(), 3) << sign;
    }
    type("b", &grid());
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("b"));
    EXPECT_EQ(dd->ItemIndex(), 2);
}

struct RestartCase {
    const char* name;
    TDropDownStyle style;
    const char* expectEntry;
    int expectItem;
};

class GridLookupRestart : public GridDropDown, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(GridLookupRestart, AfterAMiss)
{
    items({QStringLiteral("Apple"), QStringLiteral("Abacus"), QStringLiteral("Xylophone")});
    dd->SetStyle(GetParam().style);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("ab", &grid());
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(grid().Row(), 2);
    type("x", &grid());
    EXPECT_EQ(dd->lookupEntry(), QString::fromUtf8(GetParam().expectEntry));
    EXPECT_EQ(dd->ItemIndex(), GetParam().expectItem);
    EXPECT_EQ(grid().Row(), GetParam().expectItem + 1);
}

const RestartCase kRestartCases[] = {
    // The list style restarts from the letter alone; the edit style stays where it was and
    // the list starts a new entry.
    {"DropDownList", dsDropDownList, "x", 2},
    {"DropDown", dsDropDown, "", 1},
};

INSTANTIATE_TEST_SUITE_P(Styles, GridLookupRestart, ::testing::ValuesIn(kRestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One Backspace takes away one thing: the completion shown after the typed letters, or else
// the last letter typed.
TEST_F(GridDropDown, BackspaceRemovesTheCompletionOrOneLetter)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Bacon")});
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("ba", &grid());
    ASSERT_EQ(dd->selectedText(), QStringLiteral("nana"));
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("Ba"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("ba"));
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("b"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("b"));

    QTest::keyClick(&grid(), Qt::Key_Escape);  // closes, and the entry starts anew
    ASSERT_FALSE(open());
    EXPECT_EQ(dd->lookupEntry(), QString());
    dd->SetText(QString());
    type("ba", dd);
    ASSERT_EQ(dd->selectedText(), QStringLiteral("nana"));
    QTest::keyClick(dd, Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("Ba"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("ba"));
    QTest::keyClick(dd, Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("B"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("b"));
}

TEST_F(GridDropDown, TypingInTheEditKeepsAMissedEntryAndMayOpenThePopup)
{
    items({QStringLiteral("Apple"), QStringLiteral("Abacus"), QStringLiteral("Xylophone")});
    type("ab", dd);
    EXPECT_EQ(dd->text(), QStringLiteral("Abacus"));
    EXPECT_EQ(dd->selectedText(), QStringLiteral("acus"));
    EXPECT_EQ(dd->ItemIndex(), 1);
    type("x", dd);
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("abx"));
    EXPECT_EQ(dd->text(), QStringLiteral("Abx"));
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_FALSE(open());
    dd->AutoShowDropDown = true;
    QTest::keyClick(dd, Qt::Key_Backspace);
    type("y", dd);
    EXPECT_TRUE(open());
}

TEST_F(GridDropDown, HeaderSortKeepsTheChosenRowAndTypeAheadFollowsTheSort)
{
    items({QStringLiteral("Delta"), QStringLiteral("Alpha"), QStringLiteral("Charlie"),
           QStringLiteral("Bravo")});
    dd->Sorting = gsSingleColumn;
    dd->SetItemIndex(2);  // Charlie
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    ASSERT_TRUE(grid().SortSettings.Show());
    const QPoint header = grid().CellRect(0, 0).toQRect().center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, header);
    EXPECT_TRUE(open());
    EXPECT_EQ(grid().Cells(0, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("Charlie"));
    // Type-ahead finds item Bravo (index 3) in its sorted row.
    type("b", &grid());
    EXPECT_EQ(dd->ItemIndex(), 3);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Cells(0, grid().Row()), QStringLiteral("Bravo"));
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(dd->ItemIndex(), 3);
    EXPECT_EQ(dd->text(), QStringLiteral("Bravo"));
}

// The sort moves the chosen item's row away from the current row's place: the current row
// goes with the item, and Enter confirms that item, not the one sorted into its old place.
TEST_F(GridDropDown, HeaderSortTakesTheCurrentRowAlongWithTheChosenItem)
{
    items({QStringLiteral("Delta"), QStringLiteral("Alpha"), QStringLiteral("Charlie"),
           QStringLiteral("Bravo")});
    dd->Sorting = gsSingleColumn;
    dd->SetItemIndex(0);  // Delta, first row until sorted, last after
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    ASSERT_EQ(grid().Row(), 1);
    const QPoint header = grid().CellRect(0, 0).toQRect().center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, header);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Cells(0, 4), QStringLiteral("Delta"));
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->text(), QStringLiteral("Delta"));
}

TEST_F(GridDropDown, SortingNoneResetsTheGlyphsAtEachOpening)
{
    items({QStringLiteral("a"), QStringLiteral("b")});
    grid().SortSettings.SetShow(true);
    dd->ShowDropDown();
    EXPECT_FALSE(grid().SortSettings.Show());
}

TEST_F(GridDropDown, EditableGridKeepsThePopupOpenOnAClick)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
    dd->GridEditable = true;
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_TRUE(grid().Options().testFlag(goEditing));
    const QPoint at = grid().CellRect(1, 2).toQRect().center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(open());
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    dd->HideDropDown(false);
    EXPECT_EQ(dd->text(), QStringLiteral("Banana"));
}

TEST_F(GridDropDown, ClickChoosesAndCloses)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QPoint at = grid().CellRect(0, 3).toQRect().center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("Cherry"));
}

TEST_F(GridDropDown, EscPutsTheOpeningItemBack)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")});
    dd->SetItemIndex(0);
    dd->ShowDropDown();
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(dd->ItemIndex(), 1);
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->text(), QStringLiteral("Apple"));
}

TEST_F(GridDropDown, GridModeReadsTheProgramsCells)
{
    dd->UseItems = false;
    dd->LookupColumn = 1;
    auto& g = grid();
    g.SetColCount(2);
    g.SetRowCount(4);
    const char* names[] = {"One", "Two", "Three"};
    for (int r = 1; r <= 3; ++r) {
        g.SetCells(0, r, QString::number(r));
        g.SetCells(1, r, QString::fromUtf8(names[r - 1]));
    }
    EXPECT_EQ(dd->GetItemCount(), 3);
    dd->SetItemIndex(1);
    EXPECT_EQ(dd->text(), QStringLiteral("Two"));
    for (const int beyond : {7, 3}) {  // beyond the rows, one past the last data row: ignored
        dd->SetItemIndex(beyond);
        EXPECT_EQ(dd->ItemIndex(), 1);
        EXPECT_EQ(dd->text(), QStringLiteral("Two"));
    }
    dd->SetText(QStringLiteral("Th"));
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(dd->Columns().size(), 2);
    QTest::keyClick(&grid(), Qt::Key_Up);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Two"));
}

TEST_F(GridDropDown, GridSettingsAreCopiedIntoThePopupGridAtEachOpening)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana")});
    ImageList images(16, 16);
    dd->SetGridImages(&images);
    EXPECT_EQ(grid().GridImages(), &images) << "handed on at once";
    dd->Bands.SetActive(true);
    dd->Bands.SetPrimaryColor(0x00FFEE);
    dd->MouseActions.WheelIncrement = 3;
    dd->Navigation.AdvanceOnEnter = true;
    dd->SearchFooter.SearchColumn = 1;
    EXPECT_EQ(dd->Navigation.HomeEndKey, THomeEndAction::heFirstLastRow);
    // What the program changed in the popup's grid in between is put back at the opening.
    grid().Bands.SetActive(false);
    grid().SetGridImages(nullptr);
    grid().Navigation.HomeEndKey = THomeEndAction::heFirstLastColumn;
    for (int opening = 0; opening < 2; ++opening) {
        dd->ShowDropDown();
        ASSERT_TRUE(open());
        EXPECT_TRUE(grid().Bands.Active());
        EXPECT_EQ(grid().Bands.PrimaryColor(), TColor(0x00FFEE));
        EXPECT_EQ(grid().MouseActions.WheelIncrement, 3);
        EXPECT_TRUE(grid().Navigation.AdvanceOnEnter);
        EXPECT_EQ(grid().Navigation.HomeEndKey, THomeEndAction::heFirstLastRow);
        EXPECT_EQ(grid().SearchFooter.SearchColumn, 1);
        EXPECT_EQ(grid().GridImages(), &images);
        dd->HideDropDown(true);
        grid().Bands.SetActive(false);
    }
}

// The list keeps the drop-down's columns and list settings of the last opening for the
// program to read; the header row is as high as the drop-down's HeaderHeight.
TEST_F(GridDropDown, ListTakesTheColumnsAndListSettingsAtEachOpening)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana")});
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    dd->Images = {red};
    dd->HeaderColor = 0x102030;
    dd->HeaderColorTo = 0x405060;
    dd->LineColor = 0x111111;
    dd->FixedLineColor = 0x222222;
    dd->HeaderHeight = 31;
    dd->HeaderFont.setPointSize(17);
    dd->ColumnSizing = true;
    dd->RowMoving = true;
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    auto& g = grid();
    ASSERT_EQ(g.Columns().size(), 2);
    EXPECT_EQ(g.Columns().at(1).Header, QStringLiteral("Code"));
    EXPECT_EQ(g.HeaderColor, TColor(0x102030));
    EXPECT_EQ(g.HeaderColorTo, TColor(0x405060));
    EXPECT_EQ(g.LineColor, TColor(0x111111));
    EXPECT_EQ(g.FixedLineColor, TColor(0x222222));
    EXPECT_EQ(g.HeaderHeight, 31);
    EXPECT_EQ(g.RowHeights(0), 31);
    EXPECT_EQ(g.HeaderFont.pointSize(), 17);
    ASSERT_EQ(g.Images.size(), 1);
    EXPECT_TRUE(g.Options().testFlag(goColSizing));
    EXPECT_FALSE(g.Options().testFlag(goColMoving));
    EXPECT_TRUE(g.Options().testFlag(goRowMoving));
    dd->HideDropDown(true);
    // The columns are a copy: the drop-down's changes reach the list at the next opening.
    dd->Columns().Add().Header = QStringLiteral("Third");
    EXPECT_EQ(g.Columns().size(), 2);
}

// Loaded fills the list from the items, before any opening.
TEST_F(GridDropDown, LoadedFillsTheListFromTheItems)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana")});
    dd->Loaded();
    EXPECT_EQ(grid().Cells(1, 0), QStringLiteral("Code"));
    EXPECT_EQ(grid().Cells(0, 2), QStringLiteral("Banana"));
    EXPECT_EQ(dd->ItemOfRow(2), 1);
    EXPECT_EQ(dd->lookupItems().size(), 2);
}

// Every text starts with the empty text: the lookup finds the first item, in grid mode the
// first data row.
TEST_F(GridDropDown, LookupOfTheEmptyTextFindsTheFirst)
{
    QString found;
    int row = -2;
    EXPECT_FALSE(dd->LookupText(QString(), found, row));
    EXPECT_EQ(row, -1);
    items({QStringLiteral("Banana"), QStringLiteral("Apple")});
    ASSERT_TRUE(dd->LookupText(QString(), found, row));
    EXPECT_EQ(found, QStringLiteral("Banana"));
    EXPECT_EQ(row, 0);

    dd->UseItems = false;
    auto& g = grid();
    g.SetColCount(1);
    g.SetRowCount(3);
    g.SetCells(0, 1, QStringLiteral("One"));
    g.SetCells(0, 2, QStringLiteral("Two"));
    ASSERT_TRUE(dd->LookupText(QString(), found, row));
    EXPECT_EQ(found, QStringLiteral("One"));
    EXPECT_EQ(row, 1);
}

TEST_F(GridDropDown, ADeletedImageListIsForgottenAndNotHandedOnAtTheNextOpening)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana")});
    auto images = std::make_unique<ImageList>(16, 16);
    dd->SetGridImages(images.get());
    images.reset();
    EXPECT_EQ(dd->GridImages(), nullptr);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(grid().GridImages(), nullptr);
    dd->HideDropDown(true);
}

// Grid mode: column 0 a code, column 1 (the lookup column) a name.
class GridEditing : public GridDropDown {
protected:
    void SetUp() override
    {
        GridDropDown::SetUp();
        dd->UseItems = false;
        dd->LookupColumn = 1;
        dd->GridEditable = true;
        dd->RowSelect = false;
        auto& g = grid();
        g.SetColCount(2);
        g.SetRowCount(4);
        g.SetCells(0, 0, QStringLiteral("Code"));
        g.SetCells(1, 0, QStringLiteral("Name"));
        const char* names[] = {"One", "Two", "Three"};
        for (int r = 1; r <= 3; ++r) {
            g.SetCells(0, r, QString::number(r));
            g.SetCells(1, r, QString::fromUtf8(names[r - 1]));
        }
    }

    // A click on the cell, then typing opens its editor, where the text is typed.
    QWidget* editCell(int col, int row, const QString& typed)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid().CellRect(col, row).toQRect().center());
        EXPECT_TRUE(open()) << "a click in an editable list keeps the popup open";
        // The click activates the popup window and gives its grid the focus, as the window
        // system does for a user.
        QApplication::setActiveWindow(dd->dropDownForm());
        grid().setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&grid(), typed.at(0).toLatin1());
        EXPECT_TRUE(grid().editSession().isOpen());
        // Not every kind of editor takes the opening character: the text is typed anew.
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor(), typed);
        return editor();
    }
    // The widget of the open cell editor: the one with the focus, or the text editor.
    QWidget* editor()
    {
        QWidget* w = QApplication::focusWidget();
        if (w && grid().isAncestorOf(w))
            return w;
        return grid().InplaceEditor();
    }
};

struct EditEnterCase {
    const char* name;
    TEditorType kind;
    int col;
    const char* typed;
    bool closes;
    const char* text;  // the edit's text afterwards
    const char* cell;  // the edited cell afterwards
};

const EditEnterCase kEditEnterCases[] = {
    // Enter in the lookup column's editor takes the new text and the row, and closes.
    {"LookupColumnCloses", TEditorType::edNormal, 1, "Twelve", true, "Twelve", "Twelve"},
    // In another column only the editor closes; the edit shows the row's lookup text.
    {"OtherColumnOnlyEndsTheEdit", TEditorType::edNormal, 0, "22", false, "Two", "22"},
    // Editors of other kinds, which handle their keys themselves, end the same way.
    {"EditButtonEditor", TEditorType::edEditBtn, 1, "Twin", true, "Twin", "Twin"},
    {"ComboEditor", TEditorType::edComboEdit, 1, "Tw", true, "Tw", "Tw"},
    {"SpinEditorInAnotherColumn", TEditorType::edSpinEdit, 0, "5", false, "Two", "5"},
};

class GridEditEnter : public GridEditing, public ::testing::WithParamInterface<EditEnterCase> {};

TEST_P(GridEditEnter, EnterInThePopupsCellEditor)
{
    const EditEnterCase& c = GetParam();
    dd->OnGridGetEditorType = [&](QObject*, int ACol, int, TEditorType& AEditor) {
        if (ACol == c.col)
            AEditor = c.kind;
    };
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    QWidget* editor = editCell(c.col, 2, QString::fromUtf8(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid().editSession().isOpen());
    EXPECT_EQ(open(), !c.closes);
    EXPECT_EQ(grid().Cells(c.col, 2), QString::fromUtf8(c.cell));
    EXPECT_EQ(dd->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(dd->ItemIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Columns, GridEditEnter, ::testing::ValuesIn(kEditEnterCases),
                         test::CaseName());

// Grid mode, narrowing: ItemIndex counts the rows shown, and a narrowing shows other rows in
// those places. The chosen row and the row of the opening keep their own rows.
struct NarrowedChoiceCase {
    const char* name;
    int itemAtOpening;
    const char* typed;
    int downs;         // Down keys in the list after typing
    bool confirm;      // Enter, else Esc
    int itemAfter;     // ItemIndex after closing, counted in the rows still shown
    int itemWhenAll;   // ItemIndex once every row shows again (the edit entered anew)
    const char* text;  // the edit's text after closing and after entering again
};

const NarrowedChoiceCase kNarrowedChoiceCases[] = {
    // "ab" leaves Cabin, abacus, Tabby; Tabby is the third of them and the fourth row.
    {"ChosenInTheNarrowedList", -1, "ab", 2, true, 2, 3, "Tabby"},
    {"EscBringsBackTheOpeningRow", 3, "ab", 0, false, 2, 3, "Tabby"},
    // "ze" leaves Zebra alone: the opening's row is hidden until every row shows again.
    {"EscWhileTheOpeningRowIsHidden", 3, "ze", 0, false, -1, 3, "Tabby"},
};

class GridNarrowedChoice : public GridDropDown,
                           public ::testing::WithParamInterface<NarrowedChoiceCase> {};

TEST_P(GridNarrowedChoice, KeepsItsRow)
{
    const NarrowedChoiceCase& c = GetParam();
    dd->UseItems = false;
    dd->LookupColumn = 1;
    dd->LookupMethod = lmNarrowDown;
    auto& g = grid();
    g.SetColCount(2);
    g.SetRowCount(6);
    const char* names[] = {"Cabin", "Apple", "abacus", "Tabby", "Zebra"};
    for (int r = 1; r <= 5; ++r) {
        g.SetCells(0, r, QString::number(r));
        g.SetCells(1, r, QString::fromUtf8(names[r - 1]));
    }
    dd->SetItemIndex(c.itemAtOpening);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type(c.typed, &g);
    for (int i = 0; i < c.downs; ++i)
        QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, c.confirm ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), c.itemAfter);
    EXPECT_EQ(dd->text(), QString::fromUtf8(c.text));
    other->setFocus();
    dd->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dataRows(), 5);
    EXPECT_EQ(dd->ItemIndex(), c.itemWhenAll);
    EXPECT_EQ(dd->text(), QString::fromUtf8(c.text));
    // The next row is the one after the chosen row.
    QTest::keyClick(dd, Qt::Key_Down);
    EXPECT_EQ(dd->text(), QStringLiteral("Zebra"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridNarrowedChoice, ::testing::ValuesIn(kNarrowedChoiceCases),
                         test::CaseName());

TEST_F(GridDropDown, AnEditAfterAHeaderSortTakesTheItemOfTheEditedRow)
{
    items({QStringLiteral("Delta"), QStringLiteral("Alpha"), QStringLiteral("Charlie")});
    dd->GridEditable = true;
    dd->RowSelect = false;
    dd->Sorting = gsSingleColumn;
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(0, 0).toQRect().center());
    ASSERT_EQ(grid().Cells(0, 1), QStringLiteral("Alpha"));
    // Row 1 now holds item 1 (Alpha); its code is edited, the popup stays open.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(1, 1).toQRect().center());
    QApplication::setActiveWindow(dd->dropDownForm());
    grid().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&grid(), '7');
    ASSERT_TRUE(grid().editSession().isOpen());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && grid().isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(open());
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("7"));
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Alpha"));
}

TEST_F(GridEditing, GridModeLookupFindsTheTextOfAnEditedCell)
{
    QString found;
    int row = -1;
    // A first search builds the lookup; the edit below must be seen by the next one.
    ASSERT_TRUE(dd->LookupText(QStringLiteral("t"), found, row));
    EXPECT_EQ(found, QStringLiteral("Two"));
    EXPECT_FALSE(dd->LookupText(QStringLiteral("twe"), found, row));
    dd->ShowDropDown();
    editCell(1, 2, QStringLiteral("Twelve"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_FALSE(open());
    ASSERT_TRUE(dd->LookupText(QStringLiteral("TWE"), found, row));
    EXPECT_EQ(found, QStringLiteral("Twelve"));
    EXPECT_EQ(row, 2);
    // Sorting, narrowing and a program's writes are changes of the grid too.
    grid().SetCells(1, 3, QStringLiteral("Twenty"));
    grid().MoveRow(3, 1);
    ASSERT_TRUE(dd->LookupText(QStringLiteral("twe"), found, row));
    EXPECT_EQ(found, QStringLiteral("Twenty"));
    EXPECT_EQ(row, 1);
    grid().NarrowDown(QStringLiteral("One"), 1);
    EXPECT_FALSE(dd->LookupText(QStringLiteral("tw"), found, row));
    ASSERT_TRUE(dd->LookupText(QStringLiteral("o"), found, row));
    EXPECT_EQ(row, 1);
    // Typing in the open list jumps to the edited text.
    grid().RemoveAllFilters();
    dd->SetStyle(dsDropDownList);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("twel", &grid());
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(dd->text(), QStringLiteral("Twelve"));
}

TEST_F(GridDropDown, BadIndexesAndShortItems)
{
    items({QStringLiteral("Apple")});
    dd->Items().Add().Text = {};
    dd->LookupColumn = 5;
    dd->EndUpdate();
    dd->SetItemIndex(-5);
    EXPECT_EQ(dd->ItemIndex(), -1);
    dd->SetItemIndex(1000000000);
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(dd->RowOfItem(-5), -1);
    EXPECT_EQ(dd->ItemOfRow(1000000000), 1000000000);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("a", &grid());
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(grid().Cells(0, 2), QString());
}

// The open list's search is built once per change of the items: an item rewritten between two
// openings must be found by its new text, and no longer by its old one.
TEST_F(GridDropDown, TypeAheadSeesItemsChangedBetweenOpenings)
{
    items({QStringLiteral("Apple"), QStringLiteral("Banana")});
    dd->ShowDropDown();
    type("b", &grid());
    EXPECT_EQ(dd->ItemIndex(), 1);
    QTest::keyClick(&grid(), Qt::Key_Escape);
    ASSERT_FALSE(open());
    dd->Items()[1].Text[0] = QStringLiteral("Cherry");
    dd->ShowDropDown();
    type("b", &grid());
    EXPECT_EQ(dd->ItemIndex(), -1);
    QTest::keyClick(&grid(), Qt::Key_Escape);
    dd->ShowDropDown();
    type("c", &grid());
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Cherry"));
}

// A descendant that keeps a price with each item, through items of its own kind.
struct PricedItem : TDropDownItem {
    double Price = 0;
    void Assign(const TDropDownItem& Source) override
    {
        TDropDownItem::Assign(Source);
        if (const auto* p = dynamic_cast<const PricedItem*>(&Source))
            Price = p->Price;
    }
};

struct PricedItems : TDropDownItems {
protected:
    std::unique_ptr<TDropDownItem> NewItem() const override
    {
        return std::make_unique<PricedItem>();
    }
};

class PricedDropDown : public TCustomExtGridDropDown {
public:
    using TCustomExtGridDropDown::TCustomExtGridDropDown;
    PricedItem& item(int i) { return dynamic_cast<PricedItem&>(Items()[i]); }
    double chosenPrice() const
    {
        const int i = ItemIndex();
        return i < 0 ? -1 : dynamic_cast<const PricedItem&>(Items().at(i)).Price;
    }

protected:
    std::unique_ptr<TDropDownItems> CreateItems() const override
    {
        return std::make_unique<PricedItems>();
    }
};

TEST(GridDropDownItemKind, ADescendantsItemsKeepTheirOwnFields)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    host.resize(400, 300);
    PricedDropDown dd(&host, &clip, &clock);
    dd.setGeometry(10, 10, 200, 22);
    dd.setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
    dd.Columns().Add().Header = QStringLiteral("Fruit");
    const auto add = [](TDropDownItem& it, const char* name, double price) {
        it.Text = {QString::fromLatin1(name)};
        dynamic_cast<PricedItem&>(it).Price = price;
    };
    add(dd.Items().Add(), "Apple", 1.25);
    add(dd.Items().Add(), "Cherry", 7.5);
    add(dd.Items().Insert(1), "Banana", 2.5);
    dd.EndUpdate();
    host.show();

    // The list is filled from them and a click chooses the item with its price.
    double selected = 0;
    dd.OnSelect = [&] { selected = dd.chosenPrice(); };
    dd.ShowDropDown();
    ASSERT_TRUE(dd.dropDownForm()->isVisible());
    auto& g = *dd.GetGrid();
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("Banana"));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                      g.CellRect(0, 2).toQRect().center());
    EXPECT_EQ(dd.ItemIndex(), 1);
    EXPECT_EQ(selected, 2.5);

    // Copying the items makes items of the receiving collection's kind: a descendant takes the
    // prices, a plain drop-down the texts.
    PricedDropDown copy(&host, &clip, &clock);
    copy.assignListSettings(dd);
    ASSERT_EQ(copy.Items().size(), 3);
    EXPECT_EQ(copy.item(2).Price, 7.5);
    EXPECT_EQ(copy.chosenPrice(), 2.5);
    dd.item(2).Price = 9;
    EXPECT_EQ(copy.item(2).Price, 7.5);  // a copy, not shared
    TCustomExtGridDropDown plain(&host, &clip, &clock);
    plain.assignListSettings(dd);
    ASSERT_EQ(plain.Items().size(), 3);
    EXPECT_EQ(plain.Items().at(2).Text, QStringList{QStringLiteral("Cherry")});
    EXPECT_EQ(dynamic_cast<const PricedItem*>(&plain.Items().at(2)), nullptr);
}

TEST_F(GridDropDown, RenderOpenPopup)
{
    items({QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
           QStringLiteral("Delta"), QStringLiteral("Echo"), QStringLiteral("Foxtrot"),
           QStringLiteral("Golf"), QStringLiteral("Hotel")});
    dd->Sorting = gsSingleColumn;
    dd->Bands.SetActive(true);
    dd->SetItemIndex(2);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QImage shot = dd->dropDownForm()->grab().toImage();
    if (const QString dir = qEnvironmentVariable("ZFW_SHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("griddropdown.png")));
    EXPECT_FALSE(shot.isNull());
}

}  // namespace
}  // namespace zfw
