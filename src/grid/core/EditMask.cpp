/*
 * Translates a grid edit mask of the form "mask;save;blank" into a Qt line-edit input mask, and
 * recovers stored values from shown text. LineEditMaskOf splits the text with maskFields and maps
 * each grid mask character to its Qt counterpart. It escapes literals and records, per shown
 * position, whether that position is a literal. MaskedValueOf and MaskFitsText then read only that
 * LineEditMask, so the shown text must come from an editor using the same mask.
 */
#include "grid/core/EditMask.h"

#include <QStringList>

namespace zfw {

namespace {

// Characters with a meaning in an input mask; as a literal they need a backslash.
bool isInputMaskMeta(QChar c)
{
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    return meta.contains(c);
}

// The fields of "mask;save;blank", split at semicolons that no backslash escapes.
QStringList maskFields(const QString& editMask)
{
    // Starting with one empty field makes a text without semicolons yield exactly one field.
    // Backslash pairs stay together only in the mask field, and from the third field on semicolons
    // are plain characters: "\;0;1;x;y" gives "\;0", "1", "x;y".
    QStringList fields{QString()};
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        if (c == u'\\' && i + 1 < editMask.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += editMask.at(++i);
        } else if (c == u';' && fields.size() < 3) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

}  // namespace

LineEditMask LineEditMaskOf(const QString& editMask)
{
    LineEditMask out;
    const QStringList fields = maskFields(editMask);
    const QString& mask = fields.at(0);
    if (mask.isEmpty())
        return out;
    // Only a save field of exactly "0" (blanks trimmed) drops literals; an empty save field keeps
    // them.
    if (fields.size() > 1)
        out.saveLiterals = fields.at(1).trimmed() != QLatin1String("0");
    // A blank shown as a mask character or a backslash would read as one.
    QChar blank = u'_';
    // Besides meta-characters, control characters and halves of surrogate pairs are refused as the
    // blank; "_" then stays.
    if (fields.size() > 2 && !fields.at(2).isEmpty() && !isInputMaskMeta(fields.at(2).at(0))
        && fields.at(2).at(0).unicode() >= 32 && !fields.at(2).at(0).isSurrogate())
        blank = fields.at(2).at(0);

    QString m;
    const auto literal = [&](QChar c) {
        if (isInputMaskMeta(c))
            m += u'\\';
        m += c;
        ++out.positions;
        out.literalAt.append(true);
    };
    const auto input = [&](char16_t c) {
        m += QChar(c);
        ++out.positions;
        ++out.inputPositions;
        out.literalAt.append(false);
    };
    // Grid "0" (required digit) becomes Qt "9" and grid "9" becomes Qt "0"; L/l become A/a, A/a
    // become N/n, C/c become X/x, and "<>" becomes Qt's "!". "00-99;1;*" builds "99-00" with five
    // positions, four of them input, and literalAt false,false,true,false,false.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case u'0': input(u'9'); break;
        case u'9': input(u'0'); break;
        case u'#': input(u'#'); break;
        case u'L': input(u'A'); break;
        case u'l': input(u'a'); break;
        case u'A': input(u'N'); break;
        case u'a': input(u'n'); break;
        case u'C': input(u'X'); break;
        case u'c': input(u'x'); break;
        case u'>': m += u'>'; break;
        case u'<':
            if (i + 1 < mask.size() && mask.at(i + 1) == u'>') {
                m += u'!';
                ++i;
            } else {
                m += u'<';
            }
            break;
        case u'!': break;
        // An underscore becomes a literal space position, not an input position.
        case u'_': literal(u' '); break;
        case u'\\':
            // A trailing backslash with nothing after it adds nothing.
            if (i + 1 < mask.size())
                literal(mask.at(++i));
            break;
        default: literal(c); break;
        }
    }
    // A mask made only of case switches has no positions, so inputMask stays empty and
    // MaskFitsText accepts any text.
    if (out.positions == 0) {
        out.literalAt.clear();
        return out;
    }
    out.blank = blank;
    // Qt's input mask takes the blank after a semicolon, as in "99-00;*".
    out.inputMask = m + u';' + blank;
    return out;
}

QString MaskedValueOf(const LineEditMask& mask, const QString& shown)
{
    const QChar blank = mask.blank;
    QString out;
    // With a length mismatch, literalAt cannot be lined up with the text, so only blanks are
    // removed.
    if (shown.size() != mask.literalAt.size()) {
        out = shown;
        out.remove(blank);
        return out;
    }
    // For "00-99;0;*" and shown "12-3*", the save flag drops "-" and the blank "*" is skipped,
    // giving "123". A typed character equal to the blank is skipped too.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (mask.literalAt.at(i)) {
            if (mask.saveLiterals)
                out += shown.at(i);
        } else if (shown.at(i) != blank) {
            out += shown.at(i);
        }
    }
    return out;
}

bool MaskFitsText(const LineEditMask& mask, const QString& text)
{
    // A text exactly as long as the positions still fits.
    return mask.inputMask.isEmpty() || text.size() <= mask.positions;
}

}  // namespace zfw
