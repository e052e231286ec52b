/*
 * Lays out a grid's print in tenths of a millimetre (254 per inch) from the cells an IPrintSource
 * gives. PrintMeasures is built first and sizes each cell once. layoutPrint then works in a set
 * order: it measures column widths, fits them to the page, sizes the header and footer blocks,
 * cuts the columns into strips and fills the pages of each strip with rows. Vertical positions run
 * negative downward from the page top, so the page bottom is -pageHeight. The header and footer
 * helpers build the texts each printed page shows from the same settings.
 */
#include "grid/print/PrintLayout.h"

#include "controls/core/DateTimeText.h"
#include "grid/core/ExtUtil.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zfw {

// Points to tenths of a millimetre, truncated and negated: 10 pt at scale 1 gives 10 * 254 / 72 =
// 35.27, so the result is -35.
int MapFontHeight(double pointSize, double scale)
{
    return -static_cast<int>(std::trunc(pointSize * 254.0 / 72.0 * scale));
}

// The inverse, truncated toward zero: 35 gives 35 * 72 / 254 = 9.92, so 9. A round trip through
// MapFontHeight can therefore lose a point.
int MapFontSize(int height) { return static_cast<int>(std::trunc(height * 72.0 / 254.0)); }

// Sets the pixel size in tenths of a millimetre, so one unit of the metrics is one layout unit. A
// font without a point size counts as 10 pt, and the size is held to at least 1. Hinting is turned
// off so glyph advances are not snapped to a device grid.
QFont printFont(const QFont& font, double scale)
{
    QFont f(font);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    f.setPixelSize(std::max(1, -MapFontHeight(points, scale)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// Font metrics of the few fonts a print uses, so that measuring a large grid does not build
// metrics for every cell.
class MetricsCache {
public:
    // A linear search over the fonts seen so far. The returned reference lasts only until a call
    // with a new font, since emplace_back may move the items.
    const QFontMetricsF& of(const QFont& font)
    {
        for (auto& [f, m] : m_items)
            if (f == font)
                return m;
        m_items.emplace_back(font, QFontMetricsF(printFont(font)));
        return m_items.back().second;
    }

private:
    std::vector<std::pair<QFont, QFontMetricsF>> m_items;
};

// CRLF is folded first so each pair counts as one break. An empty text still gives one empty line.
QStringList linesOf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(u'\n');
}

bool isTop(TPrintPosition p)
{
    return p == TPrintPosition::ppTopLeft || p == TPrintPosition::ppTopRight
           || p == TPrintPosition::ppTopCenter;
}

bool isBottom(TPrintPosition p)
{
    return p == TPrintPosition::ppBottomLeft || p == TPrintPosition::ppBottomRight
           || p == TPrintPosition::ppBottomCenter;
}

// A single TitleText counts as one line and overrides TitleLines.
int titleLineCount(const PrintPageSettings& s)
{
    if (!s.TitleText.isEmpty())
        return 1;
    return static_cast<int>(s.TitleLines.size());
}

}  // namespace

// m_rowIndex maps a grid row to its slot in m_sizes, or -1 when the row is not measured. Only the
// repeated fixed rows and the rows of the range are measured, each once. Example: fixed row 0 with
// range rows 5..7 gives slots 0..3 and m_rowIndex[5] = 1.
PrintMeasures::PrintMeasures(const IPrintSource& source, const PrintPageSettings& settings,
                             const PrintRange& range, double screenDpi)
    : m_settings(settings), m_source(source), m_pixToLoM(254.0 / screenDpi)
{
    const int cols = source.colCount();
    const int rows = source.rowCount();
    m_cols = cols;
    m_rowIndex.assign(std::max(0, rows), -1);
    std::vector<int> measured;
    auto want = [&](int r) {
        if (r >= 0 && r < rows && m_rowIndex[r] < 0) {
            m_rowIndex[r] = static_cast<int>(measured.size());
            measured.push_back(r);
        }
    };
    if (settings.RepeatFixedRows)
        for (int r = 0; r < source.fixedRows(); ++r)
            want(r);
    for (int r = std::max(0, range.top); r <= std::min(range.bottom, rows - 1); ++r)
        want(r);
    m_rows = static_cast<int>(measured.size());
    // Each measured row has a slot for every column, but only the columns of the range are filled.
    // The others keep the default Size.
    m_sizes.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(std::max(0, cols)));
    const int c0 = std::max(0, range.left);
    const int c1 = std::min(range.right, cols - 1);
    MetricsCache metrics;
    for (int i = 0; i < m_rows; ++i) {
        for (int c = c0; c <= c1; ++c) {
            const PrintCell cell = source.cell(c, measured[i]);
            const QFontMetricsF& fm = metrics.of(cell.font);
            Size sz;
            // An empty cell is measured as "gh", so it still takes a full line's height, ascenders
            // and descenders included.
            const QString text = cell.text.isEmpty() ? QStringLiteral("gh") : cell.text;
            // Content the source draws itself comes as a size in screen pixels and is converted to
            // tenths of a millimetre.
            if (cell.ownContent && !cell.contentSize.isEmpty()) {
                sz.width = static_cast<int>(std::ceil(cell.contentSize.width() * m_pixToLoM));
                sz.height = static_cast<int>(std::ceil(cell.contentSize.height() * m_pixToLoM));
            } else if (cell.wordWrap && settings.NoAutoSize) {
                const int w = static_cast<int>(std::lround(source.screenColWidth(c) * m_pixToLoM));
                const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, w), 1e6),
                                                 Qt::TextWordWrap | Qt::TextExpandTabs, text);
                sz.width = w;
                sz.height = static_cast<int>(std::ceil(r.height()));
            } else {
                // Otherwise the cell is as wide as its widest line and as tall as one line times
                // the line count.
                const QStringList lines = linesOf(text);
                double widest = 0;
                for (const QString& l : lines)
                    widest = std::max(widest, fm.horizontalAdvance(l));
                sz.width = static_cast<int>(std::ceil(widest));
                sz.height = static_cast<int>(std::ceil(fm.height()))
                            * static_cast<int>(lines.size());
            }
            // adjustCellSize works in screen pixels, so the size goes out in pixels. It is
            // converted back only when the owner changed it. At 96 dpi a 100-unit width becomes 38
            // px and would come back as ceil(100.54) = 101, so converting an unchanged size would
            // drift.
            if (m_pixToLoM > 0) {
                QSize pixels(static_cast<int>(std::lround(sz.width / m_pixToLoM)),
                             static_cast<int>(std::lround(sz.height / m_pixToLoM)));
                const QSize before = pixels;
                source.adjustCellSize(c, measured[i], cell.font, pixels);
                if (pixels != before) {
                    sz.width = static_cast<int>(std::ceil(pixels.width() * m_pixToLoM));
                    sz.height = static_cast<int>(std::ceil(pixels.height() * m_pixToLoM));
                }
            }
            // A merged area's text spreads over its columns (rows): it widens (heightens) none
            // of them.
            if (cell.mergedAcross || cell.mergeCovered)
                sz.width = 0;
            if (cell.mergedDown || cell.mergeCovered)
                sz.height = 0;
            // Row-major layout: the row slot times the column count, plus the column.
            m_sizes[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                sz;
        }
    }
}

