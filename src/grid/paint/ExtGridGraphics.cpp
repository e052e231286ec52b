// The string grid's cell graphics by kind: one small family of calls per kind (add, create,
// read, test, change, remove), over the graphic object of the cell.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CheckBoxCells.h"
#include "grid/paint/ImageList.h"
#include "grid/paint/ProgressAppearance.h"

namespace zfw {

namespace {

// Gives the graphic's main payload as T when the variant holds that alternative, and null for a
// null graphic or any other alternative. This overload goes through mutableBitmap, so the caller
// can write the payload in place.
template <class T>
T* mainAs(CellGraphicState* g)
{
    return g ? std::get_if<T>(&g->mutableBitmap()) : nullptr;
}

template <class T>
const T* mainAs(const CellGraphicState* g)
{
    // The read-only twin, through cellBitmap, for getters that only hand out a const pointer.
    return g ? std::get_if<T>(&g->cellBitmap()) : nullptr;
}

const QString& invalidCell()
{
    // Built once on first use from kInvalidCellMessage; every failing Add and Create call reports
    // this same text.
    static const QString s = QString::fromLatin1(kInvalidCellMessage);
    return s;
}

}  // namespace

// Common steps

const CellGraphicState* TExtStringGrid::graphicOf(int ACol, int ARow, TCellType kind,
                                                  bool base) const
{
    // Negative indexes are refused before the store is reached. With base set, the coordinates are
    // first replaced by the cell store().BaseCell names.
    if (ACol < 0 || ARow < 0)
        return nullptr;
    if (base) {
        const QPoint b = store().BaseCell(ACol, ARow);
        ACol = b.x();
        ARow = b.y();
    }
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    // Only a graphic of exactly the asked kind is returned, so a cell holding another kind reads
    // as having none.
    return g && g->CellType == kind ? g : nullptr;
}

bool TExtStringGrid::changeGraphicOf(int ACol, int ARow, TCellType kind, bool base,
                                     const std::function<void(CellGraphicState&)>& change)
{
    // The kind check runs on the caller's coordinates, and graphicOf resolves the base cell
    // itself. It hands back only the graphic, not the cell it resolved to, so the base lookup is
    // repeated below before the change.
    if (!graphicOf(ACol, ARow, kind, base))
        return false;
    if (base) {
        const QPoint b = store().BaseCell(ACol, ARow);
        ACol = b.x();
        ARow = b.y();
    }
    // False both when the kind does not match and when ChangeCellGraphic itself declines the
    // change.
    return ChangeCellGraphic(*this, ACol, ARow, change);
}

bool TExtStringGrid::takesNewGraphic(int ACol, int ARow, QString* error) const
{
    // A negative index used to reach the store unchecked; it is refused like any cell
    // outside the grid.
    const bool ok = isValidCheckBoxCell(*this, ACol, ARow) && ARow < RowCount();
    // Only the error text is written; a caller passing null still gets the bool.
    if (!ok && error)
        *error = invalidCell();
    return ok;
}

bool TExtStringGrid::putGraphic(int ACol, int ARow, CellGraphicState graphic, QString* error)
{
    if (!takesNewGraphic(ACol, ARow, error))
        return false;
    // Two failures share one message: the cell check above, and PutCellGraphic declining the
    // graphic. Either way error holds the invalid-cell text.
    if (PutCellGraphic(*this, ACol, ARow, std::move(graphic)))
        return true;
    if (error)
        *error = invalidCell();
    return false;
}

CellGraphicState* TExtStringGrid::newGraphic(int ACol, int ARow, CellGraphicState made)
{
    // Same cell check as putGraphic, but through CreateCellGraphic, whose returned state lets the
    // Create calls hand out a pointer into the stored graphic. A refused cell gives null and the
    // made state is dropped.
    return takesNewGraphic(ACol, ARow, nullptr)
               ? CreateCellGraphic(*this, ACol, ARow, std::move(made))
               : nullptr;
}

const CellPictureStore* TExtStringGrid::cellPictures() const { return &d->m_cellPictures; }

void TExtStringGrid::SetGridImages(const ImageList* Value)
{
    // Setting the same list again does nothing, not even a repaint.
    if (d->m_gridImages == Value)
        return;
    d->m_gridImages = Value;
    // Markup cells name the same list's pictures as "IDX:n"; a deleted list has none.
    if (Value)
        d->m_pictures.imageList = [list = QPointer<const ImageList>(Value)](int index) {
            const QPixmap* picture = list ? list->at(index) : nullptr;
            return picture ? picture->toImage() : QImage();
        };
    else
        d->m_pictures.imageList = nullptr;
    Invalidate();
}

const ImageList* TExtStringGrid::GridImages() const { return d->m_gridImages; }

// Every cell uses the one grid-wide list; the coordinates are ignored.
const ImageList* TExtStringGrid::GetCellImageList(int, int) const { return d->m_gridImages; }

TGridProgressAppearance& TExtStringGrid::ProgressAppearance()
{
    // The change handler is installed the first time the appearance is reached and captures this,
    // so any change made through the returned reference repaints the grid.
    if (!d->m_progressAppearance.OnChange)
        d->m_progressAppearance.OnChange = [this](TGridProgressAppearance*) { Invalidate(); };
    return d->m_progressAppearance;
}

// Bitmaps, pictures, icons, interfaced cells

QString TExtStringGrid::AddBitmap(int ACol, int ARow, const QImage& ABmp, bool Transparent,
                                  TCellHAlign hal, TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    // The image goes into the picture store and the graphic keeps only its key. The returned
    // string is empty on success and the invalid-cell text otherwise.
    g.SetBitmap(d->m_cellPictures.addImage(ABmp), Transparent, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QImage* TExtStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal,
                                     TCellVAlign val)
{
    // An empty image is stored first, and on success a writable pointer into the store is
    // returned, so the caller draws the cell's bitmap after the call. CellCreated marks a graphic
    // made this way. A refused cell gives null.
    const CellPictureKey key = d->m_cellPictures.addImage(QImage());
    CellGraphicState g;
    g.SetBitmap(key, Transparent, hal, val);
    g.CellCreated = true;
    return putGraphic(ACol, ARow, std::move(g)) ? d->m_cellPictures.mutableImage(key) : nullptr;
}

const QImage* TExtStringGrid::GetBitmap(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctBitmap);
    // The image is fetched from the store by the graphic's key; a cell with another kind of
    // graphic reads as having none.
    return g ? d->m_cellPictures.image(g->pictureKey()) : nullptr;
}

bool TExtStringGrid::RemoveBitmap(int ACol, int ARow)
{
    // RemoveCellGraphicOfType removes only a graphic of this kind. Another kind on the cell stays,
    // and the call returns what that function reports.
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctBitmap);
}

