// The grid's print, preview and draw entry points over the page engine (grid/print): the grid
// gives its cells as printed, the engine lays them out once and paints the pages on a printer
// job, a preview painter or any canvas.

#include "grid/GridPrintPages.h"

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/PrintCellGraphics.h"
#include "grid/core/ExtUtil.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellBorders.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/ImageList.h"
#include "grid/pictures/HtmlPicture.h"
#include "grid/print/GridPrinter.h"
#include "grid/print/PrintPaint.h"
#include "markup/HtmlEngine.h"
#include "platform/Colors.h"
#include "platform/Printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zfw {

struct TExtStringGrid::PrintJobArgs {
    PrintJobArgs(GridPrintMode m, const TGridRect& r, bool selected)
        : mode(m), rect(r), selectedOnly(selected)
    {
    }
    PrintJobArgs& to(IPrinter& p, const PrintSetup& s, QString* e)
    {
        printer = &p;
        setup = s;
        error = e;
        return *this;
    }
    PrintJobArgs& on(QPainter& c, const QRect& r)
    {
        canvas = &c;
        display = r;
        return *this;
    }
    GridPrintMode mode;
    TGridRect rect;
    bool selectedOnly;
    IPrinter* printer = nullptr;
    PrintSetup setup;
    QString* error = nullptr;
    QPainter* canvas = nullptr;
    QRect display;
};

namespace {

// The sides as the grid's border hook takes them.
TCellBorders bordersOf(const PrintCellBorder& b)
{
    TCellBorder list[4];
    int n = 0;
    if (b.top)
        list[n++] = TCellBorder::cbTop;
    if (b.left)
        list[n++] = TCellBorder::cbLeft;
    if (b.right)
        list[n++] = TCellBorder::cbRight;
    if (b.bottom)
        list[n++] = TCellBorder::cbBottom;
    switch (n) {
    case 1: return {list[0]};
    case 2: return {list[0], list[1]};
    case 3: return {list[0], list[1], list[2]};
    case 4: return {list[0], list[1], list[2], list[3]};
    default: return {};
    }
}

// The screen painters' canvas on a print page scaled to screen pixels: fonts given in points
// take their size in screen pixels, so that the page's scale turns them into the same size on
// paper as every other unit (a point size would be resolved at the printer's resolution and
// then scaled again).
class PrintPixelCanvas final : public QPainterCanvas {
public:
    PrintPixelCanvas(QPainter& painter, const QPalette& palette, double screenDpi)
        : QPainterCanvas(painter, palette), m_dpi(screenDpi)
    {
    }
    void setFont(const QFont& font) override
    {
        QFont f(font);
        if (font.pointSizeF() > 0)
            f.setPixelSize(std::max(1, qRound(font.pointSizeF() * m_dpi / 72.0)));
        f.setHintingPreference(QFont::PreferNoHinting);
        QPainterCanvas::setFont(f);
    }

private:
    double m_dpi;
};

// The grid's cells as they print: visual properties in print mode, the print settings' fonts
// unless UseDisplayFont.
class GridPrintSource final : public IPrintSource {
public:
    // fitScale: the fit factor of the pages being output, read when they are drawn.
    GridPrintSource(TExtStringGrid& g, const double& fitScale) : m_g(g), m_fitScale(fitScale) {}
    int colCount() const override { return m_g.ColCount(); }
    int rowCount() const override { return m_g.RowCount(); }
    int fixedCols() const override { return m_g.FixedCols(); }
    int fixedRows() const override { return m_g.FixedRows(); }
    int screenColWidth(int DCol) const override { return m_g.ColWidths(DCol); }
    int screenRowHeight(int ARow) const override { return m_g.RowHeights(ARow); }

