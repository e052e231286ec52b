/*
 * Places a cell's graphic in the cell and draws it on a canvas from a CellGraphicPaintContext,
 * which carries the measured graphic size, the text width, the alignments, the look, the font, the
 * pictures and the cell's text. graphicRect computes the graphic's rectangle inside a work
 * rectangle, using the graphic's own alignment or, for check boxes and radio buttons, the text's.
 * PaintCellGraphic then dispatches on the kind to the drawing helpers, and several kinds read
 * their value from the cell text. Last, a marked error range of the text is underlined where the
 * text is laid out beside the graphic. The state fields CellIndex, CellAngle and CellBoolean hold
 * values specific to each kind, and CellErrFrom and CellErrLen hold a progress bar's range.
 */
#include "grid/paint/CellGraphicPaint.h"

#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/FilePicture.h"
#include "grid/paint/GraphicTextRoom.h"
#include "grid/paint/GridRadioPaint.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/paint/ImageList.h"
#include "grid/paint/RotatedText.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

const QImage* imageOf(const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    // Without a picture store there is no image, and the callers then draw nothing.
    return c.pictures ? c.pictures->image(g.pictureKey()) : nullptr;
}

bool fullCellKind(TCellType k)
{
    // These kinds fill the whole cell, so their work rectangle ignores the offsets.
    return k == ctNode || k == ctProgress || k == ctRangeIndicator || k == ctXPProgress;
}

bool boxKind(TCellType k) { return isCheckBoxKind(k) || k == ctRadioButton; }

TCellVAlign fromGridVAlign(TVAlignment va)
{
    switch (va) {
    case TVAlignment::vtaCenter: return vaCenter;
    case TVAlignment::vtaBottom: return vaBottom;
    // Any other grid alignment counts as top.
    default: return vaTop;
    }
}

double cellNumber(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    // Text that does not parse, or that parses to an infinite value or NaN, counts as 0. For
    // example, " 12.5 " gives 12.5 and "abc" gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

TColor colorOf(const CellMainObject& o)
{
    const TColor* c = std::get_if<TColor>(&o);
    // An alternative of the variant that is not a colour answers clNone.
    return c ? *c : clNone;
}

TColor colorOf(const CellSecondObject& o)
{
    const TColor* c = std::get_if<TColor>(&o);
    return c ? *c : clNone;
}

// The rectangle the placements work in (step 1 of the old painter).
TRect workRect(const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    if (fullCellKind(g.CellType))
        return c.cellRect;
    // The cell is shrunk by the offset less one on each axis, so an offset of 1 leaves the cell
    // rectangle as it is.
    return c.cellRect.inflated(-(c.xyOffset.x() - 1), -(c.xyOffset.y() - 1));
}

}  // namespace

