/*
 * Setters that turn one cell's graphic state into a given kind, plus copying, equality and kind
 * tests. Most setters start with setKind, which sets the kind and alignment and drops the picture
 * key. They then fill the shared fields their kind reads. The same fields mean different things
 * per kind: CellIndex is an image index, a padding or a packed button size, and CellAngle is a
 * stretch mode, a rotation or a balloon flag. m_bitmap holds whatever payload the kind needs: an
 * image list, a file picture, an interface or balloon text.
 */
#include "grid/core/CellGraphicState.h"

namespace zfw {

void CellGraphicState::setKind(TCellType kind, TCellHAlign hal, TCellVAlign val)
{
    CellType = kind;
    CellHAlign = hal;
    CellVAlign = val;
    // A kind that shows no picture lets its old one go (the picture kinds set theirs after).
    m_picture = {};
}

void CellGraphicState::SetBitmap(const CellPictureKey& picture, bool transparent, TCellHAlign hal,
                                 TCellVAlign val)
{
    setKind(ctBitmap, hal, val);
    m_bitmap = std::monostate{};
    m_picture = picture;
    CellTransparent = transparent;
}

void CellGraphicState::SetIcon(const CellPictureKey& icon, TCellHAlign hal, TCellVAlign val)
{
    setKind(ctIcon, hal, val);
    m_icon = std::monostate{};
    m_picture = icon;
}

void CellGraphicState::SetPicture(const CellPictureKey& picture, bool transparent,
                                  TStretchMode mode, int padding, TCellHAlign hal, TCellVAlign val)
{
    // For picture kinds, CellAngle carries the stretch mode and CellIndex the padding, as
    // SetFilePicture does too.
    setKind(ctPicture, hal, val);
    m_bitmap = std::monostate{};
    m_picture = picture;
    CellTransparent = transparent;
    CellAngle = mode;
    CellIndex = padding;
}

void CellGraphicState::SetBitButton(int bw, int bh, const QString& caption,
                                    const CellPictureKey& glyph, TCellHAlign hal, TCellVAlign val)
{
    // SetButton stores the size and caption through setKind, which also clears the picture. Only
    // afterwards are the kind switched to ctBitButton and the glyph key set, so the glyph
    // survives.
    SetButton(bw, bh, caption, hal, val);
    CellType = ctBitButton;
    m_bitmap = std::monostate{};
    m_picture = glyph;
}

void CellGraphicState::SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val)
{
    setKind(ctImageList, hal, val);
    CellIndex = idx;
}

void CellGraphicState::SetDataImage(int idx, TCellHAlign hal, TCellVAlign val)
{
    setKind(ctDataImage, hal, val);
    CellIndex = idx;
}

void CellGraphicState::SetMultiImage(const QList<int>& images, int dir, TCellHAlign hal,
                                     TCellVAlign val)
{
    setKind(ctImages, hal, val);
    m_bitmap = images;
    // CellBoolean is true only for direction 0; any other value gives false.
    CellBoolean = (dir == 0);
}

void CellGraphicState::SetFilePicture(const FilePictureRef& picture, bool transparent,
                                      TStretchMode mode, int padding, TCellHAlign hal,
                                      TCellVAlign val)
{
    setKind(ctFilePicture, hal, val);
    m_bitmap = picture;
    CellTransparent = transparent;
    CellAngle = mode;
    CellIndex = padding;
}

void CellGraphicState::SetCheckBox(bool value, bool data, bool flat, TCellHAlign hal,
                                   TCellVAlign val)
{
    // The data flag picks ctDataCheckBox over ctCheckBox; CellTransparent holds the flat look.
    setKind(data ? ctDataCheckBox : ctCheckBox, hal, val);
    CellAngle = 0;
    m_bitmap = std::monostate{};
    CellBoolean = value;
    CellTransparent = flat;
}

void CellGraphicState::SetCheckBox(TCheckBoxState value, bool flat, TCellHAlign hal,
                                   TCellVAlign val)
{
    // A tri-state box keeps its value in CellCheckBoxState and clears CellBoolean; m_bitmap is
    // left as it was.
    setKind(ctTriStateCheckBox, hal, val);
    CellCheckBoxState = value;
    CellBoolean = false;
    CellTransparent = flat;
}

