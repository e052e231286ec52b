// The CANopen PDO, SDO client and SDO server editors and the DeviceNet slave list, driven
// through their windows: opening and OK without a change, what a bad file tells the user,
// the row tools without an Enable column, the messages of OK, hints and copy flags.

#include "editors/fieldbus/UDeviceNet_Net.h"
#include "editors/fieldbus/UPDO_Access.h"
#include "editors/fieldbus/USDO_Client_Access.h"
#include "editors/fieldbus/USDO_Server_Access.h"
#include "grid/ColumnGrid.h"
#include "support/CaseName.h"
#include "support/WindowTest.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

// Drives four fieldbus rule editors the way a user would, through a WindowTest fixture whose fake
// dialogs record each message and answer questions from a queued list. Each WindowCase ties an
// editor kind to its stored XML, the ProgramState member holding its file path, the object names
// it must have and its grid row count. make builds the frame for a kind, and reopen opens it on
// the file at that path. The parameterised suites round-trip the stored files, use the grid tools
// and load bad files; the other tests cover OK checks, data area bounds, row insert, delete, copy
// and paste, and hints.
QString golden(const char* file)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/fieldbus/canopen/") + QLatin1String(file);
}

using test::row;
using test::setRow;

enum class Kind { Pdo, SdoClient, SdoServer, DeviceNet };

struct WindowCase {
    const char* name;
    Kind kind;
    const char* file;
    // Member pointer into ProgramState, read as programState().*path to find the file the window
    // opens and saves.
    QString ProgramState::*path;
    std::vector<const char*> objects;  // object names the window must have
    int rows;                          // header included
};

// Row counts include the header row, so the grids hold 30, 256, 500 and 64 rules.
const WindowCase kWindows[] = {
    {"Pdo",
     Kind::Pdo,
     "PDO_CANopen.xml",
     &ProgramState::File_PDO_CANopen,
     {"TFSet_PDO_Access", "PageControl1", "TS_Receive_PDO", "TS_Transmit_PDO", "sga", "sgb",
      "Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"},
     31},
    {"SdoClient",
     Kind::SdoClient,
     "SDO_Client_CANopen.xml",
     &ProgramState::File_SDO_Client_CANopen,
     {"TFSet_SDO_Client_Access", "PageControl1", "TS_SDO_Read", "TS_SDO_Write", "sga", "sgb"},
     257},
    {"SdoServer",
     Kind::SdoServer,
     "SDO_Server_CANopen.xml",
     &ProgramState::File_SDO_Server_CANopen,
     {"TFSet_SDO_Server_Access", "PageControl1", "TS_SDO_Read", "TS_SDO_Write", "sga", "sgb"},
     501},
    {"DeviceNet",
     Kind::DeviceNet,
     "DNETM_Net.xml",
     &ProgramState::File_DNETM_Net,
     {"TFDNet", "ESG", "Btn_OK", "Btn_InsRow"},
     65},
};

class CANopenWindow : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Called only after the base setup has made the program state it works on.
        Set_Files(programState());
    }

    std::unique_ptr<TRuleEditorFrame> make(Kind kind)
    {
        switch (kind) {
        case Kind::Pdo: return std::make_unique<TFSet_PDO_Access>(context());
        case Kind::SdoClient: return std::make_unique<TFSet_SDO_Client_Access>(context());
        case Kind::SdoServer: return std::make_unique<TFSet_SDO_Server_Access>(context());
        case Kind::DeviceNet: return std::make_unique<TFDNet>(context());
        }
        // Reached only for a value outside Kind, and then gives a null frame.
        return {};
    }
};

class CANopenWindowGolden : public CANopenWindow,
                            public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CANopenWindowGolden, OpensWithoutAWordAndOkWritesTheSameBytes)
{
    const WindowCase& c = GetParam();
    const QString path = programState().*c.path;
    const QByteArray original = test::readFile(golden(c.file));
    ASSERT_FALSE(original.isEmpty());
    // The stored file goes to the path the window reads, so opening and OK both work on known
    // content.
    ASSERT_TRUE(test::writeFile(path, original));
    std::unique_ptr<TRuleEditorFrame> f = make(c.kind);
    reopen(*f);
    EXPECT_EQ(messageTexts(), QStringList());
    // A name matches either the frame itself or any of its child objects.
    for (const char* name : c.objects)
        EXPECT_TRUE(f->objectName() == QLatin1String(name)
                    || f->findChild<QObject*>(QLatin1String(name)) != nullptr)
            << name;
    for (int t = 0; t < f->tableCount(); ++t) {
        TRuleGrid* g = f->grid(t);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->RowCount(), c.rows);
        // No Enable column: nothing is "Y" at opening, the rows are numbered.
        EXPECT_EQ(g->GetCellEx(0, c.rows - 1), QString::number(c.rows - 1));
        EXPECT_EQ(g->GetCellEx(1, c.rows - 1), QString());
    }
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    // Compared as std::string so that a failure prints the differing text; OK must rewrite the
    // file byte for byte.
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, CANopenWindowGolden, ::testing::ValuesIn(kWindows),
                         test::CaseName());

