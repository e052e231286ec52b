// The tree in header columns: cells painted per column (fixed ones staying put), empty cells
// spanned, the hit column and column clicks, column focus keys, display rectangles, scrolling a
// column into view, the widest content of a column and column order following the direction.

#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zfw::test {
namespace {

// Four columns of 60 pixels; node i shows "r<i>c<column>" in each column.
struct CellTree {
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    TLTHeader& header = tree->Header();
    TLazyTreeColumns& columns = header.Columns();
    std::map<std::pair<int, int>, QString> overrides;

    explicit CellTree(int width = 400, int rows = 5)
    {
        tree->setFrameStyle(QFrame::NoFrame);
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->resize(width, 200);
        tree->SetNodeDataSize(sizeof(int));
        tree->OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode n, TLazyNodeInitStates&) {
            *t.nodeData<int>(n) = int(n->Index);
        };
        tree->OnGetText = [this](TBaseLazyTree& t, PLazyNode n, TColumnIndex column,
                                 TVSTTextType type, QString& text) {
            if (type != ttNormal)
                return;
            const int row = *t.nodeData<int>(n);
            auto it = overrides.find({row, column});
            text = it != overrides.end() ? it->second
                                         : QStringLiteral("r%1c%2").arg(row).arg(column);
        };
        for (int i = 0; i < 4; ++i)
            columns.Add().SetWidth(60);
        tree->SetRootNodeCount(std::uint32_t(rows));
        tree->show();
        QApplication::processEvents();
    }
    PLazyNode node(int row)
    {
        PLazyNode n = tree->GetFirst();
        for (int i = 0; i < row && n; ++i)
            n = tree->GetNextSibling(n);
        return n;
    }
    void setFixed(int column)
    {
        columns[column].SetOptions(columns[column].Options() + TLTColumnOptions{coFixed});
    }
    // Texts painted, by text, in client coordinates (the canvas is the client area).
    std::map<QString, TRect> paintedTexts()
    {
        RecordingCanvas canvas(tree->palette());
        const int w = tree->viewport()->width();
        tree->PaintTree(canvas,
                        TRect{tree->EffectiveOffsetX(), 0, tree->EffectiveOffsetX() + w, 200},
                        QPoint(0, 0), {poUnbuffered});
        std::map<QString, TRect> out;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Text)
                out[op.text] = op.rect;
        return out;
    }
};

TEST(TreeColumnCells, EachColumnPaintsItsOwnTextInsideItsCell)
{
    CellTree f;
    const auto texts = f.paintedTexts();
    for (int c = 0; c < 4; ++c) {
        const QString t = QStringLiteral("r1c%1").arg(c);
        ASSERT_TRUE(texts.count(t)) << c;
        EXPECT_GE(texts.at(t).Left, c * 60) << c;
        EXPECT_LE(texts.at(t).Right, (c + 1) * 60) << c;
    }
    // Only the main column is indented: the others start at their margin.
    EXPECT_EQ(texts.at("r0c1").Left - 60, texts.at("r0c2").Left - 120);
    EXPECT_GT(texts.at("r0c0").Left, texts.at("r0c1").Left - 60);
}

// Below the last row: column colours, full-height grid lines, and the background beyond.
TEST(TreeColumnCells, ColumnsGoOnBelowTheLastRow)
{
    CellTree f(400, 2);
    f.tree->Colors().SetColor(TLTColors::GridLineColor, 0xFF0000);  // blue
    f.columns[0].SetColor(0x00FFFF);                                // yellow
    f.columns[1].SetColor(0x00FF00);                                // green
    f.columns[2].SetColor(0x0000FF);
    f.columns[2].SetOptions(f.columns[2].Options() + TLTColumnOptions{coParentColor});
    f.columns[3].SetColor(0x00FFFF);
    const auto below = [&] {
        QImage img(400, 200, QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        QPainterCanvas canvas(p, f.tree->palette());
        f.tree->PaintTree(canvas, TRect{0, 0, 400, 200}, QPoint(0, 0), {poGridLines});
        p.end();
        std::vector<QRgb> out;
        for (int x : {30, 59, 90, 119, 150, 239, 300, 399})
            out.push_back(img.pixel(x, 150));
        return out;
    };
    const QRgb yellow = qRgb(255, 255, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const QRgb base = f.tree->palette().color(QPalette::Base).rgb();
    const auto withOptions = [&](TLTPaintOptions on) {
        f.tree->SetPaintOptions(f.tree->options().PaintOptions
                                - TLTPaintOptions{toShowVertGridLines, toFullVertGridLines} + on);
    };

    withOptions({toShowVertGridLines});
    EXPECT_EQ(below(), (std::vector<QRgb>{yellow, yellow, green, green, base, yellow, base, base}));
    withOptions({toShowVertGridLines, toFullVertGridLines});
    EXPECT_EQ(below(), (std::vector<QRgb>{yellow, blue, green, blue, base, blue, base, base}));
    // The auto-sized last column (now 180 to 400) reaches the edge and draws no line there.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoResize});
    EXPECT_EQ(below(),
              (std::vector<QRgb>{yellow, blue, green, blue, base, yellow, yellow, yellow}));
}

// The rows' own vertical lines: dotted in the cell's last pixel column, which the cell then
// gives up; none after an auto-sized last column nor where a cell meets the client's edge.
TEST(TreeColumnCells, VerticalGridLinesEndEachCellExceptAtTheEdge)
{
    CellTree f(400, 2);
    f.tree->Colors().SetColor(TLTColors::GridLineColor, 0xFF0000);  // blue
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toShowVertGridLines});
    std::map<TColumnIndex, int> cellRight;
    f.tree->OnAfterCellPaint = [&](TBaseLazyTree&, ICanvas&, PLazyNode n, TColumnIndex column,
                                   const TRect& r) {
        if (n->Index == 0)
            cellRight[column] = r.Right;
    };
    const int w = f.tree->viewport()->width();
    // The blue pixels of row 0 in the given pixel column.
    const auto inkAt = [&](int x) {
        QImage img(w, 200, QImage::Format_ARGB32);
        QPainter p(&img);
        QPainterCanvas canvas(p, f.tree->palette());
        f.tree->PaintTree(canvas, TRect{0, 0, w, 200}, QPoint(0, 0), {poGridLines});
        p.end();
        int n = 0;
        for (int y = 0; y < 18; ++y)
            n += img.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(inkAt(59), 9);
    EXPECT_EQ(inkAt(58), 0);
    EXPECT_EQ(inkAt(239), 9);
    EXPECT_EQ(cellRight[0], 59);
    EXPECT_EQ(cellRight[3], 239);
    // The last column stretched by the header, or ending where the client area ends.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoResize});
    EXPECT_EQ(inkAt(w - 1), 0);
    EXPECT_EQ(cellRight[3], w);
    f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoAutoResize});
    f.columns[3].SetWidth(w - 180);
    EXPECT_EQ(inkAt(w - 1), 0);
    EXPECT_EQ(cellRight[3], w);
    EXPECT_EQ(inkAt(119), 9);
}

