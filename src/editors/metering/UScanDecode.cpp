/*
 * Runs the meter-bus scan window. The user picks a wired or wireless scan and its connection and
 * bus options, and the window starts the scan on an engine that is either injected or made and
 * owned here. The engine's queued progress, slave and meter notices fill a list, a lazy result
 * tree or a meter grid, and the user then saves the ticked results as an XML configuration. A
 * style number from 1 to 5 chooses the visible panel and buttons. m_scanning, m_startPending and
 * m_staleEnds tie the start, end and close paths together, so the end of a scan abandoned by
 * closing never reaches a later scan.
 */
#include "editors/metering/UScanDecode.h"

#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "editors/metering/UScanDialogs.h"
#include "editors/metering/core/MBusNumbers.h"
#include "editors/metering/core/MBusScanTexts.h"
#include "editors/metering/core/MBusScanWriters.h"
#include "editors/metering/scan/MBusScanDecode.h"
#include "platform/Datagram.h"
#include "platform/Dialogs.h"
#include "platform/SerialPorts.h"
#include "platform/Services.h"
#include "tree/LazyTreesString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <array>

namespace zfw {

namespace {

// Fixed client width of the window. Of the two heights below, Form_Type 1, which offers the
// scan-method row, takes the one 48 pixels taller.
constexpr int kClientWidth = 640;
constexpr int kHeightWiredOnly = 523;
constexpr int kHeightWithMethod = 571;
// Height of the bottom button panel. The three body panels get what remains of the client height
// after the title panel and this strip.
constexpr int kButtonsHeight = 52;
// Vertical distance between the option rows that stack places, starting from y 8.
constexpr int kRowStep = 28;
constexpr int kLabelLeft = 12;
constexpr int kFieldLeft = 260;
// Width given to the address part of a progress line that carries the not-found marker.
constexpr int kSplitX = 70;
// Height of the wireless meter grid. The wireless tree below it takes the rest of the body, less a
// 4-pixel gap.
constexpr int kWirelessTableHeight = 200;

// Each helper makes a 21-pixel-high child at y 0. stack later moves it down to its row, so only
// the x and width set here last.
QLabel* label(QWidget* parent, const char* name, int left = kLabelLeft, int width = 240)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, 0, width, 21);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const char* text, int left, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(left, 0, width, 21);
    e->setText(QLatin1String(text));
    return e;
}

// A current index of -1 leaves nothing selected. The COM port combo is made that way, before any
// port is listed.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, int current,
                 int left = kFieldLeft, int width = 160)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(left, 0, width, 21);
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

// Check boxes always sit at the label column; width 400 is used for the long option texts.
QCheckBox* check(QWidget* parent, const char* name, int width = 240)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(kLabelLeft, 0, width, 21);
    return c;
}

// Rows of widgets placed from the top, kRowStep apart; what is not listed is hidden.
void stack(const std::vector<std::vector<QWidget*>>& shown, const std::vector<QWidget*>& all)
{
    // Everything is hidden first, so a widget left out of this layout disappears. For example, the
    // first row lands at y 8, the second at 36 and the third at 64.
    for (QWidget* w : all)
        w->setVisible(false);
    int y = 8;
    for (const auto& row : shown) {
        for (QWidget* w : row) {
            w->move(w->x(), y);
            w->setVisible(true);
        }
        y += kRowStep;
    }
}

// A text with "&&" shown as one ampersand, as the title texts are written.
QString plainText(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("&")); }

// level must be 0, 1 or 2, because it indexes the three-colour table directly. Each tree level
// gets one plain 12x12 colour image.
QIcon levelImage(int level)
{
    static const QColor colours[] = {QColor(0, 90, 170), QColor(0, 140, 60), QColor(140, 140, 140)};
    QPixmap p(12, 12);
    p.fill(colours[level]);
    return QIcon(p);
}

}  // namespace

// Paints one progress line. A line without the not-found marker is drawn whole in blue. A line
// with the marker is split at its first '[', drawing the address in red on the left and the
// bracketed part in red on the right.
void TProgressLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    // kNotFound is only searched for here; its position decides the branch, and the split itself
    // is taken at '['.
    const int split = text.indexOf(QLatin1String(kNotFound));
    if (split < 0) {
        painter->setPen(Qt::blue);
        painter->drawText(option.rect, Qt::AlignVCenter | Qt::AlignLeft, text);
    } else {
        // The address in the first 70 pixels, the marker from there to the right edge less
        // one pixel.
        painter->setPen(Qt::red);
        const int bracket = text.indexOf(QLatin1Char('['));
        QRect first = option.rect;
        first.setWidth(kSplitX);
        painter->drawText(first, Qt::AlignVCenter | Qt::AlignLeft, text.left(bracket).trimmed());
        QRect second = option.rect;
        second.setLeft(option.rect.left() + kSplitX);
        second.setRight(option.rect.right() - 1);
        painter->drawText(second, Qt::AlignVCenter | Qt::AlignLeft, text.mid(bracket).trimmed());
    }
    painter->restore();
}

// The order matters. Controls must exist before Set_Lang writes their texts, and before the layout
// and style calls at the end place and show them.
TFScanDecode::TFScanDecode(QWidget* parent, ScanDecodeServices services)
    : TModalForm(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("TFScanDecode"));
    m_engine = m_services.engine;
    m_startDialog = m_services.startDialog;
    m_perNodeDialog = m_services.perNodeDialog;
    m_keyDialog = m_services.keyDialog;
    // The device code is read once here. The layout, save and button-visibility branches all test
    // this stored value.
    XML_Code_Dev = deviceCodeOf(Get_XML_Code_Dev());
    Form_Type = Get_ScanDecode_Form_Type();
    createControls();
    Set_Lang();
    // The dialogs are made with the window, as the language of the start is the one this
    // window and its dialogs keep: made on first use they took whatever language was chosen
    // by then, and the window spoke one language and its dialogs another.
    startDialog();
    perNodeDialog();
    keyDialog();
    // An injected engine is connected now. Without one, engine() makes and connects an engine on
    // first use, so each engine is connected exactly once.
    if (m_engine)
        connectEngine(*m_engine);
    // The layout and the options style (1) are applied before the window is first shown.
    Move_Object_Type_Form();
    Form_Style(1);
}

// Closing while the engine scans only asks it to abort; the destructor does not wait for the
// scan's closing steps.
TFScanDecode::~TFScanDecode()
{
    if (m_engine && m_engine->inScan())
        m_engine->Abort_Scan();
}

// A negative result from wholeNumber becomes device code 0, which matches none of the codes the
// layout tests.
int TFScanDecode::deviceCodeOf(const QString& text)
{
    const int code = wholeNumber(text);
    return code < 0 ? 0 : code;
}

// Dialogs handed to this window take precedence; otherwise the program-wide services supply them.
IUserDialogs& TFScanDecode::dialogs() const
{
    return m_services.dialogs ? *m_services.dialogs : *services().dialogs;
}

QString TFScanDecode::lang(ScanDecodeText text) const { return programState().lang(text); }

// The engine is made lazily. If a factory was supplied, that factory makes it; otherwise it is a
// default engine with a UDP transport. Either way m_ownEngine owns it and m_engine points to it,
// so later calls skip this branch and the connection below happens only once.
TMBusScanDecode& TFScanDecode::engine()
{
    if (!m_engine) {
        if (m_services.makeEngine) {
            m_ownEngine = m_services.makeEngine();
        } else {
            TMBusScanDecode::Services s;
            s.makeTransport = [] { return std::make_unique<UdpTransport>(); };
            m_ownEngine = std::make_unique<TMBusScanDecode>(s);
        }
        m_engine = m_ownEngine.get();
        connectEngine(*m_engine);
    }
    return *m_engine;
}