// The PDO and SDO windows' grids

QString cellHint(TExtStringGrid* g, int DCol, int ARow)
{
    // Asks for the hint at the centre of the cell's rectangle, where a resting mouse would be.
    return g->cellHint(g->CellRect(DCol, ARow).toQRect().center());
}

// Delete_Row belongs to each concrete window, so the frame is cast according to its kind; for the
// slave list nothing is done.
void deleteRow(TRuleEditorFrame& f, Kind kind, int Num_Row, TRuleGrid* SGA)
{
    switch (kind) {
    case Kind::Pdo: static_cast<TFSet_PDO_Access&>(f).Delete_Row(Num_Row, SGA); break;
    case Kind::SdoClient: static_cast<TFSet_SDO_Client_Access&>(f).Delete_Row(Num_Row, SGA); break;
    case Kind::SdoServer: static_cast<TFSet_SDO_Server_Access&>(f).Delete_Row(Num_Row, SGA); break;
    case Kind::DeviceNet: break;
    }
}

class CANopenGrids : public CANopenWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CANopenGrids, RowHeightHintsAndDeleteRowInBothGrids)
{
    const WindowCase& c = GetParam();
    std::unique_ptr<TRuleEditorFrame> f = make(c.kind);
    reopen(*f);
    reopen(*f);  // each opening sets the grids up again
    const int last = c.rows - 1;
    for (int t : {0, 1}) {
        f->setActiveTable(t);
        TRuleGrid* g = f->grid(t);
        EXPECT_EQ(g->DefaultRowHeight(), 21);
        EXPECT_EQ(g->RowHeights(last), 21);
        EXPECT_EQ(g->Columns().GetItem(0)->Color(), TColor(0xEDF7F8));  // RGB(248,247,237)
        // The header shows the column's hint, a rule's cell its text, an empty cell none.
        g->SetCellEx(1, 2, QStringLiteral("0x181"));
        // A header cell shows the hint list entry one below its column, so column 3 shows entry 2.
        EXPECT_EQ(cellHint(g, 3, 0), f->hintList(t).value(2));
        EXPECT_EQ(cellHint(g, 1, 2), QStringLiteral("0x181"));
        EXPECT_EQ(cellHint(g, 3, 2), QString());

        setRow(g, 1, {"a", "1"});
        setRow(g, last, {"z"});
        // Deleting row 1 moves every row below it up by one: the 0x181 set in row 2 and the z in
        // the last row each rise one row, the last row is emptied, and column 0 keeps its number.
        deleteRow(*f, c.kind, 1, g);
        EXPECT_EQ(g->GetCellEx(1, 1), QStringLiteral("0x181"));
        EXPECT_EQ(g->GetCellEx(1, last - 1), QStringLiteral("z"));
        EXPECT_EQ(row(g, last), QStringList(g->ColCount() - 1, QString()));
        EXPECT_EQ(g->GetCellEx(0, last), QString::number(last));
        // The header row and a missing grid are left alone.
        const QString header = g->GetCellEx(1, 0);
        deleteRow(*f, c.kind, 0, g);
        deleteRow(*f, c.kind, 1, nullptr);
        EXPECT_EQ(g->GetCellEx(1, 0), header);
        EXPECT_EQ(g->GetCellEx(1, 1), QStringLiteral("0x181"));
    }
}

// Only the first three cases are used, because the slave list has one grid and deleteRow does
// nothing for it.
INSTANTIATE_TEST_SUITE_P(Windows, CANopenGrids,
                         ::testing::ValuesIn(std::begin(kWindows), std::begin(kWindows) + 3),
                         test::CaseName());

// Bad files

