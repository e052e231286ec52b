/*
 * Matches a cell value against a filter condition. The condition is trimmed, spaces outside quotes
 * and a leading "=" are removed, and the text is cut at unquoted "(", ";", "^", "&" and "|". The
 * pieces are combined strictly left to right. Each piece goes through MatchConditionCase and
 * MatchSimpleCondition: a comparison compares dates first, then numbers, then the first 255
 * characters as text, and anything else is a wildcard pattern. CompiledFilterCondition makes the
 * same walk once and stores leaves and token sequences. At match time it converts the value's date
 * and number at most once.
 */
#include "grid/core/FilterMatch.h"

#include "common/TextUtil.h"
#include "grid/core/ExtUtilDate.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zfw {

namespace {

// Groups nested deeper than this are read as plain operands, so that a condition cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

// Group marks a closed group. The piece read next is the text between its ")" and the following
// operator (empty in "(a)&b"), and combine drops it.
enum class Op { None, And, Or, Group };

// Folds one operand into the running result with the operator that came before it. There is no
// precedence, so "a|b&c" means (a or b) and c.
void combine(bool& result, bool operand, Op pending)
{
    switch (pending) {
    case Op::None: result = operand; break;
    case Op::And: result = result && operand; break;
    case Op::Or: result = result || operand; break;
    case Op::Group: break;
    }
}

// ";", "^" and "|" all mean or; a "(" met after other text yields Group.
Op opOf(QChar c)
{
    if (c == u'&')
        return Op::And;
    if (c == u'(')
        return Op::Group;
    return Op::Or;
}

// Consumes one piece per operator found. A leading "(" below kMaxDepth is evaluated recursively up
// to its matching ")", or up to the end when unclosed; otherwise the text before the operator is a
// leaf. Example: "a|b&c" with value b: a is false and sets the result, b is true and ors it to
// true, then c decides the and.
bool evaluate(QString cond, const QString& value, bool cs, const QLocale& locale, int depth)
{
    bool result = true;
    Op pending = Op::None;
    const QString ops = QStringLiteral("(;^&|");
    QChar found;
    int pos = 0;
    while ((pos = FindUnquotedChar(ops, cond, found)) >= 0) {
        bool operand = false;
        Op next = Op::None;
        // At kMaxDepth a "(" is no longer a group: the empty text before it becomes a leaf, and
        // the "(" is taken as an operator.
        if (cond.startsWith(u'(') && depth < kMaxDepth) {
            int close = MatchingParenPos(cond);
            // An unclosed group runs to the end; mid(1, close - 1) then takes everything after the
            // "(" and the remove clears the text.
            if (close < 0)
                close = int(cond.size());
            operand = evaluate(cond.mid(1, close - 1), value, cs, locale, depth + 1);
            cond.remove(0, close + 1);
            next = Op::Group;
        } else {
            operand = MatchConditionCase(cond.left(pos), value, cs, locale);
            cond.remove(0, pos + 1);
            next = opOf(found);
        }
        combine(result, operand, pending);
        pending = next;
    }
    // The last operand. After a trailing group it is the empty rest, which the pending Group
    // drops.
    combine(result, MatchConditionCase(cond, value, cs, locale), pending);
    return result;
}

// "*" any sequence, "?" one character, anything else itself; whole value. Iterative, so a
// pattern of many stars stays linear in practice instead of trying every split.
bool wildcard(const QString& pattern, const QString& value)
{
    // star remembers the last "*" and mark the value position it was tried at; on a mismatch the
    // star swallows one more character. Example: "a*c" against "abxc": a matches, the star starts
    // at 1, c fails on b and on x, then the star spans "bx" and c matches.
    qsizetype p = 0, v = 0, star = -1, mark = 0;
    while (v < value.size()) {
        if (p < pattern.size() && (pattern.at(p) == u'?' || pattern.at(p) == value.at(v))) {
            ++p;
            ++v;
        } else if (p < pattern.size() && pattern.at(p) == u'*') {
            star = p++;
            mark = v;
        } else if (star >= 0) {
            p = star + 1;
            v = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "ab*" accepts "ab"; an empty pattern matches only an
    // empty value.
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

// The operand after a comparison sign at index at (the sign's length given).
QString operandAfter(const QString& c, qsizetype at)
{
    // Spaces are skipped, then the operand runs to the first space, "&" or "|" outside quotes. One
    // quote is dropped at each end, so the quoted "10" after ">=" gives 10.
    qsizetype i = at;
    while (i < c.size() && c.at(i) == u' ')
        ++i;
    bool quoted = false;
    qsizetype end = i;
    for (; end < c.size(); ++end) {
        const QChar ch = c.at(end);
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && (ch == u' ' || ch == u'&' || ch == u'|'))
            break;
    }
    QString x = c.mid(i, end - i);
    if (x.startsWith(u'"'))
        x.remove(0, 1);
    if (x.endsWith(u'"'))
        x.chop(1);
    return x;
}

// Separators are converted with the locale first; the conversion itself reads "." as the decimal
// point.
std::optional<double> number(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double d = NumberTextForFilter(text, locale).toDouble(&ok);
    // The conversion also reads "nan" and "inf": a "nan" cell compared equal to every number
    // (so "<=5" and ">=5" both matched it). Such words are texts and compare as texts.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// <0, 0, >0 as value compares to operand.
int compare(const QString& value, const QString& operand, const QLocale& locale)
{
    // Dates decide only when both sides are dates. A date against anything else, or a side that is
    // no number, compares as text with case as given, over at most 255 characters. Example: "10"
    // against "9" is greater as numbers though smaller as text.
    double dv = 0, dx = 0;
    const bool vDate = ParseFilterDate(value, locale, dv);
    const bool xDate = ParseFilterDate(operand, locale, dx);
    if (vDate && xDate)
        return dv < dx ? -1 : (dv > dx ? 1 : 0);
    const std::optional<double> nv = number(value, locale);
    const std::optional<double> nx = number(operand, locale);
    if (vDate || xDate || !nv || !nx)
        return QStringView(value).left(255).compare(QStringView(operand).left(255));
    return *nv < *nx ? -1 : (*nv > *nx ? 1 : 0);
}

}  // namespace

// Each double quote toggles the quoted state and is kept. A space that belongs to an operand must
// be quoted: unquoted, a b becomes ab.
QString RemoveUnquotedSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u' ' && !quoted)
            continue;
        out += c;
    }
    return out;
}