// Every handler is queued and checks the window's own flags. A notice that arrives after the scan
// ended, or while an abandoned scan still owes its end, is dropped.
void TFScanDecode::connectEngine(TMBusScanDecode& e)
{
    // The window runs the engine's scans from the moment it holds the engine. The gate is
    // not reset when the window closes: a scan aborted then must still run its closing
    // steps, or the gateway would stay in analyzer or configuration mode.
    e.Event_Run.SetEvent();
    // The engine signals from its own thread; queued, the window handles them on its own.
    connect(
        &e, &TMBusScanDecode::Update_Slave_List, this,
        [this](int kind, int address, int found, int scanKind) {
            Show_Scan_Progress(kind, address, found, scanKind);
        },
        Qt::QueuedConnection);
    connect(
        &e, &TMBusScanDecode::slaveRead, this,
        [this](std::shared_ptr<const TSlave_MBus> slave) {
            // The window keeps its own copy of each slave. Tree nodes read m_slaves by index, so
            // entries are only appended during a live, current scan and are removed only after the
            // tree is cleared.
            if (m_scanning && m_staleEnds == 0 && slave)
                m_slaves.push_back(std::make_shared<TSlave_MBus>(*slave));
        },
        Qt::QueuedConnection);
    connect(
        &e, &TMBusScanDecode::UpdateListWirelessSlave, this,
        [this](int index, std::shared_ptr<const TSlave_wMBus> meter) {
            // Meter notices count only during a wireless scan; a wired scan's engine could not
            // reach this table otherwise.
            if (m_scanning && m_staleEnds == 0 && m_wirelessScan && meter)
                Show_Wireless_Slave(index, *meter);
        },
        Qt::QueuedConnection);
    connect(
        &e, &TMBusScanDecode::scanEnded, this, [this](int result) { scanEnded(result); },
        Qt::QueuedConnection);
}

// The three dialog getters create their dialog once, parented to this window so Qt deletes it with
// the window. The constructor calls all three, so the lazy branch only guards later calls.
TFScanModbusStart& TFScanDecode::startDialog()
{
    if (!m_startDialog)
        m_startDialog = new TFScanModbusStart(this, m_services.dialogs);
    return *m_startDialog;
}

TFInsertKeyWireless& TFScanDecode::keyDialog()
{
    if (!m_keyDialog)
        m_keyDialog = new TFInsertKeyWireless(this, m_services.dialogs);
    return *m_keyDialog;
}

TFModbusStartAdd_SD& TFScanDecode::perNodeDialog()
{
    if (!m_perNodeDialog)
        m_perNodeDialog = new TFModbusStartAdd_SD(this, m_services.dialogs);
    return *m_perNodeDialog;
}

void TFScanDecode::createControls()
{
    // The title panel's code and description labels are kept so that Set_Lang can retitle them.
    const TitlePanel title = makeTitlePanel(this, kClientWidth);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;

    P_Main = new QWidget(this);
    P_Main->setObjectName(QStringLiteral("P_Main"));
    QWidget* m = P_Main;
    L_ScanMethod = label(m, "L_ScanMethod");
    // The empty placeholder items are replaced by translated texts in Set_Lang, which also selects
    // the first item.
    CB_ScanMethod = combo(m, "CB_ScanMethod", {QString(), QString()}, 0);
    L_ScanBy = label(m, "L_ScanBy");
    CB_ScanBy = combo(m, "CB_ScanBy", {QString(), QString()}, 0);
    L_HardwareType = label(m, "L_HardwareType");
    CB_HardwareType = combo(m, "CB_HardwareType", {QString(), QString()}, 0);
    L_IP = label(m, "L_IP");
    // The address octets start with fixed defaults; FormShow may overwrite them from the parameter
    // file.
    E_IP1 = edit(m, "E_IP1", "192", kFieldLeft, 40);
    E_IP2 = edit(m, "E_IP2", "168", kFieldLeft + 48, 40);
    E_IP3 = edit(m, "E_IP3", "2", kFieldLeft + 96, 40);
    E_IP4 = edit(m, "E_IP4", "205", kFieldLeft + 144, 40);
    for (int i = 0; i < 3; ++i) {
        // The dots fill the 8-pixel gaps between octet fields. For i 0 the dot sits at x 300,
        // between E_IP1 (260 to 300) and E_IP2 (from 308).
        QLabel* dot = label(m, "L_IP_Dot", kFieldLeft + 40 + 48 * i, 8);
        dot->setText(QStringLiteral("."));
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        L_IP_Dot[std::size_t(i)] = dot;
    }
    L_ComPort = label(m, "L_ComPort");
    CB_ComPort = combo(m, "CB_ComPort", {}, -1, kFieldLeft, 110);
    // The refresh button sits right of the 110-pixel port combo, at 260 + 116 = 376.
    Btn_COM_List = makeFormButton(m, "Btn_COM_List", kFieldLeft + 116, 0, 44, 22);
    Btn_COM_List->setToolTip(QStringLiteral("Update COM Ports List"));
    L_Port = label(m, "L_Port");
    E_Port = edit(m, "E_Port", "502", kFieldLeft, 80);
    L_MBus_Param = label(m, "L_MBus_Param", kLabelLeft, 400);
    QFont bold = L_MBus_Param->font();
    bold.setBold(true);
    L_MBus_Param->setFont(bold);
    L_MBus_Baud = label(m, "L_MBus_Baud", kLabelLeft + 16);
    // The default index 3 selects "2400", the same rate StartScan falls back to when the text does
    // not read as a number.
    CB_MBus_Baud = combo(m, "CB_MBus_Baud",
                         {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 3);
    L_MBus_Parity = label(m, "L_MBus_Parity", kLabelLeft + 16);
    // The parity index is passed unchanged as the scan's Parity and saved as Index_Par, so the
    // item order NONE, EVEN, ODD is part of that contract.
    CB_MBus_Parity = combo(m, "CB_MBus_Parity", {"NONE", "EVEN", "ODD"}, 1);
    L_wMBus_Mode = label(m, "L_wMBus_Mode", kLabelLeft + 16);
    CB_wMBus_Mode = combo(m, "CB_wMBus_Mode", {"S", "T", "N1", "N2", "C"}, 0);
    L_wMBus_Radio_Channel = label(m, "L_wMBus_Radio_Channel", kLabelLeft + 16);
    CB_wMBus_Radio_Channel = combo(m, "CB_wMBus_Radio_Channel",
                                   {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps",
                                    "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
                                    "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"},
                                   0);
    L_Options = label(m, "L_Options", kLabelLeft, 400);
    L_Options->setFont(bold);
    CB_Opt_App_Reset = check(m, "CB_Opt_App_Reset");
    E_Opt_App_Reset_Byte = edit(m, "E_Opt_App_Reset_Byte", "", kFieldLeft, 50);
    CB_Opt_SND_NKE = check(m, "CB_Opt_SND_NKE");
    L_Opt_Cut_After = label(m, "L_Opt_Cut_After");
    E_Opt_Cut_After = edit(m, "E_Opt_Cut_After", "3", kFieldLeft, 50);
    CB_Opt_Use_Fix_C_Field = check(m, "CB_Opt_Use_Fix_C_Field");
    // The selected index, 0 or 1, is passed unchanged as Fix_C_Field_Value.
    CB_Opt_Use_Fix_C_Field_Value = combo(m, "CB_Opt_Use_Fix_C_Field_Value", {"0x5X", "0x7X"}, 0,
                                         kFieldLeft, 80);
    CB_Opt_Check_BCD_to_Int = check(m, "CB_Opt_Check_BCD_to_Int", 400);
    CB_Opt_Enable_Remote_Scan = check(m, "CB_Opt_Enable_Remote_Scan", 400);
    // The filter makes a typed '.' jump to the next address octet. In the reset-byte field the dot
    // is only swallowed.
    for (QLineEdit* e : {E_IP1, E_IP2, E_IP3, E_IP4, E_Opt_App_Reset_Byte})
        e->installEventFilter(this);

    P_TreeView = new QWidget(this);
    P_TreeView->setObjectName(QStringLiteral("P_TreeView"));
    L_ScanProgress = label(P_TreeView, "L_ScanProgress", kLabelLeft, 300);
    L_ScanProgress->move(kLabelLeft, 8);
    L_Num_Slave = label(P_TreeView, "L_Num_Slave", kLabelLeft + 300, 100);
    L_Num_Slave->move(kLabelLeft + 300, 8);
    L_AvailableDevice = label(P_TreeView, "L_AvailableDevice", kLabelLeft, 300);
    L_AvailableDevice->move(kLabelLeft, 32);
    LB_AvailableDevice = new QListWidget(P_TreeView);
    LB_AvailableDevice->setObjectName(QStringLiteral("LB_AvailableDevice"));
    // The delegate is parented to the list and painted for every progress line added by
    // Show_Scan_Progress.
    LB_AvailableDevice->setItemDelegate(new TProgressLineDelegate(LB_AvailableDevice));
    VST = new TLazyStringTree(P_TreeView);
    VST->setObjectName(QStringLiteral("VST"));
    setUpWiredTree();

    P_View_Wireless = new QWidget(this);
    P_View_Wireless->setObjectName(QStringLiteral("P_View_Wireless"));
    // The grid has 13 columns, matching the 13 texts Show_Wireless_Slave writes per meter. It
    // starts with one empty row, and Cancel_Grid_Wireless returns it to that state.
    ESG_Wireless = new QTableWidget(1, 13, P_View_Wireless);
    ESG_Wireless->setObjectName(QStringLiteral("ESG_Wireless"));
    ESG_Wireless->setSelectionBehavior(QAbstractItemView::SelectRows);
    ESG_Wireless->setHorizontalHeaderLabels({"N", "Date Time", "Message Type", "Manufacturer (LLA)",
                                             "Address (LLA)", "Version (LLA)", "Device Type (LLA)",
                                             "Manufacturer (ALA)", "Address (ALA)", "Version (ALA)",
                                             "Device Type (ALA)", "RSSI", "Cripted"});
    const int widths[] = {40, 65, 90, 120, 90, 85, 110, 120, 90, 85, 110, 50, 70};
    for (int c = 0; c < 13; ++c)
        ESG_Wireless->setColumnWidth(c, widths[c]);
    ESG_Wireless->verticalHeader()->hide();
    VST_Wireless = new TLazyStringTree(P_View_Wireless);
    VST_Wireless->setObjectName(QStringLiteral("VST_Wireless"));
    setUpWirelessTree();

    P_Buttons = new QWidget(this);
    P_Buttons->setObjectName(QStringLiteral("P_Buttons"));
    // Start, Abort and Save Configuration share one spot at the right edge. Form_Style shows at
    // most one of them for any style.
    Btn_StartScan = makeFormButton(P_Buttons, "Btn_StartScan", kClientWidth - 148, 8, 140, 36);
    Btn_StopScan = makeFormButton(P_Buttons, "Btn_StopScan", kClientWidth - 296, 8, 140, 36);
    Btn_AbortScan = makeFormButton(P_Buttons, "Btn_AbortScan", kClientWidth - 148, 8, 140, 36);
    Btn_NewScan = makeFormButton(P_Buttons, "Btn_NewScan", 8, 8, 140, 36);
    Btn_SaveConf = makeFormButton(P_Buttons, "Btn_SaveConf", kClientWidth - 148, 8, 140, 36);
    Btn_SaveConfManual = makeFormButton(P_Buttons, "Btn_SaveConfManual", kClientWidth - 316, 8, 160,
                                        36);

    // This 100 ms timer polls startWhenIdle while a start waits for an abandoned scan to finish.
    m_waitIdle = new QTimer(this);
    m_waitIdle->setInterval(100);

    connect(Btn_StartScan, &QAbstractButton::clicked, this, [this] { Select_Scan(); });
    connect(Btn_StopScan, &QAbstractButton::clicked, this, [this] { StopScan(); });
    connect(Btn_AbortScan, &QAbstractButton::clicked, this, [this] { AbortScan(); });
    connect(Btn_NewScan, &QAbstractButton::clicked, this, [this] { NewScan(); });
    connect(Btn_SaveConf, &QAbstractButton::clicked, this, [this] { Select_SaveXML(0); });
    connect(Btn_SaveConfManual, &QAbstractButton::clicked, this, [this] { Select_SaveXML(1); });
    connect(Btn_COM_List, &QAbstractButton::clicked, this, [this] { Update_List_of_COM_Port(); });
    // Changing any of these combos re-stacks the option rows. Set_Lang and Form_Style block the
    // signal while they change a selection themselves.
    for (QComboBox* c : {CB_HardwareType, CB_ScanBy, CB_ScanMethod, CB_MBus_Baud, CB_MBus_Parity})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Move_Object_Type_Form(); });
    connect(m_waitIdle, &QTimer::timeout, this, [this] { startWhenIdle(); });
    connect(ESG_Wireless, &QTableWidget::cellClicked, this,
            [this](int row, int) { Show_Slave_in_Tree_Wireless(row); });
    connect(ESG_Wireless, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ESG_WirelessDblClickCell(row, QCursor::pos()); });
}

