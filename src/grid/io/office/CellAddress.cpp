#include "grid/io/office/CellAddress.h"

#include <algorithm>

namespace zfw {

// Two letters at most used to be produced and read (A..ZZ), so ranges beyond column 702 came
// out wrong; a workbook has columns up to XFD. Any number of letters is taken, within the
// sheet's limit; up to ZZ the results are the same.
QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.prepend(QChar(u'A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

int ColumnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxSheetCols ? n : 0;
}

bool ParseCellRef(QStringView text, CellRef& ref)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128)
        ++i;
    const int col = ColumnNumber(text.mid(lettersStart, i - lettersStart));
    if (col == 0)
        return false;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype digitsStart = i;
    qint64 row = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && row <= kMaxSheetRows) {
        row = row * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i == digitsStart || i != text.size() || row < 1 || row > kMaxSheetRows)
        return false;
    ref = {col, int(row)};
    return true;
}

bool ParseCellArea(QStringView text, CellArea& area)
{
    const qsizetype colon = text.indexOf(u':');
    CellRef a;
    CellRef b;
    if (colon < 0) {
        if (!ParseCellRef(text, a))
            return false;
        b = a;
    } else if (!ParseCellRef(text.left(colon), a) || !ParseCellRef(text.mid(colon + 1), b)) {
        return false;
    }
    area.first = {std::min(a.col, b.col), std::min(a.row, b.row)};
    area.last = {std::max(a.col, b.col), std::max(a.row, b.row)};
    return true;
}

}  // namespace zfw