TEST(TreeColumnCells, TheMainColumnAloneWhenAsked)
{
    CellTree f(400, 2);
    f.header.SetMainColumn(1);
    RecordingCanvas canvas(f.tree->palette());
    f.tree->PaintTree(canvas, TRect{0, 0, 400, 200}, QPoint(0, 0), {poUnbuffered, poMainOnly});
    std::vector<QString> texts;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Text) {
            texts.push_back(op.text);
            EXPECT_GE(op.rect.Left, 60);
            EXPECT_LE(op.rect.Right, 120);
        }
    EXPECT_EQ(texts, (std::vector<QString>{"r0c1", "r1c1"}));
}

// Right to left the columns hang from the right edge, the header band above them, whether the
// vertical bar shows or not.
TEST(TreeColumnCells, RightToLeftColumnsHangFromTheRightEdgeUnderTheirHeader)
{
    for (const int rows : {3, 40}) {
        SCOPED_TRACE(rows);
        CellTree f(400, rows);
        f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoVisible});
        f.tree->setLayoutDirection(Qt::RightToLeft);
        QApplication::processEvents();
        QWidget* viewport = f.tree->viewport();
        EXPECT_EQ(viewport->width(), rows == 3 ? 400 : 400 - f.tree->verticalScrollBar()->width());
        const int spare = viewport->width() - 240;
        EXPECT_EQ(f.tree->ComputeRTLOffset(true), spare);
        EXPECT_EQ(f.tree->ComputeRTLOffset(false), spare);
        auto* band = f.tree->findChild<TLTHeaderWidget*>();
        ASSERT_NE(band, nullptr);
        // Where the bar shows, the band reaches over its column too, at the left edge.
        const int overBar = rows == 3 ? 0 : f.tree->verticalScrollBar()->width();
        EXPECT_EQ(band->geometry().left(), viewport->x() - overBar);
        EXPECT_EQ(band->width(), viewport->width() + overBar);
        EXPECT_EQ(f.header.HeaderRect().width(), viewport->width());
        int right = 0;
        for (int c = 0; c < 4; ++c)
            right = std::max(right, f.tree->GetDisplayRect(f.node(0), c, false).right() + 1);
        EXPECT_EQ(right, viewport->width() - 1);  // one pixel left for the line between cells
        // The window shows the cells there, and nothing in the spare room on the left.
        const QImage shot = viewport->grab().toImage();
        const QRgb base = f.tree->palette().color(QPalette::Base).rgb();
        int leftInk = 0;
        int rightInk = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < viewport->width(); ++x)
                (x < spare ? leftInk : rightInk) += shot.pixel(x, y) != base ? 1 : 0;
        EXPECT_EQ(leftInk, 0);
        EXPECT_GT(rightInk, 20);
        // Clicks find the cells where they are painted, and no column in the spare room.
        for (const int x : {spare / 2, spare + 30, viewport->width() - 10}) {
            THitInfo hit;
            f.tree->GetHitTestInfoAt(x, 5, true, hit);
            EXPECT_EQ(hit.HitNode, f.node(0)) << x;
            TColumnIndex painted = InvalidColumn;
            for (int c = 0; c < 4; ++c)
                if (f.tree->GetDisplayRect(f.node(0), c, false).adjusted(0, 0, 1, 0).contains(x, 5))
                    painted = c;
            EXPECT_EQ(hit.HitColumn, painted) << x;
        }
    }
}

TEST(TreeColumnCells, MovedColumnPaintsAtItsPosition)
{
    CellTree f;
    f.columns[3].SetPosition(0);
    const auto texts = f.paintedTexts();
    EXPECT_LT(texts.at("r0c3").Right, 60);
    EXPECT_GE(texts.at("r0c0").Left, 60);
}

TEST(TreeColumnCells, FixedColumnStaysWhileTheOthersScroll)
{
    CellTree f(150);
    f.setFixed(0);
    const auto before = f.paintedTexts();
    f.tree->SetOffsetX(-50);
    ASSERT_EQ(f.tree->EffectiveOffsetX(), 50);
    const auto after = f.paintedTexts();
    // In client coordinates the fixed column keeps its place and the third moved left by 50.
    EXPECT_EQ(after.at("r0c0").Left, before.at("r0c0").Left);
    EXPECT_EQ(after.at("r0c2").Left, before.at("r0c2").Left - 50);
}

TEST(TreeColumnCells, EmptyCellsAreSpannedWithAutoSpan)
{
    CellTree f;
    f.overrides[{0, 2}] = "";
    f.overrides[{0, 3}] = "";
    f.overrides[{0, 1}] = QString(40, QChar('w'));
    // The long text is shortened to its cell, spanned or not.
    auto width = [&] {
        for (const auto& [text, r] : f.paintedTexts())
            if (text.startsWith(QStringLiteral("www")))
                return r.Right;
        ADD_FAILURE() << "the long text is not painted";
        return 0;
    };
    const int cut = width();
    EXPECT_LE(cut, 120);
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    EXPECT_GT(width(), 120);
    EXPECT_LE(width(), 240);
}