QString TExtStringGrid::AddPicture(int ACol, int ARow, const QImage& APicture, bool Transparent,
                                   TStretchMode StretchMode, int padding, TCellHAlign hal,
                                   TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    g.SetPicture(d->m_cellPictures.addImage(APicture), Transparent, StretchMode, padding, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QImage* TExtStringGrid::CreatePicture(int ACol, int ARow, bool Transparent,
                                      TStretchMode StretchMode, int padding, TCellHAlign hal,
                                      TCellVAlign val)
{
    // As CreateBitmap, but for the picture kind, which also keeps a stretch mode and padding.
    const CellPictureKey key = d->m_cellPictures.addImage(QImage());
    CellGraphicState g;
    g.SetPicture(key, Transparent, StretchMode, padding, hal, val);
    g.CellCreated = true;
    return putGraphic(ACol, ARow, std::move(g)) ? d->m_cellPictures.mutableImage(key) : nullptr;
}

const QImage* TExtStringGrid::GetPicture(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctPicture);
    return g ? d->m_cellPictures.image(g->pictureKey()) : nullptr;
}

bool TExtStringGrid::RemovePicture(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctPicture);
}

QString TExtStringGrid::AddFilePicture(int ACol, int ARow, const FilePictureRef& APicture,
                                       bool Transparent, TStretchMode StretchMode, int padding,
                                       TCellHAlign hal, TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    // A file picture keeps its reference inside the graphic itself rather than under a
    // picture-store key.
    g.SetFilePicture(APicture, Transparent, StretchMode, padding, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

FilePictureRef* TExtStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent,
                                                  TStretchMode StretchMode, int padding,
                                                  TCellHAlign hal, TCellVAlign val)
{
    CellGraphicState made;
    made.SetFilePicture(FilePictureRef{}, Transparent, StretchMode, padding, hal, val);
    made.CellCreated = true;
    // The pointer leads into the graphic newGraphic stored, found through mainAs. It is null when
    // the cell is refused or the payload is not a FilePictureRef.
    return mainAs<FilePictureRef>(newGraphic(ACol, ARow, std::move(made)));
}

const FilePictureRef* TExtStringGrid::GetFilePicture(int ACol, int ARow) const
{
    return mainAs<FilePictureRef>(graphicOf(ACol, ARow, ctFilePicture));
}

bool TExtStringGrid::RemoveFilePicture(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctFilePicture);
}

QString TExtStringGrid::AddIcon(int ACol, int ARow, const QIcon& AIcon, TCellHAlign hal,
                                TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    // Icons go into the same picture store as images, under their own key.
    g.SetIcon(d->m_cellPictures.addIcon(AIcon), hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QIcon* TExtStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    const CellPictureKey key = d->m_cellPictures.addIcon(QIcon());
    CellGraphicState g;
    g.SetIcon(key, hal, val);
    g.CellCreated = true;
    // As CreateBitmap: an empty icon is stored, and a writable pointer to it is returned on
    // success.
    return putGraphic(ACol, ARow, std::move(g)) ? d->m_cellPictures.mutableIcon(key) : nullptr;
}

bool TExtStringGrid::RemoveIcon(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctIcon);
}