struct BadFileCase {
    const char* name;
    Kind kind;
    QString ProgramState::*path;
    QByteArray xml;
    const char* messageStart;
    bool asks;  // OK asks before replacing the file
};

// 100000 rows, far more than the 64 rules the slave table can show.
QByteArray manyDeviceNetRows()
{
    QByteArray x = "<DNET_Net>";
    for (int i = 0; i < 100000; ++i)
        x += "<row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"\"/>";
    return x + "</DNET_Net>";
}

// An empty messageStart means the file is expected to open with no message at all. asks tells
// whether OK is expected to put a Yes/No question before it replaces the file.
const BadFileCase kBadFiles[] = {
    {"PdoNotWellFormed", Kind::Pdo, &ProgramState::File_PDO_CANopen,
     "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\"", "Error!!! The rules could not be read", true},
    {"PdoWithoutTransmitTable", Kind::Pdo, &ProgramState::File_PDO_CANopen,
     "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", "Warning!!! The file has no table ", true},
    {"SdoClientRowWithoutAValue", Kind::SdoClient, &ProgramState::File_SDO_Client_CANopen,
     "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"1\" Index=\"0x2000\" SubIndex=\"0\" "
     "NByte=\"1\" Poll_Time=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
     "Address_B4=\"\"/></SDO_Read><SDO_Write/></SDO_Client_CANopen>",
     "Warning!!! Values missing in the file were set to their defaults: ", true},
    {"SdoServerControlCharacters", Kind::SdoServer, &ProgramState::File_SDO_Server_CANopen,
     "<SDO_Server_CANopen><SDO_Read>\x01</SDO_Read></SDO_Server_CANopen>",
     "Error!!! The rules could not be read", true},
    {"DeviceNetHundredThousandRows", Kind::DeviceNet, &ProgramState::File_DNETM_Net,
     manyDeviceNetRows(), "Warning!!! Rules of the file that the table cannot show", true},
    {"DeviceNetNotUtf8", Kind::DeviceNet, &ProgramState::File_DNETM_Net,
     "<DNET_Net><row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"V\xe4lve\"/></DNET_Net>", "",
     false},
};

