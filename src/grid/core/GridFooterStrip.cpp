/*
 * Lays out the footer strip's cell spans from column widths, maps a pixel back to its column,
 * mirrors spans for right-to-left strips, and fills the footer template's column tags.
 */
#include "grid/core/GridFooterStrip.h"

#include <algorithm>

namespace zfw {

std::vector<FooterCellSpan> footerCellSpans(const std::vector<int>& widths, int fixedCols,
                                            int leftCol)
{
    std::vector<FooterCellSpan> spans;
    const int n = int(widths.size());
    const int fixed = std::clamp(fixedCols, 0, n);
    int x = 0;
    auto add = [&](int c) {
        // A negative width counts as zero, so spans never overlap: widths {50, -3, 20} give 0–50,
        // 50–50, 50–70.
        const int w = std::max(0, widths[size_t(c)]);
        spans.push_back({c, x, x + w});
        x += w;
    };
    for (int c = 0; c < fixed; ++c)
        add(c);
    // A leftCol inside the fixed columns starts after them, so no column gets two spans.
    for (int c = std::max(leftCol, fixed); c < n; ++c)
        add(c);
    return spans;
}

int footerColumnAt(const std::vector<FooterCellSpan>& spans, int x)
{
    for (const FooterCellSpan& s : spans)
        if (x >= s.left && x < s.right)
            return s.col;
    return -1;
}

int footerStripWidth(const std::vector<FooterCellSpan>& spans)
{
    // Spans run left to right without gaps, so the last one's right edge is the total width.
    return spans.empty() ? 0 : spans.back().right;
}

FooterCellSpan mirroredSpan(const FooterCellSpan& span, int stripWidth)
{
    // For example, span 10–40 in a strip 100 wide becomes 60–90.
    return {span.col, stripWidth - span.right, stripWidth - span.left};
}

QString footerTemplateText(const QString& tmpl, const std::function<QString(int)>& columnText)
{
    QString out;
    out.reserve(tmpl.size());
    qsizetype i = 0;
    while (i < tmpl.size()) {
        const qsizetype open = tmpl.indexOf(QLatin1String("<#"), i);
        if (open < 0)
            break;
        const qsizetype close = tmpl.indexOf(QLatin1Char('>'), open + 2);
        // Breaking here leaves the rest, from i on, to be appended unchanged below.
        if (close < 0)
            break;
        out += QStringView(tmpl).mid(i, open - i);
        bool ok = false;
        const int col = QStringView(tmpl).mid(open + 2, close - open - 2).toInt(&ok);
        if (ok)
            out += columnText(col);
        i = close + 1;
    }
    out += QStringView(tmpl).mid(i);
    return out;
}

}  // namespace zfw