// Counts every "(" and ")", quoted or not; the answer is the first ")" that brings the closes
// level with the opens. Example: "(a(b))c" gives 5.
int MatchingParenPos(const QString& text)
{
    int open = 0, close = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'(')
            ++open;
        else if (text.at(i) == u')' && ++close == open)
            return int(i);
    }
    return -1;
}

// A double quote only toggles the state and is never reported as found.
int FindUnquotedChar(const QString& set, const QString& text, QChar& found)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && set.contains(c)) {
            found = c;
            return int(i);
        }
    }
    return -1;
}

// The group separator is removed before the decimal one is replaced. With "." grouping and ","
// decimals, "1.234,5" becomes "1234.5"; in the other order the new "." would be removed as a group
// mark.
QString NumberTextForFilter(const QString& text, const QLocale& locale)
{
    QString s = text;
    const QString group = locale.groupSeparator();
    const QString dec = locale.decimalPoint();
    if (!group.isEmpty())
        s.remove(group);
    if (!dec.isEmpty() && dec != u".")
        s.replace(dec, QStringLiteral("."));
    return s;
}

// The text is cut at the first two date separators, and the third part may carry a time after a
// space. The parts are assigned by where D, M and Y occur in the upper-cased short format:
// "dd.MM.yy" gives day, month, year, and "M/d/yy" reads "3/4/2024" as 4 March 2024.
bool ParseFilterDate(const QString& text, const QLocale& locale, double& value)
{
    const QChar sep = DateSeparator(locale);
    const qsizetype s1 = text.indexOf(sep);
    const qsizetype s2 = s1 < 0 ? -1 : text.indexOf(sep, s1 + 1);
    if (s2 < 0)
        return false;
    QString third = text.mid(s2 + 1).trimmed();
    QString time;
    const qsizetype space = third.indexOf(u' ');
    if (space >= 0) {
        time = third.mid(space + 1).trimmed();
        third = third.left(space);
    }
    const QString parts[3] = {text.left(s1).trimmed(), text.mid(s1 + 1, s2 - s1 - 1).trimmed(),
                              third};
    const QString format = locale.dateFormat(QLocale::ShortFormat).toUpper();
    struct Order {
        qsizetype at;
        QChar letter;
    } order[3] = {{format.indexOf(u'D'), u'D'},
                  {format.indexOf(u'M'), u'M'},
                  {format.indexOf(u'Y'), u'Y'}};
    // Sorting by position turns the format's order into the order of the parts. A letter the
    // format lacks has position -1 and takes the first part.
    std::sort(std::begin(order), std::end(order),
              [](const Order& a, const Order& b) { return a.at < b.at; });
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Every part must be an integer. A two-digit year stays as written, so the year of
        // "1.2.24" is 24.
        const int n = parts[i].toInt(&ok);
        if (!ok)
            return false;
        (order[i].letter == u'D' ? day : order[i].letter == u'M' ? month : year) = n;
    }
    if (day >= 32 || month > 12)
        return false;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    double fraction = 0;
    if (!time.isEmpty()) {
        // The time is split at the locale's time separator into hours and minutes, optionally with
        // seconds, and 60 seconds is accepted. Example: "12:30" adds 45000/86400, about 0.52.
        const QStringList hm = time.split(TimeSeparator(locale));
        if (hm.size() < 2 || hm.size() > 3)
            return false;
        bool ok1 = false, ok2 = false, ok3 = true;
        const int h = hm[0].toInt(&ok1);
        const int m = hm[1].toInt(&ok2);
        const int s = hm.size() == 3 ? hm[2].toInt(&ok3) : 0;
        if (!ok1 || !ok2 || !ok3 || h < 0 || h > 23 || m < 0 || m >= 60 || s < 0 || s > 60)
            return false;
        fraction = (h * 3600 + m * 60 + s) / 86400.0;
    }
    value = EncodeDayCount(d) + fraction;
    return true;
}

