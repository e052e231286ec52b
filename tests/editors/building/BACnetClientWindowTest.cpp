// The BACnet client rules editor and its EDE import, driven through their windows.

#include "editors/building/BACnetFixture.h"

#include "controls/LbButton.h"
#include "editors/building/UBACnetAccess.h"
#include "editors/building/UImportEDEFile.h"
#include "grid/edit/GridCombo.h"
#include "support/CaseName.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class ClientWindow : public test::BACnetWindowTest {
protected:
    static constexpr const char* kNoType =
        "Select the BACnet Type in the \"Set Communication\" section";
};

// Open, then OK without a change

struct GoldenCase {
    const char* name;
    const char* file;
    const char* parGen;  // null: no ParGen.xml
    bool deviceHidden;
};

const GoldenCase kGoldenCases[] = {
    {"IpWithoutParGen", "BACnet_Master_Access.xml", nullptr, false},
    {"HiddenDeviceColumn", "BACnet_Master_Access_hidden.xml",
     "<BACnet_Master_Type>2</BACnet_Master_Type>", true},
};

class ClientGolden : public ClientWindow, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ClientGolden, OpenThenOkWritesTheSameBytes)
{
    const GoldenCase& c = GetParam();
    const QByteArray original = test::readFile(test::bacnetData(c.file));
    ASSERT_FALSE(original.isEmpty());
    if (c.parGen)
        writeParGen(c.parGen);
    const QString path = programState().File_BACnet_Master_Access;
    ASSERT_TRUE(test::writeFile(path, original));
    auto f = open<TFBACnetAccess>();
    EXPECT_EQ(messageTexts(), c.parGen ? QStringList() : QStringList{kNoType});
    EXPECT_EQ(f->ACG1->IsHiddenColumn(2), c.deviceHidden);
    EXPECT_EQ(f->ACG2->IsHiddenColumn(2), c.deviceHidden);
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, ClientGolden, ::testing::ValuesIn(kGoldenCases), test::CaseName());

// The device column by BACnet type

struct TypeCase {
    const char* name;
    const char* parGen;  // null: no file
    int type;
    const char* header;  // null: hidden
    bool asked;          // text 1357 shown
};

const TypeCase kTypeCases[] = {
    {"NoParGen", nullptr, 0, "IP Address", true},
    {"ParGenWithoutType", "<BACnet_Type>1</BACnet_Type>", 0, "IP Address", true},
    {"Ip", "<BACnet_Master_Type>0</BACnet_Master_Type>", 0, "IP Address", false},
    {"Mstp", "<BACnet_Master_Type>1</BACnet_Master_Type>", 1, "Slave ID", false},
    {"Other", "<BACnet_Master_Type>2</BACnet_Master_Type>", 2, nullptr, false},
};

class ClientType : public ClientWindow, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ClientType, DeviceColumnAndKey)
{
    const TypeCase& c = GetParam();
    if (c.parGen)
        writeParGen(c.parGen);
    auto f = open<TFBACnetAccess>();
    EXPECT_EQ(messageTexts(), c.asked ? QStringList{kNoType} : QStringList());
    EXPECT_EQ(f->App_BACnet_Type, c.type);
    for (TRuleGrid* g : {f->ACG1, f->ACG2}) {
        EXPECT_EQ(g->IsHiddenColumn(2), c.header == nullptr);
        if (c.header) {
            EXPECT_EQ(g->Columns().GetItem(2)->Header(), QLatin1String(c.header));
        }
    }
    // The Convertion columns never show; Position offers "0" to "1439".
    EXPECT_TRUE(f->ACG1->IsHiddenColumn(16));
    EXPECT_TRUE(f->ACG2->IsHiddenColumn(20));
    const QStringList positions = f->ACG1->Columns().GetItem(13)->ComboItems();
    ASSERT_EQ(positions.size(), 1440);
    EXPECT_EQ(positions.back(), QStringLiteral("1439"));
    EXPECT_EQ(f->ACG2->Columns().GetItem(17)->ComboItems().size(), 1440);
}

INSTANTIATE_TEST_SUITE_P(Types, ClientType, ::testing::ValuesIn(kTypeCases), test::CaseName());

