// The string tree's exports: HTML, RTF, text with a separator, a custom export through events,
// the clipboard's text formats and the CSV file.

#include "tree/LazyTreesExport.h"

#include "common/ScopeGuard.h"
#include "tree/LazyTreesString.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace zfw {

// Buffers

namespace {

// The room to add when n more units do not fit: n rounded up to whole steps of 4096, but at
// least half the room there is, so that a large export is not copied again every 4096 units.
qsizetype grownCapacity(qsizetype capacity, qsizetype n)
{
    // Worked: capacity 10000 and n 100 give 10000 + max(4096, 5000) = 15000, while an empty buffer
    // asked for anywhere from 1 to 4096 units gets exactly 4096. With n 0 and capacity 0 the
    // result stays 0.
    return capacity + std::max((n + 4095) / 4096 * 4096, capacity / 2);
}

}  // namespace

void TBufferedString::grow(qsizetype n)
{
    // The room is the string's size, its characters uninitialised until written.
    m_data.resize(grownCapacity(m_data.size(), n));
}

void TBufferedRawByteString::Add(const QByteArray& s)
{
    // An empty piece returns before the capacity test, so it never causes a reserve.
    if (s.isEmpty())
        return;
    // The test is >=, so a piece that would exactly fill the remaining room still grows the buffer
    // first; reserve keeps the bytes already held, and the append that follows does not need to
    // reallocate on its own.
    if (s.size() >= m_data.capacity() - m_data.size())
        m_data.reserve(grownCapacity(m_data.capacity(), s.size()));
    m_data.append(s);
}

void TBufferedRawByteString::AddNewLine()
{
    // Two bytes are appended; with two or fewer left, the buffer first grows by at least one 4096
    // step.
    if (m_data.capacity() - m_data.size() <= 2)
        m_data.reserve(grownCapacity(m_data.capacity(), 4096));
    m_data.append("\r\n");
}

// Pure pieces

QByteArray WrapClipboardHtml(const QByteArray& utf8Html)
{
    // n counts bytes, so the input must already be UTF-8 bytes for the offsets below to match the
    // output.
    const qsizetype n = utf8Html.size();
    auto line = [](const char* name, qsizetype value) {
        return QByteArray(name) + QByteArray::number(value).rightJustified(8, '0') + "\r\n";
    };
    // Each header line carries an eight-digit, zero-padded number, so the header is always 13 + 20
    // + 18 + 24 + 22 = 97 bytes, which is the StartHTML offset.
    QByteArray out = "Version:1.0\r\n";
    out += line("StartHTML:", 97);
    out += line("EndHTML:", n + 301);
    // The doctype (62 bytes), the head (84) and the body opening with its marker (26) add 172 to
    // 97, giving StartFragment 269; the fragment's n bytes end at n + 269, and the 32 bytes of
    // closing markup bring EndHTML to n + 301. Changing any of these strings means changing the
    // numbers with them.
    out += line("StartFragment:", 269);
    out += line("EndFragment:", n + 269);
    out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    out +=
        "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
        "<body><!--StartFragment-->";
    out += utf8Html;
    out += "<!--EndFragment--></body></html>";
    return out;
}

QChar listSeparator(const QLocale& locale)
{
    // Qt has no list separator of its own; where the comma is the decimal point, spreadsheets
    // separate lists with a semicolon.
    return locale.decimalPoint() == QLatin1String(",") ? QChar(';') : QChar(',');
}

QByteArray rtfPaperSize(QLocale::MeasurementSystem system)
{
    // Both sizes are in twips, each with the width larger than the height; the metric system picks
    // the first pair and every other measurement system the second.
    return system == QLocale::MetricSystem ? QByteArray("\\paperw16840\\paperh11907")
                                           : QByteArray("\\paperw15840\\paperh12240");
}

// A value is quoted where a reader would otherwise take it apart: it holds the separator (an
// empty separator is never looked for), or a line break, which written raw would end the row
// early and read its rest as another node, or it begins with a double quote, which a reader
// takes for an opening quote and runs on through separators and rows to the next one. A quote
// further on is read as it is and stays unquoted.
bool needsQuotes(QStringView value, QStringView separator)
{
    if (value.startsWith(u'"'))
        return true;
    // A one-character separator is tested in the same pass as the line breaks; otherwise '\r'
    // stands in, which adds nothing to that test, and a longer separator is searched for as a
    // whole. An empty separator takes neither branch.
    const QChar single = separator.size() == 1 ? separator[0] : QChar(u'\r');
    return std::any_of(value.begin(), value.end(),
                       [single](QChar c) { return c == '\r' || c == '\n' || c == single; })
           || (separator.size() > 1 && value.contains(separator));
}

// Written straight into the buffer: an export quotes a value in every few cells, and a copy of
// each with its quotes doubled cost three allocations apiece.
void addExportValue(TBufferedString& buffer, QStringView value, QStringView separator)
{
    if (!needsQuotes(value, separator)) {
        buffer.Add(value);
        return;
    }
    buffer.Add(u"\"");
    // Each quote is copied together with a second one right after it. Worked: the value "x"
    // (quotes included) comes out as """x""": the opening quote, "" for the first quote, x" plus "
    // for the second, the empty rest, then the closing quote.
    for (qsizetype from = 0;;) {
        const qsizetype quote = value.indexOf(u'"', from);
        if (quote < 0) {
            buffer.Add(value.mid(from));
            break;
        }
        buffer.Add(value.mid(from, quote + 1 - from));
        buffer.Add(u"\"");
        from = quote + 1;
    }
    buffer.Add(u"\"");
}

