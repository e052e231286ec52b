// How the cell painter places and colours what a cell shows, probed on the rendered window:
// the selected rows of a disjunct row selection, the sort glyph beside its header text, the
// ellipsis of a cut text and numbers justified right. Each with the option off beside.

#include "LookGrid.h"
#include "platform/Colors.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSet>

#include <optional>
#include <utility>

namespace zfw {
namespace {

// The middle pixel of a body cell, left of its text.
TColor fillOf(const test::LookGrid& lg, const QImage& img, int col, int row)
{
    const TRect r = lg.grid->CellRect(col, row);
    return lg.pixel(img, r.Right - 4, (r.Top + r.Bottom) / 2);
}

// Rows picked one by one: the current row in the selection colour, the other picked rows 7 %
// lighter, the rows not picked in the grid colour.
TEST(GridDisjunctRows, OtherSelectedRowsLighterThanTheCurrentOne)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SelectionColor = 0x806040;
    g.MouseActions.SetDisjunctRowSelect(true);
    g.SetRowSelect(2, true);
    g.SetRowSelect(3, true);
    g.SetRow(3);
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("disjunct-rows"));
    // Each channel 7 % up, rounded: 0x40 -> 0x44, 0x60 -> 0x67, 0x80 -> 0x89.
    EXPECT_EQ(fillOf(lg, img, 2, 2), 0x896744u);
    EXPECT_EQ(fillOf(lg, img, 2, 3), 0x806040u);
    EXPECT_EQ(fillOf(lg, img, 2, 4), colorToRGB(g.Color(), g.palette()));
}

// With RowSelectPersistent the picked rows are kept by their real rows: once row 2 is hidden,
// real row 4 is shown third and painted picked; without, the list holds the row shown there.
TEST(GridDisjunctRows, PersistentSelectionPaintsTheRealRow)
{
    for (const bool persistent : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SelectionColor = 0x806040;
        g.MouseActions.SetDisjunctRowSelect(true);
        g.MouseActions.RowSelectPersistent = persistent;
        g.SetRowSelect(4, true);
        g.HideRow(2);
        const QImage img = lg.render();
        const TColor plain = colorToRGB(g.Color(), g.palette());
        EXPECT_EQ(fillOf(lg, img, 2, 3) != plain, persistent) << persistent;
        EXPECT_EQ(fillOf(lg, img, 2, 4) != plain, !persistent) << persistent;
    }
}

// The descending sort glyph's centre as drawn: its gray top edge runs from x - 4 to x + 4.
std::optional<QPoint> sortGlyphCentre(const RecordingCanvas& canvas)
{
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Line))
        if (op.color == clGray && op.y1 == op.y2 && op.x2 - op.x1 == 8)
            return QPoint(op.x1 + 4, op.y1 + 4);
    return std::nullopt;
}

struct SortGlyphCase {
    const char* name;
    TAlignment alignment;
    bool show;
    // The glyph's centre from the header's rectangle and its text width; the text's left edge
    // moved by (a centred header clears the glyph).
    int (*glyphX)(const TRect& cell, int textWidth);
    int textShift;
    bool leftBitmap = false;  // a 9 x 7 bitmap at the cell's left
};

const SortGlyphCase kSortGlyphCases[] = {
    // After a left text: the line's pixel, the text, 10 pixels.
    {"LeftAfterTheText", TAlignment::taLeftJustify, true,
     [](const TRect& c, int w) { return c.Left + 1 + w + 10; }, 0},
    {"RightBeforeTheText", TAlignment::taRightJustify, true,
     [](const TRect& c, int w) { return c.Right - w - 10; }, 0},
    {"CentredAtTheLeftTextShifted", TAlignment::taCenter, true,
     [](const TRect& c, int) { return c.Left + 1 + 8; }, 10},
    {"HiddenCentredNotShifted", TAlignment::taCenter, false, nullptr, 0},
    {"HiddenLeft", TAlignment::taLeftJustify, false, nullptr, 0},
    // The bitmap leaves the text where it is; the glyph steps over both.
    {"LeftAfterTheTextAndALeftBitmap", TAlignment::taLeftJustify, true,
     [](const TRect& c, int w) { return c.Left + 1 + w + 9 + 10; }, 0, true},
};

