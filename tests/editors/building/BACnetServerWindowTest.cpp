// The BACnet server objects editor and its unit picker, driven through their windows.

#include "editors/building/BACnetFixture.h"

#include "editors/building/UBACnetSlaveSetAccess.h"
#include "editors/building/UBACnet_Eng_Unit.h"
#include "support/CaseName.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class ServerWindow : public test::BACnetWindowTest {};

TEST_F(ServerWindow, GoldenOpenThenOkWritesTheSameBytes)
{
    const QByteArray original = test::readFile(test::bacnetData("BACnet_Slave_SetAccess.xml"));
    ASSERT_FALSE(original.isEmpty());
    const QString path = programState().File_BACnet_Slave_SetAccess;
    ASSERT_TRUE(test::writeFile(path, original));
    auto f = open<TFBACnetSlaveSetAccess>();
    EXPECT_EQ(messageTexts(), QStringList());
    // Both BACnet files are set up by the fixture, but nothing is written to them, so the window
    // opens on the folder's state. The golden file is copied to that path first so that opening
    // and OK can be compared byte for byte.
    EXPECT_TRUE(f->ACG_BACnet_in_Read->IsHiddenColumn(6));
    // 2001 rows are index 0 plus 2000 numbered rows. This is the capacity when ParGen sets no
    // description limit, as the reopening test below also shows.
    EXPECT_EQ(f->ACG_BACnet_in_Read->RowCount(), 2001);
    // The fixture's click only takes the button whose window is this form, so a button of the same
    // name in the owned unit picker cannot be hit.
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
}

// Swap, which the window does not show, may be missing from a row: it reads as "N" and is
// written back so.
TEST_F(ServerWindow, RowWithoutSwapReadsAndWritesN)
{
    const QString path = programState().File_BACnet_Slave_SetAccess;
    // The single row has no Swap attribute at all. Everything else is a valid read row, so no
    // message is expected.
    ASSERT_TRUE(test::writeFile(path,
                                "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog "
                                "Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" "
                                "Length=\"4\" Mnemonic=\"A\"/></BACnet_in_Read>"
                                "<BACnet_in_Write/></BACnet_to_Modbus>"));
    auto f = open<TFBACnetSlaveSetAccess>();
    EXPECT_EQ(messageTexts(), QStringList());
    // Grid row 1 holds the file's first row, and table 0 is the read grid.
    EXPECT_EQ(cellOf(*f, 0, "Swap", 1), QStringLiteral("N"));
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    // Swap is written between Length and Mnemonic, in the same place as in the golden file's rows.
    EXPECT_TRUE(test::readFile(path).contains(
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" "
        "Length=\"4\" Swap=\"N\" Mnemonic=\"A\"/>"));
}

TEST_F(ServerWindow, WindowValues)
{
    auto f = open<TFBACnetSlaveSetAccess>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("BACnet Set Access"));
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("BACnet in Read"));
    TRuleGrid* g = f->ACG_BACnet_in_Write;
    // Column 1 is the type column. The write grid's list has 10 entries and the read grid's has
    // 13.
    EXPECT_EQ(g->Columns().GetItem(1)->ComboItems().size(), 10);
    EXPECT_EQ(f->ACG_BACnet_in_Read->Columns().GetItem(1)->ComboItems().size(), 13);
    EXPECT_EQ(g->Columns().GetItem(3)->ComboItems().size(), 1500);
    EXPECT_EQ(g->Columns().GetItem(0)->Width(), 40);
    EXPECT_EQ(g->Columns().GetItem(7)->Width(), 250);
    EXPECT_EQ(g->Columns().GetItem(2)->Color(), TColor(16710368));
    for (TRuleGrid* grid : {f->ACG_BACnet_in_Read, g}) {
        // Both grids share the same active-cell colour and bold font.
        EXPECT_EQ(grid->ActiveCellColor, TColor(15387318));
        EXPECT_TRUE(grid->ActiveCellFont.bold());
    }
    // Insert leaves the new row empty: there is no Enable column.
    g->SetCellEx(1, 1, QStringLiteral("Analog Out"));
    f->setActiveTable(1);
    g->MoveCurrentCell(2, 1, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_EQ(g->GetCellEx(1, 1), QString());
    EXPECT_EQ(g->GetCellEx(1, 2), QStringLiteral("Analog Out"));
    EXPECT_EQ(g->GetCellEx(0, 2), QStringLiteral("2"));
}