// This can be called again after construction. Each call also resets the method, address-type and
// hardware combos to their first item.
void TFScanDecode::Set_Lang()
{
    setWindowTitle(lang(ScanDecodeText::Title));
    L_SW_Code->setText(plainText(lang(ScanDecodeText::Code)));
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(plainText(lang(ScanDecodeText::Description)));
    L_SW_Desc->adjustSize();
    L_ScanBy->setText(lang(ScanDecodeText::ScanBy));
    // Signals are blocked so that clearing and refilling a combo does not re-run the layout
    // halfway through with an empty list.
    const auto refill = [](QComboBox* c, const QStringList& items) {
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(0);
    };
    refill(CB_ScanBy,
           {lang(ScanDecodeText::PrimaryAddress), lang(ScanDecodeText::SecondaryAddress)});
    L_HardwareType->setText(lang(ScanDecodeText::HardwareType));
    refill(CB_HardwareType, {lang(ScanDecodeText::Ethernet), lang(ScanDecodeText::Serial)});
    L_IP->setText(lang(ScanDecodeText::IpAddress));
    L_ComPort->setText(lang(ScanDecodeText::ComPort));
    L_MBus_Param->setText(lang(ScanDecodeText::MBusParameters));
    L_MBus_Baud->setText(lang(ScanDecodeText::Baudrate));
    L_MBus_Parity->setText(lang(ScanDecodeText::Parity));
    L_Options->setText(lang(ScanDecodeText::ScanOptions));
    CB_Opt_App_Reset->setText(lang(ScanDecodeText::SendApplicationReset));
    CB_Opt_SND_NKE->setText(lang(ScanDecodeText::SendSndNke));
    L_Opt_Cut_After->setText(lang(ScanDecodeText::CutAfter));
    L_AvailableDevice->setText(lang(ScanDecodeText::DeviceList));
    Btn_StartScan->setText(lang(ScanDecodeText::StartScan));
    Btn_StopScan->setText(lang(ScanDecodeText::StopScan));
    Btn_AbortScan->setText(lang(ScanDecodeText::AbortScan));
    Btn_NewScan->setText(lang(ScanDecodeText::NewScan));
    Btn_SaveConf->setText(lang(ScanDecodeText::SaveConfiguration));
    Btn_SaveConfManual->setText(lang(ScanDecodeText::SaveNodeAddresses));
    L_ScanMethod->setText(lang(ScanDecodeText::ScanMethod));
    refill(CB_ScanMethod, {lang(ScanDecodeText::Wired), lang(ScanDecodeText::Wireless)});
    L_wMBus_Mode->setText(lang(ScanDecodeText::WirelessMode));
    L_wMBus_Radio_Channel->setText(lang(ScanDecodeText::RadioChannel));
    L_Port->setText(lang(ScanDecodeText::Port));
    CB_Opt_Use_Fix_C_Field->setText(lang(ScanDecodeText::UseFixCField));
    CB_Opt_Check_BCD_to_Int->setText(lang(ScanDecodeText::CheckBcdToInt));
    CB_Opt_Enable_Remote_Scan->setText(lang(ScanDecodeText::EnableRemoteScan));
}

// Only Form_Type 1 shows the method combo. For any other type the scan is wired, whatever index
// that hidden combo holds.
bool TFScanDecode::wirelessChosen() const
{
    return Form_Type == 1 && CB_ScanMethod->currentIndex() == 1;
}

