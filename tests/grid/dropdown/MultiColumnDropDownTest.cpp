#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "controls/Canvas.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

class MultiColumn : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        dd = new TExtMultiColumnDropDown(&host, &clip, &clock);
        dd->setGeometry(10, 10, 200, 22);
        dd->setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
        dd->OnSelect = [this] { ++selects; };
        host.show();
        dd->setFocus();
    }

    void addColumns(std::initializer_list<int> widths)
    {
        int i = 0;
        for (int w : widths) {
            TDropDownColumn& c = dd->Columns().Add();
            c.Width = w;
            c.Header = QStringLiteral("Col %1").arg(i++);
        }
    }

    void addItems(const QStringList& lookupTexts)
    {
        for (const QString& t : lookupTexts)
            dd->Items().Add().Text = {t, t.toUpper() + QStringLiteral(" x"), QStringLiteral("z")};
        dd->EndUpdate();
    }

    void fruit()
    {
        addColumns({80, 100, 120});
        addItems({QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("apricot")});
    }

    void type(const char* keys, QWidget* to = nullptr)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(to ? to : dd, *k);
    }

    TExtColGrid& list() { return *dd->list(); }
    bool open() const { return dd->dropDownForm()->isVisible(); }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TExtMultiColumnDropDown* dd = nullptr;
    int selects = 0;
};

// The edit

TEST_F(MultiColumn, CompletionEnterAndEscInTheEdit)
{
    fruit();
    type("a");
    EXPECT_EQ(dd->text(), QStringLiteral("apple"));
    EXPECT_EQ(dd->selectedText(), QStringLiteral("pple"));
    EXPECT_EQ(dd->cursorPosition(), 1);
    EXPECT_EQ(dd->ItemIndex(), 0);
    type("pr");  // "ap" still Apple; "apr" reaches apricot
    EXPECT_EQ(dd->text(), QStringLiteral("apricot"));
    EXPECT_EQ(dd->ItemIndex(), 2);

    // Enter takes the item's own casing.
    dd->SetText(QStringLiteral("BANANA"));
    QTest::keyClick(dd, Qt::Key_Return);
    EXPECT_EQ(dd->text(), QStringLiteral("Banana"));
    EXPECT_EQ(dd->ItemIndex(), 1);

    // Esc with a text that is no item empties the edit.
    dd->SetText(QStringLiteral("Cherry"));
    QTest::keyClick(dd, Qt::Key_Escape);
    EXPECT_EQ(dd->text(), QString());
    EXPECT_EQ(dd->ItemIndex(), -1);
}