QString TExtStringGrid::AddInterfacedCell(int ACol, int ARow, ICellInterface* AObject)
{
    QString error;
    CellGraphicState g;
    // Only the object pointer is stored in the graphic.
    g.SetInterfacedCell(AObject);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

ICellInterface* TExtStringGrid::GetInterfacedCell(int ACol, int ARow) const
{
    // mainAs yields a pointer to the stored pointer, which is unwrapped here. A missing graphic
    // and a stored null both give null.
    ICellInterface* const* obj = mainAs<ICellInterface*>(graphicOf(ACol, ARow, ctInterface));
    return obj ? *obj : nullptr;
}

bool TExtStringGrid::RemoveInterfacedCell(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctInterface);
}

// Image lists

QString TExtStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    // Without a grid image list, nothing is added and the call returns an empty string, as a
    // success does.
    if (!d->m_gridImages)
        return {};
    QString error;
    CellGraphicState g;
    g.SetImageIdx(Aidx, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::GetImageIdx(int ACol, int ARow, int& idx) const
{
    if (!d->m_gridImages)
        return false;
    const CellGraphicState* g = graphicOf(ACol, ARow, ctImageList);
    if (!g)
        return false;
    // For this kind, CellIndex holds the index into the grid's image list.
    idx = g->CellIndex;
    return true;
}

void TExtStringGrid::SetImageIdx(int ACol, int ARow, int Idx)
{
    if (!d->m_gridImages)
        return;
    // Changed in place the cell used to keep its old picture until something else painted it.
    changeGraphicOf(ACol, ARow, ctImageList, false,
                    [Idx](CellGraphicState& g) { g.CellIndex = Idx; });
}

bool TExtStringGrid::RemoveImageIdx(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctImageList);
}

QString TExtStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!d->m_gridImages)
        return {};
    QString error;
    CellGraphicState g;
    // The cell's value alone picks the image: Aidx kept as the offset as well drew image
    // 2 x Aidx for the cell that reads Aidx.
    g.SetDataImage(0, hal, val);
    // The graphic is put first and the text seeded only afterwards, so a refused cell keeps its
    // text.
    if (!putGraphic(ACol, ARow, std::move(g), &error))
        return error;
    // An empty cell gets Aidx as its text, which then picks the image. A cell that already has
    // text keeps it, and Aidx goes unused.
    if (GetCellEx(ACol, ARow).isEmpty())
        SetCellEx(ACol, ARow, QString::number(Aidx));
    return {};
}

bool TExtStringGrid::HasDataImage(int ACol, int ARow) const
{
    // Looked up through BaseCell, unlike most Has calls, so the cell given may be any cell that
    // maps to the image's base cell.
    return graphicOf(ACol, ARow, ctDataImage, true) != nullptr;
}

bool TExtStringGrid::RemoveDataImage(int ACol, int ARow)
{
    // The old call cleared the text of any cell, data image or not: another cell's data was
    // lost. The text (the image's index) goes only with the image.
    if (!RemoveCellGraphicOfType(*this, ACol, ARow, ctDataImage))
        return false;
    SetCellEx(ACol, ARow, QString());
    return true;
}

QString TExtStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!d->m_gridImages)
        return {};
    QString error;
    CellGraphicState g;
    // The kind starts with an empty index list, which SetCellImages fills later.
    g.SetMultiImage({}, Dir, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::RemoveMultiImage(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctImages);
}

const QList<int>* TExtStringGrid::GetCellImages(int ACol, int ARow) const
{
    return mainAs<QList<int>>(graphicOf(ACol, ARow, ctImages));
}

bool TExtStringGrid::SetCellImages(int ACol, int ARow, const QList<int>& Images)
{
    // Both the kind and the payload are checked: a ctImages graphic whose variant holds something
    // other than a list of ints is not overwritten.
    if (!mainAs<QList<int>>(graphicOf(ACol, ARow, ctImages)))
        return false;
    // The whole list is replaced, not merged with the old one.
    return changeGraphicOf(ACol, ARow, ctImages, false,
                           [&Images](CellGraphicState& g) { g.setCellBitmap(Images); });
}

// Progress bars, pies, value bars

QString TExtStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    // Plain bars have no text colours (clNone), no format string, and a range of 0 to 100.
    return AddProgressFormatted(ACol, ARow, FGColor, clNone, BKColor, clNone, QString(), 0, 100);
}

QString TExtStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                      TColor BKColor, TColor BKTextColor)
{
    return AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, QString(),
                                0, 100);
}