// Compares the value with the operand after the first ">" and after the first "<", each optionally
// followed by "=". "^" with any comparison asks for either, "&" with both asks for both; otherwise
// a comparison that holds answers true. A failed comparison, or none at all, falls through to a
// wildcard match of the whole condition with "!" and quotes removed, "!" negating it. Example:
// ">=10" gives true for 12; for 7 the pattern ">=10" is tried and fails.
bool MatchSimpleCondition(const QString& c, const QString& v, const QLocale& locale)
{
    bool greater = true, less = true;
    bool hasGreater = false, hasLess = false;
    const qsizetype gi = c.indexOf(u'>');
    if (gi >= 0) {
        const bool orEqual = gi + 1 < c.size() && c.at(gi + 1) == u'=';
        const int cmp = compare(v, operandAfter(c, gi + 1 + (orEqual ? 1 : 0)), locale);
        greater = orEqual ? cmp >= 0 : cmp > 0;
        hasGreater = true;
    }
    const qsizetype li = c.indexOf(u'<');
    if (li >= 0) {
        const bool orEqual = li + 1 < c.size() && c.at(li + 1) == u'=';
        const int cmp = compare(v, operandAfter(c, li + 1 + (orEqual ? 1 : 0)), locale);
        less = orEqual ? cmp <= 0 : cmp < 0;
        hasLess = true;
    }
    // With "!", a missing side counts as present and true. With "&" the one real comparison then
    // decides alone; with "^" the answer is true.
    if (c.contains(u'!')) {
        if (gi < 0)
            hasGreater = true;
        if (li < 0)
            hasLess = true;
    }
    if (c.contains(u'^') && (hasGreater || hasLess))
        return greater || less;
    if (c.contains(u'&') && hasGreater && hasLess)
        return greater && less;
    if (gi >= 0 && greater)
        return true;
    if (li >= 0 && less)
        return true;

    bool negate = false;
    QString pattern;
    pattern.reserve(c.size());
    for (const QChar ch : c) {
        if (ch == u'!')
            negate = true;
        else if (ch != u'"')
            pattern += ch;
    }
    return wildcard(pattern, v) != negate;
}

bool MatchConditionCase(const QString& condition, const QString& value, bool caseSensitive,
                        const QLocale& locale)
{
    if (caseSensitive)
        return MatchSimpleCondition(condition, value, locale);
    return MatchSimpleCondition(locale.toUpper(condition), locale.toUpper(value), locale);
}