// A right-to-left cell does not run on, and a right-to-left column ends the run: painting, hit
// tests and the measured height of a multi-line text agree on it.
TEST(TreeColumnCells, RightToLeftCellsAreNotSpanned)
{
    struct Case {
        TColumnIndex rightToLeft;
        int spannedRight;  // the right edge of column 1's text cell
    };
    for (const Case c : {Case{1, 120}, Case{2, 120}, Case{3, 180}}) {
        SCOPED_TRACE(c.rightToLeft);
        CellTree f;
        f.overrides[{0, 2}] = "";
        f.overrides[{0, 3}] = "";
        f.overrides[{0, 1}] = QString(40, QChar('w'));
        f.columns[c.rightToLeft].SetBiDiMode(bdRightToLeft);
        f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
        const auto painted = f.paintedTexts();
        const auto long1 = std::find_if(painted.begin(), painted.end(), [](const auto& entry) {
            return entry.first.startsWith(QStringLiteral("www"));
        });
        ASSERT_NE(long1, painted.end());
        EXPECT_LE(long1->second.Right, c.spannedRight);
        EXPECT_GT(long1->second.Right, c.spannedRight - 60);
        THitInfo hit;
        f.tree->GetHitTestInfoAt(130, 5, true, hit);
        EXPECT_EQ(hit.HitColumn, c.spannedRight > 120 ? 1 : 2);

        PLazyNode n = f.node(0);
        f.tree->SetMultiline(n, true);
        const int spanned = f.tree->ComputeNodeHeight(nullptr, n, 1);
        f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoSpanColumns});
        const int own = f.tree->ComputeNodeHeight(nullptr, n, 1);
        EXPECT_EQ(spanned<own, c.spannedRight> 120);
    }
}

// A cell without text is empty only when OnGetCellIsEmpty agrees; a cell with text is never
// asked. Painting, hit tests and hints span the same cells.
TEST(TreeColumnCells, TheOwnerDecidesWhichTextlessCellsAreEmpty)
{
    CellTree f;
    f.overrides[{0, 2}] = "";
    f.overrides[{0, 3}] = "";
    f.overrides[{0, 1}] = QString(40, QChar('w'));
    // The owner says the row changed, so its measured widths go.
    f.tree->InvalidateNode(f.node(0));
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    std::vector<TColumnIndex> asked;
    // Column 3 holds a picture of the owner's: not empty although it has no text.
    f.tree->OnGetCellIsEmpty = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex column,
                                   bool& isEmpty) {
        EXPECT_TRUE(isEmpty);
        EXPECT_EQ(n, f.node(0));
        asked.push_back(column);
        isEmpty = column != 3;
    };
    // The text runs into the empty cell and, still too wide, ends in an ellipsis there.
    const auto painted = f.paintedTexts();
    const auto long1 = std::find_if(painted.begin(), painted.end(), [](const auto& entry) {
        return entry.first.startsWith(QStringLiteral("www"));
    });
    ASSERT_NE(long1, painted.end());
    EXPECT_TRUE(long1->first.endsWith(QStringLiteral("...")));
    const TRect spanned = long1->second;
    EXPECT_GT(spanned.Right, 120);
    EXPECT_LE(spanned.Right, 180);
    for (TColumnIndex c : asked)
        EXPECT_TRUE(c == 2 || c == 3) << c;

    // A click into the empty cell hits the text that runs over it; the owner's cell is its own.
    THitInfo hit;
    f.tree->GetHitTestInfoAt(130, 5, true, hit);
    EXPECT_EQ(hit.HitColumn, 1);
    EXPECT_TRUE(hit.HitPositions.contains(hiOnItemLabel));
    f.tree->GetHitTestInfoAt(190, 5, true, hit);
    EXPECT_EQ(hit.HitColumn, 3);
    // Other rows have text everywhere: nothing spans there.
    f.tree->GetHitTestInfoAt(130, 25, true, hit);
    EXPECT_EQ(hit.HitColumn, 2);
}

// A multi-line text that runs over empty cells wraps in the room it is painted across, so its
// height (which an owner sizes the row by) and its centring follow the spanned cell.
TEST(TreeColumnCells, AMultiLineTextWrapsAcrossTheEmptyCellsItSpans)
{
    CellTree f;
    PLazyNode n = f.node(0);
    f.tree->SetMultiline(n, true);
    f.overrides[{0, 1}] = QStringLiteral("one two three four five six seven");
    f.overrides[{0, 2}] = "";
    const int own = f.tree->ComputeNodeHeight(nullptr, n, 1);
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    const int spanned = f.tree->ComputeNodeHeight(nullptr, n, 1);
    EXPECT_LT(spanned, own);
    // The same as in one cell as wide as both.
    f.columns[1].SetWidth(120);
    f.columns[2].SetWidth(0);
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoSpanColumns});
    EXPECT_EQ(spanned, f.tree->ComputeNodeHeight(nullptr, n, 1));
    // A cell with text of its own is not spanned.
    f.columns[1].SetWidth(60);
    f.columns[2].SetWidth(60);
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    f.overrides[{0, 2}] = QStringLiteral("x");
    EXPECT_EQ(f.tree->ComputeNodeHeight(nullptr, n, 1), own);
}

