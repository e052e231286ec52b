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

void drawBorders(QPainter& p, const QRectF& r, TPrintBorders b)
{
    const bool horz = b == TPrintBorders::pbSingle || b == TPrintBorders::pbDouble
                      || b == TPrintBorders::pbHorizontal || b == TPrintBorders::pbAroundHorizontal;
    const bool vert = b == TPrintBorders::pbSingle || b == TPrintBorders::pbDouble
                      || b == TPrintBorders::pbVertical || b == TPrintBorders::pbAroundVertical;
    if (horz) {
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (vert) {
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
    }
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
    QPen borderPen(s.BorderColor);
    borderPen.setWidth(s.Borders == TPrintBorders::pbDouble ? 10 : 2);

    for (const PrintPlacedRow& pr : page.rows) {
        for (int c : cols) {
            if (!L.colTakesPart(c))
                continue;
            const int left = ind[static_cast<size_t>(c)];
            const int right = std::min(left + L.widths[static_cast<size_t>(c)] + L.spacing,
                                       rightEdge);
            const int bottom = std::max(pr.y - pr.height, page.clipped ? limit : pr.y - pr.height);
            if (right <= left)
                continue;
            const QRectF r(left, py(pr.y), right - left, pr.y - bottom);
            const PrintCell cell = source.cell(c, pr.row);
            if (cell.brush.isValid())
                painter.fillRect(r, cell.brush);
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            painter.setFont(printFont(cell.font, L.scale));
            painter.setPen(cell.fontColor.isValid() ? cell.fontColor : QColor(Qt::black));
            const QRectF t = r.adjusted(L.halfG, L.gap, -L.halfG, -L.gap);
            int flags = int(cell.align) | Qt::TextExpandTabs;
            if (cell.wordWrap)
                flags |= Qt::TextWordWrap;
            painter.drawText(t, flags, cell.text);
            painter.restore();
            painter.setPen(borderPen);
            drawBorders(painter, r, s.Borders);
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