// Example: "= >5 & <9" becomes ">5&<9", which evaluate splits at the "&" into the leaves ">5" and
// "<9".
bool MatchFilterCondition(const QString& condition, const QString& value, bool caseSensitive,
                          const QLocale& locale)
{
    // Control characters go at both ends as blanks do: one pasted in front of a condition made
    // it a pattern that no value matched.
    QString c = RemoveUnquotedSpaces(trimBlanks(condition));
    if (c.startsWith(u'='))
        c.remove(0, 1);
    return evaluate(c, value, caseSensitive, locale, 0);
}

// An operand read after ">" or "<", with its date and number worked out once at compile time, as
// compare would do for every value.
struct CompiledFilterCondition::Operand {
    QString text;
    bool dateOk = false;
    double date = 0;
    std::optional<double> num;
};

// One piece of the condition, upper-cased already when case-insensitive. It holds the positions of
// its ">" and "<" (-1 when absent), their operands, which of "!", "^" and "&" it contains, and the
// pattern with "!" and quotes removed.
struct CompiledFilterCondition::Leaf {
    qsizetype gi = -1;
    qsizetype li = -1;
    bool gOrEqual = false;
    bool lOrEqual = false;
    Operand g;
    Operand l;
    bool bang = false;
    bool caret = false;
    bool amp = false;
    QString pattern;
    bool negate = false;
};

// Exactly one of leaf and sequence is set, as an index into m_leaves or into m_sequences. next is
// the operator that follows, Group after a closed group.
struct CompiledFilterCondition::Token {
    int leaf = -1;      // or
    int sequence = -1;  // a group
    Op next = Op::None;
};

// The value's date and number, each converted the first time a comparison asks.
struct CompiledFilterCondition::Value {
    // text is upper-cased when case-insensitive. The Known flags tell an unconverted field from a
    // failed conversion.
    QString text;
    bool dateKnown = false;
    bool dateOk = false;
    double date = 0;
    bool numKnown = false;
    std::optional<double> num;
};

// Prepared as MatchFilterCondition prepares the text. The top-level sequence gets index 0 because
// m_sequences is still empty here.
CompiledFilterCondition::CompiledFilterCondition(const QString& condition, bool caseSensitive,
                                                 const QLocale& locale)
    : m_locale(locale), m_caseSensitive(caseSensitive)
{
    QString c = RemoveUnquotedSpaces(trimBlanks(condition));
    if (c.startsWith(u'='))
        c.remove(0, 1);
    compile(c, 0);
}

// Defaulted here, where Operand, Leaf and Token are complete: the vectors of them need complete
// element types to be destroyed or moved.
CompiledFilterCondition::~CompiledFilterCondition() = default;
CompiledFilterCondition::CompiledFilterCondition(CompiledFilterCondition&&) noexcept = default;
CompiledFilterCondition& CompiledFilterCondition::operator=(CompiledFilterCondition&&) noexcept =
    default;

// Returns the index of the sequence it builds. The slot is taken before the pieces are read, so
// nested groups get larger indexes. The tokens are stored by index at the end because recursive
// calls may reallocate m_sequences.
int CompiledFilterCondition::compile(QString cond, int depth)
{
    // The same walk as the one-shot matcher, recording what it would evaluate.
    const int index = int(m_sequences.size());
    m_sequences.emplace_back();
    std::vector<Token> tokens;
    // Records what MatchConditionCase and MatchSimpleCondition would compute from the piece,
    // parsing each operand's date and number once.
    auto leafOf = [this](const QString& text) {
        const QString c = m_caseSensitive ? text : m_locale.toUpper(text);
        Leaf leaf;
        auto operand = [this, &c](qsizetype at) {
            Operand o;
            o.text = operandAfter(c, at);
            o.dateOk = ParseFilterDate(o.text, m_locale, o.date);
            o.num = number(o.text, m_locale);
            return o;
        };
        leaf.gi = c.indexOf(u'>');
        if (leaf.gi >= 0) {
            leaf.gOrEqual = leaf.gi + 1 < c.size() && c.at(leaf.gi + 1) == u'=';
            leaf.g = operand(leaf.gi + 1 + (leaf.gOrEqual ? 1 : 0));
        }
        leaf.li = c.indexOf(u'<');
        if (leaf.li >= 0) {
            leaf.lOrEqual = leaf.li + 1 < c.size() && c.at(leaf.li + 1) == u'=';
            leaf.l = operand(leaf.li + 1 + (leaf.lOrEqual ? 1 : 0));
        }
        leaf.bang = c.contains(u'!');
        leaf.caret = c.contains(u'^');
        leaf.amp = c.contains(u'&');
        leaf.pattern.reserve(c.size());
        for (const QChar ch : c) {
            if (ch == u'!')
                leaf.negate = true;
            else if (ch != u'"')
                leaf.pattern += ch;
        }
        m_leaves.push_back(std::move(leaf));
        return int(m_leaves.size()) - 1;
    };
    const QString ops = QStringLiteral("(;^&|");
    QChar found;
    int pos = 0;
    // A leading "(" opens a nested sequence. The empty leaf read after its ")" is kept as a token,
    // but the Group before it makes evaluation drop it.
    while ((pos = FindUnquotedChar(ops, cond, found)) >= 0) {
        Token t;
        if (cond.startsWith(u'(') && depth < kMaxDepth) {
            int close = MatchingParenPos(cond);
            if (close < 0)
                close = int(cond.size());
            t.sequence = compile(cond.mid(1, close - 1), depth + 1);
            cond.remove(0, close + 1);
            t.next = Op::Group;
        } else {
            t.leaf = leafOf(cond.left(pos));
            cond.remove(0, pos + 1);
            t.next = opOf(found);
        }
        tokens.push_back(t);
    }
    // The rest after the last operator always closes the sequence as a leaf, even when it is
    // empty.
    Token last;
    last.leaf = leafOf(cond);
    tokens.push_back(last);
    m_sequences[std::size_t(index)] = std::move(tokens);
    return index;
}

