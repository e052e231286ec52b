/*
 * Device update dialog with two modes chosen by Form_Type. Mode 1 (Ethernet) shows four address
 * fields; any other value shows a serial port list. In Ethernet mode, Update disables the controls
 * and sends echo requests to the typed address until two good replies arrive or time runs out. It
 * then stores the address and choices in the program state, writes Ethernet_Update.xml naming the
 * firmware and configuration files, and starts the update program; the controls come back when
 * that program ends. In serial mode, Update only stores the two choices.
 */
#include "config/UBoot.h"

#include "common/LanguageTextsBoot.h"
#include "common/ProjectXml.h"
#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "config/UpdateProgram.h"
#include "controls/FormParts.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/SerialPorts.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamWriter>

namespace zfw {

namespace {

// Every panel has this width. The heights are the panels' heights as layoutPanels stacks them, and
// their sum is the client height.
constexpr int kClientWidth = 449;
constexpr int kTitleHeight = 66;
constexpr int kAddressHeight = 64;
constexpr int kSearchHeight = 160;
constexpr int kOptionsHeight = 66;
constexpr int kSerialHeight = 56;
constexpr int kButtonHeight = 56;

// Echo requests: 89 data characters, 400 ms for each reply, 10 ms pause before the next
// one, two good replies suffice, and no new request after 5 s.
constexpr char kPingData[] =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";
constexpr int kPingTimeoutMs = 400;
constexpr int kPingPauseMs = 10;
constexpr int kPingGoodReplies = 2;
constexpr int kPingTotalMs = 5000;
// Every request takes at least the pause, so no run can need more tries than this; the cap
// only matters when the clock stands still.
constexpr int kPingMaxTries = kPingTotalMs / kPingPauseMs;

// Indices into CB_Update_Options, in the order Set_Lang adds its three items. Update_Option_Index
// stores one of them.
constexpr int kOptionFirmwareAndConfiguration = 0;
constexpr int kOptionFirmware = 1;
constexpr int kOptionConfiguration = 2;

// One file of the operation list with the values in which the three kinds differ.
struct UpdateOperation {
    // Full path, written as Ope_FileName.
    QString fileName;
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
    const char* writeInternalData;
    // "1" only on the last operation of each list: bank2 whenever it is sent, and the firmware
    // only when it is sent alone.
    const char* goToAppAfter;
};

// The panel gets the full client width. layoutPanels later places it, and may resize it in the
// case of the options panel.
QWidget* makePanel(QWidget* parent, const char* name, int height)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->resize(kClientWidth, height);
    return p;
}

}  // namespace

// Services given here replace the program-wide ones where they are set, as echoClient and clock
// show. The update program's time limit starts at kStartProgramLimitMs.
TFBoot::TFBoot(QWidget* parent, const BootServices& with)
    : TForm(parent), m_services(with), m_programTimeLimitMs(kStartProgramLimitMs)
{
    setObjectName(QStringLiteral("TFBoot"));
    // The controls must exist before Set_Lang gives them texts and sizes, and before layoutPanels
    // stacks them.
    createControls();
    L_SW_Code->setText(programState().SW_Code);
    L_SW_Code->adjustSize();
    Set_Lang();
    layoutPanels();
}

