// The OPC UA server variables window: its string grid of real check boxes, the file through
// open and OK, the lengths the data types set through the Type list and through Paste, the
// read-only cells that move with Delete and Insert, a check fault with nothing written, and
// broken files.

#include "editors/iot/UOPC_UA_Server_Access.h"

#include "ServerWindowFixture.h"
#include "grid/ExtGrid.h"
#include "grid/edit/GridCombo.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace zfw {
namespace {

constexpr int kType = 2, kPosition = 3, kLength = 4, kRW = 6;

class OpcUaServerWindow : public test::ServerWindowTest {
protected:
    QByteArray file() const { return test::readFile(programState().File_OPC_UA_Server); }
    static QByteArray golden() { return ServerWindowTest::golden("opcua/OPC_UA_Server.xml"); }
    void openGolden() { ASSERT_TRUE(test::writeFile(programState().File_OPC_UA_Server, golden())); }
    static bool ticked(TExtStringGrid* g, int r)
    {
        bool state = false;
        EXPECT_TRUE(g->GetCheckBoxState(1, r, state)) << r;
        return state;
    }
    // A choice in the Type list as the grid reports it.
    static void chooseType(TFOPC_UA_Server_Access& f, int r, const QString& type)
    {
        f.ESG->SetCellEx(kType, r, type);
        f.ESG->OnComboChange(f.ESG, kType, r, int(f.VarType.indexOf(type)), type);
    }
};

TEST_F(OpcUaServerWindow, OpensWithTwoHundredFiftyTickedRowsInColour)
{
    auto f = open<TFOPC_UA_Server_Access>();
    ASSERT_NE(f->ESG, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Definition of OPC UA Server Variables"));
    EXPECT_EQ(f->ESG->RowCount(), 251);
    EXPECT_EQ(f->ESG->ColCount(), 8);
    EXPECT_EQ(f->ESG->GetCellEx(6, 0), QStringLiteral("R/W"));
    EXPECT_EQ(f->ESG->GetCellEx(0, 250), QStringLiteral("250"));
    EXPECT_TRUE(ticked(f->ESG, 1));
    EXPECT_TRUE(ticked(f->ESG, 250));
    EXPECT_EQ(f->ESG->GetColors(1, 7), TColor(11589887));
    EXPECT_EQ(f->ESG->GetColors(2, 7), TColor(16710368));
    EXPECT_EQ(f->ESG->GetColors(4, 250), TColor(11075496));
    EXPECT_EQ(f->ESG->GetColors(6, 1), TColor(16045820));
    EXPECT_EQ(f->ESG->ColWidths(5), 280);
    TEditorType editor = TEditorType::edNormal;
    f->ESGGetEditorType(f->ESG, kType, 1, editor);
    EXPECT_EQ(editor, TEditorType::edComboList);
    EXPECT_EQ(f->ESG->GetComboCount(), 13);
    f->ESGGetEditorType(f->ESG, kRW, 1, editor);
    EXPECT_EQ(f->ESG->GetComboCount(), 2);
    editor = TEditorType::edNormal;
    f->ESGGetEditorType(f->ESG, kPosition, 1, editor);
    EXPECT_EQ(editor, TEditorType::edNormal);
}

TEST_F(OpcUaServerWindow, OpenThenOkWritesTheSameBytes)
{
    openGolden();
    auto f = open<TFOPC_UA_Server_Access>();
    render(*f, "TFOPC_UA_Server_Access");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(ticked(f->ESG, 2));
    // The file's lengths stand, even a length that does not fit the type; the Length cell is
    // read-only by the type.
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 4), QStringLiteral("2"));
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 1));
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 3));
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 4));
    EXPECT_EQ(f->ESG->GetCellEx(kRW, 3), QString());
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(file().toStdString(), golden().toStdString());
}

TEST_F(OpcUaServerWindow, TypeChoiceSetsTheLengthAndAnEmptyAccess)
{
    auto f = open<TFOPC_UA_Server_Access>();
    chooseType(*f, 5, QStringLiteral("Double"));
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 5), QStringLiteral("8"));
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 5));
    EXPECT_EQ(f->ESG->GetCellEx(kRW, 5), QStringLiteral("Read/Write"));
    f->ESG->SetCellEx(kRW, 5, QStringLiteral("Read Only"));
    chooseType(*f, 5, QStringLiteral("String"));
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 5), QStringLiteral("10"));
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 5));
    EXPECT_EQ(f->ESG->GetCellEx(kRW, 5), QStringLiteral("Read Only"));
    // A choice in another column sets nothing.
    f->ESG->OnComboChange(f->ESG, kRW, 6, 0, QStringLiteral("Read Only"));
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 6), QString());
}