// OnBeforeCellPaint moves where a cell's content goes, both for painting and for the text
// rectangle a tooltip or an editor takes (measured on a canvas nobody sees).
TEST(TreeColumnCells, BeforeCellPaintShrinksTheContent)
{
    CellTree f;
    const TRect plain = f.paintedTexts().at("r0c1");
    const QRect plainRect = f.tree->GetDisplayRect(f.node(0), 1, true, false, true);
    std::vector<TLTCellPaintMode> modes;
    f.tree->OnBeforeCellPaint = [&](TBaseLazyTree&, ICanvas& canvas, PLazyNode, TColumnIndex column,
                                    TLTCellPaintMode mode, const TRect& cell, TRect& content) {
        modes.push_back(mode);
        EXPECT_EQ(content.Top, cell.Top);
        EXPECT_GT(canvas.textWidth(QStringLiteral("x")), 0);
        if (column == 1) {
            content.Left += 10;
            content.Top += 2;
        }
    };
    EXPECT_EQ(f.paintedTexts().at("r0c1").Left, plain.Left + 10);
    EXPECT_EQ(f.paintedTexts().at("r0c2").Left, f.paintedTexts().at("r0c2").Left);
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(std::all_of(modes.begin(), modes.end(), [](auto m) { return m == cpmPaint; }));

    modes.clear();
    const QRect moved = f.tree->GetDisplayRect(f.node(0), 1, true, false, true);
    EXPECT_EQ(modes, std::vector<TLTCellPaintMode>{cpmGetContentMargin});
    EXPECT_EQ(moved.left(), plainRect.left() + 10);
    EXPECT_EQ(moved.top(), plainRect.top() + 2);
    // Without the margin asked for, the handler is not called.
    modes.clear();
    EXPECT_EQ(f.tree->GetDisplayRect(f.node(0), 1, true, false, false), plainRect);
    EXPECT_TRUE(modes.empty());
}

// Only the main column's text width is kept: the other columns are measured at every request,
// so a text the owner changes there without telling the tree is never cut to its old width. A
// new text, a reinitialisation, an invalidation, a column removed or another main column
// measures the main column again.
TEST(TreeColumnCells, OnlyTheMainColumnsTextWidthIsKept)
{
    CellTree f;
    std::map<TColumnIndex, int> asks;
    auto text = f.tree->OnGetText;
    f.tree->OnGetText = [&](TBaseLazyTree& t, PLazyNode n, TColumnIndex column, TVSTTextType type,
                            QString& s) {
        if (n == f.node(0) && type == ttNormal)
            ++asks[column];
        text(t, n, column, type, s);
    };
    PLazyNode n = f.node(0);
    f.tree->ReinitNode(n, false);
    f.tree->GetDisplayRect(n, 0, true);
    f.tree->GetDisplayRect(n, 0, true);
    EXPECT_EQ(asks[0], 1);
    EXPECT_GT(f.tree->cachedTextWidth(n, 0), 0u);
    for (TColumnIndex c : {2, 3}) {
        f.tree->GetDisplayRect(n, c, true);
        f.tree->GetDisplayRect(n, c, true);
        EXPECT_EQ(asks[c], 2) << c;
        EXPECT_EQ(f.tree->cachedTextWidth(n, c), 0u) << c;
    }
    EXPECT_EQ(f.tree->cachedTextWidth(n, 7), 0u);

    // The owner changes a text beside the main column and says nothing: its width follows.
    const int narrow = f.tree->GetDisplayRect(n, 2, true, true).width();
    f.overrides[{0, 2}] = QString(20, QChar('w'));
    EXPECT_GT(f.tree->GetDisplayRect(n, 2, true, true).width(), narrow);

    const std::uint32_t wide = f.tree->cachedTextWidth(n, 0);
    f.overrides[{0, 0}] = QString(20, QChar('w'));
    f.tree->SetText(n, 0, f.overrides[{0, 0}]);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
    f.tree->GetDisplayRect(n, 0, true);
    EXPECT_GT(f.tree->cachedTextWidth(n, 0), wide);
    f.tree->ReinitNode(n, false);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
    f.tree->GetDisplayRect(n, 0, true);
    f.tree->InvalidateNode(n);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
    f.tree->GetDisplayRect(n, 0, true);
    f.columns.Delete(3);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
    // Another main column (whose font the owner may change) is measured again, and kept.
    f.tree->GetDisplayRect(n, 0, true);
    ASSERT_GT(f.tree->cachedTextWidth(n, 0), 0u);
    f.header.SetMainColumn(1);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
    f.tree->GetDisplayRect(n, 1, true);
    EXPECT_GT(f.tree->cachedTextWidth(n, 1), 0u);
    f.tree->GetDisplayRect(n, 0, true);
    EXPECT_EQ(f.tree->cachedTextWidth(n, 0), 0u);
}

// A tree without texts tells an editor or a tooltip its own font and no text.
TEST(TreeColumnCells, TheBaseTextInfoIsTheTreeFontAndNoText)
{
    CellTree f;
    QFont font;
    QRect r(1, 2, 3, 4);
    QString text = QStringLiteral("old");
    f.tree->TBaseLazyTree::GetTextInfo(f.node(0), 0, font, r, text);
    EXPECT_EQ(font, f.tree->font());
    EXPECT_EQ(r, QRect());
    EXPECT_TRUE(text.isEmpty());
}

// The text drawn into a cell, with its flags and colour, as one paint of the rows records it.
std::map<QString, CanvasOp> textOps(CellTree& f, TLTInternalPaintOptions options)
{
    RecordingCanvas canvas(f.tree->palette());
    f.tree->PaintTree(canvas, TRect{0, 0, 400, 200}, QPoint(0, 0),
                      options + TLTInternalPaintOptions{poUnbuffered});
    std::map<QString, CanvasOp> out;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Text)
            out[op.text] = op;
    return out;
}

// A single-line text wider than its column's room ends in an ellipsis and, shortened, keeps
// only a right alignment; one that fits to the pixel is drawn whole.
struct ShortenCase {
    const char* name;
    int spare;  // room left beside the text (negative: too little)
    TAlignment alignment;
    bool shortened;
    int alignFlag;
    bool largerFont = false;  // OnPaintText gives the cell a larger font
};

const ShortenCase kShortenCases[] = {
    {"FitsExactly", 0, taLeftJustify, false, Qt::AlignLeft},
    {"OnePixelTooNarrow", -1, taLeftJustify, true, Qt::AlignLeft},
    {"CentredFits", 10, taCenter, false, Qt::AlignHCenter},
    {"CentredShortenedStartsLeft", -10, taCenter, true, Qt::AlignLeft},
    {"RightShortenedStaysRight", -10, taRightJustify, true, Qt::AlignRight},
    {"ALargerFontFromThePaintEventNoLongerFits", 2, taLeftJustify, true, Qt::AlignLeft, true},
};