class CANopenBadFile : public CANopenWindow, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(CANopenBadFile, TheUserIsToldAndNothingIsReplacedWithoutAYes)
{
    const BadFileCase& c = GetParam();
    const QString path = programState().*c.path;
    ASSERT_TRUE(test::writeFile(path, c.xml));
    std::unique_ptr<TRuleEditorFrame> f = make(c.kind);
    reopen(*f);
    // No message is expected: the byte that is not UTF-8 still reaches column 4 of row 1 as the
    // text the test expects.
    if (*c.messageStart == 0) {
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(f->grid(0)->GetCellEx(4, 1), QString::fromUtf8("V\xc3\xa4lve"));
        return;
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(QLatin1String(c.messageStart)))
        << messageTexts()[0].toStdString();
    // A file that cannot be read is named; the other reports name the table or the count.
    if (messageTexts()[0].startsWith(QLatin1String("Error"))) {
        EXPECT_TRUE(messageTexts()[0].contains(QFileInfo(path).fileName()))
            << messageTexts()[0].toStdString();
    }
    // The earlier messages are cleared so that only OK's question counts, and No is queued as its
    // answer.
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    // Answering No leaves the bad file exactly as written and the window not closed with OK.
    EXPECT_EQ(test::readFile(path), c.xml);
    EXPECT_NE(f->result(), mrOk);
    if (c.asks) {
        ASSERT_FALSE(m_fakes.dialogs.messages.empty());
        EXPECT_EQ(m_fakes.dialogs.messages.back().buttons, TMsgDlgButtons(mbYes | mbNo));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CANopenBadFile, ::testing::ValuesIn(kBadFiles), test::CaseName());

// OK, row tools, hints

TEST_F(CANopenWindow, PdoOkStopsAtTheAddressWithItsBound)
{
    // Three identical receive rules are entered; row 3's Address Byte1 is then set one past the
    // bound of 0 to 1499.
    auto f = open<TFSet_PDO_Access>();
    for (int r = 1; r <= 3; ++r)
        setRow(f->sga, r, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", ""});
    f->sga->SetCellEx(3, 3, QStringLiteral("1500"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error row 3!! [Receive PDO] Address Byte1 must be between 0 and 1499"});
    EXPECT_EQ(m_fakes.dialogs.messages.back().type, TMsgDlgType::mtError);
    // The error stops OK before anything is written.
    EXPECT_FALSE(QFile::exists(programState().File_PDO_CANopen));

    // A blank COB-ID in row 1 of the transmit grid: an empty table element is written.
    f->sga->SetCellEx(3, 3, QStringLiteral("1499"));
    // Row 1 of the transmit grid stays blank while row 2 has text.
    setRow(f->sgb, 2, {"abc"});
    m_fakes.dialogs.messages.clear();
    // Yes is queued for the question OK puts before it saves.
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    const QByteArray written = test::readFile(programState().File_PDO_CANopen);
    EXPECT_TRUE(written.contains("<Transmit_PDO/>")) << written.toStdString();
    EXPECT_FALSE(written.contains("On_Change")) << "an empty transmit list writes no row";

    // Reopened, a transmit PDO whose On Change cell was never touched: the cell is empty
    // and its attribute is written empty, not "N".
    auto g = open<TFSet_PDO_Access>();
    EXPECT_EQ(g->sgb->GetCellEx(12, 1), QString());
    // Eleven cells leave the On Change column, number 12, untouched.
    setRow(g->sgb, 1, {"0x182", "1", "7", "", "", "", "", "", "", "", "100"});
    click(*g, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(g->result(), mrOk);
    const QByteArray rewritten = test::readFile(programState().File_PDO_CANopen);
    EXPECT_TRUE(rewritten.contains("Send_Time=\"100\" On_Change=\"\" Mnemonic=\"\""))
        << rewritten.toStdString();
}

TEST_F(CANopenWindow, SdoServerRefusesAnIndexAndSubIndexGivenTwice)
{
    auto f = open<TFSet_SDO_Server_Access>();
    setRow(f->sga, 1, {"0x2000", "1", "1", "0"});
    // 8192 is 0x2000 in decimal and 0x01 is 1, so once both are read as numbers the write rule
    // repeats the read rule's Index and SubIndex.
    setRow(f->sgb, 1, {"8192", "0x01", "2", "0", "1"});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error row 1!! [SDO in Write] Index and SubIndex already used in the "
                          "row 1 of the table SDO in Read"});
    // The error leaves the file unwritten.
    EXPECT_FALSE(QFile::exists(programState().File_SDO_Server_CANopen));
}

// A data area size a caller sets after the opening bounds the next check, of its own grid
// only; the next opening sets both sizes back to 1500.
TEST_F(CANopenWindow, AddressesFollowTheDataAreaSizeSetAfterOpening)
{
    auto c = open<TFSet_SDO_Client_Access>();
    auto s = open<TFSet_SDO_Server_Access>();
    auto p = open<TFSet_PDO_Access>();
    struct Case {
        TRuleEditorFrame* window;
        int* size;
        TRuleGrid* grid;
        QStringList rule;  // Add Byte1 is 10
        const char* message;
    };
    const Case cases[] = {
        {c.get(),
         &c->PROFINET_NByte_IN,
         c->sga,
         {"1", "0x2000", "0", "1", "1", "10"},
         "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 9"},
        {c.get(),
         &c->PROFINET_NByte_OUT,
         c->sgb,
         {"1", "0x2000", "0", "1", "0", "", "10"},
         "Error row 1!! [SDO Write] Address Byte1 must be between 0 and 9"},
        {s.get(),
         &s->PROFINET_NByte_IN,
         s->sga,
         {"0x2000", "0", "1", "10"},
         "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 9"},
        {s.get(),
         &s->PROFINET_NByte_OUT,
         s->sgb,
         {"0x2001", "0", "1", "10"},
         "Error row 1!! [SDO in Write] Address Byte1 must be between 0 and 9"},
        {p.get(),
         &p->PROFINET_NByte_IN,
         p->sga,
         {"1", "1", "10", "", "", "", "", "", "", "", "0"},
         "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 9"},
        {p.get(),
         &p->PROFINET_NByte_OUT,
         p->sgb,
         {"1", "1", "10", "", "", "", "", "", "", "", "0"},
         "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 9"},
    };
    // For each grid, the rule passes under the size set by opening, fails once that size drops to
    // 10 (bound 0 to 9), passes again at 11, and after a reopen passes with the size back at 1500.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        reopen(*k.window);
        setRow(k.grid, 1, k.rule);
        EXPECT_TRUE(k.window->Controllo_dati());
        *k.size = 10;
        EXPECT_FALSE(k.window->Controllo_dati());
        EXPECT_EQ(messageTexts(), QStringList{QLatin1String(k.message)});
        *k.size = 11;
        EXPECT_TRUE(k.window->Controllo_dati());
        *k.size = 10;
        reopen(*k.window);
        // Opening resets the size to 1500 and undoes the 10 set just before.
        EXPECT_EQ(*k.size, 1500);
        // The rule is entered again before the last check.
        setRow(k.grid, 1, k.rule);
        EXPECT_TRUE(k.window->Controllo_dati());
    }
}

TEST_F(CANopenWindow, InsertLeavesTheNewRowEmptyAndDeleteAsksFirst)
{
    auto f = open<TFSet_SDO_Client_Access>();
    f->setActiveTable(1);
    const QStringList rule = {"1", "0x2000", "0", "1", "0", "Y", "0", "", "", "", "a"};
    setRow(f->sgb, 1, rule);
    // Row 1 is made current, so the insertion happens there.
    f->sgb->MoveCurrentCell(2, 1, true, true);
    click(*f, "Btn_InsRow");
    // The new row 1 is empty, the rule has moved to row 2, and column 0 still numbers the row 1.
    EXPECT_EQ(row(f->sgb, 1), QStringList(11, QString()));
    EXPECT_EQ(row(f->sgb, 2), rule);
    EXPECT_EQ(f->sgb->GetCellEx(0, 1), QStringLiteral("1"));

    // Yes answers the delete question, so the inserted empty row goes away and the rule is back in
    // row 1.
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_DelRow");
    EXPECT_EQ(messageTexts(), QStringList{"Are you sure to delete the Row number 1"});
    EXPECT_EQ(row(f->sgb, 1), rule);
}

TEST_F(CANopenWindow, ARowCopiedFromOneGridIsNotPastedIntoTheOther)
{
    auto f = open<TFSet_PDO_Access>();
    setRow(f->sga, 1, {"0x181", "1", "0"});
    f->sga->MoveCurrentCell(1, 1, true, true);
    click(*f, "Btn_CopyRow");
    // Copying from the receive grid sets only the receive flag, so the transmit grid has nothing
    // to paste.
    EXPECT_TRUE(f->Do_Copy_Receive_PDO());
    EXPECT_FALSE(f->Do_Copy_Transmit_PDO());
    f->setActiveTable(1);
    f->sgb->MoveCurrentCell(1, 1, true, true);
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(), QStringList{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(f->sgb->GetCellEx(1, 1), QString());
}

TEST_F(CANopenWindow, HeadersTabsAndHintsComeFromTheLanguageTable)
{
    auto f = open<TFSet_PDO_Access>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Set CANopen PDO Access"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Transmit PDO"));
    EXPECT_EQ(f->sgb->GetCellEx(11, 0), QStringLiteral("Send Time"));
    EXPECT_EQ(f->Hint_PDO_Transmit().value(0),
              QStringLiteral("Insert the CobID of the CANopen PDO in Transmit"));
    QString hint;
    f->setActiveTable(1);
    // Column 12 of the transmit grid gives the On Change hint.
    f->GridHint(f->sgb, 0, 12, hint);
    EXPECT_EQ(hint,
              QStringLiteral("Enable or Disable the possibility to send the CANopen PDO Frame if a "
                             "Data Byte changes"));

    auto d = open<TFDNet>();
    EXPECT_EQ(d->ESG->GetCellEx(1, 0), QStringLiteral("ID Slave"));
    EXPECT_EQ(d->Hint_DeviceNet().value(3),
              QStringLiteral("Insert a description of DeviceNet Slave"));
}

// Both grids share the hint handler: the header hint is the active tab's, whichever grid
// asks.
TEST_F(CANopenWindow, PdoHeaderHintFollowsTheActiveTab)
{
    auto f = open<TFSet_PDO_Access>();
    struct Case {
        int tab;
        TRuleGrid* sender;
        const char* hint;
    };
    const Case cases[] = {
        {0, f->sgb, "Insert the CobID of the CANopen PDO in Receive"},
        {1, f->sga, "Insert the CobID of the CANopen PDO in Transmit"},
        {1, f->sgb, "Insert the CobID of the CANopen PDO in Transmit"},
    };
    for (const Case& c : cases) {
        f->setActiveTable(c.tab);
        QString hint;
        f->GridHint(c.sender, 0, 1, hint);
        EXPECT_EQ(hint, QLatin1String(c.hint)) << c.tab;
    }
    QString hint = QStringLiteral("x");
    // With no sender the hint is cleared rather than left as x.
    f->GridHint(nullptr, 0, 1, hint);
    EXPECT_EQ(hint, QString());
}

// The same through the grids' own hint callback, in both windows; the SDO write grid has one
// column more than the read list has hints.
TEST_F(CANopenWindow, GridsAskTheActiveTabForTheHeaderHint)
{
    auto p = open<TFSet_PDO_Access>();
    auto c = open<TFSet_SDO_Client_Access>();
    struct Case {
        TRuleEditorFrame* window;
        int tab;
        TRuleGrid* sender;
        int col;
        const char* hint;
    };
    // The SDO client's column 6 hint differs between its read and write tabs. Column 11 exists
    // only in the write grid, and with the read tab active it has no hint, so the x is cleared to
    // empty.
    const Case cases[] = {
        {p.get(), 0, p->sgb, 1, "Insert the CobID of the CANopen PDO in Receive"},
        {p.get(), 1, p->sga, 1, "Insert the CobID of the CANopen PDO in Transmit"},
        {c.get(), 0, c->sgb, 6,
         "Insert the position of array where place in byte 1 of CANopen SDO "
         "Request"},
        {c.get(), 1, c->sga, 6,
         "Enable or Disable the possibility to send the CANopen SDO Request "
         "if a Data Byte changes"},
        {c.get(), 0, c->sgb, 11, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hint);
        k.window->setActiveTable(k.tab);
        QString hint = QStringLiteral("x");
        // OnGridHint is the grid's own callback, with the grid itself passed as the sender.
        k.sender->OnGridHint(k.sender, 0, k.col, hint);
        EXPECT_EQ(hint, QLatin1String(k.hint));
    }
}

// The SDO server window's grids likewise give the active tab's header hint.
TEST_F(CANopenWindow, SdoServerGridsAskTheActiveTabForTheHeaderHint)
{
    auto f = open<TFSet_SDO_Server_Access>();
    // Add Byte1: the first column whose read and write hints differ.
    const int column = 4;
    // Hint lists start at column 1, hence column - 1.
    const QString read = f->Hint_SDO_Client_Read().value(column - 1);
    const QString write = f->Hint_SDO_Client_Write().value(column - 1);
    ASSERT_FALSE(read.isEmpty());
    ASSERT_NE(read, write);
    struct Case {
        int tab;
        TRuleGrid* sender;
        QString hint;
    };
    const Case cases[] = {
        {0, f->sga, read},
        {0, f->sgb, read},
        {1, f->sga, write},
        {1, f->sgb, write},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tab);
        f->setActiveTable(k.tab);
        QString hint = QStringLiteral("x");
        k.sender->OnGridHint(k.sender, 0, column, hint);
        EXPECT_EQ(hint, k.hint);
    }
}