    PrintCell cell(int DCol, int ARow) const override
    {
        const Visual v = visual(DCol, ARow);
        const TColor brush = v.brush;
        const TColor fontColor = v.fontColor;
        const QFont& font = v.font;
        const TAlignment ha = v.ha;
        const TVAlignment va = v.va;
        const bool ww = v.ww;
        PrintCell c;
        c.font = font;
        const QPalette pal = m_g.palette();
        // The window colour prints as paper: only a colour of its own fills a cell.
        if (brush != clNone && brush != m_g.Color())
            c.brush = toQColor(brush, pal);
        // A second colour makes the background a gradient from the first (the window colour
        // included) to it.
        if (v.brushTo != clNone) {
            c.brush = toQColor(brush != clNone ? brush : m_g.Color(), pal);
            c.brushTo = toQColor(v.brushTo, pal);
        }
        c.fontColor = toQColor(fontColor, pal);
        Qt::Alignment a = ha == taRightJustify ? Qt::AlignRight
                          : ha == taCenter     ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
        a |= va == TVAlignment::vtaBottom   ? Qt::AlignBottom
             : va == TVAlignment::vtaCenter ? Qt::AlignVCenter
                                            : Qt::AlignTop;
        c.align = a;
        // Columns measured to their widest line need no wrapping; only columns printed at
        // their screen widths wrap a word-wrapped text.
        c.wordWrap = ww && m_g.PrintSettings.NoAutoSize;

        const int rc = m_g.RealColIndex(DCol);
        const CellStore& st = m_g.store();
        if (st.IsMergedCell(rc, ARow)) {
            const QPoint ext = st.CellExt(rc, ARow);
            const QPoint span = st.CellSpan(rc, ARow);
            c.mergeCols = std::max(0, ext.x());
            c.mergeRows = std::max(0, ext.y());
            c.mergedAcross = span.x() > 0;
            c.mergedDown = span.y() > 0;
            c.mergeCovered = !st.IsBaseCell(rc, ARow);
        }
        const CellGraphicState* g = GetCellGraphic(m_g, rc, ARow);
        c.text = printedText(rc, ARow);
        const int kind = GetCellTextKind(c.text, m_g.EnableHTML);
        // A link prints as the screen shows it: without its scheme unless the full address
        // is asked for.
        if (kind == ctkPlain && m_g.URLShow && !m_g.URLFull)
            c.text = StripUrlPrefix(c.text);
        // Columns printed at their screen widths cannot grow for a long text; with the
        // enhanced text sizing it ends in an ellipsis as on screen.
        c.elide = m_g.EnhTextSize && m_g.PrintSettings.NoAutoSize && !ww;
        const bool rotated = g && g->CellType == ctRotated;
        const bool graphic = g && !rotated && m_g.PrintSettings.PrintGraphics
                             && IsPrintedGraphicKind(g->CellType);
        // Paper keeps the left-to-right layout; only a word-wrapped text printed at its screen
        // sizes reads in the grid's direction.
        c.rightToLeftReading = m_g.isRightToLeft() && ww && m_g.PrintSettings.NoAutoSize
                               && !rotated;
        c.ownContent = kind == ctkMiniHtml || kind == ctkRichText || rotated || graphic;
        c.customDraw = bool(m_g.OnCustomCellDraw);
        if (c.ownContent && !c.mergeCovered) {
            // Measured in the font it prints in, which may differ from the screen's.
            CellTextSizeInput in;
            in.text = c.text;
            in.font = font;
            in.cellRect = TRect{0, 0, m_g.ColWidths(DCol), m_g.RowHeights(ARow)};
            in.xyOffset = m_g.XYOffset;
            in.xyOffsetTopLeftOnly = m_g.XYOffsetTopLeftOnly;
            in.enableHTML = m_g.EnableHTML;
            in.enhTextSize = m_g.EnhTextSize;
            in.multiLineCells = m_g.Multilinecells;
            in.urlShow = m_g.URLShow;
            in.urlFull = m_g.URLFull;
            if (rotated)
                in.rotation = g->CellAngle;
            QSize size = c.text.isEmpty() ? QSize(0, 0) : CalcCellTextSize(in);
            if (graphic) {
                const QSize gs = m_g.GetPrintGraphicSize(rc, ARow, 1.0, 65535, 65535);
                size = QSize(size.width() + gs.width(), std::max(size.height(), gs.height()));
            }
            // The painters keep XYOffset free around the text.
            c.contentSize = size.isEmpty() ? size : size + QSize(4, 4);
            if (kind == ctkMiniHtml || kind == ctkRichText)
                c.text.clear();
        }
        return c;
    }