// Builds the visible rows for the current choices, then resizes the window and the panels.
// Form_Style and every relevant combo change call it.
void TFScanDecode::Move_Object_Type_Form()
{
    const std::vector<QWidget*> all = {L_ScanMethod,
                                       CB_ScanMethod,
                                       L_ScanBy,
                                       CB_ScanBy,
                                       L_HardwareType,
                                       CB_HardwareType,
                                       L_IP,
                                       E_IP1,
                                       E_IP2,
                                       E_IP3,
                                       E_IP4,
                                       L_IP_Dot[0],
                                       L_IP_Dot[1],
                                       L_IP_Dot[2],
                                       L_ComPort,
                                       CB_ComPort,
                                       Btn_COM_List,
                                       L_Port,
                                       E_Port,
                                       L_MBus_Param,
                                       L_MBus_Baud,
                                       CB_MBus_Baud,
                                       L_MBus_Parity,
                                       CB_MBus_Parity,
                                       L_wMBus_Mode,
                                       CB_wMBus_Mode,
                                       L_wMBus_Radio_Channel,
                                       CB_wMBus_Radio_Channel,
                                       L_Options,
                                       CB_Opt_App_Reset,
                                       E_Opt_App_Reset_Byte,
                                       CB_Opt_SND_NKE,
                                       L_Opt_Cut_After,
                                       E_Opt_Cut_After,
                                       CB_Opt_Use_Fix_C_Field,
                                       CB_Opt_Use_Fix_C_Field_Value,
                                       CB_Opt_Check_BCD_to_Int,
                                       CB_Opt_Enable_Remote_Scan};
    // Row order is the on-screen order. Wired scans get the address-type row and the baud, parity
    // and wired option rows; wireless scans get port, mode and channel instead.
    std::vector<std::vector<QWidget*>> rows;
    if (Form_Type == 1)
        rows.push_back({L_ScanMethod, CB_ScanMethod});
    const bool wireless = wirelessChosen();
    if (!wireless)
        rows.push_back({L_ScanBy, CB_ScanBy});
    rows.push_back({L_HardwareType, CB_HardwareType});
    if (CB_HardwareType->currentIndex() == 1)
        rows.push_back({L_ComPort, CB_ComPort, Btn_COM_List});
    else
        rows.push_back({L_IP, E_IP1, L_IP_Dot[0], E_IP2, L_IP_Dot[1], E_IP3, L_IP_Dot[2], E_IP4});
    if (wireless) {
        rows.push_back({L_Port, E_Port});
        // For device codes 12, 15 and 18 the port is set to 10001, and for 12 and 15 it is also
        // read-only. Every other code keeps whatever port was typed and leaves the field editable.
        if (XML_Code_Dev == 12 || XML_Code_Dev == 15 || XML_Code_Dev == 18)
            E_Port->setText(QStringLiteral("10001"));
        E_Port->setReadOnly(XML_Code_Dev == 12 || XML_Code_Dev == 15);
        rows.push_back({L_MBus_Param});
        rows.push_back({L_wMBus_Mode, CB_wMBus_Mode});
        rows.push_back({L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel});
        rows.push_back({L_Options});
    } else {
        rows.push_back({L_MBus_Param});
        rows.push_back({L_MBus_Baud, CB_MBus_Baud});
        rows.push_back({L_MBus_Parity, CB_MBus_Parity});
        rows.push_back({L_Options});
        rows.push_back({CB_Opt_App_Reset, E_Opt_App_Reset_Byte});
        rows.push_back({CB_Opt_SND_NKE});
        rows.push_back({L_Opt_Cut_After, E_Opt_Cut_After});
        rows.push_back({CB_Opt_Use_Fix_C_Field, CB_Opt_Use_Fix_C_Field_Value});
    }
    rows.push_back({CB_Opt_Check_BCD_to_Int});
    rows.push_back({CB_Opt_Enable_Remote_Scan});
    stack(rows, all);

    // With Form_Type 1 the client is 571 high. The body is then 571 minus the title panel minus
    // 52, and the device list and trees are fitted inside that body.
    const int height = Form_Type == 1 ? kHeightWithMethod : kHeightWiredOnly;
    setFixedClientSize(kClientWidth, height);
    const int body = height - kTitlePanelHeight - kButtonsHeight;
    for (QWidget* panel : {P_Main, P_TreeView, P_View_Wireless})
        panel->setGeometry(0, kTitlePanelHeight, kClientWidth, body);
    P_Buttons->setGeometry(0, height - kButtonsHeight, kClientWidth, kButtonsHeight);
    // The list starts below the progress and device labels (y 56) and is 640 - 24 = 616 wide.
    LB_AvailableDevice->setGeometry(kLabelLeft, 56, kClientWidth - 2 * kLabelLeft, body - 64);
    VST->setGeometry(kLabelLeft, 32, kClientWidth - 2 * kLabelLeft, body - 40);
    ESG_Wireless->setGeometry(0, 0, kClientWidth, kWirelessTableHeight);
    VST_Wireless->setGeometry(0, kWirelessTableHeight + 4, kClientWidth,
                              body - kWirelessTableHeight - 4);
}

// Items are "COM" plus the system name; StartScan strips those three characters again. An empty
// port list leaves nothing selected (-1).
void TFScanDecode::Update_List_of_COM_Port()
{
    CB_ComPort->clear();
    for (const QString& port : Get_COM_Port_List())
        CB_ComPort->addItem(QStringLiteral("COM") + port);
    CB_ComPort->setCurrentIndex(CB_ComPort->count() > 0 ? 0 : -1);
}

void TFScanDecode::FormShow()
{
    Move_Object_Type_Form();
    Update_List_of_COM_Port();
    // An empty path or a file that cannot be opened leaves the address fields as they were.
    const QString parGen = programState().File_ParGen;
    QFile f(parGen);
    if (!parGen.isEmpty() && f.open(QIODevice::ReadOnly)) {
        const auto address = gatewayAddressFromParGen(f.readAll(), XML_Code_Dev);
        QLineEdit* fields[] = {E_IP1, E_IP2, E_IP3, E_IP4};
        // Only the octets the parameter file yields overwrite their field; a missing one keeps its
        // current text.
        for (int i = 0; i < 4; ++i)
            if (address[std::size_t(i)])
                fields[i]->setText(*address[std::size_t(i)]);
    }
    // Showing the window always returns it to the options style, which also re-runs the layout.
    Form_Style(1);
}

// Styles: 1 options, 2 wired scan running, 3 wired scan ended, 4 wireless running, 5 wireless
// ended. The style is stored in m_style and decides the panel and buttons shown.
void TFScanDecode::Form_Style(int Index)
{
    m_style = Index;
    {
        // Every style change sets the hardware choice to the first item (Ethernet after Set_Lang)
        // and disables the combo. The signal is blocked, so the re-layout at the end is the only
        // one.
        const QSignalBlocker block(CB_HardwareType);
        CB_HardwareType->setCurrentIndex(0);
    }
    CB_HardwareType->setEnabled(false);
    const bool options = Index == 1;
    const bool running = Index == 2 || Index == 4;
    const bool ended = Index == 3 || Index == 5;
    P_Main->setVisible(options);
    P_TreeView->setVisible(Index == 2 || Index == 3);
    P_View_Wireless->setVisible(Index == 4 || Index == 5);
    Btn_StartScan->setVisible(options);
    Btn_StopScan->setVisible(running);
    Btn_AbortScan->setVisible(running);
    Btn_NewScan->setVisible(ended);
    Btn_SaveConf->setVisible(ended);
    // In the wireless ended style only device code 15 hides the per-node save button. In the other
    // styles hidesPerNodeSave decides from the device code.
    const bool hideManual = Index == 5 ? XML_Code_Dev == 15 : hidesPerNodeSave(XML_Code_Dev);
    Btn_SaveConfManual->setVisible(ended && !hideManual);
    // Styles 4 and 5 leave the wired panel's children as they were; that panel is hidden in those
    // styles anyway.
    if (Index == 2) {
        L_ScanProgress->setText(lang(ScanDecodeText::ScanInProgress));
        L_AvailableDevice->setVisible(true);
        LB_AvailableDevice->setVisible(true);
        L_Num_Slave->setVisible(false);
        VST->setVisible(false);
    } else if (Index == 3) {
        L_ScanProgress->setText(lang(ScanDecodeText::NumberOfSlaves));
        L_AvailableDevice->setVisible(false);
        LB_AvailableDevice->setVisible(false);
        L_Num_Slave->setVisible(true);
        VST->setVisible(true);
    }
    Move_Object_Type_Form();
}