void TFBoot::createControls()
{
    P_Title = makePanel(this, "P_Title", kTitleHeight);
    const TitlePanel title = makeSoftwareLabels(P_Title, QPoint(16, 6), QPoint(16, 44), 30);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    // A bold copy of the window font, used only for the dots between the address fields.
    QFont descFont = font();
    descFont.setBold(true);

    P_IP_Address = makePanel(this, "P_IP_Address", kAddressHeight);
    L_IP_Address = makeFormLabel(P_IP_Address, "L_IP_Address", 16, 8);
    // Pointers to the four member pointers, so the loop can store each new field in its own
    // member.
    QLineEdit** edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(QStringLiteral("0"), P_IP_Address);
        e->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        // Fields sit 64 pixels apart. For example, the third field (i = 2) starts at 16 + 128 =
        // 144, and its dot label sits 52 pixels further, at 196.
        e->setGeometry(16 + i * 64, 30, 48, 24);
        e->setAlignment(Qt::AlignCenter);
        // The window filters each field's keys so that a typed dot can move focus to the next
        // field; see eventFilter and KeyPress.
        e->installEventFilter(this);
        *edits[i] = e;
        if (i < 3) {
            auto* dot = makeFormLabel(P_IP_Address, "L_Dot", 16 + i * 64 + 52, 34);
            dot->setText(QStringLiteral("."));
            dot->setFont(descFont);
            dot->adjustSize();
        }
    }

    // The device search is not offered by this model; its panel exists but no mode shows it.
    P_Eth_Search = makePanel(this, "P_Eth_Search", kSearchHeight);
    L_Eth_Search = makeFormLabel(P_Eth_Search, "L_Eth_Search", 16, 8);
    Btn_Eth_Search = new TBootButton(P_Eth_Search);
    Btn_Eth_Search->setObjectName(QStringLiteral("Btn_Eth_Search"));
    Btn_Eth_Search->setGeometry(kClientWidth - 116, 4, 100, 26);
    LV_Eth_Devices = new QTreeWidget(P_Eth_Search);
    LV_Eth_Devices->setObjectName(QStringLiteral("LV_Eth_Devices"));
    LV_Eth_Devices->setColumnCount(2);
    LV_Eth_Devices->setRootIsDecorated(false);
    LV_Eth_Devices->setGeometry(16, 34, kClientWidth - 32, 96);
    CB_Eth_Search = new QCheckBox(P_Eth_Search);
    CB_Eth_Search->setObjectName(QStringLiteral("CB_Eth_Search"));
    CB_Eth_Search->move(16, 136);

    P_Options = makePanel(this, "P_Options", kOptionsHeight);
    L_Update_Option = makeFormLabel(P_Options, "L_Update_Option", 16, 8);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setGeometry(16, 28, 240, 26);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setGeometry(276, 30, kClientWidth - 292, 22);
    // Starts checked, but FormShow replaces this with the stored Update_Read_Back at each showing.
    CB_Update_Option_Read_Back->setChecked(true);
    // A fresh installation may lack the firmware file: the window says so while the chosen
    // update would send it, instead of leaving the update program to fail on it unexplained.
    L_Firmware_Missing = new QLabel(P_Options);
    L_Firmware_Missing->setObjectName(QStringLiteral("L_Firmware_Missing"));
    L_Firmware_Missing->setWordWrap(true);
    // Plain text, so a path holding markup characters is shown exactly as written.
    L_Firmware_Missing->setTextFormat(Qt::PlainText);
    // Height 0 until layoutPanels gives it the height its wrapped text needs at this width.
    L_Firmware_Missing->setGeometry(16, 60, kClientWidth - 32, 0);
    L_Firmware_Missing->hide();

    P_Serial = makePanel(this, "P_Serial", kSerialHeight);
    CB_COM_Port = new QComboBox(P_Serial);
    CB_COM_Port->setObjectName(QStringLiteral("CB_COM_Port"));
    CB_COM_Port->setGeometry(16, 16, 160, 26);
    Btn_COM_List = new TBootButton(P_Serial);
    Btn_COM_List->setObjectName(QStringLiteral("Btn_COM_List"));
    Btn_COM_List->setGeometry(184, 14, 30, 30);

    P_Button = makePanel(this, "P_Button", kButtonHeight);
    Btn_Cancel = new TBootButton(P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(16, 12, 130, 32);
    // Cancel closes the window through its modal result, but done refuses to close while a check
    // or update is running.
    Btn_Cancel->setModalResult(mrCancel);
    Btn_Update = new TBootButton(P_Button);
    Btn_Update->setObjectName(QStringLiteral("Btn_Update"));
    Btn_Update->setGeometry(kClientWidth - 16 - 210, 12, 210, 32);

    connect(Btn_Update, &QAbstractButton::clicked, this, &TFBoot::Btn_UpdateClick);
    connect(Btn_COM_List, &QAbstractButton::clicked, this, &TFBoot::Btn_COM_ListClick);
    // Changing the option rechecks whether the firmware file is needed and present, and lays the
    // panels out again.
    connect(CB_Update_Options, &QComboBox::currentIndexChanged, this,
            &TFBoot::updateFirmwareNotice);

    // Address panel, search panel, options, buttons, serial panel.
    QWidget* order[] = {E_IP1,
                        E_IP2,
                        E_IP3,
                        E_IP4,
                        Btn_Eth_Search,
                        LV_Eth_Devices,
                        CB_Eth_Search,
                        CB_Update_Options,
                        CB_Update_Option_Read_Back,
                        Btn_Cancel,
                        Btn_Update,
                        CB_COM_Port,
                        Btn_COM_List};
    // Links each widget to the next one: 13 widgets, so 12 links.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// The search panel always stays hidden. Mode 1 shows the address panel, and any other mode shows
// the serial panel in the same place.
void TFBoot::layoutPanels()
{
    const bool ethernet = Form_Type == 1;
    P_Eth_Search->hide();
    P_IP_Address->setVisible(ethernet);
    P_Serial->setVisible(!ethernet);
    P_Options->show();
    int options = kOptionsHeight;
    // When the notice shows, the options panel ends 8 pixels below it. For example, with the label
    // at y 60 and a wrapped height of 32, its bottom is 91 and the panel is 100 high.
    if (!L_Firmware_Missing->isHidden()) {
        L_Firmware_Missing->resize(L_Firmware_Missing->width(),
                                   L_Firmware_Missing->heightForWidth(L_Firmware_Missing->width()));
        options = L_Firmware_Missing->geometry().bottom() + 1 + 8;
    }
    P_Options->resize(kClientWidth, options);
    // Title, then the mode's panel, the options and the buttons, stacked without gaps.
    QWidget* stack[] = {P_Title, ethernet ? P_IP_Address : P_Serial, P_Options, P_Button};
    // Example: in Ethernet mode without the notice, heights 66, 64, 66 and 56 put the panels at 0,
    // 66, 130 and 196, and the client is 252 high.
    int top = 0;
    for (QWidget* p : stack) {
        p->move(0, top);
        top += p->height();
    }
    // Runs again after every notice change, so the window height follows the options panel.
    setFixedClientSize(kClientWidth, top);
}

// Re-reads every text from the language table. The title and description depend on the mode.
void TFBoot::Set_Lang()
{
    const ProgramState& s = programState();
    const bool ethernet = Form_Type == 1;
    setWindowTitle(s.lang(ethernet ? BootText::EthernetTitle : BootText::SerialTitle));
    L_SW_Desc->setText(
        s.lang(ethernet ? BootText::EthernetDescription : BootText::SerialDescription));
    L_SW_Desc->adjustSize();
    L_IP_Address->setText(s.lang(BootText::IpAddressLabel));
    L_IP_Address->adjustSize();
    L_Update_Option->setText(s.lang(BootText::UpdateOptionsLabel));
    L_Update_Option->adjustSize();
    // Clearing and refilling the list fire currentIndexChanged, so updateFirmwareNotice and
    // layoutPanels also run from here. The list ends on the first option; FormShow restores the
    // stored choice afterwards.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({s.lang(BootText::FirmwareAndConfiguration),
                                 s.lang(BootText::FirmwareOnly),
                                 s.lang(BootText::ConfigurationOnly)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(s.lang(BootText::ReadBack));
    Btn_Cancel->setText(s.lang(BootText::Cancel));
    Btn_Update->setText(s.lang(BootText::Update));
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i)
        edits[i]->setToolTip(s.lang(textAfter(BootText::IpByte1Hint, i)));
    CB_Update_Options->setToolTip(s.lang(BootText::UpdateOptionsHint));
    CB_Update_Option_Read_Back->setToolTip(s.lang(BootText::ReadBackHint));
    Btn_Cancel->setToolTip(s.lang(BootText::CancelHint));
    Btn_Update->setToolTip(s.lang(BootText::UpdateHint));

    // The search panel gets its texts even though layoutPanels never shows it.
    L_Eth_Search->setText(s.lang(BootText::DeviceSearchLabel));
    L_Eth_Search->adjustSize();
    Btn_Eth_Search->setText(s.lang(BootText::DeviceSearchButton));
    LV_Eth_Devices->setHeaderLabels(
        {s.lang(BootText::IpAddressColumn), s.lang(BootText::MacAddressColumn)});
    CB_Eth_Search->setText(s.lang(BootText::DeviceSearchOption));
    CB_Eth_Search->adjustSize();
    Btn_Eth_Search->setToolTip(s.lang(BootText::DeviceSearchButtonHint));
    LV_Eth_Devices->setToolTip(s.lang(BootText::DeviceListHint));
    CB_Eth_Search->setToolTip(s.lang(BootText::DeviceSearchOptionHint));
}

