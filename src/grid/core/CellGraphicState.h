#pragma once
// What a cell's graphic is, as a plain value: its kind, placement, check state, number, angle,
// index, texts and the small objects that need no widget (colours, captions, image indexes, a
// picture file's name). The cell's properties hold it and only the operations layer changes
// it in place, so a listener can compare it before and after. The pictures a kind shows
// (bitmaps, icons) are not part of it: the state names them by a key into the grid's picture
// store.

#include "common/ColorValues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>

namespace zfw {

// Ordinals are stored and compared: keep the order.
enum TCellType : std::uint8_t {
    ctBitmap,
    ctIcon,
    ctNone,
    ctImageList,
    ctCheckBox,
    ctDataCheckBox,
    ctRotated,
    ctDataImage,
    ctNode,
    ctRadio,
    ctEmpty,
    ctImages,
    ctPicture,
    ctFilePicture,
    ctValue,
    ctProgress,
    ctComment,
    ctButton,
    ctBitButton,
    ctVirtCheckBox,
    ctRowCheckBox,
    ctProgressPie,
    ctSummary,
    ctRangeIndicator,
    ctXPProgress,
    ctInterface,
    ctScrollbar,
    ctRadioButton,
    ctBalloon,
    ctShape,
    ctRating,
    ctTriStateCheckBox,
    ctExpand
};
inline constexpr int kCellTypeCount = ctExpand + 1;

enum TCellHAlign : std::uint8_t { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign : std::uint8_t { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TStretchMode : std::uint8_t {
    noStretch,
    Stretch,
    StretchWithAspectRatio,
    Shrink,
    ShrinkWithAspectRatio
};
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

// A set of graphic kinds (HasCellGraphicKind).
class TCellTypes {
public:
    constexpr TCellTypes() = default;
    constexpr TCellTypes(std::initializer_list<TCellType> kinds)
    {
        for (TCellType k : kinds)
            m_bits |= bit(k);
    }
    constexpr bool contains(TCellType k) const { return (m_bits & bit(k)) != 0; }

private:
    static constexpr std::uint64_t bit(TCellType k) { return std::uint64_t(1) << unsigned(k); }
    std::uint64_t m_bits = 0;
};

// A picture loaded from a file: only its path and stored size are known here.
struct FilePictureRef {
    QString fileName;
    int width = 0;
    int height = 0;
    friend bool operator==(const FilePictureRef&, const FilePictureRef&) = default;
};

// Names a picture (a bitmap, a glyph, an icon) that a picture store keeps for a cell. Copies
// of a key share its picture; the store frees the picture when the last copy is gone, which
// is when its cell's graphic is removed or replaced, or the cell itself goes. A key knows
// which store made it, so another store never answers it with a picture of its own.
class CellPictureKey {
public:
    CellPictureKey() = default;
    CellPictureKey(const void* store, std::uint64_t id, std::shared_ptr<const void> lease)
        : m_store(store), m_id(id), m_lease(std::move(lease))
    {
    }

    bool isNull() const { return m_id == 0; }
    const void* store() const { return m_store; }
    std::uint64_t id() const { return m_id; }

    friend bool operator==(const CellPictureKey& a, const CellPictureKey& b)
    {
        return a.m_store == b.m_store && a.m_id == b.m_id;
    }

private:
    const void* m_store = nullptr;
    std::uint64_t m_id = 0;
    std::shared_ptr<const void> m_lease;
};

// An object a cell draws through (never owned by the graphic); defined by the painting side.
class ICellInterface;

// The kind's main object: a colour for the colour kinds, the captions of a radio group or a
// balloon, the image indexes of a multi-image cell, a picture file, an interfaced object.
// Values, so that a copy of the state never shares or double-frees anything.
using CellMainObject =
    std::variant<std::monostate, TColor, QStringList, QList<int>, FilePictureRef, ICellInterface*>;
// The second colour of the two-colour kinds (a bar's background, a range's positive side).
using CellSecondObject = std::variant<std::monostate, TColor>;

class CellGraphicState {
public:
    CellGraphicState() = default;

