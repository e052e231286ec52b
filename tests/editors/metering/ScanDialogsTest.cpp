// The three scan dialogs as a user fills them: the key typed in lower case, the start
// register in decimal and hexadecimal, and the per-node rows with the first faulty one named;
// where the centred dialogs of the scan and network windows open.

#include "editors/metering/UNewIDNode.h"
#include "editors/metering/UScanDialogs.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace zfw {
namespace {

// Fixture shared by every test here: SetUp resets the program state, stamps the build's SW_Code
// and fills the default language, and TearDown resets again so no state reaches the next test.
class ScanDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        programState().SW_Code = QString::fromLatin1(Build_SW_Code);
        Fill_Default_Language(programState());
    }
    void TearDown() override { resetProgramState(); }
    // Language string n, the text a dialog is expected to pass to the message service when it
    // refuses input.
    QString text(int n) const { return programState().lang(n); }
    // Texts of every message the fake dialog service has recorded so far, in the order raised;
    // tests compare the whole list, so one extra message fails them.
    QStringList messages() const
    {
        QStringList l;
        for (const auto& m : fakes.dialogs.messages)
            l.append(m.text);
        return l;
    }

    test::ScopedFakeServices fakes;
};

// One key typed into the wireless key dialog and the language text it should be refused with.
struct KeyCase {
    const char* name;
    const char* typed;
    int refusal;  // 0: closes with OK
};

// By these cases the length is checked first: 31 characters and the empty key both get text 2304,
// and only a full-length key with a G reaches text 2303; 33 typed characters are cut to 32 by the
// field and accepted.
const KeyCase kKeys[] = {
    {"ThirtyOneCharacters", "0123456789abcdef0123456789abcde", 2304},
    {"LetterG", "0123456789ABCDEF0123456789ABCDEG", 2303},
    {"LowerCaseTurnsUpper", "0123456789abcdef0123456789abcdef", 0},
    {"Empty", "", 2304},
    {"ThirtyThreeCutToThirtyTwo", "0123456789ABCDEF0123456789ABCDEF0", 0},
};