// Rows outside the grid or never measured, and columns outside it, answer the shared empty m_none.
const PrintMeasures::Size& PrintMeasures::at(int DCol, int ARow) const
{
    if (ARow < 0 || ARow >= static_cast<int>(m_rowIndex.size()) || DCol < 0 || DCol >= m_cols
        || m_rowIndex[ARow] < 0)
        return m_none;
    return m_sizes[static_cast<size_t>(m_rowIndex[ARow]) * static_cast<size_t>(m_cols)
                   + static_cast<size_t>(DCol)];
}

// Gives each column's left edge on a page of this strip. The entry after lastCol holds the strip's
// right edge, which is why the vector has two extra places. With Centered and a strip narrower
// than the space between the margins, the start moves right by half the slack: page 2100, margins
// 100 each and a strip of 1500 start at 300. A column that takes no part gets the current x but
// adds no width.
std::vector<int> PrintLayout::stripIndents(const PrintPageSettings& s, int strip) const
{
    const PrintStrip& st = strips[static_cast<size_t>(strip)];
    std::vector<int> ind(widths.size() + 2, 0);
    const int avail = pageWidth - s.LeftSize - s.RightSize;
    int x = s.LeftSize;
    if (s.Centered && st.width < avail)
        x += (avail - st.width) / 2;
    if (st.repeatCols)
        for (int c = std::max(0, range.left); c < fixedCols; ++c) {
            ind[static_cast<size_t>(c)] = x;
            if (colTakesPart(c))
                x += widths[static_cast<size_t>(c)] + spacing;
        }
    for (int c = st.firstCol; c <= st.lastCol; ++c) {
        ind[static_cast<size_t>(c)] = x;
        if (colTakesPart(c))
            x += widths[static_cast<size_t>(c)] + spacing;
    }
    ind[static_cast<size_t>(st.lastCol) + 1] = x;
    return ind;
}