void CellGraphicState::SetRadioButton(bool value, bool flat, TCellHAlign hal, TCellVAlign val)
{
    setKind(ctRadioButton, hal, val);
    CellAngle = 0;
    m_bitmap = std::monostate{};
    CellBoolean = value;
    CellTransparent = flat;
}

void CellGraphicState::SetButton(int bw, int bh, const QString& caption, TCellHAlign hal,
                                 TCellVAlign val)
{
    setKind(ctButton, hal, val);
    // Height goes in the upper 16 bits and width in the lower 16 bits. For example, bw 80 and bh
    // 24 give 24 * 65536 + 80 = 1572944. Width bits above 16 are masked away.
    CellIndex = std::int32_t((std::uint32_t(bh) << 16) | (std::uint32_t(bw) & 0xFFFFu));
    CellBoolean = false;
    CellText = caption;
}

void CellGraphicState::SetInterfacedCell(ICellInterface* object)
{
    // This skips setKind, so the alignment already set stays.
    CellType = ctInterface;
    m_picture = {};
    m_bitmap = object;
}

void CellGraphicState::SetAngle(int angle)
{
    CellType = ctRotated;
    m_picture = {};
    // Whole turns in one step, in 64 bits: a huge angle neither loops for long nor overflows.
    long long a = angle;
    // Results fall in 0..360. For example, -30 gives 330, 725 gives 5, and 360 stays 360.
    if (a < 0)
        a += 360LL * ((-a + 359) / 360);
    if (a > 360)
        a -= 360LL * ((a - 1) / 360);
    CellAngle = std::int32_t(a);
}

void CellGraphicState::setBalloon(const QStringList& titleAndText)
{
    // setBalloon leaves CellType alone. An empty list drops the text and sets CellAngle to 0;
    // otherwise CellAngle 1 marks a balloon present.
    if (titleAndText.isEmpty()) {
        m_bitmap = std::monostate{};
        CellAngle = 0;
    } else {
        m_bitmap = titleAndText;
        CellAngle = 1;
    }
}

void CellGraphicState::Assign(const CellGraphicState& source)
{
    // Only scalar fields and the text are copied. CellCheckBoxState, m_bitmap, m_icon, m_var and
    // m_picture are not, so a copy need not compare equal to its source.
    CellType = source.CellType;
    CellHAlign = source.CellHAlign;
    CellVAlign = source.CellVAlign;
    CellIndex = source.CellIndex;
    CellTransparent = source.CellTransparent;
    CellValue = source.CellValue;
    CellAngle = source.CellAngle;
    CellBoolean = source.CellBoolean;
    CellErrFrom = source.CellErrFrom;
    CellErrLen = source.CellErrLen;
    CellText = source.CellText;
    CellCreated = source.CellCreated;
}

bool operator==(const CellGraphicState& a, const CellGraphicState& b)
{
    // Every field is compared, including the stored payloads and the picture key.
    return a.CellType == b.CellType && a.CellVAlign == b.CellVAlign && a.CellHAlign == b.CellHAlign
           && a.CellIndex == b.CellIndex && a.CellTransparent == b.CellTransparent
           && a.CellCreated == b.CellCreated && a.CellBoolean == b.CellBoolean
           && a.CellAngle == b.CellAngle && a.CellValue == b.CellValue
           && a.CellErrFrom == b.CellErrFrom && a.CellErrLen == b.CellErrLen
           && a.CellText == b.CellText && a.CellCheckBoxState == b.CellCheckBoxState
           && a.m_bitmap == b.m_bitmap && a.m_icon == b.m_icon && a.m_var == b.m_var
           && a.m_picture == b.m_picture;
}

bool isCheckBoxKind(TCellType kind)
{
    return TCellTypes{ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox}
        .contains(kind);
}

bool isDataCheckBoxKind(TCellType kind)
{
    // This is a subset of the check box kinds that leaves out ctCheckBox and ctTriStateCheckBox.
    return kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRowCheckBox;
}

bool isClickableKind(TCellType kind)
{
    // ctRadio and the button kinds count as clickable; ctNode and ctBitButton do not.
    return TCellTypes{ctCheckBox,     ctDataCheckBox, ctRadio,       ctButton,
                      ctVirtCheckBox, ctRowCheckBox,  ctRadioButton, ctTriStateCheckBox}
        .contains(kind);
}

}  // namespace zfw