// The modified state follows what the typing left: a completion written into the edit keeps
// it (the line edit's own flag included), a text cut to nothing clears it, a key that
// switches the completion off (Delete) leaves it alone, and Enter's matching sets it.
TEST_F(MultiColumn, ModifiedStateFollowsTheTyping)
{
    fruit();
    type("a");
    ASSERT_EQ(dd->text(), QStringLiteral("apple"));
    EXPECT_TRUE(dd->GetIsModified());
    EXPECT_TRUE(dd->isModified());
    dd->selectAll();
    QTest::keyClick(dd, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(dd->text(), QString());
    EXPECT_FALSE(dd->GetIsModified());
    EXPECT_FALSE(dd->isModified());
    // Enter putting a set text into the item's letter case is an edit too.
    dd->SetText(QStringLiteral("BANANA"));
    ASSERT_FALSE(dd->GetIsModified());
    QTest::keyClick(dd, Qt::Key_Return);
    ASSERT_EQ(dd->text(), QStringLiteral("Banana"));
    EXPECT_TRUE(dd->GetIsModified());
    dd->selectAll();
    QTest::keyClick(dd, Qt::Key_Delete);
    ASSERT_EQ(dd->text(), QString());
    EXPECT_TRUE(dd->GetIsModified());
}

TEST_F(MultiColumn, AMissInTheMiddleDropsTheTail)
{
    fruit();
    dd->SetText(QStringLiteral("Banana"));
    dd->setCursorPosition(2);
    type("q");
    EXPECT_EQ(dd->text(), QStringLiteral("Baq"));
    EXPECT_EQ(dd->cursorPosition(), 3);
    // Backspace does not complete again.
    QTest::keyClick(dd, Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("Ba"));
}

TEST_F(MultiColumn, ClosedListMoves)
{
    addColumns({80});
    addItems({"a", "b", "c", "d", "e", "f", "g", "h"});
    QTest::keyClick(dd, Qt::Key_PageDown);
    EXPECT_EQ(dd->ItemIndex(), 0);
    dd->SetItemIndex(5);
    QTest::keyClick(dd, Qt::Key_PageDown);
    EXPECT_EQ(dd->ItemIndex(), 7);
    EXPECT_EQ(dd->text(), QStringLiteral("h"));
    QTest::keyClick(dd, Qt::Key_PageUp);
    EXPECT_EQ(dd->ItemIndex(), 0);
    QTest::keyClick(dd, Qt::Key_Down);
    QTest::keyClick(dd, Qt::Key_Down);
    QTest::keyClick(dd, Qt::Key_Up);
    EXPECT_EQ(dd->ItemIndex(), 1);
    // Home and End belong to the caret while the edit is editable.
    QTest::keyClick(dd, Qt::Key_End);
    EXPECT_EQ(dd->ItemIndex(), 1);
    dd->SetEditorEnabled(false);
    QTest::keyClick(dd, Qt::Key_End);
    EXPECT_EQ(dd->ItemIndex(), 7);
    QTest::keyClick(dd, Qt::Key_Home);
    EXPECT_EQ(dd->ItemIndex(), 0);
}

TEST_F(MultiColumn, ItemIndexOutOfRangeAndShortItems)
{
    fruit();
    dd->Items().Add().Text = {QStringLiteral("only")};
    dd->LookupColumn = 1;
    dd->EndUpdate();
    dd->SetItemIndex(3);
    EXPECT_EQ(dd->text(), QString());  // the item has no text there
    dd->SetItemIndex(1);
    EXPECT_EQ(dd->text(), QStringLiteral("BANANA x"));
    dd->SetItemIndex(1000000000);  // ignored
    EXPECT_EQ(dd->ItemIndex(), 1);
    // Any negative value is "none": the next step starts at the first item.
    dd->SetItemIndex(-5);
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(dd->text(), QString());
    dd->SelectNext();
    EXPECT_EQ(dd->ItemIndex(), 0);
    // Completion over a column that short items lack.
    dd->SetText(QString());
    type("B");
    EXPECT_EQ(dd->text(), QStringLiteral("BANANA x"));
    EXPECT_EQ(dd->GetItemIndex(QStringLiteral("BANANA x")), 1);
    dd->LookupColumn = 9;
    dd->EndUpdate();
    dd->SetText(QString());
    type("B");
    EXPECT_EQ(dd->text(), QStringLiteral("B"));
}

// The columns and the items belong to the drop-down; a copy to none, and writing one in (or
// copying another drop-down's) keeps the owner.
TEST_F(MultiColumn, ColumnsAndItemsKnowTheirDropDown)
{
    fruit();
    EXPECT_EQ(dd->Columns().Owner(), dd);
    EXPECT_EQ(dd->Items().Owner(), dd);
    TDropDownColumns columns = dd->Columns();
    EXPECT_EQ(columns.Owner(), nullptr);
    columns.Add().Header = QStringLiteral("added");
    dd->Columns() = columns;
    EXPECT_EQ(dd->Columns().Owner(), dd);
    EXPECT_EQ(dd->Columns().size(), 4);

    TExtMultiColumnDropDown other(&host, &clip, &clock);
    other.Items().Add().Text = {QStringLiteral("Cherry")};
    dd->Assign(&other);
    EXPECT_EQ(dd->Items().Owner(), dd);
    EXPECT_EQ(dd->Columns().Owner(), dd);
    EXPECT_EQ(other.Items().Owner(), &other);
    EXPECT_EQ(dd->Items().size(), 1);
}

TEST_F(MultiColumn, NegativeLookupColumnSwitchesTheLookupOff)
{
    fruit();
    dd->LookupColumn = -1;
    dd->EndUpdate();
    type("a");
    EXPECT_EQ(dd->text(), QStringLiteral("a"));
    dd->SetItemIndex(1);
    EXPECT_EQ(dd->text(), QString());
    EXPECT_EQ(dd->ItemIndex(), 1);
}

// The open list

TEST_F(MultiColumn, OpeningBuildsTheListAndSizesThePopup)
{
    fruit();
    dd->SetItemIndex(1);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(list().ColCount(), 3);
    EXPECT_EQ(list().RowCount(), 4);
    EXPECT_EQ(list().Row(), 2);
    EXPECT_EQ(list().RowHeights(0), 25);
    EXPECT_EQ(list().RowHeights(1), 22);
    // Proposed 200: header 25 + 7 whole rows + 2.
    EXPECT_EQ(dd->dropDownForm()->height(), 181);
    // The popup takes the columns' width, then the columns share the list's width.
    EXPECT_EQ(dd->dropDownForm()->width(), 300 + 2 * dd->DropDownBorderWidth);
    int total = 0;
    for (int c = 0; c < 3; ++c)
        total += list().ColWidths(c);
    const int room = dd->dropDownForm()->contentRect().width();
    EXPECT_LE(total, room);
    EXPECT_GE(total, room - 1);
    EXPECT_EQ(list().LeftCol(), 0);
    EXPECT_EQ(dd->ItemIndex(), 1);
}

// The popup takes its columns' width at every opening, not the width of the first one; only
// a width the user dragged is kept.
TEST_F(MultiColumn, AutoWidthFollowsTheColumnsAtEveryOpening)
{
    addColumns({150, 150});
    addItems({QStringLiteral("a"), QStringLiteral("b")});
    dd->ShowDropDown();
    ASSERT_EQ(dd->dropDownForm()->popupRect().width(), 300 + 2 * dd->DropDownBorderWidth);
    dd->HideDropDown(false);
    dd->Columns()[0].Width = 50;
    dd->Columns()[1].Width = 60;
    dd->ShowDropDown();
    EXPECT_EQ(dd->dropDownForm()->popupRect().width(), 110 + 2 * dd->DropDownBorderWidth);
    dd->dropDownForm()->resize(250, dd->dropDownForm()->height());
    dd->HideDropDown(false);
    dd->ShowDropDown();
    EXPECT_EQ(dd->dropDownForm()->popupRect().width(), 250);
    dd->HideDropDown(false);
}

TEST_F(MultiColumn, AutoSizeMeasuresTheTexts)
{
    addColumns({80});
    dd->Columns()[0].AutoSize = true;
    addItems({QStringLiteral("ab"), QStringLiteral("abcdef")});
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QFontMetrics fm(dd->Columns()[0].Font);
    const int expect = fm.boundingRect(QStringLiteral("abcdef")).width() + 6;
    EXPECT_EQ(dd->Columns()[0].Width, expect);
    EXPECT_EQ(list().Columns()[0].Width, expect);
}

TEST_F(MultiColumn, WordWrapRowsAreAtLeast24)
{
    addColumns({200});
    dd->Columns()[0].Wordwrap = true;
    dd->DropDownRowHeight = 16;
    addItems({QStringLiteral("short"),
              QStringLiteral("a long text that wraps over several lines in a narrow column")});
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_EQ(list().RowHeights(1), 24);
    EXPECT_GT(list().RowHeights(2), 24);
}

// In a row grown by a long wrapped text, a short wrapped text beside it starts at the top.
TEST_F(MultiColumn, WrappedTextStartsAtTheRowsTop)
{
    addColumns({60, 60});
    dd->Columns()[0].Wordwrap = true;
    dd->Columns()[1].Wordwrap = true;
    dd->ColumnSizeWithDropDown = false;
    dd->Items().Add().Text = {QStringLiteral("one two three four five six seven eight nine"),
                              QStringLiteral("x")};
    dd->EndUpdate();
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    QApplication::processEvents();
    const QRect cell = list().CellRect(1, 1).toQRect();
    ASSERT_GT(cell.height(), 60);
    const QImage shot = list().viewport()->grab().toImage();
    int top = -1;
    for (int y = cell.top() + 2; y < cell.bottom() - 2 && top < 0; ++y)
        for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                top = y;
                break;
            }
    ASSERT_GE(top, 0);
    EXPECT_LT(top - cell.top(), cell.height() / 4);
}

