#pragma once
// The grid's page engine without a device: cell measures, column widths, fitting, column
// strips, and the rows of every page. Lengths are tenths of a millimetre; y is 0 at the page
// top and negative below it, as the print events report it. A print and its page count come
// from one layout, so the count announced is the count printed.

#include "grid/print/PrintTypes.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace zfw {

// One printed cell as the grid shows it for printing. Fonts carry their point size.
struct PrintCell {
    QString text;
    QFont font;
    QColor brush;  // invalid: no background
    // Valid: the background runs from brush at the top to this colour at the bottom.
    QColor brushTo;
    QColor fontColor = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // A single line too wide for its column ends in an ellipsis instead of being cut off.
    bool elide = false;
    // The text reads right to left (a right-to-left grid's word-wrapped text printed at its
    // screen sizes); the alignment stays as it is, the page is laid out left to right.
    bool rightToLeftReading = false;
    // The source draws the content itself (IPrintSource::drawContent): mini-HTML, rich text,
    // graphics, rotated text. The engine fills the background and draws the borders only.
    bool ownContent = false;
    // Room the own content asks for, in screen pixels; empty: measured as the text.
    QSize contentSize;
    // The owner draws over the cell after its content (drawContent without content).
    bool customDraw = false;
    // The merged area the cell lies in: the columns and rows it covers right of and below this
    // cell, whether the area spans columns (rows) at all, and whether this cell is inside the
    // area but not its base cell (then it prints no content: the base cell printed the area).
    int mergeCols = 0;
    int mergeRows = 0;
    bool mergedAcross = false;
    bool mergedDown = false;
    bool mergeCovered = false;
};

// The sides of a printed cell that get a line, and their pen (width in 0.1 mm).
struct PrintCellBorder {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    QColor color = Qt::black;
    int width = 2;
};

// The cells the engine prints; columns are display columns.
class IPrintSource {
public:
    virtual ~IPrintSource() = default;
    virtual int colCount() const = 0;
    virtual int rowCount() const = 0;
    virtual int fixedCols() const = 0;
    virtual int fixedRows() const = 0;
    virtual PrintCell cell(int DCol, int ARow) const = 0;
    // Screen sizes in pixels, for NoAutoSize and NoAutoSizeRow.
    virtual int screenColWidth(int DCol) const = 0;
    virtual int screenRowHeight(int ARow) const = 0;
    // Draws what PrintCell::ownContent leaves to the source, then the owner's drawing when
    // PrintCell::customDraw (withContent false: the owner's drawing only). The painter is
    // transformed so that one unit is one screen pixel and the cell is (0, 0) .. pixels,
    // clipped to it.
    virtual void drawContent(QPainter& painter, int DCol, int ARow, QSize pixels,
                             bool withContent) const
    {
    }
    // The border hook: may change the sides of a cell and its pen. The pen comes in one screen
    // pixel wide; a width the hook sets is in screen pixels.
    virtual void printBorder(int DCol, int ARow, PrintCellBorder& border) const {}
    // The size hook: may change the size a cell was measured at, given in screen pixels.
    virtual void adjustCellSize(int DCol, int ARow, const QFont& font, QSize& pixels) const {}
    // The colour of the printed lines.
    virtual QColor borderColor() const { return Qt::black; }
    // A mini-HTML title laid out width screen pixels wide in font: its height in screen
    // pixels; a source that draws no mini-HTML answers 0 and the title takes no room.
    virtual int htmlHeight(const QString& html, const QFont& font, int width) const { return 0; }
    // Draws it, the painter transformed as for drawContent with the title at (0, 0).
    virtual void drawHtml(QPainter& painter, const QString& html, const QFont& font,
                          QSize pixels) const
    {
    }
};

// -Trunc(pointSize x 254 / 72 x scale): a font's height in 0.1 mm, negative as the old
// convention has it; truncated towards zero.
int MapFontHeight(double pointSize, double scale = 1.0);
// Trunc(height x 72 / 254), keeping the sign.
int MapFontSize(int height);
// The font at the height MapFontHeight gives it, as a pixel size in 0.1 mm, unhinted so that
// measures on one device hold on another.
QFont printFont(const QFont& font, double scale = 1.0);

// The cell range printed and what takes part.
struct PrintRange {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    // Selected-only printing; empty: every row and column.
    std::function<bool(int ARow)> rowTakesPart;
    std::function<bool(int DCol)> colTakesPart;
};

