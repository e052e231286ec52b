/*
 * Builds a small table source, lays it out, paints it into an A4 PDF at 300 dpi, and reads the
 * file back with the poppler command-line tools. TablePrintSource answers cell texts, fixed rows
 * and columns, and one screen size for every column and row, while wholeRange and plainSettings
 * give the range and settings the tests start from. printToPdf measures, runs layoutPrint, then
 * paints through a DevicePageSink over a painter on a QPdfWriter, and returns the laid-out and
 * painted page counts. pdfPageCount and pdfPageTexts run pdfinfo and pdftotext on the finished
 * file, so they belong after printToPdf has returned and ended its painter.
 */
#pragma once
// A small table to print, and PDF output checked with the poppler tools.

#include "grid/print/PrintLayout.h"
#include "grid/print/PrintPaint.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <vector>

namespace zfw::test {

// cols x rows of "r<row>c<col>" texts; the first fixedRows rows read "head<col>".
class TablePrintSource : public IPrintSource {
public:
    // fixedRows and fixedCols default to 0, so a source built from two numbers has no header rows.
    TablePrintSource(int cols, int rows, int fixedRows = 0, int fixedCols = 0)
        : m_cols(cols), m_rows(rows), m_fixedRows(fixedRows), m_fixedCols(fixedCols)
    {
    }
    int colCount() const override { return m_cols; }
    int rowCount() const override { return m_rows; }
    int fixedCols() const override { return m_fixedCols; }
    int fixedRows() const override { return m_fixedRows; }
    // A set text function wins for every cell, fixed rows included; otherwise rows below
    // m_fixedRows read "head<col>" and the rest "r<row>c<col>", e.g. cell(2, 7) gives "r7c2".
    PrintCell cell(int DCol, int ARow) const override
    {
        PrintCell c;
        c.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        if (text)
            c.text = text(DCol, ARow);
        else if (ARow < m_fixedRows)
            c.text = QStringLiteral("head%1").arg(DCol);
        else
            c.text = QStringLiteral("r%1c%2").arg(ARow).arg(DCol);
        return c;
    }
    // Every column is 64 wide and every row 20 high, whatever the index.
    int screenColWidth(int) const override { return 64; }
    int screenRowHeight(int) const override { return 20; }

    // Empty by default, which makes cell fall back to the generated texts.
    std::function<QString(int DCol, int ARow)> text;

private:
    int m_cols, m_rows, m_fixedRows, m_fixedCols;
};

inline PrintRange wholeRange(const IPrintSource& s)
{
    PrintRange r;
    // right and bottom are inclusive last indices, so a 3 x 250 source gives right 2 and bottom
    // 249; left and top keep the PrintRange defaults.
    r.right = s.colCount() - 1;
    r.bottom = s.rowCount() - 1;
    return r;
}

inline PrintPageSettings plainSettings()
{
    PrintPageSettings s;
    const QFont f(QStringLiteral("DejaVu Sans"), 10);
    // The chained assignment gives body, header and footer text one font of one size.
    s.Font = s.HeaderFont = s.FooterFont = f;
    return s;
}

// A4 at 300 dpi into a PDF file through the device sink.
struct PdfOutput {
    // pages counts the laid-out pages; output counts the pages paintPages reports, which a page
    // range or a cancel can make fewer.
    int pages = 0;
    int output = 0;
};
inline PdfOutput printToPdf(const QString& path, const IPrintSource& src,
                            const PrintPageSettings& s, const PrintRange& range,
                            PrintRunOptions options = {}, const PrintRunEvents& events = {},
                            const PrintLayoutEvents& layoutEvents = {}, bool countKnown = true)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The lambda holds writer by reference and starts a new PDF page each time the sink asks, so
    // the sink must not outlive this function.
    DevicePageSink sink(painter, QSize(writer.width(), writer.height()), writer.resolution(),
                        [&] { return writer.newPage(); });
    const PrintMeasures measures(src, s, range);
    const PrintLayout layout = layoutPrint(src, s, range, measures, sink.pageSize().width(),
                                           sink.pageSize().height(), layoutEvents);
    PdfOutput out;
    out.pages = int(layout.pages.size());
    // The known count is the laid-out count, which is why layoutPrint runs before painting;
    // nullopt leaves the page numbers without a total.
    options.knownCount = countKnown ? std::optional<int>(out.pages) : std::nullopt;
    out.output = paintPages(sink, src, s, layout, options, events);
    // Ending the painter finishes the PDF file, so it can be read by the tools only after this
    // call.
    painter.end();
    return out;
}

inline bool popplerPresent() { return !QStandardPaths::findExecutable("pdfinfo").isEmpty(); }

inline int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    // Waits at most 30 seconds; when the tool is missing or times out, the output is empty and no
    // match is found.
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    // A line such as "Pages:   5" yields 5; no match yields -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of every page, in layout.
inline QStringList pdfPageTexts(const QString& path)
{
    QProcess p;
    // -layout keeps the printed columns in their places on each line, and "-" sends the text to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    // pdftotext ends each page with a form feed, so the split yields one piece per page plus an
    // empty piece after the last, removed below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

}  // namespace zfw::test