// Only a show requested by the program reruns FormShow. Spontaneous shows from the window system
// leave the fields as the user left them.
void TFBoot::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFBoot::FormShow()
{
    ProgramState& s = programState();
    // The style's reload picture takes a noticeable time to look up, and the serial panel
    // that shows it is seldom used: it is fetched at the first showing, not at start-up.
    if (Btn_COM_List->glyph().isNull())
        Btn_COM_List->setGlyph(
            style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16).toImage());
    // Texts, build code and layout are refreshed at each showing, so a language or identity
    // changed since construction appears.
    Set_Lang();
    L_SW_Code->setText(s.SW_Code);
    L_SW_Code->adjustSize();
    layoutPanels();

    // An index outside the list (never stored by this window) keeps the first option.
    const int option = s.Update_Option_Index;
    if (option >= 0 && option < CB_Update_Options->count())
        CB_Update_Options->setCurrentIndex(option);
    CB_Update_Option_Read_Back->setChecked(s.Update_Read_Back);
    // Rechecked at each showing, because the firmware file may have been added or removed since
    // the last one.
    updateFirmwareNotice();

    if (Form_Type == 1) {
        QString a, b, c, d;
        // The stored address fills the fields only when Split_IP_Address accepts it. Otherwise the
        // fields keep their previous text, "0" at first.
        if (!s.Device_IP_Address.isEmpty() && Split_IP_Address(s.Device_IP_Address, a, b, c, d)) {
            E_IP1->setText(a);
            E_IP2->setText(b);
            E_IP3->setText(c);
            E_IP4->setText(d);
        }
        E_IP1->setFocus();
    } else {
        // The serial mode lists the ports afresh at each showing.
        update_ComPort();
        CB_COM_Port->setFocus();
    }
}