TEST_F(CANopenWindow, DeviceNetBlankIdIsASlaveAndItsRowIsNamed)
{
    auto f = open<TFDNet>();
    setRow(f->ESG, 1, {"1", "2", "3", "a"});
    // A blank ID is still checked as a slave, so row 2 fails rather than being skipped as an empty
    // row.
    setRow(f->ESG, 2, {" ", "2", "3", ""});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error in row 2!! ID must be 0 or 63"});
}

// The slave list and the PDO and SDO windows answer to their own names for the check, OK and
// Delete Row, as callers of those windows know them.
TEST_F(CANopenWindow, OwnHandlerNamesCheckSaveAndDelete)
{
    auto d = open<TFDNet>();
    setRow(d->ESG, 1, {"0x3F", "", "3", "a"});
    // NB_IN is empty, so the lowercase controllo_dati check refuses row 1.
    EXPECT_FALSE(d->controllo_dati());
    EXPECT_EQ(messageTexts(), QStringList{"Error in row 1!! Number Byte IN must be 0 or 65535"});
    d->ESG->SetCellEx(2, 1, QStringLiteral("2"));
    // bitbtn1Click is the slave list's OK: with NB_IN now 2 it saves and closes the window.
    d->bitbtn1Click();
    EXPECT_EQ(d->result(), mrOk);
    EXPECT_TRUE(test::readFile(programState().File_DNETM_Net)
                    .contains(R"(<row ID="0x3F" NB_IN="2" NB_OUT="3" Mnemonic="a"/>)"));
    reopen(*d);
    d->ESG->MoveCurrentCell(1, 1, true, true);
    m_fakes.dialogs.messageAnswers = {mrYes};
    // The only rule is deleted, which leaves row 1 empty.
    d->Btn_DelRow_Click();
    EXPECT_EQ(messageTexts(), QStringList{"Are you sure to delete the Row number 1"});
    EXPECT_EQ(d->ESG->GetCellEx(1, 1), QString());

    auto p = open<TFSet_PDO_Access>();
    setRow(p->sga, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", "m"});
    setRow(p->sga, 2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0", "n"});
    p->sga->MoveCurrentCell(1, 1, true, true);
    m_fakes.dialogs.messageAnswers = {mrYes};
    // Deleting row 1 lifts the 0x182 rule, which OK then saves alone.
    p->Btn_DelRow_Click();
    EXPECT_EQ(p->sga->GetCellEx(1, 1), QStringLiteral("0x182"));
    p->Btn_OK_Click();
    EXPECT_EQ(p->result(), mrOk);
    EXPECT_TRUE(test::readFile(programState().File_PDO_CANopen).contains(R"(COB-ID="0x182")"));

    // In the write grid of the SDO windows: the second rule moves up and is saved alone.
    auto deleteFirstAndSave = [this](auto& w, const QStringList& first, const QStringList& second,
                                     const QString& path, const char* written, const char* gone) {
        // The lambda is generic because the two SDO windows are separate types that share these
        // member names.
        w.setActiveTable(1);
        setRow(w.sgb, 1, first);
        setRow(w.sgb, 2, second);
        w.sgb->MoveCurrentCell(1, 1, true, true);
        m_fakes.dialogs.messageAnswers = {mrYes};
        w.Btn_DelRow_Click();
        // Only as many cells as the second rule set are compared.
        EXPECT_EQ(row(w.sgb, 1).mid(0, second.size()), second);
        w.Btn_OK_Click();
        EXPECT_EQ(w.result(), mrOk);
        const QByteArray file = test::readFile(path);
        EXPECT_TRUE(file.contains(written)) << file.toStdString();
        EXPECT_FALSE(file.contains(gone)) << file.toStdString();
    };
    auto c = open<TFSet_SDO_Client_Access>();
    deleteFirstAndSave(*c, {"1", "0x1001", "0", "1", "0", "", "0"},
                       {"2", "0x1002", "0", "1", "0", "", "0"},
                       programState().File_SDO_Client_CANopen, R"(<row Device_ID="2")", "0x1001");
    auto s = open<TFSet_SDO_Server_Access>();
    deleteFirstAndSave(*s, {"0x2001", "0", "1", "0"}, {"0x2002", "0", "1", "1"},
                       programState().File_SDO_Server_CANopen, R"(<row Index="0x2002")", "0x2001");
}

// The slave list has no tab: what a bad file tells names the attribute alone, and the slave
// whose byte count is missing is refused by OK rather than saved empty.
TEST_F(CANopenWindow, DeviceNetBadFileMessagesNameNoTab)
{
    // Row 2 lacks NB_OUT, and with 64 more rows there are 66 rows in all, two more than the 64
    // rules the table shows.
    QByteArray x =
        "<DNET_Net><row ID=\"1\" NB_IN=\"2\" NB_OUT=\"3\" Mnemonic=\"\"/>"
        "<row ID=\"4\" NB_IN=\"5\" Mnemonic=\"\"/>";
    for (int i = 0; i < 64; ++i)
        x += "<row ID=\"9\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"\"/>";
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_Net, x + "</DNET_Net>"));
    auto f = open<TFDNet>();
    // Both reports arrive as one message joined by a newline; the first names the row and the
    // attribute but no tab.
    EXPECT_EQ(messageTexts(),
              QStringList{"Warning!!! Values missing in the file were set to their defaults: 1. "
                          "First at row 2 (NB_OUT)\nWarning!!! Rules of the file that the table "
                          "cannot show, and that saving drops: 2"});
    // The missing NB_OUT is shown as an empty cell.
    EXPECT_EQ(row(f->ESG, 2), (QStringList{"4", "5", "", ""}));
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    // OK refuses the empty NB_OUT instead of saving it.
    EXPECT_EQ(messageTexts(), QStringList{"Error in row 2!! Number Byte OUT must be 0 or 65535"});
    EXPECT_NE(f->result(), mrOk);
}

}  // namespace
}  // namespace zfw
