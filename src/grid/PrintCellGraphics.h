#pragma once
// The cell graphics that go on paper: pictures, images, check boxes and radio buttons, node
// glyphs, progress bars and interfaced cells. Controls and marks that only mean something
// on the screen (buttons, scroll bars, comment and balloon marks, shapes, ratings, range and
// styled progress indicators) leave their cell to its text.

#include "grid/core/CellGraphicState.h"

namespace zfw {

inline bool IsPrintedGraphicKind(TCellType kind)
{
    switch (kind) {
    case ctBitmap:
    case ctIcon:
    case ctImageList:
    case ctDataImage:
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
    case ctRadioButton:
    case ctNode:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctProgress:
    case ctProgressPie:
    case ctInterface: return true;
    default: return false;
    }
}

}  // namespace zfw