// A choice in the write grid's type list presets the Length; the read grid has no preset.
TEST_F(ServerWindow, TypeChoicePresetsTheWriteLength)
{
    auto f = open<TFBACnetSlaveSetAccess>();
    for (TRuleGrid* g : {f->ACG_BACnet_in_Read, f->ACG_BACnet_in_Write}) {
        // Length in column 5 is set to "2" first, so a preset is visible as a change. The combo
        // handler is then called directly with the new type, as a list choice would call it.
        g->SetCellEx(5, 3, QStringLiteral("2"));
        g->SetCellEx(1, 3, QStringLiteral("Large Analog Value"));
        ASSERT_TRUE(g->OnComboChange);
        g->OnComboChange(g, 1, 3, 5, QStringLiteral("Large Analog Value"));
    }
    // The write grid's preset for this type replaced "2" with "8". The read grid kept "2".
    EXPECT_EQ(f->ACG_BACnet_in_Write->GetCellEx(5, 3), QStringLiteral("8"));
    EXPECT_EQ(f->ACG_BACnet_in_Read->GetCellEx(5, 3), QStringLiteral("2"));
}

struct PickerCase {
    const char* name;
    const char* cell;
    // label is Label5 when the picker opens.
    const char* label;  // Label5 when the picker opens
    // typed is what gets typed into the picker's edit; null means nothing is typed.
    const char* typed;  // typed into the picker's edit; null: none
    TModalResult result;
    // after is the cell afterwards.
    const char* after;  // the cell afterwards
};

// A known number opens with its name, while an unknown or empty cell opens as "-> unknown". OK
// takes whatever is in the edit, and Cancel keeps the cell even after typing.
const PickerCase kPickerCases[] = {
    {"CelsiusThenOk", "62", "-> degrees-Celsius", nullptr, mrOk, "62"},
    {"UnknownNumberTypedOver", "300", "-> unknown", "95", mrOk, "95"},
    {"EmptyCellTyped300", "", "-> unknown", "300", mrOk, "300"},
    {"CancelKeepsTheCell", "62", "-> degrees-Celsius", "5", mrCancel, "62"},
};