TRect graphicRect(const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    const TRect r = workRect(g, c);
    const int W = c.width;
    const int H = c.height;
    // The text width carries a 2-pixel gap; a cell without measured text reserves nothing.
    const int tw = c.textWidth > 0 ? c.textWidth + 2 : 0;
    int left = r.Left + 1;
    int right = left + W;
    if (boxKind(g.CellType)) {
        // Boxes follow the text's alignment, not their own.
        const bool beside = g.CellType == ctCheckBox || g.CellType == ctRadioButton
                            || g.CellType == ctTriStateCheckBox;
        switch (c.ha) {
        case taLeftJustify: left = r.Left + 1; break;
        case taRightJustify: left = r.Right - (beside ? tw : 0) - W - 1; break;
        case taCenter:
            // A box beside centred text ends where the centred text block starts. With Left 0,
            // Right 100, text 40 and box 15 wide: 60 / 2 - 15 = 15.
            left = beside && tw > 0 ? r.Left + std::max(0, r.Right - tw - r.Left) / 2 - W
                                    : r.Left + std::max(0, r.Right - W - r.Left) / 2;
            break;
        }
        // Any text alignment not listed keeps the default left edge, and the clamp keeps a box
        // from starting left of the work rectangle's inner edge.
        left = std::max(left, r.Left + 1);
        right = left + W;
    } else {
        switch (g.CellHAlign) {
        case haLeft: break;
        case haRight: left = r.Right - 1 - W; break;
        // A graphic as wide as the room or wider starts at the left edge instead of being centred
        // off the cell.
        case haCenter: left = W < r.Width() ? r.Left + (r.Width() - W) / 2 : r.Left + 1; break;
        case haFull: left = r.Left; break;
        case haBeforeText:
            switch (c.ha) {
            case taLeftJustify: left = r.Left + 1; break;
            // Before right-aligned text the graphic ends where the text starts.
            case taRightJustify: left = r.Right - tw - W; break;
            case taCenter: left = r.Left + (r.Width() - tw - W) / 2; break;
            }
            left = std::max(left, r.Left + 1);
            break;
        case haAfterText:
            switch (c.ha) {
            case taLeftJustify: left = r.Left + tw; break;
            case taRightJustify: left = r.Right - 1 - W; break;
            case taCenter: left = r.Left + tw + (r.Width() - tw - W) / 2; break;
            }
            left = std::max(left, r.Left + 1);
            break;
        }
        right = g.CellHAlign == haFull ? r.Right : left + W;
    }
    TCellVAlign va = g.CellVAlign;
    // A box follows the text's vertical alignment only when the cell's alignment differs from the
    // grid's default; otherwise it keeps its own.
    if (boxKind(g.CellType) && c.va != c.gridVAlignment)
        va = fromGridVAlign(c.va);
    int top = r.Top + 1;
    switch (va) {
    case vaTop:
    case vaAboveText: top = r.Top + 1; break;
    case vaBottom: top = r.Bottom - 1 - H; break;
    case vaCenter: top = H < r.Height() ? r.Top + (r.Height() - H) / 2 : r.Top + 1; break;
    // Under the text the graphic sits flush on the bottom, without the one-pixel margin vaBottom
    // keeps.
    case vaUnderText: top = r.Bottom - H; break;
    case vaFull: top = r.Top; break;
    }
    const int bottom = va == vaFull ? r.Bottom : top + H;
    return {left, top, right, bottom};
}

TRect cellButtonRect(const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    if (g.CellType == ctExpand) {
        // Drawn 13 x 13 in the corner around its chevron; the press is taken in the smaller
        // square GetExpandButtonRect answers.
        const TRect& r = c.cellRect;
        // The expand button is always in the cell's top-right corner, whatever the graphic's
        // alignment.
        return {r.Right - 13, r.Top, r.Right, r.Top + 13};
    }
    // Kinds that are not buttons answer an empty rectangle, and paintButton then draws nothing.
    if (g.CellType != ctButton && g.CellType != ctBitButton)
        return {};
    return graphicRect(g, c);
}

StarFill ratingStar(double value, int i)
{
    // Cut down to half steps: 3.7 shows three and a half stars, 3.4 three.
    const double v = std::floor(value * 2.0) / 2.0;
    // i counts stars from 0: with value 2.5, star 2 gets v = 2.5, which is above 2 but below 3, so
    // it is half filled.
    if (v >= i + 1)
        return StarFill::Full;
    if (v > i)
        return StarFill::Half;
    return StarFill::Empty;
}