TEST_F(ClientWindow, WindowValues)
{
    auto f = open<TFBACnetAccess>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Set BACnet Access"));
    EXPECT_EQ(f->ACG1->RowCount(), 513);
    EXPECT_EQ(f->ACG2->RowCount(), 513);
    EXPECT_EQ(f->ACG1->GetCellEx(1, 512), QStringLiteral("Y"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("BACnet Write"));
    EXPECT_EQ(f->Btn_Import_CSV->text(), QStringLiteral("Import EDE"));
    EXPECT_FALSE(f->Btn_CopyRow->isVisible());
    EXPECT_FALSE(f->Btn_PasteRow->isVisible());
    EXPECT_EQ(f->Btn_OK->toolTip(), QString());
    EXPECT_EQ(f->Btn_Import_CSV->toolTip(), QString());
    EXPECT_EQ(TFBACnetAccess::clientWidthFor(1270), 1000);
    EXPECT_EQ(TFBACnetAccess::clientWidthFor(1271), 1305);
    // Insert gives the new row Enable "Y".
    f->ACG1->SetCellEx(2, 1, QStringLiteral("10.0.0.1"));
    f->ACG1->MoveCurrentCell(3, 1, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_EQ(f->ACG1->GetCellEx(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
    EXPECT_EQ(f->ACG1->GetCellEx(2, 2), QStringLiteral("10.0.0.1"));
}

// Delete works on the grid of the showing page, asks with the row number appended, and on the
// last row empties it: the table keeps its 512 rows.
TEST_F(ClientWindow, DeleteActsOnTheShowingPageAndKeepsTheRowCount)
{
    auto f = open<TFBACnetAccess>();
    for (int t : {0, 1})
        for (int r : {4, 5, 512})
            setCells(*f, t, r, {{"IP_Address_Slave_ID", qPrintable(QString::number(r))}});
    f->PageControl1->setCurrentIndex(1);
    f->ACG2->MoveCurrentCell(3, 4, true, true);
    m_fakes.dialogs.messages.clear();  // the missing BACnet type of the opening
    m_fakes.dialogs.messageAnswers = {mrYes, mrYes};
    click(*f, "Btn_DelRow");
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Are you sure to delete the Row number 4")});
    EXPECT_EQ(cellOf(*f, 1, "IP_Address_Slave_ID", 4), QStringLiteral("5"));
    EXPECT_EQ(cellOf(*f, 1, "IP_Address_Slave_ID", 511), QStringLiteral("512"));
    EXPECT_EQ(cellOf(*f, 0, "IP_Address_Slave_ID", 4), QStringLiteral("4"));
    f->ACG2->MoveCurrentCell(3, 512, true, true);
    f->ACG2->SetCellEx(2, 512, QStringLiteral("last"));
    click(*f, "Btn_DelRow");
    EXPECT_EQ(cellOf(*f, 1, "IP_Address_Slave_ID", 512), QString());
    EXPECT_EQ(cellOf(*f, 1, "IP_Address_Slave_ID", 511), QStringLiteral("512"));
    EXPECT_EQ(f->ACG2->RowCount(), 513);
    EXPECT_EQ(f->ACG2->GetCellEx(0, 512), QStringLiteral("512"));
}

// The frame's look and its Cancel: Verdana 8, a header row of 22 pixels, OK and Cancel first
// in the button band, and Cancel closing with its own modal result, nothing saved.
TEST_F(ClientWindow, FrameLookButtonOrderAndCancel)
{
    auto f = open<TFBACnetAccess>();
    EXPECT_EQ(f->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(f->font().pointSize(), 8);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(248, 247, 237));
    for (TRuleGrid* g : {f->ACG1, f->ACG2}) {
        EXPECT_EQ(g->RowHeights(0), 22);
        EXPECT_EQ(g->RowHeights(1), 20);
    }
    const TLbButton* order[] = {f->Btn_OK, f->Btn_Cancel, f->Btn_DelRow, f->Btn_InsRow,
                                f->Btn_Import_CSV};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1]->x(), order[i]->x()) << order[i]->objectName().toStdString();
    EXPECT_EQ(f->Btn_Cancel->modalResult(), mrCancel);
    EXPECT_EQ(f->Btn_OK->modalResult(), mrNone);
    f->ACG1->SetCellEx(2, 1, QStringLiteral("10.0.0.1"));
    click(*f, "Btn_Cancel");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), mrCancel);
    EXPECT_FALSE(QFile::exists(programState().File_BACnet_Master_Access));
    reopen(*f);
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
}

