#pragma once
// Operations on mini-HTML cell texts that need no drawing: plain text, entity coding,
// highlighting a search text, and reading and rewriting the "<CONTROL>" tags of a cell.

#include <QString>
#include <QStringList>

namespace zfw {

// "<BR>" and "<HR>" (any case) become CR LF, then every tag is removed. At a "<" with no ">"
// after it the removal stops and the rest is kept as written. Entities stay encoded.
QString HtmlToPlainText(const QString& text);

// "&lt;", "&gt;", "&amp;", "&quot;" and, with useTable, the accented letters and signs of the
// entity table, each replaced once in one left-to-right pass (case as written), so that
// "&amp;quot;" gives "&quot;" and an encode-decode round trip returns the text.
QString HtmlDecodeEntities(const QString& text, bool useTable);
// "&", double quote, "<", ">" and, with useTable, the table's characters as entities.
QString HtmlEncodeEntities(const QString& text, bool useTable);
// Every space as "&nbsp;".
QString SpacesToNbsp(const QString& text);
// The text outside tags; the removal stops at a "<" whose next ">" is missing or stands before
// it, and the rest is kept.
QString StripHtmlTags(const QString& text);
// The 1-based position of the n-th character outside tags (a "<" starts and a ">" ends a tag):
// the place before which exactly n - 1 of them stand; length + 1 when the text has exactly
// n - 1 of them; 0 when it has fewer.
int HtmlVisiblePos(const QString& text, int n);
// 1-based position of search in text after the first offset characters (offset counted in),
// 0 when absent or empty; the case is ignored unless matchCase.
int FindTextFrom(const QString& search, const QString& text, int offset, bool matchCase);
int FindTextFrom(const QString& search, const QString& text, int offset, bool matchCase,
                 int& position);
// Wraps every occurrence of search in the text outside tags into "<tag>" and "</tag>". The
// search resumes one character past a match, so of two touching occurrences only the first is
// marked. When the text outside tags holds "<" or ">", the tags are dropped and the text is
// escaped first, so the marks cannot break a tag.
QString HighlightInHtml(const QString& text, const QString& search, const QString& tag,
                        bool matchCase);
// Removes every "<tag>" and "</tag>" (any case), then turns "&lt;" and "&gt;" back.
QString UnHighlightInHtml(const QString& text, const QString& tag);

// The attributes of one "<CONTROL>" tag, each the text between the first double quote after
// its name and the next one. TYPE upper-cased, VALUE and PROP entity-decoded.
struct THtmlControlTag {
    QString Type, ID, MaxLen, Prop, Height, Width, Value;
    // The tag names a VALUE at all (an empty one counts).
    bool HasValue = false;
};

// The text contains "<CONTROL" (any case).
bool HasControlTag(const QString& text);
THtmlControlTag ParseControlTag(const QString& tagText);
// Every "<CONTROL " tag that has its ">", in the order of the text.
QList<THtmlControlTag> ControlTags(const QString& text);
// With an empty currentID the ID of the first control that takes typing (not BUTTON, CHECK or
// RADIO); else the first such control after the one named currentID; empty when none.
QString GetNextEditControlID(const QString& text, const QString& currentID);
// VALUE of the first control with that ID; false when none has it.
bool GetControlValue(const QString& text, const QString& id, QString& value);
QString GetControlProp(const QString& text, const QString& id);
// MAXLEN as an integer text; 0 without such a control or MAXLEN, or when it is no number.
int GetControlMaxLen(const QString& text, const QString& id);
// Rewrites the first control with that ID in the canonical form with the new value; false and
// the text unchanged when no control has it. HEIGHT is not written back.
bool SetControlValue(QString& text, const QString& id, const QString& value);
// Every RADIO control's VALUE set to "FALSE".
QString ClearRadioGroup(const QString& text);

}  // namespace zfw