QString TExtStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                             TColor BKColor, TColor BKTextColor, const QString& Fmt,
                                             int Min, int Max)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctProgress;
    g.CellHAlign = haLeft;
    g.CellVAlign = vaTop;
    // The progress kind reuses general fields: bar colours in the bitmap and icon slots, text
    // colours cast into CellIndex and CellAngle, the format in CellText, and Min and Max in
    // CellErrFrom and CellErrLen.
    g.setCellBitmap(FGColor);
    g.setCellIcon(BKColor);
    // Text colours of its own only when both were given; otherwise the painter takes the
    // complements of the bar colours.
    g.CellBoolean = FGTextColor != clNone || BKTextColor != clNone;
    g.CellIndex = std::int32_t(FGTextColor);
    g.CellAngle = std::int32_t(BKTextColor);
    g.CellText = Fmt;
    g.CellErrFrom = Min;
    g.CellErrLen = Max;
    if (!putGraphic(ACol, ARow, std::move(g), &error))
        return error;
    // Right justification is applied only after the graphic is stored, and only when AutoNumAlign
    // is on.
    if (AutoNumAlign)
        SetAlignments(ACol, ARow, TAlignment::taRightJustify);
    return {};
}

bool TExtStringGrid::HasProgress(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctProgress) != nullptr;
}

bool TExtStringGrid::RemoveProgress(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctProgress);
}

QString TExtStringGrid::AddExtProgress(int ACol, int ARow, int Min, int Max)
{
    QString error;
    CellGraphicState g;
    // Only the range is kept, in CellErrFrom and CellErrLen as for the plain bar; colours and
    // alignment are left at their defaults.
    g.CellType = ctXPProgress;
    g.CellErrFrom = Min;
    g.CellErrLen = Max;
    // Unlike the plain bars, this one leaves the cell's own alignment as it is.
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::RemoveExtProgress(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctXPProgress);
}

QString TExtStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctProgressPie;
    g.CellHAlign = haBeforeText;
    g.CellVAlign = vaTop;
    g.setCellBitmap(Color);
    // CellAngle holds the pie's value, the only field SetProgressPie changes.
    g.CellAngle = Value;
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

void TExtStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    changeGraphicOf(ACol, ARow, ctProgressPie, false,
                    [Value](CellGraphicState& g) { g.CellAngle = Value; });
}

bool TExtStringGrid::RemoveProgressPie(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctProgressPie);
}

QString TExtStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor,
                                          TColor PosColor, bool ShowValue)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctRangeIndicator;
    g.setCellBitmap(NegColor);
    g.setCellIcon(PosColor);
    // CellIndex holds the range and CellBoolean whether the value is shown; negative and positive
    // colours sit in the bitmap and icon slots.
    g.CellIndex = Range;
    g.CellBoolean = ShowValue;
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::RemoveRangeIndicator(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctRangeIndicator);
}

// Comments, shapes, ratings

QString TExtStringGrid::AddComment(int ACol, int ARow, const QString& Comment)
{
    return AddColorComment(ACol, ARow, Comment, clNone);
}

QString TExtStringGrid::AddColorComment(int ACol, int ARow, const QString& Comment, TColor Color)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctComment;
    g.CellText = Comment;
    // None: the mark takes the control look's CommentColor when painted.
    g.CellIndex = std::int32_t(Color);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QString TExtStringGrid::GetComment(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctComment);
    // Empty text for a cell without a comment and also for a comment that is empty; IsComment
    // tells the two apart.
    return g ? g->CellText : QString();
}

void TExtStringGrid::SetComment(int ACol, int ARow, const QString& Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    // Changes an existing comment. A cell with no graphic at all gets a new comment, but a cell
    // holding another kind of graphic is left as it is.
    if (!changeGraphicOf(ACol, ARow, ctComment, false,
                         [&Value](CellGraphicState& g) { g.CellText = Value; })
        && !GetCellGraphic(*this, ACol, ARow))
        AddComment(ACol, ARow, Value);
}

bool TExtStringGrid::IsComment(int ACol, int ARow, QString& comment) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctComment);
    if (!g)
        return false;
    comment = g->CellText;
    return true;
}

bool TExtStringGrid::RemoveComment(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctComment);
}

void TExtStringGrid::RemoveAllComments()
{
    // The operation object is held for the whole loop, so every removal runs under it. Every cell
    // is visited, fixed ones included, and cells without a comment simply return false.
    const CellsOperation op(*this);
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            RemoveComment(c, r);
}

QString TExtStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor,
                                 TColor LineColor, TCellHAlign hal, TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctShape;
    g.CellHAlign = hal;
    g.CellVAlign = val;
    g.setCellBitmap(LineColor);
    // Shape fields: the line colour goes in the bitmap slot, the fill colour is cast into
    // CellIndex and the shape is kept in CellAngle. GetShapeColor and SetShapeColor work on
    // CellIndex alone.
    g.CellIndex = std::int32_t(FillColor);
    g.CellAngle = Shape;
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

void TExtStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    // Changed in place the shape used to keep its old colour until something else painted it.
    changeGraphicOf(ACol, ARow, ctShape, false,
                    [FillColor](CellGraphicState& g) { g.CellIndex = std::int32_t(FillColor); });
}

TColor TExtStringGrid::GetShapeColor(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctShape);
    // A cell without a shape reads as clNone, the same as a shape whose fill is clNone.
    return g ? TColor(g->CellIndex) : clNone;
}

bool TExtStringGrid::RemoveShape(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctShape);
}

QString TExtStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor,
                                  TColor EmptyColor)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctRating;
    // Ratings fill the cell's width, take the scale in CellAngle and the filled colour in
    // CellIndex, and put the empty colour in the bitmap slot.
    g.CellHAlign = haFull;
    g.CellAngle = Scale;
    g.CellIndex = std::int32_t(FillColor);
    g.setCellBitmap(EmptyColor);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::HasRating(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctRating) != nullptr;
}

bool TExtStringGrid::RemoveRating(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctRating);
}

bool TExtStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate)
{
    // The change is allowed unless the handler says otherwise. The handler may also change
    // NewRate, which the caller sees through the reference.
    bool allow = true;
    if (OnRatingChange)
        OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

// Cell scroll bars and markers

QString TExtStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctScrollbar;
    // A new bar starts at page 0 and range 100, the values GetScrollProp returns as PageSize and
    // Range; the position in CellIndex is not set here.
    g.CellAngle = 0;
    g.CellErrFrom = 100;
    g.CellBoolean = AutoRange;
    if (!putGraphic(ACol, ARow, std::move(g), &error))
        return error;
    // The automatic range is applied only once the graphic is stored.
    if (AutoRange)
        UpdateCellScrollBar(ACol, ARow);
    return {};
}

bool TExtStringGrid::HasScrollBar(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctScrollbar) != nullptr;
}

bool TExtStringGrid::HasAutoRangeScrollBar(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctScrollbar, true);
    return g && g->CellBoolean;
}

void TExtStringGrid::SetScrollPosition(int ACol, int ARow, int Position)
{
    // Scroll-bar calls resolve the base cell, so any cell that maps to it reaches the same bar.
    changeGraphicOf(ACol, ARow, ctScrollbar, true,
                    [Position](CellGraphicState& g) { g.CellIndex = Position; });
}

int TExtStringGrid::GetScrollPosition(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctScrollbar, true);
    // -1 marks a cell without a bar, as distinct from position 0.
    return g ? g->CellIndex : -1;
}

void TExtStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    // The thumb's size follows the page and range: the bar used to stay as it was drawn.
    changeGraphicOf(ACol, ARow, ctScrollbar, true, [Prop](CellGraphicState& g) {
        g.CellAngle = Prop.PageSize;
        g.CellErrFrom = Prop.Range;
    });
}

TExtStringGrid::TScrollProp TExtStringGrid::GetScrollProp(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctScrollbar, true);
    // Without a bar, a default-constructed TScrollProp is returned.
    if (!g)
        return {};
    return {g->CellAngle, g->CellErrFrom};
}

bool TExtStringGrid::RemoveScrollBar(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctScrollbar);
}

QString TExtStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    // The same cell check as takesNewGraphic, made here directly because a cell that already has a
    // graphic is changed, not refused.
    if (!isValidCheckBoxCell(*this, ACol, ARow) || ARow >= RowCount())
        return invalidCell();
    const auto mark = [ErrPos, ErrLen](CellGraphicState& g) {
        g.CellErrFrom = ErrPos;
        g.CellErrLen = ErrLen;
    };
    // A marker can sit on any graphic: an existing one, of whatever kind, only gets its error
    // range set.
    if (GetCellGraphic(*this, ACol, ARow)) {
        ChangeCellGraphic(*this, ACol, ARow, mark);
        return {};
    }
    // A cell without a graphic gets an empty one that carries only the marker.
    CellGraphicState g;
    g.CellType = ctEmpty;
    mark(g);
    return PutCellGraphic(*this, ACol, ARow, std::move(g)) ? QString() : invalidCell();
}

void TExtStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) const
{
    const CellGraphicState* g = ACol >= 0 && ARow >= 0 ? GetCellGraphic(*this, ACol, ARow)
                                                       : nullptr;
    // Both are 0 when the cell has no graphic, which reads as no marker.
    ErrPos = g ? g->CellErrFrom : 0;
    ErrLen = g ? g->CellErrLen : 0;
}

void TExtStringGrid::RemoveMarker(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return;
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return;
    // A ctEmpty graphic, the kind AddMarker creates for a bare cell, is removed outright. Any
    // other kind keeps its graphic and only loses the range.
    if (g->CellType == ctEmpty) {
        RemoveCellGraphic(*this, ACol, ARow);
        return;
    }
    // The underline used to stay on screen until something else painted the cell.
    ChangeCellGraphic(*this, ACol, ARow, [](CellGraphicState& m) {
        m.CellErrFrom = 0;
        m.CellErrLen = 0;
    });
}