// The editable Object Type box draws its text and its list in the window text colour, as an
// enabled box does (both used to come out pale grey, like disabled items).
TEST_F(ClientWindow, ObjectTypeBoxShowsItsTextAndListInTheWindowTextColour)
{
    auto f = open<TFBACnetAccess>();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    TRuleGrid* g = f->ACG1;
    const int DCol = g->DisplColIndex(f->layout().tables[0].col(QStringLiteral("Object_Type")));
    g->SetCellEx(g->RealColIndex(DCol), 1, QStringLiteral("Binary Value"));
    g->setFocus(Qt::OtherFocusReason);
    g->MoveCurrentCell(DCol, 1, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    TGridCombo* combo = g->EditCombo();
    ASSERT_TRUE(g->comboEditing());
    ASSERT_EQ(combo->comboStyle(), csDropDown);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());

    // The darkest pixel of a rectangle: text in the window text colour has pixels as dark as
    // that colour; pale grey text has none darker than the grey. The list has the focus, so
    // the box shows its text without caret or selection.
    const int textLightness = g->palette().color(QPalette::Active, QPalette::Text).lightness();
    auto darkest = [](const QImage& image, const QRect& r) {
        int dark = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark = qMin(dark, QColor(image.pixel(x, y)).lightness());
        return dark;
    };
    const QImage box = combo->grab().toImage();
    const QRect field = combo->lineEdit()->geometry().intersected(box.rect());
    EXPECT_LE(darkest(box, field), textLightness + 60);
    // An item other than the current one, which the highlight paints in its own colours.
    QAbstractItemView* list = combo->view();
    const int other = list->currentIndex().row() == 1 ? 2 : 1;
    const QImage items = list->viewport()->grab().toImage();
    const QRect item = list->visualRect(combo->model()->index(other, 0)).intersected(items.rect());
    ASSERT_FALSE(item.isEmpty());
    EXPECT_LE(darkest(items, item), textLightness + 60);
    combo->hidePopup();
    QTest::keyClick(combo, Qt::Key_Escape);
}

// The import dialog the window owns follows the window's language change.
TEST_F(ClientWindow, LanguageChangeReachesTheImportDialog)
{
    TFBACnetAccess f(context());
    programState().Language_Table[1300] = QStringLiteral("Accesso BACnet");
    programState().Language_Table[1400] = QStringLiteral("Importa EDE");
    f.Set_Lang();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Accesso BACnet"));
    EXPECT_EQ(f.importDialog()->windowTitle(), QStringLiteral("Importa EDE"));
}

TEST_F(ClientWindow, FaultKeepsTheWindowOpenWithItsMessage)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.messages.clear();
    setCells(*f, 1, 1,
             {{"IP_Address_Slave_ID", "10.0.0.1"},
              {"Object_Type", "Analog Value"},
              {"Data_Type", "Unsigned Int"},
              {"Instance", "1"},
              {"Property", "Present Value (85)"}});
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error in Write, row 1!! Data Type is not correct. Aspected Data Type is "
                          "Real"});
    EXPECT_NE(f->result(), mrOk);
    EXPECT_FALSE(QFile::exists(programState().File_BACnet_Master_Access));
}

// The read grid's NByte cells propose the byte count; the write grid shows no hints.
TEST_F(ClientWindow, NByteHintOfTheReadGrid)
{
    auto f = open<TFBACnetAccess>();
    setCells(*f, 0, 2, {{"Object_Type", "Large Analog Value"}, {"Property", "Present Value (85)"}});
    setCells(*f, 1, 2, {{"Object_Type", "Large Analog Value"}, {"Property", "Present Value (85)"}});
    QString hint;
    f->GridHint(f->ACG1, 2, f->ACG1->DisplColIndex(6), hint);
    EXPECT_EQ(hint, QStringLiteral("8"));
    f->GridHint(f->ACG1, 2, f->ACG1->DisplColIndex(5), hint);
    EXPECT_EQ(hint, QString());
    f->GridHint(f->ACG2, 2, f->ACG2->DisplColIndex(8), hint);
    EXPECT_EQ(hint, QString());
    // The same answers through the window's own hint calls, by real column.
    EXPECT_EQ(f->Str_Hint_Read(2, 6), QStringLiteral("8"));
    EXPECT_EQ(f->Str_Hint_Read(2, 5), QString());
    EXPECT_EQ(f->Str_Hint_Read(0, 6), QString());
    EXPECT_EQ(f->Str_Hint_Write(2, 8), QString());
    // Grids set to show their cells' texts still show only these hints.
    f->ACG1->HintShowCells = true;
    f->ACG2->HintShowCells = true;
    const std::pair<TRuleGrid*, int> cells[] = {{f->ACG1, 6}, {f->ACG1, 3}, {f->ACG2, 3}};
    for (const auto& [g, col] : cells) {
        hint = g->GetCellEx(col, 2);
        f->GridHint(g, 2, g->DisplColIndex(col), hint);
        EXPECT_EQ(hint, g == f->ACG1 && col == 6 ? QStringLiteral("8") : QString()) << col;
    }
}