class ColumnTextShortening : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ColumnTextShortening, EllipsisOnlyWhenTheTextDoesNotFit)
{
    const ShortenCase& c = GetParam();
    CellTree f;
    const QString text = QStringLiteral("abcdefghijklmnop");
    f.overrides[{0, 1}] = text;
    f.tree->InvalidateNode(f.node(0));
    const int width = QFontMetrics(f.tree->font()).horizontalAdvance(text);
    // The room of a cell other than the main column: its width less the margin and the text
    // margin on both sides.
    f.columns[1].SetWidth(width + f.tree->Margin() + 2 * f.tree->TextMargin() + c.spare);
    f.columns[1].SetAlignment(c.alignment);
    QFont painted = f.tree->font();
    if (c.largerFont) {
        painted.setPointSize(painted.pointSize() * 2);
        f.tree->OnPaintText = [painted](TBaseLazyTree&, ICanvas& canvas, PLazyNode,
                                        TColumnIndex column, TVSTTextType) {
            if (column == 1)
                canvas.setFont(painted);
        };
    }
    bool found = false;
    for (const auto& [shown, op] : textOps(f, {})) {
        if (!text.startsWith(shown.left(3)))
            continue;
        found = true;
        EXPECT_EQ(shown.endsWith(QStringLiteral("...")), c.shortened) << shown.toStdString();
        EXPECT_EQ(shown == text, !c.shortened);
        EXPECT_TRUE(op.flags & c.alignFlag) << op.flags;
        // The ellipsis is measured in the font the text is painted in.
        EXPECT_LE(QFontMetrics(painted).horizontalAdvance(shown), op.rect.Width());
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnTextShortening, ::testing::ValuesIn(kShortenCases),
                         CaseName{});

// Without extended focus the owner may still focus another column; writing the selection
// options takes the focus back to the main column, writing the other sets leaves it.
TEST(TreeColumnCells, OnlyTheSelectionOptionsTakeTheFocusBackToTheMainColumn)
{
    CellTree f;
    f.tree->SetFocusedColumn(2);
    ASSERT_EQ(f.tree->FocusedColumn(), 2);
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toHotTrack});
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoSpanColumns});
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
    EXPECT_EQ(f.tree->FocusedColumn(), 2);
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toMultiSelect});
    EXPECT_EQ(f.tree->FocusedColumn(), 0);
}

// Without full-row selection only the focused column's cell shows the selection: its fill, its
// text colour and the focus frame; a drop between rows fills no node.
TEST(TreeColumnCells, OnlyTheFocusedColumnShowsTheSelection)
{
    CellTree f;
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toPopupMode});
    // Extended focus keeps the focused column when the selection options change below.
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    f.tree->SetFocusedNode(f.node(1));
    f.tree->SetSelected(f.node(1), true);
    f.tree->SetFocusedColumn(2);
    const TLTInternalPaintOptions marks{poDrawSelection, poDrawFocusRect};
    const auto marksIn = [&](CanvasOp::Kind kind) {
        RecordingCanvas canvas(f.tree->palette());
        f.tree->PaintTree(canvas, TRect{0, 0, 400, 200}, QPoint(0, 0),
                          marks + TLTInternalPaintOptions{poUnbuffered});
        std::vector<int> lefts;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == kind)
                lefts.push_back(op.rect.Left / 60);
        return lefts;
    };
    EXPECT_EQ(marksIn(CanvasOp::RoundRect), std::vector<int>{2});
    EXPECT_EQ(marksIn(CanvasOp::FocusRect), std::vector<int>{2});
    auto texts = textOps(f, marks);
    EXPECT_EQ(texts["r1c2"].color, f.tree->color(TLTColors::SelectionTextColor));
    EXPECT_EQ(texts["r1c1"].color, texts["r0c1"].color);

    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toFullRowSelect});
    texts = textOps(f, marks);
    EXPECT_EQ(texts["r1c1"].color, f.tree->color(TLTColors::SelectionTextColor));
    EXPECT_EQ(marksIn(CanvasOp::FocusRect), std::vector<int>{2});
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                - TLTSelectionOptions{toFullRowSelect});

    f.tree->SetDropTarget(f.node(3), dmAbove);
    EXPECT_EQ(marksIn(CanvasOp::RoundRect), std::vector<int>{2});
    f.tree->SetDropTarget(f.node(3), dmOnNode);
    EXPECT_EQ(marksIn(CanvasOp::RoundRect), (std::vector<int>{2, 2}));
}

// A multi-line text is laid out in its column's width; a single-line one is one line high.
TEST(TreeColumnCells, ANodesTextHeightIsMeasuredInItsColumn)
{
    CellTree f;
    PLazyNode n = f.node(0);
    f.overrides[{0, 1}] = QStringLiteral("aa bb cc dd ee ff gg hh");
    f.tree->InvalidateNode(n);
    const int line = QFontMetrics(f.tree->font()).height();
    EXPECT_EQ(f.tree->ComputeNodeHeight(nullptr, n, 1), line);
    f.tree->SetMultiline(n, true);
    EXPECT_GT(f.tree->ComputeNodeHeight(nullptr, n, 1), line);
    // Its text takes the whole cell (less the cell's last pixel and the margin), where it
    // wraps.
    EXPECT_EQ(f.tree->GetDisplayRect(n, 1, true).width(), 60 - 1 - f.tree->Margin());
    f.columns[1].SetWidth(1000);
    EXPECT_EQ(f.tree->ComputeNodeHeight(nullptr, n, 1), line);
}

