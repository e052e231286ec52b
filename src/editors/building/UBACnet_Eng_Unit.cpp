/*
 * A modal dialog for picking a BACnet engineering unit: a category list is filled from
 * engUnitCategories(), choosing a category fills the unit list with that category's units, and the
 * select button writes the chosen unit's number into the edit and its name into the label beside
 * it. FormCreate builds every widget once and then calls Set_Lang, which relies on all of them
 * existing. FormShow refills the unit list for the current category each time the dialog appears.
 * OK and Cancel close with their modal results and check nothing.
 */
#include "editors/building/UBACnet_Eng_Unit.h"

#include "common/LanguageTextsBACnet.h"
#include "common/UComon.h"
#include "editors/building/BuildingFormParts.h"
#include "editors/building/core/BACnetUnits.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zfw {

namespace {

// The client size is fixed; the title panel is made to this width.
constexpr int kClientWidth = 548;
constexpr int kClientHeight = 306;

// The lists are not editable, so only units offered by the category table can be picked.
QComboBox* makeList(QWidget* parent, const char* name, QRect at)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setGeometry(at);
    return c;
}

}  // namespace

// m_ctx is set in the initialiser list before FormCreate runs, because FormCreate reads its build
// code and language state.
TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(const RuleEditorContext& context, QWidget* parent)
    : TModalForm(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TFBACnet_Eng_Unit"));
    FormCreate();
}

QString TFBACnet_Eng_Unit::Desc_Unit(int Num_Unit) { return zfw::Desc_Unit(Num_Unit); }

void TFBACnet_Eng_Unit::FormCreate()
{
    applyCreamFormLook(this);
    const TitlePanel title = makeCodedTitlePanel(this, kClientWidth, m_ctx.buildCode);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;

    Label1 = makeFormLabel(this, "Label1", 16, 72);
    E_Selected_EU = new QLineEdit(this);
    E_Selected_EU->setObjectName(QStringLiteral("E_Selected_EU"));
    // The edit holds a unit number of a few digits and lines up with the unit list below; the
    // name beside it needs the room up to that list's right edge, or the longest names
    // ("-> watts-per-square-meter-degree-kelvin") lose their last letters at the window's edge.
    E_Selected_EU->setGeometry(232, 68, 60, 22);
    // Placed just right of the edit: 232 + 60 + 8 = 300.
    Label5 = makeFormLabel(this, "Label5", 300, 72);
    Label5->setText(QStringLiteral("-> unknown"));
    Label5->adjustSize();

    Label2 = makeFormLabel(this, "Label2", 16, 108);
    Label3 = makeFormLabel(this, "Label3", 16, 134);
    // The unit list's right edge (232 + 300 = 532) matches the select button's (16 + 516 = 532).
    CB_Select_Type = makeList(this, "CB_Select_Type", QRect(16, 152, 200, 22));
    Label4 = makeFormLabel(this, "Label4", 232, 134);
    CB_Select_Unit = makeList(this, "CB_Select_Unit", QRect(232, 152, 300, 22));
    // Categories are added in table order, so a combo index is also an index into
    // engUnitCategories(); CB_Select_TypeSelect relies on this.
    for (const EngUnitCategory& c : engUnitCategories())
        CB_Select_Type->addItem(QString::fromLatin1(c.name));
    CB_Select_Type->setCurrentIndex(0);
    Btn_Select_Eng_Unit = makeFormButton(this, "Btn_Select_Eng_Unit", 16, 188, 516, 32);
    Btn_OK = makeFormButton(this, "Btn_OK", 328, 262, 100, 32);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", 432, 262, 100, 32);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    // OK closes with mrOk whatever the edit holds.
    Btn_OK->setModalResult(mrOk);
    Btn_Cancel->setModalResult(mrCancel);

    // activated fires only on a user's choice, not on setCurrentIndex, so the first fill of the
    // unit list comes from FormShow.
    connect(CB_Select_Type, &QComboBox::activated, this, [this](int) { CB_Select_TypeSelect(); });
    connect(Btn_Select_Eng_Unit, &QAbstractButton::clicked, this,
            &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);

    setFixedClientSize(kClientWidth, kClientHeight);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    const ProgramState& s = *m_ctx.state;
    using T = BACnetEngUnitText;
    setWindowTitle(s.lang(T::Title));
    L_SW_Desc->setText(s.lang(T::Description));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(s.lang(T::Ok));
    Btn_Cancel->setText(s.lang(T::Cancel));
    const std::pair<QLabel*, T> labels[] = {{Label1, T::SelectedUnit},
                                            {Label2, T::NewUnit},
                                            {Label3, T::SelectType},
                                            {Label4, T::SelectUnit}};
    for (const auto& [label, text] : labels) {
        label->setText(s.lang(text));
        label->adjustSize();
    }
    Btn_Select_Eng_Unit->setText(s.lang(T::SelectButton));
}

void TFBACnet_Eng_Unit::FormShow() { CB_Select_TypeSelect(); }

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    // Clearing first means that a category index outside the table leaves an empty unit list.
    CB_Select_Unit->clear();
    const int category = CB_Select_Type->currentIndex();
    const auto categories = engUnitCategories();
    if (category < 0 || std::size_t(category) >= categories.size())
        return;
    for (const EngUnitEntry& e : categories[std::size_t(category)].entries)
        CB_Select_Unit->addItem(engUnitEntryText(e), e.unit);
    CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    // An empty unit list has index -1, and the click then changes nothing.
    if (CB_Select_Unit->currentIndex() < 0)
        return;
    const int unit = CB_Select_Unit->currentData().toInt();
    E_Selected_EU->setText(QString::number(unit));
    // With unit 62 chosen, for example, the edit shows "62" and the label shows "-> " followed by
    // Desc_Unit(62).
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(unit));
    Label5->adjustSize();
}

}  // namespace zfw