// The hint event both grids share, by its own name: with the device column hidden the NByte
// cell stands one place further left, and any other sender has no hint.
TEST_F(ClientWindow, HintEventAnswersToItsNameForEitherGrid)
{
    writeParGen("<BACnet_Master_Type>2</BACnet_Master_Type>");
    auto f = open<TFBACnetAccess>();
    for (int t : {0, 1})
        setCells(*f, t, 2,
                 {{"Object_Type", "Large Analog Value"}, {"Property", "Present Value (85)"}});
    const std::tuple<QObject*, int, const char*> cases[] = {
        {f->ACG1, f->ACG1->DisplColIndex(6), "8"},
        {f->ACG2, f->ACG2->DisplColIndex(8), ""},
        {nullptr, 5, ""},
    };
    for (const auto& [sender, DCol, expected] : cases) {
        QString hint = QStringLiteral("x");
        f->ACG1GridHint(sender, 2, DCol, hint);
        EXPECT_EQ(hint, QLatin1String(expected)) << DCol;
    }
}

// The window's own check of a destination byte list: the message names the rule kind and row
// given, and only a fault is said.
TEST_F(ClientWindow, DestinationByteListCheckSaysItsFault)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.messages.clear();
    EXPECT_FALSE(f->Check_Dest_Add(QStringLiteral(" 10, 20,30, "), 3, 7, true));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_TRUE(f->Check_Dest_Add(QStringLiteral("1,2,3,4"), 3, 7, true));
    EXPECT_TRUE(f->Check_Dest_Add(QStringLiteral("1,256"), 2, 12, false));
    EXPECT_TRUE(f->Check_Dest_Add(QString(), 1, 3, false));
    EXPECT_EQ(messageTexts(),
              (QStringList{"Error in Read, row 7!! Destination Address has too many bytes",
                           "Error in Write, row 12!! Bytes of Destination Address must be "
                           "between 0 and 255",
                           "Error in Write, row 3!! Destination Address has too few bytes"}));
    EXPECT_EQ(m_fakes.dialogs.messages.front().type, TMsgDlgType::mtError);
}

// The EDE import

const char kEde[] =
    "PROJECT_NAME;Boiler room\r\n"
    "VERSION_OF_REFERENCEFILE;1\r\n"
    "TIMESTAMP_OF_LAST_CHANGE;x\r\n"
    "AUTHOR_OF_LAST_CHANGE;x\r\n"
    "VERSION_OF_LAYOUT;2\r\n"
    "# mandatory;mandatory;mandatory;mandatory;mandatory\r\n"
    "# keyname;device obj.-instance;object-name;object-type;object-instance\r\n"
    "D;100;Boiler;8;100;Device;\r\n"
    "T;100;Flow;0;1;Flow temperature;;;;N;\r\n"
    "P;100;Pump;4;2;Pump command;;;;Y;\r\n";

class EdeImportWindow : public ClientWindow {
protected:
    QString edeFile(const QByteArray& bytes = kEde)
    {
        QDir().mkpath(path(QStringLiteral("device")));
        const QString p = path(QStringLiteral("device/boiler.csv"));
        EXPECT_TRUE(test::writeFile(p, bytes));
        return p;
    }
    // Answers the import dialog: shows it (its opening reads the file), lets the test act on
    // it, then returns its result.
    void onImport(std::function<void(TFImportEDEFile&)> act)
    {
        m_fakes.dialogs.onShowModal = [act](QDialog& d) {
            auto& dialog = dynamic_cast<TFImportEDEFile&>(d);
            dialog.setResult(mrNone);
            dialog.show();
            act(dialog);
            dialog.hide();
            return TModalResult(dialog.result());
        };
    }
};

