#pragma once
// The condition language of the grid's row filter and find-by-condition: operands joined by
// "&" (and), "|", ";" or "^" (or), strictly left to right, with parentheses for groups;
// an operand is a comparison (">", ">=", "<", "<=") or a "*"/"?" pattern, "!" negating it.
// The locale is passed in: separators and the date order come from it, never from the C library.

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace zfw {

bool MatchFilterCondition(const QString& condition, const QString& value, bool caseSensitive,
                          const QLocale& locale);
// Upper-cases both with the locale's rules unless caseSensitive, then MatchSimpleCondition.
bool MatchConditionCase(const QString& condition, const QString& value, bool caseSensitive,
                        const QLocale& locale);
bool MatchSimpleCondition(const QString& condition, const QString& value, const QLocale& locale);
// Day, month and year in the locale's order, separated by its date separator, optionally a
// space and hours and minutes (and seconds); no century is added. The value counts days from
// 1899-12-30 with the time as the fraction.
bool ParseFilterDate(const QString& text, const QLocale& locale, double& value);

// Spaces outside double quotes removed.
QString RemoveUnquotedSpaces(const QString& text);
// Index of the ")" closing the group that the text starts with; -1 when it is not closed.
int MatchingParenPos(const QString& text);
// Index of the first character of set outside double quotes; -1 when none.
int FindUnquotedChar(const QString& set, const QString& text, QChar& found);
// The locale's decimal separator as ".", its group separator removed.
QString NumberTextForFilter(const QString& text, const QLocale& locale);

}  // namespace zfw

namespace zfw {

// A condition read once and matched against many values with the same answers as
// MatchFilterCondition: the operands, their numbers and dates are worked out at construction,
// so a row test only converts the value.
class CompiledFilterCondition {
public:
    CompiledFilterCondition(const QString& condition, bool caseSensitive, const QLocale& locale);
    ~CompiledFilterCondition();
    CompiledFilterCondition(CompiledFilterCondition&&) noexcept;
    CompiledFilterCondition& operator=(CompiledFilterCondition&&) noexcept;
    bool matches(const QString& value) const;

private:
    struct Operand;
    struct Leaf;
    struct Token;
    struct Value;
    bool evaluate(int sequence, Value& value) const;
    bool leafMatches(const Leaf& leaf, Value& value) const;
    int compile(QString cond, int depth);
    int compareTo(Value& value, const Operand& operand) const;

    QLocale m_locale;
    bool m_caseSensitive = true;
    std::vector<std::vector<Token>> m_sequences;
    std::vector<Leaf> m_leaves;
};

}  // namespace zfw
