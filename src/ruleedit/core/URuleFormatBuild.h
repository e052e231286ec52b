#pragma once
// Small builders the editors' table descriptors are written with. Columns and checks are
// named by attribute; builtRuleFormat resolves and asserts the names. Texts are named numbers
// of the family (a bare int while a family is not converted yet).

#include "common/TextNumber.h"
#include "common/TextUtil.h"
#include "ruleedit/core/URuleTable.h"

#include <functional>
#include <initializer_list>

namespace zfw::ruleformat {

inline RuleColumn column(QAnyStringView attribute, TextNo header,
                         RuleColumnKind kind = RuleColumnKind::Text)
{
    RuleColumn c;
    c.attribute = attribute.toString();
    c.headerText = header.number();
    c.kind = kind;
    if (kind == RuleColumnKind::CheckBox)
        c.defaultText = QStringLiteral("N");
    return c;
}

inline RuleColumn combo(QAnyStringView attribute, TextNo header, QStringList items)
{
    RuleColumn c = column(attribute, header, RuleColumnKind::Combo);
    c.items = std::move(items);
    return c;
}

// A combo column that also takes any typed text.
inline RuleColumn comboEdit(QAnyStringView attribute, TextNo header, QStringList items)
{
    RuleColumn c = column(attribute, header, RuleColumnKind::ComboEdit);
    c.items = std::move(items);
    return c;
}

inline RuleColumn numberColumn(TextNo header)
{
    RuleColumn c;
    c.headerText = header.number();
    c.kind = RuleColumnKind::Number;
    return c;
}

// The Enable column: "Y" at opening and when the file lacks it.
inline RuleColumn enableColumn(TextNo header, QAnyStringView attribute = u"Enable")
{
    RuleColumn c = column(attribute, header, RuleColumnKind::CheckBox);
    c.defaultText = QStringLiteral("Y");
    c.openingText = QStringLiteral("Y");
    return c;
}

inline RuleCheck range(QAnyStringView attribute, TextNo text, qint64 min, qint64 max)
{
    RuleCheck c;
    c.attribute = attribute.toString();
    c.text = text.number();
    c.min = min;
    c.max = max;
    return c;
}

inline RuleCheck rangeWithBound(QAnyStringView attribute, TextNo text, qint64 min, qint64 max)
{
    RuleCheck c = range(attribute, text, min, max);
    c.boundFollows = true;
    return c;
}

inline RuleCheck notBlank(QAnyStringView attribute, TextNo text)
{
    RuleCheck c;
    c.kind = RuleCheckKind::NotBlank;
    c.attribute = attribute.toString();
    c.text = text.number();
    return c;
}

inline RuleCheck oneOf(QAnyStringView attribute, TextNo text, QStringList items)
{
    RuleCheck c;
    c.kind = RuleCheckKind::OneOf;
    c.attribute = attribute.toString();
    c.text = text.number();
    c.items = std::move(items);
    return c;
}

inline RuleCheck hexRange(QAnyStringView attribute, TextNo text, qint64 min, qint64 max)
{
    RuleCheck c = range(attribute, text, min, max);
    c.kind = RuleCheckKind::HexRange;
    return c;
}

// The editor's own check of a row; uses names the columns it reads.
inline RuleCheck rowCheck(RuleRowCheck check, QStringList uses = {})
{
    RuleCheck c;
    c.kind = RuleCheckKind::Row;
    c.rowCheck = std::move(check);
    c.uses = std::move(uses);
    return c;
}

// A fault of a row check: text, then the bound when given.
inline RuleFault fault(TextNo text, std::optional<qint64> bound = std::nullopt,
                       RuleMessageForm form = RuleMessageForm::RowPrefix)
{
    RuleFault f;
    f.text = text.number();
    f.form = form;
    if (bound) {
        f.hasBound = true;
        f.bound = *bound;
    }
    return f;
}

// rangeWithBound with the upper bound asked for each time the check runs: a window's public
// limit that a caller may set after the opening is checked as it stands.
inline RuleCheck rangeWithLiveBound(QAnyStringView attribute, TextNo text, qint64 min,
                                    std::function<qint64()> max)
{
    const QString name = attribute.toString();
    RuleCheck c = rowCheck(
        [name, text, min, max = std::move(max)](const RuleTable& table,
                                                int row) -> std::optional<RuleFault> {
            const qint64 bound = max();
            const qint64 v = strToIntDef(table.text(name, row), -1);
            if (v >= min && v <= bound)
                return std::nullopt;
            return fault(text, bound);
        },
        {name});
    c.attribute = name;
    return c;
}

// Gives columns 1, 2, ... the hint texts in order.
inline void setHints(QList<RuleColumn>& cols, std::initializer_list<TextNo> hints)
{
    int c = 1;
    for (TextNo h : hints)
        if (c < cols.size())
            cols[c++].hintText = h.number();
}

}  // namespace zfw::ruleformat