// The Type list opened with the mouse on a blank row: only a type the user takes fills the
// row's Length and R/W; opening the list, looking at it and clicking elsewhere fill nothing,
// and OK has nothing to say about the row.
struct BlankTypeCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // in the open Type list
    bool taken;                                                   // the first type is taken
};

void PrintTo(const BlankTypeCase& c, std::ostream* os) { *os << c.name; }

const BlankTypeCase kBlankType[] = {
    {"OpenedAndLeftFillsNothing", {}, false},
    {"AltDownAndEscFillNothing",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier}},
     false},
    {"EnterTakesTheFirstType", {{Qt::Key_Return, Qt::NoModifier}}, true},
};

class OpcUaServerBlankType : public OpcUaServerWindow,
                             public ::testing::WithParamInterface<BlankTypeCase> {};

TEST_P(OpcUaServerBlankType, OnlyATakenTypeFillsTheRow)
{
    const BlankTypeCase& c = GetParam();
    auto f = open<TFOPC_UA_Server_Access>();
    TExtStringGrid* g = f->ESG;
    QApplication::setActiveWindow(f.get());
    const auto clickCell = [g](int ACol, int ARow) {
        const TRect cell = g->CellRect(g->DisplColIndex(ACol), ARow);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        QApplication::processEvents();
    };
    constexpr int row = 5;
    clickCell(kType, row);
    clickCell(kType, row);
    ASSERT_TRUE(g->comboEditing());
    EXPECT_EQ(g->EditCombo()->itemText(0), f->VarType.value(0));
    render(*f, "TFOPC_UA_Server_Access_TypeOpen");
    for (const auto& [key, mods] : c.keys) {
        QWidget* to = g->EditCombo();
        if (QWidget* popup = QApplication::activePopupWidget())
            to = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(to, key, mods);
        QApplication::processEvents();
    }
    clickCell(kPosition, row);
    EXPECT_FALSE(g->comboEditing());
    render(*f, "TFOPC_UA_Server_Access_TypeLeft");
    const std::optional<OpcUaVarLength> first = opcUaServerVarLength(f->VarType.value(0));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(g->GetCellEx(kType, row), c.taken ? f->VarType.value(0) : QString());
    EXPECT_EQ(g->GetCellEx(kLength, row), c.taken ? first->length : QString());
    EXPECT_EQ(g->GetReadOnly(kLength, row), c.taken && !first->editable);
    EXPECT_EQ(g->GetCellEx(kRW, row), c.taken ? f->RWType.value(1) : QString());
    if (c.taken)
        return;
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
}

INSTANTIATE_TEST_SUITE_P(Mouse, OpcUaServerBlankType, ::testing::ValuesIn(kBlankType),
                         test::CaseName());

// A String row with a Length of 32 and no access yet, its Type list opened with F2: each type
// the list shows sets the row's Length and access for it while the user looks. Esc gives the
// row back as it was when the list opened; Enter keeps the type shown and what it set.
struct ShownTypeCase {
    const char* name;
    int wheel;           // notches turned over the open list (away from the user: +)
    const char* letter;  // typed into the open list
    Qt::Key leave;
    const char* type;  // the row afterwards
    const char* length;
    bool lengthReadOnly;
    const char* access;
};

void PrintTo(const ShownTypeCase& c, std::ostream* os) { *os << c.name; }

const ShownTypeCase kShownType[] = {
    {"WheelThenEscGivesTheRowBack", 1, "", Qt::Key_Escape, "String", "32", false, ""},
    {"LetterThenEscGivesTheRowBack", 0, "i", Qt::Key_Escape, "String", "32", false, ""},
    {"LetterThenEnterKeepsTheType", 0, "i", Qt::Key_Return, "Int16", "2", true, "Read/Write"},
};

class OpcUaServerShownType : public OpcUaServerWindow,
                             public ::testing::WithParamInterface<ShownTypeCase> {};

TEST_P(OpcUaServerShownType, EscLeavesNothingOfTheTypesOnlyShown)
{
    const ShownTypeCase& c = GetParam();
    auto f = open<TFOPC_UA_Server_Access>();
    TExtStringGrid* g = f->ESG;
    constexpr int row = 5;
    chooseType(*f, row, QStringLiteral("String"));
    g->SetCellEx(kLength, row, QStringLiteral("32"));
    g->SetCellEx(kRW, row, QString());
    QApplication::setActiveWindow(f.get());
    g->setFocus();
    g->MoveCurrentCell(g->DisplColIndex(kType), row, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->comboEditing());
    if (c.wheel != 0) {
        QWheelEvent e(QPointF(5, 5), g->EditCombo()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, 120 * c.wheel), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(g->EditCombo(), &e);
    }
    QTest::keyClicks(g->EditCombo(), QString::fromUtf8(c.letter));
    // The handler has filled the row for the type on show.
    const QString shown = g->EditCombo()->text();
    ASSERT_NE(shown, QStringLiteral("String"));
    ASSERT_EQ(g->GetCellEx(kLength, row), opcUaServerVarLength(shown)->length);
    ASSERT_EQ(g->GetCellEx(kRW, row), f->RWType.value(1));
    QTest::keyClick(g->EditCombo(), c.leave);
    QApplication::processEvents();
    EXPECT_FALSE(g->comboEditing());
    EXPECT_EQ(g->GetCellEx(kType, row), QString::fromUtf8(c.type));
    EXPECT_EQ(g->GetCellEx(kLength, row), QString::fromUtf8(c.length));
    EXPECT_EQ(g->GetReadOnly(kLength, row), c.lengthReadOnly);
    EXPECT_EQ(g->GetCellEx(kRW, row), QString::fromUtf8(c.access));
}

