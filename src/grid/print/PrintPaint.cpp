#include "grid/print/PrintPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zfw {

DevicePageSink::DevicePageSink(QPainter& painter, QSize pagePixels, int dotsPerInch,
                               std::function<bool()> nextPage)
    : m_painter(painter), m_pixels(pagePixels), m_dpi(std::max(1, dotsPerInch)),
      m_next(std::move(nextPage))
{
}

QSize DevicePageSink::pageSize() const
{
    return {qRound(m_pixels.width() * 254.0 / m_dpi), qRound(m_pixels.height() * 254.0 / m_dpi)};
}

QTransform DevicePageSink::pageTransform() const
{
    return QTransform::fromScale(m_dpi / 254.0, m_dpi / 254.0);
}

PainterPageSink::PainterPageSink(QPainter& painter, const QRect& target, QSize pageSize)
    : m_painter(painter), m_target(target),
      m_page(std::max(1, pageSize.width()), std::max(1, pageSize.height()))
{
}

QTransform PainterPageSink::pageTransform() const
{
    const double k = std::min(double(m_target.width()) / m_page.width(),
                              double(m_target.height()) / m_page.height());
    QTransform t;
    t.translate(m_target.left(), m_target.top());
    t.scale(k, k);
    return t;
}

namespace {

// Engine y (0 at the top, negative below) to painter y.
double py(int y) { return -double(y); }

void drawSlot(QPainter& p, const QString& text, int slot, int top, const PrintLayout& L,
              const PrintPageSettings& s, const QFontMetricsF& fm)
{
    if (text.trimmed().isEmpty())
        return;
    const double w = fm.horizontalAdvance(text);
    double x = s.LeftSize;
    const int column = slot % 3;
    if (column == 1)
        x = L.pageWidth - w - s.RightSize - 20;
    else if (column == 2)
        x = (L.pageWidth - w) / 2;
    p.drawText(QRectF(x, py(top), w + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

// The sides the border style gives every cell.
PrintCellBorder cellBorderOf(TPrintBorders b)
{
    PrintCellBorder c;
    c.top = c.bottom = b == TPrintBorders::pbSingle || b == TPrintBorders::pbDouble
                       || b == TPrintBorders::pbHorizontal
                       || b == TPrintBorders::pbAroundHorizontal;
    c.left = c.right = b == TPrintBorders::pbSingle || b == TPrintBorders::pbDouble
                       || b == TPrintBorders::pbVertical || b == TPrintBorders::pbAroundVertical;
    return c;
}

}  // namespace

namespace {

// The header's slots at the top of the page, the footer's at the bottom, each with the
// title's further lines where the title sits.
void paintHeaderAndFooter(QPainter& painter, const IPrintSource& source, const PrintPageSettings& s,
                          const PrintLayout& L, const PrintHeaderFooter& texts)
{
    // A mini-HTML title spans the page from the left margin: under the top margin (and under
    // the header's texts), or over the footer's texts, in the room the blocks keep for it.
    if (!texts.htmlTitle.isEmpty() && L.htmlTitleHeight > 0) {
        bool headerTexts = false;
        for (int slot = 0; slot < 3; ++slot)
            headerTexts = headerTexts || !texts.slotTexts[slot].trimmed().isEmpty();
        const int top = texts.htmlTitleTop
                            ? -s.HeaderSize - (headerTexts ? L.gap + L.headerHeight : 0)
                            : L.pageBottom + L.footerBlock - L.gap;
        const QSize pixels(int((L.pageWidth - s.LeftSize) / L.pixToLoM),
                           int(L.htmlTitleHeight / L.pixToLoM) + 1);
        painter.save();
        painter.translate(s.LeftSize, py(top));
        painter.scale(L.pixToLoM, L.pixToLoM);
        painter.setClipRect(QRect(QPoint(0, 0), pixels), Qt::IntersectClip);
        source.drawHtml(painter, texts.htmlTitle, s.HeaderFont, pixels);
        painter.restore();
    }
    const QFont hf = printFont(s.HeaderFont);
    painter.setFont(hf);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(hf);
    for (int slot = 0; slot < 3; ++slot) {
        drawSlot(painter, texts.slotTexts[slot], slot, -s.HeaderSize, L, s, fm);
        if (slot == texts.titleSlot)
            for (int i = 0; i < texts.extraLines.size(); ++i)
                drawSlot(painter, texts.extraLines[i], slot,
                         -s.HeaderSize - (i + 1) * L.headerHeight, L, s, fm);
    }
    const QFont ff = printFont(s.FooterFont);
    painter.setFont(ff);
    const QFontMetricsF fmf(ff);
    const int extra = texts.titleSlot >= 3 ? int(texts.extraLines.size()) : 0;
    const int footerTop = L.pageBottom + s.FooterSize + L.gap + L.footerHeight * (1 + extra);
    for (int slot = 3; slot < 6; ++slot) {
        drawSlot(painter, texts.slotTexts[slot], slot, footerTop, L, s, fmf);
        if (slot == texts.titleSlot)
            for (int i = 0; i < extra; ++i)
                drawSlot(painter, texts.extraLines[i], slot, footerTop - (i + 1) * L.footerHeight,
                         L, s, fmf);
    }
}

// The cells of one page and the page's outer lines. Font and pen are set only when they
// change, and cells get no clip of their own (the text clips itself where it overflows): a
// page's output stays small instead of saving and clipping the state for every cell.
class PageCellPainter {
public:
    PageCellPainter(QPainter& painter, const QTransform& toDevice, const IPrintSource& source,
                    const PrintPageSettings& s, const PrintLayout& L, const PrintPage& page)
        : m_painter(painter), m_toDevice(toDevice), m_source(source), m_s(s), m_L(L), m_page(page),
          m_strip(L.strips[static_cast<size_t>(page.strip)]), m_ind(L.stripIndents(s, page.strip)),
          m_rightEdge(std::min(L.pageWidth, m_ind[static_cast<size_t>(m_strip.lastCol) + 1])),
          m_limit(L.pageBottom + L.footerBlock),
          m_styleWidth(s.Borders == TPrintBorders::pbDouble ? 10 : 2),
          m_styleSides(cellBorderOf(s.Borders)), m_borderColor(source.borderColor())
    {
        // The repeated fixed columns first, then the strip's own.
        if (m_strip.repeatCols)
            for (int c = L.range.left; c < L.fixedCols; ++c)
                m_cols.push_back(c);
        for (int c = m_strip.firstCol; c <= m_strip.lastCol; ++c)
            m_cols.push_back(c);
    }

    void paintCells()
    {
        for (size_t ri = 0; ri < m_page.rows.size(); ++ri) {
            const PrintPlacedRow& pr = m_page.rows[ri];
            for (size_t ci = 0; ci < m_cols.size(); ++ci) {
                const int c = m_cols[ci];
                if (!m_L.colTakesPart(c))
                    continue;
                const PrintCell cell = m_source.cell(c, pr.row);
                const std::optional<QRectF> r = cellRect(ri, ci, cell);
                if (!r)
                    continue;
                if (!cell.mergeCovered)
                    paintContent(*r, c, pr.row, cell);
                // A row taller than the page is cut at the page's foot: it gets no bottom side
                // there, so the page does not show it as ended.
                paintBorder(*r, c, pr.row, cell, m_page.clipped && pr.y - pr.height < m_limit);
            }
        }
    }

    void paintOuterLines()
    {
        if (m_page.rows.empty())
            return;
        const int x0 = m_strip.repeatCols ? m_ind[static_cast<size_t>(std::max(0, m_L.range.left))]
                                          : m_ind[static_cast<size_t>(m_strip.firstCol)];
        const int yT = -m_L.headerBlock - m_s.TitleSpacing;
        const int yB = std::max(m_page.endY, m_limit) + m_L.gap / 2;
        QPen borderPen(m_borderColor);
        borderPen.setWidth(m_styleWidth);
        m_painter.setPen(borderPen);
        const QRectF outer(x0, py(yT), m_rightEdge - x0, yT - yB);
        const TPrintBorders b = m_s.Borders;
        if (b == TPrintBorders::pbAround || b == TPrintBorders::pbAroundVertical
            || b == TPrintBorders::pbAroundHorizontal)
            m_painter.drawRect(outer);
        if (b == TPrintBorders::pbDouble || b == TPrintBorders::pbHorizontal
            || b == TPrintBorders::pbAroundHorizontal)
            m_painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        // Repeated fixed columns stand apart from the strip's own by a line down each of them.
        if (m_strip.repeatCols
            && (b == TPrintBorders::pbDouble || b == TPrintBorders::pbVertical
                || b == TPrintBorders::pbAroundVertical))
            for (int c = std::max(0, m_L.range.left); c < m_L.fixedCols; ++c) {
                const double x = m_ind[static_cast<size_t>(c)];
                m_painter.drawLine(QPointF(x, py(yT)), QPointF(x, py(yB)));
            }
    }

private:
    // The cell's rectangle on the page; nothing when it has no width there. A merged area
    // reaches over the columns that follow in the same run of the page (the repeated fixed
    // columns are a run of their own), and over the rows that follow it on this page.
    std::optional<QRectF> cellRect(size_t ri, size_t ci, const PrintCell& cell) const
    {
        const PrintPlacedRow& pr = m_page.rows[ri];
        const int c = m_cols[ci];
        const int left = m_ind[static_cast<size_t>(c)];
        int right = left + m_L.widths[static_cast<size_t>(c)] + m_L.spacing;
        for (size_t k = ci + 1; k < m_cols.size() && m_cols[k] <= c + cell.mergeCols; ++k) {
            if (m_cols[k] != m_cols[k - 1] + 1)
                break;
            if (m_L.colTakesPart(m_cols[k]))
                right += m_L.widths[static_cast<size_t>(m_cols[k])] + m_L.spacing;
        }
        right = std::min(right, m_rightEdge);
        int height = pr.height;
        for (size_t k = ri + 1;
             k < m_page.rows.size() && m_page.rows[k].row <= pr.row + cell.mergeRows; ++k) {
            if (m_page.rows[k].row != m_page.rows[k - 1].row + 1)
                break;
            height += m_page.rows[k].height;
        }
        const int bottom = std::max(pr.y - height, m_page.clipped ? m_limit : pr.y - height);
        if (right <= left)
            return std::nullopt;
        return QRectF(left, py(pr.y), right - left, std::max(0, pr.y - bottom));
    }

    // Top to bottom in at most 64 bands, as the screen draws a cell's second colour.
    void fillGradient(const QRectF& r, const QColor& from, const QColor& to)
    {
        const int steps = std::clamp(int(r.height()) - 1, 1, 64);
        const double band = r.height() / (steps + 1);
        for (int i = 0; i <= steps; ++i) {
            const auto mix = [&](int f, int t) {
                return f + int(std::lround(double(i) * (t - f) / steps));
            };
            const QColor c(mix(from.red(), to.red()), mix(from.green(), to.green()),
                           mix(from.blue(), to.blue()));
            // Each band reaches into the next, so no paper shows between them.
            const double top = r.top() + i * band;
            m_painter.fillRect(QRectF(r.left(), top, r.width(),
                                      std::min(band * 1.5, r.bottom() - top)),
                               c);
        }
    }

    void paintContent(const QRectF& r, int c, int row, const PrintCell& cell)
    {
        if (cell.brush.isValid() && cell.brushTo.isValid() && cell.brushTo != cell.brush)
            fillGradient(r, cell.brush, cell.brushTo);
        else if (cell.brush.isValid())
            m_painter.fillRect(r, cell.brush);
        if (!cell.ownContent) {
            if (!m_fontSet || cell.font != m_lastFont) {
                m_lastFont = cell.font;
                m_fontSet = true;
                m_painter.setFont(printFont(cell.font, m_L.scale));
            }
            setPenOnce(cell.fontColor.isValid() ? cell.fontColor : QColor(Qt::black), 0);
            const QRectF t = r.adjusted(m_L.halfG, m_L.gap, -m_L.halfG, -m_L.gap);
            int flags = int(cell.align) | Qt::TextExpandTabs;
            if (cell.wordWrap)
                flags |= Qt::TextWordWrap;
            QString text = cell.text;
            if (cell.elide && !cell.wordWrap && !text.contains(u'\n') && !text.contains(u'\r'))
                text = QFontMetricsF(m_painter.font()).elidedText(text, Qt::ElideRight, t.width());
            // Only a text with line breaks is split: most cells hold one line.
            const bool severalLines = !cell.wordWrap && !cell.rightToLeftReading
                                      && text.contains(u'\n');
            if (severalLines) {
                QString unified = text;
                unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                paintLines(r, cell, unified.split(u'\n'));
            } else if (cell.rightToLeftReading) {
                // The painter's direction gives the reading order; the absolute alignment
                // keeps a left-aligned text at the left.
                const Qt::LayoutDirection was = m_painter.layoutDirection();
                m_painter.setLayoutDirection(Qt::RightToLeft);
                m_painter.drawText(t, flags | Qt::AlignAbsolute, text);
                m_painter.setLayoutDirection(was);
            } else {
                m_painter.drawText(t, flags, text);
            }
        }
        if (cell.ownContent || cell.customDraw) {
            m_painter.save();
            m_painter.setClipRect(r, Qt::IntersectClip);
            // Screen pixels scaled to paper, fonts and columns shrunk or grown by the fit
            // factor with them.
            const double k = std::max(1e-6, m_L.pixToLoM * m_L.scale);
            m_painter.setTransform(QTransform::fromScale(k, k)
                                   * QTransform::fromTranslate(r.left(), r.top()) * m_toDevice);
            const QSize pixels(qRound(r.width() / k), qRound(r.height() / k));
            m_source.drawContent(m_painter, c, row, pixels, cell.ownContent);
            m_painter.restore();
            m_fontSet = false;
            m_penSet = false;
        }
    }

    // Several lines of plain text step down by the "gh" height and an eighth of it with the
    // row spacing, the pitch the row heights were measured for; the block is placed as a whole
    // by the vertical alignment (a merged cell's block starts at its top).
    void paintLines(const QRectF& r, const PrintCell& cell, const QStringList& lines)
    {
        const QFontMetricsF fm(m_painter.font());
        const int gh = static_cast<int>(std::ceil(fm.height()));
        const int lineH = gh + m_s.RowSpacing;
        const int pitch = lineH + lineH / 8 - m_s.RowSpacing;
        const int block = pitch * static_cast<int>(lines.size());
        const int h = static_cast<int>(std::lround(r.height()));
        int start = 0;
        if (!cell.mergedAcross && !cell.mergedDown) {
            if (cell.align & Qt::AlignVCenter)
                start = (h - block) / 2;
            else if (cell.align & Qt::AlignBottom)
                start = h - block;
        }
        const int flags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const double w = fm.boundingRect(QRectF(), flags, line).width();
            double x = r.left() + m_L.halfG;
            if (cell.align & Qt::AlignRight)
                x = r.right() - m_L.halfG - w;
            else if (cell.align & Qt::AlignHCenter)
                x = r.left() + (r.width() - w) / 2;
            const double y = r.top() + start + double(i) * pitch;
            m_painter.drawText(QRectF(x, y, w + 1, pitch), flags, line);
        }
    }

    void paintBorder(const QRectF& r, int c, int row, const PrintCell& cell, bool cut)
    {
        PrintCellBorder b = m_styleSides;
        b.color = m_borderColor;
        b.width = 1;
        m_source.printBorder(c, row, b);
        // The pen is in screen pixels, one unless the hook widens it: cell lines stay thin
        // whatever the style, whose own width is the page's outer lines'.
        const int width = std::max(1, qRound(b.width * m_L.pixToLoM));
        if (cell.mergeCovered) {
            // No lines inside a merged area: the base cell outlined the whole area, and a
            // covered cell keeps only the sides on the area's edge (they may be on another
            // page or strip than the base cell).
            if (cell.mergeCols > 0)
                b.left = b.right = false;
            if (cell.mergeRows > 0)
                b.top = b.bottom = false;
            if (cell.mergedDown && cell.mergeRows == 0)
                b.top = false;
            if (cell.mergedAcross && cell.mergeCols == 0)
                b.left = false;
        }
        if (cut)
            b.bottom = false;
        setPenOnce(b.color.isValid() ? b.color : m_borderColor, width);
        if (b.top)
            m_painter.drawLine(r.topLeft(), r.topRight());
        if (b.bottom)
            m_painter.drawLine(r.bottomLeft(), r.bottomRight());
        if (b.left)
            m_painter.drawLine(r.topLeft(), r.bottomLeft());
        if (b.right)
            m_painter.drawLine(r.topRight(), r.bottomRight());
    }

    void setPenOnce(const QColor& color, int width)
    {
        if (m_penSet && color == m_penColor && width == m_penWidth)
            return;
        m_penSet = true;
        m_penColor = color;
        m_penWidth = width;
        QPen pen(color);
        pen.setWidth(width);
        m_painter.setPen(pen);
    }

    QPainter& m_painter;
    const QTransform& m_toDevice;
    const IPrintSource& m_source;
    const PrintPageSettings& m_s;
    const PrintLayout& m_L;
    const PrintPage& m_page;
    const PrintStrip& m_strip;
    const std::vector<int> m_ind;
    const int m_rightEdge;
    const int m_limit;
    const int m_styleWidth;
    const PrintCellBorder m_styleSides;
    const QColor m_borderColor;
    std::vector<int> m_cols;
    QFont m_lastFont;
    bool m_fontSet = false;
    QColor m_penColor;
    int m_penWidth = -1;
    bool m_penSet = false;
};

}  // namespace

void paintPage(QPainter& painter, const QTransform& toDevice, const IPrintSource& source,
               const PrintPageSettings& s, const PrintLayout& L, int pageIndex,
               const PrintHeaderFooter& texts)
{
    if (pageIndex < 0 || pageIndex >= int(L.pages.size()))
        return;
    const PrintPage& page = L.pages[static_cast<size_t>(pageIndex)];

    painter.save();
    painter.setTransform(toDevice);
    painter.setClipRect(QRectF(0, 0, L.pageWidth, -L.pageBottom));
    paintHeaderAndFooter(painter, source, s, L, texts);
    PageCellPainter cells(painter, toDevice, source, s, L, page);
    cells.paintCells();
    cells.paintOuterLines();
    painter.restore();
}

int paintPages(IPrintPageSink& sink, const IPrintSource& source, const PrintPageSettings& s,
               const PrintLayout& layout, const PrintRunOptions& options,
               const PrintRunEvents& events)
{
    const int count = int(layout.pages.size());
    const int from = std::max(1, options.fromPage);
    const int to = std::min(count, options.toPage);
    int output = 0;
    for (int n = from; n <= to; ++n) {
        if (output > 0 && !sink.newPage())
            break;
        const int B = n - 1;
        if (events.printPage)
            events.printPage(n, layout.pageWidth, layout.pageBottom);
        QString number = pageNumberText(s, layout, B, options.knownCount);
        if (events.getPageNum) {
            const PrintPage& p = layout.pages[static_cast<size_t>(B)];
            events.getPageNum(n, p.strip + 1, number);
        }
        const PrintHeaderFooter texts = headerFooterTexts(s, number, options.now, options.locale);
        paintPage(sink.painter(), sink.pageTransform(), source, s, layout, B, texts);
        ++output;
        const PrintPage& p = layout.pages[static_cast<size_t>(B)];
        if (events.pageDone)
            events.pageDone(p.lastRow, p.endY, n, layout.pageWidth, layout.pageBottom);
        bool cancel = false;
        if (events.cancel)
            events.cancel(n, cancel);
        if (cancel)
            break;
    }
    return output;
}

}  // namespace zfw
