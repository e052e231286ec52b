/*
 * Holds the enumerations shared by the grid's settings and cell properties. Their stored form is
 * the numeric value, so a value inserted before others changes the meaning of everything already
 * stored after it.
 */
#pragma once
// Enumerations that the grid's settings objects and cell properties share. The order of the
// values is what is stored and compared.

#include "common/Alignment.h"

namespace zfw {

enum class TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum class TCursorAdvance { caDefault, caSnake, caLoop };
enum class THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum class TClipboardPasteAction { paReplace, paInsert };
enum class TInsertPosition { pInsertBefore, pInsertAfter };
enum class TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum class TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum class TWheelAction { waMoveSelection, waScroll };
// sdTopBottom is SearchBarSettings' default, and only sdLeftRight adds a find option.
enum class TSearchDirection { sdTopBottom, sdLeftRight };
enum class TCellBorder { cbTop, cbLeft, cbRight, cbBottom };
enum class TCellGradientDirection { GradientVertical, GradientHorizontal };
// vtaTop 0, vtaCenter 1, vtaBottom 2: the same numbering RotatedTextOrigin takes for VAlign.
enum class TVAlignment { vtaTop, vtaCenter, vtaBottom };
enum class TSortStyle {
    ssAutomatic,
    ssAlphabetic,
    ssNumeric,
    ssDate,
    ssAlphaNoCase,
    ssAlphaCase,
    ssShortDateEU,
    ssShortDateUS,
    ssCustom,
    ssFinancial,
    ssAnsiAlphaCase,
    ssAnsiAlphaNoCase,
    ssRaw,
    ssHTML,
    ssImages,
    ssCheckBox,
    ssDateTime,
    ssTime,
    ssAlphaNumeric,
    ssAlphaNumericNoCase
};
// A value-initialised editor type is edNormal (0), not edNone, which is 27.
enum class TEditorType {
    edNormal,
    edSpinEdit,
    edComboEdit,
    edComboList,
    edEditBtn,
    edCheckBox,
    edDateEdit,
    edDateEditUpDown,
    edTimeEdit,
    edButton,
    edDataCheckBox,
    edNumeric,
    edPositiveNumeric,
    edFloat,
    edCapital,
    edMixedCase,
    edPassword,
    edUnitEditBtn,
    edLowerCase,
    edUpperCase,
    edFloatSpinEdit,
    edTimeSpinEdit,
    edDateSpinEdit,
    edNumericEditBtn,
    edFloatEditBtn,
    edCustom,
    edRichEdit,
    edNone,
    edDateTimeEdit,
    edValidChars,
    edTrackbarDropDown,
    edMemoDropDown,
    edCalculatorDropDown,
    edTimePickerDropDown,
    edDetailDropDown,
    edGridDropDown,
    edColorPickerDropDown,
    edImagePickerDropDown,
    edExtGridDropDown,
    edPositiveFloat,
    edNumericUnitEditBtn,
    edFloatUnitEditBtn,
    edMaskEditBtn
};

// Footer calculation of a cell.
enum class TColumnCalcType {
    // acNONE is 0, so a value-initialised calculation type computes nothing.
    acNONE,
    acSUM,
    acAVG,
    acCOUNT,
    acMIN,
    acMAX,
    acSPREAD,
    acCUSTOM,
    acDISTINCT,
    acSTDDEV
};

// Font style bits of a cell (0 = not set).
enum TFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

}  // namespace zfw