void TFScanDecode::Select_Scan()
{
    if (wirelessChosen())
        StarScanWireless();
    else
        StartScan();
}

// Wireless start. A scan is refused if this window runs one, or if the engine is busy with a scan
// that was not abandoned by closing. A busy engine owing only stale ends falls through to the
// pending start below.
void TFScanDecode::StarScanWireless()
{
    if (m_scanning || (m_engine && m_engine->inScan() && m_staleEnds == 0)) {
        dialogs().showError(lang(ScanDecodeText::AnotherScanRunning), this);
        return;
    }
    const int port = wholeNumber(E_Port->text());
    // A port outside 0 to 65535 is refused before anything is cleared; "70000", for example, keeps
    // the previous results.
    if (port < 0 || port > 65535) {
        dialogs().showError(lang(ScanDecodeText::PortOutOfRange), this);
        return;
    }
    // The previous meters, their tree and the grid rows go before the new settings are made, so
    // meter indexes start afresh.
    Cancel_Device_List_Wireless();
    Cancel_Grid_Wireless();
    // The mode codes of the list's items "S", "T", "N1", "N2", "C".
    static constexpr std::array<qint32, 5> kModeCodes = {1, 5, 15, 17, 11};
    const int mode = CB_wMBus_Mode->currentIndex();
    TWirelessScanSettings s;
    s.Select_Hardware = TSelectHard::shEthernet;
    s.IP_COM = QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(
        QLatin1Char('.'));
    s.Port = quint16(port);
    // The clamp turns a missing selection (-1) into the first mode code and keeps the index inside
    // the five-entry table.
    s.wMBus_Mode = kModeCodes[std::size_t(std::clamp(mode, 0, 4))];
    // With no channel selected (-1), channel 0 is sent.
    s.wMBus_Radio_Channel = std::max(0, CB_wMBus_Radio_Channel->currentIndex());
    s.RemoteTimeout = CB_Opt_Enable_Remote_Scan->isChecked();
    s.FromDLL = false;
    s.DecimalSeparator = Get_Decimal_Separator();
    m_wSettings = s;
    m_wirelessScan = true;
    // The settings are stored first, so startWhenIdle starts exactly this request once the engine
    // is free.
    if (m_staleEnds > 0) {
        m_startPending = true;
        Btn_StartScan->setEnabled(false);
        m_waitIdle->start();
        return;
    }
    startEngine();
}

// Wired start. It is refused in the same cases as a wireless start, and it waits the same way when
// only abandoned scans are pending.
void TFScanDecode::StartScan()
{
    if (m_scanning || (m_engine && m_engine->inScan() && m_staleEnds == 0)) {
        dialogs().showError(lang(ScanDecodeText::AnotherScanRunning), this);
        return;
    }
    // -1 means no reset byte: the box is unticked or the field is empty. A ticked box with "300",
    // or any negative reading, is refused before the lists are touched.
    int resetByte = -1;
    if (CB_Opt_App_Reset->isChecked() && !E_Opt_App_Reset_Byte->text().isEmpty()) {
        resetByte = wholeNumber(E_Opt_App_Reset_Byte->text());
        if (resetByte < 0 || resetByte > 255) {
            dialogs().showError(lang(ScanDecodeText::ResetByteOutOfRange), this);
            return;
        }
    }
    Cancel_Device_List();
    TWiredScanSettings s;
    s.ScanType = CB_ScanBy->currentIndex() == 1 ? TScanType::saSecondaryAddress
                                                : TScanType::saPrimaryAddress;
    if (CB_HardwareType->currentIndex() == 1) {
        // The list shows "COM" before the system's port name; the name alone opens the port.
        s.Select_Hardware = TSelectHard::shSerial;
        // For example, "COM5" opens port "5".
        s.IP_COM = CB_ComPort->currentText().mid(3);
    } else {
        s.Select_Hardware = TSelectHard::shEthernet;
        s.IP_COM = QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(
            QLatin1Char('.'));
    }
    const int baud = wholeNumber(CB_MBus_Baud->currentText());
    // Text that does not read as a number falls back to 2400 baud; an unreadable cut-after value
    // falls back to 3.
    s.Baudrate = baud < 0 ? 2400 : baud;
    s.Parity = CB_MBus_Parity->currentIndex();
    s.App_Reset = CB_Opt_App_Reset->isChecked();
    s.DecimalSeparator = Get_Decimal_Separator();
    s.SND_NKE = CB_Opt_SND_NKE->isChecked();
    const int cut = wholeNumber(E_Opt_Cut_After->text());
    s.Cut_After = cut < 0 ? 3 : cut;
    s.Fix_C_Field = CB_Opt_Use_Fix_C_Field->isChecked();
    s.Fix_C_Field_Value = quint8(CB_Opt_Use_Fix_C_Field_Value->currentIndex());
    s.RemoteTimeout = CB_Opt_Enable_Remote_Scan->isChecked();
    s.App_Reset_Byte = resetByte;
    LB_AvailableDevice->clear();
    m_settings = s;
    m_wirelessScan = false;
    if (m_staleEnds > 0) {
        // The scan abandoned by closing is still taking the gateway out of analyzer mode, or
        // its end notice is still on its way: the new one starts once both are over.
        m_startPending = true;
        Btn_StartScan->setEnabled(false);
        m_waitIdle->start();
        return;
    }
    startEngine();
}

// Runs on each 100 ms tick while a start is pending. For example, closing during a scan leaves
// m_staleEnds at 1. The next start then waits until the engine's aborted scan ends and its notice
// brings the count to 0, and only then starts.
void TFScanDecode::startWhenIdle()
{
    if (engine().inScan() || m_staleEnds > 0)
        return;
    m_waitIdle->stop();
    m_startPending = false;
    Btn_StartScan->setEnabled(true);
    startEngine();
}

// Starts the stored wired or wireless request. A refusal without a reason is reported as another
// scan running. m_scanning is set before the style change, so the first queued notices are already
// accepted.
bool TFScanDecode::startEngine()
{
    QString reason;
    const bool started = m_wirelessScan ? engine().Start_Scan_Wireless(m_wSettings, &reason)
                                        : engine().Start_Scan(m_settings, &reason);
    if (!started) {
        dialogs().showError(reason.isEmpty() ? lang(ScanDecodeText::AnotherScanRunning) : reason,
                            this);
        return false;
    }
    m_scanning = true;
    Form_Style(m_wirelessScan ? 4 : 2);
    return true;
}

// Stop and abort only ask the engine. The window's flags and style change when the engine's end
// notice reaches scanEnded.
void TFScanDecode::StopScan()
{
    if (m_engine && m_engine->inScan())
        m_engine->Stop_Scan();
}

void TFScanDecode::AbortScan()
{
    if (m_engine && m_engine->inScan())
        m_engine->Abort_Scan();
}

// Empties wired and wireless results and the grid, then returns to the options.
void TFScanDecode::NewScan()
{
    Cancel_Device_List();
    Cancel_Device_List_Wireless();
    Cancel_Grid_Wireless();
    Form_Style(1);
}

// The tree is cleared first because its nodes read m_slaves by index. The engine's own list is
// emptied too, since the scan report is written from it.
void TFScanDecode::Cancel_Device_List()
{
    VST->Clear();  // before the slaves its nodes read go
    m_slaves.clear();
    // The engine's list goes with it: the scan report is written from it.
    if (m_engine)
        m_engine->emptySlaveList();
}

