// The string tree: texts through OnGetText, the default text, paths, the width cache, static
// text and multi-line nodes.

#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace zfw::test {
namespace {

struct TextTree {
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    std::map<PLazyNode, QString> texts;
    std::map<PLazyNode, QString> statics;
    int asked = 0;

    TextTree()
    {
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->resize(300, 200);
    }
    // Three nodes, each the child of the one before, with the texts "A", "B" and "C".
    std::array<PLazyNode, 3> chain()
    {
        useTexts();
        PLazyNode a = tree->AddChild(nullptr);
        PLazyNode b = tree->AddChild(a);
        PLazyNode c = tree->AddChild(b);
        texts = {{a, "A"}, {b, "B"}, {c, "C"}};
        return {a, b, c};
    }
    void useTexts()
    {
        tree->OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                                 QString& text) {
            ++asked;
            const auto& source = type == ttNormal ? texts : statics;
            if (auto it = source.find(n); it != source.end())
                text = it->second;
        };
    }
    std::vector<CanvasOp> textsPainted()
    {
        RecordingCanvas canvas(tree->palette());
        tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0), {poUnbuffered});
        std::vector<CanvasOp> out;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Text)
                out.push_back(op);
        return out;
    }
};

TEST(TreeString, WithoutTextEventsCellsPaintEmptyButGetTextSaysNode)
{
    TextTree f;
    PLazyNode n = f.tree->AddChild(nullptr);
    EXPECT_EQ(f.tree->DefaultText(), "Node");
    EXPECT_EQ(f.tree->GetText(n, NoColumn), "Node");
    EXPECT_TRUE(f.textsPainted().empty());
    // Widths are measured from the default text.
    EXPECT_GT(f.tree->cachedTextWidth(n), 0u);
    EXPECT_THROW(f.tree->GetText(nullptr, NoColumn), ELazyTreeAssertion);
}

TEST(TreeString, PathJoinsTheTextsFromTheTop)
{
    TextTree f;
    const auto [a, b, c] = f.chain();
    EXPECT_EQ(f.tree->Path(a, NoColumn, '\\'), "A\\");
    EXPECT_EQ(f.tree->Path(c, NoColumn, '\\'), "A\\B\\C\\");
    EXPECT_EQ(f.tree->Path(nullptr, NoColumn, '\\'), "\\");
}

TEST(TreeString, TheWidthCacheIsResetByAFontChangeAReinitialisationAndAChildCount)
{
    TextTree f;
    f.useTexts();
    PLazyNode a = f.tree->AddChild(nullptr);
    PLazyNode b = f.tree->AddChild(a);
    f.texts = {{a, "AAAA"}, {b, "BBBB"}};
    f.tree->SetExpanded(a, true);
    f.tree->GetDisplayRect(a, NoColumn, true);
    f.tree->GetDisplayRect(b, NoColumn, true);
    ASSERT_GT(f.tree->cachedTextWidth(a), 0u);
    ASSERT_GT(f.tree->cachedTextWidth(b), 0u);
    f.tree->ReinitNode(a, false);
    EXPECT_EQ(f.tree->cachedTextWidth(a), 0u);
    EXPECT_GT(f.tree->cachedTextWidth(b), 0u);
    f.tree->GetDisplayRect(a, NoColumn, true);
    // A new child count forgets only the node's own width.
    f.tree->SetChildCount(a, 2);
    EXPECT_EQ(f.tree->cachedTextWidth(a), 0u);
    EXPECT_GT(f.tree->cachedTextWidth(b), 0u);
    f.tree->GetDisplayRect(a, NoColumn, true);
    f.tree->ReinitNode(a, true);
    EXPECT_EQ(f.tree->cachedTextWidth(a), 0u);
    EXPECT_EQ(f.tree->cachedTextWidth(b), 0u);
    f.tree->GetDisplayRect(a, NoColumn, true);
    f.tree->GetDisplayRect(b, NoColumn, true);
    QFont bigger = f.tree->font();
    bigger.setPointSize(bigger.pointSize() + 6);
    f.tree->setFont(bigger);
    EXPECT_EQ(f.tree->cachedTextWidth(a), 0u);
    EXPECT_EQ(f.tree->cachedTextWidth(b), 0u);
}

