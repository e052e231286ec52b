// ParGen.xml through the window: opening, OK, and what the file then holds.

#include "config/ParGenFixture.h"
#include "support/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Drives the general-parameters window TFParGen against the ParGen.xml file whose path the shared
// program state holds. Each test prepares that file, either from the pargen test-data folder or
// from inline text, opens the window with FormShow, presses OK through Btn_OKClick and reads back
// what was saved. useFile and useText prepare the input, openAndOk runs the open-then-OK sequence
// and reports whether the result became mrOk, and written extracts one element's text from the
// saved bytes. The cases cover byte-for-byte round trips, defaults for missing elements, list
// matching rules, broken files that warn and then ask before overwriting, and invalid input or
// failed saves that leave the file as it was. Dialogs are captured in m_fakes.dialogs and checked
// for count, type and text.
QString dataPath(const char* name)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/config/pargen/") + QLatin1String(name);
}

class ParGenFile : public test::ParGenFormTest {
protected:
    // Every helper goes through this path, so redirecting File_ParGen (as the failed-save test
    // does) redirects them all.
    QString file() const { return programState().File_ParGen; }
    void useFile(const char* name) { useText(test::readFile(dataPath(name))); }
    // A fatal assertion inside a helper returns only from the helper. The calling test then
    // continues with whatever file state resulted.
    void useText(const QByteArray& xml) { ASSERT_TRUE(test::writeFile(file(), xml)); }

    // Opens the window and presses OK; true when it closed with OK.
    bool openAndOk()
    {
        // Clearing the result first means a leftover mrOk from an earlier call cannot make this
        // return true.
        m_form->setResult(mrNone);
        m_form->FormShow();
        m_form->Btn_OKClick();
        return m_form->result() == mrOk;
    }

    // Takes the text between the first "<element>" and the next "</". A self-closing element gives
    // an empty string, and an absent one gives "<missing>", so absent and empty can be told apart.
    // For example, in "<A>51</A>" the open tag is at 0 with size 3, the close is at 5, and mid(3,
    // 2) gives "51".
    QString written(const char* element) const
    {
        const QByteArray bytes = test::readFile(file());
        const QByteArray open = QByteArray("<") + element + ">";
        const qsizetype b = bytes.indexOf(open);
        if (b < 0)
            return bytes.contains(QByteArray("<") + element + "/>") ? QString()
                                                                    : QStringLiteral("<missing>");
        const qsizetype e = bytes.indexOf("</", b);
        return QString::fromUtf8(bytes.mid(b + open.size(), e - b - open.size()));
    }
};

// With no file at all, OK writes exactly the default document and raises no message.
TEST_F(ParGenFile, NoFileWritesTheDefaultDocument)
{
    ASSERT_TRUE(openAndOk());
    EXPECT_EQ(test::readFile(file()), test::readFile(dataPath("default.xml")));
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
}