class GridSortGlyphTest : public ::testing::TestWithParam<SortGlyphCase> {};

TEST_P(GridSortGlyphTest, GlyphBesideTheHeaderText)
{
    const SortGlyphCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.DefaultAlignment = c.alignment;
    g.SortSettings.SetShow(c.show);
    g.SortSettings.Column = 2;
    g.SortSettings.Direction = sdDescending;
    if (c.leftBitmap) {
        QImage bitmap(9, 7, QImage::Format_ARGB32);
        bitmap.fill(Qt::blue);
        g.AddBitmap(2, 0, bitmap, false, haLeft, vaTop);
    }
    lg.savePng(QStringLiteral("sort-glyph-%1").arg(QLatin1String(c.name)));
    const TRect cell = g.CellRect(2, 0);
    RecordingCanvas canvas;
    g.DrawGridCell(canvas, 2, 0, cell, TGridDrawState(gdFixed));
    const std::optional<QPoint> glyph = sortGlyphCentre(canvas);
    const int textWidth = QFontMetrics(g.FixedFont).horizontalAdvance(QStringLiteral("H2"));
    if (c.glyphX) {
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->x(), c.glyphX(cell, textWidth));
        // A top-aligned header: 8 pixels below the line's pixel.
        EXPECT_EQ(glyph->y(), cell.Top + 1 + 8);
    } else {
        EXPECT_FALSE(glyph);
    }
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.Left, cell.Left + 1 + g.XYOffset.x() + c.textShift);
}

INSTANTIATE_TEST_SUITE_P(Headers, GridSortGlyphTest, ::testing::ValuesIn(kSortGlyphCases),
                         test::CaseName());

// A text wider than its cell ends in an ellipsis with EnhTextSize, on one line or wrapped
// onto more lines than the cell shows; without, it is drawn whole and the cell cuts it.
TEST(GridEnhTextSize, CutTextEndsInAnEllipsis)
{
    const QString wide = QStringLiteral("a text far wider than its cell");
    for (const auto& [enh, wrap] : {std::pair{true, false}, std::pair{true, true},
                                    std::pair{false, false}, std::pair{false, true}}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.EnhTextSize = enh;
        g.SetWordWrap(wrap);
        g.SetCellEx(2, 1, wide);
        g.SetCellEx(2, 2, QStringLiteral("fits"));
        if (enh)
            lg.savePng(QStringLiteral("enh-text-size"));
        auto drawn = [&](int row) {
            RecordingCanvas canvas;
            g.DrawGridCell(canvas, 2, row, g.CellRect(2, row), TGridDrawState());
            const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
            return texts.size() == 1 ? texts[0] : CanvasOp{};
        };
        const CanvasOp cut = drawn(1);
        if (enh) {
            EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString() << wrap;
            // One line: the 22-pixel row shows no second one.
            EXPECT_FALSE(cut.text.contains(u'\n')) << wrap;
            EXPECT_LE(QFontMetrics(g.font()).horizontalAdvance(cut.text), cut.rect.Width());
        } else {
            EXPECT_EQ(cut.text, wide) << wrap;
        }
        EXPECT_EQ(drawn(2).text, QStringLiteral("fits")) << "a text that fits stays whole";
    }
}

// Numbers right-justified by AutoNumAlign as the cell is painted: a number text, not other
// texts, and not over an alignment the cell sets itself.
struct NumAlignCase {
    const char* name;
    const char16_t* text;
    bool autoNumAlign;
    std::optional<TAlignment> cellAlignment;
    int want;
};

const NumAlignCase kNumAlignCases[] = {
    {"DecimalRight", u"12.5", true, std::nullopt, Qt::AlignRight},
    {"NegativeRight", u"-3", true, std::nullopt, Qt::AlignRight},
    {"TextStaysLeft", u"12a", true, std::nullopt, Qt::AlignLeft},
    {"OffStaysLeft", u"12.5", false, std::nullopt, Qt::AlignLeft},
    {"CellAlignmentKept", u"12.5", true, TAlignment::taCenter, Qt::AlignHCenter},
};

class GridAutoNumAlignPaintTest : public ::testing::TestWithParam<NumAlignCase> {};