namespace {

// The printed width of each column of the range, before fitting to the page.
void measureColumns(PrintLayout& L, const IPrintSource& source, const PrintPageSettings& s,
                    const PrintMeasures& measures)
{
    // The fixed rows are measured once when they repeat, and range rows already among them are
    // skipped. Screen widths (NoAutoSize) come first, then the fixed width, then the widest
    // measured cell.
    const PrintRange& R = L.range;
    L.widths.assign(static_cast<size_t>(std::max(0, source.colCount())), 0);
    std::vector<int> measuredRows;
    if (s.RepeatFixedRows)
        for (int r = 0; r < std::min(L.fixedRows, source.rowCount()); ++r)
            measuredRows.push_back(r);
    for (int r = R.top; r <= R.bottom; ++r)
        if (!(s.RepeatFixedRows && r < L.fixedRows))
            measuredRows.push_back(r);

    for (int c = R.left; c <= R.right; ++c) {
        int w = 0;
        if (s.NoAutoSize)
            w = static_cast<int>(std::lround(source.screenColWidth(c) * measures.pixToLoM()));
        else if (s.UseFixedWidth)
            w = s.FixedWidth;
        else
            for (int r : measuredRows)
                w = std::max(w, measures.width(c, r));
        L.widths[static_cast<size_t>(c)] = w;
    }
}

// Fits the columns to the page width between the margins as FitToPage asks: the factor is
// kept in L.scale and the widths are scaled by it.
void fitColumns(PrintLayout& L, const PrintPageSettings& s, const PrintLayoutEvents& events)
{
    // v is the total spacing and sum is the widths plus spacing. The factor scales only the widths
    // into the room the spacing leaves. Example: page 2100, margins 100 each, three columns of 800
    // with spacing 20 give v = 60, sum = 2460, o = 1840 / 2400 = 0.767, and each width becomes
    // 613.
    const PrintRange& R = L.range;
    const int m = L.spacing;
    double o = 1.0;
    if (s.FitToPage != TFitToPage::fpNever && R.left <= R.right) {
        long long sum = 0;
        long long v = 0;
        for (int c = R.left; c <= R.right; ++c) {
            v += m;
            if (L.colTakesPart(c))
                sum += L.widths[static_cast<size_t>(c)] + m;
            else
                sum += m;
        }
        // When no column takes part, sum equals v and the factor stays 1 rather than dividing by
        // zero.
        if (sum != v)
            o = double(L.pageWidth - s.RightSize - s.LeftSize - v) / double(sum - v);
        // Shrink never enlarges and Grow never reduces. Custom asks the owner, but only when the
        // factor differs from 1.
        if (s.FitToPage == TFitToPage::fpShrink && o > 1)
            o = 1.0;
        if (s.FitToPage == TFitToPage::fpGrow && o < 1)
            o = 1.0;
        if (s.FitToPage == TFitToPage::fpCustom && o != 1.0) {
            bool allow = true;
            if (events.fitToPage)
                events.fitToPage(o, allow);
            if (!allow)
                o = 1.0;
        }
        // Margins wider than the page give a negative factor, and that or a non-finite one falls
        // back to 1.
        if (!(o > 0) || !std::isfinite(o))
            o = 1.0;
        if (o != 1.0)
            for (int c = R.left; c <= R.right; ++c)
                L.widths[static_cast<size_t>(c)] = static_cast<int>(
                    std::trunc(L.widths[static_cast<size_t>(c)] * o));
    }
    // Kept for every fit mode; row heights scale by it. The owner then sees each fitted width and
    // may change it whatever the mode.
    L.scale = o;
    if (events.setColumnWidth)
        for (int c = R.left; c <= R.right; ++c)
            events.setColumnWidth(c, L.widths[static_cast<size_t>(c)]);
}

// Header and footer blocks, the same on every page so that the page count holds.
void sizeHeaderAndFooter(PrintLayout& L, const PrintPageSettings& s)
{
    // The header block holds a gap and a header line when any item sits at the top. A mini-HTML
    // title adds its measured height plus another HeaderSize, and plain title lines beyond the
    // first add a header line each.
    const int lines = titleLineCount(s);
    const bool top = isTop(s.Time) || isTop(s.Date) || isTop(s.PageNr) || isTop(s.Title);
    const bool bottom = isBottom(s.Time) || isBottom(s.Date) || isBottom(s.PageNr)
                        || isBottom(s.Title);
    // A mini-HTML title takes the room it measured instead of a line per title line.
    const bool html = !printHtmlTitle(s).isEmpty();
    L.headerBlock = top ? L.gap + L.headerHeight + s.HeaderSize : s.HeaderSize;
    if (isTop(s.Title) && html)
        L.headerBlock += L.htmlTitleHeight + s.HeaderSize;
    else if (isTop(s.Title) && lines > 1)
        L.headerBlock += (lines - 1) * L.headerHeight;
    if (bottom) {
        // With anything at the bottom, the footer block reserves two gaps and two footer lines.
        // Otherwise it holds one of each.
        L.footerBlock = (L.gap + L.footerHeight) * 2 + s.FooterSize;
        if (isBottom(s.Title) && html)
            L.footerBlock += L.htmlTitleHeight;
        else if (isBottom(s.Title) && lines > 1)
            L.footerBlock += (lines - 1) * L.footerHeight;
    } else {
        L.footerBlock = L.gap + L.footerHeight + s.FooterSize;
    }
}

// Column strips: at least one column each, so that a column wider than the page prints
// alone (clipped) instead of dragging a second one past the page edge.
void cutStrips(PrintLayout& L, const PrintPageSettings& s)
{
    // The do-while yields one strip even for an empty column range. Fixed columns repeat only on
    // strips that start past them, and only when the range includes them. Their width counts
    // against the page before the strip's own columns.
    const PrintRange& R = L.range;
    const int m = L.spacing;
    const int avail = L.pageWidth - s.LeftSize - s.RightSize;
    int v = R.left;
    do {
        PrintStrip st;
        st.firstCol = v;
        st.repeatCols = s.RepeatFixedCols && L.fixedCols > 0 && v >= L.fixedCols
                        && R.left < L.fixedCols;
        int C = 0;
        if (st.repeatCols)
            for (int c = R.left; c < L.fixedCols; ++c)
                if (L.colTakesPart(c))
                    C += L.widths[static_cast<size_t>(c)] + m;
        int w = v;
        for (int c = v; c <= R.right; ++c) {
            const int add = L.colTakesPart(c) ? L.widths[static_cast<size_t>(c)] + m : 0;
            // The strip's first column is always taken, so each pass advances. Example: 1900 free
            // and 700 per column takes columns 0 and 1, since the third would reach 2100.
            if (c > v && C + add > avail)
                break;
            C += add;
            w = c;
        }
        st.lastCol = std::max(v, w);
        st.width = C;
        L.strips.push_back(st);
        v = st.lastCol + 1;
    } while (v <= R.right);
}

// Printed row heights, each worked out (and announced to setRowHeight) once.
class RowHeights {
public:
    // m_printed holds -1 until a row is worked out. The cache spans all strips, so setRowHeight
    // hears of each row once.
    RowHeights(const PrintLayout& L, const IPrintSource& source, const PrintPageSettings& s,
               const PrintMeasures& measures, const PrintLayoutEvents& events)
        : m_layout(L), m_source(source), m_s(s), m_measures(measures), m_events(events),
          m_printed(static_cast<size_t>(std::max(0, source.rowCount())), -1)
    {
    }