QString htmlEscaped(const QString& text)
{
    const auto special = [](QChar c) { return c == '&' || c == '<' || c == '>' || c == '"'; };
    // Text without any of the four characters is returned as it is, with no new string built.
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    // Texts went into the document as they were, so a < or & broke the table and node texts
    // could inject markup into the clipboard's HTML.
    QString out;
    // The result is at least as long as the input, so that length is reserved up front and each
    // entity only lengthens it.
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// Written straight into the buffer: the HTML export escapes every cell, and a copy of each text
// cost an allocation wherever a character needed an entity.
void addHtmlEscaped(TBufferedString& buffer, QStringView text)
{
    // Runs between special characters are added as views of the input, each special character
    // replaced by its entity. Worked: a<b adds "a", "&lt;", then "b" after the loop; a text with
    // no special character is added whole by the final Add.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        QStringView entity;
        switch (c) {
        case u'&': entity = u"&amp;"; break;
        case u'<': entity = u"&lt;"; break;
        case u'>': entity = u"&gt;"; break;
        case u'"': entity = u"&quot;"; break;
        default: continue;
        }
        buffer.Add(text.mid(from, i - from));
        buffer.Add(entity);
        from = i + 1;
    }
    buffer.Add(text.mid(from));
}

QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 10);
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += "{\\par}";
        else if (c == QLatin1Char('\r'))
            continue;
        else
            out += "\\u" + QByteArray::number(std::int16_t(c.unicode())) + "\\'3f";
    }
    return out;
}

// The tree's exports

namespace {

// A canvas that draws nothing: it only keeps the font a text handler chose and whether it
// chose one.
class ExportCanvas final : public ICanvas {
public:
    void fillRect(const TRect&, TColor) override {}
    void frameRect(const TRect&, TColor) override {}
    void line(int, int, int, int, TColor, int) override {}
    void text(const TRect&, const QString&, int, TColor) override {}
    // The only call that records anything: a text handler's font replaces the held one and sets
    // the flag the exports read to decide on an inline style or a font change.
    void setFont(const QFont& font) override
    {
        m_font = font;
        m_changed = true;
    }
    void pushClip(const TRect&) override {}
    void popClip() override {}
    // Color conversion is handed to colorToRGB; nothing about it is kept.
    TColor toRGB(TColor c) const override { return colorToRGB(c); }

