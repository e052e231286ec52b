// The text editor's rules for typed and pasted characters by editor kind. No widget: the
// editor hands in its text state and applies the verdict.

#include "grid/core/InplaceEditFilter.h"

#include "grid/core/ExtUtil.h"

namespace zfw {

namespace {

// Only Backspace, Tab, Enter and Esc count. Other control codes fall to the kind's own rule, so
// Integer beeps on them.
bool isControl(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == 8 || c == 9 || c == 13 || c == 27;
}

// ASCII digits only, so the number kinds never take digits of other scripts.
bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// The text outside the selection.
QString unselectedText(const EditCharContext& ctx)
{
    // Works on a copy, so the checks see the text that remains once the typed character replaces
    // the selection. With no selection it is the whole text.
    QString t = ctx.text;
    if (ctx.selLength > 0)
        t.remove(ctx.selStart, ctx.selLength);
    return t;
}

// "-" may start a number: at position 0 when the text has none, or replacing a selection
// that holds the one there is.
bool minusAllowed(const EditCharContext& ctx, bool selectionCounts)
{
    // The typed character lands at the selection's start when there is one, else at the cursor.
    // For example, "12" with the cursor at 0 lets a "-" in, but "-12" with the cursor at 0 refuses
    // it.
    const bool atStart = (ctx.selLength > 0 ? ctx.selStart : ctx.cursor) == 0;
    if (atStart && !unselectedText(ctx).contains(u'-'))
        return true;
    // With selectionCounts, a selection holding a "-" lets one in wherever the selection starts,
    // since the typed one replaces it. Integer passes false, so only the start-position test
    // applies there.
    return selectionCounts && ctx.selLength > 0
           && ctx.text.mid(ctx.selStart, ctx.selLength).contains(u'-');
}

EditCharResult floatChar(QChar ch, const EditCharContext& ctx, bool positive)
{
    if (isControl(ch) || isDigit(ch))
        return {EditCharVerdict::Accept, ch};
    // PositiveFloat drops a minus silently, while Float beeps when the position refuses it.
    if (ch == u'-') {
        if (positive)
            return {EditCharVerdict::Drop, ch};
        return {minusAllowed(ctx, true) ? EditCharVerdict::Accept : EditCharVerdict::Beep, ch};
    }
    if (ch == u',' || ch == u'.' || ch == ctx.decimalSeparator || ch == ctx.thousandSeparator) {
        // With decimal "," and thousands ".", typing "." is dropped here; typing "," passes unless
        // the unselected text already holds a ",".
        if (ch == ctx.thousandSeparator && ch != ctx.decimalSeparator)
            return {EditCharVerdict::Drop, ch};
        if (ch == ctx.decimalSeparator && unselectedText(ctx).contains(ctx.decimalSeparator))
            return {EditCharVerdict::Drop, ch};
        if (ch == u',' || ch == u'.' || ch == ctx.decimalSeparator)
            return {EditCharVerdict::Accept, ch};
    }
    // With Ctrl held, any other character passes, so Ctrl key combinations reach the editor;
    // without it the character is dropped silently.
    return {ctx.ctrl ? EditCharVerdict::Accept : EditCharVerdict::Drop, ch};
}

}  // namespace

EditCharResult FilterEditChar(TEditorType kind, QChar ch, const EditCharContext& ctx)
{
    // The None rule, and any value the switch does not name, ends at the Drop after the switch.
    switch (EditCharRuleOf(kind).typed) {
    case TypedCharRule::Any: return {EditCharVerdict::Accept, ch};
    case TypedCharRule::Integer:
        if (isControl(ch) || isDigit(ch))
            return {EditCharVerdict::Accept, ch};
        if (ch == u'-' && minusAllowed(ctx, false))
            return {EditCharVerdict::Accept, ch};
        // Unlike the float kinds, Integer refuses with a beep, including a minus the position does
        // not allow.
        return {EditCharVerdict::Beep, ch};
    case TypedCharRule::PositiveInteger:
        if (isControl(ch) || isDigit(ch))
            return {EditCharVerdict::Accept, ch};
        return {EditCharVerdict::Beep, ch};
    case TypedCharRule::Float: return floatChar(ch, ctx, false);
    case TypedCharRule::PositiveFloat: return floatChar(ch, ctx, true);
    case TypedCharRule::Upper: return {EditCharVerdict::Accept, ch.toUpper()};
    case TypedCharRule::Lower: return {EditCharVerdict::Accept, ch.toLower()};
    case TypedCharRule::ValidChars:
        // Only Backspace and Enter bypass the list; Tab and Esc pass only when validChars holds
        // them.
        if (ch.unicode() == 8 || ch.unicode() == 13 || ctx.validChars.contains(ch))
            return {EditCharVerdict::Accept, ch};
        return {EditCharVerdict::Beep, ch};
    case TypedCharRule::None: break;
    }
    return {EditCharVerdict::Drop, ch};
}

bool AcceptPastedText(TEditorType kind, QString& value, QChar decimalSeparator,
                      QChar thousandSeparator, const QString& validChars)
{
    // Only the pasted rule of the kind's row counts here, so edCapital (typed Upper, pasted Any)
    // takes a paste unchanged.
    const PastedTextRule rule = EditCharRuleOf(kind).pasted;
    switch (rule) {
    case PastedTextRule::Integer:
    case PastedTextRule::PositiveInteger:
        // The Positive rules also refuse a text that passes the classification but holds a "-"
        // anywhere.
        if (ClassifyNumberText(value, decimalSeparator, thousandSeparator) != nkInteger)
            return false;
        return rule == PastedTextRule::Integer || !value.contains(u'-');
    case PastedTextRule::Float:
    case PastedTextRule::PositiveFloat: {
        // Integer texts pass for Float too.
        const int k = ClassifyNumberText(value, decimalSeparator, thousandSeparator);
        if (k != nkInteger && k != nkDecimal && k != nkExponent)
            return false;
        return rule == PastedTextRule::Float || !value.contains(u'-');
    }
    case PastedTextRule::MixedCase: {
        // For example, "hELLO wORLD" gives "Hello World". Only a character after a space starts a
        // word, so "2nd place" gives "2nd Place" and "o'neil-smith" gives "O'neil-smith".
        QString out = value.toLower();
        bool start = true;
        for (QChar& c : out) {
            if (start && c.isLetter())
                c = c.toUpper();
            start = c.isSpace();
        }
        value = out;
        return true;
    }
    case PastedTextRule::Lower: value = value.toLower(); return true;
    case PastedTextRule::Upper: value = value.toUpper(); return true;
    case PastedTextRule::ValidChars:
        // One character outside validChars refuses the whole paste; an empty value passes.
        for (QChar c : value)
            if (!validChars.contains(c))
                return false;
        return true;
    case PastedTextRule::Any: break;
    }
    return true;
}

}  // namespace zfw