namespace {

void paintButton(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    const TRect b = cellButtonRect(g, c);
    if (b.isEmpty())
        return;
    const TControlLook* look = c.look;
    // Kind 2 is the flat button and 0 the themed one; kind 3 is chosen below when tones apply.
    int kind = look && look->FlatButton() ? 2 : 0;
    // Down (CellBoolean) wins over hover.
    int state = g.CellBoolean ? 2 : (c.hovered ? 1 : 0);
    // The expand button never looks disabled: it folds a row, not the cell's data.
    if (g.CellType != ctExpand && !c.enabled && !(look && look->NoDisabledButtonLook()))
        state = 3;
    // A flat grid with a tone background draws its buttons in the tones, one per state.
    ButtonColors colours;
    TColor text = state == 3 ? clGrayText : clBtnText;
    if (c.flat && c.tones && c.tones->Background.BrushColor != clNone) {
        kind = 3;
        const TColorTone* byState[4] = {&c.tones->Background, &c.tones->Hover, &c.tones->Selected,
                                        &c.tones->Disabled};
        for (int i = 0; i < 4; ++i) {
            const TColorTone& t = *byState[i];
            // A state without a brush of its own takes the background tone's brush; a line colour
            // is replaced only where the tone sets a border, so otherwise the ButtonColors default
            // stays.
            colours.fill[i] = t.BrushColor != clNone ? t.BrushColor
                                                     : c.tones->Background.BrushColor;
            if (t.BorderColor != clNone)
                colours.line[i] = t.BorderColor;
        }
        if (byState[state]->TextColor != clNone)
            text = byState[state]->TextColor;
    }
    DrawButtonCell(canvas, b, colours, state, kind);
    // A down button shifts its content one pixel right and down, so it looks pressed.
    const int shift = state == 2 ? 1 : 0;
    if (g.CellType == ctExpand) {
        const bool expanded = g.cellVar().toBool();
        const int R = b.Right + shift, T = b.Top + shift;
        if (expanded)
            canvas.polyline({{R - 10, T + 8}, {R - 7, T + 5}, {R - 3, T + 9}}, clBlack);
        else
            canvas.polyline({{R - 10, T + 5}, {R - 7, T + 8}, {R - 3, T + 4}}, clBlack);
        return;
    }
    TRect textRect = b.offset(shift, shift);
    if (g.CellType == ctBitButton) {
        if (const QImage* glyph = imageOf(g, c); glyph && !glyph->isNull()) {
            // The glyph is centred vertically unless it is as tall as the button or taller, in
            // which case it starts 3 pixels down. It is centred horizontally only when there is no
            // caption. The caption then starts 4 pixels right of it.
            const int gy = glyph->height() < b.Height() ? b.Top + (b.Height() - glyph->height()) / 2
                                                        : b.Top + 3;
            const int gx = g.CellText.isEmpty() ? b.Left + (b.Width() - glyph->width()) / 2
                                                : b.Left + 3;
            canvas.image(gx + shift, gy + shift, transparentBitmap(*glyph, clNone));
            textRect.Left = gx + glyph->width() + 4 + shift;
        }
    }
    if (!g.CellText.isEmpty()) {
        const bool lines = g.CellText.contains(u'\r') || g.CellText.contains(u'\n');
        // A caption with line breaks wraps inside the button; any other caption stays on one line.
        const int flags = Qt::AlignCenter | (lines ? Qt::TextWordWrap : Qt::TextSingleLine);
        // A one-line caption wider than the button ends in an ellipsis; it used to be cut
        // off mid-letter at the button's edges, hiding that anything was missing.
        const QString caption = lines ? g.CellText
                                      : QFontMetrics(c.font).elidedText(g.CellText, Qt::ElideRight,
                                                                        textRect.Width());
        canvas.setFont(c.font);
        canvas.text(textRect, caption, flags, text);
    }
}

void paintRating(ICanvas& canvas, const CellGraphicState& g, const TRect& gr, double value)
{
    // The empty star's colour comes from the graphic's colour object and the full star's from
    // CellIndex; a half star is drawn over an empty one.
    const TColor empty = colorOf(g.cellBitmap());
    const TColor full = TColor(g.CellIndex);
    for (int i = 0; i < g.CellAngle; ++i) {
        const int x = gr.Left + i * 18;
        const StarFill f = ratingStar(value, i);
        DrawCellShape(canvas, x, gr.Top, f == StarFill::Full ? full : empty,
                      f == StarFill::Full ? full : empty, csStar, 16, 16);
        if (f == StarFill::Half)
            DrawCellShape(canvas, x, gr.Top, full, full, csHalfStar, 16, 16);
    }
}

void paintRadioGroup(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    if (!c.look)
        return;
    RadioGroupPaint p;
    if (const QStringList* items = std::get_if<QStringList>(&g.cellBitmap()))
        p.items = *items;
    // A positive CellAngle sets the number of items; otherwise the list decides it.
    p.count = g.CellAngle > 0 ? g.CellAngle : int(p.items.size());
    p.checkedIndex = g.CellIndex;
    p.cellText = c.cellText;
    p.horizontal = g.CellBoolean;
    p.disabled = !c.enabled;
    // The selection's text colour is used only for a selected cell, and only when it is set.
    p.textColor = c.selected && c.selectionTextColor != clNone ? c.selectionTextColor : c.textColor;
    canvas.setFont(c.font);
    DrawRadioGroup(canvas, *c.look, workRect(g, c), p, c.look->ControlStyle());
}

// The platform's progress bar: a sunken track in the cell less the progress margins and the
// chunk over the value's percent (0 .. 100) of the track less 2. Its colours are the window's
// and the highlight's, as the offscreen and desktop styles draw theirs.
void paintThemedProgress(ICanvas& canvas, const CellGraphicPaintContext& c)
{
    const TRect bar = c.cellRect.inflated(-c.look->ProgressMarginX(), -c.look->ProgressMarginY());
    if (bar.isEmpty())
        return;
    canvas.fillRect(bar, clWindow);
    canvas.frameRect(bar, clBtnShadow);
    const TRect track = bar.inflated(-2, -2);
    // The percent is read from the cell text and clamped: on a track 100 wide, "42.6" fills 43
    // pixels.
    const double percent = std::clamp(cellNumber(c.cellText), 0.0, 100.0);
    const int w = int(std::lround(track.Width() * percent / 100.0));
    if (w > 0 && !track.isEmpty())
        canvas.fillRect({track.Left, track.Top, track.Left + w, track.Bottom}, clHighlight);
}

bool themedProgress(const CellGraphicPaintContext& c)
{
    if (!c.look || !c.look->ProgressXP())
        return false;
    const TControlStyle s = c.look->ControlStyle();
    // The platform bar is drawn only when the look asks for it and its style is one of these two.
    return s == TControlStyle::csWinXP || s == TControlStyle::csTheme;
}

void paintProgress(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    if (themedProgress(c)) {
        paintThemedProgress(canvas, c);
        return;
    }
    ProgressWithText p;
    const TColor bar = colorOf(g.cellBitmap());
    // The bar's colour comes from the bitmap slot and the background's from the icon slot.
    const TColor back = colorOf(g.cellIcon());
    p.completed = bar;
    p.uncompleted = back;
    // Without text colours of their own the texts take the complement of the bars.
    const TColor barRGB = canvas.toRGB(bar), backRGB = canvas.toRGB(back);
    // With CellBoolean, CellIndex and CellAngle hold the text colours. Otherwise each text is the
    // RGB complement of its bar: 0x00FF00 gives 0xFF00FF.
    p.completedFont = g.CellBoolean ? TColor(g.CellIndex) : (barRGB ^ 0xFFFFFF);
    p.uncompletedFont = g.CellBoolean ? TColor(g.CellAngle) : (backRGB ^ 0xFFFFFF);
    p.format = g.CellText;
    // The bar's range is kept in the error fields, which is why the underline at the end skips the
    // progress kinds.
    p.minimum = g.CellErrFrom;
    p.maximum = g.CellErrLen;
    if (c.look) {
        p.marginX = c.look->ProgressMarginX();
        p.marginY = c.look->ProgressMarginY();
        p.border = c.look->ProgressBorderColor;
    }
    canvas.setFont(c.font);
    DrawProgressWithText(canvas, c.cellRect.inflated(-2, -2), p, cellNumber(c.cellText));
}

void paintXPProgress(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    TRect r = c.cellRect;
    if (c.look)
        r = r.inflated(-c.look->ProgressMarginX(), -c.look->ProgressMarginY());
    r.Right -= 1;
    r.Bottom -= 1;
    const int mn = g.CellErrFrom, mx = g.CellErrLen;
    const double v = std::trunc(cellNumber(c.cellText));
    // The value is truncated and its distance from the minimum is taken as a share of the range:
    // minimum 0, maximum 200 and text "50.9" give 50 / 200, that is 25 %. An empty range gives 0.
    const int percent = mx == mn ? 0 : int(std::lround(std::abs(v - mn) / (mx - mn) * 100.0));
    const TGridProgressAppearance defaults;
    // Without a progress appearance in the context, a default-built one supplies the look.
    const TGridProgressAppearance& pa = c.progress ? *c.progress : defaults;
    DrawProgressCell(canvas, r, percent, pa.look(c.gridColor, c.font));
}

}  // namespace

