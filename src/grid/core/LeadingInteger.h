#pragma once
// The integer a cell's text starts with, read as the grid's editors read integers: leading
// blanks, a sign, "$" or "0x" for hexadecimal, then digits up to the first other character
// (0 when there are none). Too many digits stop growing the value at 2^40 instead of wrapping,
// far beyond any int a caller keeps.

#include <QString>

namespace zfw {

qint64 ReadLeadingInteger(const QString& text);

}  // namespace zfw