class KeyDialog : public ScanDialogs, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDialog, ChecksLengthThenCharacters)
{
    const KeyCase& c = GetParam();
    TFInsertKeyWireless dialog(nullptr, &fakes.dialogs);
    EXPECT_EQ(dialog.size(), QSize(481, 47));
    EXPECT_EQ(dialog.L_InsKey->text(), QStringLiteral("Insert Key (HEX)"));
    // keyClicks types each character as a key event, so the field's own upper-casing and
    // 32-character cut are tested as a user meets them.
    QTest::keyClicks(dialog.E_Key, QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.E_Key->text(), QString::fromLatin1(c.typed).toUpper().left(32));
    dialog.Btn_OK->click();
    // An accepted key raises no message and sets mrOk; a refused one raises exactly its one text
    // and leaves the result at 0.
    if (c.refusal == 0) {
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(dialog.result(), int(mrOk));
    } else {
        EXPECT_EQ(messages(), QStringList{text(c.refusal)});
        EXPECT_EQ(dialog.result(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDialog, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanDialogs, StartRegisterTakesOneTo65535)
{
    TFScanModbusStart dialog(nullptr, &fakes.dialogs);
    EXPECT_EQ(dialog.size(), QSize(331, 162));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Start Modbus Register"));
    EXPECT_EQ(dialog.L_SW_Code->text(), QStringLiteral("SCAN & DECODE"));
    // Zero, one past 65535 and a non-number are each refused with text 2206, giving the three
    // identical messages checked after the loop.
    for (const char* bad : {"0", "65536", "abc"}) {
        dialog.E_StartModAdd->setText(QString::fromLatin1(bad));
        dialog.Btn_OK->click();
        EXPECT_EQ(dialog.result(), 0) << bad;
    }
    EXPECT_EQ(messages(), QStringList(3, text(2206)));
    const struct {
        const char* typed;
        int value;
    } good[] = {{"1", 1}, {"65535", 65535}, {"$FFFF", 65535}, {"0x10", 16}};
    for (const auto& g : good) {
        // The previous pass left mrOk; resetting to 0 makes each pass prove its own acceptance.
        dialog.setResult(0);
        dialog.E_StartModAdd->setText(QString::fromLatin1(g.typed));
        dialog.Btn_OK->click();
        EXPECT_EQ(dialog.result(), int(mrOk)) << g.typed;
        EXPECT_EQ(dialog.StartModAdd, g.value) << g.typed;
    }
}

TEST_F(ScanDialogs, PerNodeStartNamesTheFirstFaultyRow)
{
    TFModbusStartAdd_SD dialog(nullptr, &fakes.dialogs);
    EXPECT_EQ(dialog.size(), QSize(511, 336));
    EXPECT_EQ(dialog.CB_En_NodeState->text(), QStringLiteral("Enable Node State"));
    dialog.Btn_OK->click();  // no data rows: accepted at once
    EXPECT_EQ(dialog.result(), int(mrOk));

    dialog.setResult(0);
    dialog.setNodes({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(dialog.startRegisters(), (std::vector<QString>{"1", "1", "1"}));
    dialog.setStartRegister(1, QStringLiteral("100"));
    dialog.setStartRegister(2, QString());
    dialog.setStartRegister(3, QStringLiteral("60000"));
    // Rows 2 (empty) and 3 (60000) are both faulty, yet this click adds only one message, for row
    // 2; once row 2 is fixed the next click reports row 3, with text 2410 instead of 2409.
    dialog.Btn_OK->click();
    EXPECT_EQ(dialog.result(), 0);
    dialog.setStartRegister(2, QStringLiteral("200"));
    dialog.Btn_OK->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(messages(), (QStringList{text(2408) + QStringLiteral("2") + text(2409),
                                       text(2408) + QStringLiteral("3") + text(2410)}));
    // "$100" is accepted where 60000 was refused, and with no faulty row left the click closes
    // with mrOk.
    dialog.setStartRegister(3, QStringLiteral("$100"));
    dialog.Btn_OK->click();
    EXPECT_EQ(dialog.result(), int(mrOk));
}

// A named factory building one dialog type, as a TModalForm, under the given owner.
struct CentredCase {
    const char* name;
    std::function<std::unique_ptr<TModalForm>(QWidget* parent)> make;
};

template <class Dialog>
CentredCase centred(const char* name)
{
    return {name, [](QWidget* parent) { return std::make_unique<Dialog>(parent); }};
}

const CentredCase kCentred[] = {
    centred<TFNewIDNode>("NewNodeId"),
    centred<TFScanModbusStart>("StartRegister"),
    centred<TFModbusStartAdd_SD>("PerNodeStart"),
};

class CentredDialog : public ScanDialogs, public ::testing::WithParamInterface<CentredCase> {};

// The owner sits in the screen's corner; the dialog still opens in the middle of the screen,
// at each showing.
TEST_P(CentredDialog, OpensCentredOnTheScreenWhereverItsOwnerIs)
{
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    // The owner is shown and its events processed before the dialog exists, so the dialog is built
    // against an owner already placed in the corner.
    QApplication::processEvents();
    const std::unique_ptr<TModalForm> dialog = GetParam().make(&owner);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (int showing = 0; showing < 2; ++showing) {
        dialog->show();
        QApplication::processEvents();
        const QPoint off = dialog->frameGeometry().center() - middle;
        // One pixel of slack allows for halving odd widths and heights.
        EXPECT_LE(std::abs(off.x()), 1) << showing;
        EXPECT_LE(std::abs(off.y()), 1) << showing;
        dialog->hide();
        // Moving to 0,0 between showings means the second pass only succeeds if showing centres
        // the dialog again.
        dialog->move(0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CentredDialog, ::testing::ValuesIn(kCentred),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zfw
