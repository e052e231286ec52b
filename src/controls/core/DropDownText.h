#pragma once
// The text model of the drop-down edits, without widgets: a value framed by a fixed prefix and
// suffix, typed per edit type, converted to and from numbers with the locale's separators, and
// the filter that turns one typed character, key or paste into a new text, caret and selection.
//
// Every function takes the separators as a value (DropDownLocale) read by the caller when it
// needs them, so that tests run under any locale and nothing here reads the process's settings.

#include <QChar>
#include <QLocale>
#include <QString>

#include <optional>

namespace zfw {

enum TDropDownEditType {
    etString,
    etNumeric,
    etFloat,
    etUppercase,
    etMixedCase,
    etLowerCase,
    etPassword,
    etMoney,
    etRange,
    etHex,
    etAlphaNumeric,
    etValidChars
};

// The decimal and thousand separators in use. A thousand separator equal to the decimal one,
// or none, is taken as "no grouping"; a missing decimal separator as ".".
struct DropDownLocale {
    QChar decimal = u'.';
    QChar thousand = u',';

    static DropDownLocale fromQLocale(const QLocale& locale);
    // The same values with the guards above applied.
    DropDownLocale sane() const;
};

// The settings of one edit that the text model reads.
struct DropDownTextSettings {
    TDropDownEditType editType = etString;
    QString prefix;
    QString suffix;
    int precision = 0;  // decimals; below 0 for the general number form
    bool isSigned = false;
    int lengthLimit = 0;  // digits of the integer part; 0 none
    QString validChars;
    bool excelStyleDecimalSeparator = false;
    bool autoThousandSeparator = true;
    bool editorEnabled = true;
};

// 0 integer, 1 float (with thousand separators at least three apart), 5 hexadecimal, 2 anything
// else, the empty text included.
int ClassifyNumber(const QString& text, const DropDownLocale& loc);

// The text without thousand separators, read with the locale's decimal separator; 0 for
// anything that is not a finite number.
double TextToFloat(const QString& text, const DropDownLocale& loc);

// The value inside a raw edit text: the prefix removed when the text starts with it, the suffix
// when it ends with it.
QString ValueOfRaw(const QString& raw, const DropDownTextSettings& s);

// The value SetText stores: the number types' "0" for an empty value, the decimals of
// Precision for float and money (never for "Error"), upper case for hex.
QString NormalizedValue(const QString& value, const DropDownTextSettings& s,
                        const DropDownLocale& loc);

// The value read as a number per edit type; 0 for whatever does not read.
double FloatValueOf(const QString& value, const DropDownTextSettings& s, const DropDownLocale& loc);

// The value text that SetFloatValue writes (before SetText normalises it); nothing for the
// types that hold no number.
std::optional<QString> FloatValueText(double x, const DropDownTextSettings& s,
                                      const DropDownLocale& loc);
// The value text that SetIntValue writes.
std::optional<QString> IntValueText(qint64 n, const DropDownTextSettings& s,
                                    const DropDownLocale& loc);

// printf-like formatting of a double: `decimals` fixed decimals (clamped to 0..18), grouped
// thousands when `group`, the locale's separators. A non-finite value gives "0".
QString FormatFixed(double x, int decimals, bool group, const DropDownLocale& loc);
// The shortest of 15 significant digits, with the locale's decimal separator.
QString FormatGeneral(double x, const DropDownLocale& loc);

// 1-based position of the first decimal separator of the value without thousand separators
// (length + 1 without one), one less for a signed number type holding "-".
int IntegerPartEnd(const QString& value, const DropDownTextSettings& s, const DropDownLocale& loc);

// An edit's text with its caret and selection, in positions of the raw text (prefix included).
// The selection runs from anchor to cursor; equal means nothing is selected.
struct DropDownEditState {
    QString text;
    int cursor = 0;
    int anchor = 0;

    int selStart() const { return qMin(cursor, anchor); }
    int selLength() const { return qAbs(cursor - anchor); }
    bool hasSelection() const { return cursor != anchor; }
    static DropDownEditState at(const QString& text, int caret) { return {text, caret, caret}; }
    bool operator==(const DropDownEditState&) const = default;
};

struct DropDownEditStep {
    DropDownEditState state;
    bool changed = false;   // the text differs
    bool modified = false;  // the user changed the value (the modified state is to be set)
};

// The keys that the caret guard and the text model handle themselves.
enum class DropDownKey { Left, Right, Home, End, Backspace, Delete };

// One typed character. `ctrl`: a Control key is held; `keypad`: it came from the numeric
// keypad. Characters the type refuses leave the state as it was.
DropDownEditStep TypeChar(const DropDownEditState& in, QChar ch, bool ctrl, bool keypad,
                          const DropDownTextSettings& s, const DropDownLocale& loc);

// One editing or caret key, with the guard that keeps the caret out of prefix and suffix.
DropDownEditStep PressKey(const DropDownEditState& in, DropDownKey key, bool shift,
                          const DropDownTextSettings& s, const DropDownLocale& loc);

// The value that pasting `clip` would give (the selection replaced), for the paste event.
QString PasteCandidate(const DropDownEditState& in, const QString& clip,
                       const DropDownTextSettings& s);
// Pastes `clip` when the type accepts the resulting value. `maxLength` 0: no limit. A refused
// paste keeps the text; the caret moves as if it had happened.
DropDownEditStep Paste(const DropDownEditState& in, const QString& clip, int maxLength,
                       const DropDownTextSettings& s, const DropDownLocale& loc);

// The raw text SetText writes for a value.
QString RawForValue(const QString& value, const DropDownTextSettings& s, const DropDownLocale& loc);

// Regroups the integer part of a money value around the caret (the state's cursor).
DropDownEditState FormatMoneyText(const DropDownEditState& in, const DropDownTextSettings& s,
                                  const DropDownLocale& loc);

// Selection helpers of the value.
DropDownEditState SelectAllValue(const QString& raw, const DropDownTextSettings& s);
DropDownEditState SelectAfterDecimal(const QString& raw, const DropDownTextSettings& s,
                                     const DropDownLocale& loc);
DropDownEditState SelectBeforeDecimal(const QString& raw, const DropDownTextSettings& s,
                                      const DropDownLocale& loc);

}  // namespace zfw