    void drawContent(QPainter& painter, int DCol, int ARow, QSize pixels,
                     bool withContent) const override
    {
        PrintPixelCanvas canvas(painter, m_g.palette(), m_g.logicalDpiY());
        canvas.setStyle(m_g.style());
        const Visual v = visual(DCol, ARow);
        canvas.setFont(v.font);
        TRect rect{0, 0, pixels.width(), pixels.height()};
        // Mini-HTML keeps clear of the cell's right line by the page's text margin and two
        // screen pixels, as a plain text keeps its margin; it used to run up to the line.
        // The owner's drawing gets the rectangle the text was laid out in.
        if (GetCellTextKind(printedText(m_g.RealColIndex(DCol), ARow), m_g.EnableHTML)
            == ctkMiniHtml) {
            const double pixToLoM = 254.0 / std::max(1, m_g.logicalDpiY());
            const QFontMetricsF line(printFont(m_g.PrintSettings.Font));
            const int halfG = static_cast<int>(line.horizontalAdvance(QStringLiteral("g"))) / 2;
            const double margin = halfG + std::lround(2 * pixToLoM);
            rect.Right = std::max(0,
                                  rect.Right
                                      - qRound(margin / (pixToLoM * std::max(1e-6, m_fitScale))));
        }
        m_g.printCellContent(canvas, DCol, ARow, rect, v.font, v.fontColor, v.ha, v.va, v.ww,
                             withContent);
    }

    void adjustCellSize(int DCol, int ARow, const QFont& font, QSize& pixels) const override
    {
        if (!m_g.OnCustomCellSize)
            return;
        // The owner measures with a canvas in screen pixels, as the size it is given.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        PrintPixelCanvas canvas(painter, m_g.palette(), m_g.logicalDpiY());
        canvas.setFont(font);
        m_g.OnCustomCellSize(&m_g, canvas, m_g.RealColIndex(DCol), ARow, pixels, true);
    }

    QColor borderColor() const override { return toQColor(m_g.PrintSettings.BorderColor); }

    // The print title in mini-HTML, with the pictures and link colour of the grid's cells.
    int htmlHeight(const QString& html, const QFont& font, int width) const override
    {
        HtmlPictureSource pictures = titlePictures();
        HtmlTextCanvas measure(nullptr, font, clWindowText);
        THtmlDrawParams p = titleParams(pictures);
        p.MeasureOnly = true;
        THtmlDrawResult result;
        DrawHtmlText(measure, html, TRect{0, 0, width, 1}, p, result);
        return result.TotalHeight;
    }

    void drawHtml(QPainter& painter, const QString& html, const QFont& font,
                  QSize pixels) const override
    {
        PrintPixelCanvas canvas(painter, m_g.palette(), m_g.logicalDpiY());
        canvas.setFont(font);
        HtmlPictureSource pictures = titlePictures();
        pictures.paint = [&canvas](const QImage& picture, const TRect& at) {
            DrawHtmlPicture(canvas, picture, at);
        };
        HtmlTextCanvas text(&canvas, font, clWindowText);
        const THtmlDrawParams p = titleParams(pictures);
        THtmlDrawResult result;
        DrawHtmlText(text, html, TRect{0, 0, pixels.width(), pixels.height()}, p, result);
    }

    void printBorder(int DCol, int ARow, PrintCellBorder& b) const override
    {
        TCellBorderPen pen;
        pen.Color = fromQColor(b.color);
        pen.Width = b.width;
        TCellBorders sides = bordersOf(b);
        m_g.GetCellPrintBorder(m_g.RealColIndex(DCol), ARow, pen, sides);
        b.left = sides.contains(TCellBorder::cbLeft);
        b.top = sides.contains(TCellBorder::cbTop);
        b.right = sides.contains(TCellBorder::cbRight);
        b.bottom = sides.contains(TCellBorder::cbBottom);
        b.color = toQColor(pen.Color, m_g.palette());
        b.width = pen.Width;
    }

private:
    // The text a cell prints, before its kind is judged: none for a data check box or data
    // image, which show their text as the graphic (whether or not graphics print), and the
    // calculated value of a formula.
    QString printedText(int RCol, int ARow) const
    {
        QString text = m_g.GetFormattedCell(RCol, ARow);
        const CellGraphicState* g = GetCellGraphic(m_g, RCol, ARow);
        if (g && (isDataCheckBoxKind(g->CellType) || g->CellType == ctDataImage))
            text.clear();
        if (GetCellTextKind(text, m_g.EnableHTML) == ctkFormula)
            m_g.GetFilterCellText(RCol, ARow, text);
        return text;
    }

