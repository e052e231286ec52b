#pragma once
// The text editor's rules for typed and pasted characters by editor kind. No widget: the
// editor hands in its text state and applies the verdict.

#include "grid/core/GridSettingsEnums.h"

#include <QChar>
#include <QString>

namespace zfw {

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
bool IsTextEditorKind(TEditorType kind);

}  // namespace zfw
