// The browse helper against a real OPC UA server on 127.0.0.1: the test server script is
// started by the test on a free port and ended by its process id. The helper is installed into
// build/opcua-browse by scripts/setup-deps.sh, as the test command runs it: a missing helper
// is a failure, not a reason to skip.

#include "editors/iot/UOpcUaHelperBrowser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QString helperDir()
{
    // Resolves the helper's install folder from the compile-time test data folder: two levels up,
    // then build/opcua-browse, and cleanPath folds the ".." steps away. For example, a data folder
    // of /src/tests/data would give /src/build/opcua-browse.
    return QDir::cleanPath(QStringLiteral(ZFW_TEST_DATA_DIR "/../../build/opcua-browse"));
}

// Each test gets its own temporary folder, which holds the server and client certificate folders,
// and at most one running test server, which TearDown ends.
class LiveBrowse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The check looks for the node-opcua package inside the helper's node_modules. A fatal
        // failure in SetUp stops googletest from running the test body, so each live test fails at
        // once rather than timing out against a helper that cannot load.
        if (!QFileInfo::exists(helperDir() + QStringLiteral("/node_modules/node-opcua")))
            FAIL() << "the browse helper is not installed (scripts/setup-deps.sh installs it)";
        ASSERT_TRUE(m_dir.isValid());
    }

    // Runs even when a test body stopped on an ASSERT, so a server left running by a failed test
    // does not outlive it.
    void TearDown() override { stopServer(); }

    // Starts the test server with its certificates in the folder pki (below the test's
    // folder) on the port (0: any free one); its endpoint, or empty when it did not come up
    // in time.
    QString startServer(const QString& pki = QStringLiteral("pki"), int port = 0)
    {
        // Assigning a new process destroys any previous one. The certificate test calls stopServer
        // first, so the old server has ended before a new one binds the same port.
        m_server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // NODE_PATH lets the test server script load node-opcua from the helper's install rather
        // than from a module folder of its own.
        env.insert(QStringLiteral("NODE_PATH"), helperDir() + QStringLiteral("/node_modules"));
        m_server->setProcessEnvironment(env);
        m_server->setProcessChannelMode(QProcess::SeparateChannels);
        // The script receives its certificate folder inside the test's temporary folder, then "0",
        // then the port. The port is "0" in the default case.
        m_server->start(QStringLiteral("node"),
                        {QStringLiteral(ZFW_TEST_DATA_DIR "/../editors/iot/opcua/test-server.js"),
                         m_dir.filePath(pki), QStringLiteral("0"), QString::number(port)});
        // Returns an empty endpoint if node cannot be launched within 10 seconds; every caller
        // asserts on emptiness.
        if (!m_server->waitForStarted(10000))
            return {};
        QByteArray out;
        // Reports readiness only once the "ENDPOINT " marker and a newline after it have arrived,
        // so an endpoint still being written is never cut short.
        auto listening = [&out] {
            const qsizetype at = out.indexOf("ENDPOINT ");
            return at >= 0 && out.indexOf('\n', at) > at;
        };
        // Allows up to 120 waits of 500 ms, about 60 seconds in all. The loop stops early once the
        // line is complete or the server process has exited.
        for (int i = 0; i < 120 && !listening() && m_server->state() == QProcess::Running; ++i) {
            m_server->waitForReadyRead(500);
            out += m_server->readAllStandardOutput();
        }
        // Reading runs through the whole collected output, so lines the server prints before the
        // marker are skipped.
        const qsizetype at = out.indexOf("ENDPOINT ");
        if (at < 0) {
            // On failure, the last 2000 bytes of the server's standard error are attached to a
            // non-fatal failure; the caller's ASSERT on an empty endpoint then stops the test.
            ADD_FAILURE() << m_server->readAllStandardError().right(2000).toStdString();
            return {};
        }
        return QString::fromUtf8(out.mid(at + 9, out.indexOf('\n', at) - at - 9)).trimmed();
    }

    void stopServer()
    {
        // Safe to call twice: a test may stop the server itself, and TearDown then finds nothing
        // to stop.
        if (!m_server)
            return;
        m_server->kill();  // our own child, by its process id
        // Waits up to 5 seconds for the killed process to end before the object is released, so a
        // restart on the same port follows a finished process.
        m_server->waitForFinished(5000);
        m_server.reset();
    }

    // This is the client's certificate folder, apart from the server's "pki" folders. Kept server
    // certificates land in its servers subfolder.
    QString clientPki() const { return m_dir.filePath(QStringLiteral("pki/client")); }

    // Runs one browse to completion through a nested event loop, with a fresh runner and browser
    // per call. The helper's own 90 s timeout comes before the 100 s guard, so the helper normally
    // reports a timeout itself. If the guard fires first, the result keeps its "no answer" message
    // and default status.
    OpcUaBrowseResult browse(const OpcUaBrowseRequest& request, int maxVariables = kOpcUaMaxBrowsed)
    {
        QtChildRunner runner;
        OpcUaHelperSetup setup;
        setup.helperDir = helperDir();
        setup.pkiDir = clientPki();
        setup.maxVariables = maxVariables;
        setup.timeoutMs = 90000;
        OpcUaHelperBrowser browser(setup, runner);
        OpcUaBrowseResult result;
        result.message = QStringLiteral("no answer");
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(100000);
        // The callback captures result and loop by reference; loop.exec returns only after the
        // callback or the guard has quit the loop.
        browser.begin(request, [&](OpcUaBrowseResult r) {
            result = std::move(r);
            loop.quit();
        });
        loop.exec();
        return result;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the first variable with that display name, or nullptr. The pointer refers into
// r.variables and is only valid while r lives.
const OpcUaBrowsedVariable* named(const OpcUaBrowseResult& r, const char* name)
{
    for (const auto& v : r.variables)
        if (v.displayName == QLatin1String(name))
            return &v;
    return nullptr;
}

TEST_F(LiveBrowse, ListsTypesIdentifiersAndAccessThenFailsCleanly)
{
    // The default server with its "pki" folder on any free port; the endpoint must be on the
    // loopback address.
    const QString endpoint = startServer();
    ASSERT_FALSE(endpoint.isEmpty());
    ASSERT_TRUE(endpoint.startsWith(QStringLiteral("opc.tcp://127.0.0.1:")));
    OpcUaBrowseRequest request;
    request.server_address = endpoint;

    const OpcUaBrowseResult r = browse(request);
    ASSERT_EQ(int(r.status), int(OpcUaBrowseResult::Status::Ok)) << r.message.toStdString();
    ASSERT_FALSE(r.variables.empty());
    // The expected dataType of each V_ variable is its position in this list, and its numeric
    // identifier is 50000 plus that position. For example, V_Int32 at position 5 expects dataType
    // 5 and identifier 50005.
    const char* types[] = {"Boolean", "SByte",  "Byte",     "Int16",  "UInt16",
                           "Int32",   "UInt32", "Int64",    "UInt64", "Float",
                           "Double",  "String", "DateTime", "Guid",   "ByteString"};
    for (int i = 0; i < 15; ++i) {
        const auto* v = named(r, (std::string("V_") + types[i]).c_str());
        ASSERT_NE(v, nullptr) << types[i];
        EXPECT_EQ(v->dataType, i) << types[i];
        EXPECT_EQ(v->accessLevel, 3) << types[i];
        EXPECT_EQ(v->identifierType, 0);
        EXPECT_EQ(v->numeric, quint32(50000 + i));
    }
    const auto* s = named(r, "ById_String");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->identifierType, 3);
    EXPECT_EQ(s->stringname, QStringLiteral("Tank.Level"));
    EXPECT_EQ(s->accessLevel, 1);
    const auto* g = named(r, "ById_Guid");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->identifierType, 4);
    // For a Guid identifier, opcUaBrowsedNodeId yields the Guid text in upper case, with no
    // namespace prefix.
    EXPECT_EQ(opcUaBrowsedNodeId(*g), QStringLiteral("A1B2C3D4-E5F6-A7B8-C9D0-E1F2A3B4C5D6"));
    EXPECT_EQ(g->accessLevel, 2);
    const auto* b = named(r, "ById_Bytes");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->identifierType, 5);
    // The ByteString identifier is compared as the text the helper reports, not as raw bytes.
    EXPECT_EQ(b->byteString, QStringLiteral("AAEC"));

    // A user with its password is accepted, a wrong password refused with a message.
    request.user_pass_auth_flag = 1;
    request.username = QStringLiteral("operator");
    request.password = QStringLiteral("s3cret");
    request.security_type = 2;
    request.security_policy = 3;
    const OpcUaBrowseResult secure = browse(request);
    EXPECT_EQ(int(secure.status), int(OpcUaBrowseResult::Status::Ok))
        << secure.message.toStdString();
    // Only the password changes; the refusal must be a Failed status that carries a non-empty
    // message.
    request.password = QStringLiteral("wrong");
    const OpcUaBrowseResult refused = browse(request);
    EXPECT_EQ(int(refused.status), int(OpcUaBrowseResult::Status::Failed));
    EXPECT_FALSE(refused.message.isEmpty());

    // A policy the client no longer offers is refused before connecting.
    request.security_policy = 1;
    const OpcUaBrowseResult old = browse(request);
    EXPECT_EQ(int(old.status), int(OpcUaBrowseResult::Status::Failed));
    EXPECT_TRUE(old.message.contains(QStringLiteral("Basic 128 RSA 15")))
        << old.message.toStdString();

    // A stopped server gives a message, no list.
    stopServer();
    OpcUaBrowseRequest gone;
    gone.server_address = endpoint;
    const OpcUaBrowseResult down = browse(gone);
    EXPECT_NE(int(down.status), int(OpcUaBrowseResult::Status::Ok));
    EXPECT_TRUE(down.variables.empty());
    EXPECT_FALSE(down.message.isEmpty());
}