    HtmlPictureSource titlePictures() const
    {
        HtmlPictureSource pictures(m_g.PictureContainer(), nullptr);
        if (const ImageList* images = m_g.GridImages())
            pictures.imageList = [images](int index) {
                const QPixmap* picture = images->at(index);
                return picture ? picture->toImage() : QImage();
            };
        return pictures;
    }
    THtmlDrawParams titleParams(HtmlPictureSource& pictures) const
    {
        THtmlDrawParams p;
        p.AnchorColor = m_g.URLColor;
        // Print settings may come from a file: no local files through the title.
        p.AllowLocalPictures = false;
        p.Pictures = &pictures;
        return p;
    }

    struct Visual {
        TColor brush = clNone;
        TColor brushTo = clNone;
        TColor fontColor = clWindowText;
        QFont font;
        TAlignment ha = taLeftJustify;
        TVAlignment va = TVAlignment::vtaTop;
        bool ww = false;
    };
    // The visual properties in print mode (the print settings' fonts unless UseDisplayFont).
    Visual visual(int DCol, int ARow) const
    {
        Visual v;
        // The grid's word wrap is where a cell's own setting starts, on paper as on screen.
        v.ww = m_g.store().WordWrap();
        TGridDrawState state;
        TColor mirror = clNone, mirrorTo = clNone;
        TCellGradientDirection gd{};
        m_g.GetVisualProperties(DCol, ARow, state, true, false, true, v.brush, v.brushTo, mirror,
                                mirrorTo, v.font, v.fontColor, v.ha, v.va, v.ww, gd);
        return v;
    }

    TExtStringGrid& m_g;
    const double& m_fitScale;
};

// The range printed; a selected-only print takes the rows (or columns) the user marked one by
// one, else those of the selection rectangle; fixed cells only with FixedCellsAlways.
PrintRange printRangeOf(TExtStringGrid& g, const TGridRect& rect, bool selectedOnly)
{
    PrintRange range;
    range.left = rect.Left;
    range.top = rect.Top;
    range.right = rect.Right;
    range.bottom = rect.Bottom;
    if (!selectedOnly)
        return range;
    const TGridRect sel = g.Selection();
    const bool fixedAlways = g.PrintSettings.FixedCellsAlways;
    const bool rows = g.MouseActions.DisjunctRowSelect();
    const bool cols = g.MouseActions.DisjunctColSelect();
    TExtStringGrid* grid = &g;
    range.rowTakesPart = [grid, sel, fixedAlways, rows, cols](int r) {
        if (r < grid->FixedRows())
            return fixedAlways;
        // A pick that stays with its row through sorts and hiding is kept under the real row:
        // read by the display row, a grid with hidden rows printed the rows below the picked
        // ones.
        if (rows)
            return grid->GetRowSelect(
                grid->MouseActions.RowSelectPersistent ? grid->store().RealRowIndex(r) : r);
        return cols || (r >= sel.Top && r <= sel.Bottom);
    };
    range.colTakesPart = [grid, sel, fixedAlways, rows, cols](int c) {
        if (c < grid->FixedCols())
            return fixedAlways;
        if (cols)
            return grid->GetColSelect(c);
        return rows || (c >= sel.Left && c <= sel.Right);
    };
    return range;
}

// A job of the printer (or the PDF file) as the print's device; a failure to begin or to
// finish goes to *error.
class PrinterJobDevice final : public GridPrintDevice {
public:
    PrinterJobDevice(IPrinter& printer, const PrintSetup& setup, QString* error)
        : m_printer(printer), m_setup(setup), m_error(error)
    {
    }
    IPrintPageSink* open() override
    {
        QString error;
        m_job = m_printer.begin(m_setup, &error);
        if (!m_job) {
            if (m_error)
                *m_error = error;
            return nullptr;
        }
        IPrintJob* j = m_job.get();
        m_sink = std::make_unique<DevicePageSink>(j->painter(), j->pageRect().size(),
                                                  j->resolution(), [j] { return j->newPage(); });
        return m_sink.get();
    }
    bool finish() override
    {
        QString error;
        if (m_job->finish(&error))
            return true;
        if (m_error)
            *m_error = error;
        return false;
    }

private:
    IPrinter& m_printer;
    const PrintSetup& m_setup;
    QString* m_error;
    std::unique_ptr<IPrintJob> m_job;
    std::unique_ptr<DevicePageSink> m_sink;
};

QSize pageTenthsOfMm(const QPageSize& size, bool landscape)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    QSize s(qRound(mm.width() * 10), qRound(mm.height() * 10));
    if (landscape)
        s.transpose();
    return s;
}

}  // namespace