INSTANTIATE_TEST_SUITE_P(Keys, OpcUaServerShownType, ::testing::ValuesIn(kShownType),
                         test::CaseName());

// The pasted length stays, and the Length cell takes the read-only state of the pasted type.
TEST_F(OpcUaServerWindow, PasteKeepsThePastedLength)
{
    auto f = open<TFOPC_UA_Server_Access>();
    chooseType(*f, 1, QStringLiteral("Int32"));
    chooseType(*f, 2, QStringLiteral("String"));
    f->ESG->SetCellEx(kLength, 2, QStringLiteral("32"));
    chooseType(*f, 3, QStringLiteral("Double"));

    f->ESG->MoveCurrentCell(kPosition, 1, true, true);
    click(*f, "Btn_CopyRow");
    f->ESG->MoveCurrentCell(kPosition, 5, true, true);
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(f->ESG->GetCellEx(kType, 5), QStringLiteral("Int32"));
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 5), QStringLiteral("4"));
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 5));

    f->ESG->MoveCurrentCell(kPosition, 2, true, true);
    click(*f, "Btn_CopyRow");
    // Over the read-only Length of a Double, after the user agreed to overwrite the row.
    f->ESG->MoveCurrentCell(kPosition, 3, true, true);
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(f->ESG->GetCellEx(kType, 3), QStringLiteral("String"));
    EXPECT_EQ(f->ESG->GetCellEx(kLength, 3), QStringLiteral("32"));
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 3));
    EXPECT_EQ(f->ESG->GetCellEx(kRW, 3), QStringLiteral("Read/Write"));
}

// A paste refused (nothing copied in this opening) or declined still gives the current row's
// Length the read-only state of its type, keeps the row's own length and fills an empty R/W.
TEST_F(OpcUaServerWindow, RefusedOrDeclinedPasteStillLocksTheLengthOfTheType)
{
    auto f = open<TFOPC_UA_Server_Access>();
    TExtStringGrid* g = f->ESG;
    // Typed over without the list, so the Length is still editable.
    g->SetCellEx(kType, 7, QStringLiteral("Int32"));
    g->SetCellEx(kLength, 7, QStringLiteral("7"));
    g->MoveCurrentCell(kPosition, 7, true, true);
    click(*f, "Btn_PasteRow");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(g->GetCellEx(kType, 7), QStringLiteral("Int32"));
    EXPECT_EQ(g->GetCellEx(kLength, 7), QStringLiteral("7"));
    EXPECT_TRUE(g->GetReadOnly(kLength, 7));
    EXPECT_EQ(g->GetCellEx(kRW, 7), QStringLiteral("Read/Write"));

    chooseType(*f, 1, QStringLiteral("String"));
    g->MoveCurrentCell(kPosition, 1, true, true);
    click(*f, "Btn_CopyRow");
    g->SetCellEx(kType, 8, QStringLiteral("Double"));
    g->SetCellEx(kLength, 8, QStringLiteral("5"));
    g->MoveCurrentCell(kPosition, 8, true, true);
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_PasteRow");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(g->GetCellEx(kType, 8), QStringLiteral("Double"));
    EXPECT_EQ(g->GetCellEx(kLength, 8), QStringLiteral("5"));
    EXPECT_TRUE(g->GetReadOnly(kLength, 8));
    EXPECT_EQ(g->GetCellEx(kRW, 8), QStringLiteral("Read/Write"));
}

