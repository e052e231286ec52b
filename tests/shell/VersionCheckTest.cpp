/*
 * Tests the check for a newer program build: Conv_Version turns a version text into a number,
 * versionReplyIsNewer compares a reply with the running version, and Check_Version fetches the
 * reply and reports a VersionAnswer through a callback. The VersionCheck fixture starts the main
 * window, points it at a local test server or a fake HTTP client through setMakerWebServer and
 * setHttpClient, and pumps events until the callback fires. The later tests drive Timer_Update and
 * the options dialog. They check that the update link shows or hides, that the timer is off while
 * a request is pending and comes back with a two-hour interval, and that an answer arriving after
 * its window closed is dropped.
 */
#include "platform/Http.h"
#include "shell/ShellTestFixture.h"
#include "shell/USoftOptions.h"
#include "support/LocalHttpServer.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace zfw {
namespace {

using test::LocalHttpServer;
using test::waitUntil;

// One row of the Conv_Version table: name labels the test instance, text is the input and number
// is the expected result, with -1 marking rejected input.
struct ConvCase {
    const char* name;
    const char* text;
    int number;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ConvCase& c, std::ostream* os) { *os << c.name; }

// The expected values show an optional VER. prefix in either case and blanks around the text being
// ignored, with the digits before and after the dot joined, so 2.345 gives 2345; a short fraction,
// a letter or a page without a version gives -1.
const ConvCase kConv[] = {
    {"bare", "1.002", 1002},
    {"withPrefix", "VER. 1.003", 1003},
    {"lowerPrefix", "ver. 1.010", 1010},
    {"blanksAround", "VER.   2.345  ", 2345},
    {"zero", "VER. 0.000", 0},
    {"tooShort", "VER. 2.1", -1},
    {"empty", "", -1},
    {"letters", "VER. 1.0a3", -1},
    {"htmlPage", "<html> <body>Not Found</body></html>", -1},
};

class ConvVersion : public ::testing::TestWithParam<ConvCase> {};

TEST_P(ConvVersion, ReadsTheFourDigits)
{
    EXPECT_EQ(TFSoftOptions::Conv_Version(QString::fromUtf8(GetParam().text)), GetParam().number);
}

// The name generator makes each instance appear as Cases/ConvVersion.<name>, so the table's names
// must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, ConvVersion, ::testing::ValuesIn(kConv),
                         [](const auto& info) { return std::string(info.param.name); });

// Row of the reply table: reply is a text as a server might send it, and newer says whether it
// must count as newer than 1.002.
struct InterpretCase {
    const char* name;
    const char* reply;
    bool newer;
};

void PrintTo(const InterpretCase& c, std::ostream* os) { *os << c.name; }

// A reply counts as newer only when it reads above 1.002; 0.000 is expected to count as not newer,
// and so are empty, blank and unparsable replies.
const InterpretCase kInterpret[] = {
    {"newer", "VER. 1.003", true},
    {"same", "VER. 1.002", false},
    {"older", "VER. 0.999", false},
    {"lowerCasePrefix", "ver. 1.010", true},
    {"blanksAndLineEnd", "  VER. 1.003 \r\n", true},
    {"unknownCode", "VER. 0.000", false},
    {"unknownCodeLowerCase", "ver. 0.000", false},
    {"empty", "", false},
    {"onlyBlanks", " \r\n", false},
    {"tooShort", "VER. 2.1", false},
    {"htmlErrorPage", "<html><head><title>404 Not Found</title></head></html>", false},
};

class InterpretReply : public ::testing::TestWithParam<InterpretCase> {};

