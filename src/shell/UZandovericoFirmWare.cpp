#include "shell/UZandovericoFirmWare.h"

#include "common/LanguageTextsShell.h"
#include "common/MakerTexts.h"
#include "common/ProjectXml.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "common/USettings.h"
#include "config/UBoot.h"
#include "config/UUpdateDevice.h"
#include "controls/CaptionLabel.h"
#include "controls/FormParts.h"
#include "editors/building/BACnetEdeStep.h"
#include "editors/building/UProfibusProfinetSteps.h"
#include "editors/building/UProfinetFileName.h"
#include "editors/fieldbus/UEDSBuild.h"
#include "editors/iot/USNMPMibStep.h"
#include "editors/metering/UScanDecode.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "shell/UAbout.h"
#include "shell/UOpenConf.h"
#include "shell/USoftOptions.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <exception>
#include <optional>

namespace zfw {

namespace {

enum class CornerPicture { Information, Options, Close };

// The pictures of the three corner buttons, 32 x 32, drawn here. They were the style's standard
// icons, whose look-up through the desktop's icon theme and the image plugins took about a
// third of the program's own start-up; these cost next to nothing and look alike everywhere.
QImage cornerPicture(CornerPicture which)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case CornerPicture::Information:
        p.setPen(QPen(QColor(22, 72, 150), 1));
        p.setBrush(QColor(46, 110, 205));
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13.5, 6.5, 5, 5));
        p.drawRoundedRect(QRectF(13.5, 13.5, 5, 12), 1.5, 1.5);
        break;
    case CornerPicture::Options:
        // A list of entries with their details, as the picture of a detailed view.
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 4; ++row) {
            const qreal y = 5 + row * 6.5;
            p.setBrush(QColor(46, 110, 205));
            p.drawRect(QRectF(3, y, 5, 5));
            p.setBrush(QColor(70, 70, 70));
            p.drawRect(QRectF(11, y + 1, 18, 3));
        }
        break;
    case CornerPicture::Close:
        p.setPen(QPen(QColor(150, 30, 30), 1));
        p.setBrush(QColor(205, 55, 50));
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    }
    return img;
}

constexpr int kClientWidth = 694;
constexpr TColor kWindowColor = 15595512;
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonHeight = 36;

int stepTop(int n) { return 128 + 44 * (n - 1); }

enum class Action {
    None,  // handled before the project test
    ShowForm,
    UpdateDevice,
    BACnetEdeFile,
    BuildEdsFile,
    CreateGsdFile,
    ProfinetXml,
    SaveMib,
    ScanDecode,
};

struct StepButtonDef {
    const char* name;
    std::optional<ShellText> caption;  // none: fixed caption
    std::optional<ShellText> hint;
    const char* fixedCaption;
    bool needsProject;
    Action action;
    FormId form;
};

constexpr FormId kNoForm = FormId::TFZandovericoFirmWare;
constexpr std::nullopt_t kNoText = std::nullopt;
using T = ShellText;