    // The tree's font, the change flag cleared.
    void reset(const QFont& font)
    {
        // Called before painting a cell so that a font left by an earlier handler call does not
        // count as this cell's change.
        m_font = font;
        m_changed = false;
    }
    const QFont& font() const { return m_font; }
    bool changed() const { return m_changed; }

private:
    QFont m_font;
    bool m_changed = false;
};

TAlignment mirrored(TAlignment a, bool rtl)
{
    // Right-to-left columns swap left and right alignment; centered text and any other value stay
    // as they are.
    if (!rtl)
        return a;
    switch (a) {
    case taLeftJustify: return taRightJustify;
    case taRightJustify: return taLeftJustify;
    case taCenter: break;
    }
    return a;
}

QString htmlAlign(TAlignment a)
{
    // Left justified and any value not listed fall through to align=left.
    switch (a) {
    case taRightJustify: return QStringLiteral(" align=right");
    case taCenter: return QStringLiteral(" align=center");
    case taLeftJustify: break;
    }
    return QStringLiteral(" align=left");
}

QString colorAsHex(const QColor& c)
{
    // Each channel is written as two zero-padded hex digits, then upper-cased: red 255, green 0,
    // blue 10 give #FF000A. Alpha is not written.
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Halves to the even neighbour, as the page and twip arithmetic wants.
long roundEven(double v) { return std::lrint(v); }

}  // namespace

void TCustomLazyStringTree::exportTexts(PLazyNode node, TColumnIndex column, TLTExportType type,
                                        QString& cellText, QString& staticText)
{
    // Already inside this export type, the text is fetched without touching the type;
    // ContentToText sets etText once, so each of its cells takes this path.
    if (m_textExportType == type) {
        // Both outputs are cleared first, so a DoGetText that sets nothing leaves them empty
        // instead of holding the previous cell's text.
        cellText.clear();
        staticText.clear();
        DoGetText(node, column, cellText, staticText);
        return;
    }
    // Otherwise the type is switched for this one DoGetText call; the guard puts the outer type
    // back on return or when the handler throws.
    const TLTExportType outer = m_textExportType;
    m_textExportType = type;
    ScopeGuard restore([&] { m_textExportType = outer; });
    cellText.clear();
    staticText.clear();
    DoGetText(node, column, cellText, staticText);
}

bool TCustomLazyStringTree::passesExportFilter(PLazyNode node)
{
    // emVisibleDueToExpansion looks at the direct parent only: top-level nodes and children of an
    // expanded parent pass. A mode not listed falls through to true.
    switch (ExportMode()) {
    case emAll: return true;
    case emChecked: return node->CheckState == csCheckedNormal;
    case emUnchecked: return node->CheckState == csUncheckedNormal;
    case emVisibleDueToExpansion:
        return node->Parent == RootNode() || node->Parent->has(vsExpanded);
    case emSelected: return node->has(vsSelected);
    }
    return true;
}

PLazyNode TCustomLazyStringTree::firstExportNode(TVSTTextSourceType source)
{
    // A source not listed yields no node, so the export writes only its frame and header.
    switch (source) {
    case tstAll: return GetFirst();
    case tstInitialized: return GetFirstInitialized();
    case tstSelected: return GetFirstSelected();
    case tstCutCopySet: return GetFirstCutCopy();
    case tstVisible: return GetFirstVisible(nullptr, true);
    case tstChecked: return GetFirstChecked(csCheckedNormal);
    }
    return nullptr;
}

PLazyNode TCustomLazyStringTree::nextExportNode(PLazyNode node, TVSTTextSourceType source)
{
    // A cancelled operation ends the walk here: returning null stops each loop that steps with
    // this method, the depth passes included, at the next node.
    if (OperationCanceled())
        return nullptr;
    switch (source) {
    case tstAll: return GetNext(node);
    case tstInitialized: return GetNextInitialized(node);
    case tstSelected: return GetNextSelected(node);
    case tstCutCopySet: return GetNextCutCopy(node);
    case tstVisible: return GetNextVisible(node, false);
    case tstChecked: return GetNextChecked(node, csCheckedNormal);
    }
    return nullptr;
}

TLTExportColumns TCustomLazyStringTree::exportColumns()
{
    TLTExportColumns out;
    const TLTHeader& header = Header();
    TLazyTreeColumns& columns = header.Columns();
    if (!header.UseColumns()) {
        // Without header columns every export sees the one implicit column.
        out.HeaderFont = font();
        // The implicit column has Index NoColumn, the client width and the tree's own alignment
        // for both cell and caption; it is placed in both lists, and UseColumns is set only in the
        // branch below.
        TLTExportColumn implicit;
        implicit.Index = NoColumn;
        implicit.Width = clientWidth();
        implicit.Alignment = Alignment();
        implicit.CaptionAlignment = Alignment();
        implicit.RightToLeft = UseRightToLeftReading();
        out.Visible.push_back(implicit);
        out.All.push_back(implicit);
        return out;
    }
    auto describe = [&](TColumnIndex index) {
        const TLazyTreeColumn& c = columns[index];
        TLTExportColumn e;
        e.Index = index;
        e.Text = c.Text();
        e.Width = c.Width();
        e.Alignment = c.Alignment();
        e.CaptionAlignment = c.CaptionAlignment();
        e.RightToLeft = c.UseRightToLeftReading();
        e.ParentColor = c.Options().contains(coParentColor);
        e.Color = c.Color();
        return e;
    };
    out.UseColumns = true;
    out.HeaderVisible = header.Options().contains(hoVisible);
    out.MainColumn = header.MainColumn();
    out.HeaderHeight = header.Height();
    out.HeaderFont = header.Font();
    // Visible follows the order GetVisibleColumns returns; All lists indices 0 to Count - 1,
    // hidden columns included. SaveToCSVFile writes All, the other exports Visible.
    for (const TLazyTreeColumn* c : columns.GetVisibleColumns())
        out.Visible.push_back(describe(TColumnIndex(c->Index())));
    for (TColumnIndex i = 0; i < columns.Count(); ++i)
        out.All.push_back(describe(i));
    return out;
}

namespace {

// The operation bracket every export runs in, so that CancelOperation can stop it.
template <class Tree>
auto exportOperation(Tree& tree)
{
    // BeginOperation runs as soon as exportOperation is called; the returned lambda, given to a
    // ScopeGuard, ends the operation on every exit. It holds the tree by reference, so it must not
    // outlive it.
    tree.BeginOperation(okExport);
    return [&tree] { tree.EndOperation(okExport); };
}

}  // namespace

QString TCustomLazyStringTree::ContentToHTML(TVSTTextSourceType source, const QString& caption)
{
    // The guard is the first local, so the operation stays open while the whole body runs,
    // handlers included.
    ScopeGuard endOperation(exportOperation(*this));
    const TLTExportColumns cols = exportColumns();
    const QColor textColor = NodeFontColor();
    TBufferedString buffer;

    auto writeStyle = [&](const QString& name, const QFont& f) {
        // An empty name writes the style as an inline style attribute, used for a cell whose font
        // a handler changed; a name writes a class rule into the style sheet. Only the attribute
        // form escapes the family, since it sits inside double quotes.
        const bool attribute = name.isEmpty();
        buffer.Add(attribute ? QStringLiteral(" style=\"{") : QLatin1Char('.') + name + '{');
        const QString family = attribute ? htmlEscaped(f.family()) : f.family();
        buffer.Add(QStringLiteral("font-family: '%1'; ").arg(family));
        // A font set in pixels reports no positive point size, so its pixel size is written
        // instead.
        if (f.pointSize() > 0)
            buffer.Add(QStringLiteral("font-size: %1pt; ").arg(f.pointSize()));
        else
            buffer.Add(QStringLiteral("font-size: %1px; ").arg(f.pixelSize()));
        buffer.Add(QStringLiteral("font-style: %1; ")
                       .arg(f.italic() ? QLatin1String("italic") : QLatin1String("normal")));
        buffer.Add(QStringLiteral("font-weight: %1; ")
                       .arg(f.bold() ? QLatin1String("bold") : QLatin1String("normal")));
        buffer.Add(QStringLiteral("text-decoration: %1; ")
                       .arg(f.underline() ? QLatin1String("underline") : QLatin1String("none")));
        // The color is always the node font color, whatever font is passed.
        buffer.Add(QStringLiteral("color: ") + colorAsHex(textColor) + QStringLiteral(";}"));
        if (attribute)
            buffer.Add(QStringLiteral("\""));
    };

    const QString padding =
        QStringLiteral("padding-left: %1px; padding-right: %1px;").arg(Margin());
    QString tableAttributes = QStringLiteral(" ");
    // The caption is escaped because it lands inside a quoted attribute.
    if (!caption.isEmpty())
        tableAttributes += QStringLiteral("caption=\"") + htmlEscaped(caption) + '"';
    // The table's border is the tree's frame line plus its border ring.
    if (BorderStyle() != bsNone)
        tableAttributes += QStringLiteral(" border=\"%1\" frame=box").arg(BorderWidth() + 1);

    buffer.Add(u"<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    buffer.Add(u"<style type=\"text/css\">");
    buffer.AddNewLine();
    writeStyle(QStringLiteral("default"), font());
    buffer.AddNewLine();
    writeStyle(QStringLiteral("header"), cols.HeaderFont);
    buffer.AddNewLine();

    const TLTPaintOptions paint = options().PaintOptions;
    const bool horz = paint.contains(toShowHorzGridLines);
    const bool vert = paint.contains(toShowVertGridLines);
    const QString lineWord = LineStyle() == lsSolid ? QStringLiteral("solid;")
                                                    : QStringLiteral("dotted;");
    // Horizontal grid lines give the indent filler cells a top and bottom border in the tree's
    // line style; without them those cells have no border.
    if (horz)
        buffer.Add(QStringLiteral(".noborder{ border-bottom:1px; border-left: 0px; border-right: "
                                  "0px; border-top: 1px;border-style:")
                   + lineWord);
    else
        buffer.Add(u".noborder{border-style: none;");
    buffer.Add(padding);
    buffer.Add(u"}");
    buffer.AddNewLine();
    buffer.Add(u".normalborder {vertical-align: top; ");
    buffer.Add(vert ? QStringLiteral("border-right: 1px; border-left: 1px; ")
                    : QStringLiteral("border-right: none; border-left:none; "));
    buffer.Add(horz ? QStringLiteral("border-top: 1px; border-bottom: 1px; ")
                    : QStringLiteral("border-top:none; border-bottom: none;"));
    buffer.Add(u"border-width: thin; border-style: ");
    buffer.Add(lineWord);
    buffer.Add(padding);
    buffer.Add(u"}");
    buffer.Add(u"</style>");
    buffer.AddNewLine();
    buffer.Add(
        QStringLiteral("<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=")
        + colorAsHex(BackGroundColor()) + tableAttributes + QStringLiteral(" cellspacing=\"0\">"));
    buffer.AddNewLine();

    // A first pass over the same nodes and filter finds the deepest level, which fixes the number
    // of indent columns; OnBeforeNodeExport is not asked here, so a node it later skips still
    // counts toward the depth.
    std::uint32_t maxLevel = 0;
    for (PLazyNode n = firstExportNode(source); n; n = nextExportNode(n, source))
        if (passesExportFilter(n))
            maxLevel = std::max(maxLevel, GetNodeLevel(n));

    const QString buttonFace = colorAsHex(palette().color(QPalette::Button));
    if (cols.UseColumns) {
        if (OnBeforeHeaderExport)
            OnBeforeHeaderExport(*this, etHTML);
        buffer.Add(QStringLiteral("<tr class=\"header\" style=\"") + padding
                   + QStringLiteral("\">"));
        buffer.AddNewLine();
        for (const TLTExportColumn& c : cols.Visible) {
            if (OnBeforeColumnExport)
                OnBeforeColumnExport(*this, etHTML, c.Index);
            buffer.Add(QStringLiteral("<th height=\"%1px\"").arg(cols.HeaderHeight));
            if (c.RightToLeft)
                buffer.Add(u" dir=\"rtl\"");
            buffer.Add(htmlAlign(mirrored(c.CaptionAlignment, c.RightToLeft)));
            // The main column's caption spans the maxLevel indent columns plus its own: with
            // maxLevel 2 the header cell gets colspan 3.
            if (maxLevel > 0 && c.Index == cols.MainColumn)
                buffer.Add(QStringLiteral(" colspan=\"%1\"").arg(maxLevel + 1));
            buffer.Add(QStringLiteral(" bgcolor=") + buttonFace
                       + QStringLiteral(" width=\"%1px\">").arg(c.Width));
            addHtmlEscaped(buffer, c.Text);
            buffer.Add(u"</th>");
            if (OnAfterColumnExport)
                OnAfterColumnExport(*this, etHTML, c.Index);
        }
        buffer.Add(u"</tr>");
        buffer.AddNewLine();
        if (OnAfterHeaderExport)
            OnAfterHeaderExport(*this, etHTML);
    }

    QString cellText;
    QString staticText;
    const bool showStatic = FStringOptions.contains(toShowStaticText);
    // What stays the same from row to row is formatted once.
    const QFont treeFont = font();
    ExportCanvas canvas;
    canvas.reset(treeFont);
    const QString indentText = QString::number(Indent());
    QString heightText;
    // Starting at -1 makes the first row format its height text.
    int lastHeight = -1;
    std::vector<QString> columnColors;
    std::vector<QString> alignments;
    // Colors and alignments are computed once per visible column and read by the same index ci in
    // every row.
    for (const TLTExportColumn& c : cols.Visible) {
        columnColors.push_back(colorAsHex(toQColor(c.Color, palette())));
        alignments.push_back(htmlAlign(mirrored(c.Alignment, c.RightToLeft)));
    }
    for (PLazyNode node = firstExportNode(source); node; node = nextExportNode(node, source)) {
        if (!passesExportFilter(node))
            continue;
        // A before-node handler that returns false drops the node from the table.
        if (OnBeforeNodeExport && !OnBeforeNodeExport(*this, etHTML, node))
            continue;
        const std::uint32_t level = GetNodeLevel(node);
        // Under variable node heights this can measure the node and fire OnMeasureItem during the
        // export.
        const int height = int(GetNodeHeight(node));
        buffer.Add(u" <tr class=\"default\">");
        buffer.AddNewLine();
        if (height != lastHeight) {
            heightText = QString::number(height);
            lastHeight = height;
        }
        for (std::size_t ci = 0; ci < cols.Visible.size(); ++ci) {
            const TLTExportColumn& c = cols.Visible[ci];
            // The font goes back only after a handler changed it: a copy of it per cell showed.
            if (canvas.changed())
                canvas.reset(treeFont);
            // DoPaintText lets the owner set a font on the canvas; when it does, the flag gives
            // this cell an inline style, and the next cell starts again from the tree font.
            DoPaintText(node, canvas, c.Index, ttNormal);
            const bool main = c.Index == cols.MainColumn;
            const QString& columnColor = columnColors[ci];
            if (main) {
                // Each level above the node's own gets one filler cell; with no header columns or
                // a parent-colored column only the first filler carries the height and the
                // borders.
                for (std::uint32_t i = 0; i < level; ++i) {
                    if (!cols.UseColumns || c.ParentColor) {
                        if (i == 0) {
                            buffer.Add(u" <td height=\"");
                            buffer.Add(heightText);
                            buffer.Add(u"px\" class=\"normalborder\">&nbsp;</td>");
                        } else {
                            buffer.Add(u" <td>&nbsp;</td>");
                        }
                    } else {
                        buffer.Add(u"<td class=\"noborder\" width=\"");
                        buffer.Add(indentText);
                        buffer.Add(u"\" height=\"");
                        buffer.Add(heightText);
                        buffer.Add(u"px\" bgcolor=");
                        buffer.Add(columnColor);
                        buffer.Add(u">&nbsp;</td>");
                    }
                }
            }
            if (canvas.changed()) {
                buffer.Add(u" <td class=\"normalborder\" ");
                writeStyle(QString(), canvas.font());
                buffer.Add(u" height=\"");
            } else {
                buffer.Add(u" <td class=\"normalborder\"  height=\"");
            }
            buffer.Add(heightText);
            buffer.Add(u"px\"");
            if (c.RightToLeft)
                buffer.Add(u" dir=\"rtl\"");
            buffer.Add(alignments[ci]);
            // Worked with maxLevel 2: a level 0 node's main cell spans 3, a level 1 node has one
            // filler and spans 2, a level 2 node has two fillers and no colspan, so every row
            // fills the same maxLevel + 1 columns.
            if (main && maxLevel > 0 && level < maxLevel) {
                buffer.Add(u" colspan=\"");
                buffer.Add(QString::number(maxLevel - level + 1));
                buffer.Add(u"\"");
            }
            // A column with its own color paints its cells; a parent-colored column leaves them to
            // the table background.
            if (cols.UseColumns && !c.ParentColor) {
                buffer.Add(u" bgcolor=");
                buffer.Add(columnColor);
            }
            buffer.Add(u">");
            // The texts are asked for after the paint call; the static text follows a space only
            // when toShowStaticText is set.
            exportTexts(node, c.Index, etHTML, cellText, staticText);
            addHtmlEscaped(buffer, cellText);
            if (!staticText.isEmpty() && showStatic) {
                buffer.Add(u" ");
                addHtmlEscaped(buffer, staticText);
            }
            buffer.Add(u"</td>");
        }
        if (OnAfterNodeExport)
            OnAfterNodeExport(*this, etHTML, node);
        buffer.Add(u" </tr>");
        buffer.AddNewLine();
    }
    buffer.Add(u"</table>");
    return buffer.AsString();
}

QByteArray TCustomLazyStringTree::ContentToRTF(TVSTTextSourceType source)
{
    ScopeGuard endOperation(exportOperation(*this));
    const TLTExportColumns cols = exportColumns();
    TBufferedRawByteString body;
    // Fonts and colors are collected while the body is written; their tables are written only
    // afterwards, in front of the body in out.
    QStringList fonts;
    std::vector<QColor> colors;
    // These hold the last font, color and size written into the body, -1 meaning none yet; a
    // control word is written only when the value changes, and the state runs on across cells and
    // rows.
    int currentFont = -1;
    int currentColor = -1;
    int currentSize = -1;
    // dpi is at least 1, so the point and twip conversions never divide by zero.
    const int dpi = std::max(1, logicalDpiX());
    const QColor textColor = NodeFontColor();

    // Worked: a 16-pixel font at 96 dpi gives 16 * 72 / 96 = 12 points.
    auto pointSize = [dpi](const QFont& f) {
        if (f.pointSize() > 0)
            return f.pointSize();
        return int(roundEven(f.pixelSize() * 72.0 / dpi));
    };
    auto writeText = [&](const QString& text, const QFont& f) {
        if (text.isEmpty())
            return;
        // Underline, italic and bold are switched on before each text and off right after it, so
        // unlike font, color and size they never carry into the next text.
        if (f.underline())
            body.Add("\\ul");
        if (f.italic())
            body.Add("\\i");
        if (f.bold())
            body.Add("\\b");
        int index = -1;
        for (int i = 0; i < fonts.size(); ++i)
            if (QString::compare(fonts[i], f.family(), Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0) {
            fonts << f.family();
            currentFont = int(fonts.size()) - 1;
            body.Add("\\f" + QByteArray::number(currentFont));
        } else if (index != currentFont) {
            currentFont = index;
            body.Add("\\f" + QByteArray::number(currentFont));
        }
        // The color looked for is always textColor, so the table holds at most one color and every
        // text uses \cf1.
        auto colorIt = std::find(colors.begin(), colors.end(), textColor);
        const int colorIndex = int(colorIt - colors.begin());
        if (colorIt == colors.end())
            colors.push_back(textColor);
        if (colorIndex != currentColor) {
            currentColor = colorIndex;
            // The color table opens with an empty entry, so table index i is written as \cf(i +
            // 1).
            body.Add("\\cf" + QByteArray::number(currentColor + 1));
        }
        const int size = pointSize(f);
        if (size != currentSize) {
            currentSize = size;
            // \fs counts half points: 12 points are written as \fs24.
            body.Add("\\fs" + QByteArray::number(2 * size));
        }
        body.Add(" ");
        body.Add(rtfEscaped(text));
        if (f.underline())
            body.Add("\\ul0");
        if (f.italic())
            body.Add("\\i0");
        if (f.bold())
            body.Add("\\b0");
    };
    // Worked: 100 pixels at 96 dpi are 100 * 1440 / 96 = 1500 twips.
    auto twips = [dpi](long pixels) {
        return QByteArray::number(qint64(roundEven(pixels * 1440.0 / dpi)));
    };

    body.Add("\\uc1\\trowd\\trgaph70");
    if (cols.UseColumns) {
        // Each \cellx gives a cell's right edge, so the widths are summed: columns 100 and 50
        // pixels wide at 96 dpi give \cellx1500 and \cellx2250.
        long right = 0;
        for (const TLTExportColumn& c : cols.Visible) {
            right += c.Width;
            body.Add("\\cellx" + twips(right));
        }
    } else {
        body.Add("\\cellx" + twips(clientWidth()));
    }

    // Any alignment other than right or center becomes \ql.
    auto rtfAlign = [](TAlignment a) -> const char* {
        switch (a) {
        case taRightJustify: return "\\qr";
        case taCenter: return "\\qc";
        case taLeftJustify: break;
        }
        return "\\ql";
    };
    if (cols.UseColumns) {
        if (OnBeforeHeaderExport)
            OnBeforeHeaderExport(*this, etRTF);
        body.Add("\\pard\\intbl");
        for (const TLTExportColumn& c : cols.Visible) {
            if (OnBeforeColumnExport)
                OnBeforeColumnExport(*this, etRTF, c.Index);
            body.Add(rtfAlign(mirrored(c.CaptionAlignment, c.RightToLeft)));
            writeText(c.Text, cols.HeaderFont);
            body.Add("\\cell");
            if (OnAfterColumnExport)
                OnAfterColumnExport(*this, etRTF, c.Index);
        }
        body.Add("\\row");
        if (OnAfterHeaderExport)
            OnAfterHeaderExport(*this, etRTF);
    }

    ExportCanvas canvas;
    QString cellText;
    QString staticText;
    QByteArray tabs;
    std::uint32_t tabsLevel = 0;
    const bool showStatic = FStringOptions.contains(toShowStaticText);
    for (PLazyNode node = firstExportNode(source); node; node = nextExportNode(node, source)) {
        if (!passesExportFilter(node))
            continue;
        if (OnBeforeNodeExport && !OnBeforeNodeExport(*this, etRTF, node))
            continue;
        const std::uint32_t level = GetNodeLevel(node);
        for (const TLTExportColumn& c : cols.Visible) {
            exportTexts(node, c.Index, etRTF, cellText, staticText);
            body.Add("\\pard\\intbl");
            const TAlignment a = mirrored(c.Alignment, c.RightToLeft);
            // Left alignment is not written, since it is the paragraph default after \pard.
            if (a != taLeftJustify)
                body.Add(rtfAlign(a));
            // Unlike the HTML export, the canvas is reset to the tree font before every cell.
            canvas.reset(font());
            DoPaintText(node, canvas, c.Index, ttNormal);
            if (c.Index == cols.MainColumn && level >= 1) {
                // The tab run is rebuilt only when the level differs from the last one: level 2
                // gives \tab\tab followed by a space.
                if (level != tabsLevel) {
                    tabs = QByteArray("\\tab").repeated(qsizetype(level)) + ' ';
                    tabsLevel = level;
                }
                body.Add(tabs);
            }
            writeText(cellText, canvas.font());
            if (!staticText.isEmpty() && showStatic) {
                // The static text gets its own paint call with ttStatic and is written in whatever
                // font the canvas holds after it.
                DoPaintText(node, canvas, c.Index, ttStatic);
                body.Add(" ");
                writeText(staticText, canvas.font());
            }
            body.Add("\\cell");
        }
        body.Add("\\row");
        body.AddNewLine();
        if (OnAfterNodeExport)
            OnAfterNodeExport(*this, etRTF, node);
    }
    body.Add("\\pard\\par");

    TBufferedRawByteString out;
    // The font table lists fonts in the order the body first used them, so each \fN in the body
    // names the Nth entry.
    out.Add("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        // A font name is written as ASCII with the group characters escaped, so that no name
        // can end the table early.
        QByteArray name;
        for (QChar ch : fonts[i]) {
            if (ch == '\\' || ch == '{' || ch == '}')
                name += '\\';
            // Worked: a family A{B} is written as A\{B\}; each character outside printable ASCII
            // becomes '?'.
            name += ch.unicode() < 0x80 && ch.unicode() >= 0x20 ? char(ch.unicode()) : '?';
        }
        out.Add("{\\f" + QByteArray::number(i) + ' ' + name + ";}");
    }
    out.Add("}{\\colortbl;");
    for (const QColor& c : colors)
        out.Add("\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                + "\\blue" + QByteArray::number(c.blue()) + ';');
    out.Add("}");
    // The paper size follows the tree's locale.
    out.Add(rtfPaperSize(locale().measurementSystem()));
    out.Add("\\margl720\\margr720\\margt720\\margb720");
    // The body goes after the tables and page settings; the final brace closes the document group.
    out.Add(body.AsString());
    out.Add("}");
    return out.AsString();
}

QString TCustomLazyStringTree::ContentToText(TVSTTextSourceType source, const QString& separator)
{
    ScopeGuard endOperation(exportOperation(*this));
    const TLTExportColumns cols = exportColumns();
    TBufferedString buffer;

    // Unlike the HTML and RTF exports, neither this pass nor the rows apply the export filter or
    // OnBeforeNodeExport: every node the source yields is written.
    std::uint32_t maxLevel = 0;
    for (PLazyNode n = firstExportNode(source); n; n = nextExportNode(n, source))
        maxLevel = std::max(maxLevel, GetNodeLevel(n));
    // indent holds maxLevel separators; its first level * step characters give level separators
    // without building a string per row.
    const QString indent = separator.repeated(qsizetype(maxLevel));
    const qsizetype step = separator.size();
    const bool showStatic = FStringOptions.contains(toShowStaticText);

    if (cols.UseColumns) {
        for (std::size_t i = 0; i < cols.Visible.size(); ++i) {
            const TLTExportColumn& c = cols.Visible[i];
            addExportValue(buffer, c.Text, separator);
            if (i + 1 < cols.Visible.size()) {
                // The main caption is followed by the full indent, matching the maxLevel
                // separators each row puts around its main value, so the captions after it line up
                // with the values.
                if (c.Index == cols.MainColumn)
                    buffer.Add(indent);
                buffer.Add(separator);
            }
        }
        buffer.AddNewLine();
    }

    QString cellText;
    QString staticText;
    // A cell's text and its static text joined, its room kept from cell to cell.
    QString joined;
    // Set once for the whole export: the texts are asked for millions of cells.
    const TLTExportType outer = m_textExportType;
    m_textExportType = etText;
    // The guard restores the outer type when the export ends or a handler throws.
    ScopeGuard restore([&] { m_textExportType = outer; });
    for (PLazyNode node = firstExportNode(source); node; node = nextExportNode(node, source)) {
        const qsizetype level = qsizetype(GetNodeLevel(node));
        if (!cols.UseColumns) {
            // Without columns each line is its level's indent and the node's one text; no static
            // text is written here.
            exportTexts(node, NoColumn, etText, cellText, staticText);
            buffer.Add(QStringView(indent).left(level * step));
            // The text ends the line, so a separator in it moves no other value: it stays as it
            // is. A line break or a leading quote would still break the rows.
            addExportValue(buffer, cellText, QStringView());
            buffer.AddNewLine();
            continue;
        }
        for (std::size_t i = 0; i < cols.Visible.size(); ++i) {
            const TLTExportColumn& c = cols.Visible[i];
            const bool main = c.Index == cols.MainColumn;
            exportTexts(node, c.Index, etText, cellText, staticText);
            if (main)
                buffer.Add(QStringView(indent).left(level * step));
            if (!staticText.isEmpty() && showStatic) {
                joined.clear();
                joined.append(cellText).append(QLatin1Char(' ')).append(staticText);
                addExportValue(buffer, joined, separator);
            } else {
                addExportValue(buffer, cellText, separator);
            }
            // Worked with a tab separator and maxLevel 2: a level 1 node writes one tab, its
            // value, then one more tab, so the values after the main column start in the same
            // field on every line.
            if (main)
                buffer.Add(QStringView(indent).left((qsizetype(maxLevel) - level) * step));
            if (i + 1 < cols.Visible.size())
                buffer.Add(separator);
        }
        buffer.AddNewLine();
    }
    return buffer.AsString();
}

void TCustomLazyStringTree::ContentToCustom(TVSTTextSourceType source)
{
    ScopeGuard endOperation(exportOperation(*this));
    const TLTExportColumns cols = exportColumns();
    if (OnBeforeTreeExport)
        OnBeforeTreeExport(*this, etCustom);
    // Column events fire only with header columns whose header is visible; the other exports write
    // captions whenever there are header columns.
    if (cols.UseColumns && cols.HeaderVisible) {
        if (OnBeforeHeaderExport)
            OnBeforeHeaderExport(*this, etCustom);
        for (const TLTExportColumn& c : cols.Visible) {
            if (OnBeforeColumnExport)
                OnBeforeColumnExport(*this, etCustom, c.Index);
            if (OnColumnExport)
                OnColumnExport(*this, etCustom, c.Index);
            if (OnAfterColumnExport)
                OnAfterColumnExport(*this, etCustom, c.Index);
        }
        if (OnAfterHeaderExport)
            OnAfterHeaderExport(*this, etCustom);
    }
    for (PLazyNode node = firstExportNode(source); node; node = nextExportNode(node, source)) {
        if (!passesExportFilter(node))
            continue;
        // Here the before-node handler's answer is not used: every node that passes the filter
        // gets OnNodeExport.
        if (OnBeforeNodeExport)
            OnBeforeNodeExport(*this, etCustom, node);
        if (OnNodeExport)
            OnNodeExport(*this, etCustom, node);
        if (OnAfterNodeExport)
            OnAfterNodeExport(*this, etCustom, node);
    }
    if (OnAfterTreeExport)
        OnAfterTreeExport(*this, etCustom);
}

namespace {

using ClipboardRenderer = QByteArray (*)(TCustomLazyStringTree&, TVSTTextSourceType);

struct ClipboardTextFormat {
    const char* name;  // as registered
    ClipboardRenderer render;
    // 1 for the 8-bit and RTF formats, 2 for the UTF-16 one.
    int nulBytes;  // the width of the closing NUL character
};

QByteArray utf16Bytes(const QString& s)
{
    // The UTF-16 units are copied as they sit in memory, two bytes each, so the byte order is the
    // host's.
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// The text formats by registered name. Text that other programs read as 8-bit text is UTF-8
// here: no character is lost on the way. HTML goes as the document itself, as clipboards of
// this platform carry it; the "HTML Format" a caller asks for by name is the wrapped form.
const std::array<ClipboardTextFormat, 6> kClipboardTextFormats{{
    {"Plain text",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) {
         return t.ContentToText(s, QStringLiteral("\t")).toUtf8();
     },
     1},
    {"Unicode text",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) {
         return utf16Bytes(t.ContentToUnicode(s, QLatin1Char('\t')));
     },
     2},
    {"CSV",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) {
         // The locale's list separator gives a semicolon where the comma is the decimal point.
         return t.ContentToText(s, QString(listSeparator(t.locale()))).toUtf8();
     },
     1},
    {"Rich Text Format",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) { return t.ContentToRTF(s); }, 1},
    {"Rich Text Format Without Objects",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) { return t.ContentToRTF(s); }, 1},
    {"HTML Format",
     [](TCustomLazyStringTree& t, TVSTTextSourceType s) {
         // The HTML is encoded to UTF-8 before wrapping because the wrapper's offsets count bytes.
         return WrapClipboardHtml(t.ContentToHTML(s).toUtf8());
     },
     1},
}};