// The firmware is looked for under one fixed name in the master folder; the update list names the
// same path.
QString TFBoot::firmwarePath() const
{
    return joinPath(programState().Dir_Master, QStringLiteral("SimK4R89.sim"));
}

void TFBoot::updateFirmwareNotice()
{
    // The file is only looked for, never read: the update program reads it.
    const int option = CB_Update_Options->currentIndex();
    // Every option except configuration-only sends the firmware. This includes index -1, which
    // occurs while the list is empty during Set_Lang's refill.
    const bool sendsFirmware = option != kOptionConfiguration;
    const QString path = firmwarePath();
    const bool missing = sendsFirmware && !QFileInfo::exists(path);
    L_Firmware_Missing->setText(missing ? programState().lang(BootText::FirmwareFileMissing)
                                              + QDir::toNativeSeparators(path)
                                        : QString());
    L_Firmware_Missing->setVisible(missing);
    layoutPanels();
}

// Only the four address fields install this filter. Single-character key presses go to KeyPress,
// and returning true swallows the key.
bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (edit && text.size() == 1 && KeyPress(edit, text.front()))
            return true;
    }
    return TForm::eventFilter(watched, event);
}

// A dot is never typed into a field. It moves focus to the next field when that field is enabled
// and visible; on the fourth field it does nothing. Every other key passes through.
bool TFBoot::KeyPress(QLineEdit* edit, QChar key)
{
    if (key != QLatin1Char('.'))
        return false;
    QLineEdit* next = edit == E_IP1   ? E_IP2
                      : edit == E_IP2 ? E_IP3
                      : edit == E_IP3 ? E_IP4
                                      : nullptr;
    // Tab as the reason makes the line edit select its text, as when the user tabs into it.
    if (next && next->isEnabled() && next->isVisible())
        next->setFocus(Qt::TabFocusReason);
    return true;
}

