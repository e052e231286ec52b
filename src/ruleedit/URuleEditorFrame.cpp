// The frame's window and buttons; its grids are in URuleEditorGrids.cpp.

#include "ruleedit/URuleEditorFrame.h"

#include "common/UComon.h"
#include "controls/FormParts.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zfw {

namespace {

constexpr int kButtonPanelHeight = 40;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 28;
constexpr int kMinClientWidth = 640;

}  // namespace

TRuleEditorFrame::TRuleEditorFrame(const RuleEditorContext& context, RuleEditorNames names,
                                   RuleFileFormat textLayout, QWidget* parent)
    : TForm(parent), m_ctx(context), m_names(std::move(names)),
      m_layout(builtRuleFormat(std::move(textLayout)))
{
    Q_ASSERT(m_ctx.state && m_ctx.dialogs);
    Q_ASSERT(int(m_names.grids.size()) == tableCount());
    // FormCreate; the controls follow at the first showing.
    setObjectName(QLatin1String(m_names.form));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(pal);
    setAutoFillBackground(true);
    // A window does not take its parent's font: the editors show in the program's own.
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setMinimumSize(kMinClientWidth, kEditorTitleHeight + kButtonPanelHeight + 160);
    resize(m_names.clientWidth, m_names.clientHeight);
    m_hints.resize(std::size_t(tableCount()));
    Set_Lang();
}

TRuleEditorFrame::~TRuleEditorFrame() = default;

QString TRuleEditorFrame::text(int n) const { return m_ctx.state->lang(n); }

void TRuleEditorFrame::ensureBuilt()
{
    if (!isBuilt())
        build();
}

void TRuleEditorFrame::build()
{
    buildTitle();
    QWidget* body = arrangeBody(buildGrids());
    buildButtons();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addWidget(body, 1);
    layout->addWidget(P_Button);

    connect(Btn_OK, &QAbstractButton::clicked, this, &TRuleEditorFrame::Btn_OKClick);
    connect(Btn_DelRow, &QAbstractButton::clicked, this, &TRuleEditorFrame::Btn_DelRowClick);
    connect(Btn_InsRow, &QAbstractButton::clicked, this, &TRuleEditorFrame::Btn_InsRowClick);
    connect(Btn_CopyRow, &QAbstractButton::clicked, this, &TRuleEditorFrame::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QAbstractButton::clicked, this, &TRuleEditorFrame::Btn_PasteRowClick);
    for (std::size_t i = 0; i < m_extra.size(); ++i)
        connect(m_extra[i], &QAbstractButton::clicked, this,
                [this, i] { extraButtonClick(int(i)); });

    L_SW_Code->setText(m_ctx.buildCode);
    setupGrids();
    applyTexts();
    built();
}

void TRuleEditorFrame::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Made before the window shows, so that the controls show with it.
        ensureBuilt();
        placeOnScreen();
    }
    TForm::setVisible(visible);
}

// Mended: a window wider or taller than the screen opened at the screen's corner with its
// buttons off the screen. It now opens centred within the available area and never larger
// than it, frame included; the grids scroll.
void TRuleEditorFrame::placeOnScreen()
{
    placeCentredOnScreen(*this, QSize(m_names.clientWidth, m_names.clientHeight));
}

// Qt's reject would close with 0; a caller of the editors reads Cancel as 2.
void TRuleEditorFrame::reject() { done(mrCancel); }

void TRuleEditorFrame::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (frameGeometry() != geometry())
        placeOnScreen();
    setResult(0);
    FormShow();
}

void TRuleEditorFrame::buildTitle()
{
    TitlePanel title;
    P_Title = makeEditorTitleBand(this, title);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
}

void TRuleEditorFrame::buildButtons()
{
    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(kButtonPanelHeight);
    auto make = [this](const char* name) {
        auto* b = new TFormButton(P_Button);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(kButtonWidth, kButtonHeight);
        applyFormButtonLook(b);
        return b;
    };
    Btn_DelRow = make("Btn_DelRow");
    Btn_InsRow = make("Btn_InsRow");
    Btn_CopyRow = make("Btn_CopyRow");
    Btn_PasteRow = make("Btn_PasteRow");
    for (const RuleEditorButton& extra : m_names.extraButtons)
        m_extra.push_back(make(extra.name));
    Btn_OK = make("Btn_OK");
    Btn_Cancel = make("Btn_Cancel");
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    // Cancel has no handler: its modal result closes the window.
    Btn_Cancel->setModalResult(mrCancel);
    // OK and Cancel first, then the row tools and the editor's own buttons, from the left.
    auto* row = new QHBoxLayout(P_Button);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(Btn_OK);
    row->addWidget(Btn_Cancel);
    TFormButton* tools[] = {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 4; ++i) {
        // A window without a row tool has no such button: it is neither shown nor clickable.
        tools[i]->setVisible(m_names.rowTools[std::size_t(i)]);
        tools[i]->setEnabled(m_names.rowTools[std::size_t(i)]);
        row->addWidget(tools[i]);
    }
    for (TLbButton* b : m_extra)
        row->addWidget(b);
    row->addStretch(1);
}

TLbButton* TRuleEditorFrame::extraButton(const char* name) const
{
    for (std::size_t i = 0; i < m_extra.size(); ++i)
        if (qstrcmp(m_names.extraButtons[i].name, name) == 0)
            return m_extra[i];
    return nullptr;
}

void TRuleEditorFrame::Set_Lang()
{
    setWindowTitle(text(m_layout.captionText));
    if (isBuilt())
        applyTexts();
}

QString TRuleEditorFrame::caption(const QString& fixed, int n) const
{
    return fixed.isEmpty() ? text(n) : fixed;
}

void TRuleEditorFrame::applyTexts()
{
    L_SW_Desc->setText(text(m_layout.titleText));
    L_SW_Desc->adjustSize();
    L_SW_Code->adjustSize();
    TFormButton* buttons[] = {Btn_OK,     Btn_Cancel,  Btn_DelRow,
                              Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (std::size_t i = 0; i < 6; ++i) {
        const int number = m_names.buttonCaptions[i] ? m_names.buttonCaptions[i]
                                                     : m_layout.buttonCaptionText + int(i);
        const int hint = m_names.buttonHints[i] ? m_names.buttonHints[i]
                                                : m_layout.buttonHintText + int(i);
        buttons[i]->setText(caption(QString::fromUtf8(m_names.fixedCaptions[i]), number));
        buttons[i]->setToolTip(text(hint));
    }
    for (std::size_t i = 0; i < m_extra.size(); ++i) {
        const RuleEditorButton& extra = m_names.extraButtons[i];
        m_extra[i]->setText(caption(QString::fromUtf8(extra.fixedCaption), extra.captionText));
        // Text 0 is the language table's start marker, not a hint: a button without a hint
        // text used to show it ("Begin") as its hint.
        m_extra[i]->setToolTip(extra.hintText > 0 ? text(extra.hintText) : QString());
    }
    applyGridTexts();
}

}  // namespace zfw