TEST_P(InterpretReply, AgainstVersion1002)
{
    // With the running version given as 1.002, the rows 1.003 and 1.010 are newer and 0.999 is
    // not.
    EXPECT_EQ(TFSoftOptions::versionReplyIsNewer(QString::fromUtf8(GetParam().reply),
                                                 QStringLiteral("1.002")),
              GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpretReply, ::testing::ValuesIn(kInterpret),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
    const char* name;
    QByteArray serverReply;  // raw bytes the server sends
    // Picks how the local server treats the connection; for HangUp the test skips the check of the
    // recorded request.
    LocalHttpServer::Mode mode;
    bool newer;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// The 404 and 500 rows carry VER. 9.999 in the body yet expect false, so an error status alone
// decides the answer; the hangsUp and slowServer rows expect false as well.
const ReplyCase kReplies[] = {
    {"newer", LocalHttpServer::reply("VER. 1.003"), LocalHttpServer::Mode::Reply, true},
    {"same", LocalHttpServer::reply("VER. 1.002"), LocalHttpServer::Mode::Reply, false},
    {"older", LocalHttpServer::reply("VER. 1.001"), LocalHttpServer::Mode::Reply, false},
    {"lowerCasePrefix", LocalHttpServer::reply("ver. 1.010"), LocalHttpServer::Mode::Reply, true},
    {"withLineEnd", LocalHttpServer::reply("VER. 2.000\r\n"), LocalHttpServer::Mode::Reply, true},
    {"unknownCode", LocalHttpServer::reply("VER. 0.000"), LocalHttpServer::Mode::Reply, false},
    {"emptyReply", LocalHttpServer::reply(""), LocalHttpServer::Mode::Reply, false},
    {"tooShort", LocalHttpServer::reply("VER. 2.1"), LocalHttpServer::Mode::Reply, false},
    {"htmlPage", LocalHttpServer::reply("<html><body>Sorry</body></html>"),
     LocalHttpServer::Mode::Reply, false},
    {"errorStatus", LocalHttpServer::reply("VER. 9.999", "404 Not Found"),
     LocalHttpServer::Mode::Reply, false},
    {"serverError", LocalHttpServer::reply("VER. 9.999", "500 Internal Server Error"),
     LocalHttpServer::Mode::Reply, false},
    {"hangsUp", "", LocalHttpServer::Mode::HangUp, false},
    {"slowServer", "", LocalHttpServer::Mode::Silent, false},
};

// Fixture for the version tests: it starts the main window and keeps its options form, whose
// Check_Version runs the request.
class VersionCheck : public test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        w = start();
        // The form comes from the window's form list; if it is not a TFSoftOptions the cast gives
        // null and the assert stops the test.
        opt = dynamic_cast<TFSoftOptions*>(w->forms().form(FormId::TFSoftOptions));
        ASSERT_NE(opt, nullptr);
    }
    void useServer(quint16 port, int timeoutMs = 3000)
    {
        MakerWebServer web;
        web.host = QStringLiteral("127.0.0.1");
        web.port = port;
        web.timeoutMs = timeoutMs;
        w->setMakerWebServer(web);
    }
    // Runs Check_Version and waits for its answer.
    std::optional<bool> check()
    {
        // Stays empty until the callback runs, so an empty result after the 10 s wait means no
        // answer came; every caller asserts has_value before reading it.
        std::optional<bool> result;
        // Only a Newer answer maps to true; any other VersionAnswer maps to false.
        opt->Check_Version([&](VersionAnswer answer) { result = answer == VersionAnswer::Newer; });
        waitUntil([&] { return result.has_value(); }, 10000);
        return result;
    }
    void enableUpdates()
    {
        // Both options are set before updateTimer, which the tests then expect to have started
        // Timer_Update with a 60 s interval.
        programState().Opt_Enable_Internet = true;
        programState().Opt_Enable_Update = true;
        w->updateTimer();
    }
    // The download link expected from the configured port; tests compare the link label's text and
    // the opened URL with it.
    QString downloadUrl(quint16 port) const
    {
        return QStringLiteral("http://127.0.0.1:%1/Home/download/download.asp#GWK4R89").arg(port);
    }

    // Owned by the fixture for the whole test; opt points into this window and is not owned.
    std::unique_ptr<TFZandovericoFirmWare> w;
    TFSoftOptions* opt = nullptr;
};