// The buttons of the main window in the order Btn_Click tests them; the first nine are shown
// in this build, the others belong to the family's other models and stay hidden.
constexpr StepButtonDef kButtons[] = {
    {"Btn_New", T::NewCaption, T::NewHint, nullptr, false, Action::None, kNoForm},
    {"Btn_Open", T::OpenCaption, T::OpenHint, nullptr, false, Action::None, kNoForm},
    {"Btn_Close", kNoText, T::CloseHint, nullptr, false, Action::None, kNoForm},
    {"Btn_Info", kNoText, T::InformationHint, nullptr, false, Action::None, kNoForm},
    {"Btn_Opz", kNoText, T::OptionsHint, nullptr, false, Action::None, kNoForm},
    {"Btn_Prm_Gen", T::SetCommunicationCaption, T::SetCommunicationHint, nullptr, true,
     Action::ShowForm, FormId::TFParGen},
    {"Btn_LoRaWAN_Access", T::LoRaWanCaption, T::LoRaWanHint, nullptr, true, Action::ShowForm,
     FormId::TFLoRa_Set_Access},
    {"Btn_S7_Protocol_Access", T::S7Caption, T::S7Hint, nullptr, true, Action::ShowForm,
     FormId::TFS7_Protocol_Set_Access},
    {"Btn_CreateBin", T::UpdateDeviceCaption, T::UpdateDeviceHint, nullptr, true,
     Action::UpdateDevice, kNoForm},
    {"Btn_BACnet_SetAccess", T::BACnetCaption, T::BACnetHint, nullptr, true, Action::ShowForm,
     FormId::TFBACnetAccess},
    {"Btn_BACnet_EDE_File", kNoText, kNoText, "BACnet EDE File", true, Action::BACnetEdeFile,
     kNoForm},
    {"Btn_MBus", T::MBusCaption, T::MBusHint, nullptr, true, Action::ShowForm, FormId::TFMeter_Bus},
    {"Btn_Modbus_Set_Access", T::ModbusCaption, T::ModbusHint, nullptr, true, Action::ShowForm,
     FormId::TFModbus_TCP_Master_Set_Access},
    {"Btn_CAN_Rec_Frame", T::CanReceiveCaption, T::CanReceiveHint, nullptr, true, Action::ShowForm,
     FormId::TFReceiveCAN},
    {"Btn_CAN_Send_Frame", T::CanSendCaption, T::CanSendHint, nullptr, true, Action::ShowForm,
     FormId::TFTransmitCAN},
    {"Btn_PDO_CANopen", T::PdoCaption, T::PdoHint, nullptr, true, Action::ShowForm,
     FormId::TFSet_PDO_Access},
    {"Btn_SDO_Client_CANopen", T::SdoClientCaption, T::SdoClientHint, nullptr, true,
     Action::ShowForm, FormId::TFSet_SDO_Client_Access},
    {"Btn_SDO_Server_CANopen", T::SdoServerCaption, T::SdoServerHint, nullptr, true,
     Action::ShowForm, FormId::TFSet_SDO_Server_Access},
    {"Btn_CANopen_EDS", T::EdsCaption, T::EdsHint, nullptr, true, Action::BuildEdsFile, kNoForm},
    {"Btn_DNet_Net", T::DeviceNetCaption, T::DeviceNetHint, nullptr, true, Action::ShowForm,
     FormId::TFDNet},
    {"Btn_DNet_Offset", T::DeviceNetOffsetCaption, T::DeviceNetOffsetHint, nullptr, true,
     Action::ShowForm, FormId::TFDefOffset},
    {"Btn_DMX_Default", T::DmxCaption, T::DmxHint, nullptr, true, Action::ShowForm,
     FormId::TFDMXDefVal},
    {"Btn_EtherNetIP_Access", T::EtherNetIpCaption, T::EtherNetIpHint, nullptr, true,
     Action::ShowForm, FormId::TFEtherNetIP_Master_Access},
    {"Btn_KNX_Access", kNoText, kNoText, "KNX Access", true, Action::ShowForm, FormId::TFKNXAccess},
    {"Btn_PROFIBUS_GSD", T::GsdCaption, T::GsdHint, nullptr, true, Action::CreateGsdFile, kNoForm},
    {"Btn_PROFINET_XML", T::GsdmlCaption, T::GsdmlHint, nullptr, true, Action::ProfinetXml,
     kNoForm},
    {"Btn_IEC61850_Client", T::IecClientCaption, T::IecClientHint, nullptr, true, Action::ShowForm,
     FormId::TFIEC_61850_Access},
    {"Btn_TLS_List_Certificates", T::TlsCertificatesCaption, T::TlsCertificatesHint, nullptr, true,
     Action::ShowForm, FormId::TFTLS_Server_Known_Cert},
    {"Btn_IEC61850_Access", T::IecServerCaption, T::IecServerHint, nullptr, true, Action::ShowForm,
     FormId::TFIEC61850_Variables},
    {"Btn_MQTT_Set_Topic", T::MqttCaption, T::MqttHint, nullptr, true, Action::ShowForm,
     FormId::TFMQTT_Set_Topic},
    {"Btn_OPC_UA_Client_Access", T::OpcUaClientCaption, T::OpcUaClientHint, nullptr, true,
     Action::ShowForm, FormId::TFOPC_UA_Client_Access},
    {"Btn_OPC_UA_Server_Access", T::OpcUaServerCaption, T::OpcUaServerHint, nullptr, true,
     Action::ShowForm, FormId::TFOPC_UA_Server_Access},
    {"Btn_SNMP_Manager_Access", T::SnmpManagerCaption, T::SnmpManagerHint, nullptr, true,
     Action::ShowForm, FormId::TFSNMPManagerAccess},
    {"Btn_SNMP_Trap", T::SnmpAgentCaption, T::SnmpAgentHint, nullptr, true, Action::ShowForm,
     FormId::TFSNMP_Trap_Access},
    {"Btn_SNMP_MIB", T::MibCaption, T::MibHint, nullptr, true, Action::SaveMib, kNoForm},
    {"Btn_ScanDecode", T::ScanDecodeCaption, T::ScanDecodeHint, nullptr, true, Action::ScanDecode,
     kNoForm},
};