TEST(TreeColumnCells, HitColumnAndColumnClick)
{
    CellTree f;
    THitInfo hit;
    f.tree->GetHitTestInfoAt(130, 5, true, hit);
    EXPECT_EQ(hit.HitColumn, 2);
    EXPECT_EQ(hit.HitNode, f.node(0));
    f.tree->GetHitTestInfoAt(300, 5, true, hit);
    EXPECT_EQ(hit.HitColumn, InvalidColumn);
    EXPECT_TRUE(hit.HitPositions.contains(hiNowhere));
    std::vector<TColumnIndex> clicked;
    f.tree->OnColumnClick = [&](TBaseLazyTree&, TColumnIndex c, Qt::KeyboardModifiers) {
        clicked.push_back(c);
    };
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, QPoint(70, 5));
    EXPECT_EQ(clicked, std::vector<TColumnIndex>{1});
}

// Below the last row the point still lies in a column, and a point over a fixed column keeps
// its x in the hit point while the other columns are scrolled.
TEST(TreeColumnCells, HitsBelowTheRowsAndOverAFixedColumn)
{
    CellTree f(100);
    THitInfo hit;
    f.tree->GetHitTestInfoAt(70, 150, true, hit);
    EXPECT_EQ(hit.HitNode, nullptr);
    EXPECT_EQ(hit.HitColumn, 1);
    EXPECT_EQ(hit.HitPositions.bits(), THitPositions{hiNowhere}.bits());

    f.setFixed(0);
    f.tree->SetOffsetX(-60);
    ASSERT_EQ(f.tree->EffectiveOffsetX(), 60);
    f.tree->GetHitTestInfoAt(10, 20, true, hit);
    EXPECT_EQ(hit.HitColumn, 0);
    EXPECT_EQ(hit.HitNode, f.node(1));
    EXPECT_EQ(hit.HitPoint, QPoint(10, 20));
    f.tree->GetHitTestInfoAt(70, 20, true, hit);
    EXPECT_EQ(hit.HitColumn, 2);
    EXPECT_EQ(hit.HitPoint, QPoint(130, 20));
}

TEST(TreeColumnCells, ClicksOnTheHeaderBandNeverReachTheRows)
{
    CellTree f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoVisible});
    QApplication::processEvents();
    int clicks = 0;
    f.tree->OnNodeClick = [&](TBaseLazyTree&, const THitInfo&) { ++clicks; };
    QTest::mouseClick(f.header.widget(), Qt::LeftButton, {}, QPoint(70, 5));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.tree->FocusedNode(), nullptr);
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, QPoint(70, 5));
    EXPECT_EQ(clicks, 1);
}

TEST(TreeColumnCells, ClickMovesTheColumnFocusWithExtendedFocus)
{
    CellTree f;
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, QPoint(190, 25));
    EXPECT_EQ(f.tree->FocusedColumn(), 3);
    EXPECT_EQ(f.tree->FocusedNode(), f.node(1));
    f.columns[1].SetOptions(f.columns[1].Options() - TLTColumnOptions{coAllowFocus});
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, QPoint(70, 25));
    EXPECT_EQ(f.tree->FocusedColumn(), 3);
}

struct KeyCase {
    const char* name;
    TColumnIndex start;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    TColumnIndex wantColumn;
    int wantRow;
};

const KeyCase kKeyCases[] = {
    {"RightSkipsUnfocusable", 0, {{Qt::Key_Right, {}}}, 2, 0},
    {"LeftAtFirstStays", 0, {{Qt::Key_Left, {}}}, 0, 0},
    {"RightTwiceReachesLast", 0, {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}}, 3, 0},
    {"HomeGoesToFirstColumn", 3, {{Qt::Key_Home, {}}}, 0, 0},
    {"EndGoesToLastColumn", 0, {{Qt::Key_End, {}}}, 3, 0},
    {"TabToNextCell", 0, {{Qt::Key_Tab, {}}}, 2, 0},
    {"TabFromLastCellWrapsToNextRow", 3, {{Qt::Key_Tab, {}}}, 0, 1},
    {"BacktabToPreviousCell", 3, {{Qt::Key_Backtab, Qt::ShiftModifier}}, 2, 0},
    {"ColumnPageRight", 0, {{Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier}}, 2, 0},
};

class ColumnKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColumnKeys, MoveTheFocusedColumn)
{
    const KeyCase& c = GetParam();
    CellTree f(130);  // two columns and a bit fit into the client
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
    f.columns[1].SetOptions(f.columns[1].Options() - TLTColumnOptions{coAllowFocus});
    f.tree->SetFocusedNode(f.node(0));
    f.tree->SetFocusedColumn(c.start);
    ASSERT_EQ(f.tree->FocusedColumn(), c.start);
    f.tree->setFocus();
    for (const auto& [key, mods] : c.keys)
        QTest::keyClick(f.tree.get(), Qt::Key(key), mods);
    EXPECT_EQ(f.tree->FocusedColumn(), c.wantColumn);
    EXPECT_EQ(f.tree->FocusedNode(), f.node(c.wantRow));
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnKeys, ::testing::ValuesIn(kKeyCases), CaseName{});

TEST(TreeColumnCells, FocusedColumnRefusesHiddenAndUnknownColumns)
{
    CellTree f;
    f.columns[2].SetOptions(f.columns[2].Options() - TLTColumnOptions{coAllowFocus});
    f.tree->SetFocusedColumn(1);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    f.tree->SetFocusedColumn(2);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    f.tree->SetFocusedColumn(9);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    f.columns.Delete(1);
    EXPECT_EQ(f.tree->FocusedColumn(), NoColumn);
    // The next node to take the focus takes the main column with it.
    f.tree->SetFocusedNode(f.tree->GetLast());
    EXPECT_EQ(f.tree->FocusedColumn(), f.tree->Header().MainColumn());
    EXPECT_NE(f.tree->FocusedColumn(), NoColumn);
}

TEST(TreeColumnCells, SelectingANodeBringsTheFocusToAShownColumn)
{
    CellTree f;
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toMultiSelect, toExtendedFocus});
    f.tree->SetFocusedColumn(2);
    f.columns[2].SetOptions(f.columns[2].Options() - TLTColumnOptions{coVisible});
    // The main column cannot take the focus: the first shown column that can does.
    f.columns[0].SetOptions(f.columns[0].Options() - TLTColumnOptions{coAllowFocus});
    f.tree->SetSelected(f.node(1), true);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    // A shown focused column stays.
    f.tree->SetFocusedColumn(3);
    f.tree->SetSelected(f.node(2), true);
    EXPECT_EQ(f.tree->FocusedColumn(), 3);
}