TEST_P(GridAutoNumAlignPaintTest, NumberTextJustifiedRight)
{
    const NumAlignCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.AutoNumAlign = c.autoNumAlign;
    g.SetCellEx(2, 1, QString::fromUtf16(c.text));
    if (c.cellAlignment)
        g.SetAlignments(2, 1, *c.cellAlignment);
    lg.savePng(QStringLiteral("auto-num-align-%1").arg(QLatin1String(c.name)));
    RecordingCanvas canvas;
    g.DrawGridCell(canvas, 2, 1, g.CellRect(2, 1), TGridDrawState());
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].flags & Qt::AlignHorizontal_Mask, c.want);
    // Callers asking the grid hear the alignment it paints with.
    const TAlignment answered = c.want == Qt::AlignRight     ? TAlignment::taRightJustify
                                : c.want == Qt::AlignHCenter ? TAlignment::taCenter
                                                             : TAlignment::taLeftJustify;
    EXPECT_EQ(g.CalcCellAlignment(2, 1), std::pair(answered, g.VAlignment));
}

INSTANTIATE_TEST_SUITE_P(Cells, GridAutoNumAlignPaintTest, ::testing::ValuesIn(kNumAlignCases),
                         test::CaseName());

// The measure reads the zoom as the painter does: a zoomed cell measures its text in the font
// it is painted with, one the zoom has not touched in the grid's own font.
TEST(GridZoomMeasure, TextMeasuredInTheZoomedFont)
{
    const QString text = QStringLiteral("measured text");
    for (const int zoom : {0, 4}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetCellEx(2, 1, text);
        g.Zoom(zoom);
        QFont painted = g.font();
        // Four points at the screen's resolution, in whole pixels like the pixel-sized font.
        if (zoom != 0)
            painted.setPixelSize(g.font().pixelSize() + qRound(zoom * g.logicalDpiY() / 72.0));
        const QSize measured = g.GetCellTextSize(2, 1, false, false);
        EXPECT_EQ(measured.width(), QFontMetrics(painted).horizontalAdvance(text)) << zoom;
        EXPECT_EQ(measured.height(), QFontMetrics(painted).height()) << zoom;
    }
}

// Mini-HTML wraps at the cell's width whatever the word wrap says; EnhTextSize keeps it on one
// line. The distinct tops of the drawn runs are the lines shown.
TEST(GridHtmlWrap, WrapsUnlessEnhTextSize)
{
    for (const auto& [enh, wrap] : {std::pair{false, false}, std::pair{false, true},
                                    std::pair{true, false}, std::pair{true, true}}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.EnhTextSize = enh;
        g.SetWordWrap(wrap);
        g.SetRowHeights(1, 80);
        g.SetCellEx(2, 1, QStringLiteral("<B>one</B> two three four"));
        lg.savePng(QStringLiteral("html-wrap-%1-%2").arg(enh).arg(wrap));
        RecordingCanvas canvas;
        g.DrawGridCell(canvas, 2, 1, g.CellRect(2, 1), TGridDrawState());
        QSet<int> tops;
        for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Text))
            tops.insert(op.rect.Top);
        if (enh)
            EXPECT_EQ(tops.size(), 1) << wrap;
        else
            EXPECT_GE(tops.size(), 3) << wrap;
    }
}

// A mini-HTML text starts where a plain text of the same column starts: the markup's layout
// begins one pixel in from the point it is given, so the cell hands it a point one pixel left.
TEST(GridHtmlPlace, StartsWhereThePlainTextStarts)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetCellEx(2, 1, QStringLiteral("Hello"));
    g.SetCellEx(2, 2, QStringLiteral("<FONT color=\"#000000\">Hello</FONT>"));
    g.SetCellEx(2, 3, QStringLiteral("<B></B>Hello"));
    const QImage img = lg.render();
    auto firstInk = [&](int row) {
        const TRect r = g.CellRect(2, row);
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
                if (qGray(img.pixel(x, y)) < 100)
                    return x - r.Left;
        return -1;
    };
    ASSERT_GT(firstInk(1), 0);
    EXPECT_EQ(firstInk(2), firstInk(1));
    EXPECT_EQ(firstInk(3), firstInk(1));
}

}  // namespace
}  // namespace zfw