    int operator()(int r)
    {
        int& cached = m_printed[static_cast<size_t>(r)];
        if (cached >= 0)
            return cached;
        const PrintRange& R = m_layout.range;
        int h = 0;
        // Screen heights are converted and lose 4 units. Neither they nor the fixed height are
        // scaled by the fit factor.
        if (m_s.NoAutoSizeRow) {
            h = static_cast<int>(std::lround(m_source.screenRowHeight(r) * m_measures.pixToLoM()))
                - 4;
        } else if (m_s.UseFixedHeight) {
            h = m_s.FixedHeight;
        } else {
            for (int c = R.left; c <= R.right; ++c)
                h = std::max(h, m_measures.height(c, r));
            // Every cell merged down: the row keeps a line's height.
            if (h == 0)
                h = m_layout.lineHeight;
            // A measured height is scaled, then gets an eighth added: 40 at scale 0.75 gives 30,
            // then 33. With a gap of 4 and no RowSpacing the row takes 33 + 8 = 41.
            h = static_cast<int>(std::trunc(h * m_layout.scale));
            h += h / 8;
            // Only a measured height is the owner's to change: the screen's heights and the
            // fixed height were asked for as they are.
            if (m_events.setRowHeight)
                m_events.setRowHeight(r, h);
        }
        // A negative height from the owner or the screen counts as 0.
        cached = std::max(0, 2 * m_layout.gap + std::max(0, h) + m_s.RowSpacing);
        return cached;
    }

private:
    const PrintLayout& m_layout;
    const IPrintSource& m_source;
    const PrintPageSettings& m_s;
    const PrintMeasures& m_measures;
    const PrintLayoutEvents& m_events;
    std::vector<int> m_printed;
};

// One page of a strip from `row` on: the repeated fixed rows, then body rows while they fit.
// Returns the row the next page starts at.
int fillPage(PrintPage& p, int row, const PrintLayout& L, const IPrintSource& source,
             const PrintPageSettings& s, RowHeights& rowHeight, const PrintLayoutEvents& events)
{
    // E is the next row's top, starting below the header block and title spacing. A row fits while
    // its bottom stays at or above limit, the page bottom raised by the footer block: page 2970
    // with footer 80 gives -2890.
    const PrintRange& R = L.range;
    const int limit = L.pageBottom + L.footerBlock;
    int E = -L.headerBlock - s.TitleSpacing;
    // Fixed rows repeat on later pages of a strip. They repeat on the first page too when the
    // range starts below them, since they are not body rows there.
    if (s.RepeatFixedRows && L.fixedRows > 0 && (p.indexInStrip > 0 || R.top >= L.fixedRows))
        for (int fr = 0; fr < std::min(L.fixedRows, source.rowCount()); ++fr) {
            const int h = rowHeight(fr);
            p.rows.push_back({fr, E, h, true});
            E -= h;
        }
    int body = 0;
    // A row that does not fit ends the page without advancing, so rowReached reports it again on
    // the next page.
    while (row <= R.bottom) {
        if (events.rowReached)
            events.rowReached(row);
        if (!L.rowTakesPart(row)) {
            ++row;
            continue;
        }
        const int h = rowHeight(row);
        // Only the first body row of a page may overflow it. Any later row waits for the next
        // page.
        if (E - h < limit) {
            if (body > 0)
                break;
            // Taller than what the page holds: alone on the page, clipped, instead of
            // waiting for a page it would never fit on.
            p.clipped = true;
        }
        p.rows.push_back({row, E, h, false});
        E -= h;
        ++body;
        p.lastRow = row;
        ++row;
        // The owner is asked after each placed row, with that row's number. True ends the page
        // after it.
        bool newPage = false;
        if (events.newPage)
            events.newPage(row - 1, newPage);
        if (newPage || p.clipped)
            break;
    }
    // Rows that take no part are skipped, so the loop in layoutPrint adds no empty page for
    // trailing excluded rows.
    while (row <= R.bottom && !L.rowTakesPart(row))
        ++row;
    p.endY = E;
    return row;
}

}  // namespace

