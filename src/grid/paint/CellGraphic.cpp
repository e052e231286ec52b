/*
 * Finds, creates, replaces, changes and removes a cell's graphic through a CellGraphicHost, and
 * sizes a graphic for layout. Each lookup first checks that the cell lies in the grid, hidden rows
 * included. A graphic shared by many cells is answered before the cell's own one, while the
 * writing operations act only on the cell's own graphic, which the host owns once it is stored.
 * CalcCellGraphicSize turns a graphic and a GraphicSizeContext into the room it takes beside,
 * above or under the cell text, and uses GetPictureSize for the stretch modes of the picture
 * kinds.
 */
#include "grid/paint/CellGraphic.h"

#include <algorithm>
#include <cmath>

namespace zfw {

void GetPictureSize(const CellGraphicState& g, const CellPictureStore* pictures, int cw, int rh,
                    bool /*hastext*/, QSize& size)
{
    if (g.CellType != ctPicture && g.CellType != ctFilePicture)
        return;
    // Without an image or a file reference the size stays 0 x 0, and the ratio lambda then treats
    // each ratio as 1: Stretch answers the whole area and StretchWithAspectRatio answers (0, ah).
    int w = 0;
    int h = 0;
    // Only ctPicture looks in the store; a ctFilePicture, or a ctPicture whose key the store
    // lacks, takes its size from a FilePictureRef when the graphic holds one.
    const QImage* img = g.CellType == ctPicture && pictures ? pictures->image(g.pictureKey())
                                                            : nullptr;
    if (img) {
        w = img->width();
        h = img->height();
    } else if (const auto* file = std::get_if<FilePictureRef>(&g.cellBitmap())) {
        w = file->width;
        h = file->height;
    }
    // CellIndex is taken off both the width and the height of the area before any mode fits the
    // picture into it.
    const int aw = cw - g.CellIndex;
    const int ah = rh - g.CellIndex;
    // Fits the picture by the smaller of the two scale ratios, so it fills one side of the area
    // and stays within the other. For example, 200 x 100 in 100 x 100 gives ratios 0.5 and 1 and
    // answers (100, 50). With capAtOne a ratio above 1 is cut to 1, so no side is enlarged.
    const auto aspect = [&](bool capAtOne) {
        double rx = w <= 0 ? 1.0 : double(aw) / w;
        double ry = h <= 0 ? 1.0 : double(ah) / h;
        if (capAtOne) {
            rx = std::min(rx, 1.0);
            ry = std::min(ry, 1.0);
        }
        if (rx < ry)
            return QSize(aw, int(std::lround(h * rx)));
        return QSize(int(std::lround(w * ry)), ah);
    };
    // The stretch mode is kept in CellAngle; an unknown mode shows the picture at its own size.
    switch (TStretchMode(g.CellAngle)) {
    case noStretch: size = QSize(w, h); break;
    case Stretch: size = QSize(aw, ah); break;
    case Shrink: size = (w > aw || h > ah) ? QSize(aw, ah) : QSize(w, h); break;
    case StretchWithAspectRatio: size = aspect(false); break;
    // Shrinks only a picture that does not fit: 50 x 200 in 100 x 100 caps the ratios to 1 and 0.5
    // and answers (25, 100). A picture that fits keeps its size.
    case ShrinkWithAspectRatio: size = (w <= aw && h <= ah) ? QSize(w, h) : aspect(true); break;
    default: size = QSize(w, h); break;
    }
}

namespace {

bool inGrid(const CellGraphicHost& host, int c, int r)
{
    // Hidden rows count: the grid keeps their cells (and check boxes) while they are hidden.
    return c >= 0 && r >= 0 && c < host.totalColCount()
           && r < host.rowCount() + host.numHiddenRows();
}

}  // namespace

const CellGraphicState* GetCellGraphic(const CellGraphicHost& host, int c, int r)
{
    if (!inGrid(host, c, r))
        return nullptr;
    // A shared graphic wins over the cell's own one, which stays stored underneath it.
    if (const CellGraphicState* shared = host.sharedGraphic(c, r))
        return shared;
    return host.ownGraphic(c, r);
}

TCellType GetCellType(const CellGraphicHost& host, int c, int r)
{
    if (!inGrid(host, c, r))
        return ctEmpty;
    // The host may report a kind for a shared cell that differs from the shared graphic's own
    // CellType.
    if (const CellGraphicState* shared = host.sharedGraphic(c, r))
        return host.sharedCellType(*shared, c, r);
    const CellGraphicState* g = host.ownGraphic(c, r);
    return g ? g->CellType : ctEmpty;
}

namespace {

// Stores g as the cell's own graphic; false (g freed) when the host cannot hold one there.
bool storeOwnGraphic(CellGraphicHost& host, int c, int r, std::unique_ptr<CellGraphicState> g)
{
    if (!inGrid(host, c, r))
        return false;
    // The new graphic replaces the cell's own one (freed with it); a shared graphic stays.
    // The rows past the shown ones up to the hidden count pass the check above but have no
    // properties to hold a graphic: a refused graphic is answered as none.
    if (!host.setOwnGraphic(c, r, std::move(g)))
        return false;
    // The repaint asked for here goes to the column's display index, and only when that index
    // differs from the real one.
    const int dc = host.displColIndex(c);
    if (dc != c)
        host.repaintCell(dc, r);
    return true;
}

}  // namespace

CellGraphicState* CreateCellGraphic(CellGraphicHost& host, int c, int r, CellGraphicState made)
{
    // The raw pointer is taken before the move. Moving the unique_ptr leaves the object where it
    // is, so result points at the stored graphic. It is answered only when the host accepted it; a
    // refused graphic is freed.
    auto g = std::make_unique<CellGraphicState>(std::move(made));
    CellGraphicState* result = g.get();
    return storeOwnGraphic(host, c, r, std::move(g)) ? result : nullptr;
}

bool PutCellGraphic(CellGraphicHost& host, int c, int r, CellGraphicState graphic)
{
    return storeOwnGraphic(host, c, r, std::make_unique<CellGraphicState>(std::move(graphic)));
}

bool RemoveCellGraphic(CellGraphicHost& host, int c, int r)
{
    // Only the cell's own graphic is freed (even under a shared one); a shared graphic is only
    // handed out, never owned by the cell, so a cell that shows one alone has nothing to remove.
    if (!inGrid(host, c, r) || !host.ownGraphic(c, r))
        return false;
    // The taken graphic is not kept, so it is freed at the end of this statement.
    host.takeOwnGraphic(c, r);
    // No repaint is asked for while the grid is being destroyed.
    if (!host.isDestroying())
        host.repaintCell(host.displColIndex(c), r);
    return true;
}

bool ChangeCellGraphic(CellGraphicHost& host, int c, int r,
                       const std::function<void(CellGraphicState&)>& change)
{
    if (!inGrid(host, c, r))
        return false;
    // A shared graphic's state lives where its kind keeps it (the row's pick, the cell's
    // text): a change in place would show on every cell that shares it and tell nobody.
    if (host.sharedGraphic(c, r))
        return false;
    // The host applies the change and repaints; it answers false when the cell has no graphic of
    // its own.
    return host.changeOwnGraphic(c, r, change);
}

bool RemoveCellGraphicOfType(CellGraphicHost& host, int c, int r, TCellType kind)
{
    // The check goes through GetCellType, so the kind a host reports for a shared graphic is the
    // one compared.
    if (GetCellType(host, c, r) != kind)
        return false;
    return RemoveCellGraphic(host, c, r);
}

bool HasCellGraphicKind(const CellGraphicHost& host, int baseCol, int baseRow, TCellTypes kinds)
{
    const CellGraphicState* g = GetCellGraphic(host, baseCol, baseRow);
    return g && kinds.contains(g->CellType);
}

qint64 GetCellImageKey(const CellGraphicHost& host, int c, int r)
{
    const CellGraphicState* g = GetCellGraphic(host, c, r);
    if (!g)
        return -1;
    const CellPictureStore* pictures = host.cellPictures();
    // A missing store or picture answers -1, as a kind without images does. An image list's key is
    // its index, so cells with equal indexes order together.
    switch (g->CellType) {
    case ctBitmap:
        if (const QImage* img = pictures ? pictures->image(g->pictureKey()) : nullptr)
            return img->cacheKey();
        return -1;
    case ctIcon:
        if (const QIcon* icon = pictures ? pictures->icon(g->pictureKey()) : nullptr)
            return icon->cacheKey();
        return -1;
    case ctImageList: return g->CellIndex;
    default: return -1;
    }
}

QSize CalcCellGraphicSize(const CellGraphicState* g, const GraphicSizeContext& ctx, int extraHeight)
{
    if (!g)
        return {0, 0};
    const bool hasText = ctx.cellHasText;
    const auto textWidth = [&](const QString& s) { return ctx.textWidth ? ctx.textWidth(s) : 0; };
    // A graphic beside the text adds its width and one above or under the text adds its height; in
    // a cell without text both sides count. Otherwise that side is 0, because the graphic shares
    // it with the text.
    const bool besideText = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText;
    const bool aboveOrUnder = g->CellVAlign == vaUnderText || g->CellVAlign == vaAboveText;
    const auto byHorzRule = [&](int w) { return (besideText || !hasText) ? w : 0; };
    const auto byVertRule = [&](int h) { return (aboveOrUnder || !hasText) ? h : 0; };
    const QSize list = ctx.imageListSize.isValid() ? ctx.imageListSize : QSize(0, 0);

    QSize s(0, 0);
    switch (g->CellType) {
    case ctIcon:
        if (const QIcon* icon = ctx.pictures ? ctx.pictures->icon(g->pictureKey()) : nullptr) {
            // The icon's first available size is used. Its height counts whatever the placement;
            // only its width follows the rule.
            const QSize is = icon->availableSizes().value(0);
            s = QSize(byHorzRule(is.width()), is.height());
        }
        break;
    case ctBitmap:
        if (const QImage* img = ctx.pictures ? ctx.pictures->image(g->pictureKey()) : nullptr)
            s = QSize(byHorzRule(img->width()), byVertRule(img->height()));
        break;
    case ctImageList:
    case ctDataImage: s = QSize(byHorzRule(list.width()), byVertRule(list.height())); break;
    case ctPicture:
    case ctFilePicture:
        // The picture's area is the cell less the offsets plus one pixel on each axis, with
        // extraHeight also taken from the height.
        GetPictureSize(*g, ctx.pictures, ctx.cellRect.Width() - (ctx.totalXOffset + 1),
                       ctx.cellRect.Height() - (ctx.totalYOffset + extraHeight + 1), hasText, s);
        break;
    case ctButton:
    case ctBitButton: {
        int w = g->buttonWidth();
        int h = g->buttonHeight();
        // For a button in a cell with text, a centred button has no width and a full one is as
        // wide as its caption plus 4. Then a button above or under the text keeps only its height,
        // and any other keeps only its width. For example, a 60 x 20 left-aligned button beside
        // text answers (60, 0).
        if (hasText) {
            if (g->CellHAlign == haCenter)
                w = 0;
            else if (g->CellHAlign == haFull)
                w = textWidth(g->CellText) + 4;
            if (aboveOrUnder)
                w = 0;
            else
                h = 0;
        } else if (g->CellHAlign == haFull) {
            w = textWidth(g->CellText) + 4;
        }
        s = QSize(w, h);
        break;
    }
    case ctInterface:
        if (const auto* obj = std::get_if<ICellInterface*>(&g->cellBitmap()); obj && *obj) {
            s = QSize((*obj)->width(), (*obj)->height());
            // An object that reports 0 for either side takes the whole cell.
            if (s.width() == 0 || s.height() == 0)
                s = QSize(ctx.cellRect.Width(), ctx.cellRect.Height());
        }
        break;
    case ctProgressPie: s = QSize(20, 20); break;
    case ctRadioButton: s = QSize(ctx.radioSize, ctx.radioSize); break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: s = QSize(ctx.checkSize, ctx.checkSize); break;
    case ctRadio:
        if (const auto* items = std::get_if<QStringList>(&g->cellBitmap())) {
            // With CellBoolean the items lie side by side, each adding its text width plus 12:
            // items 8 and 16 wide give 48. Otherwise they stack, as wide as the widest item plus
            // 12 (at least 12) and at least 16 pixels high per item.
            if (g->CellBoolean) {
                int w = 0;
                for (const QString& item : *items)
                    w += textWidth(item) + 12;
                s = QSize(w, ctx.textHeightGh);
            } else {
                int w = 12;
                for (const QString& item : *items)
                    w = std::max(w, textWidth(item) + 12);
                s = QSize(w, std::max(16, ctx.textHeightGh) * int(items->size()));
            }
        }
        break;
    // CellAngle holds the star count; the painter draws each star as a 16-pixel shape placed every
    // 18 pixels.
    case ctRating: s = QSize(g->CellAngle * 18, 16); break;
    case ctImages:
        if (const auto* images = std::get_if<QList<int>>(&g->cellBitmap())) {
            // With CellBoolean the images run in a row, otherwise in a column, each taking the
            // image list's size.
            const int n = int(images->size());
            s = g->CellBoolean ? QSize(n * list.width(), list.height())
                               : QSize(list.width(), n * list.height());
        }
        break;
    default: break;
    }

    // Full width is not applied to ratings, nor to a captioned button in a cell without text,
    // whose size comes from its caption. With vaFull, however, the inner test checks haFull alone,
    // so a full height also lets those two take the full width.
    const bool captionedButtonWithoutText = (g->CellType == ctButton || g->CellType == ctBitButton)
                                            && !g->CellText.isEmpty() && !hasText;
    const bool fullWidthApplies = g->CellHAlign == haFull && g->CellType != ctRating
                                  && !captionedButtonWithoutText;
    if (g->CellVAlign == vaFull || fullWidthApplies) {
        if (g->CellVAlign == vaFull)
            s.setHeight(ctx.cellRect.Height());
        if (g->CellHAlign == haFull)
            s.setWidth(ctx.cellRect.Width());
    }
    return s;
}

}  // namespace zfw