// Same order as compare: date first, number only when the dates do not decide. The value's
// conversions are cached in value, so the row text is parsed at most once per kind for the whole
// condition.
int CompiledFilterCondition::compareTo(Value& value, const Operand& operand) const
{
    if (!value.dateKnown) {
        value.dateKnown = true;
        value.dateOk = ParseFilterDate(value.text, m_locale, value.date);
    }
    if (value.dateOk && operand.dateOk)
        return value.date < operand.date ? -1 : (value.date > operand.date ? 1 : 0);
    if (!value.numKnown) {
        value.numKnown = true;
        value.num = number(value.text, m_locale);
    }
    if (value.dateOk || operand.dateOk || !value.num || !operand.num)
        return QStringView(value.text).left(255).compare(QStringView(operand.text).left(255));
    return *value.num < *operand.num ? -1 : (*value.num > *operand.num ? 1 : 0);
}

// Same decisions as MatchSimpleCondition, in the same order, with the operands already converted.
bool CompiledFilterCondition::leafMatches(const Leaf& leaf, Value& value) const
{
    bool greater = true, less = true;
    bool hasGreater = false, hasLess = false;
    if (leaf.gi >= 0) {
        const int cmp = compareTo(value, leaf.g);
        greater = leaf.gOrEqual ? cmp >= 0 : cmp > 0;
        hasGreater = true;
    }
    if (leaf.li >= 0) {
        const int cmp = compareTo(value, leaf.l);
        less = leaf.lOrEqual ? cmp <= 0 : cmp < 0;
        hasLess = true;
    }
    if (leaf.bang) {
        if (leaf.gi < 0)
            hasGreater = true;
        if (leaf.li < 0)
            hasLess = true;
    }
    if (leaf.caret && (hasGreater || hasLess))
        return greater || less;
    if (leaf.amp && hasGreater && hasLess)
        return greater && less;
    if (leaf.gi >= 0 && greater)
        return true;
    if (leaf.li >= 0 && less)
        return true;
    return wildcard(leaf.pattern, value.text) != leaf.negate;
}

// Walks one sequence left to right as the one-shot walk does. A group token recurses with the same
// value, sharing its cached conversions.
bool CompiledFilterCondition::evaluate(int sequence, Value& value) const
{
    bool result = true;
    Op pending = Op::None;
    for (const Token& t : m_sequences[std::size_t(sequence)]) {
        const bool operand = t.sequence >= 0 ? evaluate(t.sequence, value)
                                             : leafMatches(m_leaves[std::size_t(t.leaf)], value);
        combine(result, operand, pending);
        pending = t.next;
    }
    return result;
}

// Upper-cases the value once when case-insensitive; sequence 0 is the whole condition.
bool CompiledFilterCondition::matches(const QString& text) const
{
    Value value;
    value.text = m_caseSensitive ? text : m_locale.toUpper(text);
    return evaluate(0, value);
}

}  // namespace zfw
