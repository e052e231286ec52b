/*
 * Converts between the grid's rich-text runs and a QTextDocument, and uses such a document to
 * measure and paint a cell's rich text. Measuring and painting both go through layOut, which
 * parses the cell text with ReadRichText, loads the runs and sets the wrap width. RenderRichCell
 * can then swap paragraph sides and override the colour before drawing into a transparent image.
 * formatOf and runOf are the two halves of one per-run format mapping, so a field added to RichRun
 * needs both.
 */
#include "grid/paint/RichCellPaint.h"

#include "platform/Colors.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// The rich editor's superscript and subscript: 40 twips, in half points.
constexpr int kRichEditOffset = 4;

// Size is in half points, so a Size of 20 becomes 10 pt. A Size of 0 or less, or a Color of
// clNone, leaves the document's default size or colour. Weight, italic and underline are always
// set explicitly.
QTextCharFormat formatOf(const RichRun& run)
{
    QTextCharFormat f;
    f.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.Italic);
    f.setFontUnderline(run.Underline);
    if (run.Color != clNone)
        f.setForeground(toQColor(run.Color));
    if (run.Size > 0)
        f.setFontPointSize(run.Size / 2.0);
    // The document knows raised and lowered text, not by how much.
    if (run.Offset != 0)
        f.setVerticalAlignment(run.Offset > 0 ? QTextCharFormat::AlignSuperScript
                                              : QTextCharFormat::AlignSubScript);
    return f;
}

RichRun runOf(const QTextCharFormat& f, const QString& text)
{
    RichRun run;
    run.Text = text;
    // Any weight at or above Bold reads as bold, so a heavier weight comes back as plain Bold.
    run.Bold = f.fontWeight() >= QFont::Bold;
    run.Italic = f.fontItalic();
    run.Underline = f.fontUnderline();
    // A format without a foreground brush, or with an empty one, leaves Color at RichRun's
    // default.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        run.Color = fromQColor(f.foreground().color());
    // A size of 10.5 pt gives Size 21, because the doubled value is rounded to whole half points.
    if (f.hasProperty(QTextFormat::FontPointSize))
        run.Size = qRound(f.fontPointSize() * 2);
    // Raised and lowered text used to be stored as plain text, losing the editor's
    // superscript and subscript; they are stored as 40 twips up or down.
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        run.Offset = kRichEditOffset;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        run.Offset = -kRichEditOffset;
    return run;
}

}  // namespace

// Splits each run at '\n'. The first part continues the current paragraph, and each later part
// starts a new block carrying the run's format, so "a\nb" becomes "a", a block break, then "b".
// Empty parts insert no text, so a run that is only "\n" just breaks the paragraph.
void LoadRichRuns(QTextDocument& doc, const QList<RichRun>& runs)
{
    doc.clear();
    QTextCursor cursor(&doc);
    for (const RichRun& run : runs) {
        const QTextCharFormat f = formatOf(run);
        const QStringList parts = run.Text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), f);
            if (!parts[i].isEmpty())
                cursor.insertText(parts[i], f);
        }
    }
}

QList<RichRun> RichRunsOf(const QTextDocument& doc)
{
    QList<RichRun> runs;
    auto add = [&runs](RichRun run) {
        if (!runs.isEmpty() && runs.back().sameFormat(run))
            runs.back().Text += run.Text;
        else
            runs.push_back(std::move(run));
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // No break is emitted before the first block, which matches LoadRichRuns, where n
        // paragraphs come from n-1 newlines.
        if (block != doc.begin())
            add(runOf(block.charFormat(), QStringLiteral("\n")));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QString text = frag.text();
            // Soft line breaks (U+2028) inside a paragraph also become '\n', so after a reload
            // they turn into paragraph breaks.
            text.replace(QChar::LineSeparator, u'\n');
            add(runOf(frag.charFormat(), text));
        }
    }
    return runs;
}

namespace {

// A margin of 0 makes the document's size that of the text alone. With wordWrap off, a width of -1
// lets lines run to their natural length; std::max keeps a zero or negative cell width positive.
void layOut(QTextDocument& doc, const QString& rtf, const QFont& font, int width, bool wordWrap)
{
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    LoadRichRuns(doc, ReadRichText(rtf).Runs);
    doc.setTextWidth(wordWrap ? std::max(1, width) : -1);
}

// A right-to-left grid lays its cells out mirrored: the paragraphs swap sides within the cell's
// width (their text keeps its reading order). The picture used to keep them at the left.
void mirrorParagraphs(QTextDocument& doc, int width, bool wordWrap)
{
    // Alignment only takes effect within a set text width, so the width is set even without
    // wrapping; NoWrap keeps lines unbroken while they still align inside that width.
    if (!wordWrap) {
        QTextOption option = doc.defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        doc.setDefaultTextOption(option);
    }
    doc.setTextWidth(std::max(1, width));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
        // No alignment and left alignment both go right, right goes left, and centre or justify
        // keep only those bits. AlignAbsolute stops a right-to-left paragraph from swapping the
        // side back, and the vertical bits are preserved.
        Qt::Alignment side = Qt::AlignRight;
        if (h & Qt::AlignRight)
            side = Qt::AlignLeft;
        else if (h & (Qt::AlignHCenter | Qt::AlignJustify))
            side = h & (Qt::AlignHCenter | Qt::AlignJustify);
        f.setAlignment(side | Qt::AlignAbsolute | (f.alignment() & ~Qt::AlignHorizontal_Mask));
        // The changed format only takes effect once it is written back through a cursor on the
        // block; editing the copy f alone changes nothing.
        QTextCursor(b).setBlockFormat(f);
    }
}

}  // namespace

// For example, unwrapped text with an ideal width of 37.2 gives 38, and a height of 15.1 gives 16
// + 4 = 20.
QSize RichCellSize(const QString& rtf, const QFont& font, int width, bool wordWrap)
{
    QTextDocument doc;
    layOut(doc, rtf, font, width, wordWrap);
    const QSizeF size = doc.size();
    const int w = wordWrap ? std::max(1, width) : int(std::ceil(doc.idealWidth()));
    return {w, int(std::ceil(size.height())) + 4};
}

QImage RenderRichCell(const QString& rtf, const QFont& font, TColor color, QSize size,
                      bool wordWrap, bool oneColor, bool mirrored)
{
    // An empty size returns a null QImage before any document is built.
    if (size.isEmpty())
        return {};
    QTextDocument doc;
    layOut(doc, rtf, font, size.width(), wordWrap);
    if (mirrored)
        mirrorParagraphs(doc, size.width(), wordWrap);
    // mergeCharFormat over the whole document replaces only the foreground, so each run keeps its
    // weight, size and raised or lowered position.
    if (oneColor) {
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        QTextCharFormat ink;
        ink.setForeground(toQColor(color));
        all.mergeCharFormat(ink);
    }

    // The image is cleared to transparent so that only the glyphs cover the cell. The palette's
    // Text colour inks runs that have no foreground of their own.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, toQColor(color));
    ctx.clip = QRectF(QPointF(0, 0), size);
    // Both the painter and the context clip at the image bounds, so text larger than the size is
    // cut.
    painter.setClipRect(ctx.clip);
    doc.documentLayout()->draw(&painter, ctx);
    return picture;
}

}  // namespace zfw