// The events that shape the layout.
struct PrintLayoutEvents {
    std::function<void(int DCol, int& Width)> setColumnWidth;
    std::function<void(int ARow, int& Height)> setRowHeight;
    // fpCustom: may change the factor, or refuse it.
    std::function<void(double& ScaleFactor, bool& Allow)> fitToPage;
    // After each row placed: forces a page break after it.
    std::function<void(int ARow, bool& NewPage)> newPage;
    // Each row as the pages reach it, before it is placed or skipped.
    std::function<void(int ARow)> rowReached;
};

struct PrintStrip {
    int firstCol = 0;  // v
    int lastCol = 0;   // w
    bool repeatCols = false;
    // Total width of the strip's columns, repeated fixed columns included.
    int width = 0;
};

struct PrintPlacedRow {
    int row = 0;
    int y = 0;       // top edge
    int height = 0;  // printed height
    bool repeated = false;
};

struct PrintPage {
    int strip = 0;
    int indexInStrip = 0;
    std::vector<PrintPlacedRow> rows;
    int endY = 0;          // top of the next row: where the page ended
    int lastRow = -1;      // the last body row printed
    bool clipped = false;  // its only row is taller than the page
};

struct PrintLayout {
    int pageWidth = 0;   // e
    int pageBottom = 0;  // P, negative
    int lineHeight = 0;
    int headerHeight = 0;
    int footerHeight = 0;
    int gap = 0;
    int halfG = 0;
    int spacing = 0;     // m
    double scale = 1.0;  // o
    double pixToLoM = 254.0 / 96.0;
    int headerBlock = 0;       // D
    int footerBlock = 0;       // F
    int htmlTitleHeight = 0;   // the mini-HTML title's room, in the header or the footer
    std::vector<int> widths;   // by display column
    std::vector<int> indents;  // left edge of each column of the current strip
    std::vector<PrintStrip> strips;
    std::vector<PrintPage> pages;
    PrintRange range;
    int fixedCols = 0;
    int fixedRows = 0;

    bool pagesAcross() const { return strips.size() > 1; }
    // Left edges of every column of a strip (repeated fixed columns first), and the right end
    // at index lastCol + 1.
    std::vector<int> stripIndents(const PrintPageSettings& s, int strip) const;
    bool colTakesPart(int DCol) const { return !range.colTakesPart || range.colTakesPart(DCol); }
    bool rowTakesPart(int ARow) const { return !range.rowTakesPart || range.rowTakesPart(ARow); }
};

// The measured size of every cell of a range, measured once for the count and the output.
class PrintMeasures {
public:
    PrintMeasures(const IPrintSource& source, const PrintPageSettings& settings,
                  const PrintRange& range, double screenDpi = 96.0);
    int width(int DCol, int ARow) const { return at(DCol, ARow).width; }
    int height(int DCol, int ARow) const { return at(DCol, ARow).height; }
    double pixToLoM() const { return m_pixToLoM; }

private:
    struct Size {
        int width = 0;
        int height = 0;
    };
    const Size& at(int DCol, int ARow) const;
    Size measure(const PrintCell& cell, int DCol) const;

    const PrintPageSettings& m_settings;
    const IPrintSource& m_source;
    double m_pixToLoM;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<int> m_rowIndex;  // grid row -> measured row, -1 when not measured
    std::vector<Size> m_sizes;
    Size m_none;
};

// Lays the range out on pages of pageWidth x pageHeight (positive, 0.1 mm).
PrintLayout layoutPrint(const IPrintSource& source, const PrintPageSettings& settings,
                        const PrintRange& range, const PrintMeasures& measures, int pageWidth,
                        int pageHeight, const PrintLayoutEvents& events = {});

// The page number of page index B (from 0): "n-s" across strips, else the number with
// "/count" when the count is known and above 1. An unknown count (a print that skipped the
// count) prints the number alone, where the old behaviour printed the stand-in count.
QString pageNumberText(const PrintPageSettings& s, const PrintLayout& layout, int pageIndex,
                       std::optional<int> knownCount);

// The six header and footer slots of a page, in the order of TPrintPosition from ppTopLeft;
// extraLines: title lines 2..n, below the first in the title's slot. Title lines holding
// mini-HTML make one title of their own instead (htmlTitle), across the page at the top or
// the bottom.
struct PrintHeaderFooter {
    QString slotTexts[6];
    QStringList extraLines;
    int titleSlot = -1;
    QString htmlTitle;
    bool htmlTitleTop = false;
};
// The title lines joined when the title is shown, TitleText is empty and they hold mini-HTML;
// else empty.
QString printHtmlTitle(const PrintPageSettings& s);
struct LocaleFormats;
PrintHeaderFooter headerFooterTexts(const PrintPageSettings& s, const QString& pageNumber,
                                    const QDateTime& now, const LocaleFormats& loc);

}  // namespace zfw
