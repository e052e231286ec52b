/*
 * Tests the About dialog that the main window's info button opens: its fixed English texts and
 * sizes, and its address label and logo, which open the maker's home page. SetUp starts the main
 * window and takes the dialog from the window's form registry, so tests fail early if it is
 * missing. Each test sets fakes.dialogs.onShowModal before pressing Btn_Info. That handler drives
 * the dialog through playModal, and its return value becomes the modal result. Pages that get
 * opened are recorded in fakes.urls.opened, which each test checks.
 */
#include "shell/ShellTestFixture.h"
#include "shell/UAbout.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace zfw {
namespace {

class About : public test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        w = start();
        about = dynamic_cast<TFAbout*>(w->forms().form(FormId::TFAbout));
        ASSERT_NE(about, nullptr);
    }
    std::unique_ptr<TFZandovericoFirmWare> w;
    TFAbout* about = nullptr;
};

TEST_F(About, ShowsTheBuildIdentityInFixedEnglish)
{
    // Putting a translated entry into the language table and reapplying the language proves that
    // the labels below ignore translation. The final check also confirms that TFAbout is not among
    // the forms that follow the language.
    programState().Language_Table[12] = QStringLiteral("Informazioni");
    w->Change_Language();
    TModalResult result = mrNone;
    // The handler runs in place of the real modal loop. It captures the result so the test can
    // check, after Btn_Click returns, that clicking OK closed the dialog with mrOk.
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        result = playModal(d, [&] {
            struct Expect {
                QLabel* label;
                const char* text;
            };
            const Expect expected[] = {
                {about->Label1, "Software Zandoveric "},
                {about->Label3, "Version :"},
                {about->Label6, "Software Code : "},
                {about->Label8, "Document Code :"},
                {about->Label2, "S7comm Client / LoRaWAN - Converter"},
                {about->Label9, "CFK4R89"},
                {about->Label10, "1.002"},
                {about->Label12, "DCK4R89"},
            };
            // On a mismatch, the label's object name is printed, which shows which entry failed.
            for (const Expect& e : expected)
                EXPECT_EQ(e.label->text(), QLatin1String(e.text))
                    << e.label->objectName().toStdString();
            EXPECT_EQ(about->LbButton1->text(), QStringLiteral("OK"));
            EXPECT_EQ(about->size(), QSize(425, 148));
            EXPECT_EQ(about->Image2->size(), QSize(81, 81));
            QTest::mouseClick(about->LbButton1, Qt::LeftButton);
        });
        return result;
    };
    w->Btn_Click(w->Btn_Info);
    EXPECT_EQ(result, mrOk);
    const auto following = languageFollowingForms();
    EXPECT_EQ(std::find(following.begin(), following.end(), FormId::TFAbout), following.end());
}

TEST_F(About, AddressAndLogoOpenTheHomePage)
{
    MakerWebServer web;
    web.host = QStringLiteral("127.0.0.1");
    web.port = 8080;
    w->setMakerWebServer(web);
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        return playModal(d, [&] {
            EXPECT_EQ(about->Label4->text(), QStringLiteral("127.0.0.1:8080"));
            QTest::mouseClick(about->Label4, Qt::LeftButton);
            QTest::mouseClick(about->Image2, Qt::LeftButton);
        });
    };
    w->Btn_Click(w->Btn_Info);
    const QUrl home(QStringLiteral("http://127.0.0.1:8080/HOME/default.asp?frompg=CFK4R89"));
    // The clicks on Label4 and Image2 inside the dialog each add one entry, in that order.
    ASSERT_EQ(fakes.urls.opened.size(), 2u);
    EXPECT_EQ(fakes.urls.opened[0], home);
    EXPECT_EQ(fakes.urls.opened[1], home);

    // The main window's address label leads to the same page.
    QTest::mouseClick(w->L_Brenik, Qt::LeftButton);
    ASSERT_EQ(fakes.urls.opened.size(), 3u);
    EXPECT_EQ(fakes.urls.opened[2], home);
}

TEST_F(About, OnlyALeftClickOpensTheHomePage)
{
    // A host is set so the links are live. Any failure to open therefore comes only from the kind
    // of click.
    MakerWebServer web;
    web.host = QStringLiteral("127.0.0.1");
    w->setMakerWebServer(web);
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        return playModal(d, [&] {
            EXPECT_EQ(about->Label4->cursor().shape(), Qt::PointingHandCursor);
            for (QLabel* link : {about->Label4, about->Image2}) {
                QTest::mouseClick(link, Qt::RightButton);
                QTest::mousePress(link, Qt::LeftButton);
                // The release lands at (-5,-5), outside the label, so a press that ends elsewhere
                // must not count as a click.
                QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
            }
        });
    };
    w->Btn_Click(w->Btn_Info);
    // The main window's address label follows the same rule.
    QTest::mouseClick(w->L_Brenik, Qt::RightButton);
    QTest::mousePress(w->L_Brenik, Qt::LeftButton);
    QTest::mouseRelease(w->L_Brenik, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(fakes.urls.opened.empty());
}

TEST_F(About, WithoutServerTheLinksAreInert)
{
    // With a default server, both click handlers are called directly, with no dialog shown. They
    // must open nothing, and the main window's address text stays empty.
    w->setMakerWebServer(MakerWebServer{});
    about->Label4Click();
    w->L_BrenikClick();
    EXPECT_TRUE(fakes.urls.opened.empty());
    EXPECT_TRUE(w->L_Brenik->text().isEmpty());
}

// A double click as the window system delivers it: press, release, press with double click,
// release. It is one click, so the home page opens once.
TEST_F(About, DoubleClickOnTheAddressOpensTheHomePageOnce)
{
    MakerWebServer web;
    web.host = QStringLiteral("127.0.0.1");
    w->setMakerWebServer(web);
    // The event is sent through the window handle, at the label's centre mapped into window
    // coordinates. This follows the path real input takes. The window must be exposed first, or
    // the events are lost.
    auto doubleClick = [](QWidget& window, QWidget& label) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           label.mapTo(&window, label.rect().center()));
    };
    w->show();
    doubleClick(*w, *w->L_Brenik);
    EXPECT_EQ(fakes.urls.opened.size(), 1u);
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        return playModal(d, [&] {
            doubleClick(d, *about->Label4);
            doubleClick(d, *about->Image2);
            // A click right after still counts.
            QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {},
                              about->Label4->mapTo(&d, about->Label4->rect().center()));
        });
    };
    w->Btn_Click(w->Btn_Info);
    // The total is 1 from the main window, plus 1 for Label4, 1 for Image2 and 1 for the extra
    // click, which makes 4.
    EXPECT_EQ(fakes.urls.opened.size(), 4u);
}

}  // namespace
}  // namespace zfw