// Progress is shown only for the current scan. progressLine may yield no line, and then nothing is
// added.
void TFScanDecode::Show_Scan_Progress(int kind, int address, int found, int scanKind)
{
    if (!m_scanning || m_staleEnds > 0)
        return;
    const auto line = progressLine(kind, address, found, scanKind,
                                   lang(ScanDecodeText::SecondaryScanStarted),
                                   lang(ScanDecodeText::SecondaryScanFinished));
    if (!line)
        return;
    LB_AvailableDevice->addItem(*line);
    LB_AvailableDevice->scrollToBottom();
}

// Each started scan sends one end notice. Notices owed by abandoned scans are counted off first,
// and any notice outside a current scan is ignored.
void TFScanDecode::scanEnded(int result)
{
    if (m_staleEnds > 0) {
        --m_staleEnds;  // the end of a scan abandoned by closing
        return;
    }
    if (!m_scanning)
        return;
    m_scanning = false;
    // Result 2 reports that the analyzer was not found and returns to the options. The wireless
    // meters already stay in the grid, and a wired result is loaded into the tree.
    if (result == 2) {
        dialogs().showError(lang(ScanDecodeText::AnalyzerNotFound), this);
        Form_Style(1);
        return;
    }
    if (m_wirelessScan) {
        Form_Style(5);
        return;
    }
    Form_Style(3);
    Show_Slave_in_Tree();
}

// Only the normal text is supplied; it comes from the record placed in the node's data.
void TFScanDecode::VSTGetText(TBaseLazyTree& tree, PLazyNode node, TColumnIndex, TVSTTextType type,
                              QString& text)
{
    if (type == ttNormal)
        text = tree.nodeData<TMyRec>(node)->Caption;
}

// Pairs with the placement new in the init handlers. The tree owns the raw memory, so the record
// is only destroyed here.
void TFScanDecode::VSTFreeNode(LazyTreeModel& tree, PLazyNode node)
{
    tree.nodeData<TMyRec>(node)->~TMyRec();
}

// The image index is the node level (0 slave or meter, 1 record, 2 detail), matching the three
// images in m_treeImages.
void TFScanDecode::VSTGetImageIndexEx(TBaseLazyTree& tree, PLazyNode node, TLTImageKind kind,
                                      int& index, const TImageList*& list) const
{
    if (kind == ikNormal || kind == ikSelected) {
        index = int(tree.GetNodeLevel(node));
        list = m_treeImages.get();
    }
}

// What both result trees share: the node record with its caption, texts and images by level,
// check boxes that follow their children, no editing.
void TFScanDecode::setUpResultTree(TLazyStringTree& tree)
{
    // Each node's data block is sized for one TMyRec, built in place when the node is initialised.
    tree.SetNodeDataSize(int(sizeof(TMyRec)));
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetMiscOptions(tree.options().MiscOptions + TLTMiscOptions{toCheckSupport}
                        - TLTMiscOptions{toEditOnClick});
    tree.SetImages(m_treeImages.get());
    tree.OnGetText = &TFScanDecode::VSTGetText;
    tree.OnFreeNode = &TFScanDecode::VSTFreeNode;
    tree.OnGetImageIndexEx = [this](TBaseLazyTree& t, PLazyNode node, TLTImageKind kind,
                                    TColumnIndex, bool&, int& index, const TImageList*& list) {
        VSTGetImageIndexEx(t, node, kind, index, list);
    };
    // Every tick change is allowed; the tri-state boxes then carry the change between parents and
    // children.
    tree.OnChecking = [](LazyTreeModel&, PLazyNode, TCheckState&, bool& allowed) {
        allowed = true;
    };
}

void TFScanDecode::setUpWiredTree()
{
    // Three images, one per level, are loaded before setUpResultTree hands this list to both
    // trees. The wireless tree is set up after the wired one, so it shares the same list.
    m_treeImages = std::make_unique<TImageList>(12, 12);
    for (int level = 0; level < 3; ++level)
        m_treeImages->Add(levelImage(level).pixmap(12, 12).toImage());
    setUpResultTree(*VST);
    VST->SetSelectionOptions(VST->options().SelectionOptions + TLTSelectionOptions{toMultiSelect});

    // Level 0 a slave, 1 one of its records, 2 one of the record's detail lines. The records
    // and details exist only once their parent is expanded or walked.
    VST->OnInitNode = [this](LazyTreeModel& tree, PLazyNode parent, PLazyNode node,
                             TLazyNodeInitStates& states) {
        // node->Index is the node's position among its siblings and is used straight as an index
        // into m_slaves and List_Var; at() throws if a list shrank underneath a live node.
        const std::uint32_t level = tree.GetNodeLevel(node);
        QString text;
        if (level == 0) {
            const TSlave_MBus& slave = *m_slaves.at(node->Index);
            text = slaveNodeText(slave);
            if (!slave.List_Var.empty())
                states.include(ivsHasChildren);
        } else if (level == 1) {
            text = recordNodeText(m_slaves.at(parent->Index)->List_Var.at(node->Index));
            states.include(ivsHasChildren);
        } else {
            const TVariable_MBus& r =
                m_slaves.at(parent->Parent->Index)->List_Var.at(parent->Index);
            const auto details = recordDetailTexts(r);
            if (node->Index < details.size())
                text = details[node->Index];
        }
        // The record is built in the tree's node memory; VSTFreeNode destroys it when the node
        // goes.
        new (tree.GetNodeData(node)) TMyRec{std::move(text), false};
        if (level < 2) {
            VST->SetCheckType(node, ctTriStateCheckBox);
            // A record made after its slave was unticked starts unticked too.
            node->CheckState = level == 1 && parent->CheckState == csUncheckedNormal
                                   ? csUncheckedNormal
                                   : csCheckedNormal;
        }
    };
    // A slave has one child per record. A record's detail count is the fixed size of what
    // recordDetailTexts returns, known at compile time.
    VST->OnInitChildren = [this](LazyTreeModel& tree, PLazyNode node, std::uint32_t& count) {
        if (tree.GetNodeLevel(node) == 0)
            count = std::uint32_t(m_slaves.at(node->Index)->List_Var.size());
        else
            count = std::uint32_t(std::tuple_size_v<decltype(recordDetailTexts({}))>);
    };
    // Every tick state is taken; the writers read them when the result is saved.
    VST->OnChecked = [](LazyTreeModel&, PLazyNode) {};
}

// The wireless tree shows a single meter, the one picked in the grid; its children are read from
// that meter.
void TFScanDecode::setUpWirelessTree()
{
    setUpResultTree(*VST_Wireless);
    VST_Wireless->OnInitNode = [this](LazyTreeModel& tree, PLazyNode parent, PLazyNode node,
                                      TLazyNodeInitStates& states) {
        VST_WirelessInitNode(tree, parent, node, states);
    };
    VST_Wireless->OnInitChildren = [this](LazyTreeModel& tree, PLazyNode node,
                                          std::uint32_t& count) {
        // With no meter picked, or with the index out of range, nothing is created below the root.
        const TSlave_wMBus* meter = wirelessTreeMeter();
        if (!meter)
            count = 0;
        else if (tree.GetNodeLevel(node) == 0)
            count = std::uint32_t(meter->List_Var.size());
        else
            count = std::uint32_t(std::tuple_size_v<decltype(recordDetailTexts({}))>);
    };
    VST_Wireless->OnChecked = [this](LazyTreeModel& tree, PLazyNode node) {
        VST_WirelessChecked(tree, node);
    };
}

// Returns null for the -1 "no meter" index or for an index the list no longer reaches.
TSlave_wMBus* TFScanDecode::wirelessTreeMeter() const
{
    if (m_wTreeIndex < 0 || std::size_t(m_wTreeIndex) >= m_wSlaves.size())
        return nullptr;
    return m_wSlaves[std::size_t(m_wTreeIndex)].get();
}

// Setting the root count makes the tree create one level-0 node per slave lazily. Seven slaves
// show "7" and give seven roots.
void TFScanDecode::Show_Slave_in_Tree()
{
    VST->Clear();
    L_Num_Slave->setText(QString::number(m_slaves.size()));
    VST->SetRootNodeCount(std::uint32_t(m_slaves.size()));
}

