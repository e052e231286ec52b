// The text of a string grid cell: selection colours as the text sees them, margins, the room
// a graphic takes beside the text, links, password masking, alignment and word wrap.

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtGridFormat.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GraphicTextRoom.h"
#include "grid/paint/ImageList.h"
#include "grid/paint/MirroredCanvas.h"
#include "grid/paint/RichCellPaint.h"
#include "markup/EsgHTMLE.h"
#include "markup/HtmlEngine.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace zfw {

namespace {

bool isUrlText(const QString& s)
{
    return s.contains(QLatin1String("://")) || s.contains(QLatin1String("mailto:"));
}

QString withoutUrlPrefix(const QString& s)
{
    const int scheme = s.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        return s.mid(scheme + 3);
    const int mail = s.indexOf(QLatin1String("mailto:"));
    return mail >= 0 ? s.mid(mail + 7) : s;
}

// The lines of a wrapped text that fit the height, the last one shown ending in an ellipsis
// when more text follows; the first line is shown even when the cell is lower than it.
QString elideWrapped(const QString& text, const QFont& font, int width, int height)
{
    const QFontMetrics fm(font);
    // The layout breaks at line separators, as the drawn text breaks at its line feeds.
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int used = 0;
    int shownEnd = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (!lines.isEmpty() && used + fm.height() > height)
            break;
        lines << text.mid(line.textStart(), line.textLength()).remove(u'\n');
        shownEnd = line.textStart() + line.textLength();
        used += fm.height();
    }
    layout.endLayout();
    if (lines.isEmpty() || shownEnd >= text.size())
        return text;
    const int last = int(lines.size()) - 1;
    const QString rest = lines[last] + text.mid(shownEnd);
    lines[last] = fm.elidedText(rest.simplified(), Qt::ElideRight, width);
    return lines.join(u'\n');
}

}  // namespace

QString TExtStringGrid::GetFormattedCell(int ACol, int ARow)
{
    const QString text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || ClassifyNumberText(text.trimmed()) == nkNotANumber)
        return text;
    bool isFloat = true;
    QString format = GetFloatFormat(ACol);
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.isEmpty())
        return text;
    // A pattern the value does not fit ("%d" for 12.5, a number beyond the integer range, a
    // pattern with two conversions) leaves the text as stored.
    if (format.contains(u'd')) {
        const CellInt v = GetInts(ACol, ARow);
        return v.ok ? FormatIntPattern(format, v.value).value_or(text) : text;
    }
    const CellFloat v = GetFloats(ACol, ARow);
    return v.ok ? FormatFloatPattern(format, v.value).value_or(text) : text;
}

void TExtStringGrid::DrawRichTextCell(int ACol, int ARow, ICanvas& Canvas, const TRect& Rect)
{
    if (ACol < 0 || ACol >= store().TotalColCount() || ARow < 0 || ARow >= RowCount())
        return;
    const QString text = GetFormattedCell(ACol, ARow);
    if (GetCellTextKind(text, true) != ctkRichText)
        return;
    // Selected as the painter would show it: the framework's state, then the grid's own
    // selection rules (disjunct rows, columns and cells, ShowSelection).
    TGridDrawState state = drawStateOf(DisplColIndex(ACol), ARow);
    paintVisual(ACol, ARow, state);
    const bool selected = state.testFlag(gdSelected);
    // Paper (a printer, a PDF or a recorded picture) keeps the text's own colours; a widget
    // or a picture of one is the screen.
    bool screen = true;
    if (auto* painted = dynamic_cast<QPainterCanvas*>(&Canvas)) {
        const QPaintDevice* device = painted->painter().device();
        const int type = device ? device->devType() : QInternal::UnknownDevice;
        screen = type == QInternal::Widget || type == QInternal::Pixmap || type == QInternal::Image;
    }
    const bool oneColor = selected && screen && !SelectionRTFKeep && SelectionTextColor != clNone;
    const TRect r{Rect.Left + XYOffset.x(), Rect.Top + XYOffset.y(), Rect.Right - XYOffset.x(),
                  Rect.Bottom - XYOffset.y()};
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    Canvas.image(r.Left, r.Top,
                 RenderRichCell(text, font(), oneColor ? SelectionTextColor : FontColor,
                                QSize(r.Width(), r.Height()), store().WordWrap(), oneColor,
                                AsMirrored(Canvas) != nullptr));
}