// Joins the fields as typed, without checking them. Both the echo requests and the update list use
// this text.
QString TFBoot::ipAddressText() const
{
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text()
           + QLatin1Char('.') + E_IP4->text();
}

// Uses the pinger given at construction; without one, the program-wide pinger.
IPinger& TFBoot::echoClient() const { return m_services.pinger ? *m_services.pinger : pinger(); }

IClock& TFBoot::clock() const
{
    return m_services.program.clock ? *m_services.program.clock : *services().clock;
}

// An empty m_updateProgram means the default update program for the current program state.
QString TFBoot::updateProgram() const
{
    return m_updateProgram.isEmpty() ? defaultUpdateProgram(programState()) : m_updateProgram;
}

void TFBoot::setBusy(bool busy)
{
    m_busy = busy;
    Btn_Update->setEnabled(!busy);
    Btn_Cancel->setEnabled(!busy);
    // The list must name the address that answered and the choices made before the check.
    P_IP_Address->setEnabled(!busy);
    P_Options->setEnabled(!busy);
}

// While busy, closing through done is refused, so the window stays open until the check and the
// update program have ended.
void TFBoot::done(int result)
{
    if (m_busy)
        return;
    TForm::done(result);
}

void TFBoot::Btn_UpdateClick()
{
    ProgramState& s = programState();
    if (m_busy)
        return;
    // The serial mode keeps the two choices for later and neither checks a device nor writes the
    // update list.
    if (Form_Type != 1) {
        s.Update_Option_Index = CB_Update_Options->currentIndex();
        s.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
        return;
    }

    // The old window left both buttons live while it processed events between echo
    // requests, so a second click started a second check and a second update program, and
    // Cancel closed the window in the middle. Both stay off until the program has ended.
    setBusy(true);
    Send_Ping();
}

// Resets the counters of one check and sends the first request. Replies arrive in echoAnswered,
// and each further request follows the pause.
void TFBoot::Send_Ping()
{
    ping_res = 0;
    m_pingNotPermitted = false;
    // The start is taken from a monotonic clock, so a change of the system time cannot shorten or
    // stretch the 5 s limit.
    m_pingStart = clock().monotonicMs();
    m_pingTries = 0;
    m_goodReplies = 0;
    sendEcho();
}

void TFBoot::sendEcho()
{
    // Counted at each send, so the cap of 5000 / 10 = 500 tries includes the first request.
    ++m_pingTries;
    echoClient().echo(ipAddressText(), QByteArray(kPingData), kPingTimeoutMs, this,
                      [this](const EchoResult& reply) { echoAnswered(reply); });
}

