#include "grid/print/PrintPaint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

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

void paintPage(QPainter& painter, const QTransform& toDevice, const IPrintSource& source,
               const PrintPageSettings& s, const PrintLayout& L, int pageIndex,
               const PrintHeaderFooter& texts)
{
    if (pageIndex < 0 || pageIndex >= int(L.pages.size()))
        return;
    const PrintPage& page = L.pages[static_cast<size_t>(pageIndex)];
    const PrintStrip& strip = L.strips[static_cast<size_t>(page.strip)];
    const std::vector<int> ind = L.stripIndents(s, page.strip);

    painter.save();
    painter.setTransform(toDevice);
    painter.setClipRect(QRectF(0, 0, L.pageWidth, -L.pageBottom));

    // Header and footer.
    {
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
                    drawSlot(painter, texts.extraLines[i], slot,
                             footerTop - (i + 1) * L.footerHeight, L, s, fmf);
        }
    }

    // Cells: the repeated fixed columns first, then the strip's own.
    std::vector<int> cols;
    if (strip.repeatCols)
        for (int c = L.range.left; c < L.fixedCols; ++c)
            cols.push_back(c);
    for (int c = strip.firstCol; c <= strip.lastCol; ++c)
        cols.push_back(c);
    const int rightEdge = std::min(L.pageWidth, ind[static_cast<size_t>(strip.lastCol) + 1]);
    const int limit = L.pageBottom + L.footerBlock;
    const int styleWidth = s.Borders == TPrintBorders::pbDouble ? 10 : 2;
    QPen borderPen(s.BorderColor);
    borderPen.setWidth(styleWidth);
    const PrintCellBorder styleSides = cellBorderOf(s.Borders);
    QFont lastFont;
    bool fontSet = false;
    QColor penColor;
    int penWidth = -1;
    bool penSet = false;
    auto setPenOnce = [&](const QColor& color, int width) {
        if (penSet && color == penColor && width == penWidth)
            return;
        penSet = true;
        penColor = color;
        penWidth = width;
        QPen pen(color);
        pen.setWidth(width);
        painter.setPen(pen);
    };

    for (size_t ri = 0; ri < page.rows.size(); ++ri) {
        const PrintPlacedRow& pr = page.rows[ri];
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            const int c = cols[ci];
            if (!L.colTakesPart(c))
                continue;
            const PrintCell cell = source.cell(c, pr.row);
            // A merged area reaches over the columns that follow in the same run of the
            // page (the repeated fixed columns are a run of their own), and over the rows
            // that follow it on this page.
            const int left = ind[static_cast<size_t>(c)];
            int right = left + L.widths[static_cast<size_t>(c)] + L.spacing;
            for (size_t k = ci + 1; k < cols.size() && cols[k] <= c + cell.mergeCols; ++k) {
                if (cols[k] != cols[k - 1] + 1)
                    break;
                if (L.colTakesPart(cols[k]))
                    right += L.widths[static_cast<size_t>(cols[k])] + L.spacing;
            }
            right = std::min(right, rightEdge);
            int height = pr.height;
            for (size_t k = ri + 1;
                 k < page.rows.size() && page.rows[k].row <= pr.row + cell.mergeRows; ++k)
                if (page.rows[k].row == page.rows[k - 1].row + 1)
                    height += page.rows[k].height;
                else
                    break;
            const int bottom = std::max(pr.y - height, page.clipped ? limit : pr.y - height);
            if (right <= left)
                continue;
            const QRectF r(left, py(pr.y), right - left, std::max(0, pr.y - bottom));
            if (!cell.mergeCovered) {
                if (cell.brush.isValid())
                    painter.fillRect(r, cell.brush);
                if (!cell.ownContent) {
                    // Font and pen set only when they change, and no clip of our own: the
                    // text clips itself where it overflows. A page's output stays small
                    // instead of saving and clipping the state for every cell.
                    if (!fontSet || cell.font != lastFont) {
                        lastFont = cell.font;
                        fontSet = true;
                        painter.setFont(printFont(cell.font, L.scale));
                    }
                    setPenOnce(cell.fontColor.isValid() ? cell.fontColor : QColor(Qt::black), 0);
                    const QRectF t = r.adjusted(L.halfG, L.gap, -L.halfG, -L.gap);
                    int flags = int(cell.align) | Qt::TextExpandTabs;
                    if (cell.wordWrap)
                        flags |= Qt::TextWordWrap;
                    painter.drawText(t, flags, cell.text);
                }
                if (cell.ownContent || cell.customDraw) {
                    painter.save();
                    painter.setClipRect(r, Qt::IntersectClip);
                    // Screen pixels scaled to paper, fonts and columns shrunk or grown by the
                    // fit factor with them.
                    const double k = std::max(1e-6, L.pixToLoM * L.scale);
                    painter.setTransform(QTransform::fromScale(k, k)
                                         * QTransform::fromTranslate(r.left(), r.top()) * toDevice);
                    const QSize pixels(qRound(r.width() / k), qRound(r.height() / k));
                    source.drawContent(painter, c, pr.row, pixels, cell.ownContent);
                    painter.restore();
                    fontSet = false;
                    penSet = false;
                }
            }

            PrintCellBorder b = styleSides;
            b.color = s.BorderColor;
            b.width = 1;
            source.printBorder(c, pr.row, b);
            // A width the hook set is in screen pixels; the style's own is kept otherwise.
            const int width = b.width == 1 ? styleWidth : std::max(1, qRound(b.width * L.pixToLoM));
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
            setPenOnce(b.color.isValid() ? b.color : s.BorderColor, width);
            if (b.top)
                painter.drawLine(r.topLeft(), r.topRight());
            if (b.bottom)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            if (b.left)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (b.right)
                painter.drawLine(r.topRight(), r.bottomRight());
        }
    }

    // Outer lines of the page.
    if (!page.rows.empty()) {
        const int x0 = strip.repeatCols ? ind[static_cast<size_t>(std::max(0, L.range.left))]
                                        : ind[static_cast<size_t>(strip.firstCol)];
        const int yT = -L.headerBlock - s.TitleSpacing;
        const int yB = std::max(page.endY, limit) + L.gap / 2;
        painter.setPen(borderPen);
        const QRectF outer(x0, py(yT), rightEdge - x0, yT - yB);
        if (s.Borders == TPrintBorders::pbAround || s.Borders == TPrintBorders::pbAroundVertical
            || s.Borders == TPrintBorders::pbAroundHorizontal)
            painter.drawRect(outer);
        if (s.Borders == TPrintBorders::pbDouble || s.Borders == TPrintBorders::pbHorizontal
            || s.Borders == TPrintBorders::pbAroundHorizontal)
            painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    }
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