void TExtStringGrid::RemoveAllMarkers()
{
    const CellsOperation op(*this);
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            RemoveMarker(c, r);
}

// Buttons and expand buttons

QString TExtStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                                  TCellHAlign hal, TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    // Only the size, caption and placement are kept; a plain button has no glyph.
    g.SetButton(bw, bh, Caption, hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QString TExtStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                                     const QImage& Glyph, TCellHAlign hal, TCellVAlign val)
{
    QString error;
    CellGraphicState g;
    // The glyph goes into the picture store, as a bitmap's image does, and the button keeps its
    // key.
    g.SetBitButton(bw, bh, Caption, d->m_cellPictures.addImage(Glyph), hal, val);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QImage* TExtStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                                        TCellHAlign hal, TCellVAlign val)
{
    const CellPictureKey key = d->m_cellPictures.addImage(QImage());
    CellGraphicState g;
    g.SetBitButton(bw, bh, Caption, key, hal, val);
    g.CellCreated = true;
    return putGraphic(ACol, ARow, std::move(g)) ? d->m_cellPictures.mutableImage(key) : nullptr;
}

void TExtStringGrid::SetButtonText(int ACol, int ARow, const QString& Caption)
{
    // The column is checked as a displayed index against ColCount and then mapped through
    // RealColIndex. Whatever graphic the cell holds gets the new text, not only a button.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount())
        return;
    ChangeCellGraphic(*this, RealColIndex(ACol), ARow,
                      [&Caption](CellGraphicState& g) { g.CellText = Caption; });
}

QString TExtStringGrid::GetButtonText(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount())
        return {};
    // Maps the column with store().RealColIndex, where the setter uses the grid's own
    // RealColIndex. Any graphic's CellText is returned, button or not.
    const CellGraphicState* g = GetCellGraphic(*this, store().RealColIndex(ACol), ARow);
    return g ? g->CellText : QString();
}

void TExtStringGrid::PushButton(int ACol, int ARow, bool push)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount())
        return;
    const int RCol = RealColIndex(ACol);
    const CellGraphicState* g = GetCellGraphic(*this, RCol, ARow);
    // Node graphics are skipped. Any other kind, not only a button, has CellBoolean set to push.
    if (!g || g->CellType == ctNode)
        return;
    ChangeCellGraphic(*this, RCol, ARow, [push](CellGraphicState& b) { b.CellBoolean = push; });
}

bool TExtStringGrid::HasButton(int ACol, int ARow) const
{
    // Either button kind counts, since a bitmap button is a kind of its own.
    return graphicOf(ACol, ARow, ctButton) || graphicOf(ACol, ARow, ctBitButton);
}

bool TExtStringGrid::RemoveButton(int ACol, int ARow)
{
    // Removes a plain button if there is one, otherwise a bitmap button; the second call runs only
    // when the first finds none.
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctButton)
           || RemoveCellGraphicOfType(*this, ACol, ARow, ctBitButton);
}

bool TExtStringGrid::RemoveBitButton(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctBitButton);
}

void TExtStringGrid::RemoveAllButtons()
{
    const CellsOperation op(*this);
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            RemoveButton(c, r);
}

QString TExtStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctExpand;
    g.CellAngle = ExpandedHeight;
    // The row's height when the button is added is kept in CellIndex as the collapsed height, with
    // the expanded height in CellAngle and false as the state. A row 20 high added with 60 gives
    // 20 and 60, which GetExpandHeight returns.
    g.CellIndex = RowHeights(ARow);
    g.setCellVar(false);
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

bool TExtStringGrid::HasExpand(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctExpand) != nullptr;
}

bool TExtStringGrid::ToggleExpand(int ACol, int ARow)
{
    // The button's sign follows the state: it used to show the old one until the next paint.
    bool expanded = false;
    // The toggle runs on the base cell, and the new state is captured inside the change. A cell
    // without an expand button returns false and nothing changes.
    changeGraphicOf(ACol, ARow, ctExpand, true, [&expanded](CellGraphicState& g) {
        expanded = !g.cellVar().toBool();
        g.setCellVar(expanded);
    });
    return expanded;
}

bool TExtStringGrid::GetExpandState(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctExpand, true);
    return g && g->cellVar().toBool();
}

int TExtStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctExpand, true);
    // Without an expand button, the default row height stands in for both heights.
    if (!g)
        return DefaultRowHeight();
    return Expanded ? g->CellAngle : g->CellIndex;
}

bool TExtStringGrid::RemoveExpand(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctExpand);
}

// Rotated text