// A failed request ends the check at once and records whether it failed for lack of permission.
// Any other status is scored by PingReply, and the next step waits out the pause.
void TFBoot::echoAnswered(const EchoResult& reply)
{
    if (reply.status == EchoResult::Status::Failed) {
        m_pingNotPermitted = reply.notPermitted;
        pingFinished(false);
        return;
    }
    PingReply(reply);
    QTimer::singleShot(kPingPauseMs, this, &TFBoot::afterPingPause);
}

void TFBoot::afterPingPause()
{
    // Good replies need not be consecutive: each good one adds to the count, and a bad one only
    // sets ping_res to 2. Example: good, bad, good ends the check after the third request.
    if (ping_res == 1 && ++m_goodReplies >= kPingGoodReplies) {
        pingFinished(true);
        return;
    }
    // When time or tries run out, only the last reply decides, so one good reply at the very end
    // still counts as answered.
    if (clock().monotonicMs() - m_pingStart > kPingTotalMs || m_pingTries >= kPingMaxTries) {
        pingFinished(ping_res == 1);
        return;
    }
    sendEcho();
}

void TFBoot::pingFinished(bool answered)
{
    ProgramState& s = programState();
    if (!answered) {
        setBusy(false);
        // When the last scored reply brought no data, a not-found warning is shown. Otherwise, for
        // example after a failure before any reply, an error names the missing permission or asks
        // to check the address.
        if (ping_res == 2)
            services().dialogs->showWarning(s.lang(BootText::DeviceNotFound), this);
        else
            services().dialogs->showError(s.lang(m_pingNotPermitted ? BootText::PingNotPermitted
                                                                    : BootText::CheckIpAddress),
                                          this);
        return;
    }

    // Only an answered check stores the address and choices, so a failed check leaves the
    // remembered address unchanged.
    s.Device_IP_Address = ipAddressText();
    s.Update_Option_Index = CB_Update_Options->currentIndex();
    s.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();

    // Starting the program on an old or missing list would update the device with other
    // files than the user chose; a list that cannot be written stops here with its reason.
    QString error;
    if (!Compile_XML_Parameter_New_Boot(&error)) {
        setBusy(false);
        services().dialogs->showError(error, this);
        return;
    }
    // The window stays busy until the update program reports its end, whatever the result, with
    // m_programTimeLimitMs as its limit.
    Start_Program(
        s, updateProgram(), QString(), 0, this, m_programTimeLimitMs,
        [this](StartProgramResult) { setBusy(false); }, m_services.program);
}

void TFBoot::PingReply(const EchoResult& reply)
{
    // A reply counts as good only with status Reply and at least one byte received. Every other
    // answer scores 2.
    ping_res = reply.status == EchoResult::Status::Reply && reply.bytesReceived > 0 ? 1 : 2;
}