// The range is clamped to the grid. Fixed widths mean no column spacing, otherwise ColumnSpacing
// plus 20. The order matters: the header block needs the HTML title height, strips need the fitted
// widths, and row heights need the scale. Pages are ordered strip by strip, and each strip runs
// through all rows.
PrintLayout layoutPrint(const IPrintSource& source, const PrintPageSettings& s,
                        const PrintRange& range, const PrintMeasures& measures, int pageWidth,
                        int pageHeight, const PrintLayoutEvents& events)
{
    PrintLayout L;
    L.range = range;
    L.range.left = std::max(0, range.left);
    L.range.top = std::max(0, range.top);
    L.range.right = std::min(range.right, source.colCount() - 1);
    L.range.bottom = std::min(range.bottom, source.rowCount() - 1);
    L.fixedCols = source.fixedCols();
    L.fixedRows = source.fixedRows();
    L.pageWidth = pageWidth;
    L.pageBottom = -pageHeight;
    L.pixToLoM = measures.pixToLoM();

    const QFontMetricsF line(printFont(s.Font));
    L.lineHeight = static_cast<int>(std::ceil(line.height()));
    L.headerHeight = static_cast<int>(std::ceil(QFontMetricsF(printFont(s.HeaderFont)).height()));
    L.footerHeight = static_cast<int>(std::ceil(QFontMetricsF(printFont(s.FooterFont)).height()));
    L.gap = L.lineHeight / 8;
    L.halfG = static_cast<int>(line.horizontalAdvance(QStringLiteral("g"))) / 2;
    L.spacing = s.UseFixedWidth ? 0 : s.ColumnSpacing + 20;

    measureColumns(L, source, s, measures);
    fitColumns(L, s, events);
    if (const QString html = printHtmlTitle(s); !html.isEmpty()) {
        // Laid out across the page from the left margin, in screen pixels like the cells.
        const int width = int((L.pageWidth - s.LeftSize) / L.pixToLoM);
        L.htmlTitleHeight = int(
            std::lround(source.htmlHeight(html, s.HeaderFont, std::max(1, width)) * L.pixToLoM));
    }
    sizeHeaderAndFooter(L, s);
    cutStrips(L, s);

    RowHeights rowHeight(L, source, s, measures, events);
    for (int si = 0; si < static_cast<int>(L.strips.size()); ++si) {
        int row = L.range.top;
        int index = 0;
        // Each strip gets at least one page, even when no row remains.
        do {
            PrintPage p;
            p.strip = si;
            p.indexInStrip = index++;
            row = fillPage(p, row, L, source, s, rowHeight, events);
            L.pages.push_back(std::move(p));
        } while (row <= L.range.bottom);
    }
    return L;
}