// Which format renders a MIME type of the clipboard; both text formats travel as text/plain,
// which receivers read as UTF-8.
struct MimeFormat {
    // Matched exactly against the requested MIME type.
    const char* mime;
    // Looked up by name in kClipboardTextFormats.
    const char* format;
};
// text/html is not listed because RenderOLEData renders it itself.
const std::array<MimeFormat, 3> kMimeFormats{
    {{"text/plain", "Plain text"}, {"text/csv", "CSV"}, {"text/rtf", "Rich Text Format"}}};

}  // namespace

// Names match without regard to case and the first match wins; the closing NUL is one or two zero
// bytes, by nulBytes.
QByteArray TCustomLazyStringTree::ContentToClipboard(const QString& format,
                                                     TVSTTextSourceType source)
{
    // Closed by a NUL character, as readers of clipboard text in memory expect.
    for (const ClipboardTextFormat& f : kClipboardTextFormats)
        if (QString::compare(format, QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.render(*this, source) + QByteArray(f.nulBytes, '\0');
    // An unknown name returns an empty array, with no NUL added.
    return {};
}

QByteArray TCustomLazyStringTree::RenderOLEData(const QString& mimeType, bool forClipboard)
{
    // The base class answers first; only when it renders nothing for this type does the string
    // tree render text.
    QByteArray data = TBaseLazyTree::RenderOLEData(mimeType, forClipboard);
    if (!data.isEmpty())
        return data;
    // Clipboard requests read the cut/copy set, all others the selection.
    const TVSTTextSourceType source = forClipboard ? tstCutCopySet : tstSelected;
    // MIME data carries its size, so the closing NUL would be a character of the pasted text;
    // and text/html is the document itself, without the wrapper.
    if (mimeType == QLatin1String("text/html"))
        return ContentToHTML(source).toUtf8();
    // All three mapped formats end in a single NUL byte, so chopped(1) removes exactly that NUL; a
    // known name always gets its NUL, so the array is never empty here.
    for (const MimeFormat& m : kMimeFormats)
        if (mimeType == QLatin1String(m.mime))
            return ContentToClipboard(QLatin1String(m.format), source).chopped(1);
    return {};
}

bool TCustomLazyStringTree::SaveToCSVFile(const QString& fileNameWithPath, bool includeHeading,
                                          QString* error)
{
    // An empty path fails at once and leaves error untouched.
    if (fileNameWithPath.isEmpty())
        return false;
    const TLTExportColumns cols = exportColumns();
    // Every value is quoted with its quotes doubled: a"b becomes "a""b". The separator here is
    // always a comma, whatever the locale.
    auto quoted = [](QString s) {
        s.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    };
    TBufferedString buffer;
    if (includeHeading) {
        QStringList heading;
        // The heading and each line walk All, hidden columns included, in index order.
        for (const TLTExportColumn& c : cols.All)
            heading << quoted(c.Text);
        buffer.Add(heading.join(QLatin1Char(',')));
        buffer.AddNewLine();
    }
    // Only top-level nodes are written. Without header columns the tree's one text is the
    // file's one column; every line used to come out empty, losing all the content.
    for (PLazyNode node = GetFirstChild(RootNode()); node; node = GetNextSibling(node)) {
        QStringList line;
        for (const TLTExportColumn& c : cols.All) {
            QString text = GetText(node, c.Index);
            // An empty text is written as a quoted single space.
            if (text.isEmpty())
                text = QStringLiteral(" ");
            line << quoted(text);
        }
        buffer.Add(line.join(QLatin1Char(',')));
        buffer.AddNewLine();
    }
    // Written whole through a temporary file, in UTF-8: a failed write keeps the old file, and
    // no character is lost to an 8-bit code page.
    QSaveFile file(fileNameWithPath);
    // When error is given, it receives the file's own message.
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = buffer.AsString().toUtf8();
    // A short write or a failed commit returns false without replacing the target.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace zfw