QByteArray TFBoot::ethernetUpdateXml() const
{
    const ProgramState& s = programState();
    // The list is built from the controls as they stand, so it matches what the window shows.
    const char* readBack = CB_Update_Option_Read_Back->isChecked() ? "1" : "0";
    const int option = CB_Update_Options->currentIndex();

    // Both configuration banks are read from the bin folder inside the active project.
    const QString binDir = joinPath(s.Dir_Project, QStringLiteral("bin"));
    const UpdateOperation firmware{
        firmwarePath(), "0x8000", "1", "1", "0", option == kOptionFirmware ? "1" : "0"};
    const UpdateOperation bank1{
        joinPath(binDir, QStringLiteral("bank1.bin")), "0x07000", "2", "0", "1", "0"};
    const UpdateOperation bank2{
        joinPath(binDir, QStringLiteral("bank2.bin")), "0x80000", "2", "0", "0", "1"};
    std::vector<const UpdateOperation*> operations;
    // Example: configuration-only lists bank1 then bank2, and only bank2 carries goToAppAfter "1".
    switch (option) {
    case kOptionFirmware: operations = {&firmware}; break;
    case kOptionConfiguration: operations = {&bank1, &bank2}; break;
    case kOptionFirmwareAndConfiguration:
    default:  // no choice made yet
        operations = {&firmware, &bank1, &bank2};
        break;
    }

    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("Ethernet_Update"));
    w.writeTextElement(QStringLiteral("Version"), QStringLiteral("1000"));
    w.writeTextElement(QStringLiteral("Title"),
                       QStringLiteral("Brenikcorp - CFK4R89 Ethernet Update"));
    w.writeTextElement(QStringLiteral("IP_Address_Dev"), ipAddressText());
    w.writeTextElement(QStringLiteral("Application_Port"), QStringLiteral("10000"));
    w.writeTextElement(QStringLiteral("Boot_Port"), QStringLiteral("2008"));
    w.writeTextElement(QStringLiteral("Boot_Port_Sec"), QStringLiteral("2007"));
    w.writeTextElement(QStringLiteral("Address_Protection"), QStringLiteral("0x07800"));
    w.writeStartElement(QStringLiteral("Protections"));
    w.writeTextElement(QStringLiteral("Protection"), QStringLiteral("0x420"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Operations"));
    // Each Operation element holds the same elements in the same order; only the fields of
    // UpdateOperation and the read-back flag differ between them.
    for (const UpdateOperation* op : operations) {
        auto text = [&w](const char* name, const QString& value) {
            w.writeTextElement(QLatin1String(name), value);
        };
        auto fixed = [&text](const char* name, const char* value) {
            text(name, QLatin1String(value));
        };
        w.writeStartElement(QStringLiteral("Operation"));
        // These values are the same for every operation and every option.
        fixed("Ope_Protection_Enabled", "");
        fixed("Ope_GoToBoot_Before", "0");
        fixed("Ope_GoToApp_Before", "0");
        fixed("Ope_IP_Address", "");
        fixed("Ope_Port", "2008");
        fixed("Ope_Port_Sec", "2007");
        fixed("Ope_Erase_Memory", "0");
        text("Ope_FileName", op->fileName);
        fixed("Ope_Start_Address", op->startAddress);
        fixed("Ope_Memory_Type", "0");
        fixed("Ope_Bank_Type", op->bankType);
        fixed("Ope_Read_Back", readBack);
        fixed("Ope_Write_CSS", op->writeCss);
        fixed("Ope_Address_CSS", "0x07A00");
        fixed("Ope_Command_CSS", "0x02");
        fixed("Ope_Write_Internal_Data", op->writeInternalData);
        fixed("Ope_WID_Address", "0x07810");
        fixed("Ope_WID_Command", "0x02");
        fixed("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
        fixed("Ope_GoToApp_After", op->goToAppAfter);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    // Without a declaration the writer still starts a new line before the root; the file
    // begins with the root element and ends with a line break.
    if (bytes.startsWith('\n'))
        bytes.remove(0, 1);
    bytes.append('\n');
    return bytes;
}

// Writes the list next to the program through saveFileAtomically. On failure, the message goes to
// error when one is given, and false stops the update before the program starts.
bool TFBoot::Compile_XML_Parameter_New_Boot(QString* error)
{
    const QString path = joinPath(programState().Dir_Exe, QStringLiteral("Ethernet_Update.xml"));
    const FileResult r = saveFileAtomically(path, ethernetUpdateXml());
    if (!r && error)
        *error = r.message;
    return r.ok;
}

void TFBoot::update_ComPort()
{
    CB_COM_Port->clear();
    CB_COM_Port->addItems(Get_COM_Port_List());
    // The first port is selected when any exist; with none, the selection is -1 and the box stays
    // empty.
    CB_COM_Port->setCurrentIndex(CB_COM_Port->count() > 0 ? 0 : -1);
}

// The reload button rereads the port list, picking up a device plugged in after the window opened.
void TFBoot::Btn_COM_ListClick() { update_ComPort(); }

}  // namespace zfw