// A case name and the test-data file to load.
struct RoundTripCase {
    const char* name;
    const char* file;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

constexpr RoundTripCase kRoundTrips[] = {
    {"defaults", "default.xml"},
    {"everyFieldChanged", "all_changed.xml"},
    {"otaaWithUsHybridAndLongName", "otaa_us915_hybrid.xml"},
};

class ParGenRoundTrip : public ParGenFile, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ParGenRoundTrip, OkWithoutChangeKeepsTheFileByteForByte)
{
    // The file is written as is, and no control is touched before OK.
    useFile(GetParam().file);
    const QByteArray before = test::readFile(file());
    ASSERT_FALSE(before.isEmpty());
    // On failure, the first captured dialog text is printed, to show why OK was refused.
    ASSERT_TRUE(openAndOk()) << (m_fakes.dialogs.messages.empty()
                                     ? std::string()
                                     : m_fakes.dialogs.messages.front().text.toStdString());
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ParGenRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored 200 is ignored. Region EU868 with rate item 0 gives 51, both in the field and in the
// saved file.
TEST_F(ParGenFile, StoredPayloadIsRecomputedFromRegionAndRate)
{
    useText(
        "<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF_Band>"
        "<LoRa_DataRate>0 -\tLoRa: SF12/125kHz 250 [bit/s]</LoRa_DataRate>"
        "<LoRa_Payload_Size>200</LoRa_Payload_Size></Par_Gen>");
    m_form->FormShow();
    EXPECT_EQ(m_form->E_LoRa_Payload_Size->text(), QStringLiteral("51"));
    m_form->Btn_OKClick();
    EXPECT_EQ(written("LoRa_Payload_Size"), QStringLiteral("51"));
}

TEST_F(ParGenFile, ListTextsMatchWithCaseIgnoredAndAreWrittenAsListed)
{
    useText(
        "<Par_Gen><LoRa_RF_Band>eu868</LoRa_RF_Band><LoRa_FPort>VARIABLE</LoRa_FPort>"
        "</Par_Gen>");
    ASSERT_TRUE(openAndOk());
    // "eu868" matched an item with case ignored and is saved as the list spells it. "VARIABLE" is
    // saved as "Variable" in the same way.
    EXPECT_EQ(written("LoRa_RF_Band"), QStringLiteral("EU868"));
    EXPECT_EQ(written("LoRa_FPort"), QStringLiteral("Variable"));
    // Missing data rate: the first item of the stored region, not the no-file default.
    EXPECT_EQ(written("LoRa_DataRate"), QStringLiteral("0 -\tLoRa: SF12/125kHz 250 [bit/s]"));
}

TEST_F(ParGenFile, DataRateTakesOnlyAnExactItemTextElseTheFirstItem)
{
    struct Case {
        const char* stored;
        const char* shown;
        const char* payload;
    };
    // Only the first entry matches an item exactly, and it gives rate 3 with payload 115. The
    // others differ in letter case, a blank where the item has a tab, or a trailing blank, and
    // they fall back to item 0 with payload 51.
    const Case cases[] = {
        {"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", "3 -\tLoRa: SF9/125kHz 1760 [bit/s]", "115"},
        // Unlike the other lists, letter case counts: the items are told apart by such details.
        {"3 -\tLORA: SF9/125KHZ 1760 [BIT/S]", "0 -\tLoRa: SF12/125kHz 250 [bit/s]", "51"},
        {"3 - LoRa: SF9/125kHz 1760 [bit/s]", "0 -\tLoRa: SF12/125kHz 250 [bit/s]", "51"},
        {"3 -\tLoRa: SF9/125kHz 1760 [bit/s] ", "0 -\tLoRa: SF12/125kHz 250 [bit/s]", "51"},
    };
    // Each pass rewrites the file, so one case's saved result cannot feed the next.
    for (const Case& c : cases) {
        useText(QByteArray("<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF_Band><LoRa_DataRate>") + c.stored
                + "</LoRa_DataRate></Par_Gen>");
        ASSERT_TRUE(openAndOk()) << c.stored;
        EXPECT_EQ(written("LoRa_DataRate"), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(written("LoRa_Payload_Size"), QString::fromUtf8(c.payload)) << c.stored;
    }
}

TEST_F(ParGenFile, UnknownRegionLeavesListsEmptyAndOkRefuses)
{
    // EU433 is not in the region list, so the region stays at index -1, the rate list stays empty
    // and the payload reads 0.
    useText("<Par_Gen><LoRa_RF_Band>EU433</LoRa_RF_Band></Par_Gen>");
    const QByteArray before = test::readFile(file());
    EXPECT_FALSE(openAndOk());
    EXPECT_EQ(m_form->CB_LoRa_RF_Band->currentIndex(), -1);
    EXPECT_EQ(m_form->CB_LoRa_DataRate->count(), 0);
    EXPECT_EQ(m_form->E_LoRa_Payload_Size->text(), QStringLiteral("0"));
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error LoRa!! RF Band cannot be empty"));
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    // The refused OK leaves the file's bytes untouched.
    EXPECT_EQ(test::readFile(file()), before);
}

TEST_F(ParGenFile, CheckBoxesTakeOnlyOneAndWiFiDhcpIsAlwaysWrittenOff)
{
    // Only "1" counts as checked. "true" and "Y" are saved as 0, and the Wi-Fi DHCP box is saved
    // as 0 even when stored as 1.
    useText(
        "<Par_Gen><Eth_Conn_DHCP_Cable>true</Eth_Conn_DHCP_Cable>"
        "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
        "<Eth_Conn_Enable_DNS>Y</Eth_Conn_Enable_DNS>"
        "<S7_Protocol_EN_GAT>1</S7_Protocol_EN_GAT></Par_Gen>");
    ASSERT_TRUE(openAndOk());
    EXPECT_EQ(written("Eth_Conn_DHCP_Cable"), QStringLiteral("0"));
    EXPECT_EQ(written("Eth_Conn_DHCP_WiFi"), QStringLiteral("0"));
    EXPECT_EQ(written("Eth_Conn_Enable_DNS"), QStringLiteral("0"));
    EXPECT_EQ(written("S7_Protocol_EN_GAT"), QStringLiteral("1"));
}

TEST_F(ParGenFile, EmptyRootTakesTheMissingDefaults)
{
    useText("<Par_Gen/>");
    ASSERT_TRUE(openAndOk());
    // These values are what an empty root yields for the region, rate, payload and two octets.
    EXPECT_EQ(written("LoRa_RF_Band"), QStringLiteral("AS923"));
    EXPECT_EQ(written("LoRa_DataRate"), QStringLiteral("0\t- LoRa: SF12/125kHz 250 [bit/s]"));
    EXPECT_EQ(written("LoRa_Payload_Size"), QStringLiteral("59"));
    EXPECT_EQ(written("Eth_Conn_Secondary_DNS3"), QStringLiteral("4"));
    EXPECT_EQ(written("S7_Protocol_GAT4"), QStringLiteral("1"));

    // Every other element missing from a file takes the value it has without the file.
    useText(test::readFile(dataPath("default.xml")));
    QStringList expected;
    for (const ParGenElement& e : parGenElements())
        expected.append(written(e.name));
    useText("<Par_Gen/>");
    ASSERT_TRUE(openAndOk());
    // Index i lines up with expected[i] because both loops walk parGenElements in the same order.
    // The rate and the payload are checked above and left out here.
    for (std::size_t i = 0; i < parGenElements().size(); ++i) {
        const ParGenElement& e = parGenElements()[i];
        if (e.id != PG::LoRa_DataRate && e.id != PG::LoRa_Payload_Size) {
            EXPECT_EQ(written(e.name), expected[qsizetype(i)]) << e.name;
        }
    }
}

TEST_F(ParGenFile, CommentBeforeTheRootStillReadsTheValues)
{
    // Such a file once read as empty and the next OK replaced every value by a default.
    useText(
        "<!--SW_VERSION = 1.002--><Par_Gen><Eth_Conn_Device_Name>gw-7</Eth_Conn_Device_Name>"
        "</Par_Gen>");
    // A comment ahead of the root must not stop the values from being read.
    m_form->FormShow();
    EXPECT_EQ(m_form->E_EthConn_Device_Name->text(), QStringLiteral("gw-7"));
}

TEST_F(ParGenFile, NameLongerThanTheTypingLimitIsKept)
{
    // 40 characters, longer than the 31 that typing or pasting admits into this field, and kept in
    // full through open and OK.
    const QString name = QString(40, QLatin1Char('n'));
    useText("<Par_Gen><Eth_Conn_Device_Name>" + name.toUtf8()
            + "</Eth_Conn_Device_Name></Par_Gen>");
    ASSERT_TRUE(openAndOk());
    EXPECT_EQ(written("Eth_Conn_Device_Name"), name);
}

TEST_F(ParGenFile, UndoingADeletionBringsBackTheStoredTextWhole)
{
    // A name longer than typing allows and a key in lower case, both as the file holds them.
    const QString name = QString(40, QLatin1Char('n'));
    // A lower-case key as stored. It stays as the file holds it until the user types into it.
    const QString key = QStringLiteral("00aa11bb22cc33dd");
    useText("<Par_Gen><Eth_Conn_Device_Name>" + name.toUtf8()
            + "</Eth_Conn_Device_Name><LoRa_JoinEUI>" + key.toUtf8() + "</LoRa_JoinEUI></Par_Gen>");
    m_form->FormShow();
    for (QLineEdit* field : {m_form->E_EthConn_Device_Name, m_form->E_LoRa_JoinEUI}) {
        const QString stored = field->text();
        field->setFocus();
        field->selectAll();
        // Selecting all and pressing Delete empties the field, so the undo below has a whole text
        // to bring back.
        QTest::keyClick(field, Qt::Key_Delete);
        ASSERT_EQ(field->text(), QString());
        // Ctrl+Z as X11 delivers it, with its control character as the text.
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        QCoreApplication::sendEvent(field, &undo);
        EXPECT_EQ(field->text(), stored) << field->objectName().toStdString();
        // Typing after the undo is held to the limit again.
        field->end(false);
        // Both fields are at or beyond their limit after the undo (40 against 31, and 16 against
        // 16), so the typed 1 is refused.
        QTest::keyClicks(field, QStringLiteral("1"));
        EXPECT_EQ(field->text(), stored) << field->objectName().toStdString();
    }
    m_form->Btn_OKClick();
    ASSERT_EQ(m_form->result(), mrOk);
    // The undone name is saved whole, all 40 characters.
    EXPECT_EQ(written("Eth_Conn_Device_Name"), name);
}

// QByteArray is not a literal type, so this table is const rather than constexpr.
struct BrokenCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The binary entry passes its length explicitly, so the zero byte inside it is kept.
const BrokenCase kBroken[] = {
    {"truncated", QByteArray("<Par_Gen><Eth_Conn_Device_Name>gw</Eth_Conn_Dev")},
    {"notXml", QByteArray("this is not a configuration")},
    {"empty", QByteArray()},
    {"binary", QByteArray("\x00\x01\xff\xfe<", 5)},
};

class ParGenBrokenFile : public ParGenFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ParGenBrokenFile, DefaultsAndAWarningThenAskBeforeOverwriting)
{
    useText(GetParam().bytes);
    m_form->FormShow();
    // Opening a broken file raises exactly one warning that names the file, and the controls take
    // the no-file values.
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("ParGen.xml")));
    EXPECT_EQ(m_form->values(), parGenNoFileValues());

    // Refusing keeps the file and the window open.
    m_fakes.dialogs.messageAnswers = {mrNo};
    m_form->setResult(mrNone);
    m_form->Btn_OKClick();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 2u);
    EXPECT_EQ(m_fakes.dialogs.messages[1].type, TMsgDlgType::mtConfirmation);
    // After No, the result is not mrOk and the file still holds its broken bytes.
    EXPECT_NE(m_form->result(), mrOk);
    EXPECT_EQ(test::readFile(file()), GetParam().bytes);

    // Agreeing writes the values shown.
    m_fakes.dialogs.messageAnswers = {mrYes};
    m_form->Btn_OKClick();
    EXPECT_EQ(m_form->result(), mrOk);
    EXPECT_EQ(test::readFile(file()), test::readFile(dataPath("default.xml")));
}

INSTANTIATE_TEST_SUITE_P(Files, ParGenBrokenFile, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParGenFile, FailedSaveIsReportedAndTheWindowStaysOpen)
{
    // The folder does not exist, so the save cannot create the file.
    programState().File_ParGen = path(QStringLiteral("missing-folder/ParGen.xml"));
    // openAndOk returns false because the failed save leaves the result short of mrOk.
    EXPECT_FALSE(openAndOk());
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("ParGen.xml")));
}

TEST_F(ParGenFile, InvalidInputWritesNothing)
{
    m_form->FormShow();
    // 61 is one past the accepted 5 to 60 range.
    m_form->E_LoRa_LNCHECK->setText(QStringLiteral("61"));
    m_form->Btn_OKClick();
    // There was no file before, and the refused OK does not create one.
    EXPECT_FALSE(QFile::exists(file()));
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error LoRa!! LNCHECK must be between 5 and 60 minutes"));
    // The invalid value stays in the field so the user can correct it.
    EXPECT_EQ(m_form->E_LoRa_LNCHECK->text(), QStringLiteral("61"));
}

}  // namespace
}  // namespace zfw