TEST(TreeColumnCells, ColumnInvalidationCoversOnlyTheColumnsScrolledSpan)
{
    CellTree f(150);
    const int h = f.tree->viewport()->height();
    EXPECT_EQ(f.tree->invalidatedColumnRect(1), QRect(60, 0, 60, h));
    f.tree->SetOffsetX(-40);
    EXPECT_EQ(f.tree->invalidatedColumnRect(1), QRect(20, 0, 60, h));
    EXPECT_TRUE(f.tree->invalidatedColumnRect(NoColumn).isEmpty());
    EXPECT_TRUE(f.tree->invalidatedColumnRect(4).isEmpty());
    f.tree->BeginUpdate();
    EXPECT_TRUE(f.tree->invalidatedColumnRect(1).isEmpty());
    f.tree->EndUpdate();
}

TEST(TreeColumnCells, MovingTheColumnFocusRepaintsTheOldAndTheNewColumnOnly)
{
    CellTree f;
    f.tree->SetFocusedNode(f.node(1));
    f.tree->SetFocusedColumn(0);
    QApplication::processEvents();
    PaintRegions probe;
    f.tree->viewport()->installEventFilter(&probe);
    f.tree->SetFocusedColumn(1);
    QApplication::processEvents();
    f.tree->viewport()->removeEventFilter(&probe);
    EXPECT_TRUE(probe.painted.contains(QPoint(10, 100)));
    EXPECT_TRUE(probe.painted.contains(QPoint(110, 100)));
    EXPECT_FALSE(probe.painted.contains(QPoint(150, 100)));
    EXPECT_FALSE(probe.painted.contains(QPoint(300, 100)));
}

TEST(TreeColumnCells, DisplayRectOfAColumn)
{
    CellTree f;
    const QRect cell = f.tree->GetDisplayRect(f.node(1), 2, false);
    EXPECT_EQ(cell.left(), 120);
    EXPECT_EQ(cell.width(), 59);
    EXPECT_EQ(cell.top(), 18);
    const QRect text = f.tree->GetDisplayRect(f.node(1), 2, true);
    EXPECT_EQ(text.left(), 120 + f.tree->Margin());
    const QRect mainText = f.tree->GetDisplayRect(f.node(1), 0, true);
    EXPECT_GT(mainText.left(), f.tree->Margin());
}

TEST(TreeColumnCells, ScrollColumnIntoView)
{
    CellTree f(100);
    f.setFixed(0);
    EXPECT_FALSE(f.tree->ScrollColumnIntoView(7, false));
    EXPECT_TRUE(f.tree->ScrollColumnIntoView(3, false));
    // Its right edge meets the client's right edge.
    EXPECT_EQ(f.tree->EffectiveOffsetX(), 240 - 100);
    // Back left of the fixed area: its left edge meets the fixed area's right edge.
    EXPECT_TRUE(f.tree->ScrollColumnIntoView(1, false));
    EXPECT_EQ(f.tree->EffectiveOffsetX(), 0);
    EXPECT_TRUE(f.tree->ScrollColumnIntoView(0, false));
    EXPECT_EQ(f.tree->EffectiveOffsetX(), 0);
}

// Sideways steps of the bar, the wheel and the keys beside a fixed column.
struct SidewaysCase {
    const char* name;
    std::function<void(TLazyStringTree&)> step;
    int wantOffsetX;
    bool perWheelLine;  // wantOffsetX is multiplied by the system's lines per notch
};

void sendWheel(TLazyStringTree& tree, int delta, Qt::KeyboardModifiers mods)
{
    const QPointF at(30, 20);
    QWheelEvent notch(at, tree.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree.viewport(), &notch);
}

// A client of 120 pixels over eight columns of 60, the first fixed: a page is the 60 pixels
// beside it, a line the columns' width.
const SidewaysCase kSidewaysCases[] = {
    {"BarPageStepsBesideTheFixedColumn",
     [](TLazyStringTree& t) { t.WMScroll(Qt::Horizontal, TBaseLazyTree::SB_PAGEDOWN); }, -60,
     false},
    {"CtrlWheelPagesBesideTheFixedColumn",
     [](TLazyStringTree& t) { sendWheel(t, -120, Qt::ControlModifier); }, -60, false},
    {"WheelLinesAreColumnWidths", [](TLazyStringTree& t) { sendWheel(t, -120, {}); }, -60, true},
    // A fixed column wider than the client leaves no page to scroll, in no direction.
    {"NoPageBesideAWideFixedColumn",
     [](TLazyStringTree& t) {
         t.SetOffsetX(-60);
         t.Header().Columns()[0].SetWidth(150);
         t.WMScroll(Qt::Horizontal, TBaseLazyTree::SB_PAGEDOWN);
     },
     -60, false},
};

class ColumnSideways : public ::testing::TestWithParam<SidewaysCase> {};

TEST_P(ColumnSideways, StepsLeaveNoColumnUnseen)
{
    CellTree f(120);
    for (int i = 0; i < 4; ++i)
        f.columns.Add().SetWidth(60);
    f.setFixed(0);
    ASSERT_EQ(f.tree->viewport()->width(), 120);
    ASSERT_LT(f.tree->RootNode()->TotalHeight, std::uint32_t(f.tree->viewport()->height()));
    GetParam().step(*f.tree);
    const int lines = GetParam().perWheelLine ? QApplication::wheelScrollLines() : 1;
    EXPECT_EQ(f.tree->OffsetX(), GetParam().wantOffsetX * lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnSideways, ::testing::ValuesIn(kSidewaysCases), CaseName{});

// The menu key opens the menu in the middle of the focused cell's text, however long the text.
TEST(TreeColumnCells, TheMenuKeyOpensInsideTheFocusedCell)
{
    CellTree f(300);
    f.overrides[{0, 1}] = QString(40, QLatin1Char('W'));
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    f.tree->SetFocusedNode(f.node(0));
    f.tree->SetFocusedColumn(1);
    f.tree->setFocus();
    QPoint at(-1, -1);
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, QPoint p, bool&,
                                 QMenu*&) { at = p; };
    QTest::keyClick(f.tree.get(), Qt::Key_Menu);
    const QRect text = f.tree->GetDisplayRect(f.node(0), 1, true);
    EXPECT_EQ(at.x(), text.left() + 30);
    EXPECT_EQ(at.y(), (text.top() + text.bottom() + 1) / 2);
}