QString TExtStringGrid::AddRotated(int ACol, int ARow, int AAngle, const QString& s)
{
    QString error;
    CellGraphicState g;
    g.SetAngle(AAngle);
    // The text is set only after the graphic is stored, so a refused cell keeps its text.
    if (!putGraphic(ACol, ARow, std::move(g), &error))
        return error;
    SetCellEx(ACol, ARow, s);
    return {};
}

void TExtStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    if (ACol < 0 || ARow < 0)
        return;
    // An existing graphic of any kind has SetAngle applied to it in place. A bare cell gets a new
    // one through putGraphic, and its error text is not read.
    if (GetCellGraphic(*this, ACol, ARow)) {
        ChangeCellGraphic(*this, ACol, ARow, [AAngle](CellGraphicState& g) { g.SetAngle(AAngle); });
        return;
    }
    CellGraphicState g;
    g.SetAngle(AAngle);
    putGraphic(ACol, ARow, std::move(g));
}

bool TExtStringGrid::IsRotated(int ACol, int ARow, int& aAngle) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctRotated);
    if (!g)
        return false;
    aAngle = g->CellAngle;
    return true;
}

bool TExtStringGrid::RemoveRotated(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctRotated);
}

// Radio groups

QString TExtStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio,
                                 const QStringList& sl)
{
    QString error;
    CellGraphicState g;
    g.CellType = ctRadio;
    g.setCellBitmap(sl);
    // CellAngle keeps the item count as it was when adding, CellBoolean is true for any non-zero
    // Dir, and CellIndex is the selected item.
    g.CellAngle = int(sl.size());
    g.CellBoolean = DirRadio != 0;
    g.CellIndex = IdxRadio;
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QStringList* TExtStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    CellGraphicState made;
    made.CellType = ctRadio;
    made.setCellBitmap(QStringList());
    // No count of its own: the painter takes the list's length as the caller fills it.
    made.CellAngle = 0;
    made.CellBoolean = DirRadio != 0;
    made.CellIndex = IdxRadio;
    made.CellCreated = true;
    return mainAs<QStringList>(newGraphic(ACol, ARow, std::move(made)));
}

bool TExtStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) const
{
    if (ACol < 0 || ARow < 0)
        return false;
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    // IdxRadio is written for any graphic kind, but true comes back only for a radio group, so
    // callers must check the result before trusting the index.
    IdxRadio = g->CellIndex;
    return g->CellType == ctRadio;
}

bool TExtStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    if (ACol < 0 || ARow < 0)
        return false;
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    const bool radio = g->CellType == ctRadio;
    // The index is written into whatever graphic the cell holds. -1 also clears the cell text.
    ChangeCellGraphic(*this, ACol, ARow,
                      [IdxRadio](CellGraphicState& r) { r.CellIndex = IdxRadio; });
    if (IdxRadio == -1)
        SetCellEx(ACol, ARow, QString());
    return radio;
}

QStringList TExtStringGrid::GetRadioStrings(int ACol, int ARow) const
{
    const QStringList* l = mainAs<QStringList>(graphicOf(ACol, ARow, ctRadio, true));
    return l ? *l : QStringList();
}

bool TExtStringGrid::IsRadio(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctRadio) != nullptr;
}

bool TExtStringGrid::RemoveRadio(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctRadio);
}

void TExtStringGrid::AdvanceRadioSelection(int ACol, int ARow, bool CheckEditable)
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctRadio);
    if (!g)
        return;
    // RadioAlwaysActive skips the editable query.
    if (CheckEditable && !ControlLook.RadioAlwaysActive) {
        bool canEdit = true;
        QueryCellEditable(ACol, ARow, canEdit);
        if (!canEdit)
            return;
    }
    const QStringList items = GetRadioStrings(ACol, ARow);
    // A stored count wins; a stored 0, as CreateRadio leaves, falls back to the list's length.
    const int count = g->CellAngle > 0 ? g->CellAngle : int(items.size());
    if (count <= 0)
        return;
    // With an index of 0 or more, the next item follows it. With a negative index, the current
    // text's position in the list is used, and text not in the list (indexOf gives -1) starts at
    // item 0. With count 3 and index 2, next is 3, which wraps to 0.
    int next = g->CellIndex >= 0 ? g->CellIndex + 1 : int(items.indexOf(GetCellEx(ACol, ARow))) + 1;
    if (next >= count)
        next = 0;
    // A group whose index is below -1 keeps following its cell text.
    changeGraphicOf(ACol, ARow, ctRadio, false, [next](CellGraphicState& r) {
        if (r.CellIndex >= -1)
            r.CellIndex = next;
        // The new index always goes into the graphic's variant, whether or not CellIndex follows
        // it.
        r.setCellVar(next);
    });
    // The cell shows the chosen item. When the stored count exceeds the list, an index past its
    // end gives empty text.
    SetCellEx(ACol, ARow, next < items.size() ? items[next] : QString());
}

// Printing sizes

