#pragma once
// The text editor's rules for typed and pasted characters by editor kind. No widget: the
// editor hands in its text state and applies the verdict.

#include "grid/core/GridSettingsEnums.h"

#include <QChar>
#include <QString>

#include <cstddef>
#include <iterator>

namespace zfw {

// How a kind takes a typed character.
enum class TypedCharRule : unsigned char {
    None,             // no text editor: every character is dropped
    Any,              // taken as typed
    Integer,          // digits, a leading minus
    PositiveInteger,  // digits
    Float,            // digits, one decimal separator, a leading minus
    PositiveFloat,    // as Float without the minus
    Upper,            // taken upper-cased
    Lower,            // taken lower-cased
    ValidChars        // the grid's valid characters, Backspace and Enter
};

// How a kind takes a pasted text (the whole text after the paste).
enum class PastedTextRule : unsigned char {
    Any,
    Integer,
    PositiveInteger,
    Float,  // integer, decimal or exponent notation
    PositiveFloat,
    MixedCase,  // lower-cased, each word's first letter upper-cased
    Lower,
    Upper,
    ValidChars
};

// The character rule of one editor kind; textEditor: the grid's text editor serves it.
struct EditCharRule {
    TEditorType kind;
    bool textEditor;
    TypedCharRule typed;
    PastedTextRule pasted;
};

// One row per editor kind, in the order of TEditorType. A new kind adds its row here.
inline constexpr EditCharRule kEditCharRules[] = {
    {TEditorType::edNormal, true, TypedCharRule::Any, PastedTextRule::Any},
    {TEditorType::edSpinEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edComboEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edComboList, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edCheckBox, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDateEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDateEditUpDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edTimeEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edButton, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDataCheckBox, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edNumeric, true, TypedCharRule::Integer, PastedTextRule::Integer},
    {TEditorType::edPositiveNumeric, true, TypedCharRule::PositiveInteger,
     PastedTextRule::PositiveInteger},
    {TEditorType::edFloat, true, TypedCharRule::Float, PastedTextRule::Float},
    {TEditorType::edCapital, true, TypedCharRule::Upper, PastedTextRule::Any},
    {TEditorType::edMixedCase, true, TypedCharRule::Any, PastedTextRule::MixedCase},
    {TEditorType::edPassword, true, TypedCharRule::Any, PastedTextRule::Any},
    {TEditorType::edUnitEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edLowerCase, true, TypedCharRule::Lower, PastedTextRule::Lower},
    {TEditorType::edUpperCase, true, TypedCharRule::Upper, PastedTextRule::Upper},
    {TEditorType::edFloatSpinEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edTimeSpinEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDateSpinEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edNumericEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edFloatEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edCustom, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edRichEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edNone, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDateTimeEdit, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edValidChars, true, TypedCharRule::ValidChars, PastedTextRule::ValidChars},
    {TEditorType::edTrackbarDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edMemoDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edCalculatorDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edTimePickerDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edDetailDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edGridDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edColorPickerDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edImagePickerDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edExtGridDropDown, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edPositiveFloat, true, TypedCharRule::PositiveFloat,
     PastedTextRule::PositiveFloat},
    {TEditorType::edNumericUnitEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edFloatUnitEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
    {TEditorType::edMaskEditBtn, false, TypedCharRule::None, PastedTextRule::Any},
};

constexpr bool editCharRulesInOrder()
{
    for (std::size_t i = 0; i < std::size(kEditCharRules); ++i)
        if (std::size_t(kEditCharRules[i].kind) != i)
            return false;
    return true;
}
static_assert(editCharRulesInOrder(), "one row per editor kind, in the kinds' order");
static_assert(std::size(kEditCharRules) == std::size_t(TEditorType::edMaskEditBtn) + 1,
              "every editor kind has its row");

// The row of a kind; a value outside the kinds answers edNone's row (no editor).
constexpr const EditCharRule& EditCharRuleOf(TEditorType kind)
{
    const auto i = std::size_t(kind);
    return i < std::size(kEditCharRules) ? kEditCharRules[i]
                                         : kEditCharRules[std::size_t(TEditorType::edNone)];
}

// What the character filter decides for one typed character.
enum class EditCharVerdict {
    Accept,  // insert `ch` (it may differ from the typed one: case kinds)
    Beep,    // refused with the platform beep
    Drop     // refused silently
};

// The editor's text state the character filter looks at.
struct EditCharContext {
    QString text;
    int selStart = 0;
    int selLength = 0;
    int cursor = 0;
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    bool ctrl = false;
    // The characters edValidChars accepts.
    QString validChars;
};

struct EditCharResult {
    EditCharVerdict verdict = EditCharVerdict::Accept;
    QChar ch;
};

// The typed-character rule of an editor kind. Control characters (Backspace, Tab, Enter, Esc)
// pass for every text kind.
EditCharResult FilterEditChar(TEditorType kind, QChar ch, const EditCharContext& ctx);

// A pasted text `value` (the whole text after the paste) as the kind takes it; false when the
// kind refuses it. Case kinds change `value`.
bool AcceptPastedText(TEditorType kind, QString& value, QChar decimalSeparator,
                      QChar thousandSeparator, const QString& validChars);

// The text kinds: the editors the text editor serves.
constexpr bool IsTextEditorKind(TEditorType kind) { return EditCharRuleOf(kind).textEditor; }

}  // namespace zfw
