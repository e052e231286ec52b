// The character rule of every editor kind: each typed probe character in a few editor states,
// and each pasted probe text, against one row per kind. The rows were taken from the rules as
// they stood before the rule became a table, so a row that changes is a change of behaviour.

#include "grid/core/InplaceEditFilter.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace zfw {
namespace {

// Thirteen probes, so each context in a row is a group of thirteen letters in this order; the last
// four are control characters, and é is a letter whose case lies outside ASCII, which edCapital
// upper-cases (U in ninth place).
constexpr char16_t kProbeChars[] = {u'a', u'Z',      u'5', u'-', u'.', u',', u' ',
                                    u'+', u'\u00e9', 8,    9,    13,   27};

// Builds editor state number i; every state allows "abc5", and fields a case does not set keep
// whatever EditCharContext itself starts them with.
EditCharContext probeContext(int i)
{
    EditCharContext c;
    c.validChars = QStringLiteral("abc5");
    switch (i) {
    case 0: break;  // empty text
    case 1:         // a decimal number, caret at the end
        c.text = QStringLiteral("1.5");
        c.cursor = 3;
        break;
    case 2:  // a negative number, caret at the end
        c.text = QStringLiteral("-12");
        c.cursor = 3;
        break;
    // With the minus selected, edNumeric takes '-' again (group 4: BBAAB...), though it refuses it
    // with the caret after "-12" (group 3: BBABB...).
    case 3:  // the minus selected
        c.text = QStringLiteral("-12");
        c.selStart = 0;
        c.selLength = 1;
        c.cursor = 1;
        break;
    // With Ctrl held, edFloat and edPositiveFloat accept letters and space they drop otherwise,
    // while edNumeric's group here equals its group for "1.5".
    case 4:  // Ctrl held
        c.text = QStringLiteral("7");
        c.cursor = 1;
        c.ctrl = true;
        break;
    // Reached only by i == 5, since kContexts is 6; with the separators swapped, edFloat drops '.'
    // and takes ',' (group 6: DDABDA...).
    default:  // comma decimal, period thousands
        c.text = QStringLiteral("3");
        c.cursor = 1;
        c.decimalSeparator = u',';
        c.thousandSeparator = u'.';
        break;
    }
    return c;
}
// Each expected typed row has this many '/'-separated groups, one per state probeContext builds.
constexpr int kContexts = 6;

// One letter per (context, character): A accepted as typed, U accepted upper-cased, L accepted
// lower-cased, B refused with a beep, D dropped silently; contexts separated by '/'.
QString typedRow(TEditorType kind)
{
    QString row;
    for (int i = 0; i < kContexts; ++i) {
        if (i)
            row += u'/';
        const EditCharContext ctx = probeContext(i);
        for (char16_t c : kProbeChars) {
            const QChar ch(c);
            const EditCharResult r = FilterEditChar(kind, ch, ctx);
            // Three verdicts map to three letters; any other verdict adds nothing, shortening the
            // row so the comparison fails.
            switch (r.verdict) {
            case EditCharVerdict::Accept:
                // A changed character counts as U when it equals the upper-case form and as L for
                // any other change, so L means only "changed, not to upper case"; a caseless
                // character such as '5' comes back unchanged and gives A.
                row += r.ch == ch ? u'A' : r.ch == ch.toUpper() ? u'U' : u'L';
                break;
            case EditCharVerdict::Beep: row += u'B'; break;
            case EditCharVerdict::Drop: row += u'D'; break;
            }
        }
    }
    return row;
}

// The empty probe comes last: kAnyPaste's trailing '|' is an accepted empty text, while
// edNumeric's final '#' is a refused empty paste.
constexpr const char* kPasteProbes[] = {"12", "-12", "1.5", "1e3", "abc", "a5x", "jOHN smith", ""};

// The text each paste probe leaves, or "#" for a refusal, separated by '|'.
QString pasteRow(TEditorType kind)
{
    QStringList out;
    for (const char* p : kPasteProbes) {
        // The row records v as it stands after AcceptPastedText, which is how edMixedCase's "John
        // Smith" and edUpperCase's "1E3" appear.
        QString v = QString::fromLatin1(p);
        // The allowed set matches probeContext's "abc5", so edValidChars keeps "abc" but refuses
        // "a5x" for its x.
        out << (AcceptPastedText(kind, v, u'.', u',', QStringLiteral("abc5"))
                    ? v
                    : QStringLiteral("#"));
    }
    return out.join(u'|');
}

// One expected line per editor kind: name labels the test instance, text is the expected
// IsTextEditorKind answer, typed and paste the expected typedRow and pasteRow strings.
struct KindRow {
    const char* name;
    TEditorType kind;
    bool text;
    const char* typed;
    const char* paste;
};

// Kinds the text editor does not serve refuse every typed character and take any paste.
constexpr const char* kNonText =
    "DDDDDDDDDDDDD/DDDDDDDDDDDDD/DDDDDDDDDDDDD/DDDDDDDDDDDDD/DDDDDDDDDDDDD/DDDDDDDDDDDDD";
// Every paste probe back unchanged, ending in the empty field of the empty probe.
constexpr const char* kAnyPaste = "12|-12|1.5|1e3|abc|a5x|jOHN smith|";

// Rows must follow the enumeration's order, one per kind; EveryKindHasItsRowInOrder checks that
// each index equals its kind's value.
const KindRow kRows[] = {
    {"edNormal", TEditorType::edNormal, true,
     "AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA",
     kAnyPaste},
    {"edSpinEdit", TEditorType::edSpinEdit, false, kNonText, kAnyPaste},
    {"edComboEdit", TEditorType::edComboEdit, false, kNonText, kAnyPaste},
    {"edComboList", TEditorType::edComboList, false, kNonText, kAnyPaste},
    {"edEditBtn", TEditorType::edEditBtn, false, kNonText, kAnyPaste},
    {"edCheckBox", TEditorType::edCheckBox, false, kNonText, kAnyPaste},
    {"edDateEdit", TEditorType::edDateEdit, false, kNonText, kAnyPaste},
    {"edDateEditUpDown", TEditorType::edDateEditUpDown, false, kNonText, kAnyPaste},
    {"edTimeEdit", TEditorType::edTimeEdit, false, kNonText, kAnyPaste},
    {"edButton", TEditorType::edButton, false, kNonText, kAnyPaste},
    {"edDataCheckBox", TEditorType::edDataCheckBox, false, kNonText, kAnyPaste},
    {"edNumeric", TEditorType::edNumeric, true,
     "BBAABBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA/BBAABBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA",
     "12|-12|#|#|#|#|#|#"},
    {"edPositiveNumeric", TEditorType::edPositiveNumeric, true,
     "BBABBBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA/BBABBBBBBAAAA",
     "12|#|#|#|#|#|#|#"},
    {"edFloat", TEditorType::edFloat, true,
     "DDAAADDDDAAAA/DDABDDDDDAAAA/DDABADDDDAAAA/DDAAADDDDAAAA/AAABADAAAAAAA/DDABDADDDAAAA",
     "12|-12|1.5|1e3|#|#|#|#"},
    {"edCapital", TEditorType::edCapital, true,
     "UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA",
     "12|-12|1.5|1e3|abc|a5x|jOHN smith|"},
    {"edMixedCase", TEditorType::edMixedCase, true,
     "AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA",
     "12|-12|1.5|1e3|Abc|A5x|John Smith|"},
    {"edPassword", TEditorType::edPassword, true,
     "AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA/AAAAAAAAAAAAA",
     "12|-12|1.5|1e3|abc|a5x|jOHN smith|"},
    {"edUnitEditBtn", TEditorType::edUnitEditBtn, false, kNonText, kAnyPaste},
    {"edLowerCase", TEditorType::edLowerCase, true,
     "ALAAAAAAAAAAA/ALAAAAAAAAAAA/ALAAAAAAAAAAA/ALAAAAAAAAAAA/ALAAAAAAAAAAA/ALAAAAAAAAAAA",
     "12|-12|1.5|1e3|abc|a5x|john smith|"},
    {"edUpperCase", TEditorType::edUpperCase, true,
     "UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA/UAAAAAAAUAAAA",
     "12|-12|1.5|1E3|ABC|A5X|JOHN SMITH|"},
    {"edFloatSpinEdit", TEditorType::edFloatSpinEdit, false, kNonText, kAnyPaste},
    {"edTimeSpinEdit", TEditorType::edTimeSpinEdit, false, kNonText, kAnyPaste},
    {"edDateSpinEdit", TEditorType::edDateSpinEdit, false, kNonText, kAnyPaste},
    {"edNumericEditBtn", TEditorType::edNumericEditBtn, false, kNonText, kAnyPaste},
    {"edFloatEditBtn", TEditorType::edFloatEditBtn, false, kNonText, kAnyPaste},
    {"edCustom", TEditorType::edCustom, false, kNonText, kAnyPaste},
    {"edRichEdit", TEditorType::edRichEdit, false, kNonText, kAnyPaste},
    {"edNone", TEditorType::edNone, false, kNonText, kAnyPaste},
    {"edDateTimeEdit", TEditorType::edDateTimeEdit, false, kNonText, kAnyPaste},
    {"edValidChars", TEditorType::edValidChars, true,
     "ABABBBBBBABAB/ABABBBBBBABAB/ABABBBBBBABAB/ABABBBBBBABAB/ABABBBBBBABAB/ABABBBBBBABAB",
     "#|#|#|#|abc|#|#|"},
    {"edTrackbarDropDown", TEditorType::edTrackbarDropDown, false, kNonText, kAnyPaste},
    {"edMemoDropDown", TEditorType::edMemoDropDown, false, kNonText, kAnyPaste},
    {"edCalculatorDropDown", TEditorType::edCalculatorDropDown, false, kNonText, kAnyPaste},
    {"edTimePickerDropDown", TEditorType::edTimePickerDropDown, false, kNonText, kAnyPaste},
    {"edDetailDropDown", TEditorType::edDetailDropDown, false, kNonText, kAnyPaste},
    {"edGridDropDown", TEditorType::edGridDropDown, false, kNonText, kAnyPaste},
    {"edColorPickerDropDown", TEditorType::edColorPickerDropDown, false, kNonText, kAnyPaste},
    {"edImagePickerDropDown", TEditorType::edImagePickerDropDown, false, kNonText, kAnyPaste},
    {"edExtGridDropDown", TEditorType::edExtGridDropDown, false, kNonText, kAnyPaste},
    {"edPositiveFloat", TEditorType::edPositiveFloat, true,
     "DDADADDDDAAAA/DDADDDDDDAAAA/DDADADDDDAAAA/DDADADDDDAAAA/AAADADAAAAAAA/DDADDADDDAAAA",
     "12|#|1.5|1e3|#|#|#|#"},
    {"edNumericUnitEditBtn", TEditorType::edNumericUnitEditBtn, false, kNonText, kAnyPaste},
    {"edFloatUnitEditBtn", TEditorType::edFloatUnitEditBtn, false, kNonText, kAnyPaste},
    {"edMaskEditBtn", TEditorType::edMaskEditBtn, false, kNonText, kAnyPaste},
};

class EditCharRule : public ::testing::TestWithParam<KindRow> {};

TEST_P(EditCharRule, TypedAndPastedCharactersAsBefore)
{
    const KindRow& r = GetParam();
    // The text flag is checked against IsTextEditorKind; the non-text rows then expect every typed
    // probe dropped and every paste kept.
    EXPECT_EQ(IsTextEditorKind(r.kind), r.text);
    EXPECT_EQ(typedRow(r.kind), QString::fromUtf8(r.typed));
    EXPECT_EQ(pasteRow(r.kind), QString::fromUtf8(r.paste));
}

// Names each instance after its row, so a failure reports the kind; the names must be unique and
// valid test names.
INSTANTIATE_TEST_SUITE_P(Kinds, EditCharRule, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<KindRow>& i) {
                             return std::string(i.param.name);
                         });

TEST(EditCharRuleTable, EveryKindHasItsRowInOrder)
{
    // The last kind of the enumeration ends the table: a kind added without a row fails here.
    EXPECT_EQ(std::size(kRows), std::size_t(TEditorType::edMaskEditBtn) + 1);
    // The count check holds only while edMaskEditBtn is the last value and the values run from
    // zero without gaps, which this loop confirms.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        EXPECT_EQ(std::size_t(kRows[i].kind), i) << kRows[i].name;
}

}  // namespace
}  // namespace zfw