void PaintCellGraphic(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c)
{
    const TRect gr = graphicRect(g, c);
    switch (g.CellType) {
    case ctBitmap:
        if (const QImage* bmp = imageOf(g, c)) {
            // A transparent bitmap is drawn as a picture and turns with the layout.
            if (g.CellTransparent)
                DrawBitmapTransparent(canvas, c.mirrored ? bmp->mirrored(true, false) : *bmp,
                                      clNone, gr);
            else
                canvas.image(gr.Left, gr.Top, *bmp);
        }
        break;
    case ctIcon:
        if (const QIcon* icon = c.pictures ? c.pictures->icon(g.pictureKey()) : nullptr;
            icon && !icon->isNull()) {
            // The icon is drawn at the measured size, or at 16 x 16 when nothing was measured.
            const QSize s = c.width > 0 && c.height > 0 ? QSize(c.width, c.height) : QSize(16, 16);
            canvas.pixmap(gr.Left, gr.Top, icon->pixmap(s));
        }
        break;
    case ctImageList:
        if (c.images)
            c.images->Draw(canvas, gr.Left, gr.Top, g.CellIndex);
        break;
    case ctDataImage:
        if (c.images) {
            bool ok = false;
            const int v = c.cellText.trimmed().toInt(&ok);
            // The image index is the cell's integer text plus CellIndex: text "2" with CellIndex 5
            // draws image 7. Text that is not an integer counts as 0.
            c.images->Draw(canvas, gr.Left, gr.Top, (ok ? v : 0) + g.CellIndex);
        }
        break;
    case ctImages:
        if (const QList<int>* list = std::get_if<QList<int>>(&g.cellBitmap()); list && c.images) {
            int x = gr.Left, y = gr.Top;
            for (int idx : *list) {
                c.images->Draw(canvas, x, y, idx);
                // Each image advances by the list's width in a row (CellBoolean) or by its height
                // in a column.
                if (g.CellBoolean)
                    x += c.images->Width();
                else
                    y += c.images->Height();
            }
        }
        break;
    case ctPicture:
        if (const QImage* pic = imageOf(g, c); pic && !pic->isNull()) {
            // Any stretch mode other than noStretch scales the picture to the placed rectangle,
            // ignoring the aspect ratio; an empty rectangle keeps the picture's own size.
            QImage shown = g.CellAngle != noStretch && !gr.isEmpty()
                               ? pic->scaled(gr.Width(), gr.Height(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation)
                               : *pic;
            if (c.mirrored)
                shown = std::move(shown).mirrored(true, false);
            canvas.image(gr.Left, gr.Top, shown);
        }
        break;
    case ctFilePicture:
        if (const FilePictureRef* fp = std::get_if<FilePictureRef>(&g.cellBitmap()))
            DrawPicture(*fp, canvas, gr);
        break;
    case ctRadioButton:
        if (c.look)
            DrawRadioButton(canvas, *c.look, Bounds(gr.Left, gr.Top, c.width, c.height),
                            g.CellBoolean, c.enabled, c.look->ControlStyle());
        break;
    case ctRadio: paintRadioGroup(canvas, g, c); break;
    case ctRotated: {
        canvas.setFont(c.font);
        // Placed by the cell's text alignment, as printing places it: the enumerations count
        // left, right, centre and top, centre, bottom as the placement rule does.
        TRect r = workRect(g, c);
        DrawRotatedText(canvas, r, g.CellAngle, c.cellText, int(c.ha), int(c.va), c.textColor);
        break;
    }
    case ctProgress: paintProgress(canvas, g, c); break;
    case ctXPProgress: paintXPProgress(canvas, g, c); break;
    case ctProgressPie:
        // The pie has the fixed 20 x 20 size the layout gives it, with the percent taken from
        // CellAngle.
        DrawPieProgress(canvas, Bounds(gr.Left, gr.Top, 20, 20), colorOf(g.cellBitmap()),
                        g.CellAngle);
        break;
    case ctRangeIndicator: {
        TRect r = c.cellRect;
        if (c.look)
            r = r.inflated(-c.look->ProgressMarginX(), -c.look->ProgressMarginY());
        // The value is the cell text truncated to an integer. Positive values use the icon slot's
        // colour and negative ones the bitmap slot's; CellIndex is the maximum and CellBoolean
        // shows the value.
        DrawValueBar(canvas, r, int(std::trunc(cellNumber(c.cellText))), colorOf(g.cellIcon()),
                     colorOf(g.cellBitmap()), g.CellIndex, g.CellBoolean);
        break;
    }
    case ctComment: {
        // Without a look the mark is red; a look whose comment colour is clNone hides it.
        const TColor look = c.look ? c.look->CommentColor() : clRed;
        if (look == clNone)
            break;
        // CellIndex gives the mark its own colour unless it is clNone. The mark is a 6-pixel
        // triangle in the top-right corner.
        const TColor mark = TColor(g.CellIndex) == clNone ? look : TColor(g.CellIndex);
        const TRect& r = c.cellRect;
        canvas.polygon({{r.Right - 6, r.Top}, {r.Right, r.Top}, {r.Right, r.Top + 6}}, mark);
        break;
    }
    case ctButton:
    case ctBitButton:
    case ctExpand: paintButton(canvas, g, c); break;
    case ctInterface:
        if (ICellInterface* const* obj = std::get_if<ICellInterface*>(&g.cellBitmap()); obj && *obj)
            (*obj)->draw(canvas, {gr.Left - 1, gr.Top - 1, gr.Right, gr.Bottom}, c.selected, c.row,
                         c.col);
        break;
    case ctShape:
        // The pen comes from the colour object, the fill from CellIndex and the shape number from
        // CellAngle. The height and width go in that order, one less than the placed rectangle's.
        DrawCellShape(canvas, gr.Left, gr.Top, colorOf(g.cellBitmap()), TColor(g.CellIndex),
                      g.CellAngle, gr.Height() - 1, gr.Width() - 1);
        break;
    case ctRating: paintRating(canvas, g, gr, cellNumber(c.cellText)); break;
    default: break;
    }
    // A marked range of the text (an error) is underlined whatever the kind, under the text
    // where the text step lays it out: in the text's room beside a graphic, at the side its
    // alignment puts it (the line was measured from the cell's left margin and lay under the
    // picture, or under empty room left of a right-aligned or centred text).
    if (g.CellErrLen > 0 && g.CellType != ctProgress && g.CellType != ctXPProgress
        && !c.cellText.isEmpty()) {
        canvas.setFont(c.font);
        TRect r = c.cellRect;
        r.Left += c.xyOffset.x();
        r.Top += c.xyOffset.y();
        if (!c.xyOffsetTopLeftOnly)
            r.Right -= c.xyOffset.x();
        // The text's room is the cell less the offsets and less the graphic's room; the right
        // offset is taken only when offsets apply on all sides.
        TakeGraphicRoom(r, &g, c.width, c.height);
        // Without a measured width the text is measured with the font just set.
        const int textWidth = c.textWidth > 0 ? c.textWidth : canvas.textWidth(c.cellText);
        switch (c.ha) {
        case taLeftJustify: break;
        // The underline starts where the aligned text starts, so it lies under the characters and
        // not under empty room.
        case taRightJustify: r.Left = r.Right - textWidth; break;
        case taCenter: r.Left += (r.Width() - textWidth) / 2; break;
        }
        DrawErrorRangeUnderline(canvas, c.cellText, g.CellErrFrom, g.CellErrLen, 0, r);
    }
}

}  // namespace zfw