TEST_F(OpcUaServerWindow, DeleteLeavesTheLastRowReadOnlyUntilARowMovesIn)
{
    openGolden();
    auto f = open<TFOPC_UA_Server_Access>();
    f->ESG->MoveCurrentCell(kPosition, 1, true, true);
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_DelRow");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts()[0], QStringLiteral("Are you sure to delete the Row number 1"));
    EXPECT_EQ(f->ESG->GetCellEx(kType, 1), QStringLiteral("Int32"));
    EXPECT_FALSE(ticked(f->ESG, 1));
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 2));  // the String moved up with its state
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 3));
    EXPECT_TRUE(ticked(f->ESG, 250));
    for (int c = 1; c < 8; ++c)
        EXPECT_TRUE(f->ESG->GetReadOnly(c, 250)) << c;

    f->ESG->MoveCurrentCell(kPosition, 2, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_TRUE(ticked(f->ESG, 2));
    EXPECT_EQ(f->ESG->GetCellEx(kType, 2), QString());
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 2));
    EXPECT_FALSE(f->ESG->GetReadOnly(kLength, 3));
    EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 4));
    for (int c = 1; c < 8; ++c)
        EXPECT_FALSE(f->ESG->GetReadOnly(c, 250)) << c;
}

TEST_F(OpcUaServerWindow, FaultNamesTheRowAndTheLimitAndNothingIsWritten)
{
    auto f = open<TFOPC_UA_Server_Access>();
    chooseType(*f, 1, QStringLiteral("Byte"));
    f->ESG->SetCellEx(kPosition, 1, QStringLiteral("1999"));
    chooseType(*f, 3, QStringLiteral("Float"));
    f->ESG->SetCellEx(kPosition, 3, QStringLiteral("2000"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error row 3!! Position Must be Between 0 and 2000"});
    EXPECT_FALSE(QFile::exists(programState().File_OPC_UA_Server));
}

// Row 3 without a type ends the file while row 4 holds a variable: the check still looks at
// row 4, and once it passes the user is asked before the file drops it.
TEST_F(OpcUaServerWindow, VariableBelowARowWithoutTypeIsToldBeforeSaving)
{
    auto f = open<TFOPC_UA_Server_Access>();
    for (int r : {1, 2, 4}) {
        chooseType(*f, r, QStringLiteral("Int32"));
        f->ESG->SetCellEx(kPosition, r, QString::number(r * 4));
    }
    f->ESG->SetCellEx(kPosition, 4, QStringLiteral("9999"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error row 4!! Position Must be Between 0 and 2000"});
    f->ESG->SetCellEx(kPosition, 4, QStringLiteral("16"));
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_FALSE(QFile::exists(programState().File_OPC_UA_Server));
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(file().count("<row "), 2);
}

QByteArray manyRows(int n)
{
    QByteArray out = "<OPC_UA_Server><OPC_UA_Server_Variables>";
    for (int i = 0; i < n; ++i)
        out += "<row Type=\"Byte\" Position=\"" + QByteArray::number(i) + "\"/>";
    return out + "</OPC_UA_Server_Variables></OPC_UA_Server>";
}

const test::BadFileCase kBadFiles[] = {
    {"NotWellFormed", "<OPC_UA_Server><OPC_UA_Server_Variables><row", true, "OPC_UA_Server.xml"},
    {"NoTable", "<OPC_UA_Server><Other/></OPC_UA_Server>", true, "OPC_UA_Server_Variables"},
    {"ThreeHundredRows", manyRows(300), true, "50 (Definition of OPC UA Server Variables)"},
    {"MissingAttributesTakeDefaults",
     "<OPC_UA_Server><OPC_UA_Server_Variables><x Type=\"Byte\"/></OPC_UA_Server_Variables>"
     "</OPC_UA_Server>",
     false},
    {"OtherScripts",
     "<OPC_UA_Server><OPC_UA_Server_Variables><row Type=\"Byte\" Name=\"\xce\xb8\xce\xb5\"/>"
     "</OPC_UA_Server_Variables></OPC_UA_Server>",
     false},
};

class OpcUaServerBadFile : public OpcUaServerWindow,
                           public ::testing::WithParamInterface<test::BadFileCase> {};

TEST_P(OpcUaServerBadFile, NamedAndNotOverwrittenWithoutYes)
{
    const test::BadFileCase& c = GetParam();
    ASSERT_TRUE(test::writeFile(programState().File_OPC_UA_Server, c.bytes));
    auto f = open<TFOPC_UA_Server_Access>();
    if (!c.warned) {
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_TRUE(ticked(f->ESG, 1));
        EXPECT_EQ(f->ESG->GetCellEx(kType, 1), QStringLiteral("Byte"));
        EXPECT_EQ(f->ESG->GetCellEx(kLength, 1), QString());
        EXPECT_TRUE(f->ESG->GetReadOnly(kLength, 1));
        return;
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QString::fromUtf8(c.names)))
        << messageTexts()[0].left(300).toStdString();
    for (int r = 1; r < f->ESG->RowCount(); ++r)
        f->ESG->SetCheckBoxState(1, r, false);
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    EXPECT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(file(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, OpcUaServerBadFile, ::testing::ValuesIn(kBadFiles),
                         test::CaseName());

}  // namespace
}  // namespace zfw