// Types derived from built-in ones arrive as their built-in type (an enumeration as Int32,
// a structure as none); a variable 20 levels down, below a loop back up, is listed; a list
// cut at its bound says so and where.
TEST_F(LiveBrowse, DerivedTypesDeepVariablesAndACutList)
{
    const QString endpoint = startServer();
    ASSERT_FALSE(endpoint.isEmpty());
    OpcUaBrowseRequest request;
    request.server_address = endpoint;
    const OpcUaBrowseResult r = browse(request);
    ASSERT_EQ(int(r.status), int(OpcUaBrowseResult::Status::Ok)) << r.message.toStdString();
    // An empty message on a full browse means the list was not cut; the cut test below relies on
    // this.
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    // D_BuildInfo expects -1, which the comment above calls "none".
    const std::pair<const char*, int> types[] = {{"D_Duration", 10},   {"D_UtcTime", 12},
                                                 {"D_LocaleId", 11},   {"D_Counter", 6},
                                                 {"D_ServerState", 5}, {"D_RoomCelsius", 10},
                                                 {"D_BuildInfo", -1}};
    for (const auto& [name, type] : types) {
        const auto* v = named(r, name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->dataType, type) << name;
    }
    ASSERT_NE(named(r, "DeepVar"), nullptr);
    EXPECT_EQ(named(r, "DeepVar")->dataType, 5);
    // DeepVar must appear exactly once, so following the loop back up must not list it a second
    // time.
    int deep = 0;
    for (const auto& v : r.variables)
        deep += v.displayName == QLatin1String("DeepVar");
    EXPECT_EQ(deep, 1);

    // With a bound of 5 variables, the first five must match the uncut list in order, and the
    // message names the sixth variable of that list. This assumes the sixth has a numeric
    // identifier, as the "i=" form shows.
    const OpcUaBrowseResult cut = browse(request, 5);
    ASSERT_EQ(int(cut.status), int(OpcUaBrowseResult::Status::Ok)) << cut.message.toStdString();
    ASSERT_EQ(cut.variables.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(cut.variables[i].displayName, r.variables[i].displayName);
    const OpcUaBrowsedVariable& next = r.variables[5];
    EXPECT_TRUE(cut.message.contains(QStringLiteral("ends before the variable ns=%1;i=%2")
                                         .arg(next.nameSpaceIndex)
                                         .arg(next.numeric)))
        << cut.message.toStdString();
}

// Signing and encrypting authenticate the server: its certificate is kept at the first
// browse of the endpoint, and another server at the same endpoint is refused with both
// thumbprints until the kept certificate is removed.
TEST_F(LiveBrowse, ServerCertificateIsTrustedOnFirstUseAndAChangeIsRefused)
{
    // Server A uses its own folder "pkiA", so its certificate differs from server B's below.
    const QString endpoint = startServer(QStringLiteral("pkiA"));
    ASSERT_FALSE(endpoint.isEmpty());
    OpcUaBrowseRequest request;
    request.server_address = endpoint;
    request.security_type = 1;
    request.security_policy = 3;
    const OpcUaBrowseResult first = browse(request);
    ASSERT_EQ(int(first.status), int(OpcUaBrowseResult::Status::Ok)) << first.message.toStdString();
    // Exactly one .der file must exist after the first browse; this is the kept server
    // certificate.
    const QDir servers(clientPki() + QStringLiteral("/servers"));
    const QStringList kept = servers.entryList({QStringLiteral("*.der")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = servers.filePath(kept[0]);
    const QByteArray certA = readAll(keptPath);
    // The thumbprint is the SHA-1 of the kept DER bytes in upper-case hex, 40 characters long, the
    // form the regular expression below looks for.
    const QString thumbA = QString::fromLatin1(
                               QCryptographicHash::hash(certA, QCryptographicHash::Sha1).toHex())
                               .toUpper();
    // A second browse against the same certificate still succeeds, so the kept file is accepted as
    // it stands.
    EXPECT_EQ(int(browse(request).status), int(OpcUaBrowseResult::Status::Ok));

    // Another server, with a certificate of its own, at the same address.
    const int port = endpoint.section(u':', -1).toInt();
    stopServer();
    ASSERT_EQ(startServer(QStringLiteral("pkiB"), port), endpoint);
    // The security type changes here from 1 to 2.
    request.security_type = 2;
    const OpcUaBrowseResult refused = browse(request);
    EXPECT_EQ(int(refused.status), int(OpcUaBrowseResult::Status::Failed));
    EXPECT_TRUE(refused.variables.empty());
    EXPECT_TRUE(refused.message.contains(thumbA)) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(keptPath)) << refused.message.toStdString();
    // Exactly two 40-digit upper-case hex runs must appear in the message, the kept thumbprint and
    // a different one, and they must differ.
    const QRegularExpression thumb(QStringLiteral("[0-9A-F]{40}"));
    QStringList thumbs;
    for (auto it = thumb.globalMatch(refused.message); it.hasNext();)
        thumbs << it.next().captured();
    ASSERT_EQ(thumbs.size(), 2) << refused.message.toStdString();
    EXPECT_NE(thumbs[0], thumbs[1]);
    // The refusal must leave the kept certificate file byte for byte as it was.
    EXPECT_EQ(readAll(keptPath), certA);

    // After the kept file is removed, the next browse keeps server B's certificate under the same
    // file name, which now holds different bytes.
    ASSERT_TRUE(QFile::remove(keptPath));
    const OpcUaBrowseResult trusted = browse(request);
    EXPECT_EQ(int(trusted.status), int(OpcUaBrowseResult::Status::Ok))
        << trusted.message.toStdString();
    const QByteArray certB = readAll(keptPath);
    EXPECT_FALSE(certB.isEmpty());
    EXPECT_NE(certB, certA);
}

// A user identified by a certificate and its private key, as the server record keeps them
// (PEM texts); the pair is made here with the openssl program.
TEST_F(LiveBrowse, UserCertificateIsAccepted)
{
    // A missing openssl fails the test rather than skipping it, in the same way as a missing
    // helper.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        FAIL() << "no openssl program (scripts/setup-deps.sh installs it)";
    const QString key = m_dir.filePath(QStringLiteral("user-key.pem"));
    const QString cert = m_dir.filePath(QStringLiteral("user-cert.pem"));
    QProcess make;
    // Makes a self-signed RSA 2048 certificate with CN=operator, valid 30 days. Its private key is
    // written unencrypted (-nodes), so no pass phrase is needed when it is read back.
    make.start(openssl,
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("30"),
                QStringLiteral("-subj"), QStringLiteral("/CN=operator")});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    const QString endpoint = startServer();
    ASSERT_FALSE(endpoint.isEmpty());

    OpcUaBrowseRequest request;
    request.server_address = endpoint;
    request.security_type = 2;
    request.security_policy = 3;
    // Flag 2 selects identification by the user certificate; cert and priv_key carry the PEM file
    // texts, not file paths.
    request.user_pass_auth_flag = 2;
    request.cert = QString::fromUtf8(readAll(cert));
    request.priv_key = QString::fromUtf8(readAll(key));
    const OpcUaBrowseResult r = browse(request);
    ASSERT_EQ(int(r.status), int(OpcUaBrowseResult::Status::Ok)) << r.message.toStdString();
    // Finding a known variable shows the browse ran after the session was accepted.
    EXPECT_NE(named(r, "ById_String"), nullptr);
}

// Uses no server: first a node program that does not exist, then opcUaBrowseResultOf fed
// ChildRunResult values directly, with no child process.
TEST(HelperBrowser, HelperThatCannotStartOrAnswersJunkIsReported)
{
    QtChildRunner runner;
    OpcUaHelperSetup setup;
    setup.node = QStringLiteral("/nonexistent/node-program");
    setup.helperDir = QStringLiteral("/nonexistent");
    OpcUaHelperBrowser browser(setup, runner);
    OpcUaBrowseResult result;
    QEventLoop loop;
    // The 10 s guard keeps a missing callback from hanging the test; result would then hold its
    // default status.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    browser.begin(OpcUaBrowseRequest{}, [&](OpcUaBrowseResult r) {
        result = std::move(r);
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(int(result.status), int(OpcUaBrowseResult::Status::CannotStart));

    ChildRunResult junk;
    junk.status = ChildRunResult::Status::Finished;
    // Output that is not JSON is reported as Unusable.
    junk.output = "hello\n";
    EXPECT_EQ(int(opcUaBrowseResultOf(junk).status), int(OpcUaBrowseResult::Status::Unusable));
    // The first line is a header with the count, and each following line is one variable. Without
    // a "cut" key the message stays empty.
    junk.output = "{\"count\":1}\n{\"ns\":1,\"idType\":0,\"numeric\":5}\n";
    junk.exitCode = 0;
    const OpcUaBrowseResult whole = opcUaBrowseResultOf(junk);
    EXPECT_EQ(int(whole.status), int(OpcUaBrowseResult::Status::Ok));
    EXPECT_TRUE(whole.message.isEmpty());
    // A "cut" key in the header adds a message naming where the list ends, in the given node id
    // text, while the listed variable is still returned.
    junk.output =
        "{\"count\":1,\"cut\":\"ns=2;s=Line.7\"}\n{\"ns\":1,\"idType\":0,\"numeric\":5}\n";
    const OpcUaBrowseResult cut = opcUaBrowseResultOf(junk);
    EXPECT_EQ(int(cut.status), int(OpcUaBrowseResult::Status::Ok));
    EXPECT_EQ(cut.variables.size(), 1u);
    EXPECT_TRUE(cut.message.contains(QStringLiteral("ends before the variable ns=2;s=Line.7")))
        << cut.message.toStdString();
    // TimedOut carries over as TimedOut, whatever the output holds.
    junk.status = ChildRunResult::Status::TimedOut;
    EXPECT_EQ(int(opcUaBrowseResultOf(junk).status), int(OpcUaBrowseResult::Status::TimedOut));
}

// Texts cross to the helper and back as UTF-8 JSON: names outside ASCII must reach the server
// and the grid unchanged. A shell script stands in for the helper, so the real child process
// path (standard input, output, working folder) is the one run.
TEST(HelperBrowser, TextsOutsideAsciiCrossTheHelperBoundaryUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile script(dir.filePath(QStringLiteral("browse.js")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "cat > request.json\n"
        "printf '%s\\n' '{\"count\":2}' "
        "'{\"ns\":2,\"idType\":3,\"string\":\"Kessel/F\xc3\xbcllstand\","
        "\"displayName\":\"Temp\xc3\xa9rature \xc2\xb0"
        "C\",\"dataType\":10,"
        "\"accessLevel\":1}' "
        "'{\"ns\":2,\"idType\":5,\"byteString\":\"\\u00c5r\",\"displayName\":"
        "\"\xe6\xb8\xa9\xe5\xba\xa6\"}'\n");
    script.close();

    QtChildRunner runner;
    OpcUaHelperSetup setup;
    // /bin/sh is given as the node program, so the helper script runs as a shell script through
    // the real child process path.
    setup.node = QStringLiteral("/bin/sh");
    setup.helperDir = dir.path();
    OpcUaHelperBrowser browser(setup, runner);
    OpcUaBrowseRequest request;
    request.server_address = QStringLiteral("opc.tcp://h\u00f4te.local:4840");
    request.user_pass_auth_flag = 1;
    request.username = QStringLiteral("M\u00fcller");
    // The password includes a code point above U+FFFF, which QString holds as a surrogate pair; it
    // must survive the JSON round trip whole.
    request.password = QStringLiteral("\u00df\u20ac\U0001F511");
    OpcUaBrowseResult result;
    bool answered = false;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    browser.begin(request, [&](OpcUaBrowseResult r) {
        result = std::move(r);
        answered = true;
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(answered);
    ASSERT_EQ(int(result.status), int(OpcUaBrowseResult::Status::Ok))
        << result.message.toStdString();

    QFile sent(dir.filePath(QStringLiteral("request.json")));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    const QByteArray bytes = sent.readAll();
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(o.value(QStringLiteral("server_address")).toString(), request.server_address);
    EXPECT_EQ(o.value(QStringLiteral("username")).toString(), request.username);
    EXPECT_EQ(o.value(QStringLiteral("password")).toString(), request.password);
    // This raw byte check requires the username to be written as plain UTF-8 rather than as
    // escapes.
    EXPECT_TRUE(bytes.contains("M\xc3\xbcller")) << bytes.toStdString();

    ASSERT_EQ(result.variables.size(), 2u);
    EXPECT_EQ(result.variables[0].stringname, QStringLiteral("Kessel/F\u00fcllstand"));
    EXPECT_EQ(result.variables[0].displayName, QStringLiteral("Temp\u00e9rature \u00b0C"));
    // For a string identifier, opcUaBrowsedNodeId yields the string alone, with no namespace
    // prefix.
    EXPECT_EQ(opcUaBrowsedNodeId(result.variables[0]), QStringLiteral("Kessel/F\u00fcllstand"));
    EXPECT_EQ(result.variables[1].byteString, QStringLiteral("\u00c5r"));
    EXPECT_EQ(result.variables[1].displayName, QStringLiteral("\u6e29\u5ea6"));
    // opcUaVariableFromBrowse turns a browsed variable into the variable record; its display name
    // must reach that record unchanged.
    const auto taken = opcUaVariableFromBrowse(result.variables[0]);
    EXPECT_EQ(taken->DispalyName, QStringLiteral("Temp\u00e9rature \u00b0C"));
}

}  // namespace
}  // namespace zfw