// With pages across, the text is the page within the strip and the strip, both from 1: the second
// page of the third strip reads "2-3". Otherwise it is the number plus PageNumberOffset, followed
// by the separator and the count plus MaxPagesOffset only when the count is known and above 1:
// index 0 of 5 with "/" reads "1/5". The qint64 sums keep a large count from overflowing.
QString pageNumberText(const PrintPageSettings& s, const PrintLayout& layout, int pageIndex,
                       std::optional<int> knownCount)
{
    if (layout.pagesAcross() && pageIndex >= 0 && pageIndex < int(layout.pages.size())) {
        const PrintPage& p = layout.pages[static_cast<size_t>(pageIndex)];
        return QStringLiteral("%1-%2").arg(p.indexInStrip + 1).arg(p.strip + 1);
    }
    QString t = QString::number(qint64(pageIndex) + 1 + s.PageNumberOffset);
    if (!s.PageNumSep.isEmpty() && knownCount && *knownCount > 1)
        t += s.PageNumSep + QString::number(qint64(*knownCount) + s.MaxPagesOffset);
    return t;
}

// An HTML title comes only from TitleLines, when the title is placed and no TitleText is set. The
// lines are joined with no separator and returned only when they form mini-HTML.
QString printHtmlTitle(const PrintPageSettings& s)
{
    if (s.Title == TPrintPosition::ppNone || !s.TitleText.isEmpty() || s.TitleLines.isEmpty())
        return {};
    const QString joined = s.TitleLines.join(QString());
    return GetCellTextKind(joined, true) == ctkMiniHtml ? joined : QString();
}