class UnitPicker : public ServerWindow, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(UnitPicker, DoubleClickOnEngUnitExchangesTheUnit)
{
    const PickerCase& c = GetParam();
    auto f = open<TFBACnetSlaveSetAccess>();
    TRuleGrid* g = f->ACG_BACnet_in_Read;
    // Row 4's Eng_Unit cell in data column 2 gets the case's starting value.
    g->SetCellEx(2, 4, QString::fromLatin1(c.cell));
    QString seenEdit, seenLabel;
    // The fake modal stands in for showing the picker. It records the edit and label as they were
    // on opening, optionally types, and returns the case's result as if a button had closed the
    // picker.
    m_fakes.dialogs.onShowModal = [&](QDialog& d) {
        auto& picker = dynamic_cast<TFBACnet_Eng_Unit&>(d);
        seenEdit = picker.E_Selected_EU->text();
        seenLabel = picker.Label5->text();
        if (c.typed)
            picker.E_Selected_EU->setText(QString::fromLatin1(c.typed));
        return c.result;
    };
    // The double-click takes a displayed column, so data column 2 goes through DisplColIndex
    // first.
    f->DblClickCell(g, 4, g->DisplColIndex(2));
    EXPECT_EQ(m_fakes.dialogs.shownForms, QStringList{"TFBACnet_Eng_Unit"});
    EXPECT_EQ(seenEdit, QLatin1String(c.cell));
    EXPECT_EQ(seenLabel, QLatin1String(c.label));
    EXPECT_EQ(g->GetCellEx(2, 4), QLatin1String(c.after));
    // Other cells are not the picker's.
    f->DblClickCell(g, 4, g->DisplColIndex(5));
    EXPECT_EQ(m_fakes.dialogs.shownForms.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cells, UnitPicker, ::testing::ValuesIn(kPickerCases), test::CaseName());

struct SelectCase {
    const char* name;
    // category is the type list entry to choose.
    const char* category;
    // entry is the unit list entry to choose; null keeps the first entry after the category
    // change.
    const char* entry;
    const char* number;
    const char* label;
};

// Two cases expect a label spelled unlike the chosen entry, so the label does not simply echo the
// list text.
const SelectCase kSelectCases[] = {
    {"PerMille", "Other", "per-mille", "207", "-> per-mille"},
    {"OhmsMeters", "Electrical", "ohms-meters", "172", "-> ohm-meters"},
    {"MegajoulesPerSquareMeter", "Other", "megajoules-per-square-meter", "139",
     "-> megajoules-hours-per-square-meter"},
    {"AreaFirst", "Area", nullptr, "0", "-> square-meters"},
};

class UnitSelect : public ServerWindow, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(UnitSelect, SelectButtonTakesTheUnit)
{
    const SelectCase& c = GetParam();
    // The picker is built on its own, without a grid, to drive its controls directly.
    TFBACnet_Eng_Unit d(context());
    // Before the first show, the first category is current and nothing is selected yet.
    EXPECT_EQ(d.CB_Select_Type->currentText(), QStringLiteral("Acceleration"));
    EXPECT_EQ(d.Label5->text(), QStringLiteral("-> unknown"));
    d.show();
    // Showing fills the unit list for the current category.
    EXPECT_EQ(d.CB_Select_Unit->currentText(), QStringLiteral("meters-per-second-per-second"));
    d.CB_Select_Type->setCurrentText(QString::fromLatin1(c.category));
    // The category handler is called by hand after the change. It refills the unit list and resets
    // it to index 0.
    d.CB_Select_TypeSelect();
    EXPECT_EQ(d.CB_Select_Unit->currentIndex(), 0);
    if (c.entry)
        d.CB_Select_Unit->setCurrentText(QString::fromLatin1(c.entry));
    QTest::mouseClick(d.Btn_Select_Eng_Unit, Qt::LeftButton);
    EXPECT_EQ(d.E_Selected_EU->text(), QLatin1String(c.number));
    EXPECT_EQ(d.Label5->text(), QLatin1String(c.label));
    // Select does not close the picker; only the edit and label change.
    EXPECT_TRUE(d.isVisible());
    // Typing does not change the label; the category survives the next opening.
    d.E_Selected_EU->setText(QStringLiteral("300"));
    EXPECT_EQ(d.Label5->text(), QLatin1String(c.label));
    d.hide();
    d.show();
    // The category survives a hide and show, but the unit list returns to its first entry.
    EXPECT_EQ(d.CB_Select_Type->currentText(), QLatin1String(c.category));
    EXPECT_EQ(d.CB_Select_Unit->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitSelect, ::testing::ValuesIn(kSelectCases), test::CaseName());

// The picked unit's name is read beside the number: the longest names used to run past the
// window's right edge and lose their last letters.
TEST_F(ServerWindow, EveryPickedUnitNameShowsWhole)
{
    TFBACnet_Eng_Unit d(context());
    d.show();
    // Every category and every one of its entries is selected in turn, checking each label the
    // Select button produces.
    for (int type = 0; type < d.CB_Select_Type->count(); ++type) {
        d.CB_Select_Type->setCurrentIndex(type);
        d.CB_Select_TypeSelect();
        for (int entry = 0; entry < d.CB_Select_Unit->count(); ++entry) {
            d.CB_Select_Unit->setCurrentIndex(entry);
            QTest::mouseClick(d.Btn_Select_Eng_Unit, Qt::LeftButton);
            const QRect label = d.Label5->geometry();
            // The label must be at least as wide as its text needs, end at least 8 pixels inside
            // the picker's width, and start right of the number edit.
            EXPECT_GE(label.width(), d.Label5->sizeHint().width())
                << d.Label5->text().toStdString();
            EXPECT_LE(label.right(), d.width() - 8) << d.Label5->text().toStdString();
            EXPECT_GT(label.left(), d.E_Selected_EU->geometry().right());
        }
    }
}

// With long descriptions each grid holds 1000 rows: a file of 1500 read objects shows the
// first 1000, says so, and OK writes those 1000 after a Yes.
TEST_F(ServerWindow, RowsBeyondTheGridAreSaidAndDroppedOnlyAfterYes)
{
    // A description limit of 1 turns Desc_Lenght on, which halves each grid to 1000 rows.
    writeParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    QByteArray xml = "<BACnet_to_Modbus><BACnet_in_Read>";
    // The 1500 rows have mnemonics B0 to B1499.
    for (int i = 0; i < 1500; ++i)
        xml +=
            "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"0\" Bit=\"0\" Length=\"\" "
            "Swap=\"N\" Mnemonic=\"B"
            + QByteArray::number(i) + "\"/>";
    xml += "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
    const QString path = programState().File_BACnet_Slave_SetAccess;
    ASSERT_TRUE(test::writeFile(path, xml));
    auto f = open<TFBACnetSlaveSetAccess>();
    EXPECT_TRUE(f->Desc_Lenght);
    EXPECT_EQ(f->ACG_BACnet_in_Read->RowCount(), 1001);
    // Grid row r holds file row r-1, so the last kept row, grid row 1000, is B999.
    EXPECT_EQ(f->ACG_BACnet_in_Read->GetCellEx(7, 1000), QStringLiteral("B999"));
    ASSERT_EQ(messageTexts().size(), 1);
    // The message counts the 500 dropped rows: 1500 minus 1000.
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("500")))
        << messageTexts()[0].toStdString();
    m_fakes.dialogs.messages.clear();
    // The first OK is answered No and must leave the file byte-identical. The second is answered
    // Yes, and only then are the 1000 shown rows written.
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    EXPECT_EQ(test::readFile(path), xml);
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(path).count("<row "), 1000);
}