TEST_F(MultiColumn, TypeAheadInTheOpenList)
{
    addColumns({80, 80});
    addItems({QStringLiteral("Cherry"), QStringLiteral("Bacon"), QStringLiteral("Banana"),
              QStringLiteral("Apple")});
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    type("ba", &list());
    EXPECT_EQ(list().Row(), 2);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Bacon"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("ba"));
    // Backspace takes the completion away, and once none is left, the entry's last letter:
    // one letter or one completion per key, never both.
    QTest::keyClick(&list(), Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("Ba"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("ba"));
    QTest::keyClick(&list(), Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("b"));
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("b"));
    EXPECT_EQ(dd->cursorPosition(), 1);
    type("an", &list());
    EXPECT_EQ(dd->ItemIndex(), 2);
    // A letter continuing nothing restarts from itself.
    type("c", &list());
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("c"));
    type("a", &list());
    EXPECT_EQ(dd->ItemIndex(), 3);
    EXPECT_EQ(dd->lookupEntry(), QStringLiteral("a"));
    // An ampersand only empties the entry.
    type("&", &list());
    EXPECT_EQ(dd->lookupEntry(), QString());
    EXPECT_EQ(dd->ItemIndex(), 3);
    // Tab does nothing: the list keeps the focus and the row.
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Tab);
    EXPECT_TRUE(open());
    EXPECT_EQ(list().Row(), 4);
    // Enter takes the row and closes.
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 3);
    EXPECT_EQ(dd->text(), QStringLiteral("Apple"));
    EXPECT_GE(selects, 1);
}