int TExtStringGrid::runPrint(const PrintJobArgs& args)
{
    GridPrintRun run;
    run.mode = args.mode;
    run.range = printRangeOf(*this, args.rect, args.selectedOnly);
    run.screenDpi = logicalDpiY();
    // A range that leaves normal rows out reports its rows as selected ones.
    const bool partRows = FixedRows() < args.rect.Top
                          || args.rect.Bottom < RowCount() - FixedFooters - 1;
    const TGridExportState rowState = partRows ? TGridExportState::esExportSelRow
                                               : TGridExportState::esExportNewRow;
    run.notice = [this, rowState](GridPrintNotice n, int r) {
        ExportNotification(n == GridPrintNotice::Start  ? TGridExportState::esExportStart
                           : n == GridPrintNotice::Done ? TGridExportState::esExportDone
                                                        : rowState,
                           r);
    };
    const GridPrintSource source(*this, d->m_printer.state().scale);
    const bool landscape = PrintSettings.Orientation == TPrinterOrientation::poLandscape;
    if (args.mode == GridPrintMode::Print) {
        PrintSetup setup = args.setup;
        if (setup.documentName.isEmpty())
            setup.documentName = PrintSettings.JobName;
        if (!PrintSettings.UseDefaultOrientation)
            setup.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        PrinterJobDevice device(*args.printer, setup, args.error);
        return d->m_printer.run(source, PrintSettings, run, device);
    }
    const QSize page = args.mode == GridPrintMode::Preview
                           ? pageTenthsOfMm(PreviewPageSize, landscape)
                           : CanvasPrintDevice::drawPageSize(*args.canvas, args.display);
    CanvasPrintDevice device(*args.canvas, args.display, page);
    return d->m_printer.run(source, PrintSettings, run, device);
}

int TExtStringGrid::Print(IPrinter& Printer, const PrintSetup& Setup, QString* error)
{
    return PrintRect(Printer, Setup, {0, 0, ColCount() - 1, RowCount() - 1}, error);
}

int TExtStringGrid::PrintRect(IPrinter& Printer, const PrintSetup& Setup, const TGridRect& Gridrect,
                              QString* error)
{
    return runPrint(PrintJobArgs(GridPrintMode::Print, Gridrect, false).to(Printer, Setup, error));
}

int TExtStringGrid::PrintSelection(IPrinter& Printer, const PrintSetup& Setup, QString* error)
{
    return PrintRect(Printer, Setup, Selection(), error);
}

int TExtStringGrid::PrintSelectedRows(IPrinter& Printer, const PrintSetup& Setup, QString* error)
{
    const TGridRect all{0, 0, ColCount() - 1, RowCount() - 1};
    return runPrint(PrintJobArgs(GridPrintMode::Print, all, true).to(Printer, Setup, error));
}

int TExtStringGrid::PrintSelectedCols(IPrinter& Printer, const PrintSetup& Setup, QString* error)
{
    return PrintSelectedRows(Printer, Setup, error);
}

int TExtStringGrid::PrintPreviewRect(QPainter& Canvas, const QRect& Displayrect,
                                     const TGridRect& Gridrect)
{
    return runPrint(PrintJobArgs(GridPrintMode::Preview, Gridrect, false).on(Canvas, Displayrect));
}

int TExtStringGrid::PrintPreview(QPainter& Canvas, const QRect& Displayrect)
{
    return PrintPreviewRect(Canvas, Displayrect, {0, 0, ColCount() - 1, RowCount() - 1});
}

int TExtStringGrid::PrintPreviewSelection(QPainter& Canvas, const QRect& Displayrect)
{
    return PrintPreviewRect(Canvas, Displayrect, Selection());
}