    // Published fields (names as the stored settings know them).
    TCellType CellType = ctNone;
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    std::int32_t CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    std::int32_t CellAngle = 0;
    double CellValue = 0.0;
    std::int32_t CellErrFrom = 0;
    std::int32_t CellErrLen = 0;
    QString CellText;
    TCheckBoxState CellCheckBoxState = cbUnchecked;

    const CellMainObject& cellBitmap() const { return m_bitmap; }
    const CellSecondObject& cellIcon() const { return m_icon; }
    void setCellBitmap(CellMainObject v) { m_bitmap = std::move(v); }
    void setCellIcon(CellSecondObject v) { m_icon = v; }
    const QVariant& cellVar() const { return m_var; }
    void setCellVar(const QVariant& v) { m_var = v; }
    // The bitmap, glyph, picture or icon of the picture kinds; null for every other kind.
    const CellPictureKey& pictureKey() const { return m_picture; }
    void setPictureKey(const CellPictureKey& key) { m_picture = key; }

    // The picture kinds: `picture` is the key of the bitmap, picture, glyph or icon.
    void SetBitmap(const CellPictureKey& picture, bool transparent, TCellHAlign hal,
                   TCellVAlign val);
    void SetIcon(const CellPictureKey& icon, TCellHAlign hal, TCellVAlign val);
    void SetPicture(const CellPictureKey& picture, bool transparent, TStretchMode mode, int padding,
                    TCellHAlign hal, TCellVAlign val);
    void SetBitButton(int bw, int bh, const QString& caption, const CellPictureKey& glyph,
                      TCellHAlign hal, TCellVAlign val);

    void SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val);
    void SetDataImage(int idx, TCellHAlign hal, TCellVAlign val);
    // dir 0: the images run horizontally.
    void SetMultiImage(const QList<int>& images, int dir, TCellHAlign hal, TCellVAlign val);
    void SetFilePicture(const FilePictureRef& picture, bool transparent, TStretchMode mode,
                        int padding, TCellHAlign hal, TCellVAlign val);
    void SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal, TCellVAlign val);
    void SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal, TCellVAlign val);
    void SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val);
    // Width and height are packed into CellIndex: height in the high 16 bits.
    void SetButton(int bw, int bh, const QString& caption, TCellHAlign hal, TCellVAlign val);
    void SetInterfacedCell(ICellInterface* object);
    // Brought into 0..360 by whole turns; 360 itself stays 360.
    void SetAngle(int angle);
    // Attaches or drops the balloon strings of a check box or radio button (CellAngle 1).
    void setBalloon(const QStringList& titleAndText);

    int buttonWidth() const { return CellIndex & 0xFFFF; }
    int buttonHeight() const { return (CellIndex >> 16) & 0xFFFF; }

    // Copies the scalar fields; neither the objects, nor the variant, nor the three-state value.
    void Assign(const CellGraphicState& source);

    // Every field and object alike; pictures by their keys, not their pixels.
    friend bool operator==(const CellGraphicState& a, const CellGraphicState& b);

    // The kind's main object (a picture file, radio captions), for the Create calls that hand
    // it out to fill.
    CellMainObject& mutableBitmap() { return m_bitmap; }

private:
    void setKind(TCellType kind, TCellHAlign hal, TCellVAlign val);

    CellMainObject m_bitmap;
    CellSecondObject m_icon;
    QVariant m_var;
    CellPictureKey m_picture;
};

bool isCheckBoxKind(TCellType kind);      // the five check-box kinds
bool isDataCheckBoxKind(TCellType kind);  // state lives in the cell text or the row selection
bool isClickableKind(TCellType kind);     // keeps the in-place editor away

}  // namespace zfw