TEST_F(EdeImportWindow, ChosenObjectsBecomeRulesAtRunningPositions)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    onImport([](TFImportEDEFile& d) {
        EXPECT_EQ(d.ACG->RowCount(), 3);
        EXPECT_EQ(d.ACG->GetCellEx(4, 1), QStringLiteral("Flow"));
        EXPECT_EQ(d.ACG->GetCellEx(8, 2), QStringLiteral("Y"));
        EXPECT_EQ(d.ACG->GetCellEx(3, 1), QStringLiteral("N"));
        d.E_ID_IP->setText(QStringLiteral("192.168.1.50"));
        d.Btn_OKClick();
    });
    click(*f, "Btn_Import_CSV");
    ASSERT_EQ(m_fakes.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.fileDialogs[0].request.filter,
              QStringLiteral("BACnet EDE File (*.csv)|*.csv"));
    EXPECT_EQ(cellOf(*f, 0, "Position", 1), QStringLiteral("0"));
    EXPECT_EQ(cellOf(*f, 0, "Position", 2), QStringLiteral("4"));
    EXPECT_EQ(cellOf(*f, 0, "Mnemonic", 2), QStringLiteral("Pump - Pump command"));
    EXPECT_EQ(cellOf(*f, 0, "IP_Address_Slave_ID", 2), QStringLiteral("192.168.1.50"));
    EXPECT_EQ(cellOf(*f, 1, "Position", 1), QStringLiteral("0"));
    EXPECT_EQ(cellOf(*f, 1, "Data_Type", 1), QStringLiteral("Enumerated"));
    EXPECT_EQ(cellOf(*f, 1, "NumByte", 1), QStringLiteral("1"));
    EXPECT_EQ(cellOf(*f, 1, "Object_Type", 2), QString());
    EXPECT_EQ(programState().Dir_Last_EDE_Import, path(QStringLiteral("device")));
    // The new rules pass the checks and are saved.
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
}

TEST_F(EdeImportWindow, WriteBoxOfAReadOnlyObjectRefusedAndSelectAll)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    onImport([this](TFImportEDEFile& d) {
        m_fakes.dialogs.messages.clear();
        d.ACG->SetCellEx(3, 1, QStringLiteral("Y"));
        d.ACGCheckBoxClick(d.ACG, 3, 1, true);
        EXPECT_EQ(messageTexts(), QStringList{"Error line 1!! The Variable is only in read"});
        EXPECT_EQ(d.ACG->GetCellEx(3, 1), QStringLiteral("N"));
        EXPECT_FALSE(d.List_EDE_Var[0].write);
        d.Btn_Unselect_AllClick();
        EXPECT_EQ(d.ACG->GetCellEx(1, 2), QStringLiteral("N"));
        d.Btn_Select_AllClick();
        d.ACGCheckBoxClick(d.ACG, 2, 2, false);  // the pump only as a write rule
        d.E_ID_IP->setText(QStringLiteral("10.0.0.7"));
        d.Btn_OKClick();
    });
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(cellOf(*f, 0, "Object_Type", 1), QStringLiteral("Analog Input"));
    EXPECT_EQ(cellOf(*f, 0, "Object_Type", 2), QString());
    EXPECT_EQ(cellOf(*f, 1, "Object_Type", 1), QStringLiteral("Binary Output"));
}

// The boxes as a user toggles them: Space on a Write box of a read-only object is refused,
// and the Commandable boxes cannot be changed.
TEST_F(EdeImportWindow, SpaceOnTheBoxes)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    onImport([this](TFImportEDEFile& d) {
        QApplication::setActiveWindow(&d);
        auto press = [&d](int ACol, int ARow) {
            d.ACG->setFocus();
            d.ACG->MoveCurrentCell(ACol, ARow, true, true);
            QTest::keyClick(d.ACG, Qt::Key_Space);
            QApplication::processEvents();
        };
        m_fakes.dialogs.messages.clear();
        press(3, 1);
        EXPECT_EQ(messageTexts(), QStringList{"Error line 1!! The Variable is only in read"});
        EXPECT_EQ(d.ACG->GetCellEx(3, 1), QStringLiteral("N"));
        EXPECT_FALSE(d.List_EDE_Var[0].write);
        press(3, 2);
        EXPECT_EQ(d.ACG->GetCellEx(3, 2), QStringLiteral("N"));
        EXPECT_FALSE(d.List_EDE_Var[1].write);
        press(8, 1);
        EXPECT_EQ(d.ACG->GetCellEx(8, 1), QStringLiteral("N"));
        EXPECT_EQ(messageTexts().size(), 1);
    });
    click(*f, "Btn_Import_CSV");
}

