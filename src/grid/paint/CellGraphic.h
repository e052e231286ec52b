#pragma once
// The decoration a cell shows beside or instead of its text (check box, picture, button,
// progress bar ...), the grid operations that create, find, classify and remove it, and its
// size for layout. Widget-free: the grid reaches its cells through CellGraphicHost.

#include "common/Rect.h"
#include "grid/core/CellGraphicState.h"
#include "platform/Colors.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// A cell's graphic as the grid keeps it: the state (CellGraphicState, what the operations
// layer changes and listeners compare) plus the pictures a bitmap, picture, bit button or icon
// kind shows. The pictures are set when the graphic is made (or read) and never by a change
// in place.
class TCellGraphic : public CellGraphicState {
public:
    TCellGraphic() = default;

    // The bitmap, picture or bit-button glyph; null when the graphic holds none.
    const QImage* picture() const { return m_picture ? &*m_picture : nullptr; }
    // For the Create calls, which hand the caller the picture the graphic owns to fill.
    QImage* picture() { return m_picture ? &*m_picture : nullptr; }
    const QIcon* icon() const { return m_icon ? &*m_icon : nullptr; }
    QIcon* icon() { return m_icon ? &*m_icon : nullptr; }
    void setPicture(const QImage& picture) { m_picture = picture; }
    using CellGraphicState::cellBitmap;
    // For the Create calls that hand the caller a file picture to fill.
    CellMainObject& cellBitmap() { return mutableBitmap(); }
    void setIcon(const QIcon& icon) { m_icon = icon; }

    void SetBitmap(const QImage& bmp, bool transparent, TCellHAlign hal, TCellVAlign val);
    void SetIcon(const QIcon& icon, TCellHAlign hal, TCellVAlign val);
    void SetPicture(const QImage& picture, bool transparent, TStretchMode mode, int padding,
                    TCellHAlign hal, TCellVAlign val);
    void SetBitButton(int bw, int bh, const QString& caption, const QImage& glyph, TCellHAlign hal,
                      TCellVAlign val);

    // Display size of a picture kind in an area of cw x rh; other kinds leave `size` as given.
    void GetPictureSize(int cw, int rh, bool hastext, QSize& size) const;

private:
    std::optional<QImage> m_picture;
    std::optional<QIcon> m_icon;
};

// The graphic behind a cell's state slot. Only the grid fills the slots of its store, and
// always with a TCellGraphic it made (or read), so the state is one.
inline const TCellGraphic* graphicOfState(const CellGraphicState* s)
{
    return static_cast<const TCellGraphic*>(s);
}
inline TCellGraphic* graphicOfState(CellGraphicState* s) { return static_cast<TCellGraphic*>(s); }

// What the grid knows about a cell that the graphic operations need. Columns are real
// column indexes, rows display rows (hidden rows are the grid's business).
class CellGraphicHost {
public:
    virtual ~CellGraphicHost() = default;
    virtual int totalColCount() const = 0;  // hidden columns included
    virtual int rowCount() const = 0;
    // The graphic held in the cell's own properties; null when none. Creates nothing.
    virtual const TCellGraphic* ownGraphic(int c, int r) const = 0;
    // Stores (or with null removes) the cell's own graphic, creating properties when needed.
    // The cell text is left as it is. False when the cell can hold none (g is then freed).
    virtual bool setOwnGraphic(int c, int r, std::unique_ptr<TCellGraphic> g) = 0;
    virtual std::unique_ptr<TCellGraphic> takeOwnGraphic(int c, int r) = 0;
    // Changes the cell's own graphic in place, the cell repainted; false when it has none. A
    // grid does it as one operation, heard by its listeners.
    // Only the state changes: the pictures stay as they were made.
    virtual bool changeOwnGraphic(int c, int r,
                                  const std::function<void(CellGraphicState&)>& change) = 0;
    // A graphic shared by many cells (row check boxes, virtual check boxes) that replaces the
    // cell's own one; null when none applies. Never stored in a cell, never freed by it, never
    // changed through it: its state lives elsewhere (the row's pick, the cell's text).
    virtual const TCellGraphic* sharedGraphic(int c, int r) const { return nullptr; }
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
const TCellGraphic* GetCellGraphic(const CellGraphicHost& host, int c, int r);
TCellType GetCellType(const CellGraphicHost& host, int c, int r);
// The cell's new own graphic; null when the host cannot hold one there.
TCellGraphic* CreateCellGraphic(CellGraphicHost& host, int c, int r);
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
    int checkSize = 15;   // ControlLook.CheckSize
    int radioSize = 10;   // ControlLook.RadioSize
    QSize imageListSize;  // invalid: the grid has no image list
    TRect cellRect;       // for the full-width / full-height placements
    int totalXOffset = 0;
    int totalYOffset = 0;
    std::function<int(const QString&)> textWidth;  // grid font; null counts 0
    int textHeightGh = 0;                          // text height of "gh" in the grid font
};

// Size for layout and auto sizing; (0, 0) without a graphic.
QSize CalcCellGraphicSize(const TCellGraphic* g, const GraphicSizeContext& ctx,
                          int extraHeight = 0);

}  // namespace zfw