// A node invalidated, by the owner or by a new text, forgets its width and its measured height,
// so that a variable-height row follows its text.
// The horizontal bar follows a text set through SetText at once: it reaches the new end.
TEST(TreeString, SetTextWidensTheScrollRangeToTheNewText)
{
    TextTree f;
    f.useTexts();
    f.tree->OnNewText = [&f](TBaseLazyTree&, PLazyNode n, TColumnIndex, const QString& text) {
        f.texts[n] = text;
    };
    PLazyNode n = f.tree->AddChild(nullptr);
    f.texts[n] = QStringLiteral("x");
    f.tree->show();
    QApplication::processEvents();
    ASSERT_EQ(f.tree->horizontalScrollBar()->maximum(), 0);
    const QString wide(80, QChar('W'));
    f.tree->SetText(n, NoColumn, wide);
    EXPECT_GT(f.tree->RangeX(), QFontMetrics(f.tree->font()).horizontalAdvance(wide));
    EXPECT_EQ(f.tree->horizontalScrollBar()->maximum(),
              f.tree->RangeX() - f.tree->viewport()->width());
}

// The text rectangle of a node lies where its text is painted, at every level, also with one
// indentation step for all levels.
TEST(TreeString, TheTextRectangleIsWhereTheTextIsPainted)
{
    TextTree f;
    const auto [a, b, c] = f.chain();
    f.tree->FullExpand(nullptr);
    for (const bool fixedIndent : {false, true}) {
        SCOPED_TRACE(fixedIndent);
        TLTPaintOptions paint = f.tree->options().PaintOptions;
        if (fixedIndent)
            paint.include(toFixedIndent);
        f.tree->SetPaintOptions(paint);
        const auto painted = f.textsPainted();
        ASSERT_EQ(painted.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            PLazyNode n = std::vector<PLazyNode>{a, b, c}[i];
            EXPECT_EQ(painted[i].rect.Left,
                      f.tree->GetDisplayRect(n, NoColumn, true).left() + f.tree->TextMargin());
        }
        if (fixedIndent) {
            EXPECT_EQ(painted[2].rect.Left, painted[0].rect.Left);
        }
    }
}

// The owner may ask for one text drawn opaque; the texts after it are transparent again.
TEST(TreeString, AnOpaqueTextIsTheOwnersChoiceForOneText)
{
    TextTree f;
    f.useTexts();
    PLazyNode a = f.tree->AddChild(nullptr);
    PLazyNode b = f.tree->AddChild(nullptr);
    PLazyNode c = f.tree->AddChild(nullptr);
    f.texts = {{a, "Aaa"}, {b, "Bbb"}, {c, "Ccc"}};
    f.tree->OnPaintText = [b](TBaseLazyTree&, ICanvas& canvas, PLazyNode n, TColumnIndex,
                              TVSTTextType) {
        if (n == b)
            canvas.setTextBackground(clYellow);
    };
    const auto painted = f.textsPainted();
    ASSERT_EQ(painted.size(), 3u);
    EXPECT_EQ(painted[0].color2, clNone);
    EXPECT_EQ(painted[1].color2, clYellow);
    EXPECT_EQ(painted[2].color2, clNone);

    // On the screen the box behind the text takes the colour, and only that row's.
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p, f.tree->palette());
        f.tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0), {poUnbuffered});
    }
    std::map<PLazyNode, int> yellow;
    for (PLazyNode n : {a, b, c}) {
        const QRect r = f.tree->GetDisplayRect(n, NoColumn, false);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                yellow[n] += img.pixelColor(x, y) == QColor(Qt::yellow) ? 1 : 0;
    }
    EXPECT_EQ(yellow[a], 0);
    EXPECT_GT(yellow[b], 20);
    EXPECT_EQ(yellow[c], 0);
}