void TExtStringGrid::DrawCellText(ICanvas& canvas, int RCol, int ARow, const TRect& rect,
                                  TGridDrawState AState, TColor fontColor, TColor brush,
                                  TAlignment HA, TVAlignment VA, bool WW,
                                  const CellGraphicExtent& extent, const QFont& font)
{
    const bool fixed = AState.testFlag(gdFixed);
    TColor urlColor = URLColor;
    if (AState.testFlag(gdSelected) && !fixed && ShowSelection) {
        if (SelectionTextColor != clNone && isEnabled())
            fontColor = SelectionTextColor;
        if (SelectionTextColor != clNone)
            urlColor = SelectionTextColor;
    }
    if (!extent.textAllowed)
        return;

    QString text = GetFormattedCell(RCol, ARow);
    // A formula shows the value the grid calculates for it, then is judged again.
    if (GetCellTextKind(text, EnableHTML) == ctkFormula)
        GetFilterCellText(RCol, ARow, text);
    const int kind = GetCellTextKind(text, EnableHTML);
    if (kind == ctkPackedWide)
        text = UnpackWideText(text);
    bool password = false;
    IsPasswordCell(RCol, ARow, password);
    if (password)
        text = QString(text.size(), PasswordChar);
    if (text.isEmpty())
        return;

    TRect r = rect;
    // A fixed cell's text keeps clear of its raised grid line, however wide the line is.
    if (fixed) {
        r.Left += GridLineWidth();
        r.Top += GridLineWidth();
    }
    r.Left += XYOffset.x();
    // With the margin at the top and left only, right-aligned text reaches the cell's edge.
    if (!XYOffsetTopLeftOnly)
        r.Right -= XYOffset.x();
    r.Top += XYOffset.y();

    TakeGraphicRoom(r, extent.graphic, extent.width, extent.height);
    if (RCol == 0 && HasNodes() && !IsNode(ARow))
        r.Left += GetRowIndent(ARow);

    if (kind == ctkMiniHtml) {
        // The mini-HTML renderer starts its first glyph one pixel in from the point it is
        // given; starting a pixel further left lines it up with a plain text of the column.
        --r.Left;
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;
        HtmlTextCanvas html(&canvas, font, fontColor);
        THtmlDrawParams p;
        // Mini-HTML wraps at the cell's width whatever the cell's word wrap says; EnhTextSize
        // keeps each of its lines on one line instead.
        p.WordWrap = !EnhTextSize;
        p.CellSelected = AState.testFlag(gdSelected) && !fixed && ShowSelection;
        p.AnchorColor = urlColor;
        // Under URLUnderlineOnHover only the link the pointer is over is underlined.
        p.HoverUnderlineOnly = URLUnderlineOnHover;
        if (d->m_anchorCell == QPoint(DisplColIndex(RCol), ARow))
            p.HoverAnchorIndex = d->m_anchorIndex;
        p.BlinkVisible = !EnableBlink || gridBlink();
        // Hidden blinking text and the frame of an animated picture take the cell's colour;
        // the engine's default window colour showed them as stripes in a coloured cell.
        p.BrushColor = brush;
        SetHtmlHighlightColors(p, HighlightColor, HighlightTextColor);
        // Only the cell of a BUTTON control held down gets the pointer and the button state,
        // and only while the pointer is over that button: no other button of this cell or of
        // another cell draws pressed.
        const ControlButtonPress& press = d->m_ctrlPress;
        if (press.FCtrlDown && press.over && press.FCtrlXY == QPoint(RCol, ARow)) {
            p.MouseX = press.pointer.x();
            p.MouseY = press.pointer.y();
            p.MouseDown = true;
        } else if (!press.FCtrlDown && d->m_htmlPointerCell == QPoint(DisplColIndex(RCol), ARow)) {
            // A pointer that merely passes makes the control under it hot, not pressed.
            p.MouseX = d->m_htmlPointer.x();
            p.MouseY = d->m_htmlPointer.y();
        }
        // The pointer is where the screen shows it; the text is laid out before it is mirrored.
        if (const MirroredCanvas* mirrored = AsMirrored(canvas); mirrored && p.MouseX >= 0)
            p.MouseX = mirrored->mirroredX(p.MouseX);
        // Cell texts are data: a project file must not make the grid open local files.
        p.AllowLocalPictures = false;
        HtmlPictureSource pictures = d->m_pictures;
        // "IDX:n" names a picture of the cell's image list, which a grid may choose per cell.
        if (const ImageList* list = GetCellImageList(RCol, ARow); list != d->m_gridImages)
            pictures.imageList = [list](int index) {
                const QPixmap* picture = list ? list->at(index) : nullptr;
                return picture ? picture->toImage() : QImage();
            };
        pictures.paint = [&canvas](const QImage& picture, const TRect& at) {
            DrawHtmlPicture(canvas, picture, at);
        };
        p.Pictures = &pictures;
        THtmlDrawResult result;
        canvas.pushClip(r);
        DrawHtmlText(html, text, r, p, result);
        canvas.popClip();
        canvas.setFont(font);
        return;
    }

    if (kind == ctkRichText) {
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;
        // Selected on the screen, the whole text takes the selection's text colour (paper
        // passes no selection).
        const bool oneColor = AState.testFlag(gdSelected) && !fixed && ShowSelection
                              && SelectionTextColor != clNone && !SelectionRTFKeep;
        canvas.image(r.Left, r.Top,
                     RenderRichCell(text, font, fontColor,
                                    QSize(r.Right - r.Left, r.Bottom - r.Top), WW, oneColor,
                                    AsMirrored(canvas) != nullptr));
        return;
    }

    QFont f = font;
    // A centred header that shows the sort glyph at its left moves right to clear it.
    if (HA == TAlignment::taCenter && RCol == SortSettings.Column
        && IsSortIndicatorCell(RCol, ARow))
        r.Left += 10;
    if (URLShow && isUrlText(text)) {
        if (!URLFull)
            text = withoutUrlPrefix(text);
        f.setUnderline(true);
        fontColor = urlColor;
    }

    int flags = Qt::TextExpandTabs;
    switch (HA) {
    case TAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
    case TAlignment::taRightJustify: flags |= Qt::AlignRight; break;
    case TAlignment::taCenter: flags |= Qt::AlignHCenter; break;
    }
    switch (VA) {
    case TVAlignment::vtaTop: flags |= Qt::AlignTop; break;
    case TVAlignment::vtaCenter: flags |= Qt::AlignVCenter; break;
    case TVAlignment::vtaBottom: flags |= Qt::AlignBottom; break;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (WW || Multilinecells) {
        // Multi-line cells keep their line breaks even without word wrap.
        flags |= Qt::TextWordWrap;
    } else {
        // Without word wrap a cell shows its first line only.
        text = text.section(u'\n', 0, 0);
        flags |= Qt::TextSingleLine;
    }
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    if (EnhTextSize && !(flags & Qt::TextWordWrap))
        text = QFontMetrics(f).elidedText(text, Qt::ElideRight, r.Width());
    else if (EnhTextSize && !Multilinecells)
        text = elideWrapped(text, f, r.Width(), r.Height());
    canvas.setFont(f);
    canvas.text(r, text, flags, fontColor);
}

}  // namespace zfw