TEST_F(EdeImportWindow, UnselectAllImportsNothing)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    onImport([](TFImportEDEFile& d) {
        d.Btn_Unselect_AllClick();
        d.E_ID_IP->setText(QStringLiteral("10.0.0.7"));
        d.Btn_OKClick();
    });
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
    EXPECT_EQ(f->ACG2->GetCellEx(2, 1), QString());
}

struct DeviceCase {
    const char* name;
    const char* parGen;
    const char* typed;
    const char* message;  // empty: accepted
};

const DeviceCase kDeviceCases[] = {
    {"IpAccepted", "<BACnet_Master_Type>0</BACnet_Master_Type>", "10.1.2.3", ""},
    {"IpRefused", "<BACnet_Master_Type>0</BACnet_Master_Type>", "10.1.2",
     "Error!! IP Address is not correct"},
    {"SlaveId254", "<BACnet_Master_Type>1</BACnet_Master_Type>", "254", ""},
    {"SlaveId255", "<BACnet_Master_Type>1</BACnet_Master_Type>", "255",
     "Error!! Slave ID must be between 0 and 254"},
    {"OtherTypeUnchecked", "<BACnet_Master_Type>2</BACnet_Master_Type>", "anything", ""},
};

class EdeImportDevice : public EdeImportWindow, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(EdeImportDevice, DialogOkChecksTheDeviceByType)
{
    const DeviceCase& c = GetParam();
    writeParGen(c.parGen);
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    bool closed = false;
    onImport([&](TFImportEDEFile& d) {
        m_fakes.dialogs.messages.clear();
        d.E_ID_IP->setText(QString::fromLatin1(c.typed));
        d.Btn_OKClick();
        closed = d.result() == mrOk;
        EXPECT_EQ(messageTexts(), c.message[0] ? QStringList{c.message} : QStringList());
    });
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(closed, c.message[0] == 0);
}

INSTANTIATE_TEST_SUITE_P(Types, EdeImportDevice, ::testing::ValuesIn(kDeviceCases),
                         test::CaseName());

TEST_F(EdeImportWindow, RememberedFolderFollowsTheChosenFile)
{
    programState().Dir_Last_EDE_Import = QStringLiteral("/before");
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {std::nullopt};
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(programState().Dir_Last_EDE_Import, QStringLiteral("/before"));
    EXPECT_EQ(m_fakes.dialogs.fileDialogs.back().request.folder, QStringLiteral("/before"));
    EXPECT_TRUE(m_fakes.dialogs.shownForms.isEmpty());
    // Chosen, then the import dialog cancelled: the folder is remembered, nothing imported.
    m_fakes.dialogs.fileAnswers = {edeFile()};
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(programState().Dir_Last_EDE_Import, path(QStringLiteral("device")));
    EXPECT_EQ(m_fakes.dialogs.shownForms, QStringList{"TFImportEDEFile"});
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
    // A typed name of a file that does not exist: only the folder is remembered.
    m_fakes.dialogs.fileAnswers = {path(QStringLiteral("elsewhere.csv"))};
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(programState().Dir_Last_EDE_Import, root());
    EXPECT_EQ(m_fakes.dialogs.shownForms.size(), 1);
}

// Bad files: the dialog says what is wrong and lists what it could read.
TEST_F(EdeImportWindow, ShortOrUnreadableFileIsSaid)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile("# mandatory\r\nk;1;A;0;1;d;\r\n")};
    onImport([this](TFImportEDEFile& d) {
        EXPECT_EQ(messageTexts(),
                  QStringList{"Error!! The EDE file has fewer than 7 lines: no object can be "
                              "imported"});
        EXPECT_EQ(d.ACG->RowCount(), 2);
        EXPECT_TRUE(d.List_EDE_Var.isEmpty());
        d.E_ID_IP->setText(QStringLiteral("10.0.0.7"));
        d.Btn_OKClick();
    });
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
}