const StepButtonDef* findDef(const QObject* o)
{
    if (!o)
        return nullptr;
    const QByteArray name = o->objectName().toLatin1();
    for (const StepButtonDef& d : kButtons)
        if (name == d.name)
            return &d;
    return nullptr;
}

}  // namespace

TFZandovericoFirmWare::TFZandovericoFirmWare(const QString& dataRoot, QWidget* parent)
    : QWidget(parent), m_http(std::make_unique<QtHttpGet>())
{
    setObjectName(QStringLiteral("FZandovericoFirmWare"));
    programState().Dir_Exe = QDir::cleanPath(dataRoot);
    FormCreate();
}

TFZandovericoFirmWare::~TFZandovericoFirmWare() = default;

void TFZandovericoFirmWare::createControls()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kWindowColor));
    setPalette(pal);
    setAutoFillBackground(true);

    const TitlePanel title = makeSoftwareLabels(this, QPoint(16, 8), QPoint(16, 42), 32);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    QFont boldFont = font();
    boldFont.setBold(true);

    L_Begin = makeFormLabel(this, "L_Begin", 16, 84);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setGeometry(80, 70, 430, 34);
    L_Name_Conf = makeFormLabel(this, "L_Name_Conf", 87, 75);
    L_Name_Conf_L2 = makeFormLabel(this, "L_Name_Conf_L2", 87, 88);

    for (int n = 1; n <= 8; ++n) {
        L_Step[n - 1] = makeFormLabel(this,
                                      QStringLiteral("L_Step_%1").arg(n).toLatin1().constData(), 16,
                                      stepTop(n));
        L_Step[n - 1]->setFont(boldFont);
        L_Step[n - 1]->setVisible(n <= 5);
    }

    for (const StepButtonDef& d : kButtons) {
        auto* b = new TStepButton(this);
        b->setObjectName(QLatin1String(d.name));
        applyFormButtonLook(b);
        b->resize(kStepButtonWidth, kStepButtonHeight);
        b->hide();
        connect(b, &QAbstractButton::clicked, this, [this, b] { Btn_Click(b); });
        m_stepButtons.push_back(b);
    }
    auto button = [this](const char* name) {
        return findChild<TStepButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    Btn_Info = button("Btn_Info");
    Btn_Opz = button("Btn_Opz");
    Btn_Close = button("Btn_Close");
    Btn_New = button("Btn_New");
    Btn_Open = button("Btn_Open");
    Btn_Prm_Gen = button("Btn_Prm_Gen");
    Btn_LoRaWAN_Access = button("Btn_LoRaWAN_Access");
    Btn_S7_Protocol_Access = button("Btn_S7_Protocol_Access");
    Btn_CreateBin = button("Btn_CreateBin");
    button("Btn_ScanDecode")->resize(166, kStepButtonHeight);

    const CornerPicture pictures[] = {CornerPicture::Information, CornerPicture::Options,
                                      CornerPicture::Close};
    TStepButton* corner[] = {Btn_Info, Btn_Opz, Btn_Close};
    const int cornerLeft[] = {516, 574, 632};
    for (int i = 0; i < 3; ++i) {
        corner[i]->setGeometry(cornerLeft[i], 8, 50, 50);
        corner[i]->setGlyph(cornerPicture(pictures[i]));
        corner[i]->show();
    }

    // The buttons of one step row stand 16 pixels above their step label.
    Btn_New->move(80, stepTop(1) - 16);
    Btn_Open->move(258, stepTop(1) - 16);
    Btn_Prm_Gen->move(80, stepTop(2) - 16);
    Btn_LoRaWAN_Access->move(80, stepTop(3) - 16);
    Btn_S7_Protocol_Access->move(80, stepTop(4) - 16);
    Btn_CreateBin->move(80, stepTop(5) - 16);
    for (TStepButton* b : {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_LoRaWAN_Access,
                           Btn_S7_Protocol_Access, Btn_CreateBin})
        b->show();
    // Hidden buttons of other models wait below the last step.
    for (TStepButton* b : m_stepButtons)
        if (b->isHidden())
            b->move(80, stepTop(6) - 16);

    L_Brenik = makeFormLabel(this, "L_Brenik", 565, stepTop(5));
    L_Brenik->setCursor(Qt::PointingHandCursor);
    L_Brenik->installEventFilter(this);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);
    Shape1->setStyleSheet(QStringLiteral("background-color: black;"));

    LL_Update = makeFormLabel(this, "LL_Update", 80, Btn_CreateBin->y() + 64);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LL_Update->setOpenExternalLinks(false);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFZandovericoFirmWare::LL_UpdateLinkClick);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(60000);
    connect(Timer_Update, &QTimer::timeout, this, &TFZandovericoFirmWare::Timer_UpdateTimer);

    setFixedSize(kClientWidth, Btn_CreateBin->y() + 152);
}