TEST_F(MultiColumn, ArrowsInTheListMoveTheItemAndEscCancels)
{
    fruit();
    dd->SetItemIndex(0);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Banana"));
    EXPECT_TRUE(open());
    QTest::keyClick(&list(), Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->text(), QStringLiteral("Apple"));
}

// A key the list does not keep reaches the edit on its way down and on its way up: a
// caller watching the edit's keys sees a function key released in the open list, as it sees
// an arrow released there.
TEST_F(MultiColumn, KeysLeftByTheListReachTheEditUp)
{
    fruit();
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    struct Watch : QObject {
        std::vector<std::pair<QEvent::Type, int>> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                keys.emplace_back(e->type(), static_cast<QKeyEvent*>(e)->key());
            return false;
        }
    } watch;
    dd->installEventFilter(&watch);
    for (const int key : {int(Qt::Key_Right), int(Qt::Key_F5), int(Qt::Key_F12)}) {
        watch.keys.clear();
        QTest::keyClick(&list(), Qt::Key(key));
        const std::vector<std::pair<QEvent::Type, int>> both{{QEvent::KeyPress, key},
                                                             {QEvent::KeyRelease, key}};
        EXPECT_EQ(watch.keys, both) << std::hex << key;
    }
    // The list's own moves stay in it, up as well as down.
    watch.keys.clear();
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_TRUE(watch.keys.empty());
    dd->removeEventFilter(&watch);
    dd->HideDropDown(false);
}