// The dialog is fitted to a screen narrower than it (the test screen is 800 pixels wide):
// the grid and the buttons follow its edges, so Cancel and OK stay where a click reaches them.
TEST_F(EdeImportWindow, FittedToANarrowScreenTheButtonsStayInside)
{
    auto f = open<TFBACnetAccess>();
    m_fakes.dialogs.fileAnswers = {edeFile()};
    bool cancelled = false;
    onImport([&](TFImportEDEFile& d) {
        const QRect inside = d.rect();
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.ACG, d.Btn_Select_All, d.Btn_Unselect_All, d.Btn_OK,
                                             d.Btn_Cancel})
            EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
        QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
        cancelled = !d.isVisible();
    });
    click(*f, "Btn_Import_CSV");
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(f->ACG1->GetCellEx(2, 1), QString());
}

// A grid without room for every chosen object is left as it was.
TEST_F(EdeImportWindow, FullGridRefusesTheImport)
{
    auto f = open<TFBACnetAccess>();
    for (int r = 1; r <= 512; ++r)
        f->ACG1->SetCellEx(2, r, QStringLiteral("10.0.0.1"));
    m_fakes.dialogs.fileAnswers = {edeFile()};
    onImport([](TFImportEDEFile& d) {
        d.E_ID_IP->setText(QStringLiteral("10.0.0.7"));
        d.Btn_OKClick();
    });
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_Import_CSV");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error!! The objects chosen for reading do not fit into the free rows of "
                          "the table BACnet Read: nothing was imported"});
    EXPECT_EQ(f->ACG2->GetCellEx(2, 1), QString());
}

// Attributes missing from a row take their column's default without a word.
TEST_F(ClientWindow, MissingAttributesTakeTheColumnDefaults)
{
    writeParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
    ASSERT_TRUE(test::writeFile(programState().File_BACnet_Master_Access,
                                "<BACnet_Master_Access><BACnet_Read><row "
                                "IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Input\"/>"
                                "</BACnet_Read><BACnet_Write><x Mnemonic=\"w\"/></BACnet_Write>"
                                "</BACnet_Master_Access>"));
    auto f = open<TFBACnetAccess>();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(cellOf(*f, 0, "Enable", 1), QStringLiteral("Y"));
    EXPECT_EQ(cellOf(*f, 0, "Swap", 1), QStringLiteral("N"));
    EXPECT_EQ(cellOf(*f, 0, "FloatToInt", 1), QStringLiteral("N"));
    EXPECT_EQ(cellOf(*f, 0, "Mnemonic", 1), QString());
    EXPECT_EQ(cellOf(*f, 0, "Instance", 1), QString());
    EXPECT_EQ(cellOf(*f, 1, "OnTimer", 1), QStringLiteral("N"));
    EXPECT_EQ(cellOf(*f, 1, "Mnemonic", 1), QStringLiteral("w"));
}

// Bad project files

TEST_F(ClientWindow, BadFileIsNamedAndOkAsksBeforeOverwriting)
{
    writeParGen("<BACnet_Master_Type>0</BACnet_Master_Type>");
    const QByteArray bad[] = {
        "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\"",
        "<BACnet_Master_Access><BACnet_Read/></BACnet_Master_Access>",
        "\xff\xfe<\x00x\x00",
    };
    for (const QByteArray& bytes : bad) {
        const QString path = programState().File_BACnet_Master_Access;
        ASSERT_TRUE(test::writeFile(path, bytes));
        auto f = open<TFBACnetAccess>();
        ASSERT_EQ(messageTexts().size(), 1) << bytes.toStdString();
        m_fakes.dialogs.messages.clear();
        m_fakes.dialogs.messageAnswers = {mrNo};
        click(*f, "Btn_OK");
        EXPECT_EQ(m_fakes.dialogs.messages.back().buttons, TMsgDlgButtons(mbYes | mbNo));
        EXPECT_EQ(test::readFile(path), bytes);
        EXPECT_NE(f->result(), mrOk);
    }
}

}  // namespace
}  // namespace zfw