// A position's slot is its enum value less one. Left slots take new items in front and the others
// behind, so a left slot reads outward in the order time, date, page, title. With alwaysBlank an
// item leaves a blank even beside an empty slot text.
PrintHeaderFooter headerFooterTexts(const PrintPageSettings& s, const QString& pageNumber,
                                    const QDateTime& now, const LocaleFormats& loc)
{
    PrintHeaderFooter hf;
    // alwaysBlank: the blank stands between item and slot also while one of them is empty.
    auto add = [&](TPrintPosition pos, const QString& item, bool alwaysBlank = true) {
        if (pos == TPrintPosition::ppNone)
            return -1;
        const int slot = int(pos) - 1;
        QString& t = hf.slotTexts[slot];
        const QString blank = alwaysBlank || (!t.isEmpty() && !item.isEmpty()) ? QStringLiteral(" ")
                                                                               : QString();
        if (pos == TPrintPosition::ppTopLeft || pos == TPrintPosition::ppBottomLeft)
            t = item + blank + t;
        else
            t = t + blank + item;
        return slot;
    };
    // The time always uses the fixed token format "hh:nn"; only the date format is a setting.
    add(s.Time, FormatDateTimeTokens(QStringLiteral("hh:nn"), now, loc));
    add(s.Date, FormatDateTimeTokens(s.DateFormat, now, loc));
    // The page number always stands between two blanks, even with an empty prefix or suffix.
    add(s.PageNr, s.PagePrefix + u' ' + pageNumber + u' ' + s.PageSuffix);
    if (QString html = printHtmlTitle(s); !html.isEmpty()) {
        hf.htmlTitle = std::move(html);
        hf.htmlTitleTop = isTop(s.Title);
    } else if (s.Title != TPrintPosition::ppNone) {
        QString first = s.TitleText;
        const bool fromLines = first.isEmpty() && !s.TitleLines.isEmpty();
        if (fromLines) {
            first = s.TitleLines.first();
            hf.extraLines = s.TitleLines.mid(1);
        }
        // The first of the title lines joins its slot with a blank only when both hold text:
        // alone in a centre slot it stood half a blank off the centre of the lines below it.
        hf.titleSlot = add(s.Title, first, !fromLines);
    }
    return hf;
}

}  // namespace zfw
