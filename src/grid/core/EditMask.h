#pragma once
// The grid's edit masks (a column's EditMask, the grid's EditMask and OnGetEditMask) in the
// form an input mask of a line edit takes. An edit mask is "mask;save;blank": the mask
// characters, whether literals are kept in the value ("0" no, otherwise yes) and the character
// shown for an empty position ("_" when absent). No widget.
//
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter, l optional
// letter, A letter or digit, a optional letter or digit, C any character, c optional any
// character, > upper case from here, < lower case from here, <> neither, \ the next character
// as it stands, ! blanks kept in front (no equivalent: dropped), _ a blank. Every other
// character stands for itself.

#include <QList>
#include <QString>

namespace zfw {

struct LineEditMask {
    // The input mask with its blank character; empty for an empty edit mask.
    QString inputMask;
    bool saveLiterals = true;
    // The positions a user fills in (the mask's literals not counted).
    int inputPositions = 0;
    // The positions of the value shown, literals included.
    int positions = 0;
    // Per position shown: true where the mask puts a literal.
    QList<bool> literalAt;
    // The character shown for a position not filled in.
    QChar blank = u'_';
};

// Any text gives a mask: characters it cannot read stand for themselves.
LineEditMask LineEditMaskOf(const QString& editMask);

// The text a masked edit stores, from the text it shows (blanks included, one character per
// position): the filled positions, and the literals unless the mask says not to keep them.
// Blanks are left out either way. A shown text that does not match the mask's positions is
// returned as it is, blanks removed.
QString MaskedValueOf(const LineEditMask& mask, const QString& shown);

// Whether a stored text can be shown under the mask without losing characters: a longer text
// would be cut, so an editor opens it without the mask.
bool MaskFitsText(const LineEditMask& mask, const QString& text);

}  // namespace zfw