QSize TExtStringGrid::GetPrintGraphicSize(int ACol, int ARow, double Scale, int AvailWidth,
                                          int AvailHeight)
{
    const CellGraphicState* g = ACol >= 0 && ARow >= 0 ? GetCellGraphic(*this, ACol, ARow)
                                                       : nullptr;
    if (!g)
        return {0, 0};
    const bool hasText = !GetCellEx(ACol, ARow).isEmpty();
    const ImageList* list = GetCellImageList(ACol, ARow);
    const QSize ls = list ? list->size() : QSize(0, 0);
    const TRect cell = CellRect(DisplColIndex(ACol), ARow);
    switch (g->CellType) {
    case ctBitmap:
    case ctPicture: {
        // A bitmap prints at its own pixel size whatever the Scale. A picture is measured by
        // GetPictureSize for the room given and divided by Scale, so 200 wide at scale 2 prints
        // 100 wide; a Scale of 0 or less counts as 1.
        if (g->CellType == ctBitmap) {
            const QImage* b = d->m_cellPictures.image(g->pictureKey());
            return b ? b->size() : QSize(0, 0);
        }
        QSize s(0, 0);
        GetPictureSize(*g, &d->m_cellPictures, AvailWidth, AvailHeight, hasText, s);
        const double k = Scale > 0 ? Scale : 1.0;
        return {int(std::lround(s.width() / k)), int(std::lround(s.height() / k))};
    }
    case ctFilePicture: {
        QSize s(0, 0);
        GetPictureSize(*g, &d->m_cellPictures, AvailWidth, AvailHeight, hasText, s);
        const double k = Scale > 0 ? Scale : 1.0;
        return {int(std::lround(s.width() / k)), int(std::lround(s.height() / k))};
    }
    case ctIcon: {
        const QIcon* icon = d->m_cellPictures.icon(g->pictureKey());
        if (!icon || icon->isNull())
            return {0, 0};
        const QList<QSize> sizes = icon->availableSizes();
        // An icon with no listed sizes prints at 16 x 16; otherwise it takes its first listed
        // size.
        return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    }
    case ctImageList: {
        const bool beside = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText;
        // List images beside the text, or in a cell without text, take the list's width. Placed
        // over the text, they add no width.
        return {beside || !hasText ? ls.width() : 0, ls.height()};
    }
    case ctDataImage: return ls;
    case ctProgress:
    // Bars take the size of the cell's rectangle, found through the displayed column index.
    case ctXPProgress: return {cell.Width(), cell.Height()};
    case ctButton:
    case ctBitButton: return {g->buttonWidth(), g->buttonHeight()};
    case ctInterface: {
        ICellInterface* const* obj = std::get_if<ICellInterface*>(&g->cellBitmap());
        int w = obj && *obj ? (*obj)->width() : 0;
        int h = obj && *obj ? (*obj)->height() : 0;
        // A zero size from the object, or no object at all, falls back to the cell's size, one
        // dimension at a time.
        if (w == 0)
            w = cell.Width();
        if (h == 0)
            h = cell.Height();
        return {w, h};
    }
    case ctShape: {
        // The shape is a square of the row height less twice the vertical offset: a row 20 high
        // with offset 2 gives 16 x 16.
        const int side = RowHeights(ARow) - 2 * XYOffset.y();
        return {side, side};
    }
    case ctNode:
    case ctProgressPie: return {20, 20};
    case ctRating: return {0, 0};
    case ctRadio:
        // Only groups added with Dir 0 are measured here: the width is the widest item plus 12,
        // never below 12, and the height one font line per item. Other groups fall through to the
        // general size below.
        if (!g->CellBoolean) {
            const QFontMetrics fm(font());
            const QStringList items = GetRadioStrings(ACol, ARow);
            int w = 12;
            for (const QString& s : items)
                w = std::max(w, fm.horizontalAdvance(s) + 12);
            // A group made by CreateRadio stores no item count: its caller fills the list
            // afterwards. Its stored count of 0 printed the group 0 high, clipping its items;
            // the list's length counts then, as on screen.
            const int count = g->CellAngle > 0 ? g->CellAngle : int(items.size());
            return {w, fm.height() * count};
        }
        break;
    default: break;
    }
    // Every other kind, and radio groups with a non-zero Dir, are sized by CalcCellGraphicSize
    // with the image list's size filled in.
    GraphicSizeContext ctx = d->graphicSizes(ControlLook, font(), hasText);
    ctx.imageListSize = ls;
    // A printed graphic keeps its own size: the full-width and full-height placements fill
    // the cell on screen, but the page scales the cell, and a size taken from it here would
    // be scaled twice (and without a cell rectangle came out as nothing at all).
    CellGraphicState own = *g;
    if (own.CellHAlign == haFull)
        own.CellHAlign = haLeft;
    if (own.CellVAlign == vaFull)
        own.CellVAlign = vaTop;
    return zfw::CalcCellGraphicSize(&own, ctx);
}

}  // namespace zfw
