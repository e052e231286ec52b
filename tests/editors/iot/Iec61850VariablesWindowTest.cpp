// The IEC 61850 server variables window: the file through open and OK, the inserted row that
// would cut the list, the row-number click, a check fault with nothing written, and broken
// files.

#include "editors/iot/UIEC61850_Variables.h"

#include "ServerWindowFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Fixture for the server variables window: file() and openGolden() read and write the one path the
// program state names for this window, and golden() loads the reference file that a round trip
// must reproduce byte for byte.
class Iec61850VariablesWindow : public test::ServerWindowTest {
protected:
    QByteArray file() const { return test::readFile(programState().File_IEC61850_Variables); }
    static QByteArray golden()
    {
        return ServerWindowTest::golden("iec61850/IEC61850_Variables.xml");
    }
    // ASSERT_TRUE in a void helper returns only from the helper on failure, so the calling test
    // goes on. The tests that call it then fail on the file comparisons that follow.
    void openGolden()
    {
        ASSERT_TRUE(test::writeFile(programState().File_IEC61850_Variables, golden()));
    }
};

// No file exists here, so the window opens with its defaults: 51 rows, which are the header row 0
// and data rows 1 to 50. Row 50 is enabled ("Y") and its column 5 is empty.
TEST_F(Iec61850VariablesWindow, OpensWithFiftyEnabledRows)
{
    auto f = open<TFIEC61850_Variables>();
    ASSERT_NE(f->ACG, nullptr);
    render(*f, "TFIEC61850_Variables");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Set Variables Access for IEC61850"));
    EXPECT_EQ(f->ACG->RowCount(), 51);
    EXPECT_EQ(f->ACG->ColCount(), 13);
    // The position limit at OK is NByte_IN − 1, so 1438 gives the range 0 to 1437 seen in the
    // fault test below.
    EXPECT_EQ(f->NByte_IN, 1438);
    EXPECT_EQ(f->ACG->GetCellEx(1, 50), QStringLiteral("Y"));
    EXPECT_EQ(f->ACG->GetCellEx(5, 50), QString());
    EXPECT_EQ(f->ACG->Columns().GetItem(9)->Editor(), TEditorType::edComboEdit);
    EXPECT_EQ(f->ACG->Columns().GetItem(7)->ComboItems().size(), 8);
    EXPECT_EQ(f->ACG->Columns().GetItem(2)->Width(), 250);
    EXPECT_EQ(f->Hint_List().size(), 12);
    EXPECT_EQ(f->Hint_List().value(6),
              QStringLiteral("Select the bit to set in the Internal Data Array (Valid only for "
                             "Digital (Bit))"));
}