void TFZandovericoFirmWare::createFolders()
{
    ProgramState& s = programState();
    s.Dir_Master = joinPath(s.Dir_Exe, QStringLiteral("MASTER"));
    s.Dir_Projects = joinPath(s.Dir_Exe, QStringLiteral("PROJECTS"));
    s.Dir_Language = joinPath(s.Dir_Exe, QStringLiteral("LANGUAGE"));
    m_failedFolders.clear();
    for (const QString& dir : {s.Dir_Master, s.Dir_Projects, s.Dir_Language}) {
        if (!QDir(dir).exists() && !QDir().mkdir(dir))
            m_failedFolders.append(dir);
    }
}

void TFZandovericoFirmWare::FormCreate()
{
    ProgramState& s = programState();
    s.Language_Table.clear();
    createControls();
    createFolders();

    s.Project_Name.clear();
    s.Update_Read_Back = true;
    Load_Settings(s);
    updateTimer();

    s.Main_Title = QString::fromLatin1(Build_Main_Title);
    s.SW_Code = QString::fromLatin1(Build_SW_Code);
    s.SW_Description = QString::fromLatin1(Build_SW_Description);
    setWindowTitle(s.Main_Title);
    L_SW_Code->setText(s.SW_Code);
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(s.SW_Description);
    L_SW_Desc->adjustSize();
    L_Brenik->setText(makerWebAddress(m_web));
    L_Brenik->adjustSize();

    Load_Language(s);

    // The remembered name is kept even when its folder is gone, so it is written back at exit.
    // A name that would leave PROJECTS is never activated.
    const QString dir = joinPath(s.Dir_Projects, s.Project_Name);
    if (!s.Project_Name.isEmpty() && isValidProjectName(s.Project_Name) && QDir(dir).exists())
        s.Dir_Project = dir;
    else
        s.Dir_Project.clear();

    s.Slave_MBus_List.clear();
    s.Slave_wMBus_List.clear();
    Set_Lang();
    Set_Files();
    s.Copy_Row_Buffer.clear();
    s.Copy_Row_CheckBox_Marks.clear();
    s.SNMP_Trap_Read_Names.clear();
    s.SNMP_Trap_Write_Names.clear();
    s.SNMP_Trap_Read_Is_Int.clear();
    s.SNMP_Trap_Write_Is_Int.clear();
}