// Tab goes on to the next row in the tree's order, a parent before its children, also where
// the children are painted above their parent.
TEST(TreeColumnCells, TabFromTheLastCellGoesToTheFirstChild)
{
    CellTree f(300, 2);
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
    f.tree->SetAnimationDuration(0);
    PLazyNode parent = f.node(0);
    PLazyNode child = f.tree->AddChild(parent);
    f.tree->SetExpanded(parent, true);
    f.tree->SetFocusedNode(parent);
    f.tree->SetFocusedColumn(3);
    f.tree->setFocus();
    QTest::keyClick(f.tree.get(), Qt::Key_Tab);
    EXPECT_EQ(f.tree->FocusedNode(), child);
    EXPECT_EQ(f.tree->FocusedColumn(), 0);
    QTest::keyClick(f.tree.get(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.tree->FocusedNode(), parent);
    EXPECT_EQ(f.tree->FocusedColumn(), 3);
}

TEST(TreeColumnCells, NodeHeightSplittersOnlyInFixedColumns)
{
    CellTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toNodeHeightResize});
    f.setFixed(0);
    EXPECT_TRUE(f.tree->CanSplitterResizeNode(QPoint(5, 17), f.node(0), 0));
    EXPECT_FALSE(f.tree->CanSplitterResizeNode(QPoint(65, 17), f.node(0), 1));
}

TEST(TreeColumnCells, MaxColumnWidthCountsRowsInViewOnlyWhenSmart)
{
    CellTree f(400, 100);
    f.overrides[{80, 1}] = QString(30, QChar('m'));
    const int smart = f.tree->GetMaxColumnWidth(1, true);
    const int all = f.tree->GetMaxColumnWidth(1, false);
    EXPECT_GT(all, smart);
    EXPECT_GT(smart, 0);
    // Ctrl+Add fits the columns to their contents (column 1 takes the long text).
    f.tree->setFocus();
    QTest::keyClick(f.tree.get(), Qt::Key_Plus, Qt::ControlModifier);
    for (int i = 0; i < 1000 && f.columns.AnimationRunning(); ++i)
        f.columns.AnimationStep();
    EXPECT_EQ(f.columns[1].Width(), all);
    QTest::keyClick(f.tree.get(), Qt::Key_Minus, Qt::ControlModifier);
    for (int i = 0; i < 1000 && f.columns.AnimationRunning(); ++i)
        f.columns.AnimationStep();
    EXPECT_EQ(f.columns[1].Width(), 60);
}

TEST(TreeColumnCells, ColumnOrderFollowsTheReadingDirection)
{
    CellTree f;
    f.tree->SetAutoOptions(f.tree->options().AutoOptions
                           + TLTAutoOptions{toAutoBidiColumnOrdering});
    f.tree->setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(f.columns.PositionToIndex(), (std::vector<TColumnIndex>{3, 2, 1, 0}));
    EXPECT_EQ(f.columns[0].BiDiMode(), bdRightToLeft);
    f.tree->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(f.columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 1, 2, 3}));
}

TEST(TreeColumnCells, ColumnColourFillsItsCellsOnScreen)
{
    CellTree f;
    f.columns[2].SetColor(clRed);
    f.overrides[{0, 2}] = "";
    const QImage shot = f.tree->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 9), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(100, 9), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(200, 9), QColor(255, 0, 0));
    // The header band above the rows shows once the header is visible: drawn with frames, its
    // background right of the last column.
    f.tree->SetPaintOptions(f.tree->options().PaintOptions - TLTPaintOptions{toThemeAware});
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoVisible});
    f.header.SetBackground(clBlue);
    const QImage whole = f.tree->grab().toImage();
    EXPECT_EQ(whole.pixelColor(300, 5), QColor(0, 0, 255));
    EXPECT_EQ(whole.pixelColor(150, f.header.Height() + 9), QColor(255, 0, 0));
}

TEST(TreeColumnCells, AutoFitAsksBeforeEachColumn)
{
    CellTree f;
    std::vector<TColumnIndex> asked;
    std::vector<TColumnIndex> fitted;
    f.tree->OnBeforeAutoFitColumn = [&](TLTHeader&, TColumnIndex c, TSmartAutoFitType&,
                                        bool& allowed) {
        asked.push_back(c);
        allowed = c != 2;
    };
    f.tree->OnAfterAutoFitColumn = [&](TLTHeader&, TColumnIndex c) { fitted.push_back(c); };
    f.columns[1].SetOptions(f.columns[1].Options() - TLTColumnOptions{coResizable});
    f.columns[3].SetPosition(0);
    f.header.AutoFitColumns(false, smaNoColumn);
    // By position, skipping the column that may not be resized.
    EXPECT_EQ(asked, (std::vector<TColumnIndex>{3, 0, 2}));
    EXPECT_EQ(fitted, (std::vector<TColumnIndex>{3, 0}));
    EXPECT_EQ(f.columns[3].Width(), f.tree->GetMaxColumnWidth(3));
    EXPECT_EQ(f.columns[2].Width(), 60);
}

TEST(TreeColumnCells, ContentWidthIsTheColumnsWidth)
{
    CellTree f(100);
    EXPECT_EQ(f.tree->RangeX(), 240);
    f.columns[0].SetWidth(100);
    EXPECT_EQ(f.tree->RangeX(), 280);
}

}  // namespace
}  // namespace zfw::test