// Builds the node list for the per-node register dialog. Wired entries read as the primary
// address, " - ", then the secondary address text, for example "5 - " followed by that text.
void TFScanDecode::Carica_Dati_Modbus_Start_Add()
{
    QStringList ids;
    if (wirelessChosen()) {
        // The address is 32 bits wide; read as signed, every meter number from 80000000 on
        // (hexadecimal) showed as a negative number the user could not recognise.
        for (const auto& meter : m_wSlaves)
            ids.append(QString::number(quint32(meter->ALA_Address)));
    } else {
        for (const auto& slave : m_slaves)
            ids.append(QString::number(slave->Primary_Addresss) + QStringLiteral(" - ")
                       + slave->Secondary_Addresss);
    }
    perNodeDialog().setNodes(ids);
}

// Saves to FileName_MBus. Type 0 saves the configuration, and type 1 also asks for per-node start
// registers where the device code asks for them.
void TFScanDecode::Select_SaveXML(int Type_SaveXML)
{
    const bool exists = QFile::exists(FileName_MBus);
    bool append = false;
    if (exists) {
        const TModalResult answer = dialogs().messageDlg(lang(ScanDecodeText::AppendToExistingFile),
                                                         TMsgDlgType::mtConfirmation,
                                                         mbYes | mbNo | mbCancel, this);
        // Cancel, or closing the question, saves nothing.
        if (answer != mrYes && answer != mrNo)
            return;
        append = answer == mrYes;
    }
    TSaveConfXML data;
    data.Mod_Start = 1;
    // The per-node registers count only when their dialog was filled and confirmed for this
    // very save; a stale grid from an earlier save could hold fewer rows than slaves.
    if (Type_SaveXML == 1 && asksStartRegisters(XML_Code_Dev)) {
        Carica_Dati_Modbus_Start_Add();
        if (dialogs().showModal(perNodeDialog()) != mrOk)
            return;
        data.StartModnode = 1;
        // Each start register that reads negative or does not read as a number is stored as 1.
        for (const QString& start : perNodeDialog().startRegisters()) {
            const int v = wholeNumber(start);
            data.SMN_Array.push_back(v < 0 ? 1 : v);
        }
        data.En_NodeState = perNodeDialog().CB_En_NodeState->isChecked();
        data.En_IdeNum = perNodeDialog().CB_En_IndNum->isChecked();
    }
    // Only an append of a plain save on such a device asks for the start address; a new file keeps
    // Mod_Start 1.
    if (Type_SaveXML == 0 && append && asksStartRegisters(XML_Code_Dev)) {
        if (dialogs().showModal(startDialog()) != mrOk)
            return;
        data.Mod_Start = startDialog().StartModAdd;
    }
    data.Append = append ? 1 : 0;
    data.XML_Code_Dev = XML_Code_Dev;
    data.Index_Baud = CB_MBus_Baud->currentIndex();
    data.Index_Par = CB_MBus_Parity->currentIndex();
    data.Node_ID_Type = CB_ScanBy->currentIndex();
    data.SND_NKE = CB_Opt_SND_NKE->isChecked() ? 1 : 0;
    data.Reset_App = CB_Opt_App_Reset->isChecked() ? 1 : 0;
    const int cut = wholeNumber(E_Opt_Cut_After->text());
    data.Cut_After = cut < 0 ? 3 : cut;
    data.File_Name = FileName_MBus;

    // The ticks are read from the wired tree even for a wireless save. The wireless writer takes
    // the Enable flags kept in m_wSlaves instead.
    TScanChecks checks;
    // A slave with some records ticked is mixed, and stays in the file with the ticked ones.
    for (PLazyNode slave = VST->GetFirstChild(VST->RootNode()); slave;
         slave = VST->GetNextSibling(slave)) {
        checks.slaves.push_back(VST->CheckState(slave) != csUncheckedNormal);
        std::vector<bool> records;
        for (PLazyNode r = VST->GetFirstChild(slave); r; r = VST->GetNextSibling(r))
            records.push_back(VST->CheckState(r) != csUncheckedNormal);
        checks.records.push_back(std::move(records));
    }
    ScanSaveResult saved;
    if (wirelessChosen()) {
        // The wired-only fields are written as fixed neutral values for a wireless file.
        data.Index_Baud = 0;
        data.Index_Par = 0;
        data.SND_NKE = 0;
        data.Reset_App = 0;
        data.Cut_After = 3;
        saved = Save_XML_Conf_Wireless(data, CB_Opt_Check_BCD_to_Int->isChecked(), m_wSlaves);
    } else {
        saved = Save_XML_Conf_Wired(data, CB_Opt_Check_BCD_to_Int->isChecked(), m_slaves, checks);
    }
    // The result converts to true on success. leftOut lists what the file format could not hold,
    // and is shown after the success notice.
    if (saved) {
        dialogs().showInformation(lang(ScanDecodeText::ConfigurationSaved), this);
        if (!saved.leftOut.isEmpty())
            dialogs().showWarning(QStringLiteral("Left out of %1, which cannot describe them:\n")
                                          .arg(displayPath(FileName_MBus))
                                      + saved.leftOut.join(QLatin1Char('\n')),
                                  this);
    } else if (!saved.message.isEmpty())
        dialogs().showError(saved.message, this);
}

// Places meter number index (0-based) in the list and grid. The engine reports positions in its
// own list, which is why both lists are emptied together.
void TFScanDecode::Show_Wireless_Slave(int index, const TSlave_wMBus& m)
{
    if (index < 0)
        return;
    // Reporting index 4 into a list of 2 grows it to 5; slots 2 and 3 stay null until the loop
    // below.
    if (m_wSlaves.size() <= std::size_t(index))
        m_wSlaves.resize(std::size_t(index) + 1);
    auto fresh = std::make_shared<TSlave_wMBus>(m);
    if (const auto& before = m_wSlaves[std::size_t(index)]) {
        // A new telegram of a meter the user has already ticked or unticked keeps those ticks:
        // the engine's copy knows nothing of them, and the save must write what the tree showed.
        fresh->Enable = before->Enable;
        for (std::size_t j = 0; j < fresh->List_Var.size() && j < before->List_Var.size(); ++j)
            fresh->List_Var[j].Enable = before->List_Var[j].Enable;
    }
    m_wSlaves[std::size_t(index)] = std::move(fresh);
    // Slots still empty get blank meters, so every entry is non-null; the double-click handler
    // reads m_wSlaves[row] without a null check.
    for (auto& slot : m_wSlaves)
        if (!slot)
            slot = std::make_shared<TSlave_wMBus>();
    // The grid only grows. A new scan starts from one row through Cancel_Grid_Wireless.
    if (ESG_Wireless->rowCount() < index + 1)
        ESG_Wireless->setRowCount(index + 1);
    // Uppercase hex padded with zeros: 26 with 2 digits gives "1A", and versionText(26) gives "26
    // (1A)".
    auto hex = [](qint64 v, int digits) {
        return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
    };
    auto versionText = [&](int v) {
        return QString::number(v) + QStringLiteral(" (") + hex(v, 2) + QLatin1Char(')');
    };
    const QStringList texts = {QString::number(index + 1),
                               QLocale::system().toString(m.DateTime, QLocale::ShortFormat),
                               QStringLiteral("0x") + hex(m.Message_Type, 2),
                               m.LLA_Manu_str + QLatin1Char('(') + hex(m.LLA_Manufacturer, 4)
                                   + QLatin1Char(')'),
                               hex(quint32(m.LLA_Address), 8),
                               versionText(m.LLA_Version),
                               versionText(m.LLA_DeviceType),
                               m.ALA_Manu_str + QLatin1Char('(') + hex(m.ALA_Manufacturer, 4)
                                   + QLatin1Char(')'),
                               hex(quint32(m.ALA_Address), 8),
                               versionText(m.ALA_Version),
                               versionText(m.ALA_DeviceType),
                               QString::number(m.RSSI),
                               QString()};
    // Every column but the numbering column is shaded red for encrypted meters and green for plain
    // ones.
    const QColor encrypted(255, 187, 185);
    const QColor plain(168, 255, 168);
    for (int c = 0; c < 13; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (c > 0)
            item->setBackground(m.Cripted ? encrypted : plain);
        if (c == 12) {
            // The mark of the "Cripted" column: image 0 encrypted, 1 plain.
            QPixmap mark(12, 12);
            mark.fill(m.Cripted ? QColor(200, 0, 0) : QColor(0, 150, 0));
            item->setData(Qt::DecorationRole, mark);
            // The role value lets the mark's meaning be read back without comparing colours.
            item->setData(Qt::UserRole, m.Cripted ? 0 : 1);
            item->setTextAlignment(Qt::AlignCenter);
        }
        ESG_Wireless->setItem(index, c, item);
    }
    // If the meter shown in the tree was updated, the tree is rebuilt so it reads the new copy.
    if (m_wTreeIndex == index)
        Show_Slave_in_Tree_Wireless(index);
}