TEST_F(MultiColumn, PageKeysStayInTheOpenList)
{
    addColumns({80});
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names.append(QStringLiteral("n%1").arg(i));
    addItems(names);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const int page = list().VisibleRowCount();
    ASSERT_GT(page, 1);
    QTest::keyClick(&list(), Qt::Key_PageDown);
    EXPECT_TRUE(open());
    EXPECT_EQ(dd->ItemIndex(), page);
    EXPECT_EQ(dd->text(), names[page]);
    // Home and End go to the edit's caret, not to the list.
    QTest::keyClick(&list(), Qt::Key_Home);
    EXPECT_EQ(dd->ItemIndex(), page);
    EXPECT_EQ(dd->cursorPosition(), 0);
}

TEST_F(MultiColumn, WheelMovesTheRowButNotTheChoice)
{
    fruit();
    dd->SetItemIndex(0);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QPoint at = list().CellRect(0, 1).toQRect().center();
    QWheelEvent wheel(at, list().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list().viewport(), &wheel);
    EXPECT_EQ(list().Row(), 2);
    EXPECT_EQ(dd->ItemIndex(), 0);
    // Closing without a key or click keeps the choice made before.
    dd->HideDropDown(false);
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->text(), QStringLiteral("Apple"));
}

TEST_F(MultiColumn, ClickOnARowChoosesIt)
{
    fruit();
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QPoint at = list().CellRect(1, 3).toQRect().center();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("apricot"));
    EXPECT_EQ(selects, 1);
}

// Painting

TEST_F(MultiColumn, HeaderIsAFlatFillWithoutASecondColour)
{
    fruit();
    dd->HeaderColor = 0x00C0FF;
    dd->HeaderColorTo = clNone;
    dd->ShowDropDown();
    RecordingCanvas canvas;
    list().PaintCell(canvas, 1, 0, list().CellRect(1, 0), list().drawStateOf(1, 0));
    const auto fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, TColor(0x00C0FF));
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Col 1"));
    // With both colours the header is a gradient of many bands.
    dd->HeaderColorTo = 0x808080;
    dd->HideDropDown(true);
    dd->ShowDropDown();
    canvas.clear();
    list().PaintCell(canvas, 1, 0, list().CellRect(1, 0), list().drawStateOf(1, 0));
    EXPECT_GT(canvas.opsOfKind(CanvasOp::Fill).size(), 5u);
}

TEST_F(MultiColumn, DrawItemHandlerDrawsInsteadOfTheList)
{
    fruit();
    int calls = 0;
    dd->OnDropDownDrawItem = [&](QObject* sender, int, int, ICanvas&, const TRect&) {
        EXPECT_EQ(sender, dd);
        ++calls;
    };
    dd->ShowDropDown();
    RecordingCanvas canvas;
    for (int r = 0; r < 2; ++r)
        list().PaintCell(canvas, 0, r, list().CellRect(0, r), list().drawStateOf(0, r));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(canvas.ops().empty());
}

TEST_F(MultiColumn, ListTakesThePicturesAndItsOwnCellEventsNeverFire)
{
    fruit();
    dd->Images = {QImage(4, 4, QImage::Format_ARGB32)};
    int fired = 0;
    list().OnGetCellText = [&](QObject*, int, int, QString&) { ++fired; };
    list().OnGetCellProp = [&](QObject*, int, int, QFont&, TColor&, TColor&) { ++fired; };
    list().OnDrawCell = [&](QObject*, int, int, const TRect&, TGridDrawState) { ++fired; };
    dd->ShowDropDown();
    EXPECT_EQ(list().Images.size(), 1);
    RecordingCanvas canvas;
    for (int r = 0; r < list().RowCount(); ++r)
        list().PaintCell(canvas, 0, r, list().CellRect(0, r), list().drawStateOf(0, r));
    list().grab();
    EXPECT_EQ(fired, 0);
    // The columns' writer copies; the next opening takes the drop-down's columns again.
    TDropDownColumns one;
    one.Add().Width = 33;
    list().SetColumns(one);
    EXPECT_EQ(list().Columns().size(), 1);
    dd->HideDropDown(true);
    dd->ShowDropDown();
    EXPECT_EQ(list().Columns().size(), 3);
}