TEST(TreeString, AnInvalidatedNodeIsMeasuredAgain)
{
    TextTree f;
    f.useTexts();
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toVariableNodeHeight});
    std::map<PLazyNode, int> measured;
    f.tree->OnMeasureItem = [&](TBaseLazyTree&, PLazyNode n, int& height) {
        ++measured[n];
        height = 18 * int(f.texts[n].count('\n') + 1);
    };
    PLazyNode a = f.tree->AddChild(nullptr);
    PLazyNode b = f.tree->AddChild(nullptr);
    f.texts = {{a, "A"}, {b, "B"}};
    f.tree->GetNodeHeight(a);
    f.tree->GetNodeHeight(b);
    measured.clear();

    f.texts[a] = "A\nA";
    f.tree->InvalidateNode(a);
    EXPECT_EQ(f.tree->GetNodeHeight(a), 36u);
    EXPECT_EQ(f.tree->GetNodeHeight(b), 18u);
    EXPECT_EQ(measured[a], 1);
    EXPECT_EQ(measured[b], 0);

    f.tree->OnNewText = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex, const QString& text) {
        f.texts[n] = text;
    };
    f.tree->SetText(b, NoColumn, "B\nB\nB");
    EXPECT_EQ(f.tree->GetNodeHeight(b), 54u);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeString, StaticTextFollowsTheCellTextUnlessCentredOrMultiLine)
{
    TextTree f;
    f.useTexts();
    PLazyNode a = f.tree->AddChild(nullptr);
    PLazyNode b = f.tree->AddChild(nullptr);
    f.texts = {{a, "A"}, {b, "B"}};
    f.statics = {{a, "(3 records)"}, {b, "(1 record)"}};
    EXPECT_EQ(f.textsPainted().size(), 2u);
    f.tree->SetStringOptions(f.tree->StringOptions() + TLTStringOptions{toShowStaticText});
    auto texts = f.textsPainted();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, "(3 records)");
    EXPECT_GT(texts[1].rect.Left, texts[0].rect.Left);
    f.tree->SetMultiline(b, true);
    EXPECT_EQ(f.textsPainted().size(), 3u);
    f.tree->SetAlignment(taCenter);
    EXPECT_EQ(f.textsPainted().size(), 2u);
}

// Texts the owner paints in another font are measured in that font: the label, the static
// text placed behind it and the horizontal range follow the painted texts.
TEST(TreeString, TextsAreMeasuredInTheFontTheOwnerPaintsThemIn)
{
    TextTree f;
    f.useTexts();
    PLazyNode a = f.tree->AddChild(nullptr);
    f.texts = {{a, "abcdefgh"}};
    f.statics = {{a, "static"}};
    f.tree->SetStringOptions(f.tree->StringOptions() + TLTStringOptions{toShowStaticText});
    f.tree->InvalidateNode(a);
    f.tree->UpdateHorizontalRange();
    const std::int64_t plainRange = f.tree->RangeX();
    QFont larger = f.tree->font();
    larger.setPointSize(larger.pointSize() * 3);
    f.tree->OnPaintText = [&larger](TBaseLazyTree&, ICanvas& canvas, PLazyNode, TColumnIndex,
                                    TVSTTextType) { canvas.setFont(larger); };
    f.tree->InvalidateNode(a);
    f.tree->UpdateHorizontalRange();
    const QFontMetrics plain(f.tree->font());
    const QFontMetrics painted(larger);
    const int width = painted.horizontalAdvance(f.texts[a]);
    EXPECT_EQ(f.tree->GetDisplayRect(a, NoColumn, true).width(), width + 2 * f.tree->TextMargin());
    EXPECT_EQ(f.tree->RangeX() - plainRange, width - plain.horizontalAdvance(f.texts[a])
                                                 + painted.horizontalAdvance(f.statics[a])
                                                 - plain.horizontalAdvance(f.statics[a]));
    const auto texts = f.textsPainted();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_GE(texts[1].rect.Left, texts[0].rect.Left + width);
}

