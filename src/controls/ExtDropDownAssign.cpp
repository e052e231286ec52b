// Copying the settings of one drop-down edit into another.

#include "controls/ExtDropDown.h"

namespace zfw {

void TExtCustomDropDown::Assign(const QObject* Source)
{
    const auto* s = qobject_cast<const TExtCustomDropDown*>(Source);
    if (!s || s == this)
        return;
    FocusDraw = s->FocusDraw;
    ForceShadow = s->ForceShadow;
    DropDownEnabled = s->DropDownEnabled;

    DropDownColor = s->DropDownColor;
    DropDownColorTo = s->DropDownColorTo;
    DropDownGradient = s->DropDownGradient;
    DropDownBorderColor = s->DropDownBorderColor;
    DropDownBorderWidth = s->DropDownBorderWidth;
    DropDownShadow = s->DropDownShadow;
    // Through the writers: a copied popup size replaces the size the user last dragged, as
    // setting it does. Copied as bare fields, the next opening kept the dragged size and showed
    // nothing of the copied one.
    SetDropDownWidth(s->FDropDownWidth);
    SetDropDownHeight(s->FDropDownHeight);
    DropDownSizeable = s->DropDownSizeable;

    // Edit type, decimals, prefix, suffix, limits, valid characters, sign and separators, and
    // whether the edit takes typing, are the text model's settings: copied as they are, with
    // no reformatting of the value shown.
    m_text = s->m_text;
    // The copied type masks the value as the source masks its own: a password copied in as a
    // bare field showed in clear and could be copied out.
    setEchoMode(m_text.editType == etPassword ? QLineEdit::Password : QLineEdit::Normal);
    ReturnIsTab = s->ReturnIsTab;
    DefaultHandling = s->DefaultHandling;
    CanUndo = s->CanUndo;

    FButtonAppearance.Assign(s->FButtonAppearance);
    FDropDownHeader.Assign(s->FDropDownHeader);
    FDropDownFooter.Assign(s->FDropDownFooter);

    DropPosition = s->DropPosition;
    Flat = s->Flat;
    SetDropDownButtonWidth(s->FButtonWidth);
    SetDropDownButtonHint(s->FButtonHint);
    SetDropDownButtonGlyph(s->DropDownButtonGlyph());
    FButton->button()->setText(s->FButton->button()->text());

    Etched = s->Etched;
    Images = s->Images;
    FSelectionColorStyle = s->FSelectionColorStyle;
    SelectionColor = s->SelectionColor;
    SelectionColorTo = s->SelectionColorTo;
    update();
}

}  // namespace zfw
