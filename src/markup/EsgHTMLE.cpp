#include "markup/EsgHTMLE.h"

#include "common/TextUtil.h"

#include <QStringView>

#include <vector>

namespace zfw {

namespace {

struct EntityPair {
    char16_t character;
    const char16_t* entity;
};

// The table's order matters only for the encoder's choice, which is one entity per character.
constexpr EntityPair kEntityTable[] = {
    {u'\u00E9', u"&eacute;"}, {u'\u00E8', u"&egrave;"}, {u'\u00EB', u"&euml;"},
    {u'\u00EA', u"&ecirc;"},  {u'\u00F3', u"&oacute;"}, {u'\u00F2', u"&ograve;"},
    {u'\u00F6', u"&ouml;"},   {u'\u00F4', u"&ocirc;"},  {u'\u00ED', u"&iacute;"},
    {u'\u00EC', u"&igrave;"}, {u'\u00EF', u"&iuml;"},   {u'\u00EE', u"&icirc;"},
    {u'\u00FA', u"&uacute;"}, {u'\u00F9', u"&ugrave;"}, {u'\u00FC', u"&uuml;"},
    {u'\u00FB', u"&ucirc;"},  {u'\u00E1', u"&aacute;"}, {u'\u00E0', u"&agrave;"},
    {u'\u00E4', u"&auml;"},   {u'\u00E2', u"&acirc;"},  {u'\u00C9', u"&Eacute;"},
    {u'\u00C8', u"&Egrave;"}, {u'\u00CB', u"&Euml;"},   {u'\u00CA', u"&Ecirc;"},
    {u'\u00D3', u"&Oacute;"}, {u'\u00D2', u"&Ograve;"}, {u'\u00D6', u"&Ouml;"},
    {u'\u00D4', u"&Ocirc;"},  {u'\u00CD', u"&Iacute;"}, {u'\u00CC', u"&Igrave;"},
    {u'\u00CF', u"&Iuml;"},   {u'\u00CE', u"&Icirc;"},  {u'\u00DA', u"&Uacute;"},
    {u'\u00D9', u"&Ugrave;"}, {u'\u00DC', u"&Uuml;"},   {u'\u00DB', u"&Ucirc;"},
    {u'\u00C1', u"&Aacute;"}, {u'\u00C0', u"&Agrave;"}, {u'\u00C4', u"&Auml;"},
    {u'\u00C2', u"&Acirc;"},  {u'\u00E7', u"&ccedil;"}, {u'\u00C7', u"&Ccedil;"},
    {u'\u00F8', u"&oslash;"}, {u'\u00D8', u"&Oslash;"}, {u'\u00E5', u"&aring;"},
    {u'\u00C5', u"&Aring;"},  {u'\u00A9', u"&copy;"},   {u'\u00AE', u"&reg;"},
    {u'\u20AC', u"&euro;"},   {u'\u00AB', u"&laquo;"},  {u'\u00BB', u"&raquo;"},
};
static_assert(std::size(kEntityTable) == 51);

constexpr EntityPair kBasicEntities[] = {{u'<', u"&lt;"},
                                         {u'>', u"&gt;"},
                                         {u'&', u"&amp;"},
                                         {u'"', u"&quot;"}};

// The "<CONTROL " tags of a text: position of "CONTROL" and of its ">".
struct ControlSpan {
    qsizetype start = -1;
    qsizetype end = -1;  // index of ">"
};

bool nextControl(const QString& text, qsizetype from, ControlSpan& span)
{
    const qsizetype lt = text.indexOf(u"<CONTROL ", from, Qt::CaseInsensitive);
    if (lt < 0)
        return false;
    const qsizetype gt = text.indexOf(u'>', lt);
    if (gt < 0)
        return false;
    span.start = lt + 1;
    span.end = gt;
    return true;
}

// Where the attribute's name stands outside the quoted values, -1 when nowhere. A value the
// user typed ("TYPE=x" in an edit) is no attribute: read as one, the control lost its type and
// width, and the next write of its value wrote the garbage back.
qsizetype attributeAt(const QString& tag, QStringView name)
{
    bool quoted = false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        if (tag.at(i) == u'"')
            quoted = !quoted;
        else if (!quoted && QStringView(tag).mid(i).startsWith(name, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QString controlAttribute(const QString& tag, QStringView name)
{
    const qsizetype at = attributeAt(tag, name);
    if (at < 0)
        return {};
    const qsizetype q1 = tag.indexOf(u'"', at + name.size());
    if (q1 < 0)
        return {};
    const qsizetype q2 = tag.indexOf(u'"', q1 + 1);
    return q2 < 0 ? QString() : tag.mid(q1 + 1, q2 - q1 - 1);
}

// The first control whose ID equals id, parsed; false when none.
bool findControl(const QString& text, const QString& id, ControlSpan& span, THtmlControlTag& tag)
{
    qsizetype from = 0;
    while (nextControl(text, from, span)) {
        tag = ParseControlTag(text.mid(span.start, span.end - span.start + 1));
        if (tag.ID == id)
            return true;
        from = span.end + 1;
    }
    return false;
}

}  // namespace

QString HtmlToPlainText(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("<HR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);

    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype open = s.indexOf(u'<', i);
        if (open < 0)
            break;
        const qsizetype close = s.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        out += QStringView(s).mid(i, open - i);
        i = close + 1;
    }
    out += QStringView(s).mid(i);
    return out;
}

QString HtmlDecodeEntities(const QString& text, bool useTable)
{
    // One pass: a decoded "&" is never read again, so "&amp;lt;" stays "&lt;". Replacing the
    // entities one kind after another decoded such texts twice.
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const QStringView s(text);
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == u'&') {
            bool done = false;
            const QStringView rest = s.mid(i);
            for (const EntityPair& e : kBasicEntities) {
                if (rest.startsWith(QStringView(e.entity))) {
                    out += QChar(e.character);
                    i += QStringView(e.entity).size();
                    done = true;
                    break;
                }
            }
            if (!done && useTable) {
                for (const EntityPair& e : kEntityTable) {
                    if (rest.startsWith(QStringView(e.entity))) {
                        out += QChar(e.character);
                        i += QStringView(e.entity).size();
                        done = true;
                        break;
                    }
                }
            }
            if (done)
                continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString HtmlEncodeEntities(const QString& text, bool useTable)
{
    // "&" is written as "&amp;" directly: going through an intermediate text turned a "*amp;"
    // the user wrote into "&amp;".
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        bool done = false;
        for (const EntityPair& e : kBasicEntities) {
            if (c == QChar(e.character)) {
                out += QStringView(e.entity);
                done = true;
                break;
            }
        }
        if (!done && useTable) {
            for (const EntityPair& e : kEntityTable) {
                if (c == QChar(e.character)) {
                    out += QStringView(e.entity);
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += c;
    }
    return out;
}

QString SpacesToNbsp(const QString& text)
{
    QString s = text;
    return s.replace(u' ', QStringLiteral("&nbsp;"));
}

QString StripHtmlTags(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype lt = text.indexOf(u'<', i);
        const qsizetype gt = text.indexOf(u'>', i);
        if (lt < 0 || gt < 0 || gt < lt)
            break;
        out += QStringView(text).mid(i, lt - i);
        i = gt + 1;
    }
    out += QStringView(text).mid(i);
    return out;
}

int HtmlVisiblePos(const QString& text, int n)
{
    int count = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'<')
            inTag = true;
        if (!inTag) {
            if (count == n - 1)
                return int(i + 1);
            ++count;
        }
        if (c == u'>')
            inTag = false;
    }
    return count == n - 1 ? int(text.size() + 1) : 0;
}

int FindTextFrom(const QString& search, const QString& text, int offset, bool matchCase,
                 int& position)
{
    position = 0;
    // An empty search text is found nowhere: taken as found at the offset, a caller that
    // walks the matches would mark an empty match at every character.
    if (search.isEmpty() || offset < 0 || offset > text.size())
        return 0;
    // Case folded character by character: upper-casing the whole text turned one letter into
    // two (the sharp s), so the place found no longer matched the text.
    const qsizetype at = text.indexOf(search, offset,
                                      matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at >= 0)
        position = int(at) + 1;
    return position;
}

int FindTextFrom(const QString& search, const QString& text, int offset, bool matchCase)
{
    int position = 0;
    return FindTextFrom(search, text, offset, matchCase, position);
}

QString HighlightInHtml(const QString& text, const QString& search, const QString& tag,
                        bool matchCase)
{
    if (search.isEmpty())
        return text;
    QString result = text;
    QString plain = StripHtmlTags(text);
    QString find = search;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (text.contains(search, cs) && (plain.contains(u'<') || plain.contains(u'>'))) {
        plain.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        find.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        result = plain;
    }
    // Where each character outside tags stands, counted once: looking each match up again
    // in the growing text took time in the square of its length.
    std::vector<qsizetype> visible;
    visible.reserve(std::size_t(result.size()));
    bool inTag = false;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c == u'<')
            inTag = true;
        if (!inTag)
            visible.push_back(i);
        if (c == u'>')
            inTag = false;
    }
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    QString out;
    out.reserve(result.size() + result.size() / 4);
    qsizetype copied = 0;
    qsizetype offset = 0;
    for (;;) {
        const qsizetype p = plain.indexOf(find, offset, cs);
        if (p < 0)
            break;
        const qsizetype lastChar = p + find.size() - 1;
        // The search resumes one character past the match: of two touching matches only the
        // first is marked, which keeps every mark apart from the next one.
        offset = p + find.size() + 1;
        // A match reaching past the characters outside tags (text after an unclosed "<")
        // has nothing to mark; nor have the ones after it.
        if (lastChar >= qsizetype(visible.size()))
            break;
        const qsizetype from = visible[std::size_t(p)];
        // Right after the last character of the match, before any tag that follows it, so
        // that the mark closes inside the tags around it.
        const qsizetype to = visible[std::size_t(lastChar)] + 1;
        out += QStringView(result).mid(copied, from - copied);
        out += open;
        out += QStringView(result).mid(from, to - from);
        out += close;
        copied = to;
    }
    out += QStringView(result).mid(copied);
    return out;
}

QString UnHighlightInHtml(const QString& text, const QString& tag)
{
    QString s = text;
    s.remove(u'<' + tag + u'>', Qt::CaseInsensitive);
    s.remove(QStringLiteral("</") + tag + u'>', Qt::CaseInsensitive);
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return s;
}

bool HasControlTag(const QString& text) { return text.contains(u"<CONTROL", Qt::CaseInsensitive); }

THtmlControlTag ParseControlTag(const QString& tagText)
{
    THtmlControlTag t;
    t.Type = controlAttribute(tagText, u"TYPE=").toUpper();
    t.ID = controlAttribute(tagText, u"ID=");
    t.MaxLen = controlAttribute(tagText, u"MAXLEN=");
    t.Prop = HtmlDecodeEntities(controlAttribute(tagText, u"PROP="), true);
    t.Height = controlAttribute(tagText, u"HEIGHT=");
    t.Width = controlAttribute(tagText, u"WIDTH=");
    t.Value = HtmlDecodeEntities(controlAttribute(tagText, u"VALUE="), true);
    t.HasValue = attributeAt(tagText, u"VALUE=") >= 0;
    return t;
}

QList<THtmlControlTag> ControlTags(const QString& text)
{
    QList<THtmlControlTag> tags;
    ControlSpan span;
    qsizetype from = 0;
    while (nextControl(text, from, span)) {
        tags.append(ParseControlTag(text.mid(span.start, span.end - span.start + 1)));
        from = span.end + 1;
    }
    return tags;
}

QString GetNextEditControlID(const QString& text, const QString& currentID)
{
    bool found = currentID.isEmpty();
    ControlSpan span;
    qsizetype from = 0;
    while (nextControl(text, from, span)) {
        const THtmlControlTag t = ParseControlTag(text.mid(span.start, span.end - span.start + 1));
        if (found && t.Type != u"BUTTON" && t.Type != u"CHECK" && t.Type != u"RADIO")
            return t.ID;
        if (t.ID == currentID)
            found = true;
        from = span.end + 1;
    }
    return {};
}

bool GetControlValue(const QString& text, const QString& id, QString& value)
{
    ControlSpan span;
    THtmlControlTag t;
    if (!findControl(text, id, span, t))
        return false;
    value = t.Value;
    return true;
}

QString GetControlProp(const QString& text, const QString& id)
{
    ControlSpan span;
    THtmlControlTag t;
    return findControl(text, id, span, t) ? t.Prop : QString();
}

int GetControlMaxLen(const QString& text, const QString& id)
{
    ControlSpan span;
    THtmlControlTag t;
    if (!findControl(text, id, span, t))
        return 0;
    // An integer text as everywhere else: "$" and "0x" hexadecimal, blanks after the digits
    // make it no number. Reading it decimal only took "$10" for no limit at all.
    return strToIntDef(t.MaxLen, 0);
}

bool SetControlValue(QString& text, const QString& id, const QString& value)
{
    ControlSpan span;
    THtmlControlTag t;
    if (!findControl(text, id, span, t))
        return false;
    const auto q = [](const QString& s) { return u'"' + s + u'"'; };
    QString tag = QStringLiteral("CONTROL ID=") + q(t.ID) + QStringLiteral(" VALUE=")
                  + q(HtmlEncodeEntities(value, true)) + QStringLiteral(" WIDTH=") + q(t.Width)
                  + QStringLiteral(" TYPE=") + q(t.Type);
    if (!t.Prop.isEmpty())
        tag += QStringLiteral(" PROP=") + q(HtmlEncodeEntities(t.Prop, true));
    if (!t.MaxLen.isEmpty())
        tag += QStringLiteral(" MAXLEN=") + q(t.MaxLen);
    tag += u'>';
    text.replace(span.start, span.end - span.start + 1, tag);
    return true;
}

QString ClearRadioGroup(const QString& text)
{
    QStringList radios;
    ControlSpan span;
    qsizetype from = 0;
    while (nextControl(text, from, span)) {
        const THtmlControlTag t = ParseControlTag(text.mid(span.start, span.end - span.start + 1));
        if (t.Type == u"RADIO")
            radios << t.ID;
        from = span.end + 1;
    }
    QString s = text;
    for (const QString& id : radios)
        SetControlValue(s, id, QStringLiteral("FALSE"));
    return s;
}

}  // namespace zfw
