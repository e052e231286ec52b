/*
 * Tests the options window reached through the main window's Btn_Opz: how it lists language files
 * six to a page, picks flag pictures, asks before changing language, links the update check boxes
 * to the internet option, and what OK and Cancel store. The Options fixture builds the
 * application, takes the options form from the registry, and opens it through openOptions. Its
 * callback plays the user while the window is modal, and the fake dialogs record every message
 * box. Language files and pictures are written into LANGUAGE before startApp() or before an
 * opening, because the list is read when the window opens.
 */
#include "shell/ShellTestFixture.h"
#include "shell/USoftOptions.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zfw {
namespace {

// Shared set-up for the options tests: helpers to add language files and pictures, open the window
// and read the shown slot names.
class Options : public test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // LANGUAGE must exist so tests can drop files into it before start-up.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("LANGUAGE"))));
    }
    void startApp()
    {
        w = start();
        // The options form is taken from the registry; a failed cast leaves opt null and stops the
        // test at the assertion.
        opt = dynamic_cast<TFSoftOptions*>(w->forms().form(FormId::TFSoftOptions));
        ASSERT_NE(opt, nullptr);
    }
    // The default text holds one valid line, so the file loads as a language.
    void addLanguage(const QString& name, const QByteArray& text = "STR0 =x\n")
    {
        writeFile(QStringLiteral("LANGUAGE/") + name, text);
    }
    void addPicture(const QString& name, int size)
    {
        // RGB32 has no alpha channel, so transparency can only come from the window treating one
        // colour as see-through.
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::red);
        // In a 10 × 10 picture this is pixel (0, 9), the one
        // FlagIsTheLanguagesPictureElseTheDefaultElseNone expects fully transparent.
        img.setPixelColor(0, size - 1, Qt::white);  // the transparent colour
        ASSERT_TRUE(img.save(path(QStringLiteral("LANGUAGE/") + name), "BMP"));
    }
    // Opens the options from the main window; act plays the user and the window's own
    // result is returned to the main window.
    void openOptions(const std::function<void()>& act)
    {
        // playModal runs act while the dialog is modal and returns the dialog's own result. act is
        // captured by reference, which is sound only while Btn_Click runs the modal within this
        // call.
        fakes.dialogs.onShowModal = [&](QDialog& d) { return playModal(d, act); };
        w->Btn_Click(w->Btn_Opz);
    }
    // QTest sends a left press and release at the widget's centre, as a real click would.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Collects the texts of the visible name slots in slot order.
    QStringList shownSlotNames() const
    {
        QStringList names;
        for (QLabel* l : opt->L_L)
            if (!l->isHidden())
                names << l->text();
        return names;
    }

    std::unique_ptr<TFZandovericoFirmWare> w;
    TFSoftOptions* opt = nullptr;
};