int TExtStringGrid::PrintPreviewSelectedRows(QPainter& Canvas, const QRect& Displayrect)
{
    const TGridRect all{0, 0, ColCount() - 1, RowCount() - 1};
    return runPrint(PrintJobArgs(GridPrintMode::Preview, all, true).on(Canvas, Displayrect));
}

int TExtStringGrid::PrintPreviewSelectedCols(QPainter& Canvas, const QRect& Displayrect)
{
    return PrintPreviewSelectedRows(Canvas, Displayrect);
}

void TExtStringGrid::PrintDraw(QPainter& Canvas, const QRect& DrawRect)
{
    PrintDrawRect(Canvas, DrawRect, {0, 0, ColCount() - 1, RowCount() - 1});
}

void TExtStringGrid::PrintDrawRect(QPainter& Canvas, const QRect& DrawRect,
                                   const TGridRect& Gridrect)
{
    runPrint(PrintJobArgs(GridPrintMode::Draw, Gridrect, false).on(Canvas, DrawRect));
}

void TExtStringGrid::SetPreviewPage(int Page)
{
    d->m_printPageFrom = Page;
    d->m_printPageTo = Page;
}

bool TExtStringGrid::IsPrintPreview() const { return d->m_printer.state().preview; }

void TExtStringGrid::DoPrintGetPageNum(int PageNum, int PageColNum, QString& S)
{
    if (OnPrintGetPageNum)
        OnPrintGetPageNum(this, PageNum, PageColNum, S);
}

namespace {

// A column the last print pass can hold: any of the first 512, or of the columns it printed.
bool printColumnInRange(const GridPrinter& printer, int ACol)
{
    if (ACol >= 0 && ACol < std::max(512, int(printer.state().widths.size())))
        return true;
    qWarning("Columns is not in valid range: %d", ACol);
    return false;
}

}  // namespace

int TExtStringGrid::GetPrintColWidth(int ACol) const
{
    return printColumnInRange(d->m_printer, ACol) ? d->m_printer.colWidth(ACol) : 0;
}

int TExtStringGrid::GetPrintColOffset(int ACol) const
{
    return printColumnInRange(d->m_printer, ACol) ? d->m_printer.colOffset(ACol) : 0;
}

int TExtStringGrid::PrintPageWidth() const { return d->m_printer.state().pageWidth; }

int TExtStringGrid::MapFontHeight(int pointsize) const
{
    return zfw::MapFontHeight(pointsize, d->m_printer.state().scale);
}

int TExtStringGrid::MapFontSize(int Height) { return zfw::MapFontSize(Height); }

struct GridPrintPages::Data {
    Data(TExtStringGrid& g, const TGridRect& rect, bool selectedOnly, QSize page)
        : settings(g.PrintSettings), source(g, layout.scale),
          range(printRangeOf(g, rect, selectedOnly)),
          measures(source, settings, range, g.logicalDpiY()), pageSize(page),
          layout(layoutPrint(source, settings, range, measures, page.width(), page.height()))
    {
        now = QDateTime::currentDateTime();
        locale = LocaleFormats::fromQLocale(QLocale());
    }
    const PrintPageSettings& settings;
    GridPrintSource source;
    PrintRange range;
    PrintMeasures measures;
    QSize pageSize;
    PrintLayout layout;
    QDateTime now;
    LocaleFormats locale;
};

GridPrintPages::GridPrintPages(TExtStringGrid& grid, const TGridRect& range, bool selectedOnly,
                               QSize pageSize)
    : m(std::make_unique<Data>(grid, range, selectedOnly, pageSize))
{
}

GridPrintPages::~GridPrintPages() = default;

QSize GridPrintPages::previewPageSize(const TExtStringGrid& grid)
{
    return pageTenthsOfMm(grid.PreviewPageSize,
                          grid.PrintSettings.Orientation == TPrinterOrientation::poLandscape);
}

int GridPrintPages::pageCount() const { return int(m->layout.pages.size()); }

QSize GridPrintPages::pageSize() const { return m->pageSize; }

void GridPrintPages::paint(QPainter& painter, const QRect& target, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    PainterPageSink sink(painter, target, m->pageSize);
    const QString number = pageNumberText(m->settings, m->layout, page - 1, pageCount());
    paintPage(painter, sink.pageTransform(), m->source, m->settings, m->layout, page - 1,
              headerFooterTexts(m->settings, number, m->now, m->locale));
}

}  // namespace zfw
