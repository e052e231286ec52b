/*
 * Reads the integer a text starts with in a single left-to-right pass that skips blanks, the sign
 * and the hexadecimal prefix, in that order. For example, "  -$1F xyz" gives -31 and "$-10" gives
 * 0, because the sign must come before the prefix. "0x" with no hex digit after it gives 0, as
 * does "+" alone.
 */
#include "grid/core/LeadingInteger.h"

namespace zfw {

qint64 ReadLeadingInteger(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0'
               && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Far beyond any int: the digits that follow change nothing the caller keeps.
    constexpr qint64 kCap = qint64(1) << 40;
    qint64 value = 0;
    for (; i < n; ++i) {
        // Only ASCII digits count, since QChar::isDigit alone also takes other scripts' digits.
        // The letters a to f, in either case, count only after a hexadecimal prefix.
        const int d = text.at(i).isDigit() && text.at(i).unicode() < 128
                          ? text.at(i).unicode() - u'0'
                      : base == 16 && text.at(i).toLower() >= u'a' && text.at(i).toLower() <= u'f'
                          ? text.at(i).toLower().unicode() - u'a' + 10
                          : -1;
        if (d < 0)
            break;
        // Because value never exceeds 2^40, value * 16 + 15 stays far inside qint64 before qMin
        // caps it.
        value = qMin(kCap, value * base + d);
    }
    // A negative text reads at most -2^40.
    return negative ? -value : value;
}

}  // namespace zfw