// One paging scenario: how many files exist, how many Next and Prev clicks are made, and the page
// state expected afterwards.
struct PageCase {
    const char* name;
    int files;
    int nextClicks;
    int prevClicks;
    int page;
    int shownSlots;
    const char* first;  // name in slot 1, or nullptr
    bool prevShown;
    bool nextShown;
    const char* label;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Six slots per page and max(1, ceil(files / 6)) pages: 13 files give 3 pages, and page 3 holds
// only Lang13. Next on the only page changes nothing, and each arrow shows only when a page exists
// in its direction.
const PageCase kPages[] = {
    // No file installed: no slot, one empty page (not "Page 1 / 0").
    {"noFiles", 0, 0, 0, 1, 0, nullptr, false, false, "Page 1 / 1"},
    {"noFilesNextPressed", 0, 1, 0, 1, 0, nullptr, false, false, "Page 1 / 1"},
    {"oneFile", 1, 0, 0, 1, 1, "Lang01", false, false, "Page 1 / 1"},
    {"sixFiles", 6, 0, 0, 1, 6, "Lang01", false, false, "Page 1 / 1"},
    {"sevenPage1", 7, 0, 0, 1, 6, "Lang01", false, true, "Page 1 / 2"},
    {"sevenPage2", 7, 1, 0, 2, 1, "Lang07", true, false, "Page 2 / 2"},
    {"sevenBackToPage1", 7, 1, 1, 1, 6, "Lang01", false, true, "Page 1 / 2"},
    {"twelvePage2", 12, 1, 0, 2, 6, "Lang07", true, false, "Page 2 / 2"},
    {"thirteenPage3", 13, 2, 0, 3, 1, "Lang13", true, false, "Page 3 / 3"},
};

class LanguagePages : public Options, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LanguagePages, ShowSixToAPage)
{
    const PageCase& c = GetParam();
    // Zero-padded names (Lang01 … Lang13) make the sorted order match the numbers.
    for (int i = 1; i <= c.files; ++i)
        addLanguage(QStringLiteral("Lang%1.lng").arg(i, 2, 10, QLatin1Char('0')));
    startApp();
    openOptions([&] {
        for (int i = 0; i < c.nextClicks; ++i)
            click(opt->Btn_Next);
        for (int i = 0; i < c.prevClicks; ++i)
            click(opt->Btn_Prev);
        EXPECT_EQ(opt->Show_Page, c.page);
        EXPECT_EQ(shownSlotNames().size(), c.shownSlots);
        if (c.first) {
            EXPECT_EQ(opt->L_L[0]->text(), QLatin1String(c.first));
        }
        EXPECT_EQ(!opt->Btn_Prev->isHidden(), c.prevShown);
        EXPECT_EQ(!opt->Btn_Next->isHidden(), c.nextShown);
        EXPECT_EQ(opt->L_Page_Lang->text(), QLatin1String(c.label));
        // Paging changes nothing about the selection, so English stays selected.
        EXPECT_EQ(opt->L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguagePages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller may ask for any page: one outside the list shows no slot instead of reading
// before or after the end of the list.
TEST_F(Options, APageOutsideTheListShowsNoSlot)
{
    for (int i = 1; i <= 3; ++i)
        addLanguage(QStringLiteral("Lang%1.lng").arg(i));
    startApp();
    // The list is built directly here; Update_Lang_Page is then called without opening the window.
    opt->Create_Lang_List();
    // Covers zero, negative numbers, a page just past the end, and values whose product with six
    // goes beyond the range of int: 400000000 × 6 = 2400000000.
    for (int page : {0, -1, -400000000, 2, 400000000}) {
        opt->Update_Lang_Page(page);
        EXPECT_TRUE(shownSlotNames().isEmpty()) << page;
        for (QLabel* image : opt->I_L)
            EXPECT_TRUE(image->isHidden()) << page;
    }
    // A valid page still shows all three files after the invalid calls.
    opt->Update_Lang_Page(1);
    EXPECT_EQ(shownSlotNames().size(), 3);
}

TEST_F(Options, OffersOnlyLoadableLanguageFilesSortedWithoutCase)
{
    addLanguage(QStringLiteral("german.lng"));
    addLanguage(QStringLiteral("English.lng"));
    addLanguage(QStringLiteral("Zulu.lng"));
    addLanguage(QStringLiteral("French.LNG"));  // the loader asks for ".lng" exactly
    addLanguage(QStringLiteral("notes.txt"));
    // A folder with a .lng name must not be offered.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("LANGUAGE/Folder.lng"))));
    addLanguage(QStringLiteral("Locked.lng"));
    // This file is made read-only; it is missing from the expected list.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("LANGUAGE/Locked.lng")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Reading a pipe waits for a writer that never comes: the window would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("LANGUAGE/Pipe.lng"))).constData(),
                     0644),
              0);
    startApp();
    openOptions([] {});
    // Only regular files ending exactly in ".lng" remain, sorted without regard to case: English,
    // german, Zulu.
    const QStringList expected = {QStringLiteral("English.lng"), QStringLiteral("german.lng"),
                                  QStringLiteral("Zulu.lng")};
    EXPECT_EQ(opt->SL_Languages, expected);
    // The slot names drop the ".lng" extension.
    EXPECT_EQ(shownSlotNames(), (QStringList{QStringLiteral("English"), QStringLiteral("german"),
                                             QStringLiteral("Zulu")}));
}

TEST_F(Options, FlagIsTheLanguagesPictureElseTheDefaultElseNone)
{
    addLanguage(QStringLiteral("German.lng"));
    addLanguage(QStringLiteral("French.lng"));
    addLanguage(QStringLiteral("Broken.lng"));
    addPicture(QStringLiteral("German.bmp"), 10);
    writeFile(QStringLiteral("LANGUAGE/Broken.bmp"), "not a picture");
    startApp();
    // Size of the picture shown in a slot's image label.
    auto flagSize = [&](int slot) { return opt->I_L[slot]->pixmap().size(); };

    openOptions([] {});
    // Broken, French, German: no default picture yet.
    EXPECT_TRUE(opt->I_L[0]->isHidden());
    EXPECT_TRUE(opt->I_L[1]->isHidden());
    EXPECT_FALSE(opt->L_L[1]->isHidden());
    ASSERT_FALSE(opt->I_L[2]->isHidden());
    EXPECT_EQ(flagSize(2), QSize(10, 10));
    // The lower-left colour is see-through; the picture is not scaled.
    EXPECT_EQ(opt->I_L[2]->pixmap().toImage().pixelColor(0, 9).alpha(), 0);
    EXPECT_EQ(opt->I_L[2]->pixmap().toImage().pixelColor(5, 5).alpha(), 255);
    // The slot stays 48 × 48 while the picture stays 10 × 10, so the picture is not scaled to fit.
    EXPECT_EQ(opt->I_L[2]->size(), QSize(48, 48));

    // The next opening rescans the folder: pictures that are missing or unreadable now take the 20
    // × 20 default, while German keeps its own.
    addPicture(QStringLiteral("DefaultFlag.bmp"), 20);
    openOptions([] {});
    EXPECT_EQ(flagSize(0), QSize(20, 20));
    EXPECT_EQ(flagSize(1), QSize(20, 20));
    EXPECT_EQ(flagSize(2), QSize(10, 10));
}

TEST_F(Options, ChoosingALanguageReloadsEveryWindowButRemembersItOnlyOnOk)
{
    // STR15 is Btn_New's caption and STR302 is the first tab of the options window.
    addLanguage(QStringLiteral("German.lng"), "STR15 =Neue Konfiguration\nSTR302 =Sprache\n");
    startApp();
    openOptions([&] {
        // German is the only listed file, so slot 0 holds it.
        click(opt->L_L[0]);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
        EXPECT_EQ(fakes.dialogs.messages[0].text,
                  QStringLiteral("Do you want to change the Language from English to German?"));
        EXPECT_EQ(fakes.dialogs.messages[0].type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(fakes.dialogs.messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
        // Both the main window and the options window are reloaded as soon as the user answers Yes
        // (the fakes' answer when no list is set), but Language_Name changes only on OK.
        EXPECT_EQ(w->Btn_New->text(), QStringLiteral("Neue Konfiguration"));
        EXPECT_EQ(opt->PC_Options->tabText(0), QStringLiteral("Sprache"));
        EXPECT_EQ(opt->L_Sel_Lang->text(), QStringLiteral("Selected Language : German"));
        EXPECT_EQ(programState().Language_Name, QStringLiteral("English"));
        click(opt->Btn_OK);
    });
    EXPECT_EQ(programState().Language_Name, QStringLiteral("German"));
    // OK writes the chosen language into the settings file.
    EXPECT_TRUE(readFile(QStringLiteral("Zandoveric.xml")).contains("<language>German</language>"));
}

TEST_F(Options, LanguageKeptForTheRunWhenCancelled)
{
    addLanguage(QStringLiteral("German.lng"), "STR15 =Neue Konfiguration\n");
    startApp();
    openOptions([&] {
        // Clicking the flag image works like clicking the name.
        click(opt->I_L[0]);
        click(opt->Btn_Cancel);
    });
    // After Cancel the texts stay for the current run, but the choice is neither stored nor saved;
    // no settings file exists.
    EXPECT_EQ(w->Btn_New->text(), QStringLiteral("Neue Konfiguration"));
    EXPECT_EQ(programState().Language_Name, QStringLiteral("English"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Zandoveric.xml"))));
}

TEST_F(Options, AnsweringNoChangesNothing)
{
    addLanguage(QStringLiteral("German.lng"), "STR15 =Neue Konfiguration\n");
    startApp();
    // The single No answers the confirmation, so nothing is loaded and the language in use stays
    // English.
    fakes.dialogs.messageAnswers = {mrNo};
    openOptions([&] { click(opt->L_L[0]); });
    EXPECT_EQ(w->Btn_New->text(), QStringLiteral("New Configuration"));
    EXPECT_EQ(opt->Language_In_Use, QStringLiteral("English"));
}

// A slot is clicked as a button is: the left button, let go over the same slot. A right
// click, or a press dragged off the slot, must not offer to change the language.
TEST_F(Options, OnlyALeftClickOnASlotAsks)
{
    addLanguage(QStringLiteral("German.lng"), "STR15 =Neue Konfiguration\n");
    startApp();
    // Five No answers are queued, but the wrong clicks must consume none of them; only the two
    // real clicks do.
    fakes.dialogs.messageAnswers = {mrNo, mrNo, mrNo, mrNo, mrNo};
    openOptions([&] {
        for (QLabel* slot : {opt->I_L[0], opt->L_L[0]}) {
            QTest::mouseClick(slot, Qt::RightButton);
            QTest::mouseClick(slot, Qt::MiddleButton);
            QTest::mousePress(slot, Qt::LeftButton);
            // Releasing at (-5, -5) falls outside the slot, so this counts as dragging off rather
            // than a click.
            QTest::mouseRelease(slot, Qt::LeftButton, {}, QPoint(-5, -5));
        }
        EXPECT_TRUE(fakes.dialogs.messages.empty());
        click(opt->I_L[0]);
        click(opt->L_L[0]);
        EXPECT_EQ(fakes.dialogs.messages.size(), 2u);
    });
}

TEST_F(Options, LanguageInUseIsAskedAndReloadedToo)
{
    // The file for the language already in use is loaded at start-up.
    addLanguage(QStringLiteral("English.lng"), "STR15 =Brand new\n");
    startApp();
    ASSERT_EQ(w->Btn_New->text(), QStringLiteral("Brand new"));
    // An in-memory change that reloading must discard.
    programState().Language_Table[15] = QStringLiteral("changed in memory");
    // Choosing the language already in use still asks and reloads it from its file.
    openOptions([&] { click(opt->L_L[0]); });
    EXPECT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(w->Btn_New->text(), QStringLiteral("Brand new"));
}

TEST_F(Options, LanguageRemovedAfterListingFallsBackToEnglishAndSaysSo)
{
    addLanguage(QStringLiteral("German.lng"), "STR15 =Neue Konfiguration\n");
    startApp();
    openOptions([&] {
        // The file disappears after the list was made, so loading it fails.
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("LANGUAGE/German.lng"))));
        click(opt->L_L[0]);
        // The window falls back to English texts and English as the language in use.
        EXPECT_EQ(w->Btn_New->text(), QStringLiteral("New Configuration"));
        EXPECT_EQ(opt->Language_In_Use, QStringLiteral("English"));
        EXPECT_EQ(opt->L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
    });
}

TEST_F(Options, PageLabelSurvivesALanguageChange)
{
    for (int i = 1; i <= 7; ++i)
        addLanguage(QStringLiteral("Lang%1.lng").arg(i));
    startApp();
    openOptions([&] {
        click(opt->Btn_Next);
        // On page 2, slot 0 holds Lang7; reloading the texts must not reset the page label to page
        // 1.
        click(opt->L_L[0]);
        EXPECT_EQ(opt->L_Page_Lang->text(), QStringLiteral("Page 2 / 2"));
        EXPECT_EQ(opt->L_Sel_Lang->text(), QStringLiteral("Selected Language : Lang7"));
    });
}

// The option states to set, and whether the update box and the check button should be enabled
// afterwards.
struct EnableCase {
    const char* name;
    bool internet;
    bool update;
    bool updateEnabled;
    bool checkEnabled;
};

void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

// The update box is enabled whenever the internet option is on; the check button also needs the
// update box ticked.
const EnableCase kEnable[] = {
    {"bothOff", false, false, false, false},
    {"updateOnly", false, true, false, false},
    {"internetOnly", true, false, true, false},
    {"both", true, true, true, true},
};

class CheckBoxRule : public Options, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(CheckBoxRule, EnablesUpdateAndCheckByTheInternetOption)
{
    const EnableCase& c = GetParam();
    startApp();
    openOptions([&] {
        // The update box is set before the internet box, so the enabled states must follow
        // whichever box changes last.
        opt->CB_Update->setChecked(c.update);
        opt->CB_En_Con->setChecked(c.internet);
        EXPECT_EQ(opt->CB_Update->isEnabled(), c.updateEnabled);
        EXPECT_EQ(opt->Btn_Check_Update->isEnabled(), c.checkEnabled);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxRule, ::testing::ValuesIn(kEnable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, OkStoresTheOptionsSavesThemAndStartsTheTimer)
{
    startApp();
    ASSERT_FALSE(w->Timer_Update->isActive());
    openOptions([&] {
        EXPECT_FALSE(opt->CB_En_Con->isChecked());
        // The window opens on the language tab.
        EXPECT_EQ(opt->PC_Options->currentWidget(), opt->TS_Language);
        opt->CB_En_Con->setChecked(true);
        opt->CB_Update->setChecked(true);
        opt->CB_Soft_Set_Jump_Table->setChecked(true);
        click(opt->Btn_OK);
    });
    const ProgramState& s = programState();
    EXPECT_TRUE(s.Opt_Enable_Internet);
    EXPECT_TRUE(s.Opt_Enable_Update);
    EXPECT_TRUE(s.Opt_Jump_Field_Tables);
    // An option left unticked stays false in the state.
    EXPECT_FALSE(s.Opt_Double_Click_Auto_Size);
    EXPECT_TRUE(w->Timer_Update->isActive());
    ProgramState r;
    r.Dir_Exe = root();
    // The options also reached the settings file, not only the state.
    Load_Settings(r);
    EXPECT_TRUE(r.Opt_Enable_Internet);
    EXPECT_TRUE(r.Opt_Enable_Update);
    EXPECT_TRUE(r.Opt_Jump_Field_Tables);

    // The next opening shows the stored values; switching the internet off stops the timer.
    openOptions([&] {
        EXPECT_TRUE(opt->CB_Update->isChecked());
        opt->CB_En_Con->setChecked(false);
        click(opt->Btn_OK);
    });
    EXPECT_FALSE(w->Timer_Update->isActive());
    EXPECT_TRUE(programState().Opt_Enable_Update);
}

TEST_F(Options, CancelChangesNeitherSettingsFileNorTimer)
{
    saveSettings([](ProgramState& s) {
        s.Opt_Enable_Internet = true;
        s.Opt_Enable_Update = true;
    });
    // The file's exact bytes are kept, so any rewrite on Cancel would be noticed.
    const QByteArray before = readFile(QStringLiteral("Zandoveric.xml"));
    startApp();
    ASSERT_TRUE(w->Timer_Update->isActive());
    openOptions([&] {
        opt->CB_En_Con->setChecked(false);
        opt->CB_DoubleClick_Auto_Size->setChecked(true);
        click(opt->Btn_Cancel);
    });
    // Cancel discards both changes: the timer still runs and the stored options are unchanged.
    EXPECT_TRUE(w->Timer_Update->isActive());
    EXPECT_TRUE(programState().Opt_Enable_Internet);
    EXPECT_FALSE(programState().Opt_Double_Click_Auto_Size);
    EXPECT_EQ(readFile(QStringLiteral("Zandoveric.xml")), before);
}

TEST_F(Options, SizeAndTexts)
{
    startApp();
    EXPECT_EQ(opt->size(), QSize(509, 373));
    EXPECT_EQ(opt->windowTitle(), QStringLiteral("Software Options"));
    // The window has three tabs: language, connection and software settings.
    EXPECT_EQ(opt->PC_Options->count(), 3);
    EXPECT_EQ(opt->PC_Options->tabText(1), QStringLiteral("Connection Options"));
    EXPECT_EQ(opt->PC_Options->tabText(2), QStringLiteral("Software Settings"));
    EXPECT_EQ(opt->CB_Update->text(), QStringLiteral("Check Software Update at Start of Program"));
    EXPECT_EQ(opt->Btn_Check_Update->text(), QStringLiteral("Check Available Update"));
    EXPECT_EQ(opt->Btn_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(opt->L_SW_Code->text(), QStringLiteral("CFK4R89"));
    // Slot k sits in column k / 3 and row k % 3, with rows 54 px apart (40, 94, 148) and columns
    // at x 24 and 254; each name label lies 56 px right of and 16 px below its image.
    const QPoint imageTops[] = {{24, 40}, {26, 94}, {24, 148}, {254, 40}, {254, 94}, {254, 148}};
    const QPoint labelTops[] = {{80, 56}, {80, 110}, {80, 164}, {310, 56}, {310, 110}, {310, 164}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(opt->I_L[k]->pos(), imageTops[k]) << k;
        EXPECT_EQ(opt->L_L[k]->pos(), labelTops[k]) << k;
        // All slot images sit on the language tab page.
        EXPECT_EQ(opt->I_L[k]->parentWidget(), opt->TS_Language);
    }
}

}  // namespace
}  // namespace zfw
