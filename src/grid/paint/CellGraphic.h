#pragma once
// The decoration a cell shows beside or instead of its text (check box, picture, button,
// progress bar ...), the grid operations that create, find, classify and remove it, and its
// size for layout. Widget-free: the grid reaches its cells through CellGraphicHost.

#include "common/Rect.h"
#include "grid/core/CellGraphicState.h"
#include "grid/pictures/CellPictureStore.h"
#include "platform/Colors.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

namespace zfw {

class ICanvas;

// An object a cell draws through (never owned by the graphic).
class ICellInterface {
public:
    virtual ~ICellInterface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the cell's content into r (grid coordinates).
    virtual void draw(ICanvas& canvas, const TRect& r, bool selected, int ARow, int ACol) {}
};

// Display size of a picture kind (ctPicture, ctFilePicture) in an area of cw x rh; other kinds
// leave `size` as given. The picture kind's image is looked up in `pictures`.
void GetPictureSize(const CellGraphicState& g, const CellPictureStore* pictures, int cw, int rh,
                    bool hastext, QSize& size);

// What the grid knows about a cell that the graphic operations need. Columns are real
// column indexes, rows display rows (hidden rows are the grid's business).
class CellGraphicHost {
public:
    virtual ~CellGraphicHost() = default;
    virtual int totalColCount() const = 0;  // hidden columns included
    virtual int rowCount() const = 0;
    // The graphic held in the cell's own properties; null when none. Creates nothing.
    virtual const CellGraphicState* ownGraphic(int c, int r) const = 0;
    // Stores (or with null removes) the cell's own graphic, creating properties when needed.
    // The cell text is left as it is. False when the cell can hold none (g is then freed).
    virtual bool setOwnGraphic(int c, int r, std::unique_ptr<CellGraphicState> g) = 0;
    virtual std::unique_ptr<CellGraphicState> takeOwnGraphic(int c, int r) = 0;
    // The pictures the cells' graphics name by key; null when the host keeps none.
    virtual const CellPictureStore* cellPictures() const { return nullptr; }
    // Changes the cell's own graphic in place, the cell repainted; false when it has none. A
    // grid does it as one operation, heard by its listeners.
    // Only the state changes: the pictures in the store stay as they are.
    virtual bool changeOwnGraphic(int c, int r,
                                  const std::function<void(CellGraphicState&)>& change) = 0;
    // A graphic shared by many cells (row check boxes, virtual check boxes) that replaces the
    // cell's own one; null when none applies. Never stored in a cell, never freed by it, never
    // changed through it: its state lives elsewhere (the row's pick, the cell's text).
    virtual const CellGraphicState* sharedGraphic(int c, int r) const { return nullptr; }
    // The kind GetCellType reports for a cell showing a shared graphic: the graphic's own kind
    // unless the host names the cell otherwise.
    virtual TCellType sharedCellType(const CellGraphicState& shared, int c, int r) const
    {
        return shared.CellType;
    }
    virtual int displColIndex(int c) const { return c; }
    virtual void repaintCell(int displCol, int r) {}
    virtual bool isDestroying() const { return false; }

    // Text and row access for the check-box cells (GetCellEx / SetCellEx, row selection).
    virtual int numHiddenRows() const { return 0; }
    virtual QString cellText(int c, int r) const { return {}; }
    virtual void setCellText(int c, int r, const QString& text) {}
    virtual bool rowSelect(int r) const { return false; }
    virtual void setRowSelect(int r, bool selected) {}
};

// Read-only: changes go through ChangeCellGraphic (or a new graphic through CreateCellGraphic).
const CellGraphicState* GetCellGraphic(const CellGraphicHost& host, int c, int r);
TCellType GetCellType(const CellGraphicHost& host, int c, int r);
// The cell's new own graphic, made as `made`; null when the host cannot hold one there.
CellGraphicState* CreateCellGraphic(CellGraphicHost& host, int c, int r,
                                    CellGraphicState made = {});
// Stores a graphic made beforehand as the cell's own one, in one operation, so that what
// listeners hear is the finished graphic. False when the host cannot hold one there.
bool PutCellGraphic(CellGraphicHost& host, int c, int r, CellGraphicState graphic);
bool RemoveCellGraphic(CellGraphicHost& host, int c, int r);
// Changes the cell's own graphic through the host, the cell repainted. False when the cell
// shows none or a shared one: a shared graphic's state lives where its kind keeps it.
bool ChangeCellGraphic(CellGraphicHost& host, int c, int r,
                       const std::function<void(CellGraphicState&)>& change);
bool RemoveCellGraphicOfType(CellGraphicHost& host, int c, int r, TCellType kind);
// `baseCol`/`baseRow`: the base cell of the merged area of the asked cell.
bool HasCellGraphicKind(const CellGraphicHost& host, int baseCol, int baseRow, TCellTypes kinds);
// Value that orders cells by image: the bitmap's or icon's cache key, the image index of
// ctImageList; -1 for every other kind.
qint64 GetCellImageKey(const CellGraphicHost& host, int c, int r);

// Inputs of CalcCellGraphicSize that come from the grid, its settings and its font.
struct GraphicSizeContext {
    bool cellHasText = false;
    int checkSize = 15;                          // ControlLook.CheckSize
    int radioSize = 10;                          // ControlLook.RadioSize
    QSize imageListSize;                         // invalid: the grid has no image list
    TRect cellRect;                              // for the full-width / full-height placements
    const CellPictureStore* pictures = nullptr;  // where the picture kinds' images are
    int totalXOffset = 0;
    int totalYOffset = 0;
    std::function<int(const QString&)> textWidth;  // grid font; null counts 0
    int textHeightGh = 0;                          // text height of "gh" in the grid font
};

// Size for layout and auto sizing; (0, 0) without a graphic.
QSize CalcCellGraphicSize(const CellGraphicState* g, const GraphicSizeContext& ctx,
                          int extraHeight = 0);

}  // namespace zfw