TEST_F(MultiColumn, TextHandlerSeesEveryCellAndMayChangeIt)
{
    fruit();
    dd->OnDropDownGetItemText = [](QObject*, int c, int r, QString& t) {
        if (c == 2 && r == 1)
            t = QStringLiteral("changed");
    };
    dd->ShowDropDown();
    RecordingCanvas canvas;
    list().PaintCell(canvas, 2, 1, list().CellRect(2, 1), list().drawStateOf(2, 1));
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("changed"));
}

// A data cell's text takes its column's font colour; a list without columns paints its one
// column with the header font and its colour.
TEST_F(MultiColumn, TextTakesTheColumnsFontColour)
{
    fruit();
    dd->Columns()[1].FontColor = 0x0000C0;
    dd->ShowDropDown();
    RecordingCanvas canvas;
    for (int c = 0; c < 2; ++c)
        list().PaintCell(canvas, c, 1, list().CellRect(c, 1), TGridDrawState());
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, clBlack);
    EXPECT_EQ(texts[1].color, TColor(0x0000C0));

    dd->HideDropDown(true);
    dd->Columns().clear();
    dd->HeaderFontColor = 0x00A000;
    dd->ShowDropDown();
    canvas.clear();
    list().PaintCell(canvas, 0, 1, list().CellRect(0, 1), TGridDrawState());
    ASSERT_EQ(canvas.opsOfKind(CanvasOp::Text).size(), 1u);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Text)[0].color, TColor(0x00A000));
}

TEST(SelectionBackground, PositionCodes)
{
    EXPECT_EQ(SelectionPosition(0, 4), 1);
    EXPECT_EQ(SelectionPosition(1, 4), 3);
    EXPECT_EQ(SelectionPosition(2, 4), 3);
    EXPECT_EQ(SelectionPosition(3, 4), 2);
    EXPECT_EQ(SelectionPosition(0, 1), 0);
}

// The selected row is the drop-down's selection face: the preset's segmented face, its border
// colour along the row, its side edges only at the row's ends; under scCustom a plain fill of
// SelectionColor.
struct FaceCase {
    std::string name;
    TSelectionColorStyle style;
    TColor border;  // the face's frame; clNone: no frame
    TColor fill;    // a colour the face shows inside
};

const FaceCase kFaces[] = {
    {"Office2007", scOffice2007, 0x8DD7D3, 0xD7FFFD},
    {"Windows7", scWindows7, 0xCEA27D, 0xFCEBDC},
    {"Custom", scCustom, clNone, 0x00C0FF},
};

// Colours within a gradient step of each other.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 12;
}

class MultiColumnSelectionFace : public MultiColumn,
                                 public ::testing::WithParamInterface<FaceCase> {};

TEST_P(MultiColumnSelectionFace, SelectedRowShowsTheDropDownsFace)
{
    const FaceCase& c = GetParam();
    fruit();
    if (c.style != scOffice2007)
        dd->SetSelectionColorStyle(c.style);
    if (c.style == scCustom)
        dd->SelectionColor = c.fill;
    dd->SetItemIndex(1);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    QApplication::processEvents();
    const QImage shot = list().viewport()->grab().toImage();
    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty())
        shot.save(QDir(dir).filePath(
            QStringLiteral("multicolumn-selected-%1.png").arg(QString::fromStdString(c.name))));
    const QRect first = list().CellRect(0, 2).toQRect();
    const QRect last = list().CellRect(2, 2).toQRect();
    const QRect row(first.topLeft(),
                    QPoint(qMin(last.left() + list().ColWidths(2), shot.width()) - 1,
                           first.bottom()));
    const QColor border = toQColor(c.border);
    int borderPixels = 0;
    int fillPixels = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            if (c.border != clNone && shot.pixelColor(x, y) == border)
                ++borderPixels;
            if (near(shot.pixelColor(x, y), toQColor(c.fill)))
                ++fillPixels;
        }
    EXPECT_GT(fillPixels, 0);
    if (c.border == clNone) {
        // Nothing but the fill (and the grid lines and text over it).
        EXPECT_GT(fillPixels, row.width() * row.height() / 2);
        return;
    }
    // The frame runs along the row's top.
    EXPECT_GT(borderPixels, row.width() / 2);
    const int mid = row.center().y();
    // A side edge at the row's start, none where two cells of the row meet. (The row's end
    // edge lies under the last column's grid line.)
    EXPECT_EQ(shot.pixelColor(row.left(), mid), border);
    EXPECT_NE(shot.pixelColor(list().CellRect(1, 2).Left, mid), border);
    EXPECT_NE(shot.pixelColor(list().CellRect(2, 2).Left, mid), border);
}