void TFZandovericoFirmWare::showProjectState()
{
    const ProgramState& s = programState();
    if (s.isProjectActive()) {
        L_Name_Conf->setText(s.lang(ShellText::OpenedConfiguration));
        // A long name used to run over the box and the buttons beside it and was cut at the
        // window's edge. It is shortened in the middle to the box, keeping the same margin on
        // the right as on the left, and the box tells the whole name as its tooltip.
        const int margin = L_Name_Conf_L2->x() - Shape2->x();
        const int width = Shape2->x() + Shape2->width() - margin - L_Name_Conf_L2->x();
        L_Name_Conf_L2->setText(
            L_Name_Conf_L2->fontMetrics().elidedText(s.Project_Name, Qt::ElideMiddle, width));
    } else {
        L_Name_Conf->setText(s.lang(ShellText::NoConfigurationOpened));
        L_Name_Conf_L2->setText(s.lang(ShellText::UseStep1ToOpen));
    }
    const QString tip = s.isProjectActive() ? s.Project_Name : QString();
    for (QWidget* w : std::initializer_list<QWidget*>{Shape2, L_Name_Conf, L_Name_Conf_L2})
        w->setToolTip(tip);
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void TFZandovericoFirmWare::Set_Lang()
{
    const ProgramState& s = programState();
    L_Begin->setText(s.lang(ShellText::Begin));
    L_Begin->adjustSize();
    for (int n = 1; n <= 8; ++n) {
        L_Step[n - 1]->setText(s.lang(textAfter(ShellText::Step1, n - 1)));
        L_Step[n - 1]->adjustSize();
    }
    for (TStepButton* b : m_stepButtons) {
        const StepButtonDef* d = findDef(b);
        if (d->caption)
            b->setText(s.lang(*d->caption));
        else if (d->fixedCaption)
            b->setText(QLatin1String(d->fixedCaption));
        if (d->hint)
            b->setToolTip(s.lang(*d->hint));
    }
    showProjectState();
}

void TFZandovericoFirmWare::Set_Files() { zfw::Set_Files(programState()); }

void TFZandovericoFirmWare::Change_Language()
{
    Set_Lang();
    // A window not made yet takes the new texts when it is made.
    for (FormId id : languageFollowingForms())
        if (TForm* f = m_forms.made(id))
            f->Set_Lang();
}

void TFZandovericoFirmWare::updateTimer()
{
    const ProgramState& s = programState();
    // start() on a running timer restarts its countdown: every OK of the options window used
    // to put the next check off by a whole interval, so a user who kept confirming the
    // options never got one. A running timer is left to run.
    if (s.Opt_Enable_Internet && s.Opt_Enable_Update) {
        if (!Timer_Update->isActive())
            Timer_Update->start();
    } else {
        Timer_Update->stop();
    }
}

void TFZandovericoFirmWare::showForm(FormId id)
{
    if (TForm* f = m_forms.form(id))
        services().dialogs->showModal(*f);
}

void TFZandovericoFirmWare::PROFINET_XML()
{
    auto* f = qobject_cast<TFProfinetFileName*>(m_forms.form(FormId::TFProfinetFileName));
    if (f && services().dialogs->showModal(*f) == mrOk)
        Create_GSDML_File(f->Name_File_XML, programState(), *services().dialogs, this);
}

void TFZandovericoFirmWare::Create_New_Project()
{
    TForm* f = m_forms.form(FormId::TFNew_Project);
    if (f && services().dialogs->showModal(*f) == mrOk)
        showProjectState();
}

void TFZandovericoFirmWare::Open_Project()
{
    auto* f = qobject_cast<TFOpenConf*>(m_forms.form(FormId::TFOpenConf));
    if (!f || services().dialogs->showModal(*f) != mrOk)
        return;
    ProgramState& s = programState();
    const QString name = f->Name_Conf;
    if (name.isEmpty()) {
        s.Project_Name.clear();
        s.Dir_Project.clear();
    } else {
        // The name may be left from an earlier opening whose folder has gone since (an empty
        // list keeps it). Activating it gave a project without a folder, where every editor
        // failed to save; the active project now stays as it was instead.
        const QString dir = joinPath(s.Dir_Projects, name);
        if (!isValidProjectName(name) || !QDir(dir).exists())
            return;
        s.Project_Name = name;
        s.Dir_Project = dir;
    }
    showProjectState();
    Set_Files();
}

void TFZandovericoFirmWare::Update_Device()
{
    zfw::Update_Device(programState(), qobject_cast<TFBoot*>(m_forms.form(FormId::TFBoot)), this);
}

void TFZandovericoFirmWare::L_BrenikClick()
{
    if (m_web.isSet())
        services().urlOpener->openUrl(homePageUrl(m_web));
}

int TFZandovericoFirmWare::Get_Type_BACnet() const
{
    const ProjectXmlLoad file = loadProjectXml(programState().File_ParGen);
    return file.ok() ? childIntDef(file.root, "BACnet_Type", 0) : 0;
}

void TFZandovericoFirmWare::Timer_UpdateTimer()
{
    Timer_Update->stop();
    QPointer<TFZandovericoFirmWare> self(this);
    auto finished = [self](VersionAnswer answer) {
        if (!self)
            return;
        if (answer == VersionAnswer::Newer) {
            self->LL_Update->setText(
                updateLinkHtml(self->m_web, programState().lang(ShellText::NewVersionLink)));
            self->LL_Update->adjustSize();
            self->LL_Update->show();
        } else {
            self->LL_Update->hide();
        }
        self->Timer_Update->setInterval(7200000);
        // The answer comes later now; the options may have been switched off meanwhile.
        self->updateTimer();
    };
    // The window that owns the HTTP client runs the check with it.
    Check_Version(m_http.get(), m_web, finished);
}

void TFZandovericoFirmWare::LL_UpdateLinkClick(const QString& link)
{
    services().urlOpener->openUrl(QUrl(link));
}

void TFZandovericoFirmWare::setHttpClient(std::unique_ptr<IHttpGet> client)
{
    m_http = std::move(client);
    passShellServices();
}

void TFZandovericoFirmWare::setMakerWebServer(const MakerWebServer& server)
{
    m_web = server;
    L_Brenik->setText(makerWebAddress(m_web));
    L_Brenik->adjustSize();
    passShellServices();
}

ShellServices TFZandovericoFirmWare::shellServices() const
{
    ShellServices shell;
    shell.web = m_web;
    shell.http = m_http.get();
    return shell;
}

void TFZandovericoFirmWare::passShellServices()
{
    const ShellServices shell = shellServices();
    // A window not made yet is given the services of the moment it is made.
    if (auto* about = qobject_cast<TFAbout*>(m_forms.made(FormId::TFAbout)))
        about->setShellServices(shell);
    if (auto* options = qobject_cast<TFSoftOptions*>(m_forms.made(FormId::TFSoftOptions)))
        options->setShellServices(shell);
}

void TFZandovericoFirmWare::Btn_Click(QObject* sender)
{
    // An error inside an editor must not pass through the event loop: it is shown and the
    // main window stays usable.
    try {
        dispatch(sender);
    } catch (const std::exception& e) {
        services().dialogs->showError(QString::fromUtf8(e.what()), this);
    }
}

void TFZandovericoFirmWare::dispatch(QObject* sender)
{
    const StepButtonDef* d = findDef(sender);
    if (!d)
        return;
    if (sender == Btn_New) {
        Create_New_Project();
        return;
    }
    if (sender == Btn_Open) {
        Open_Project();
        return;
    }
    if (sender == Btn_Close) {
        close();
        return;
    }
    if (sender == Btn_Info) {
        showForm(FormId::TFAbout);
        return;
    }
    if (sender == Btn_Opz) {
        TForm* f = m_forms.form(FormId::TFSoftOptions);
        if (f && services().dialogs->showModal(*f) == mrOk) {
            saveSettings();
            updateTimer();
        }
        return;
    }
    if (!programState().isProjectActive()) {
        services().dialogs->showError(programState().lang(ShellText::ProjectNotValid), this);
        return;
    }
    switch (d->action) {
    case Action::None: break;
    case Action::ShowForm: showForm(d->form); break;
    case Action::UpdateDevice: Update_Device(); break;
    case Action::ScanDecode:
        if (QFile::exists(programState().File_M_Bus)
            && services().dialogs->messageDlg(programState().lang(ShellText::MBusNetworkExists),
                                              TMsgDlgType::mtWarning, mbYes | mbNo, this)
                   != mrYes)
            return;
        // The window saves the scanned network under the name it is given here; shown without
        // it, its save wrote to no file at all.
        if (auto* f = qobject_cast<TFScanDecode*>(m_forms.form(FormId::TFScanDecode))) {
            f->XML_Code_Dev = TFScanDecode::deviceCodeOf(Get_XML_Code_Dev());
            f->FileName_MBus = programState().File_M_Bus;
            f->Form_Type = Get_ScanDecode_Form_Type();
            services().dialogs->showModal(*f);
        }
        break;
    case Action::BuildEdsFile:
        Build_EDS_File(programState(), *services().dialogs, *services().dialogs, *services().clock,
                       this);
        break;
    case Action::BACnetEdeFile:
        BACnet_EDE_File(*services().dialogs, programState(), services().clock->now(), this);
        break;
    case Action::CreateGsdFile:
        Create_GSD_File(m_gsd, programState(), *services().dialogs, this);
        break;
    case Action::ProfinetXml: PROFINET_XML(); break;
    case Action::SaveMib:
        Save_MIB(*services().dialogs, programState(), builtInMakerTexts(), this);
        break;
    }
}

void TFZandovericoFirmWare::saveSettings()
{
    // A settings file that could not be written used to go unnoticed: the options, the
    // language and the project were simply gone at the next start. The user is told, and
    // nothing else is held back.
    const ProgramState& s = programState();
    if (!Save_Setting(s))
        services().dialogs->showError(s.lang(ShellText::SettingsNotSaved) + QLatin1Char('\n')
                                          + settingsFilePath(s),
                                      this);
}

void TFZandovericoFirmWare::FormClose()
{
    // A settings file that cannot be written must not keep the program open.
    saveSettings();
}

void TFZandovericoFirmWare::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TFZandovericoFirmWare::eventFilter(QObject* watched, QEvent* event)
{
    // Any button let go anywhere used to open the page: a right click, or a press dragged off
    // the address, too. Only a left click over the address does now.
    if (watched == L_Brenik)
        reportCaptionLabelClicks(*L_Brenik, event, [this] { L_BrenikClick(); }, {});
    return QWidget::eventFilter(watched, event);
}

TFZandovericoFirmWare* createApplicationWindows(const QString& dataRoot)
{
    auto* main = new TFZandovericoFirmWare(dataRoot);
    for (const FormInfo& info : kFormTable) {
        if (info.id == FormId::TFZandovericoFirmWare)
            continue;
        // Made at first use, as start-up made it: under the main window, with the shell's
        // services and the language of that moment, the Options window wired to the change of
        // language.
        main->forms().add(info.id, [main, id = info.id]() -> TForm* {
            TForm* f = createForm(id, main, main->shellServices());
            if (auto* options = qobject_cast<TFSoftOptions*>(f))
                QObject::connect(options, &TFSoftOptions::languageChanged, main,
                                 &TFZandovericoFirmWare::Change_Language);
            return f;
        });
    }
    // Without these folders no project or language can be kept; saying so once here spares
    // the user a later message that blames the project name.
    if (!main->failedFolders().isEmpty())
        services().dialogs->showError(programState().lang(ShellText::FolderNotCreated)
                                      + QLatin1Char('\n')
                                      + main->failedFolders().join(QLatin1Char('\n')));
    return main;
}

}  // namespace zfw