// The picker the window owns follows the window's language change.
TEST_F(ServerWindow, LanguageChangeReachesThePicker)
{
    // The window is constructed but never opened, because Set_Lang alone is under test.
    TFBACnetSlaveSetAccess f(context());
    // The window and its picker read their titles from these two Language_Table keys.
    programState().Language_Table[1500] = QStringLiteral("Oggetti BACnet");
    programState().Language_Table[1600] = QStringLiteral("Unita BACnet");
    f.Set_Lang();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Oggetti BACnet"));
    EXPECT_EQ(f.unitPicker()->windowTitle(), QStringLiteral("Unita BACnet"));
}

TEST_F(ServerWindow, ObjectLimitOverBothGrids)
{
    auto f = open<TFBACnetSlaveSetAccess>();
    // 1200 read rows plus 900 write rows make 2100 objects. Each grid is under its own capacity,
    // but the total is over the 2000 limit.
    for (int r = 1; r <= 1200; ++r)
        setCells(
            *f, 0, r,
            {{"Data_Type", "Binary Input"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", "0"}});
    for (int r = 1; r <= 900; ++r)
        setCells(
            *f, 1, r,
            {{"Data_Type", "Binary Out"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", "0"}});
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error!! Too many Requests. Max requests 2000"});
    // The fixture only sets the path, so a missing file shows that OK wrote nothing after the
    // error.
    EXPECT_FALSE(QFile::exists(programState().File_BACnet_Slave_SetAccess));
}

TEST_F(ServerWindow, BadFileIsNamedAndOkAsksBeforeOverwriting)
{
    // The three bad inputs are truncated XML, a missing write table, and a read row without
    // Position. The message for the last one names row 1 and the column.
    const std::pair<QByteArray, const char*> bad[] = {
        {"<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"",
         "BACnet_Slave_SetAccess.xml is not a valid XML file"},
        {"<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "has no table BACnet_in_Write"},
        {"<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\"/>"
         "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "First at row 1 (BACnet in Read, Position)"},
    };
    for (const auto& [bytes, said] : bad) {
        const QString path = programState().File_BACnet_Slave_SetAccess;
        ASSERT_TRUE(test::writeFile(path, bytes));
        auto f = open<TFBACnetSlaveSetAccess>();
        ASSERT_EQ(messageTexts().size(), 1) << bytes.toStdString();
        EXPECT_TRUE(messageTexts()[0].contains(QLatin1String(said)))
            << messageTexts()[0].toStdString();
        m_fakes.dialogs.messages.clear();
        // Answering No to the overwrite question leaves the bad file as it was and does not close
        // with OK.
        m_fakes.dialogs.messageAnswers = {mrNo};
        click(*f, "Btn_OK");
        EXPECT_EQ(test::readFile(path), bytes);
        EXPECT_NE(f->result(), mrOk);
    }
}

// Each opening decides the capacity anew and starts clean: both pages shown with the read page
// first, every row of the larger capacity numbered and empty, no row copied.
TEST_F(ServerWindow, ReopeningResetsPagesRowsAndCopyFlags)
{
    // With the limit, the first opening has 1000-row grids.
    writeParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    auto f = open<TFBACnetSlaveSetAccess>();
    EXPECT_EQ(f->ACG_BACnet_in_Write->RowCount(), 1001);
    // The first window is dirtied: a value in read column 6, a copied write row, and the read tab
    // hidden.
    f->ACG_BACnet_in_Read->SetCellEx(6, 3, QStringLiteral("Y"));
    f->setActiveTable(1);
    f->ACG_BACnet_in_Write->SetCellEx(1, 2, QStringLiteral("Analog Out"));
    f->ACG_BACnet_in_Write->MoveCurrentCell(2, 2, true, true);
    click(*f, "Btn_CopyRow");
    EXPECT_TRUE(f->Do_Copy_Write());
    f->PageControl1->setTabVisible(0, false);
    f->hide();
    // Removing ParGen drops the limit, so the reopened window must grow back to 2000 rows.
    ASSERT_TRUE(QFile::remove(programState().File_ParGen));
    reopen(*f);
    EXPECT_FALSE(f->Desc_Lenght);
    EXPECT_FALSE(f->Do_Copy_Write());
    EXPECT_TRUE(f->PageControl1->isTabVisible(0));
    EXPECT_TRUE(f->PageControl1->isTabVisible(1));
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    for (TRuleGrid* g : {f->ACG_BACnet_in_Read, f->ACG_BACnet_in_Write}) {
        EXPECT_EQ(g->RowCount(), 2001);
        // Rows 1001 and 2000 lie beyond the first opening's capacity, yet must still be numbered
        // and empty.
        for (int row : {2, 3, 1001, 2000}) {
            EXPECT_EQ(g->GetCellEx(0, row), QString::number(row));
            for (int c = 1; c < 8; ++c)
                EXPECT_EQ(g->GetCellEx(c, row), QString()) << row << " " << c;
        }
    }
}

}  // namespace
}  // namespace zfw