TEST(TreeString, AMultiLineNodeWrapsItsTextWithinTheRow)
{
    TextTree f;
    f.useTexts();
    f.tree->show();
    PLazyNode a = f.tree->AddChild(nullptr);
    f.tree->SetMultiline(a, true);
    f.tree->SetNodeHeight(a, 80);
    f.texts = {{a, "one two three four five six seven eight nine ten eleven twelve"}};
    const auto texts = f.textsPainted();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].text.contains('\n'));
    const int lines = int(texts[0].text.count('\n')) + 1;
    EXPECT_EQ(f.tree->ComputeNodeHeight(nullptr, a, NoColumn),
              lines * QFontMetrics(f.tree->font()).height());
}

TEST(TreeString, CaptionsTravelWithTheStream)
{
    TextTree source;
    source.useTexts();
    PLazyNode a = source.tree->AddChild(nullptr);
    PLazyNode b = source.tree->AddChild(nullptr);
    source.tree->AddChild(nullptr);
    source.texts[a] = QStringLiteral("Zähler \U0001F600");
    source.texts[b] = QStringLiteral("x");
    for (PLazyNode n = source.tree->GetFirstNoInit(); n; n = source.tree->GetNextNoInit(n))
        source.tree->GetText(n, NoColumn);  // initialises the node
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source.tree->SaveToStream(buffer, nullptr);

    TextTree target;
    target.tree->OnNewText = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex column,
                                 const QString& text) {
        EXPECT_EQ(column, NoColumn);
        target.texts[n] = text;
    };
    buffer.seek(0);
    target.tree->LoadFromStream(buffer);
    std::vector<QString> got;
    for (PLazyNode n = target.tree->GetFirstNoInit(); n; n = target.tree->GetNextNoInit(n))
        got.push_back(target.texts.count(n) ? target.texts[n] : QStringLiteral("-"));
    // The third node has the default text "Node" from no handler: it is stored too.
    EXPECT_EQ(got, (std::vector<QString>{source.texts[a], "x", "Node"}));

    // Without toSaveCaptions no text is written.
    source.tree->SetStringOptions(source.tree->StringOptions() - TLTStringOptions{toSaveCaptions});
    QBuffer bare;
    bare.open(QIODevice::ReadWrite);
    source.tree->SaveToStream(bare, nullptr);
    EXPECT_EQ(bare.size(), 16 + 3 * 35);
}

// The caption chunk comes after the user data, and only for a node that is initialised and
// has a text: a node of the owner's empty text, or one never initialised, stores none.
TEST(TreeString, CaptionsFollowTheUserDataOfInitialisedNodesWithText)
{
    TextTree source;
    source.useTexts();
    source.tree->OnSaveNode = [](LazyTreeModel&, PLazyNode, QIODevice& s) { s.write("AB", 2); };
    source.tree->SetMiscOptions(source.tree->options().MiscOptions - TLTMiscOptions{toInitOnSave});
    PLazyNode named = source.tree->AddChild(nullptr);
    PLazyNode empty = source.tree->AddChild(nullptr);
    source.texts[named] = QStringLiteral("hi");
    source.texts[empty] = QString();
    source.tree->SetChildCount(empty, 1);
    ASSERT_FALSE(empty->FirstChild->has(vsInitialized));
    auto saved = [&](PLazyNode n) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        source.tree->SaveToStream(buffer, n);
        // Past the header, the count, the anchor and the base chunk's header and body.
        return buffer.data().mid(16 + 8 + 8 + 19).toHex(' ');
    };
    EXPECT_EQ(saved(named), "04 00 00 00 02 00 00 00 41 42 03 00 00 00 04 00 00 00 68 00 69 00");
    // The child's record sits inside the base chunk; what follows is the parent's own.
    const QByteArray parentTail = saved(empty);
    EXPECT_TRUE(parentTail.endsWith("04 00 00 00 02 00 00 00 41 42")) << parentTail.constData();
    EXPECT_EQ(saved(empty->FirstChild), "04 00 00 00 02 00 00 00 41 42");
}

}  // namespace
}  // namespace zfw::test