TEST_F(Iec61850VariablesWindow, OpenThenOkWritesTheSameBytes)
{
    openGolden();
    auto f = open<TFIEC61850_Variables>();
    // An empty message list here shows that the golden file loaded without any warning.
    EXPECT_EQ(messageTexts(), QStringList());
    // The golden file stores column 9 of row 1 as "0,1", with its comma. The same bytes must come
    // back out at OK.
    EXPECT_EQ(f->ACG->GetCellEx(9, 1), QStringLiteral("0,1"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    // The comparison is done as std::string so that gtest prints the text of both files if they
    // differ.
    EXPECT_EQ(file().toStdString(), golden().toStdString());
}

TEST_F(Iec61850VariablesWindow, FaultIsShownAndNothingWritten)
{
    auto f = open<TFIEC61850_Variables>();
    // Position 1438 equals NByte_IN, which is one past the highest allowed value of 1437. This one
    // cell is the fault that OK must report.
    setCells(f->ACG, 1, {{2, "v"}, {3, "Int"}, {4, "4"}, {6, "1438"}, {8, "None"}, {9, "None"}});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error row 1!! Position must be between 0 and 1437"});
    EXPECT_NE(f->result(), mrOk);
    // No file existed before the window opened, so its absence after OK proves that nothing was
    // written.
    EXPECT_FALSE(QFile::exists(programState().File_IEC61850_Variables));
}

// An inserted row is enabled and has no Name: until one is typed, the list ends above it and
// OK would drop the rows below. The user is asked first; No keeps the file as it was.
TEST_F(Iec61850VariablesWindow, InsertedRowLeftEmptyIsToldBeforeSaving)
{
    openGolden();
    auto f = open<TFIEC61850_Variables>();
    // The current cell is put on row 2 so that the insertion lands there. The golden file's second
    // row is pushed down to row 3, where "half typed" is then found.
    f->ACG->MoveCurrentCell(2, 2, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_EQ(f->ACG->GetCellEx(1, 2), QStringLiteral("Y"));
    EXPECT_EQ(f->ACG->GetCellEx(2, 2), QString());
    EXPECT_EQ(f->ACG->GetCellEx(2, 3), QStringLiteral("half typed"));
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    ASSERT_EQ(messageTexts().size(), 1);
    // The one question must mention 3, the row just below the empty Name, where the list would
    // end.
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("3"))) << messageTexts()[0].toStdString();
    EXPECT_EQ(file(), golden());
    // Filling Name, columns 4 and 6, and None in columns 8 and 9 lets the inserted row pass the
    // checks. The list no longer ends above it.
    f->ACG->SetCellEx(2, 2, QStringLiteral("Inserted"));
    f->ACG->SetCellEx(4, 2, QStringLiteral("1"));
    f->ACG->SetCellEx(6, 2, QStringLiteral("10"));
    f->ACG->SetCellEx(8, 2, QStringLiteral("None"));
    f->ACG->SetCellEx(9, 2, QStringLiteral("None"));
    // The first question is cleared so that the next check sees only what the second OK shows.
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(file().count("<row "), 5);
}

// NByte_IN is a public field set at each opening: a caller may narrow it afterwards, and OK
// checks the positions against the value it holds then.
TEST_F(Iec61850VariablesWindow, PositionsCheckedAgainstTheBoundAsItStandsAtOk)
{
    auto f = open<TFIEC61850_Variables>();
    f->NByte_IN = 10;
    setCells(f->ACG, 1, {{2, "v"}, {3, "Int"}, {4, "4"}, {6, "10"}, {8, "None"}, {9, "None"}});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error row 1!! Position must be between 0 and 9"});
    // Position 9 is the top of the narrowed range 0 to 9, so this OK goes through.
    f->ACG->SetCellEx(6, 1, QStringLiteral("9"));
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    // A new opening sets NByte_IN again, which undoes the narrowing to 10.
    reopen(*f);
    EXPECT_EQ(f->NByte_IN, 1438);
}

TEST_F(Iec61850VariablesWindow, ClickOnRowNumberSelectsTheRow)
{
    auto f = open<TFIEC61850_Variables>();
    // ClickCell takes the row before the column: this is row 4, column 0, the row-number column.
    f->ClickCell(f->ACG, 4, 0);
    EXPECT_TRUE(f->ACG->IsSelected(2, 4));
    EXPECT_FALSE(f->ACG->IsSelected(2, 3));
}

// manyRows builds a root holding n rows with only a Name attribute, from v0 to v(n−1). For
// example, n = 2 gives <IEC61850_Variables><row Name="v0"/><row Name="v1"/></IEC61850_Variables>.
QByteArray manyRows(int n)
{
    QByteArray out = "<IEC61850_Variables>";
    for (int i = 0; i < n; ++i)
        out += "<row Name=\"v" + QByteArray::number(i) + "\"/>";
    return out + "</IEC61850_Variables>";
}

// Each case gives a name, the file's bytes, whether a warning is expected, and a text that the
// warning must contain. The overflow cases name the count beyond the 50 rows that fit: 51 − 50 = 1
// and 10000 − 50 = 9950. A file under another root loads without a word and takes the defaults.
const test::BadFileCase kBadFiles[] = {
    {"NotWellFormed", "<IEC61850_Variables><row", true, "IEC61850_Variables.xml"},
    {"FiftyOneRows", manyRows(51), true, "1 (Set Variables Access for IEC61850)"},
    {"TenThousandRows", manyRows(10000), true, "9950"},
    {"MissingAttributesTakeDefaults", "<Other><x Name=\"v\"/></Other>", false},
    {"OtherScripts",
     "<IEC61850_Variables><row Name=\"\xce\xb8\xce\xb5\" Mnemonic=\"\xe6\xb8\xa9\"/>"
     "</IEC61850_Variables>",
     false},
};

class Iec61850VariablesBadFile : public Iec61850VariablesWindow,
                                 public ::testing::WithParamInterface<test::BadFileCase> {};

TEST_P(Iec61850VariablesBadFile, NamedAndNotOverwrittenWithoutYes)
{
    const test::BadFileCase& c = GetParam();
    ASSERT_TRUE(test::writeFile(programState().File_IEC61850_Variables, c.bytes));
    auto f = open<TFIEC61850_Variables>();
    // A file that is not warned about shows the default cells in row 1: enabled "Y", "N" in
    // columns 5 and 11, and an empty column 8.
    if (!c.warned) {
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(f->ACG->GetCellEx(1, 1), QStringLiteral("Y"));
        EXPECT_EQ(f->ACG->GetCellEx(5, 1), QStringLiteral("N"));
        EXPECT_EQ(f->ACG->GetCellEx(11, 1), QStringLiteral("N"));
        EXPECT_EQ(f->ACG->GetCellEx(8, 1), QString());
        return;
    }
    ASSERT_EQ(messageTexts().size(), 1);
    // The text is cut to 300 characters so that a long warning, such as the one for ten thousand
    // rows, is not printed whole.
    EXPECT_TRUE(messageTexts()[0].contains(QString::fromUtf8(c.names)))
        << messageTexts()[0].left(300).toStdString();
    // Every row is set to "N" before OK, so the single message expected after it is the question.
    // That question is answered No, and the file must stay exactly as it was written.
    for (int r = 1; r < f->ACG->RowCount(); ++r)
        f->ACG->SetCellEx(1, r, QStringLiteral("N"));
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    EXPECT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(file(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, Iec61850VariablesBadFile, ::testing::ValuesIn(kBadFiles),
                         test::CaseName());

}  // namespace
}  // namespace zfw
