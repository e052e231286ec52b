// The SNMP agent window: its two pages, the file through open and OK, column "N" numbering the
// enabled rows, the page kept between openings, the typing limit, a check fault shown with
// nothing written, and broken files.

#include "editors/iot/USNMP_Trap_Access.h"

#include "SnmpWindowFixture.h"
#include "support/CaseName.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// The base fixture points File_SNMP_Trap at SNMP_Trap.xml in the temporary folder. These helpers
// read that file and the golden test copy.
class SnmpTrapWindow : public test::SnmpWindowTest {
protected:
    QByteArray file() const { return test::readFile(programState().File_SNMP_Trap); }
    // Row 0 is the header, so the loop reads column 0 of rows 1 to rows.
    static QStringList numbers(TRuleGrid* g, int rows)
    {
        QStringList out;
        for (int r = 1; r <= rows; ++r)
            out.append(g->GetCellEx(0, r));
        return out;
    }
    // The golden bytes must be in place before open(), which reads the file.
    void openGolden() { ASSERT_TRUE(test::writeFile(programState().File_SNMP_Trap, golden())); }
    static QByteArray golden()
    {
        return test::readFile(QStringLiteral(ZFW_TEST_DATA_DIR "/snmp/SNMP_Trap.xml"));
    }
};

// With no file, 257 rows means a header plus 256 data rows, all numbered; Write row 256 reads
// "256". The hint lists hold one entry fewer than each grid's columns.
TEST_F(SnmpTrapWindow, OpensWithTwoPagesOfEnabledNumberedRows)
{
    auto f = open<TFSNMP_Trap_Access>();
    ASSERT_NE(f->ACG_SNMP_Read, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Set SNMP Trap Access"));
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("SNMP Read"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("SNMP Write"));
    EXPECT_EQ(f->ACG_SNMP_Read->RowCount(), 257);
    EXPECT_EQ(f->ACG_SNMP_Write->RowCount(), 257);
    EXPECT_EQ(f->ACG_SNMP_Read->ColCount(), 15);
    EXPECT_EQ(f->ACG_SNMP_Write->ColCount(), 10);
    EXPECT_EQ(f->ACG_SNMP_Write->GetCellEx(0, 256), QStringLiteral("256"));
    EXPECT_EQ(f->ACG_SNMP_Read->Columns().GetItem(13)->ComboItems().size(), 11);
    EXPECT_EQ(f->ACG_SNMP_Read->Columns().GetItem(8)->ComboItems().size(), 1440);
    EXPECT_EQ(f->Hint_SNMP_Read().size(), 14);
    EXPECT_EQ(f->Hint_SNMP_Write().size(), 9);
    for (TRuleGrid* g : {f->ACG_SNMP_Read, f->ACG_SNMP_Write}) {
        // Column 2 is the Community Name in both grids. The Description sits at column 11 in Read
        // and column 7 in Write.
        const int description = g == f->ACG_SNMP_Read ? 11 : 7;
        EXPECT_EQ(g->Columns().GetItem(2)->EditLength(), 15);
        EXPECT_EQ(g->Columns().GetItem(description)->EditLength(), 15);
    }
}

// Typed as a user types: the Community Name is a list that takes free text, the Description
// a text cell; both stop at 15 characters in both tables.
TEST_F(SnmpTrapWindow, NamesStopAtFifteenTypedCharacters)
{
    auto f = open<TFSNMP_Trap_Access>();
    // 19 characters are typed, so only the first 15, "abcdefghijklmno", should remain.
    const QString typed = QStringLiteral("abcdefghijklmnopqrs");
    struct Cell {
        int table;
        int col;
    };
    for (const Cell c : {Cell{0, 2}, Cell{0, 11}, Cell{1, 2}, Cell{1, 7}}) {
        // The page is switched first, so the keys go to the grid being shown.
        f->setActiveTable(c.table);
        TRuleGrid* g = c.table == 0 ? f->ACG_SNMP_Read : f->ACG_SNMP_Write;
        typeInto(*f, g, c.col, 1, typed);
        EXPECT_EQ(g->GetCellEx(c.col, 1).toStdString(), typed.left(15).toStdString())
            << c.table << " " << c.col;
    }
}

// Opening the golden file and pressing OK must write it back byte for byte, with no message on the
// way.
TEST_F(SnmpTrapWindow, OpenThenOkWritesTheSameBytes)
{
    openGolden();
    auto f = open<TFSNMP_Trap_Access>();
    EXPECT_EQ(messageTexts(), QStringList());
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(file().toStdString(), golden().toStdString());
}

// Column "N" counts the enabled rows at opening, when an Enable box is clicked and after a
// row tool; the other boxes change nothing.
TEST_F(SnmpTrapWindow, EnabledRowsAreNumbered)
{
    openGolden();
    auto f = open<TFSNMP_Trap_Access>();
    TRuleGrid* read = f->ACG_SNMP_Read;
    // In the golden file, Read row 2 and Write row 2 are disabled, so they are skipped and the
    // next enabled rows continue the count.
    EXPECT_EQ(numbers(read, 5), (QStringList{"1", "", "2", "3", "4"}));
    EXPECT_EQ(numbers(f->ACG_SNMP_Write, 3), (QStringList{"1", "", "2"}));
    // Clicking row 1's Enable box turns Y into N, and the numbering then starts at row 3.
    toggle(*f, read, 1, 1);
    EXPECT_EQ(read->GetCellEx(1, 1), QStringLiteral("N"));
    EXPECT_EQ(numbers(read, 5), (QStringList{"", "", "1", "2", "3"}));
    EXPECT_EQ(numbers(f->ACG_SNMP_Write, 3), (QStringList{"1", "", "2"}));
    // Insert puts a new enabled row at row 2, where it takes number 1. The old rows 2 to 4 shift
    // down, giving "", "1", "", "2", "3".
    read->MoveCurrentCell(2, 2, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_EQ(read->GetCellEx(1, 2), QStringLiteral("Y"));
    EXPECT_EQ(read->GetCellEx(11, 4), QString());  // the unnamed row moved down
    EXPECT_EQ(numbers(read, 5), (QStringList{"", "1", "", "2", "3"}));
    // Column 4 is not the Enable column, so the numbers stay as they were.
    toggle(*f, read, 4, 3);
    EXPECT_EQ(numbers(read, 5), (QStringList{"", "1", "", "2", "3"}));
}

TEST_F(SnmpTrapWindow, TheLastPageShownIsShownAgain)
{
    auto f = open<TFSNMP_Trap_Access>();
    EXPECT_EQ(f->activeTable(), 0);
    f->setActiveTable(1);
    // reopen must keep page 1, the Write table, which was set before it.
    reopen(*f);
    EXPECT_EQ(f->activeTable(), 1);
}

TEST_F(SnmpTrapWindow, SameDescriptionInBothTablesIsRefused)
{
    auto f = open<TFSNMP_Trap_Access>();
    // Every needed column holds a valid value in both grids, so only the shared Description
    // "level" can trip the check.
    setCells(f->ACG_SNMP_Read, 1,
             {{2, "public"},
              {3, "Int"},
              {8, "0"},
              {9, "0"},
              {10, "8"},
              {11, "level"},
              {12, "127.0.0.1"},
              {13, "None"}});
    setCells(
        f->ACG_SNMP_Write, 1,
        {{2, "private"}, {3, "String"}, {4, "0"}, {5, "0"}, {6, "4"}, {7, "level"}, {8, "None"}});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error!! The Descriptions must be all differents"});
    // The file was never created and the check fault stops the write, so it still does not exist.
    EXPECT_FALSE(QFile::exists(programState().File_SNMP_Trap));
    // What the check gathered stays readable after it, as typed in both grids.
    EXPECT_EQ(f->SL_Check_Desc(), (QStringList{"level", "level"}));
    // Renaming the Write Description removes the clash. The messages are cleared so the second OK
    // is judged on its own.
    f->ACG_SNMP_Write->SetCellEx(7, 1, QStringLiteral("levelSet"));
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_TRUE(file().contains("Description=\"levelSet\""));
}

// Builds a Read table of n rows with descriptions d0, d1, and so on, plus an empty Write table.
QByteArray manyRows(int n)
{
    QByteArray out = "<SNMP_Trap><SNMP_Trap_Read>";
    for (int i = 0; i < n; ++i)
        out += "<row Community_Name=\"c\" Description=\"d" + QByteArray::number(i) + "\"/>";
    return out + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
}

// TenThousandRows expects 9744 in the warning, which is 10000 rows less the 256 the grid holds.
// MissingAttributesTakeDefaults uses an element named x rather than row, yet opens silently with
// Enable Y and column 13 None. OtherScripts, a non-ASCII UTF-8 description, also opens without a
// warning.
const test::BadFileCase kBadFiles[] = {
    {"NotWellFormed", "<SNMP_Trap><SNMP_Trap_Read><row", true, "SNMP_Trap.xml"},
    {"NoWriteTable",
     "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"c\"/></SNMP_Trap_Read>"
     "</SNMP_Trap>",
     true, "SNMP_Trap_Write"},
    {"ControlCharacter",
     "<SNMP_Trap><SNMP_Trap_Read><row Description=\"&#2;\"/></SNMP_Trap_Read>"
     "<SNMP_Trap_Write/></SNMP_Trap>",
     true, "SNMP_Trap.xml"},
    {"TenThousandRows", manyRows(10000), true, "9744"},
    {"MissingAttributesTakeDefaults",
     "<SNMP_Trap><SNMP_Trap_Read><x Community_Name=\"c\"/></SNMP_Trap_Read><SNMP_Trap_Write/>"
     "</SNMP_Trap>",
     false},
    {"OtherScripts",
     "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"c\" Description=\"\xce\xb8\xce\xb5\"/>"
     "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
     false},
};

class SnmpTrapBadFile : public SnmpTrapWindow,
                        public ::testing::WithParamInterface<test::BadFileCase> {};

TEST_P(SnmpTrapBadFile, NamedAndNotOverwrittenWithoutYes)
{
    const test::BadFileCase& c = GetParam();
    ASSERT_TRUE(test::writeFile(programState().File_SNMP_Trap, c.bytes));
    auto f = open<TFSNMP_Trap_Access>();
    // Files that are not warned about open silently, and row 1 shows the defaults.
    if (!c.warned) {
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(f->ACG_SNMP_Read->GetCellEx(1, 1), QStringLiteral("Y"));
        EXPECT_EQ(f->ACG_SNMP_Read->GetCellEx(13, 1), QStringLiteral("None"));
        return;
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QString::fromUtf8(c.names)))
        << messageTexts()[0].left(300).toStdString();
    // Every row is disabled before OK, so the only message expected is the question before writing
    // over the file.
    for (TRuleGrid* g : {f->ACG_SNMP_Read, f->ACG_SNMP_Write})
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetCellEx(1, r, QStringLiteral("N"));
    m_fakes.dialogs.messages.clear();
    // On No, the file keeps the exact bytes the case wrote.
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    EXPECT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(file(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, SnmpTrapBadFile, ::testing::ValuesIn(kBadFiles), test::CaseName());

}  // namespace
}  // namespace zfw