// The tree is cleared before the index is reset. With an invalid index the tree stays empty and no
// meter is selected.
void TFScanDecode::Show_Slave_in_Tree_Wireless(int index)
{
    VST_Wireless->Clear();  // before the meter its nodes read may go
    m_wTreeIndex = -1;
    if (index < 0 || std::size_t(index) >= m_wSlaves.size())
        return;
    m_wTreeIndex = index;
    // One root node; its record and details come from wirelessTreeMeter when the tree initialises
    // them.
    VST_Wireless->SetRootNodeCount(1);
}

void TFScanDecode::VST_WirelessInitNode(LazyTreeModel& tree, PLazyNode parent, PLazyNode node,
                                        TLazyNodeInitStates& states)
{
    const TSlave_wMBus* meter = wirelessTreeMeter();
    const std::uint32_t level = tree.GetNodeLevel(node);
    QString text;
    bool enabled = false;
    // With no meter behind the tree, the node stays blank and unticked.
    if (!meter) {
        // No meter behind the tree (it was emptied meanwhile): a blank node, never a stale one.
    } else if (level == 0) {
        const TSlave_wMBus& m = *meter;
        text = QStringLiteral("Manufacturer = ") + m.ALA_Manu_str + QStringLiteral(" - Address = ")
               + QStringLiteral("%1").arg(quint32(m.ALA_Address), 8, 16, QLatin1Char('0')).toUpper()
               + QStringLiteral(" - Version = ") + QString::number(m.ALA_Version)
               + QStringLiteral(" - Device Type = ") + QString::number(m.ALA_DeviceType)
               + QStringLiteral(" - ") + (m.Cripted ? QStringLiteral("CRIPTED!!") : QString());
        enabled = m.Enable;
        if (!m.List_Var.empty())
            states.include(ivsHasChildren);
    } else if (level == 1 && node->Index < meter->List_Var.size()) {
        const TVariable_MBus& r = meter->List_Var[node->Index];
        // A record the meter does not mark as a real wireless variable is shown as "Idle Filler",
        // but it can still be ticked.
        text = r.Real_Wireless_Var ? recordNodeText(r) : QStringLiteral("Idle Filler");
        enabled = r.Enable;
        states.include(ivsHasChildren);
    } else if (level == 2 && parent->Index < meter->List_Var.size()) {
        const auto details = recordDetailTexts(meter->List_Var[parent->Index]);
        if (node->Index < details.size())
            text = details[node->Index];
    }
    new (tree.GetNodeData(node)) TMyRec{std::move(text), false};
    if (level < 2) {
        VST_Wireless->SetCheckType(node, ctTriStateCheckBox);
        // Ticks start from the meter's own Enable flags, so they survive a rebuild of the tree.
        node->CheckState = enabled ? csCheckedNormal : csUncheckedNormal;
    }
}

// Writes a tick back to the meter. Mixed states are skipped, and level-2 detail nodes carry no
// flag.
void TFScanDecode::VST_WirelessChecked(LazyTreeModel& tree, PLazyNode node)
{
    TSlave_wMBus* meter = wirelessTreeMeter();
    const TCheckState state = tree.CheckState(node);
    if (!meter || (state != csCheckedNormal && state != csUncheckedNormal))
        return;
    const bool enable = state == csCheckedNormal;
    const std::uint32_t level = tree.GetNodeLevel(node);
    if (level == 0)
        meter->Enable = enable;
    else if (level == 1 && node->Index < meter->List_Var.size())
        meter->List_Var[node->Index].Enable = enable;
}

// The tree is cleared first, then the selection index is reset, then the meters go, so no node
// reads a removed meter.
void TFScanDecode::Cancel_Device_List_Wireless()
{
    VST_Wireless->Clear();  // before the meters its nodes read go
    m_wTreeIndex = -1;
    m_wSlaves.clear();
    // The positions the engine reports count in its own list, which goes with this one.
    if (m_engine)
        m_engine->emptyWirelessSlaveList();
}

// One empty row remains, as at construction.
void TFScanDecode::Cancel_Grid_Wireless()
{
    ESG_Wireless->clearContents();
    ESG_Wireless->setRowCount(1);
}

// Only rows backed by a meter flagged Cripted open the key dialog.
void TFScanDecode::ESG_WirelessDblClickCell(int row, const QPoint& globalMouse)
{
    if (row < 0 || std::size_t(row) >= m_wSlaves.size() || !m_wSlaves[std::size_t(row)]->Cripted)
        return;
    TFInsertKeyWireless& dialog = keyDialog();
    // At the mouse, moved left and up as far as it would reach beyond the client area.
    const QPoint at = mapFromGlobal(globalMouse);
    // The dialog's corner is clamped so the dialog stays inside the window. For example, in a
    // 640-wide window a 300-wide dialog clicked at x 500 is placed at x 340.
    const int x = std::max(0, std::min(at.x(), width() - dialog.width()));
    const int y = std::max(0, std::min(at.y(), height() - dialog.height()));
    dialog.move(mapToGlobal(QPoint(x, y)));
    if (dialogs().showModal(dialog) != mrOk)
        return;
    // Up to the first 16 decoded bytes fill the key; bytes beyond the sixteenth are ignored, and
    // missing ones stay at their zero start value.
    const QByteArray bytes = TWMBusIntake::HexStr_To_Bin(dialog.E_Key->text());
    AesKey key{};
    for (int i = 0; i < 16 && i < bytes.size(); ++i)
        key[std::size_t(i)] = std::uint8_t(bytes[i]);
    // The signal goes out for every confirmed key. The engine itself is given the key only while a
    // wireless scan runs.
    emit Insert_Wireless_Key(row, key);
    // The engine loads the key into the module; the meter's next telegram comes decoded and
    // its row turns green. Once the scan is over there is no module to load it into.
    if (m_engine && m_engine->inScan() && m_wirelessScan)
        m_engine->Insert_Wireless_Key(row, key);
}

// Handles the filtered fields. Every key other than a dot reaches the field unchanged.
bool TFScanDecode::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        // A dot moves on to the next address byte; it is never typed into a field.
        if (watched == E_IP1)
            E_IP2->setFocus();
        else if (watched == E_IP2)
            E_IP3->setFocus();
        else if (watched == E_IP3)
            E_IP4->setFocus();
        // On E_IP4 and on the reset-byte field the dot is swallowed without moving focus.
        return true;
    }
    return TModalForm::eventFilter(watched, event);
}

// Closing during a scan or a pending start aborts the engine's scan if it runs, and closes at once
// without waiting for it.
void TFScanDecode::done(int result)
{
    if (m_scanning || m_startPending) {
        // The old window forced the engine to "not scanning" after 100 ms, which skipped the
        // closing steps and left the gateway in analyzer mode. Here the engine is only asked
        // to abort and finishes those steps on its own; the window closes at once.
        if (m_engine && m_engine->inScan())
            m_engine->Abort_Scan();
        // Every started scan sends one end notice; the abandoned one's is not this window's.
        if (m_scanning)
            ++m_staleEnds;
        // Clearing the flags makes later queued notices of that scan ignored. The stopped timer
        // and the re-enabled start button leave the window ready for its next showing.
        m_scanning = false;
        m_startPending = false;
        m_waitIdle->stop();
        Btn_StartScan->setEnabled(true);
    }
    TModalForm::done(result);
}

}  // namespace zfw