INSTANTIATE_TEST_SUITE_P(Presets, MultiColumnSelectionFace, ::testing::ValuesIn(kFaces),
                         test::CaseName{});

TEST_F(MultiColumn, SelectedRowUsesTheSelectionLook)
{
    fruit();
    dd->SelectionTextColor = 0x0000FF;
    dd->SetItemIndex(1);
    dd->ShowDropDown();
    ASSERT_TRUE(list().drawStateOf(1, 2).testFlag(gdSelected));
    RecordingCanvas canvas;
    list().PaintCell(canvas, 1, 2, list().CellRect(1, 2), list().drawStateOf(1, 2));
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, TColor(0x0000FF));
    // No side edge in a middle cell.
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Line))
        if (op.x1 == op.x2) {
            EXPECT_NE(op.color, dd->SelectionColorTo);
        }
}

// Bad input

TEST_F(MultiColumn, HandlerClearingTheItemsWhileTheListPaints)
{
    fruit();
    dd->OnDropDownGetItemText = [this](QObject*, int, int, QString&) { dd->Items().clear(); };
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QImage shot = dd->dropDownForm()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(dd->Items().isEmpty());
}

TEST_F(MultiColumn, ExtremeColumnsAndHugeTexts)
{
    dd->ShowDropDown();  // no columns, no items
    EXPECT_TRUE(open());
    dd->HideDropDown(true);
    addColumns({0, 100000});
    dd->Columns()[0].AutoSize = true;
    const QString huge(1 << 20, QChar(u'w'));
    dd->Items().Add().Text = {huge, QStringLiteral("<b>unbalanced &amp; <i>\ttab\nline")};
    dd->Items().Add().Text = {};
    dd->EndUpdate();
    dd->SetDropDownHeight(100000);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    EXPECT_LE(list().ColWidths(0), 100000);
    EXPECT_LE(dd->dropDownForm()->height(), 1200 + 200);
    EXPECT_FALSE(dd->dropDownForm()->grab().toImage().isNull());
    type("w", &list());
    EXPECT_EQ(dd->ItemIndex(), 0);
}

TEST_F(MultiColumn, RenderOpenPopup)
{
    addColumns({60, 90, 70});
    dd->Columns()[2].Alignment = Qt::AlignRight;
    for (int i = 0; i < 12; ++i)
        dd->Items().Add().Text = {QStringLiteral("Item %1").arg(i),
                                  QStringLiteral("Description %1").arg(i), QString::number(i * 7)};
    dd->EndUpdate();
    dd->SetItemIndex(3);
    dd->ShowDropDown();
    ASSERT_TRUE(open());
    const QImage shot = dd->dropDownForm()->grab().toImage();
    // Set ZFW_SHOT_DIR to look at the popup.
    if (const QString dir = qEnvironmentVariable("ZFW_SHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("multicolumn.png")));
    // The selected row shows the selection colour, an unselected one the column colour.
    const QRect sel = list().CellRect(1, 4).toQRect().translated(list().geometry().topLeft());
    const QRect plain = list().CellRect(1, 2).toQRect().translated(list().geometry().topLeft());
    EXPECT_NE(shot.pixelColor(sel.center()), shot.pixelColor(plain.center()));
    EXPECT_EQ(shot.pixelColor(QPoint(plain.right() - 3, plain.center().y())), QColor(Qt::white));
}

}  // namespace
}  // namespace zfw