class ServerReply : public VersionCheck, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ServerReply, DecidesWhetherANewerVersionExists)
{
    const ReplyCase& c = GetParam();
    // A fresh local server per case; it records the requests it receives so the request line can
    // be checked.
    LocalHttpServer server(c.serverReply, c.mode);
    ASSERT_TRUE(server.isListening());
    // The 400 ms timeout keeps the Silent case short, and the 5000 ms bound below checks that the
    // answer does not wait far past it.
    useServer(server.port(), 400);
    QElapsedTimer clock;
    clock.start();
    const std::optional<bool> newer = check();
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ(*newer, c.newer);
    EXPECT_LT(clock.elapsed(), 5000);
    // HangUp cases skip this; the others expect exactly one request whose first line is an
    // HTTP/1.0 GET of the version page.
    if (c.mode != LocalHttpServer::Mode::HangUp) {
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_TRUE(server.requests()[0].startsWith(
            "GET /home/download/GetversionSW.asp?nomesw=CFK4R89 HTTP/1.0\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerReply, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionCheck, NoServerMeansNoNewerVersion)
{
    // Nothing listens on this port; the refused connection must still produce an answer, and that
    // answer is false.
    useServer(LocalHttpServer::closedPort());
    const std::optional<bool> newer = check();
    ASSERT_TRUE(newer.has_value());
    EXPECT_FALSE(*newer);
}

using FakeHttp = test::FakeHttpGet;

TEST_F(VersionCheck, RequestOfTheBuildIsBoundedToFifteenSeconds)
{
    // The fake records the request instead of sending it; the raw pointer stays usable after
    // ownership moves to the window.
    auto http = std::make_unique<FakeHttp>();
    FakeHttp* fake = http.get();
    fake->reply.ok = true;
    fake->reply.body = "VER. 1.003";
    w->setHttpClient(std::move(http));
    // Unlike useServer, no timeout is set here, and the request built from these settings is
    // expected to carry 15000 ms.
    MakerWebServer web = defaultMakerWebServer();
    web.host = QStringLiteral("www.example.test");  // answered by the fake, never contacted
    w->setMakerWebServer(web);
    const std::optional<bool> newer = check();
    ASSERT_TRUE(newer.has_value());
    EXPECT_TRUE(*newer);
    ASSERT_EQ(fake->urls.size(), 1u);
    EXPECT_EQ(fake->urls[0],
              QUrl(QStringLiteral(
                  "http://www.example.test/home/download/GetversionSW.asp?nomesw=CFK4R89")));
    EXPECT_EQ(fake->timeouts[0], 15000);
}

TEST_F(VersionCheck, BuildWithoutServerSendsNothing)
{
    LocalHttpServer server(LocalHttpServer::reply("VER. 1.003"));
    // An empty MakerWebServer gives no host to ask: the check answers false and the local server
    // must see no connection.
    w->setMakerWebServer(MakerWebServer{});
    const std::optional<bool> newer = check();
    ASSERT_TRUE(newer.has_value());
    EXPECT_FALSE(*newer);
    // A condition that is never true just pumps events for 100 ms, giving a stray connection time
    // to register before the count is read.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(VersionCheck, TimerShowsTheLinkWithoutBlockingAndWaitsTwoHours)
{
    LocalHttpServer server(LocalHttpServer::reply("VER. 1.003"));
    useServer(server.port());
    enableUpdates();
    ASSERT_TRUE(w->Timer_Update->isActive());
    ASSERT_EQ(w->Timer_Update->interval(), 60000);

    // Calling the slot directly runs one check now instead of waiting for the 60 s interval.
    w->Timer_UpdateTimer();
    // The request is under way; nothing has been decided yet and the timer is off meanwhile.
    EXPECT_FALSE(w->Timer_Update->isActive());
    EXPECT_TRUE(w->LL_Update->isHidden());

    // The timer coming back marks the answer's arrival; by then the link is visible and the
    // interval is two hours, 7200000 ms.
    ASSERT_TRUE(waitUntil([&] { return w->Timer_Update->isActive(); }));
    EXPECT_FALSE(w->LL_Update->isHidden());
    EXPECT_EQ(w->Timer_Update->interval(), 7200000);
    EXPECT_EQ(w->LL_Update->text(),
              QStringLiteral(
                  "<a href=\"%1\">New Version Available. Click Here for more Details</a>")
                  .arg(downloadUrl(server.port())));

    // Activating the link goes to the fake URL opener, which must record exactly one open of the
    // download URL.
    emit w->LL_Update->linkActivated(downloadUrl(server.port()));
    ASSERT_EQ(fakes.urls.opened.size(), 1u);
    EXPECT_EQ(fakes.urls.opened[0], QUrl(downloadUrl(server.port())));
}

TEST_F(VersionCheck, TimerHidesTheLinkWhenTheServerIsSilent)
{
    // A silent server with a 300 ms timeout gives no answer, so the link shown beforehand must be
    // hidden and the two-hour wait still set.
    LocalHttpServer server("", LocalHttpServer::Mode::Silent);
    useServer(server.port(), 300);
    enableUpdates();
    w->LL_Update->show();
    w->Timer_UpdateTimer();
    ASSERT_TRUE(waitUntil([&] { return w->Timer_Update->isActive(); }));
    EXPECT_TRUE(w->LL_Update->isHidden());
    EXPECT_EQ(w->Timer_Update->interval(), 7200000);
}

TEST_F(VersionCheck, TimerStaysOffWhenTheOptionsWereSwitchedOffMeanwhile)
{
    LocalHttpServer server(LocalHttpServer::reply("VER. 1.003"));
    useServer(server.port());
    enableUpdates();
    w->Timer_UpdateTimer();
    // Turning updates off while the request is pending: the answer still shows the link, but the
    // timer must not restart.
    programState().Opt_Enable_Update = false;
    ASSERT_TRUE(waitUntil([&] { return !w->LL_Update->isHidden(); }));
    EXPECT_FALSE(w->Timer_Update->isActive());
}

TEST_F(VersionCheck, TimerFiresTheCheck)
{
    LocalHttpServer server(LocalHttpServer::reply("VER. 1.003"));
    useServer(server.port());
    enableUpdates();
    // A 10 ms interval lets the timer itself start the check; exactly one request is expected by
    // the time the link shows.
    w->Timer_Update->setInterval(10);
    ASSERT_TRUE(waitUntil([&] { return !w->LL_Update->isHidden(); }));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(VersionCheck, OptionsOkLeavesARunningTimerToRunAndKeepsItsInterval)
{
    enableUpdates();
    ASSERT_TRUE(w->Timer_Update->isActive());
    // Precise, so that the remaining time is not rounded to whole seconds.
    w->Timer_Update->setTimerType(Qt::PreciseTimer);
    w->Timer_Update->setInterval(7200000);  // as after the first check of the run
    // Lets about 300 ms run off so that remaining is below the full interval.
    waitUntil([] { return false; }, 300);
    const int remaining = w->Timer_Update->remainingTime();
    // Opens the options through the main window's button and, inside the modal dialog, sets the
    // Internet check box and presses OK.
    auto confirmOptions = [&](bool internet) {
        fakes.dialogs.onShowModal = [&, internet](QDialog& d) {
            return playModal(d, [&] {
                opt->CB_En_Con->setChecked(internet);
                QTest::mouseClick(opt->Btn_OK, Qt::LeftButton);
            });
        };
        w->Btn_Click(w->Btn_Opz);
    };
    // Restarting the countdown at each OK would put the next check off again and again.
    confirmOptions(true);
    EXPECT_TRUE(w->Timer_Update->isActive());
    // Still running and not restarted, so the remaining time can only have shrunk.
    EXPECT_LE(w->Timer_Update->remainingTime(), remaining);
    confirmOptions(false);
    // Internet off stops the timer; switching it back on restarts it with the two-hour interval
    // kept, not the 60 s one.
    EXPECT_FALSE(w->Timer_Update->isActive());
    confirmOptions(true);
    EXPECT_TRUE(w->Timer_Update->isActive());
    EXPECT_EQ(w->Timer_Update->interval(), 7200000);
}

class ManualCheck : public VersionCheck {
protected:
    // Inside the modal dialog the result label starts hidden; the helper opens the connection tab,
    // enables both options, clicks the check button and waits for the label before afterAnswer
    // inspects it.
    void checkInOptions(const std::function<void()>& afterAnswer)
    {
        fakes.dialogs.onShowModal = [&](QDialog& d) {
            return playModal(d, [&] {
                EXPECT_TRUE(opt->LL_Check_Update->isHidden());
                opt->PC_Options->setCurrentWidget(opt->TS_Con_Options);
                opt->CB_En_Con->setChecked(true);
                opt->CB_Update->setChecked(true);
                QTest::mouseClick(opt->Btn_Check_Update, Qt::LeftButton);
                ASSERT_TRUE(waitUntil([&] { return !opt->LL_Check_Update->isHidden(); }));
                afterAnswer();
            });
        };
        w->Btn_Click(w->Btn_Opz);
    }
};

TEST_F(ManualCheck, ShowsTheDownloadLink)
{
    LocalHttpServer server(LocalHttpServer::reply("VER. 1.003"));
    useServer(server.port());
    checkInOptions([&] {
        // A newer build shows as a rich-text link, while the no-update answer is plain text.
        EXPECT_EQ(opt->LL_Check_Update->textFormat(), Qt::RichText);
        EXPECT_TRUE(opt->LL_Check_Update->text().contains(
            QStringLiteral(">New Version Available. Click Here for more Details</a>")));
        emit opt->LL_Check_Update->linkActivated(downloadUrl(server.port()));
    });
    ASSERT_EQ(fakes.urls.opened.size(), 1u);
    EXPECT_EQ(fakes.urls.opened[0], QUrl(downloadUrl(server.port())));
}

TEST_F(ManualCheck, SaysNoUpdateWhenThereIsNoServer)
{
    useServer(LocalHttpServer::closedPort());
    checkInOptions([&] {
        EXPECT_EQ(opt->LL_Check_Update->textFormat(), Qt::PlainText);
        EXPECT_EQ(opt->LL_Check_Update->text(), QStringLiteral("No Update Available"));
    });
}

// The first dialog starts a check against a silent server and is cancelled at once; the second
// opens before the 200 ms timeout ends and waits 500 ms, and the late answer must not reveal the
// label there.
TEST_F(ManualCheck, AnswerArrivingAfterTheWindowClosedIsDropped)
{
    LocalHttpServer server("", LocalHttpServer::Mode::Silent);
    useServer(server.port(), 200);
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        return playModal(d, [&] {
            opt->CB_En_Con->setChecked(true);
            opt->CB_Update->setChecked(true);
            // Calls the slot directly, unlike the button click in checkInOptions.
            opt->Btn_Check_UpdateClick();
            QTest::mouseClick(opt->Btn_Cancel, Qt::LeftButton);
        });
    };
    w->Btn_Click(w->Btn_Opz);
    // The options open again before the late answer arrives.
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        return playModal(d, [&] {
            waitUntil([] { return false; }, 500);
            EXPECT_TRUE(opt->LL_Check_Update->isHidden());
        });
    };
    w->Btn_Click(w->Btn_Opz);
}

}  // namespace
}  // namespace zfw
